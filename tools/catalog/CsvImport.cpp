/*
 * Reads the comma-separated line-list format into CatalogLine records and writes rows of it back.
 * ParseLineList cuts the text into rows, drops a leading byte-order mark, a final CR and blank
 * rows, and requires the first non-blank row to be the header. Each later row is split by SplitRow
 * into a field vector that is reused from row to row, then passed to CheckRow, which runs one
 * check per column in column order and stops at the first failure. A wavelength or intensity is
 * accepted only if the fixed-width field made from it reads back as the given number. QuoteField
 * and ShownPath share AppendEscaped, so control bytes and bytes that are not UTF-8 never appear
 * raw in a message.
 */
#include "catalog/CsvImport.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

namespace catalog_builder {
namespace {

// Order must match the Column enum and kCsvHeader: the header check compares field i with entry i,
// and a failing column's index picks its name for ImportError.
constexpr std::array<std::string_view, kCsvColumns> kColumnNames = {
    "element", "stage", "wavelength_A", "medium", "intensity", "codes", "source"};
// Each value indexes both the split fields and kColumnNames.
enum Column : std::size_t { kElement, kStage, kWavelength, kMedium, kIntensity, kCodes, kSource };

// Strips only spaces and tabs; a CR or other whitespace stays, and text made only of blanks
// becomes empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// QuoteField is defined further down, outside this anonymous namespace.
std::string Quoted(std::string_view text) { return QuoteField(text); }

// Length of the UTF-8 sequence that starts at text[i], or 0 when the bytes there are not one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    // C2..DF start two-byte sequences, E0..EF three-byte ones and F0..F4 four-byte ones; ASCII,
    // continuation bytes 80..BF, C0, C1 and F5..FF as a lead give 0. For example, C3 A9 gives 2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid rather than being read past the
    // end.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        // Every byte after the lead must have the form 10xxxxxx.
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// Folds capitals in `a` only, so `b` must already be lower case: ("AIR", "air") is equal, but
// ("air", "AIR") is not.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// Splits one row into fields, undoing quotes; false for a quote that is not closed or is
// followed by anything but the field's end.
bool SplitRow(std::string_view row, std::vector<std::string>& fields, std::size_t& count) {
    // `fields` never shrinks, so entries past `count` keep strings from an earlier, longer row;
    // only the first `count` belong to this row.
    count = 0;
    std::size_t i = 0;
    while (true) {
        // Adds a slot only when this row has more fields than any row split before.
        if (fields.size() <= count) fields.emplace_back();
        std::string& field = fields[count++];
        field.clear();
        while (i < row.size() && (row[i] == ' ' || row[i] == '\t')) ++i;
        // A field is quoted only if its first non-blank character is a quote; a quote later in an
        // unquoted field is kept as it stands.
        if (i < row.size() && row[i] == '"') {
            ++i;
            while (true) {
                if (i >= row.size()) return false;
                if (row[i] == '"') {
                    // Inside quotes a doubled quote is one literal quote, so "a""b" gives a"b.
                    if (i + 1 < row.size() && row[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += row[i++];
            }
            while (i < row.size() && (row[i] == ' ' || row[i] == '\t')) ++i;
            // After the closing quote only blanks and then a comma or the row's end may follow, so
            // "ab"x fails. Blanks inside the quotes are kept.
            if (i < row.size() && row[i] != ',') return false;
        } else {
            // An unquoted field runs to the next comma and is trimmed.
            const std::size_t comma = row.find(',', i);
            const std::size_t end = comma == std::string_view::npos ? row.size() : comma;
            field.assign(Trim(row.substr(i, end - i)));
            i = end;
        }
        // A trailing comma produces one more, empty field: "a," gives count 2, and an empty row
        // gives count 1.
        if (i >= row.size()) return true;
        ++i;  // the comma
    }
}

// from_chars accepts a leading '-' and exponents but no '+' or blanks. The whole text must be
// used. Out-of-range values, infinities and NaN are refused, and so is empty text.
bool ParseNumber(std::string_view text, double& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// A number given with more characters than any field could use.
std::string TooLongNumber(std::string_view text) {
    return Quoted(text) + " is longer than " + std::to_string(kMaxNumberLength) + " characters";
}

// Whether the program reads the field written for `given` as the given number, to within the
// field's rounding; otherwise says what it would read instead.
bool ReadsBackFaithfully(std::string_view given, std::string_view field, std::string& message) {
    // The ReadsAsZero verdict gets its own message, because such a field would be read back as no
    // number at all.
    const FieldReadBack check = CheckFieldReadBack(given, field);
    if (check == FieldReadBack::Faithful) return true;
    message = Quoted(given) + " would be written as " + Quoted(Trim(field));
    message += check == FieldReadBack::ReadsAsZero
                   ? ", which reads as 0 (no number)"
                   : ", which does not read back as it to within the field's rounding";
    return false;
}

// The checks of the fields, one per column: each fills its part of `line`, or says in `message`
// what is wrong with the field.
bool CheckElement(const std::string& element, CatalogLine& line, std::string& message) {
    // AtomicNumber gives 0 for a symbol it does not know, including empty text.
    line.atomicNumber = AtomicNumber(element);
    if (line.atomicNumber != 0) return true;
    message = element.empty() ? "no chemical symbol" : "unknown element " + Quoted(element);
    return false;
}

bool CheckStage(const std::string& stage, CatalogLine& line, std::string& message) {
    // Exactly one character from '1' to '5': "01", "6" and "" all fail.
    if (stage.size() != 1 || stage[0] < '1' || stage[0] > '5') {
        message = Quoted(stage) + " is not a stage from 1 to 5";
        return false;
    }
    line.stage = stage[0] - '0';
    return true;
}

bool CheckWavelength(const std::string& wavelength, CatalogLine& line, std::string& message) {
    // The filter allows only digits and '.', so signs, exponents and blanks fail here. "1.2.3"
    // passes the filter but fails in ParseNumber, because from_chars stops at the second dot.
    bool plain = !wavelength.empty();
    for (const char c : wavelength) plain = plain && ((c >= '0' && c <= '9') || c == '.');
    if (!plain || !ParseNumber(wavelength, line.wavelengthValue)) {
        message = Quoted(wavelength) + " is not a number (digits with an optional decimal point)";
        return false;
    }
    // Catches "0", "0.000" and similar values that parse to zero.
    if (!(line.wavelengthValue > 0.0)) {
        message = Quoted(wavelength) + " is not above 0";
        return false;
    }
    // The length limit is checked only after the text has proved to be a number, so a long
    // non-number is reported as "not a number".
    if (wavelength.size() > kMaxNumberLength) {
        message = TooLongNumber(wavelength);
        return false;
    }
    const std::string wavelengthField = FormatWavelength(wavelength);
    if (wavelengthField.empty()) {
        message = Quoted(wavelength) + " does not fit in 10 characters";
        return false;
    }
    if (!ReadsBackFaithfully(wavelength, wavelengthField, message)) return false;
    // The given text is stored, not the parsed value; BuildLevelsFile compares its wavelength
    // column with this exact text.
    line.wavelength = wavelength;
    return true;
}

bool CheckMedium(const std::string& medium, CatalogLine& line, std::string& message) {
    // Case is ignored in the field ("Air" and "VACUUM" pass), because the literals are lower case.
    if (EqualsIgnoringCase(medium, "air")) {
        line.medium = 'A';
    } else if (EqualsIgnoringCase(medium, "vacuum")) {
        line.medium = 'V';
    } else {
        message = Quoted(medium) + " is neither air nor vacuum";
        return false;
    }
    return true;
}

bool CheckIntensity(const std::string& intensity, CatalogLine& line, std::string& message) {
    double intensityValue = 0.0;
    // The sign is checked here because from_chars would accept '-' (and so "-0"); "+5" would fail
    // in ParseNumber anyway.
    const bool unsignedNumber = !intensity.empty() && intensity[0] != '-' && intensity[0] != '+';
    const bool number = unsignedNumber && ParseNumber(intensity, intensityValue);
    if (number && intensity.size() > kMaxNumberLength) {
        message = TooLongNumber(intensity);
        return false;
    }
    // Text that is not a number skips formatting, so it falls into the same message as a number
    // that FormatIntensity cannot write.
    const std::string intensityField = number ? FormatIntensity(intensity) : std::string();
    if (intensityField.empty()) {
        message = Quoted(intensity) + " is not a non-negative number";
        return false;
    }
    if (!ReadsBackFaithfully(intensity, intensityField, message)) return false;
    line.intensity = intensity;
    return true;
}

bool CheckCodes(const std::string& codes, CatalogLine& line, std::string& message) {
    std::size_t written = 0;
    for (const char c : codes) {
        // Each character must be a known code letter; repeats are not refused and each one counts.
        // Empty codes pass.
        if (kLineCodeLetters.find(c) == std::string_view::npos) {
            // QuoteField escapes the single byte (a tab becomes \x09, a lone byte of 0x80 or above
            // becomes \xNN), and substr strips its surrounding quotes. With only one byte there is
            // never a length suffix to strip.
            const std::string code = QuoteField(std::string_view(&c, 1));
            message = "unknown line code '" + code.substr(1, code.size() - 2) + "' in " +
                      Quoted(codes) + " (known: " + std::string(kLineCodeLetters) + ")";
            return false;
        }
        // 'P' does not count toward the limit: "bPd" counts 2 and passes, while "bdl" counts 3 and
        // fails.
        if (c != 'P') ++written;
    }
    if (written > kMaxWrittenCodes) {
        message = Quoted(codes) + " has more than two line codes besides P";
        return false;
    }
    line.codes = codes;
    return true;
}

bool CheckSource(const std::string& source, CatalogLine& line, std::string& message) {
    // The two keywords match only exactly and in lower case, and are replaced by the fixed names;
    // those names are not checked against the length limit below.
    if (source == "handbook") {
        line.source = "NIST handbook";
        return true;
    }
    if (source == "asd") {
        line.source = "NIST ASD";
        return true;
    }
    for (const char c : source) {
        // Bytes below 0x20 and 0x7F are refused; bytes from 0x80 up pass through.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            message = "a control character in " + Quoted(source);
            return false;
        }
    }
    if (source.size() > kSourceLength) {
        message = Quoted(source) + " is longer than 22 bytes";
        return false;
    }
    line.source = source;
    return true;
}

// Checks one row's fields, column by column, and fills `line`; on failure names the field and
// the problem.
bool CheckRow(const std::vector<std::string>& fields, CatalogLine& line, std::size_t& badField,
              std::string& message) {
    using FieldCheck = bool (*)(const std::string&, CatalogLine&, std::string&);
    // Checks run in column order, so the first bad column is the one reported, and `line` is left
    // partly filled. The caller must ensure `fields` holds at least kCsvColumns entries.
    static constexpr std::array<std::pair<Column, FieldCheck>, kCsvColumns> kChecks = {{
        {kElement, CheckElement},
        {kStage, CheckStage},
        {kWavelength, CheckWavelength},
        {kMedium, CheckMedium},
        {kIntensity, CheckIntensity},
        {kCodes, CheckCodes},
        {kSource, CheckSource},
    }};
    for (const auto& [column, check] : kChecks) {
        if (!check(fields[column], line, message)) {
            badField = column;
            return false;
        }
    }
    return true;
}

}  // namespace

namespace {

// Appends at most `characters` characters of `text`, control bytes and bytes that are not UTF-8
// as \xNN and a backslash (and, when asked, a double quote) after a backslash. Returns how many
// bytes of `text` it took.
std::size_t AppendEscaped(std::string& out, std::string_view text, std::size_t characters,
                          bool escapeQuote) {
    // `characters` counts output units: an escaped pair, a printable ASCII byte, a whole UTF-8
    // sequence or one \xNN each count as one. The byte count returned tells the caller whether the
    // text was cut short.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::size_t i = 0;
    for (std::size_t taken = 0; i < text.size() && taken < characters; ++taken) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A backslash is always doubled, so text that already holds "\x41" cannot be mistaken for
        // an escape. A quote is escaped only when asked: QuoteField asks, ShownPath does not.
        if ((c == '"' && escapeQuote) || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
        } else if (const std::size_t length = c >= 0x80 ? Utf8Length(text, i) : 0; length > 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            // Control bytes and bytes that are not UTF-8 never reach the terminal raw.
            out += "\\x";
            // High nibble, then low nibble: a tab (0x09) becomes \x09.
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            ++i;
        }
    }
    return i;
}

}  // namespace

std::string QuoteField(std::string_view text) {
    std::string quoted = "\"";
    const std::size_t taken = AppendEscaped(quoted, text, kQuotedCharacters, true);
    quoted += '"';
    // The suffix follows the closing quote and gives the whole size: 100 ASCII bytes show as the
    // first 60 in quotes, then "... (100 bytes)".
    if (taken < text.size()) quoted += "... (" + std::to_string(text.size()) + " bytes)";
    return quoted;
}

// Allowing path.size() characters never cuts anything short, since each character uses at least
// one byte.
std::string ShownPath(std::string_view path) {
    std::string shown;
    AppendEscaped(shown, path, path.size(), false);
    return shown;
}

std::string ImportError::Text() const {
    std::string text = "line " + std::to_string(line);
    // A row-level error has an empty field, and the field part is left out.
    if (!field.empty()) text += ", field " + field;
    return text + ": " + message;
}

// Exposes SplitRow to the levels import, which splits its rows the same way.
bool SplitCsvRow(std::string_view row, std::vector<std::string>& fields, std::size_t& count) {
    return SplitRow(row, fields, count);
}

bool ParseLineList(std::string_view text, std::vector<CatalogLine>& lines, ImportError& error) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    // Only a mark at the very start of the text is removed.
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark) text.remove_prefix(3);

