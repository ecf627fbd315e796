/*
 * Turns checked lines into the fixed records of catalog.dat and checks how the numbers written
 * there read back. Numeric text becomes a Decimal (digits times a power of ten), so fitting a
 * field means exact decimal rounding before FixedText or ExponentText renders the value and
 * RightAlign pads it. BlankRecord lays down the bytes every record shares, and FormatRecord or
 * PlaceholderRecord fill in the rest. Symbol lookups in both directions share one table built on
 * first use.
 */
#include "catalog/RecordFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstring>
#include <system_error>

#include "catalog/Number.h"
#include "state/Elements.h"

namespace catalog_builder {
namespace {

using catalog::TCatalogRecord;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only blanks and tabs are stripped; any other stray character is left for the parser to reject.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A decimal number held as text, so that rounding a field is exact: the value is
// digits x 10^exponent, with no leading or trailing zeros in digits (empty for zero).
struct Decimal {
    std::string digits;
    int exponent = 0;

    bool IsZero() const { return digits.empty(); }
    bool operator==(const Decimal& other) const {
        return digits == other.digits && exponent == other.exponent;
    }
    // Place of the leading digit (0 for units, -1 for tenths, ...).
    int LeadingPlace() const { return exponent + static_cast<int>(digits.size()) - 1; }
    // Places outside the digits read as '0', which is how FixedText writes leading and trailing
    // zeros: for 1.25 (digits "125", exponent -2) place 0 gives '1', place -1 gives '2', and
    // places 1 and -3 give '0'.
    char DigitAt(int place) const {
        const int index = LeadingPlace() - place;
        if (index < 0 || index >= static_cast<int>(digits.size())) return '0';
        return digits[static_cast<std::size_t>(index)];
    }
};

// Leading zeros can go without touching the exponent, which belongs to the last digit. Each
// trailing zero dropped raises the exponent by one ("1500" with exponent 0 becomes "15" with 2).
// All zeros give the default Decimal, so every zero compares equal.
void Normalise(Decimal& d) {
    const std::size_t first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d = Decimal{};
        return;
    }
    d.digits.erase(0, first);
    const std::size_t last = d.digits.find_last_not_of('0');
    d.exponent += static_cast<int>(d.digits.size() - 1 - last);
    d.digits.erase(last + 1);
}

// Reads digits with an optional '.' and, when allowed, an optional exponent; the whole text
// must be the number.
// `lastPlace` is the place of the last digit written (-2 for "1.25", 6 for "1.5e7").
bool ParseDecimalText(std::string_view text, bool allowExponent, Decimal& out, int* decimals,
                      int* lastPlace = nullptr) {
    out = Decimal{};
    std::size_t i = 0;
    int fraction = 0;
    std::size_t count = 0;
    while (i < text.size() && IsDigit(text[i])) out.digits += text[i++], ++count;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) out.digits += text[i++], ++count, ++fraction;
    }
    if (count == 0) return false;
    long exponent = 0;
    if (allowExponent && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        if (i == text.size()) return false;
        while (i < text.size() && IsDigit(text[i])) {
            // Far beyond any double; kept bounded so that the place arithmetic cannot overflow.
            exponent = std::min(exponent * 10 + (text[i++] - '0'), 100000L);
        }
        if (negative) exponent = -exponent;
    }
    if (i != text.size()) return false;
    // Each digit after the '.' lowers the exponent: "1.25" gives 125 with -2. lastPlace is taken
    // before Normalise drops trailing zeros, so "1.50" reports -2.
    out.exponent = static_cast<int>(exponent) - fraction;
    if (decimals) *decimals = fraction;
    if (lastPlace) *lastPlace = out.exponent;
    Normalise(out);
    return true;
}

