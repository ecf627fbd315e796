/*
 * Reads, writes and looks up levels.dat. Parse splits each row on tabs, checks every field and
 * fills a TLevelTable. Finish then sorts its entries by element, stage and wavelength, so Find and
 * LinesOf can binary-search them; any lookup must come after Finish. The row writers produce text
 * that Parse reads back. LevelsPathBeside names the file beside the catalogue, and LoadLevelTable
 * reads a size-capped file and parses it.
 */
#include "catalog/Levels.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>

#include "catalog/Number.h"

namespace catalog {
namespace {

// A levels file larger than this is not one: the whole of NIST's lines take about 3 MB.
constexpr qint64 kMaxLevelsFileBytes = 64LL << 20;
// The longest J or term field, in bytes, that PlainText accepts.
constexpr std::size_t kMaxTextField = 80;

// Always yields at least one field: an empty row gives one empty view, and "a\t" gives "a" and an
// empty field. The views point into the row's text.
std::vector<std::string_view> SplitTabs(std::string_view row) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = row.find('\t', start);
        fields.push_back(row.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// Accepts a field only when from_chars consumes all of it and the value is finite; from_chars
// takes no leading blanks or '+', so " 1" and "+1" are refused.
std::optional<double> Number(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "300" for 1..99 fails the range check, and digits beyond int32 fail through from_chars' error.
std::optional<std::int32_t> Whole(std::string_view text, std::int32_t low, std::int32_t high) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// Refuses C0 control bytes and DEL; bytes from 0x80 up pass, so UTF-8 text is kept.
bool PlainText(std::string_view text) {
    return text.size() <= kMaxTextField && std::none_of(text.begin(), text.end(), [](char c) {
               return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
           });
}

// An energy above the ground level: finite, not negative, below 10 MeV.
bool Energy(std::string_view text, double& cm1) {
    const auto value = Number(text);
    // Zero is accepted, so the ground level can be written as 0.
    if (!value || *value < 0.0 || *value > 1e11) return false;
    cm1 = *value;
    return true;
}

bool ParseRow(std::string_view row, TLevelTable& table, std::string& problem) {
    const std::vector<std::string_view> fields = SplitTabs(row);
    // fields[0] always exists, because SplitTabs never returns an empty list.
    if (fields[0] == "limit") {
        double cm1 = 0.0;
        // A limit row needs exactly four fields; with any other count both values stay empty and
        // the row fails.
        const auto element = fields.size() == 4 ? Whole(fields[1], 1, 99) : std::nullopt;
        const auto stage = fields.size() == 4 ? Whole(fields[2], 1, 5) : std::nullopt;
        // Unlike a level energy, a limit of zero is refused.
        if (!element || !stage || !Energy(fields[3], cm1) || cm1 <= 0.0) {
            problem = "zła granica jonizacji";
            return false;
        }
        // A stage of 1..5 becomes the character '1'..'5', for example 2 → '2', which is the form
        // the lookups use.
        table.AddLimit(*element, static_cast<char>('0' + *stage), cm1);
        return true;
    }
    if (fields.size() != 9) {
        problem = "oczekiwano 9 pól rozdzielonych tabulatorem";
        return false;
    }
    TLevelEntry entry;
    const auto element = Whole(fields[0], 1, 99);
    const auto stage = Whole(fields[1], 1, 5);
    const auto wavelength = Number(fields[2]);
    if (!element || !stage) {
        problem = "zły numer pierwiastka lub stopień jonizacji";
        return false;
    }
    if (!wavelength || *wavelength <= 0.0) {
        problem = "zła długość fali";
        return false;
    }
    // The upper energy must lie strictly above the lower one; equal energies fail the row.
    if (!Energy(fields[3], entry.Levels.Lower.Cm1) || !Energy(fields[4], entry.Levels.Upper.Cm1) ||
        entry.Levels.Upper.Cm1 <= entry.Levels.Lower.Cm1) {
        problem = "złe energie poziomów";
        return false;
    }
    for (std::size_t i = 5; i < 9; ++i) {
        if (!PlainText(fields[i])) {
            problem = "zbyt długi opis poziomu albo znak sterujący w nim";
            return false;
        }
    }
    entry.ElementNo = *element;
    entry.Stage = static_cast<char>('0' + *stage);
    // The same conversion as the record's own, so that Find meets the record's value exactly.
    entry.WavelengthA = ParseDecimal(fields[2]);
    entry.Levels.Lower.J = std::string(fields[5]);
    entry.Levels.Upper.J = std::string(fields[6]);
    entry.Levels.Lower.Term = std::string(fields[7]);
    entry.Levels.Upper.Term = std::string(fields[8]);
    table.Add(entry);
    return true;
}

// Finish, Find and the comparison in LinesOf all order by element, then stage, then wavelength, so
// the sort and the searches agree.
auto Key(const TLevelEntry& e) { return std::make_tuple(e.ElementNo, e.Stage, e.WavelengthA); }

std::string FormatNumber(double value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars without a precision writes the shortest text that reads back to the same double; on
    // an error "0" is written.
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

bool TLevelTable::Parse(std::string_view text, TLevelTable& table, std::string& problem) {
    // The table is reset first, so nothing from an earlier content survives a failed parse.
    table = TLevelTable();
    std::size_t start = 0;
    std::size_t rowNo = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view row = text.substr(start, end - start);
        // A last row without a newline ends at text.size(); a trailing newline ends the loop
        // without an extra empty row.
        start = end + 1;
        ++rowNo;
        // CRLF line ends are accepted by dropping one trailing carriage return.
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        // The header must be the very first row, before any comment or blank row.
        if (rowNo == 1) {
            if (row != kLevelsFileTag) {
                problem = "to nie jest plik poziomów energetycznych (brak nagłówka „" +
                          std::string(kLevelsFileTag) + "”)";
                return false;
            }
            continue;
        }
        if (row.empty() || row.front() == '#') continue;
        std::string why;
        if (!ParseRow(row, table, why)) {
            // A bad row discards every row read so far; rows are counted from 1, header included.
            table = TLevelTable();
            problem = "wiersz " + std::to_string(rowNo) + ": " + why;
            return false;
        }
    }
    // Only empty text gives rowNo 0; a file holding only the header passes with an empty table.
    if (rowNo == 0) {
        problem = "plik jest pusty";
        return false;
    }
    table.Finish();
    return true;
}

void TLevelTable::Add(const TLevelEntry& entry) { entries_.push_back(entry); }

void TLevelTable::AddLimit(std::int32_t elementNo, char stage, double cm1) {
    limits_.push_back({elementNo, stage, cm1});
}

void TLevelTable::Finish() {
    // stable_sort keeps entries with equal keys in file order, so Find returns the first of them.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const TLevelEntry& a, const TLevelEntry& b) { return Key(a) < Key(b); });
}

const TLineLevels* TLevelTable::Find(std::int32_t elementNo, char stage, double wavelengthA) const {
    if (!std::isfinite(wavelengthA)) return nullptr;
    // The record and the file hold the same text; a relative 1e-9 covers any rounding between.
    const double slack = std::abs(wavelengthA) * 1e-9;
    TLevelEntry probe;
    probe.ElementNo = elementNo;
    probe.Stage = stage;
    probe.WavelengthA = wavelengthA - slack;
    const auto it = std::lower_bound(
        entries_.begin(), entries_.end(), probe,
        [](const TLevelEntry& a, const TLevelEntry& b) { return Key(a) < Key(b); });
    // The entry found must belong to the same spectrum and lie no more than the slack above the
    // wavelength; otherwise no line matches.
    if (it == entries_.end() || it->ElementNo != elementNo || it->Stage != stage ||
        it->WavelengthA > wavelengthA + slack)
        return nullptr;
    return &it->Levels;
}

std::vector<const TLevelEntry*> TLevelTable::LinesOf(std::int32_t elementNo, char stage) const {
    std::vector<const TLevelEntry*> lines;
    // element * 256 + stage follows Key's order for stage characters 0..255; for example, element
    // 26 at stage '2' (50) gives 6706.
    const auto first = std::lower_bound(
        entries_.begin(), entries_.end(), elementNo * 256 + stage,
        [](const TLevelEntry& e, int key) { return e.ElementNo * 256 + e.Stage < key; });
    // After Finish the entries of one spectrum are contiguous, so the loop stops at the first
    // entry of another; the lines come out by wavelength.
    for (auto it = first; it != entries_.end() && it->ElementNo == elementNo && it->Stage == stage;
         ++it)
        lines.push_back(&*it);
    return lines;
}

std::optional<double> TLevelTable::IonisationLimitCm1(std::int32_t elementNo, char stage) const {
    // A linear search, in which the first limit row for a spectrum wins if the file repeats one.
    for (const TLimit& limit : limits_)
        if (limit.ElementNo == elementNo && limit.Stage == stage) return limit.Cm1;
    return std::nullopt;
}

std::string LevelsFileHeader() { return std::string(kLevelsFileTag) + "\n"; }

std::string LevelsFileRow(std::int32_t elementNo, int stage, std::string_view wavelengthField,
                          const TLineLevels& levels) {
    // The stage is written as its number, not the character the table holds.
    std::string row = std::to_string(elementNo) + '\t' + std::to_string(stage) + '\t';
    // The wavelength text is written unchanged, so reading it back gives the same ParseDecimal
    // value that the record gives.
    row += wavelengthField;
    // The fields follow the order ParseRow reads: the two energies, then the lower and upper J,
    // then the lower and upper term.
    row += '\t' + FormatNumber(levels.Lower.Cm1) + '\t' + FormatNumber(levels.Upper.Cm1) + '\t' +
           levels.Lower.J + '\t' + levels.Upper.J + '\t' + levels.Lower.Term + '\t' +
           levels.Upper.Term + '\n';
    return row;
}

std::string LevelsFileLimitRow(std::int32_t elementNo, int stage, double cm1) {
    return "limit\t" + std::to_string(elementNo) + '\t' + std::to_string(stage) + '\t' +
           FormatNumber(cm1) + '\n';
}

bool AbsorbsFromLevel(const TLineLevels& levels, double maxLowerEv) {
    // A thousandth of a wave number: the ground level is printed as 0 exactly.
    return levels.Lower.Cm1 <= std::max(0.0, maxLowerEv) * kCm1PerEv + 1e-3;
}

std::string LevelsPathBeside(const std::string& cataloguePath) {
    // decodeName and encodeName convert between the local 8-bit file-name form and QString, so the
    // result has the same form as the path given.
    const QFileInfo catalogue(QFile::decodeName(cataloguePath.c_str()));
    return QFile::encodeName(catalogue.dir().filePath(QLatin1String(kLevelsFileName)))
        .toStdString();
}

std::optional<TLevelTable> LoadLevelTable(const std::string& path, std::string& problem) {
    problem.clear();
    QFile file(QFile::decodeName(path.c_str()));
    // A missing file is not an error: None is returned with `problem` empty.
    if (!file.exists()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString().toStdString();
        return std::nullopt;
    }
    if (file.size() > kMaxLevelsFileBytes) {
        problem = "plik jest za duży na plik poziomów";
        return std::nullopt;
    }
    // Reads at most one byte past the cap, so a file that grew after the size check is still
    // refused.
    const QByteArray bytes = file.read(kMaxLevelsFileBytes + 1);
    if (bytes.size() > kMaxLevelsFileBytes) {
        problem = "plik jest za duży na plik poziomów";
        return std::nullopt;
    }
    TLevelTable table;
    // On a fault Parse has already filled `problem` with the row and the reason.
    if (!TLevelTable::Parse(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), table,
            problem))
        return std::nullopt;
    return table;
}

}  // namespace catalog
