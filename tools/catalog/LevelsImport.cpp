/*
 * Builds the levels data file in one of two ways. From a levels CSV, its rows must match the
 * parsed line list one for one and in order. For the hydrogenic model, energies are computed.
 * BuildLevelsFile splits rows with SplitCsvRow and checks each row against the next catalogue
 * line. It writes a LevelsFileRow only for rows whose match column is "unique", but every row
 * still uses up one line. HydrogenicLevelsFile writes one limit row per ion, then a row per
 * computed line. It uses the same three-decimal wavelengths as LineListCsv.
 */
#include "catalog/LevelsImport.h"

#include <array>
#include <charconv>
#include <cmath>

#include "catalog/Hydrogenic.h"
#include "catalog/Levels.h"

namespace catalog_builder {
namespace {

constexpr std::size_t kLevelsColumns = 11;
// The index of a name is its column; names are used for the header check and to label errors.
constexpr std::array<std::string_view, kLevelsColumns> kLevelsColumnNames = {
    "element", "stage",   "wavelength_A", "medium",     "lower_cm1", "upper_cm1",
    "lower_J", "upper_J", "lower_term",   "upper_term", "match"};

// Finite and non-negative, with the whole text used; fields arrive already trimmed by SplitCsvRow.
bool Energy(const std::string& text, double& cm1) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), cm1);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(cm1) &&
           cm1 >= 0.0;
}

// Refuses control bytes and more than 80 bytes.
bool PlainLevelText(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return text.size() <= 80;
}

// Only spaces are stripped, and all-space text becomes empty; this removes the padding of the
// formatted wavelength field.
std::string Trimmed(std::string text) {
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The mean energy of shell n of ion z above the ion's ground level, in cm^-1: the levels nl
// weighted by 2(2l+1).
double ShellAboveGround(int z, int n) {
    // For n = 1 only l = 0 exists, so the result is the ground level less itself, which is 0.
    double sum = 0.0, weight = 0.0;
    for (int l = 0; l < n; ++l) {
        sum += 2.0 * (2 * l + 1) * hydrogenic::LevelEnergy(z, n, l);
        weight += 2.0 * (2 * l + 1);
    }
    return sum / weight - hydrogenic::LevelEnergy(z, 1, 0);
}

}  // namespace