    std::vector<std::string> fields;
    std::size_t count = 0;
    std::size_t lineNumber = 0;
    bool headerSeen = false;
    std::size_t start = 0;
    // Text ending in '\n' ends the loop with start == size, so no empty last row is made.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view row = text.substr(start, end - start);
        start = end + 1;
        // Every physical row is counted, including blank rows and the header, so numbers match the
        // file's own line numbering.
        ++lineNumber;
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        // Blank rows are skipped even before the header.
        if (Trim(row).empty()) continue;

        if (!SplitRow(row, fields, count)) {
            error = {lineNumber, {}, "a quoted field is not closed where it should end"};
            return false;
        }
        // Because SplitRow trims and unquotes, a header with quoted or padded names is still
        // accepted.
        if (!headerSeen) {
            bool header = count == kCsvColumns;
            for (std::size_t i = 0; header && i < kCsvColumns; ++i) {
                header = fields[i] == kColumnNames[i];
            }
            if (!header) {
                error = {lineNumber, {}, "the header must read " + Quoted(kCsvHeader)};
                return false;
            }
            headerSeen = true;
            continue;
        }
        if (count != kCsvColumns) {
            error = {
                lineNumber,
                {},
                std::to_string(count) + " fields instead of 7 (" + std::string(kCsvHeader) + ")"};
            return false;
        }
        // A fresh record for each row; on failure, `lines` keeps the rows already pushed.
        CatalogLine line;
        std::size_t badField = 0;
        std::string message;
        if (!CheckRow(fields, line, badField, message)) {
            error = {lineNumber, std::string(kColumnNames[badField]), std::move(message)};
            return false;
        }
        lines.push_back(std::move(line));
    }
    if (!headerSeen) {
        error = {1, {}, "the header " + Quoted(kCsvHeader) + " is missing"};
        return false;
    }
    return true;
}

void AppendCsvRow(std::string& csv, std::string_view element, int stage,
                  std::string_view wavelength, std::string_view medium, std::string_view intensity,
                  std::string_view codes, std::string_view source) {
    const auto append = [&csv](std::string_view field) {
        // A field is left bare only if it has no comma or quote and no blanks at either end;
        // otherwise SplitRow would trim it or split it. For example, `a "b"` is written as "a
        // ""b""".
        if (field.find_first_of(",\"") == std::string_view::npos && Trim(field) == field) {
            csv += field;
            return;
        }
        csv += '"';
        for (const char c : field) {
            if (c == '"') csv += '"';
            csv += c;
        }
        csv += '"';
    };
    append(element);
    csv += ',';
    // The stage is a plain integer and never needs quotes.
    csv += std::to_string(stage);
    csv += ',';
    append(wavelength);
    csv += ',';
    append(medium);
    csv += ',';
    append(intensity);
    csv += ',';
    append(codes);
    csv += ',';
    append(source);
    // Rows end in a bare '\n', which ParseLineList accepts as it does CR-LF.
    csv += '\n';
}

}  // namespace catalog_builder
