/*
 * Lists one element's lines at one ionisation stage from the line catalogue, joined to energy
 * levels from the levels file beside the catalogue. RunLevels parses a symbol, a stage and
 * optional range and flags, scans the catalogue index, and closes the reader. It then reads that
 * element's records, keeping the wavelengths in ångström that match the stage and the nm range.
 * The level table is optional unless --absorbing is given. Each sorted line is looked up in the
 * table and written through view's row formatter, with a count of lines lacking levels on err.
 */
#include "LevelsCommand.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <limits>

#include "Arguments.h"
#include "SpectrumTool.h"
#include "catalog/ElementRecords.h"
#include "catalog/Index.h"
#include "catalog/Levels.h"
#include "measure/Spectrum.h"
#include "measure/TextReader.h"
#include "platform/Messages.h"
#include "state/Elements.h"
#include "view/LineLevels.h"

namespace spectrum_tool {

const char* const kLevelsUsage =
    "\n"
    "Poziomy energetyczne:\n"
    "  tarnevik-spectrum levels SYMBOL STOPIEŃ [--from NM --to NM] [--absorbing]\n"
    "                    [--catalog ŚCIEŻKA]\n"
    "\n"
    "levels     linie pierwiastka (SYMBOL, np. Na) w stopniu jonizacji STOPIEŃ (I–V) z poziomami,\n"
    "           między którymi zachodzą, po tabulatorach: długość fali w nm (w powietrzu od\n"
    "           200 nm, jak w katalogu), energia poziomu dolnego i górnego w eV, term dolny\n"
    "           i górny, J dolne i górne. Poziomy pochodzą z pliku levels.dat obok katalogu;\n"
    "           linie bez danych o poziomach mają puste pola.\n"
    "--from, --to  zakres długości fal w nm (domyślnie całe widmo).\n"
    "--absorbing   tylko linie, które pochłania zimny gaz: te, których poziom dolny jest\n"
    "           poziomem podstawowym (linie bez danych o poziomach są pomijane, co podaje\n"
    "           standardowe wyjście błędów).\n";

namespace {

// Prints the message and a help hint on err and returns kBadArguments.
int Refuse(std::ostream& err, const std::string& problem) {
    err << "tarnevik-spectrum: " << problem << "\n"
        << "Pomoc: tarnevik-spectrum --help\n";
    return kBadArguments;
}

// Matches symbols regardless of case, so "na" and "NA" both find the Na entry; 0 means the symbol
// is unknown.
int ElementNumber(const std::string& symbol) {
    for (const state::ElementEntry& entry : state::kElementSymbols)
        if (QString::fromUtf8(entry.text)
                .compare(QString::fromStdString(symbol), Qt::CaseInsensitive) == 0)
            return entry.atomicNumber;
    return 0;
}

// Accepts I–V in any case, or the digits 1–5, and returns the matching character '1'–'5', the form
// later compared with record.Stage(); for example "iii" and "3" both give '3'. Anything else gives
// 0.
char StageCharacter(const std::string& text) {
    static const char* const kRoman[] = {"I", "II", "III", "IV", "V"};
    for (int i = 0; i < 5; ++i)
        if (QString::fromStdString(text).compare(QLatin1String(kRoman[i]), Qt::CaseInsensitive) ==
                0 ||
            text == std::to_string(i + 1))
            return static_cast<char>('1' + i);
    return 0;
}

}  // namespace

int RunLevels(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    std::vector<std::string> positional;
    std::optional<std::string> catalogue;
    // The defaults cover the whole spectrum, from 0 nm to infinity.
    double from = 0.0, to = std::numeric_limits<double>::infinity();
    bool absorbing = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string value, problem;
        if (OptionValue(arguments, i, "--from", value, problem) ||
            OptionValue(arguments, i, "--to", value, problem)) {
            if (!problem.empty()) return Refuse(err, problem);
            // OptionValue may already have moved i onto the value, so both the current and the
            // previous argument are checked for --from; if neither matches, the value belongs to
            // --to.
            const bool isFrom =
                arguments[i - 1].rfind("--from", 0) == 0 || arguments[i].rfind("--from", 0) == 0;
            const auto number = measure::ParseNumber(value, value.find(',') != std::string::npos);
            // The test !(number >= 0) refuses negatives and NaN.
            if (!number || !(*number >= 0.0))
                return Refuse(err, "zła długość fali w nm: " + measure::QuoteForMessage(value));
            (isFrom ? from : to) = *number;
        } else if (OptionValue(arguments, i, "--catalog", value, problem)) {
            if (!problem.empty()) return Refuse(err, problem);
            if (value.empty()) return Refuse(err, "--catalog wymaga ścieżki pliku");
            catalogue = value;
        } else if (arguments[i] == "--absorbing") {
            absorbing = true;
        } else if (arguments[i].size() > 1 && arguments[i][0] == '-') {
            return Refuse(err, "nieznana opcja " + measure::QuoteForMessage(arguments[i]));
        } else {
            positional.push_back(arguments[i]);
        }
    }
    if (positional.size() != 2) return Refuse(err, "levels wymaga symbolu pierwiastka i stopnia");
    const int element = ElementNumber(positional[0]);
    if (element == 0)
        return Refuse(err,
                      "nieznany symbol pierwiastka " + measure::QuoteForMessage(positional[0]));
    const char stage = StageCharacter(positional[1]);
    if (stage == 0)
        return Refuse(err, "stopień jonizacji to I, II, III, IV albo V, nie " +
                               measure::QuoteForMessage(positional[1]));
    // Equal bounds are allowed and keep only lines at exactly that wavelength.
    if (from > to) return Refuse(err, "--from jest większe niż --to");

