#include "SpectrumTool.h"

#include <QFileInfo>
#include <QString>
#include <optional>
#include <string_view>

#include "measure/Calibration.h"
#include "measure/Source.h"

namespace spectrum_tool {
namespace {

constexpr const char* kUsage =
    "Użycie:\n"
    "  tarnevik-spectrum calibrate PLIK [--band X0,Y0,X1,Y1,SZEROKOŚĆ]\n"
    "                    [--points PIX=NM,PIX=NM,...] [--unit nm|A|px]\n"
    "  tarnevik-spectrum --help | --version\n"
    "\n"
    "calibrate  wypisuje skalibrowane widmo jako CSV (wavelength_nm,intensity) na standardowe\n"
    "           wyjście, a dopasowanie (stopień, reszty punktów, RMS w nm) na standardowe\n"
    "           wyjście błędów.\n"
    "--band     pasmo widma na zdjęciu lub obrazie FITS: końce linii środkowej i szerokość,\n"
    "           w pikselach obrazu.\n"
    "--points   punkty kalibracji: położenie (piksel od pierwszego końca pasma albo wartość\n"
    "           pierwszej kolumny pliku) i długość fali w nm.\n"
    "--unit     jednostka pierwszej kolumny pliku, gdy plik jej nie podaje lub podaje błędnie.\n"
    "\n"
    "Kody wyjścia: 0 gotowe, 1 pliku nie da się odczytać lub zrozumieć, 2 błędne argumenty.\n";

struct Options {
    std::string command;
    std::string file;
    std::optional<measure::Band> band;
    std::vector<measure::ReferencePoint> points;
    bool pointsGiven = false;
    std::optional<measure::AxisUnit> unit;
};

std::vector<std::string_view> SplitAt(std::string_view text, char mark) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(mark, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// The value of an option, as "--name value" or "--name=value".
bool OptionValue(const std::vector<std::string>& arguments, std::size_t& i, const char* name,
                 std::string& value, std::string& problem) {
    const std::string& argument = arguments[i];
    const std::string prefix = std::string(name) + "=";
    if (argument.compare(0, prefix.size(), prefix) == 0) {
        value = argument.substr(prefix.size());
        return true;
    }
    if (argument != name) return false;
    if (i + 1 >= arguments.size()) {
        problem = std::string("opcja ") + name + " wymaga wartości";
        return true;
    }
    value = arguments[++i];
    return true;
}

std::optional<std::string> ParseBand(const std::string& text, measure::Band& band) {
    const auto parts = SplitAt(text, ',');
    if (parts.size() != 5) return "--band wymaga pięciu liczb: X0,Y0,X1,Y1,SZEROKOŚĆ";
    double values[5] = {};
    for (std::size_t i = 0; i < 5; ++i) {
        const auto value = measure::ParseNumber(parts[i], false);
        if (!value)
            return "--band: " + measure::QuoteForMessage(parts[i]) +
                   " nie jest liczbą (część dziesiętną oddziela kropka)";
        values[i] = *value;
    }
    band = {values[0], values[1], values[2], values[3], values[4]};
    return std::nullopt;
}

std::optional<std::string> ParsePoints(const std::string& text,
                                       std::vector<measure::ReferencePoint>& points) {
    std::size_t index = 0;
    for (const std::string_view pair : SplitAt(text, ',')) {
        ++index;
        const std::size_t equals = pair.find('=');
        const std::string name = "--points, punkt " + std::to_string(index) + ": ";
        if (equals == std::string_view::npos)
            return name + measure::QuoteForMessage(pair) + " nie ma postaci PIX=NM";
        const auto position = measure::ParseNumber(pair.substr(0, equals), false);
        const auto nm = measure::ParseNumber(pair.substr(equals + 1), false);
        if (!position || !nm)
            return name + measure::QuoteForMessage(pair) +
                   " nie ma postaci PIX=NM z liczbami (część dziesiętną oddziela kropka)";
        if (!(*nm > 0.0)) return name + "długość fali musi być większa od zera";
        points.push_back({*position, *nm});
    }
    return std::nullopt;
}

std::optional<measure::AxisUnit> ParseUnit(const std::string& text) {
    if (text == "nm") return measure::AxisUnit::Nanometre;
    if (text == "A" || text == "\xC3\x85" || text == "angstrom") return measure::AxisUnit::Angstrom;
    if (text == "px") return measure::AxisUnit::Pixel;
    return std::nullopt;
}

// Parses the arguments; a problem text when they are wrong. The command comes first; every
// command reads FILE with the options of calibrate, so a further command (naming the elements in
// a spectrum, say) takes the same parsing and adds its own options here.
std::optional<std::string> Parse(const std::vector<std::string>& arguments, Options& options) {
    if (arguments.empty()) return "brak polecenia";
    options.command = arguments[0];
    if (options.command != "calibrate")
        return "nieznane polecenie " + measure::QuoteForMessage(options.command);
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string value;
        std::string problem;
        if (OptionValue(arguments, i, "--band", value, problem)) {
            if (!problem.empty()) return problem;
            measure::Band band;
            if (auto bad = ParseBand(value, band)) return bad;
            options.band = band;
        } else if (OptionValue(arguments, i, "--points", value, problem)) {
            if (!problem.empty()) return problem;
            options.points.clear();
            options.pointsGiven = true;
            if (auto bad = ParsePoints(value, options.points)) return bad;
        } else if (OptionValue(arguments, i, "--unit", value, problem)) {
            if (!problem.empty()) return problem;
            options.unit = ParseUnit(value);
            if (!options.unit)
                return "--unit: " + measure::QuoteForMessage(value) + " nie jest jedną z nm, A, px";
        } else if (arguments[i].size() > 1 && arguments[i][0] == '-') {
            return "nieznana opcja " + measure::QuoteForMessage(arguments[i]);
        } else if (options.file.empty()) {
            options.file = arguments[i];
        } else {
            return "podano więcej niż jeden plik";
        }
    }
    if (options.file.empty()) return "nie podano pliku";
    return std::nullopt;
}

int Calibrate(const Options& options, std::ostream& out, std::ostream& err) {
    const QString path = QString::fromLocal8Bit(options.file.c_str());
    const std::string fileName = options.file;
    const auto argumentsProblem = [&](const std::string& text) {
        err << "tarnevik-spectrum: " << text << "\n";
        return kBadArguments;
    };
    const auto opened = measure::OpenMeasurement(path);
    if (!opened) {
        err << "tarnevik-spectrum: " << fileName << ": " << opened.Message() << "\n";
        return kBadFile;
    }
    const measure::Measurement& measurement = opened.Value();
    for (const std::string& note : measurement.notes) err << fileName << ": " << note << "\n";

    measure::Spectrum profile;
    measure::AxisUnit unit = measure::AxisUnit::Pixel;
    if (measurement.IsTwoDimensional()) {
        if (!options.band)
            return argumentsProblem(fileName +
                                    " jest obrazem: podaj pasmo widma opcją "
                                    "--band X0,Y0,X1,Y1,SZEROKOŚĆ");
        if (options.unit && *options.unit != measure::AxisUnit::Pixel)
            return argumentsProblem("profil obrazu ma oś w pikselach; --unit może być tylko px");
        auto band = measure::MeasurementProfile(measurement, *options.band);
        if (!band) return argumentsProblem(band.Message());
        profile = std::move(band.Value());
        if (profile.SaturatedCount() > 0)
            err << fileName << ": nasycone punkty profilu: " << profile.SaturatedCount() << "\n";
    } else {
        if (options.band)
            return argumentsProblem(fileName +
                                    " jest widmem jednowymiarowym; --band dotyczy tylko obrazów");
        profile = measurement.spectrum;
        unit = options.unit ? *options.unit : profile.unit;
        if (unit == measure::AxisUnit::Unknown) {
            unit = measurement.suggested;
            err << fileName << ": plik nie podaje jednostki pierwszej kolumny; przyjęto "
                << measure::UnitName(unit) << " (inną wskazuje --unit)\n";
        }
        profile.unit = unit;
    }
    const double low = profile.x.front();
    const double high = profile.x.back();

    if (unit == measure::AxisUnit::Pixel) {
        if (options.points.size() < 2)
            return argumentsProblem(
                "oś w pikselach wymaga co najmniej 2 punktów kalibracji: "
                "--points PIX=NM,PIX=NM,...");
        for (std::size_t i = 0; i < options.points.size(); ++i)
            if (!(options.points[i].position >= low && options.points[i].position <= high))
                return argumentsProblem("--points, punkt " + std::to_string(i + 1) + ": piksel " +
                                        measure::FormatNumber(options.points[i].position, 3) +
                                        " leży poza profilem (" + measure::FormatNumber(low, 3) +
                                        "–" + measure::FormatNumber(high, 3) + ")");
        const auto fit = measure::FitCalibration(options.points, low, high);
        if (!fit) return argumentsProblem(fit.Message());
        out << measure::SpectrumTable(measure::CalibratedSpectrum(profile, &fit.Value()));
        err << measure::DescribeFit(fit.Value(), options.points, "piksel");
        return kDone;
    }

    // A wavelength axis: in nanometres, corrected by the points when there are any.
    std::vector<measure::ReferencePoint> points = options.points;
    for (measure::ReferencePoint& point : points)
        point.position = measure::ToNanometres(point.position, unit);
    const measure::Spectrum nanometres = measure::CalibratedSpectrum(profile, nullptr);
    if (points.empty()) {
        out << measure::SpectrumTable(nanometres);
        err << "skala z pliku (" << measure::UnitName(unit) << "), bez poprawki\n";
        return kDone;
    }
    const double nmLow = nanometres.x.front();
    const double nmHigh = nanometres.x.back();
    const auto fit = measure::FitCorrection(
        points, points.size() == 1 ? measure::Correction::Shift : measure::Correction::ShiftStretch,
        nmLow, nmHigh);
    if (!fit) return argumentsProblem(fit.Message());
    out << measure::SpectrumTable(measure::CalibratedSpectrum(nanometres, &fit.Value()));
    err << measure::DescribeFit(fit.Value(), points, "λ w pliku [nm]");
    return kDone;
}

}  // namespace

int RunSpectrumTool(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err) {
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << kUsage;
        return kDone;
    }
    if (!arguments.empty() && arguments[0] == "--version") {
        out << "tarnevik-spectrum " << TARNEVIK_VERSION << "\n";
        return kDone;
    }
    Options options;
    if (auto problem = Parse(arguments, options)) {
        err << "tarnevik-spectrum: " << *problem << "\n"
            << "Pomoc: tarnevik-spectrum --help\n";
        return kBadArguments;
    }
    return Calibrate(options, out, err);
}

}  // namespace spectrum_tool