// Keeps the digits at places >= unit, rounding half away from zero.
Decimal RoundAt(const Decimal& d, int unit) {
    if (d.IsZero() || d.exponent >= unit) return d;
    // keep counts the digits at places >= unit, and digits[keep] is the first one dropped: 1.25
    // (leading place 0) at unit -1 keeps "12", drops '5' and rounds up to 1.3.
    const int keep = d.LeadingPlace() - unit + 1;
    // A leading digit below place unit - 1 means less than a tenth of a unit, which rounds to
    // zero.
    if (keep < 0) return {};
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    Decimal r{d.digits.substr(0, static_cast<std::size_t>(keep)), unit};
    if (up) {
        // The carry runs through trailing 9s. When all kept digits were 9, or none was kept, a '1'
        // goes in front: 9.96 at unit -1 becomes "100" with exponent -1, normalised to 10.
        int i = keep - 1;
        while (i >= 0 && r.digits[static_cast<std::size_t>(i)] == '9') {
            r.digits[static_cast<std::size_t>(i--)] = '0';
        }
        if (i < 0) {
            r.digits.insert(r.digits.begin(), '1');
        } else {
            ++r.digits[static_cast<std::size_t>(i)];
        }
    }
    Normalise(r);
    return r;
}

// Plain text with exactly `decimals` decimals; the value must have no digits below them.
std::string FixedText(const Decimal& d, int decimals) {
    std::string text;
    // The whole part always gets at least one digit, so values below 1 start with "0.".
    const int lead = d.IsZero() ? 0 : std::max(d.LeadingPlace(), 0);
    for (int place = lead; place >= 0; --place) text += d.DigitAt(place);
    if (decimals > 0) {
        text += '.';
        for (int place = -1; place >= -decimals; --place) text += d.DigitAt(place);
    }
    return text;
}

// Normalised exponent text: one digit, the others after a '.', then 'e' and the exponent.
std::string ExponentText(const Decimal& d) {
    if (d.IsZero()) return "0";
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text += '.' + d.digits.substr(1);
    // The mantissa holds every normalised digit: 15 with exponent 7 gives "1.5e8", and a single
    // digit gives "2e7" with no '.'.
    return text + 'e' + std::to_string(d.LeadingPlace());
}

std::string RightAlign(std::string_view text, std::size_t width) {
    std::string field(width - std::min(width, text.size()), ' ');
    field += text;
    return field;
}

void Put(TCatalogRecord& record, std::size_t at, std::string_view text) {
    // The text must fit the record from `at` on. An empty text, from a number that could not be
    // formatted, writes nothing and leaves the field blank.
    std::memcpy(record.bytes.data() + at, text.data(), text.size());
}

void PutLeft(TCatalogRecord& record, std::size_t at, std::size_t length, std::string_view text) {
    Put(record, at, text.substr(0, length));
}

TCatalogRecord BlankRecord(int atomicNumber) {
    TCatalogRecord record;
    record.bytes.fill(' ');
    record.bytes[0] = static_cast<char>('0' + atomicNumber / 10 % 10);
    record.bytes[1] = static_cast<char>('0' + atomicNumber % 10);
    record.bytes[TCatalogRecord::kSize - 1] = '\n';
    PutLeft(record, kSymbolField, kSymbolLength, ElementSymbol(atomicNumber));
    return record;
}

// Symbol -> atomic number, by the symbol's one or two letters.
struct SymbolTable {
    std::array<std::string_view, state::kElementCount + 1> symbols{};
    // The row is the first letter less 'A'. The column is 0 for a one-letter symbol, else the
    // second letter less 'a' plus one ("He" is row 7, column 5). Pairs that are not listed stay 0,
    // the value for no element.
    std::array<std::array<unsigned char, 27>, 26> numbers{};

    SymbolTable() {
        for (const auto& entry : state::kElementSymbols) {
            const std::string_view symbol = entry.text;
            symbols[static_cast<std::size_t>(entry.atomicNumber)] = symbol;
            numbers[static_cast<std::size_t>(symbol[0] - 'A')]
                   [symbol.size() > 1 ? static_cast<std::size_t>(symbol[1] - 'a' + 1) : 0] =
                       static_cast<unsigned char>(entry.atomicNumber);
        }
    }
};

const SymbolTable& Symbols() {
    static const SymbolTable table;
    return table;
}

}  // namespace

