/*
 * Runs the exercise commands rydberg and grating, which take their numbers straight from the
 * command line, and prints the colour of an already calibrated spectrum. Each command walks its
 * arguments once and refuses the first bad one through Refuse with kBadArguments. It then hands
 * the numbers to measure's Balmer, grating or colour code, writing tab-separated name and value
 * lines on out while explanations go to err. RunExercise picks the command from the first argument
 * alone.
 */
#include "LessonCommands.h"

#include <cmath>
#include <optional>

#include "Arguments.h"
#include "SpectrumTool.h"
#include "measure/Balmer.h"
#include "measure/Calibration.h"
#include "measure/Colour.h"
#include "measure/Grating.h"
#include "measure/Peaks.h"
#include "measure/TextReader.h"

namespace spectrum_tool {

// The defaults this text gives, order 1 and 0.1° reading uncertainty, are the ones set at the top
// of Grating.
const char* const kExerciseUsage =
    "\n"
    "Ćwiczenia:\n"
    "  tarnevik-spectrum rydberg \"656,3; 486,1; 434,0; 410,2\" [--levels \"3; 4; 5; 6\"]\n"
    "                    [--vacuum]\n"
    "  tarnevik-spectrum grating (--lines-per-mm N | --period-um D) [--order M]\n"
    "                    --angles \"23,2; 16,9\" [--reading-uncertainty STOPNIE]\n"
    "  tarnevik-spectrum colour PLIK [opcje calibrate]\n"
    "\n"
    "rydberg    seria Balmera: dopasowuje 1/λ = R (1/4 − 1/n²) do długości fal w nm (w powietrzu,\n"
    "           chyba że --vacuum), wypisuje n każdej linii, R, jego niepewność standardową\n"
    "           i względną różnicę od R_H = 1.09677583e7 1/m.\n"
    "--levels   poziomy górne n linii (domyślnie dobrane do najbliższych linii Balmera).\n"
    "grating    równanie siatki mλ = d sin θ: długość fali i jej niepewność dla każdego kąta\n"
    "           ugięcia w stopniach (rząd domyślnie 1, niepewność odczytu domyślnie 0.1°).\n"
    "colour     barwa źródła światła ze skalibrowanego widma: x, y (CIE 1931, 2°), najbliższa\n"
    "           temperatura barwowa i Duv.\n"
    "Wyniki po jednej wartości w wierszu: nazwa, tabulator, wartość (liczby z kropką).\n";

namespace {

// ParseNumber's second argument is true only when the text contains a comma. The test !(value > 0)
// also refuses NaN, so zero, negatives and NaN all give nullopt.
std::optional<double> PositiveNumber(const std::string& text) {
    const auto value = measure::ParseNumber(text, text.find(',') != std::string::npos);
    if (!value || !(*value > 0.0)) return std::nullopt;
    return value;
}

// Prints the problem and a help hint on err and returns kBadArguments, so callers can return its
// result directly.
int Refuse(std::ostream& err, const std::string& problem) {
    err << "tarnevik-spectrum: " << problem << "\n"
        << "Pomoc: tarnevik-spectrum --help\n";
    return kBadArguments;
}

int Rydberg(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    std::optional<std::string> lines;
    std::optional<std::string> levels;
    bool vacuum = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string value, problem;
        if (OptionValue(arguments, i, "--levels", value, problem)) {
            if (!problem.empty()) return Refuse(err, problem);
            levels = value;
        } else if (arguments[i] == "--vacuum") {
            vacuum = true;
        } else if (arguments[i].size() > 1 && arguments[i][0] == '-' &&
                   !(arguments[i][1] >= '0' && arguments[i][1] <= '9')) {
            return Refuse(err, "nieznana opcja " + measure::QuoteForMessage(arguments[i]));
        } else if (!lines) {
            lines = arguments[i];
        } else {
            return Refuse(err, "podaj długości fal jednym argumentem, np. \"656,3; 486,1\"");
        }
    }
    if (!lines) return Refuse(err, "nie podano długości fal");
    const auto nm = measure::ParseWavelengthList(*lines);
    if (!nm) return Refuse(err, nm.Message());
    const bool air = !vacuum;
    // Levels are first suggested from the nearest Balmer lines; --levels replaces the suggestions
    // entirely when given.
    std::vector<int> upper = measure::SuggestBalmerLevels(nm.Value(), air);
    if (levels) {
        std::string problem;
        const auto typed = measure::ParseNumberList(*levels, problem);
        if (!typed) return Refuse(err, "--levels: " + problem);
        if (typed->size() != nm->size())
            return Refuse(err, "--levels: podaj tyle poziomów, ile długości fal");
        upper.clear();
        // Anything that is not a whole number from 0 to 1000 becomes 0, so 4.5 or 2000 map to 0,
        // the same mark an unmatched suggestion carries. When the fit fails, each line marked 0 is
        // named below.
        for (const double n : *typed)
            upper.push_back(n >= 0.0 && n <= 1000.0 && n == std::floor(n) ? static_cast<int>(n)
                                                                          : 0);
    }
    const measure::BalmerFit fit = measure::FitBalmer(nm.Value(), upper, air);
    // On failure the per-line notes come first, followed by the fit's own problem.
    if (!fit.Ok) {
        for (std::size_t i = 0; i < upper.size(); ++i)
            if (upper[i] == 0)
                err << "tarnevik-spectrum: " << measure::FormatNumber(nm.Value()[i], 4)
                    << " nm nie leży blisko żadnej linii serii Balmera; podaj n opcją --levels\n";
        err << "tarnevik-spectrum: " << fit.Problem << "\n";
        return kBadArguments;
    }
    out << measure::BalmerSummaryText(fit);
    // A note on err states which wavelength frame was used, so the printed R can be read
    // correctly.
    err << (air ? "długości fal w powietrzu, przeliczone na próżnię (Peck i Reeder 1972)\n"
                : "długości fal w próżni\n");
    return kDone;
}

int Grating(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    std::optional<double> period;
    int order = 1;
    double uncertainty = 0.1;
    std::optional<std::vector<double>> angles;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string value, problem;
        if (OptionValue(arguments, i, "--lines-per-mm", value, problem)) {
            if (!problem.empty()) return Refuse(err, problem);
            const auto lines = PositiveNumber(value);
            if (!lines)
                return Refuse(err, "--lines-per-mm: podaj liczbę rys na mm większą od zera");
            // --lines-per-mm and --period-um both set period, and whichever comes later on the
            // command line wins.
            period = measure::PeriodFromLinesPerMm(*lines);
        } else if (OptionValue(arguments, i, "--period-um", value, problem)) {
            if (!problem.empty()) return Refuse(err, problem);
            const auto um = PositiveNumber(value);
            if (!um) return Refuse(err, "--period-um: podaj stałą siatki w µm większą od zera");
            period = measure::PeriodFromMicrometres(*um);
        } else if (OptionValue(arguments, i, "--order", value, problem)) {
            if (!problem.empty()) return Refuse(err, problem);
            const auto m = PositiveNumber(value);
            // The order must equal its own int truncation, so 2.5 is refused while 2 and 2.0 pass.
            // PositiveNumber has already ruled out zero and negatives.
            if (!m || *m != static_cast<double>(static_cast<int>(*m)))
                return Refuse(err, "--order: rząd widma musi być liczbą całkowitą co najmniej 1");
            order = static_cast<int>(*m);
        } else if (OptionValue(arguments, i, "--reading-uncertainty", value, problem)) {
            if (!problem.empty()) return Refuse(err, problem);
            const auto u = measure::ParseNumber(value, value.find(',') != std::string::npos);
            // Zero is allowed here, unlike for the other numbers; NaN fails the >= test and is
            // refused.
            if (!u || !(*u >= 0.0))
                return Refuse(err, "--reading-uncertainty: podaj niepewność odczytu w stopniach");
            uncertainty = *u;
        } else if (OptionValue(arguments, i, "--angles", value, problem)) {
            if (!problem.empty()) return Refuse(err, problem);
            angles = measure::ParseNumberList(value, problem);
            if (!angles) return Refuse(err, "--angles: " + problem);
        } else {
            return Refuse(err, "nieznany argument " + measure::QuoteForMessage(arguments[i]));
        }
    }
    if (!period) return Refuse(err, "podaj siatkę: --lines-per-mm N albo --period-um D");
    if (!angles) return Refuse(err, "podaj kąty ugięcia: --angles \"23,2; 16,9\"");
    int code = kDone;
    // Each angle is computed on its own. A failed one prints "błąd" in its row and sets
    // kBadArguments, but later angles are still printed.
    for (const double angle : *angles) {
        const measure::GratingLine line = measure::GratingWavelength(
            *period, order, measure::AngleReading::Deflection, angle, 0.0, uncertainty);
        const std::string name = "λ przy " + measure::FormatNumber(angle, 4) + "° [nm]";
        if (!line.Ok) {
            out << name << "\tbłąd\n";
            err << "tarnevik-spectrum: " << line.Problem << "\n";
            code = kBadArguments;
            continue;
        }
        out << name << "\t" << measure::FormatNumber(line.WavelengthNm, 2) << "\n";
        // substr drops the five trailing characters " [nm]", so the uncertainty row names the same
        // angle, as in "u(λ przy …°) [nm]".
        out << "u(" << name.substr(0, name.size() - 5) << ") [nm]\t"
            << measure::FormatSignificant(line.UncertaintyNm, 2) << "\n";
    }
    return code;
}

}  // namespace

bool IsExerciseCommand(const std::string& command) {
    return command == "rydberg" || command == "grating";
}

int RunExercise(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    // Every command other than rydberg, including an empty argument list, goes to Grating.
    if (!arguments.empty() && arguments[0] == "rydberg") return Rydberg(arguments, out, err);
    return Grating(arguments, out, err);
}

int PrintColour(const measure::Spectrum& nanometres, std::ostream& out, std::ostream& err) {
    // A failed colour computation is reported as kBadFile, since the spectrum came from the input
    // file.
    const measure::SourceColour colour = measure::ColourOfSpectrum(nanometres);
    if (!colour.Ok) {
        err << "tarnevik-spectrum: " << colour.Problem << "\n";
        return kBadFile;
    }
    out << measure::ColourSummaryText(colour);
    return kDone;
}

}  // namespace spectrum_tool
