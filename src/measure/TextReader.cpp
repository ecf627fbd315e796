#include "measure/TextReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace measure {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return false;
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i)
        if (EqualsIgnoringCase(text.substr(i, word.size()), word)) return true;
    return false;
}

bool IsComment(std::string_view line) {
    const char c = line.front();
    return c == '#' || c == ';' || c == '%' || c == '!' ||
           (line.size() > 1 && c == '/' && line[1] == '/');
}

// A token without the double quotes a CSV writer may put around it.
std::string_view Unquote(std::string_view token) {
    token = Trim(token);
    if (token.size() >= 2 && token.front() == '"' && token.back() == '"')
        token = Trim(token.substr(1, token.size() - 2));
    return token;
}

// Splits a row at the separator into at most tokens.size() tokens; returns how many the row has
// (which may be more than were stored). Trailing empty fields (a separator at the end) are not
// counted.
std::size_t Split(std::string_view row, Separator separator, std::array<std::string_view, 3>& out) {
    std::size_t count = 0;
    const auto store = [&](std::string_view token) {
        if (count < out.size()) out[count] = token;
        ++count;
    };
    if (separator == Separator::Blanks) {
        std::size_t i = 0;
        while (i < row.size()) {
            while (i < row.size() && IsBlank(row[i])) ++i;
            if (i >= row.size()) break;
            const std::size_t start = i;
            while (i < row.size() && !IsBlank(row[i])) ++i;
            store(row.substr(start, i - start));
        }
        return count;
    }
    const char mark = separator == Separator::Tab         ? '\t'
                      : separator == Separator::Semicolon ? ';'
                                                          : ',';
    std::size_t start = 0;
    std::size_t lastNonEmpty = 0;
    while (true) {
        const std::size_t end = row.find(mark, start);
        const std::string_view token =
            Unquote(row.substr(start, end == std::string_view::npos ? end : end - start));
        store(token);
        if (!token.empty()) lastNonEmpty = count;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lastNonEmpty;
}

Separator SeparatorOf(std::string_view row) {
    if (row.find('\t') != std::string_view::npos) return Separator::Tab;
    if (row.find(';') != std::string_view::npos) return Separator::Semicolon;
    std::array<std::string_view, 3> tokens{};
    if (Split(row, Separator::Blanks, tokens) >= 2) return Separator::Blanks;
    if (row.find(',') != std::string_view::npos) return Separator::Comma;
    return Separator::Blanks;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the commas of the data rows from `from` on separate columns ("358.908, 336.615",
// "358.908,336.615") or are decimal marks ("358,908 336,615"), settled once for the whole file: a
// decimal comma never stands beside a blank, and a row of decimal commas still has its blanks
// between the columns. Rows are those starting as a number does (within quotes or not); header
// and comment lines start otherwise.
bool CommasSeparate(std::string_view text, std::size_t from, char eol) {
    // Without a comma (most blank-separated files) nothing is to settle; a CSV settles at its
    // first row. Only rows of decimal commas are looked at to the end.
    if (text.find(',', from) == std::string_view::npos) return false;
    while (from < text.size()) {
        const std::size_t end = text.find(eol, from);
        const std::string_view line = Trim(
            text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
        from = end == std::string_view::npos ? text.size() : end + 1;
        // A number, perhaps in a CSV writer's quotes.
        const std::size_t start = !line.empty() && line.front() == '"' ? 1 : 0;
        if (line.size() <= start) continue;
        const char c = line[start];
        if (!(IsDigit(c) || c == '-' || c == '+' || c == '.')) continue;
        bool comma = false;
        bool blank = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == ',') {
                comma = true;
                if ((i > 0 && IsBlank(line[i - 1])) ||
                    (i + 1 < line.size() && IsBlank(line[i + 1])))
                    return true;
            } else if (IsBlank(line[i])) {
                blank = true;
            }
        }
        // "400,12" alone: the comma is all that parts the columns.
        if (comma && !blank) return true;
    }
    return false;
}

// Whether the token spells NaN or an infinity, as other programs write them.
bool IsNotFiniteWord(std::string_view token) {
    if (!token.empty() && (token.front() == '+' || token.front() == '-')) token.remove_prefix(1);
    return EqualsIgnoringCase(token, "nan") || EqualsIgnoringCase(token, "inf") ||
           EqualsIgnoringCase(token, "infinity") || EqualsIgnoringCase(token, "1.#inf") ||
           EqualsIgnoringCase(token, "1.#qnan") || EqualsIgnoringCase(token, "-nan(ind)");
}

enum class NumberFault { None, NotANumber, NotFinite, TooLarge };

// Plain decimals of at most 15 digits and no exponent, the numbers spectra are written in, read
// in place from `p` up to the first character that is not part of one (`p` is left there): the
// digits as a whole number (exact below 2^53) divided by an exact power of ten, which one
// correctly rounded division makes the nearest double to the decimal, as from_chars gives it.
bool FastDecimalAt(const char*& p, const char* end, bool decimalComma, double& value) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* q = p;
    const bool negative = q < end && *q == '-';
    if (negative) ++q;
    std::uint64_t whole = 0;
    int digits = 0;
    int decimals = -1;  // -1: no decimal mark yet
    for (; q < end; ++q) {
        const char c = *q;
        if (IsDigit(c)) {
            whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
            if (++digits > 15) return false;
            if (decimals >= 0) ++decimals;
        } else if (decimals < 0 && (c == '.' || (decimalComma && c == ','))) {
            decimals = 0;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    const double magnitude =
        decimals > 0 ? static_cast<double>(whole) / kPowers[decimals] : static_cast<double>(whole);
    value = negative ? -magnitude : magnitude;
    p = q;
    return true;
}

// FastDecimalAt over a whole token.
bool FastDecimal(std::string_view token, bool decimalComma, double& value) {
    const char* p = token.data();
    const char* end = p + token.size();
    return FastDecimalAt(p, end, decimalComma, value) && p == end;
}

// A data row the common way, read in place from `p` without splitting it: blanks, a plain
// decimal, the separator (blanks around it), a plain decimal, then the row's end or further
// columns. On success `p` is left at the next row. False for any other row, which the general
// way then reads (and reads to the same numbers, as it tries FastDecimal first).
bool FastRow(const char*& p, const char* end, Separator separator, bool decimalComma, char eol,
             double& x, double& y) {
    const char mark = separator == Separator::Tab         ? '\t'
                      : separator == Separator::Semicolon ? ';'
                      : separator == Separator::Comma     ? ','
                                                          : ' ';
    const auto blank = [&](char c) { return c == ' ' || (c == '\t' && mark != '\t'); };
    const char* q = p;
    while (q < end && blank(*q)) ++q;
    if (!FastDecimalAt(q, end, decimalComma, x)) return false;
    if (separator == Separator::Blanks) {
        if (q == end || !blank(*q)) return false;
    } else {
        while (q < end && blank(*q)) ++q;
        if (q == end || *q != mark) return false;
        ++q;
    }
    while (q < end && blank(*q)) ++q;
    if (!FastDecimalAt(q, end, decimalComma, y)) return false;
    while (q < end && blank(*q)) ++q;
    if (eol == '\n' && q < end && *q == '\r') ++q;
    if (q < end && *q != eol) {
        // Further columns: only after a separator.
        if (separator == Separator::Blanks ? q[-1] != ' ' && q[-1] != '\t' : *q != mark)
            return false;
        const void* next = std::memchr(q, eol, static_cast<std::size_t>(end - q));
        q = next ? static_cast<const char*>(next) : end;
    }
    p = q < end ? q + 1 : end;
    return true;
}

// Whether the token is a plain decimal number: an optional sign, digits with an optional decimal
// mark ('.', or ',' when `decimalComma`), an optional exponent; nothing else. The mark's place
// in `markAt` (npos without one).
NumberFault CheckGrammar(std::string_view token, bool decimalComma, std::size_t& markAt) {
    std::size_t i = 0;
    const std::size_t n = token.size();
    if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && IsDigit(token[i])) ++i, ++digits;
    markAt = std::string_view::npos;
    if (i < n && (token[i] == '.' || (decimalComma && token[i] == ','))) {
        markAt = i++;
        while (i < n && IsDigit(token[i])) ++i, ++digits;
    }
    if (digits == 0)
        return IsNotFiniteWord(token) ? NumberFault::NotFinite : NumberFault::NotANumber;
    if (i < n && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < n && IsDigit(token[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return NumberFault::NotANumber;
    }
    return i != n ? NumberFault::NotANumber : NumberFault::None;
}

// A number of [first, last) beyond the double's range: too large, or so small that it is zero
// (`value` 0). The order of magnitude tells which: where the first significant digit stands,
// plus the exponent.
NumberFault OutOfRange(const char* first, const char* last, double& value) {
    long magnitude = 0;
    bool seenMark = false;
    bool significant = false;
    long exponent = 0;
    bool exponentNegative = false;
    for (const char* p = first; p < last; ++p) {
        if (*p == 'e' || *p == 'E') {
            for (const char* q = p + 1; q < last; ++q) {
                if (*q == '-') exponentNegative = true;
                if (IsDigit(*q) && exponent < 100000) exponent = exponent * 10 + (*q - '0');
            }
            break;
        }
        if (*p == '.') {
            seenMark = true;
        } else if (IsDigit(*p)) {
            if (*p != '0') significant = true;
            if (!seenMark && significant) ++magnitude;
            if (seenMark && !significant) --magnitude;
        }
    }
    if (magnitude + (exponentNegative ? -exponent : exponent) > 0) return NumberFault::TooLarge;
    value = 0.0;
    return NumberFault::None;
}

NumberFault ParseInto(std::string_view token, bool decimalComma, double& value) {
    if (FastDecimal(token, decimalComma, value)) return NumberFault::None;
    // Most other numbers are plain ones with a point: from_chars takes them whole, and what it
    // takes whole and finite is exactly what the grammar below allows (it reads no '+', no hex
    // prefix, and NaN and infinities are caught by their value). Everything else goes the long
    // way, through the grammar.
    if (!token.empty() && token.front() != '+') {
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        if (error == std::errc() && end == token.data() + token.size() && std::isfinite(value))
            return NumberFault::None;
    }
    // The grammar first, so that nothing but a plain decimal number is taken.
    std::size_t markAt = std::string_view::npos;
    if (const NumberFault fault = CheckGrammar(token, decimalComma, markAt);
        fault != NumberFault::None)
        return fault;

    const std::size_t n = token.size();
    const char* first = token.data();
    const char* last = token.data() + n;
    // from_chars takes no leading '+' and only '.' as the decimal mark: a copy where needed.
    std::array<char, 64> copy{};
    std::string owned;
    if (token.front() == '+' || (markAt != std::string_view::npos && token[markAt] == ',')) {
        std::string_view body = token.front() == '+' ? token.substr(1) : token;
        char* target = copy.data();
        if (body.size() > copy.size()) {
            owned.assign(body);
            target = owned.data();
        } else {
            std::memcpy(target, body.data(), body.size());
        }
        for (std::size_t k = 0; k < body.size(); ++k)
            if (target[k] == ',') target[k] = '.';
        first = target;
        last = target + body.size();
    }
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range) return OutOfRange(first, last, value);
    if (error != std::errc() || end != last) return NumberFault::NotANumber;
    if (!std::isfinite(value)) return NumberFault::NotFinite;
    return NumberFault::None;
}

std::string LineText(std::size_t line) { return "Wiersz " + std::to_string(line); }

std::string WithThousands(std::size_t value) {
    std::string digits = std::to_string(value);
    for (std::size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, " ");
    return digits;
}

Problem NumberProblem(NumberFault fault, std::size_t line, std::size_t column,
                      std::string_view token) {
    const std::string where = LineText(line) + ", kolumna " + std::to_string(column) + ": ";
    if (token.empty()) return {where + "puste pole tam, gdzie powinna być liczba."};
    switch (fault) {
        case NumberFault::NotFinite:
            return {where + QuoteForMessage(token) + " nie jest skończoną liczbą (NaN lub " +
                    "nieskończoność)."};
        case NumberFault::TooLarge:
            return {where + "liczba " + QuoteForMessage(token) + " jest za duża."};
        default:
            return {where + QuoteForMessage(token) + " nie jest liczbą."};
    }
}

// The unit a piece of header text names, if any. Words are cut at anything that is not a letter
// or digit (bytes of UTF-8 letters count as letters).
AxisUnit UnitInText(std::string_view text) {
    std::size_t i = 0;
    const auto isWordByte = [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c >= 0x80;
    };
    while (i < text.size()) {
        while (i < text.size() && !isWordByte(static_cast<unsigned char>(text[i]))) ++i;
        const std::size_t start = i;
        while (i < text.size() && isWordByte(static_cast<unsigned char>(text[i]))) ++i;
        if (start == i) break;
        const std::string_view word = text.substr(start, i - start);
        const char before = start > 0 ? text[start - 1] : ' ';
        const char after = i < text.size() ? text[i] : ' ';
        for (const char* w : {"nm", "nanometer", "nanometers", "nanometre", "nanometres",
                              "nanometry", "nanometrach"})
            if (EqualsIgnoringCase(word, w)) return AxisUnit::Nanometre;
        // Å in UTF-8 (either case), and in the 8-bit code pages (0xC5, 0xE5).
        if (word == "\xC3\x85" || word == "\xC3\xA5" || word == "\xC5" || word == "\xE5" ||
            word == "\xE2\x84\xAB")
            return AxisUnit::Angstrom;
        for (const char* w :
             {"angstrom", "angstroms", "angstroem", "angstroems", "aangstrom",
              "\xC3\x85ngstr\xC3\xB6m", "\xC3\xA5ngstr\xC3\xB6m", "angstremy", "angstremach"})
            if (EqualsIgnoringCase(word, w)) return AxisUnit::Angstrom;
        // A bare "A" only as a unit is written: in brackets or after an underscore or slash.
        if (word == "A" && (before == '(' || before == '[' || before == '_' || before == '/' ||
                            after == ')' || after == ']'))
            return AxisUnit::Angstrom;
        for (const char* w :
             {"um", "\xC2\xB5m", "\xCE\xBCm", "\xB5m", "micron", "microns", "micrometer",
              "micrometers", "micrometre", "micrometres", "mikrometry"})
            if (EqualsIgnoringCase(word, w)) return AxisUnit::Micrometre;
        for (const char* w :
             {"px", "pix", "pixel", "pixels", "piksel", "piksele", "pikseli", "pikselach"})
            if (EqualsIgnoringCase(word, w)) return AxisUnit::Pixel;
    }
    return AxisUnit::Unknown;
}

// One reading of a text: where it has got to, what the rows and the header told so far, and the
// rows taken, straight into the spectrum (most files are in order and without repeats, and then
// these are the result as they stand).
class TextReading {
public:
    TextReading(std::string_view text, std::size_t maxRows)
        : text_(text),
          maxRows_(maxRows),
          // Lines end with LF (or CR LF); a text without any LF but with CRs is an old Mac file,
          // whose lines end with CR alone.
          eol_(text.find('\n') == std::string_view::npos &&
                       text.find('\r') != std::string_view::npos
                   ? '\r'
                   : '\n') {}

    // Reads the text's lines to its end or to the end of the spectral data; a problem for a row
    // that cannot be read.
    std::optional<Problem> ReadRows() {
        while (position_ < text_.size()) {
            if (begun_ && columns2_) {
                std::optional<Problem> problem;
                if (ReadFastRow(problem)) {
                    if (problem) return problem;
                    continue;
                }
            }
            const std::string_view line = NextLine();
            if (line.empty()) continue;
            if (!begun_ || !IsDigit(line.front())) {
                const HeaderLine kind = ReadHeaderLine(line);
                if (kind == HeaderLine::End) break;
                if (kind == HeaderLine::Skipped) continue;
            }
            if (!begun_ && !BeginData(line)) continue;
            if (auto problem = ReadRow(line)) return problem;
        }
        return std::nullopt;
    }

    // The spectrum of the rows read: sorted, rows of one x averaged, with the unit the header
    // tells; a problem when there are too few rows.
    Result<TextSpectrum> Finish() {
        if (result_.spectrum.x.empty()) {
            if (result_.skippedLines == 0) return Problem{"Plik jest pusty."};
            return Problem{"W pliku nie ma wierszy z liczbami (pominięto " +
                           CountWithNoun(result_.skippedLines, "wiersz", "wiersze", "wierszy") +
                           " nagłówka)."};
        }
        if (!ordered_ || !distinct_) MergeRows();
        Spectrum& spectrum = result_.spectrum;
        if (spectrum.Size() < kMinPoints)
            return Problem{"Za mało punktów: " + std::to_string(spectrum.Size()) +
                           " (potrzebne są co najmniej " + std::to_string(kMinPoints) + ")."};
        spectrum.unit = Unit();
        return std::move(result_);
    }

private:
    enum class HeaderLine { None, Skipped, End };

    // Of the header only what the unit is told from is kept: its last line, and the unit of the
    // last line about the wavelength or the units; the other lines are only counted, so that a
    // header of millions of lines costs no memory.
    void NoteHeader(std::string_view line) {
        lastHeader_ = line;
        // The first letters of the words asked for below, in either case: a line with none of
        // them (a row of '#', a line of dashes) is passed over in one look at each byte.
        static constexpr std::string_view kFirstLetters = "uUjJwWlLdD";
        if (line.find_first_of(kFirstLetters) == std::string_view::npos) return;
        // Other header lines say much besides ("Number of Pixels", "Pixel size: 7 um"): only a
        // line about the wavelength or the units is asked for a wavelength unit.
        if (!ContainsIgnoringCase(line, "unit") && !ContainsIgnoringCase(line, "jednost") &&
            !ContainsIgnoringCase(line, "wavelength") && !ContainsIgnoringCase(line, "lambda") &&
            !ContainsIgnoringCase(line, "d\xC5\x82ugo\xC5\x9B\xC4\x87 fali"))
            return;
        const AxisUnit found = UnitInText(line);
        if (IsWavelengthUnit(found)) unitOfHeaderLines_ = found;
    }

    // Takes a row of `lineSize` bytes; a problem beyond the most rows.
    std::optional<Problem> Take(double x, double y, std::size_t lineSize) {
        std::vector<double>& xs = result_.spectrum.x;
        std::vector<double>& ys = result_.spectrum.y;
        if (xs.size() >= maxRows_)
            return Problem{LineText(lineNo_) + ": plik ma więcej niż " + WithThousands(maxRows_) +
                           " wierszy danych; tak długich widm program nie czyta."};
        if (xs.empty()) {
            // From what is left of the text: a long header before the data reserves nothing.
            const std::size_t left = text_.size() - std::min(text_.size(), position_) + lineSize;
            const std::size_t estimate = std::min(maxRows_, left / (lineSize + 1) + 16);
            xs.reserve(estimate);
            ys.reserve(estimate);
        } else if (!(xs.back() < x)) {
            if (xs.back() == x)
                distinct_ = false;
            else
                ordered_ = false;
        }
        xs.push_back(x);
        ys.push_back(y);
        return std::nullopt;
    }

    // A data row of the common form read in place (FastRow) and taken: true, with a problem when
    // it cannot be taken; false, nothing read, for any other row.
    bool ReadFastRow(std::optional<Problem>& problem) {
        const char* p = text_.data() + position_;
        double x = 0.0;
        double y = 0.0;
        if (!FastRow(p, text_.data() + text_.size(), separator_, decimalComma_, eol_, x, y))
            return false;
        ++lineNo_;
        const auto size = static_cast<std::size_t>(p - text_.data()) - position_;
        position_ = static_cast<std::size_t>(p - text_.data());
        problem = Take(x, y, size);
        return true;
    }

    // The next line, without the blanks around it.
    std::string_view NextLine() {
        const std::size_t end = text_.find(eol_, position_);
        const std::string_view line = text_.substr(
            position_, end == std::string_view::npos ? std::string_view::npos : end - position_);
        position_ = end == std::string_view::npos ? text_.size() : end + 1;
        ++lineNo_;
        return Trim(line);
    }

    // A comment line, or the markers of the fibre spectrometers' export around the data.
    HeaderLine ReadHeaderLine(std::string_view line) {
        if (IsComment(line)) {
            ++result_.skippedLines;
            if (!begun_) NoteHeader(line);
            return HeaderLine::Skipped;
        }
        if (ContainsIgnoringCase(line, "End Spectral Data")) return HeaderLine::End;
        if (ContainsIgnoringCase(line, "Begin Spectral Data")) {
            spectralDataMarker_ = true;
            ++result_.skippedLines;
            NoteHeader(line);
            return HeaderLine::Skipped;
        }
        return HeaderLine::None;
    }

    // Whether the data begin at `line` (its first field a number), settling the separator, the
    // decimal mark and the columns; otherwise the line is counted as header.
    bool BeginData(std::string_view line) {
        Separator candidate = SeparatorOf(line);
        // Between blanks and commas the whole file decides, not the row.
        if (candidate == Separator::Blanks || candidate == Separator::Comma) {
            // Once, from the first row that may be data on (the rest of the header is looked at
            // no more).
            if (!commasSeparate_)
                commasSeparate_ = CommasSeparate(
                    text_, static_cast<std::size_t>(line.data() - text_.data()), eol_);
            candidate = *commasSeparate_ ? Separator::Comma : Separator::Blanks;
        }
        const std::size_t count = Split(line, candidate, tokens_);
        const bool comma = candidate != Separator::Comma;
        double value = 0.0;
        const NumberFault first =
            count == 0 ? NumberFault::NotANumber : ParseInto(tokens_[0], comma, value);
        if (first == NumberFault::NotANumber) {
            ++result_.skippedLines;
            NoteHeader(line);
            return false;
        }
        begun_ = true;
        columns2_ = count >= 2;
        separator_ = candidate;
        decimalComma_ = comma;
        result_.columns = count;
        return true;
    }

    // A data row split and taken the general way; a problem naming the row and column when it
    // cannot be read.
    std::optional<Problem> ReadRow(std::string_view line) {
        const std::size_t count = Split(line, separator_, tokens_);
        if (count < 2) {
            double value = 0.0;
            const NumberFault fault =
                count == 0 ? NumberFault::NotANumber : ParseInto(tokens_[0], decimalComma_, value);
            if (fault != NumberFault::None)
                return NumberProblem(fault, lineNo_, 1, count == 0 ? line : tokens_[0]);
            return Problem{LineText(lineNo_) +
                           " ma tylko jedną kolumnę; potrzebne są dwie: długość fali (lub "
                           "piksel) i natężenie."};
        }
        double x = 0.0;
        double y = 0.0;
        NumberFault fault = ParseInto(tokens_[0], decimalComma_, x);
        if (fault != NumberFault::None) return NumberProblem(fault, lineNo_, 1, tokens_[0]);
        fault = ParseInto(tokens_[1], decimalComma_, y);
        if (fault != NumberFault::None) return NumberProblem(fault, lineNo_, 2, tokens_[1]);
        return Take(x, y, line.size());
    }

    // The rows sorted by x (rows of one x in no particular order), rows of one x averaged.
    void MergeRows() {
        const std::vector<double>& xs = result_.spectrum.x;
        const std::vector<double>& ys = result_.spectrum.y;
        std::vector<std::size_t> order(xs.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        if (!ordered_) {
            std::sort(order.begin(), order.end(),
                      [&](std::size_t a, std::size_t b) { return xs[a] < xs[b]; });
            result_.sorted = true;
        }
        std::vector<double> x;
        std::vector<double> y;
        x.reserve(order.size());
        y.reserve(order.size());
        for (std::size_t i = 0; i < order.size();) {
            std::size_t j = i + 1;
            // Summed in extended range: rows of 1e308 average to 1e308, not to infinity.
            long double sum = ys[order[i]];
            while (j < order.size() && xs[order[j]] == xs[order[i]]) sum += ys[order[j++]];
            x.push_back(xs[order[i]]);
            y.push_back(static_cast<double>(sum / static_cast<long double>(j - i)));
            result_.mergedRows += j - i - 1;
            i = j;
        }
        result_.spectrum.x = std::move(x);
        result_.spectrum.y = std::move(y);
    }

    // The unit: the first column's title in the last header line, else any header line; nm for
    // the fibre spectrometers' export, which names none.
    AxisUnit Unit() {
        AxisUnit unit = AxisUnit::Unknown;
        if (!lastHeader_.empty()) {
            std::array<std::string_view, 3> titles{};
            if (Split(lastHeader_, separator_, titles) >= 2) unit = UnitInText(titles[0]);
            if (unit == AxisUnit::Unknown) unit = unitOfHeaderLines_;
        }
        if (spectralDataMarker_) {
            result_.format = "Begin Spectral Data";
            if (unit == AxisUnit::Unknown) unit = AxisUnit::Nanometre;
        }
        return unit;
    }

    const std::string_view text_;
    const std::size_t maxRows_;
    const char eol_;
    TextSpectrum result_;
    std::string_view lastHeader_;
    AxisUnit unitOfHeaderLines_ = AxisUnit::Unknown;
    bool begun_ = false;     // the first data row has been seen
    bool columns2_ = false;  // and it had two columns or more
    bool spectralDataMarker_ = false;
    Separator separator_ = Separator::Blanks;
    bool decimalComma_ = false;
    std::optional<bool> commasSeparate_;
    std::size_t lineNo_ = 0;
    std::size_t position_ = 0;
    bool ordered_ = true;   // no row before a row of smaller x
    bool distinct_ = true;  // and no two rows of one x next to each other
    std::array<std::string_view, 3> tokens_{};
};

}  // namespace

std::optional<double> ParseNumber(std::string_view token, bool decimalComma) {
    double value = 0.0;
    if (token.empty() || ParseInto(token, decimalComma, value) != NumberFault::None) return {};
    return value;
}

Result<TextSpectrum> ReadSpectrumText(std::string_view text, std::size_t maxRows) {
    // A byte-order mark of UTF-8 is not part of the first line.
    if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) text.remove_prefix(3);
    if (std::all_of(text.begin(), text.end(), [](char c) { return IsBlank(c) || c == '\n'; }))
        return Problem{"Plik jest pusty."};
    TextReading reading(text, maxRows);
    if (auto problem = reading.ReadRows()) return *problem;
    return reading.Finish();
}

}  // namespace measure