std::string FormatIntensity(std::string_view text) {
    constexpr std::size_t width = TCatalogRecord::kIntensityLength;
    text = Trim(text);
    Decimal value;
    // The length limit is checked before parsing, so the rounding below never handles more than
    // kMaxNumberLength digits.
    if (text.size() > kMaxNumberLength || !ParseDecimalText(text, true, value, nullptr)) return {};
    if (text.size() <= width) return RightAlign(text, width);

    // Too long as given: the plain text with the most decimals that fit, against the exponent
    // form with the most mantissa digits that fit. Each is as precise as the place it was
    // rounded at, or exact (INT_MIN) when the rounding changed nothing.
    std::string plain;
    int plainUnit = INT_MAX;
    // The loop starts at the value's own decimals, not counting trailing zeros, and the rounded
    // value keeps only the decimals it still has. So 1.29999 rounded at -4 is written "1.3". The
    // first candidate that fits has the most decimals.
    for (int decimals = std::max(0, -value.exponent); decimals >= 0; --decimals) {
        const Decimal rounded = RoundAt(value, -decimals);
        std::string candidate = FixedText(rounded, std::max(0, -rounded.exponent));
        if (candidate.size() <= width) {
            plain = std::move(candidate);
            plainUnit = rounded == value ? INT_MIN : -decimals;
            break;
        }
    }
    std::string exponent;
    int exponentUnit = INT_MAX;
    // Each step keeps one mantissa digit fewer. 12345678 fails at 6, 5 and 4 digits ("1.23457e7",
    // "1.2346e7", "1.235e7") and fits at 3 as "1.23e7", rounded at place 5.
    for (int digits = static_cast<int>(width); digits >= 1; --digits) {
        const int unit = value.LeadingPlace() - digits + 1;
        const Decimal rounded = RoundAt(value, unit);
        std::string candidate = ExponentText(rounded);
        if (candidate.size() <= width) {
            exponent = std::move(candidate);
            exponentUnit = rounded == value ? INT_MIN : unit;
            break;
        }
    }
    // Both forms fail only when the plain text is too long and not even one mantissa digit fits,
    // as for 1e100000.
    if (plain.empty() && exponent.empty()) return {};
    // The smaller unit is the finer, and ties go to the plain form. For 0.123456, "0.1235" (unit
    // -4) beats "1.2e-1" (unit -2). For 0.0000001, the plain form can only round to "0" at unit
    // -6, so the exact "1e-7" (INT_MIN) wins.
    return RightAlign(!plain.empty() && plainUnit <= exponentUnit ? plain : exponent, width);
}

std::string FormatWavelength(std::string_view text) {
    constexpr std::size_t width = TCatalogRecord::kWavelengthLength;
    text = Trim(text);
    Decimal value;
    int decimals = 0;
    // No exponent is accepted here, and `decimals` counts the decimals as written, trailing zeros
    // included.
    if (text.size() > kMaxNumberLength || !ParseDecimalText(text, false, value, &decimals)) {
        return {};
    }
    if (text.size() <= width) return RightAlign(text, width);
    // Candidates keep exactly `decimals` decimals. Rounding can lengthen the whole part:
    // 99999999.96 gives "100000000.0" (11 characters) at one decimal and fits only as "100000000".
    for (; decimals >= 0; --decimals) {
        const std::string candidate = FixedText(RoundAt(value, -decimals), decimals);
        if (candidate.size() <= width) return RightAlign(candidate, width);
    }
    return {};
}

FieldReadBack CheckFieldReadBack(std::string_view given, std::string_view field) {
    Decimal value;
    if (!ParseDecimalText(Trim(given), true, value, nullptr)) return FieldReadBack::Differs;
    const std::string_view written = Trim(field);
    Decimal shown;
    int lastPlace = 0;
    // The program's own reading, of the untrimmed field as stored.
    const double read = catalog::ParseDecimal(field.data(), field.size());
    if (!ParseDecimalText(written, true, shown, nullptr, &lastPlace)) {
        // A field with no number in it, such as the blanks left when formatting failed, is
        // ReadsAsZero when the program reads it as 0.0 and the given number is not zero. Any other
        // case is Differs.
        return !value.IsZero() && read == 0.0 ? FieldReadBack::ReadsAsZero : FieldReadBack::Differs;
    }
    if (!value.IsZero() && (shown.IsZero() || read == 0.0)) return FieldReadBack::ReadsAsZero;
    // The writer rounds half away from zero at the place of the last digit it writes.
    if (!(shown == value) && !(shown == RoundAt(value, lastPlace))) return FieldReadBack::Differs;
    // And the program must read the written text as the double nearest to it.
    double nearest = 0.0;
    const auto [end, ec] =
        std::from_chars(written.data(), written.data() + written.size(), nearest);
    // from_chars must consume the whole trimmed text, and its double is the reference that the
    // program's reading must equal.
    if (ec != std::errc() || end != written.data() + written.size() || read != nearest) {
        return FieldReadBack::Differs;
    }
    return FieldReadBack::Faithful;
}