bool BuildLevelsFile(std::string_view levelsCsv, const std::vector<CatalogLine>& lines,
                     std::string& levelsDat, std::size_t& withLevels, ImportError& error) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (levelsCsv.substr(0, byteOrderMark.size()) == byteOrderMark) levelsCsv.remove_prefix(3);
    // levelsDat is reset to the header, so a failed call leaves it with the rows written before
    // the failure.
    levelsDat = catalog::LevelsFileHeader();
    withLevels = 0;
    std::vector<std::string> fields;
    std::size_t count = 0, lineNumber = 0, next = 0;
    bool headerSeen = false;
    std::size_t start = 0;
    while (start < levelsCsv.size()) {
        std::size_t end = levelsCsv.find('\n', start);
        if (end == std::string_view::npos) end = levelsCsv.size();
        std::string_view row = levelsCsv.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        // Only all-space rows are skipped; a row of tabs goes on to be split.
        if (row.find_first_not_of(' ') == std::string_view::npos) continue;
        if (!SplitCsvRow(row, fields, count)) {
            error = {lineNumber, {}, "a quoted field is not closed where it should end"};
            return false;
        }
        if (!headerSeen) {
            bool header = count == kLevelsColumns;
            for (std::size_t i = 0; header && i < kLevelsColumns; ++i)
                header = fields[i] == kLevelsColumnNames[i];
            if (!header) {
                error = {lineNumber, {}, "the header must read " + QuoteField(kLevelsCsvHeader)};
                return false;
            }
            headerSeen = true;
            continue;
        }
        if (count != kLevelsColumns) {
            error = {lineNumber, {}, std::to_string(count) + " fields instead of 11"};
            return false;
        }
        // `next` is the index of the next catalogue line; each data row uses up exactly one.
        if (next >= lines.size()) {
            error = {lineNumber, {}, "more rows than the line list has lines"};
            return false;
        }
        const CatalogLine& line = lines[next++];
        // Only the exact text "air" counts as air; any other value counts as vacuum for the
        // comparison.
        const bool air = fields[3] == "air";
        // The wavelength is compared as text with the line list's original field, so "6562.8" and
        // "6562.80" do not match.
        if (fields[0] != ElementSymbol(line.atomicNumber) ||
            fields[1] != std::to_string(line.stage) || fields[2] != line.wavelength ||
            air != (line.medium == 'A')) {
            error = {lineNumber,
                     {},
                     "the row is not the line list's line " + std::to_string(next) + " (" +
                         std::string(ElementSymbol(line.atomicNumber)) + " " +
                         std::to_string(line.stage) + " " + line.wavelength + ")"};
            return false;
        }
        // Rows not marked "unique" still had to match their line, but add no output.
        if (fields[10] != "unique") continue;
        catalog::TLineLevels levels;
        if (!Energy(fields[4], levels.Lower.Cm1) || !Energy(fields[5], levels.Upper.Cm1) ||
            levels.Upper.Cm1 <= levels.Lower.Cm1) {
            error = {lineNumber, "lower_cm1", "the level energies are not two ascending numbers"};
            return false;
        }
        // Columns 6 to 9 hold the two J values and the two terms.
        for (std::size_t i = 6; i < 10; ++i) {
            if (!PlainLevelText(fields[i])) {
                error = {lineNumber, std::string(kLevelsColumnNames[i]),
                         "longer than 80 bytes or with a control character"};
                return false;
            }
        }
        levels.Lower.J = fields[6];
        levels.Upper.J = fields[7];
        levels.Lower.Term = fields[8];
        levels.Upper.Term = fields[9];
        levelsDat += catalog::LevelsFileRow(line.atomicNumber, line.stage,
                                            Trimmed(FormatWavelength(line.wavelength)), levels);
        ++withLevels;
    }
    if (!headerSeen) {
        error = {1, {}, "the header " + QuoteField(kLevelsCsvHeader) + " is missing"};
        return false;
    }
    // Every catalogue line needs a row, even the lines that get no levels.
    if (next != lines.size()) {
        error = {lineNumber,
                 {},
                 "fewer rows (" + std::to_string(next) + ") than the line list " + "has lines (" +
                     std::to_string(lines.size()) + ")"};
        return false;
    }
    return true;
}

std::string HydrogenicLevelsFile() {
    std::string text = catalog::LevelsFileHeader();
    for (int z = 1; z <= hydrogenic::kIonCount; ++z)
        text += catalog::LevelsFileLimitRow(z, z, -hydrogenic::LevelEnergy(z, 1, 0));
    for (const hydrogenic::ComputedLine& line : hydrogenic::ComputeLines()) {
        char wavelength[32];
        const auto written = std::to_chars(wavelength, wavelength + sizeof wavelength,
                                           line.wavelength, std::chars_format::fixed, 3);
        const std::string listed(wavelength, static_cast<std::size_t>(written.ptr - wavelength));
        catalog::TLineLevels levels;
        const int z = line.atomicNumber;
        // The ground shell is the zero of the energy scale.
        levels.Lower.Cm1 = line.lower == 1 ? 0.0 : ShellAboveGround(z, line.lower);
        levels.Upper.Cm1 = ShellAboveGround(z, line.upper);
        // Only terms are set, as "n = k"; J values stay empty.
        levels.Lower.Term = "n = " + std::to_string(line.lower);
        levels.Upper.Term = "n = " + std::to_string(line.upper);
        text += catalog::LevelsFileRow(z, z, Trimmed(FormatWavelength(listed)), levels);
    }
    return text;
}

}  // namespace catalog_builder