    const std::string path = FindCatalogue(catalogue);
    catalog::CatalogReader reader(path);
    state::ElementIndexArray index{};
    std::uint32_t size = 0;
    std::vector<double> wavelengths;  // Å, as the records hold them
    // Through the comma operator, the reader is closed only after ScanCatalogue succeeds, and
    // ReadElementRecords is then given path again. Either failure ends with kBadFile and the
    // system's last error.
    if (catalog::ScanCatalogue(reader, index, size, [] {}) != catalog::ReadStatus::Ok ||
        (reader.Close(), catalog::ReadElementRecords(
                             index, element,
                             [&](const catalog::TCatalogRecord& record) {
                                 // Records hold ångström, and dividing by 10 gives nm for the
                                 // range test; for example 5889.95 Å is 588.995 nm. The ångström
                                 // value is what is kept for the level lookup.
                                 const double nm = record.Wavelength() / 10.0;
                                 if (record.Stage() == stage && nm >= from && nm <= to)
                                     wavelengths.push_back(record.Wavelength());
                             },
                             path) != catalog::ReadOutcome::Done)) {
        err << "tarnevik-spectrum: " << platform::ShownName(path)
            << ": nie można odczytać katalogu linii: "
            << platform::SystemReason(platform::GetLastError()) << "\n";
        return kBadFile;
    }

    std::string problem;
    const std::string levelsPath = catalog::LevelsPathBeside(path);
    const std::optional<catalog::TLevelTable> table = catalog::LoadLevelTable(levelsPath, problem);
    // A missing or unreadable table is only a warning, and the lines are still listed with empty
    // level fields. The exception is --absorbing, which cannot decide anything without levels.
    if (!table) {
        err << "tarnevik-spectrum: " << platform::ShownName(levelsPath) << ": "
            << (problem.empty() ? std::string("brak pliku") : problem)
            << " — poziomy energetyczne linii nie są znane\n";
        if (absorbing) {
            err << "tarnevik-spectrum: bez poziomów nie wiadomo, które linie pochłania zimny gaz\n";
            return kBadFile;
        }
    }
    // Sorted so the output runs in ascending wavelength.
    std::sort(wavelengths.begin(), wavelengths.end());
    out << view::LevelsTableHeader();
    std::size_t without = 0;
    for (const double angstroms : wavelengths) {
        const catalog::TLineLevels* levels =
            table ? table->Find(element, stage, angstroms) : nullptr;
        // without counts every line that lacks levels, including the ones --absorbing then skips.
        if (!levels) ++without;
        // With --absorbing, a line is kept only when it has levels and AbsorbsFromLevel accepts
        // them for level 0.0.
        if (absorbing && (!levels || !catalog::AbsorbsFromLevel(*levels, 0.0))) continue;
        out << view::LevelsTableRow(angstroms / 10.0, levels);
    }
    // Reported only when a table was loaded; without one, the warning above already covered every
    // line.
    if (table && without > 0) {
        const std::string count = measure::CountWithNoun(without, "linię", "linie", "linii");
        if (absorbing)
            err << "tarnevik-spectrum: pominięto " << count << " bez danych o poziomach\n";
        else
            err << "tarnevik-spectrum: bez danych o poziomach (puste pola): " << count << "\n";
    }
    return kDone;
}

}  // namespace spectrum_tool