std::string FormatCodes(std::string_view codes) {
    std::string field(TCatalogRecord::kCodesLength, ' ');
    std::size_t at = 1;
    for (const char c : codes) {
        if (c == 'P' || c < 'a' || c > 'z') continue;
        // Letters go to bytes 1 and 2, and byte 3 stays blank: "bP" gives " B  " and "bcd" gives "
        // BC ".
        if (at > kMaxWrittenCodes) break;
        field[at++] = static_cast<char>(c - 'a' + 'A');
    }
    return field;
}

char PersistentMark(std::string_view codes) {
    return codes.find('P') != std::string_view::npos ? TCatalogRecord::kPersistentMark : ' ';
}

std::string_view RomanStage(int stage) {
    static constexpr std::array<std::string_view, 6> roman = {"-", "I", "II", "III", "IV", "V"};
    return stage >= 1 && stage <= 5 ? roman[static_cast<std::size_t>(stage)] : roman[0];
}

std::string_view ElementSymbol(int atomicNumber) {
    if (atomicNumber < 1 || atomicNumber > state::kElementCount) return {};
    return Symbols().symbols[static_cast<std::size_t>(atomicNumber)];
}

int AtomicNumber(std::string_view symbol) {
    // The shape is checked before the table is indexed, so "he" or "H1" gives 0.
    if (symbol.empty() || symbol.size() > 2 || symbol[0] < 'A' || symbol[0] > 'Z') return 0;
    std::size_t second = 0;
    if (symbol.size() == 2) {
        if (symbol[1] < 'a' || symbol[1] > 'z') return 0;
        second = static_cast<std::size_t>(symbol[1] - 'a' + 1);
    }
    return Symbols().numbers[static_cast<std::size_t>(symbol[0] - 'A')][second];
}

TCatalogRecord FormatRecord(const CatalogLine& line) {
    // BlankRecord comes first, so any field left unwritten, such as a number that did not format,
    // stays blank.
    TCatalogRecord record = BlankRecord(line.atomicNumber);
    // A single digit, so the stage must be 0..9; a checked line has 1..5.
    record.bytes[TCatalogRecord::kStage] = static_cast<char>('0' + line.stage);
    Put(record, TCatalogRecord::kIntensity, FormatIntensity(line.intensity));
    Put(record, TCatalogRecord::kCodes, FormatCodes(line.codes));
    record.bytes[TCatalogRecord::kPersistent] = PersistentMark(line.codes);
    Put(record, TCatalogRecord::kWavelength, FormatWavelength(line.wavelength));
    record.bytes[TCatalogRecord::kMedium] = line.medium;
    PutLeft(record, kRomanField, kRomanLength, RomanStage(line.stage));
    PutLeft(record, kSourceField, kSourceLength, line.source);
    return record;
}

TCatalogRecord PlaceholderRecord(int atomicNumber) {
    TCatalogRecord record = BlankRecord(atomicNumber);
    record.bytes[TCatalogRecord::kStage] = '0';
    Put(record, TCatalogRecord::kIntensity, RightAlign("0", TCatalogRecord::kIntensityLength));
    Put(record, TCatalogRecord::kWavelength, RightAlign("0", TCatalogRecord::kWavelengthLength));
    record.bytes[TCatalogRecord::kMedium] = '-';
    PutLeft(record, kRomanField, kRomanLength, RomanStage(0));
    PutLeft(record, kSourceField, kSourceLength, "no lines");
    return record;
}

}  // namespace catalog_builder
