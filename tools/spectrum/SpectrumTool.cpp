/*
 * Runs the tarnevik-spectrum command line. RunSpectrumTool hands help, version, levels, capture
 * and the exercise commands to their own code. Everything else goes through Parse into Options,
 * and Command then picks calibrate, identify, colour or response. Every command that reads a file
 * goes through Prepare: it opens the file, makes a profile (a band of an image, or a
 * one-dimensional spectrum) and calibrates it, from the lamp's lines under --auto or else from
 * --points. Each exit code is passed through CheckOutput, so output that could not be written ends
 * as code 1.
 */
#include "SpectrumTool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>

#include "Arguments.h"
#include "AutoScale.h"
#include "CaptureCommand.h"
#include "Corrections.h"
#include "LessonCommands.h"
#include "LevelsCommand.h"
#include "Output.h"
#include "catalog/Index.h"
#include "catalog/Reader.h"
#include "measure/Calibration.h"
#include "measure/Identify.h"
#include "measure/Peaks.h"
#include "measure/Source.h"
#include "platform/Messages.h"
#include "view/LightSources.h"

namespace spectrum_tool {
namespace {

// Prefix of the write-failure message that CheckOutput prints.
constexpr const char* kProgram = "tarnevik-spectrum";

// Printed by --help, followed by the usage texts of capture, the exercises and levels.
constexpr const char* kUsage =
    "Użycie:\n"
    "  tarnevik-spectrum calibrate PLIK [--band X0,Y0,X1,Y1,SZEROKOŚĆ]\n"
    "                    [--points PIX=NM,PIX=NM,...] [--unit nm|A|px]\n"
    "                    [--auto [--lamp Hg,Ar] [--range 350-750] [--catalog ŚCIEŻKA]]\n"
    "                    [--dark PLIK] [--flat PLIK] [--response PLIK] [--fits WYJŚCIE]\n"
    "  tarnevik-spectrum response LAMPA [opcje calibrate] [--temperature K]\n"
    "  tarnevik-spectrum identify PLIK [opcje calibrate] [--tolerance NM] [--catalog ŚCIEŻKA]\n"
    "  tarnevik-spectrum identify --lines \"404.7; 435.8; ...\" [--tolerance NM]\n"
    "                    [--no-sources] [--catalog ŚCIEŻKA]\n"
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
    "--auto     kalibracja automatyczna z układu linii lampy, bez punktów: na standardowe\n"
    "           wyjście błędów lampa, liczba dopasowanych linii, stopień, RMS w nm i w pikselach\n"
    "           i każda dopasowana linia; kod 1, gdy nie da się skalibrować z pewnością.\n"
    "           Oś długości fali z pliku służy tylko za przybliżenie.\n"
    "--lamp     pierwiastki lampy (stopnie I i II), np. Hg,Ar; bez niej próbowane są zwykłe\n"
    "           lampy (H, He, Ne, Ar, Kr, Xe, Hg, Na, Cd, Zn, Cu, Hg+Ar, Ne+Ar, świetlówka)\n"
    "           i ich pary.\n"
    "--range    zakres długości fal widma w nm, np. 350-750 (domyślnie 250-1050).\n"
    "--dark     ciemna klatka (zdjęcie lub FITS tego samego rozmiaru), odejmowana od obrazu\n"
    "           przed zsumowaniem pasma.\n"
    "--flat     płaska klatka tego samego rozmiaru: obraz dzielony przez nią, znormalizowaną\n"
    "           do średniej 1, przed zsumowaniem pasma.\n"
    "--response charakterystyka przyrządu (CSV z polecenia response): widmo dzielone przez\n"
    "           nią; próbki, gdzie czułość jest poniżej 5 % szczytu, są pomijane.\n"
    "--fits     zapisuje też widmo jako jednowymiarowy FITS z liniową osią długości fali\n"
    "           (CRVAL1, CDELT1, CRPIX1, CTYPE1 = 'WAVE', CUNIT1 = 'Angstrom').\n"
    "\n"
    "response   charakterystyka przyrządu z widma lampy o znanej temperaturze barwowej\n"
    "           (halogen, żarówka): CSV (wavelength_nm,response, 1 w szczycie) na standardowe\n"
    "           wyjście; widmo lampy wczytywane i kalibrowane jak w calibrate.\n"
    "--temperature  temperatura barwowa lampy w K (domyślnie 2900).\n"
    "\n"
    "identify   rozpoznaje pierwiastki w widmie: ranking kandydatów (miejsce, symbol, stopnie\n"
    "           jonizacji, znalezione linie, oczekiwane linie, szansa przypadku, wynik),\n"
    "           po tabulatorach, potem pusty wiersz i tabela pików (pik, linia katalogu,\n"
    "           symbol, stopień, natężenie, odległość w nm). Na standardowe wyjście błędów\n"
    "           po wierszu na stwierdzony pierwiastek: „pewne” albo „prawdopodobne” i powód.\n"
    "--lines    długości fal pików w nm zamiast pliku, np. \"404,7; 435,8; 546,1\".\n"
    "--no-sources  wpisana lista bez pierwszeństwa lamp i źródeł światła z pokazu.\n"
    "--tolerance  tolerancja dopasowania w nm (domyślnie z RMS kalibracji i szerokości piku).\n"
    "--catalog  plik katalogu linii (domyślnie catalog.dat w bieżącym folderze, potem\n"
    "           zainstalowany).\n"
    "\n"
    "Kody wyjścia: 0 gotowe, 1 pliku nie da się odczytać lub zrozumieć, 2 błędne argumenty.\n";

// Filled by Parse and only read by the commands. pointsGiven records that --points appeared at
// all, so that its conflicts with --auto and --lines are caught even for an empty point list.
struct Options {
    std::string command;
    std::string file;
    std::optional<measure::Band> band;
    std::vector<measure::ReferencePoint> points;
    bool pointsGiven = false;
    std::optional<measure::AxisUnit> unit;
    // --auto
    bool autoCalibration = false;
    AutoRequest autoRequest;
    // identify
    std::optional<std::string> lines;
    std::optional<double> tolerance;
    std::optional<std::string> catalog;
    bool noSources = false;
    // --dark, --flat, --response, --fits, --temperature
    CorrectionOptions corrections;
};

// Each comma-separated item must be POSITION=NM. For example, "120=404.7,850=546.1" appends (120,
// 404.7) and (850, 546.1). Items are counted from 1 in messages, so "120:404.7" fails as point 1
// for lacking '='. The test !(nm > 0) also rejects NaN. Positions are checked later against the
// profile in CheckPointsOnProfile. The first bad item stops parsing, and its text is returned.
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

// Any other text gives nullopt, and Parse turns that into the message listing nm, A and px.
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
    // The first argument must be one of the four commands that this parser serves; the other
    // commands never reach here.
    if (arguments.empty()) return "brak polecenia";
    options.command = arguments[0];
    if (options.command != "calibrate" && options.command != "identify" &&
        options.command != "colour" && options.command != "response")
        return "nieznane polecenie " + measure::QuoteForMessage(options.command);
    // The identify-only options (--lines, --tolerance, --no-sources) are recognised only for
    // identify. For another command they fall through to the unknown-option error.
    const bool identify = options.command == "identify";
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string value;
        std::string problem;
        // Each branch returns at the first problem, so only the first wrong argument is reported.
        if (OptionValue(arguments, i, "--band", value, problem)) {
            if (!problem.empty()) return problem;
            measure::Band band;
            if (auto bad = ParseBand(value, band)) return bad;
            options.band = band;
        } else if (OptionValue(arguments, i, "--points", value, problem)) {
            if (!problem.empty()) return problem;
            // A repeated --points replaces the earlier list instead of adding to it.
            options.points.clear();
            options.pointsGiven = true;
            if (auto bad = ParsePoints(value, options.points)) return bad;
        } else if (OptionValue(arguments, i, "--unit", value, problem)) {
            if (!problem.empty()) return problem;
            options.unit = ParseUnit(value);
            if (!options.unit)
                return "--unit: " + measure::QuoteForMessage(value) + " nie jest jedną z nm, A, px";
        } else if (identify && OptionValue(arguments, i, "--lines", value, problem)) {
            if (!problem.empty()) return problem;
            const auto parsed = measure::ParseWavelengthList(value);
            if (!parsed) return "--lines: " + parsed.Message();
            options.lines = value;
        } else if (identify && OptionValue(arguments, i, "--tolerance", value, problem)) {
            if (!problem.empty()) return problem;
            const auto tolerance = measure::ParseNumber(value, false);
            if (!tolerance || !(*tolerance > 0.0))
                return "--tolerance: " + measure::QuoteForMessage(value) +
                       " nie jest liczbą nanometrów większą od zera";
            options.tolerance = *tolerance;
        } else if (arguments[i] == "--auto") {
            options.autoCalibration = true;
        } else if (OptionValue(arguments, i, "--lamp", value, problem)) {
            if (!problem.empty()) return problem;
            options.autoRequest.lamp = value;
        } else if (OptionValue(arguments, i, "--range", value, problem)) {
            if (!problem.empty()) return problem;
            options.autoRequest.range = value;
        } else if (OptionValue(arguments, i, "--catalog", value, problem)) {
            if (!problem.empty()) return problem;
            if (value.empty()) return "--catalog wymaga ścieżki pliku";
            options.catalog = value;
        } else if (CorrectionOption(arguments, i, options.corrections, problem)) {
            if (!problem.empty()) return problem;
        } else if (identify && arguments[i] == "--no-sources") {
            options.noSources = true;
        } else if (arguments[i].size() > 1 && arguments[i][0] == '-') {
            return "nieznana opcja " + measure::QuoteForMessage(arguments[i]);
        } else if (options.file.empty()) {
            options.file = arguments[i];
        } else {
            return "podano więcej niż jeden plik";
        }
    }
    // The checks across options run after the loop, so the order of the arguments does not matter.
    if (auto problem = CheckAutoRequest(options.autoRequest)) return problem;
    if (!options.autoCalibration && (options.autoRequest.lamp || options.autoRequest.range))
        return "--lamp i --range dotyczą tylko kalibracji automatycznej (--auto)";
    // Only identify and --auto read the catalogue, so calibrate, response or colour without --auto
    // reject --catalog.
    if (!identify && !options.autoCalibration && options.catalog)
        return "--catalog dotyczy tylko identify i kalibracji automatycznej (--auto)";
    const CorrectionOptions& corrections = options.corrections;
    if (options.command != "calibrate" && (corrections.response || corrections.fits))
        return "--response i --fits dotyczą tylko polecenia calibrate";
    if (options.command != "response" && corrections.temperature)
        return "--temperature dotyczy tylko polecenia response";
    if (options.autoCalibration && options.pointsGiven)
        return "podaj --points albo --auto, nie oba";
    // With typed lines no file is read. Returning here skips the rule that a file is required.
    if (identify && options.lines) {
        if (!options.file.empty()) return "podaj plik albo --lines, nie oba";
        if (options.band || options.pointsGiven || options.unit || options.autoCalibration)
            return "--lines zastępuje plik: --band, --points i --unit nie mają do czego się "
                   "odnosić";
        return std::nullopt;
    }
    if (options.file.empty()) return "nie podano pliku";
    return std::nullopt;
}

// Declared ahead because Prepare needs it before its definition below.
std::string CataloguePath(const Options& options);

// A problem with the arguments, reported on `err`: the exit code for it.
int ArgumentsProblem(std::ostream& err, const std::string& text) {
    err << "tarnevik-spectrum: " << text << "\n";
    return kBadArguments;
}

// The profile of an image: the band summed, after the dark and flat frames. Returns kDone, or
// the exit code of the problem already reported on `err`.
int ImageProfile(const Options& options, const measure::Measurement& measurement,
                 const std::string& fileName, std::ostream& err, measure::Spectrum& profile,
                 measure::SpectrumFacts& facts) {
    // An image has no axis of its own: the band gives the profile in pixels, so only --unit px is
    // allowed.
    if (!options.band)
        return ArgumentsProblem(err, fileName +
                                         " jest obrazem: podaj pasmo widma opcją "
                                         "--band X0,Y0,X1,Y1,SZEROKOŚĆ");
    if (options.unit && *options.unit != measure::AxisUnit::Pixel)
        return ArgumentsProblem(err, "profil obrazu ma oś w pikselach; --unit może być tylko px");
    if (const int code = BandProfileWithFrames(options.corrections, measurement, *options.band, err,
                                               profile, facts);
        code != kDone)
        return code;
    // Saturation is only reported; the profile is still used.
    if (profile.SaturatedCount() > 0)
        err << fileName << ": nasycone punkty profilu: " << profile.SaturatedCount() << "\n";
    return kDone;
}

// The profile of a one-dimensional spectrum, in the unit --unit or the file gives (or the one
// suggested, said on `err`). Returns kDone, or the exit code of the problem already reported.
int SpectrumProfile(const Options& options, const measure::Measurement& measurement,
                    const std::string& fileName, std::ostream& err, measure::Spectrum& profile,
                    measure::AxisUnit& unit) {
    // --band, --dark and --flat need an image, so with a one-dimensional spectrum they are
    // argument errors rather than being ignored.
    if (options.band)
        return ArgumentsProblem(
            err, fileName + " jest widmem jednowymiarowym; --band dotyczy tylko obrazów");
    if (options.corrections.dark || options.corrections.flat)
        return ArgumentsProblem(err, fileName +
                                         " jest widmem jednowymiarowym; --dark i --flat dotyczą "
                                         "tylko obrazów");
    profile = measurement.spectrum;
    // --unit overrides the file's own unit. An unknown unit falls back to the one the reader
    // suggests, and this is said on err so it can be corrected.
    unit = options.unit ? *options.unit : profile.unit;
    if (unit == measure::AxisUnit::Unknown) {
        unit = measurement.suggested;
        err << fileName << ": plik nie podaje jednostki pierwszej kolumny; przyjęto "
            << measure::UnitName(unit) << " (inną wskazuje --unit)\n";
    }
    profile.unit = unit;
    return kDone;
}

// Whether every point of --points lies on the profile's axis, from `low` to `high` (a point is
// a position on the profile's own axis, pixels or the file's wavelengths alike). Returns kDone,
// or the exit code of the problem already reported on `err`.
int CheckPointsOnProfile(const Options& options, double low, double high, measure::AxisUnit unit,
                         std::ostream& err) {
    // The negated test also rejects NaN. For example, on a profile running from 0 to 1279 pixels,
    // a point at 1300 is reported as lying outside the profile.
    const bool pixels = unit == measure::AxisUnit::Pixel;
    for (std::size_t i = 0; i < options.points.size(); ++i)
        if (!(options.points[i].position >= low && options.points[i].position <= high))
            return ArgumentsProblem(
                err,
                "--points, punkt " + std::to_string(i + 1) + ": " +
                    (pixels ? "piksel " : "położenie ") +
                    measure::FormatNumber(options.points[i].position, 3) + " leży poza profilem (" +
                    measure::FormatNumber(low, 3) + "–" + measure::FormatNumber(high, 3) +
                    (pixels ? std::string(")") : " " + std::string(measure::UnitName(unit)) + ")"));
    return kDone;
}

// A pixel axis calibrated by the points of --points (two at least).
int CalibratePixels(const Options& options, const measure::Spectrum& profile, double low,
                    double high, std::ostream& err, measure::Spectrum& result, double& rms,
                    std::string& fit, measure::SpectrumFacts& facts) {
    // A pixel axis has no scale of its own, so one point is not enough for a fit.
    if (options.points.size() < 2)
        return ArgumentsProblem(err,
                                "oś w pikselach wymaga co najmniej 2 punktów kalibracji: "
                                "--points PIX=NM,PIX=NM,...");
    // The profile's pixel range goes to the fit together with the points.
    const auto scale = measure::FitCalibration(options.points, low, high);
    if (!scale) return ArgumentsProblem(err, scale.Message());
    result = measure::CalibratedSpectrum(profile, &scale.Value());
    rms = scale->rms;
    fit = measure::DescribeFit(scale.Value(), options.points, "piksel") +
          measure::FitWarnings(scale.Value(), options.points, profile, "px");
    measure::NoteCalibration(facts, &scale.Value(), options.points.size(), false);
    return kDone;
}

// A wavelength axis: in nanometres, corrected by the points of --points when there are any (a
// shift for one, a shift and a stretch for more).
int CorrectWavelengths(const Options& options, const measure::Spectrum& profile,
                       measure::AxisUnit unit, std::ostream& err, measure::Spectrum& result,
                       double& rms, std::string& fit, measure::SpectrumFacts& facts) {
    // The spectrum is converted to nanometres below, so the point positions given in the file's
    // unit are converted too and both sit on the same axis.
    std::vector<measure::ReferencePoint> points = options.points;
    for (measure::ReferencePoint& point : points)
        point.position = measure::ToNanometres(point.position, unit);
    const measure::Spectrum nanometres = measure::CalibratedSpectrum(profile, nullptr);
    // Without points, the file's scale is taken as it is, with an RMS of 0.
    if (points.empty()) {
        result = nanometres;
        rms = 0.0;
        fit = "skala z pliku (" + std::string(measure::UnitName(unit)) + "), bez poprawki\n";
        measure::NoteCalibration(facts, nullptr, 0, true);
        return kDone;
    }
    const double nmLow = nanometres.x.front();
    const double nmHigh = nanometres.x.back();
    // One point can only fix an offset, so it gives a shift; two or more give a shift and a
    // stretch.
    const auto scale = measure::FitCorrection(
        points, points.size() == 1 ? measure::Correction::Shift : measure::Correction::ShiftStretch,
        nmLow, nmHigh);
    if (!scale) return ArgumentsProblem(err, scale.Message());
    result = measure::CalibratedSpectrum(nanometres, &scale.Value());
    rms = scale->rms;
    fit = measure::DescribeFit(scale.Value(), points, "λ w pliku [nm]") +
          measure::FitWarnings(scale.Value(), points, nanometres, "nm");
    measure::NoteCalibration(facts, &scale.Value(), points.size(), true);
    return kDone;
}

// The file of the options as a spectrum in nanometres, calibrated as the options say; the fit
// described in `fit` and its RMS in `rms` (0 for the file's own scale without points). Returns
// kDone, or the exit code of the problem already reported on `err`.
// `facts`, when given, takes what the file says of the observation and what was done to it.
int Prepare(const Options& options, std::ostream& err, measure::Spectrum& result, double& rms,
            std::string& fit, measure::SpectrumFacts* facts = nullptr) {
    // The order of steps matters: open the file, build the profile, then calibrate. The profile's
    // first and last x give the range that --points must fall in.
    const QString path = QString::fromLocal8Bit(options.file.c_str());
    // Names are shown escaped: a name holding a terminal's escape sequence cannot act on it.
    const std::string fileName = platform::ShownName(options.file);
    // The command line may read a pipe or standard input (/dev/stdin), within the byte limit.
    const auto opened = measure::OpenMeasurement(path, measure::FileKinds::StreamsToo);
    if (!opened) {
        err << "tarnevik-spectrum: " << fileName << ": " << opened.Message() << "\n";
        return kBadFile;
    }
    const measure::Measurement& measurement = opened.Value();
    for (const std::string& note : measurement.notes) err << fileName << ": " << note << "\n";
    measure::SpectrumFacts noted;
    // When the caller does not want the facts, they are gathered into a local object, so the code
    // below never meets a null pointer.
    if (!facts) facts = &noted;
    *facts = measure::FactsOf(measurement, QFileInfo(path).completeBaseName().toStdString());

    measure::Spectrum profile;
    // Pixel is the starting value because ImageProfile does not set the unit; only SpectrumProfile
    // does.
    measure::AxisUnit unit = measure::AxisUnit::Pixel;
    const int code = measurement.IsTwoDimensional()
                         ? ImageProfile(options, measurement, fileName, err, profile, *facts)
                         : SpectrumProfile(options, measurement, fileName, err, profile, unit);
    if (code != kDone) return code;
    const double low = profile.x.front();
    const double high = profile.x.back();

    // Parse has already ruled out --points together with --auto. The catalogue path is worked out
    // here, and the calibration facts are recorded whatever code auto-calibration returns.
    if (options.autoCalibration) {
        AutoRequest request = options.autoRequest;
        request.catalogue = CataloguePath(options);
        const int autoCode =
            AutoCalibrateProfile(request, fileName, profile, unit, err, result, rms, fit);
        facts->calibration = "Wavelength calibration from the lamp's line pattern";
        facts->rmsNm = rms;
        return autoCode;
    }
    // Points are checked against the profile before any fit, so a point off the axis is an
    // argument error rather than a bad fit.
    if (const int pointsCode = CheckPointsOnProfile(options, low, high, unit, err);
        pointsCode != kDone)
        return pointsCode;
    if (unit == measure::AxisUnit::Pixel)
        return CalibratePixels(options, profile, low, high, err, result, rms, fit, *facts);
    return CorrectWavelengths(options, profile, unit, err, result, rms, fit, *facts);
}

// The response division and the FITS file come before the table, so on any failure nothing is
// written to out. The fit goes to err last.
int Calibrate(const Options& options, std::ostream& out, std::ostream& err) {
    measure::Spectrum nanometres;
    double rms = 0.0;
    std::string fit;
    measure::SpectrumFacts facts;
    int code = Prepare(options, err, nanometres, rms, fit, &facts);
    if (code != kDone) return code;
    code = ApplyResponseOption(options.corrections, nanometres, err, facts);
    if (code != kDone) return code;
    code = WriteFitsOption(options.corrections, options.file, nanometres, facts, err);
    if (code != kDone) return code;
    out << measure::SpectrumTable(nanometres);
    err << fit;
    return kDone;
}

// Reads and calibrates the spectrum as calibrate does, writes the fit's description on standard
// error and hands the spectrum in nm to `use`, whose exit code it returns.
int OnCalibrated(const Options& options, std::ostream& err,
                 const std::function<int(const measure::Spectrum& nanometres)>& use) {
    measure::Spectrum nanometres;
    double rms = 0.0;
    std::string fit;
    const int code = Prepare(options, err, nanometres, rms, fit);
    if (code != kDone) return code;
    err << fit;
    return use(nanometres);
}

// The instrument's response from a lamp of known temperature, read and calibrated as for
// calibrate.
int Response(const Options& options, std::ostream& out, std::ostream& err) {
    return OnCalibrated(options, err, [&](const measure::Spectrum& nanometres) {
        return MakeResponseOutput(options.corrections, nanometres, out, err);
    });
}

// The catalogue: the one --catalog names, else catalog.dat in the current folder, then the
// installed one.
std::string CataloguePath(const Options& options) { return FindCatalogue(options.catalog); }

}  // namespace

// A given path is returned without checking that it exists. The current folder wins over the
// installed data folder, which is found relative to the executable. When neither file exists, the
// bare name is returned, so the read failure names catalog.dat.
std::string FindCatalogue(const std::optional<std::string>& given) {
    if (given) return *given;
    const QString installed =
        QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                            .filePath(QStringLiteral(TARNEVIK_DATA_FROM_BIN))) +
        QLatin1Char('/') + QLatin1String(catalog::kCatalogFileName);
    const std::string here = catalog::kCatalogFileName;
    if (QFileInfo::exists(QString::fromLocal8Bit(here.c_str()))) return here;
    if (QFileInfo::exists(installed)) return QFile::encodeName(installed).toStdString();
    return here;
}

namespace {

// Typed lines need no calibration, so rms stays 0 and the range comes from the typed peaks.
// Otherwise the spectrum is prepared as for calibrate and its peaks are found. Either way, low and
// high limit which catalogue lines are read.
int Identify(const Options& options, std::ostream& out, std::ostream& err) {
    measure::PeakSearch peaks;
    double rms = 0.0;
    double low = 0.0;
    double high = 0.0;
    if (options.lines) {
        const auto typed = measure::ParseWavelengthList(*options.lines);
        if (!typed) {
            err << "tarnevik-spectrum: --lines: " << typed.Message() << "\n";
            return kBadArguments;
        }
        peaks = measure::TypedPeaks(typed.Value());
        std::tie(low, high) = measure::TypedRange(peaks);
    } else {
        measure::Spectrum nanometres;
        std::string fit;
        const int code = Prepare(options, err, nanometres, rms, fit);
        if (code != kDone) return code;
        err << fit;
        peaks = measure::FindPeaks(nanometres);
        low = nanometres.x.front();
        high = nanometres.x.back();
        err << "piki: " << peaks.peaks.size() << ", szum " << measure::FormatNumber(peaks.noise, 3)
            << ", próg " << measure::FormatNumber(peaks.threshold, 3) << "\n";
    }

    const std::string path = CataloguePath(options);
    // The reason shown comes from platform::GetLastError after the read has failed.
    const auto failed = [&] {
        err << "tarnevik-spectrum: " << platform::ShownName(path)
            << ": nie można odczytać katalogu linii: "
            << platform::SystemReason(platform::GetLastError()) << "\n";
        return kBadFile;
    };
    measure::LineTable table;
    if (!ReadCatalogueLines(path, low, high, table)) return failed();

    measure::IdentifySettings settings;
    settings.calibrationRms = rms;
    if (options.tolerance) settings.tolerance = *options.tolerance;
    // Unless --no-sources is given, the stages of the lamps and light sources from the show are
    // favoured in the ranking.
    if (!options.noSources) settings.favoured = view::LightSourceStages();
    const measure::Identification result = measure::Identify(table, peaks, settings);
    for (const std::string& note : result.notes) err << note << "\n";
    bool declared = false;
    // Candidates in round 0 are not declared on err, but the full ranking is still printed on out.
    for (const measure::Candidate& c : result.ranking) {
        if (c.round == 0) continue;
        err << measure::DescribeCandidate(c) << "\n";
        declared = true;
    }
    if (!declared) err << "nie stwierdzono żadnego pierwiastka\n";
    out << measure::RankingText(result) << "\n" << measure::PeakTableText(result);
    return kDone;
}

// The colour of a light source: the spectrum read and calibrated as for calibrate, then its
// chromaticity.
int Colour(const Options& options, std::ostream& out, std::ostream& err) {
    return OnCalibrated(options, err, [&](const measure::Spectrum& nanometres) {
        return PrintColour(nanometres, out, err);
    });
}

// Parse accepts only the four commands, so anything that is not identify, colour or response is
// calibrate.
int Command(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.command == "identify") return Identify(options, out, err);
    if (options.command == "colour") return Colour(options, out, err);
    if (options.command == "response") return Response(options, out, err);
    return Calibrate(options, out, err);
}

}  // namespace

// Only the first argument is looked at for help and version. The levels, capture and exercise
// commands are dispatched before Parse, which would reject them. Every path ends in CheckOutput,
// so output that could not be written turns the exit code into 1.
int RunSpectrumTool(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err) {
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << kUsage << kCaptureUsage << kExerciseUsage << kLevelsUsage;
        return CheckOutput(kDone, out, err, kProgram);
    }
    if (!arguments.empty() && arguments[0] == "--version") {
        out << "tarnevik-spectrum " << TARNEVIK_VERSION << "\n";
        return CheckOutput(kDone, out, err, kProgram);
    }
    if (!arguments.empty() && arguments[0] == "levels")
        return CheckOutput(RunLevels(arguments, out, err), out, err, kProgram);
    if (!arguments.empty() && arguments[0] == "capture")
        return CheckOutput(RunCapture(arguments, out, err), out, err, kProgram);
    if (!arguments.empty() && IsExerciseCommand(arguments[0]))
        return CheckOutput(RunExercise(arguments, out, err), out, err, kProgram);
    Options options;
    if (auto problem = Parse(arguments, options)) {
        err << "tarnevik-spectrum: " << *problem << "\n"
            << "Pomoc: tarnevik-spectrum --help\n";
        return CheckOutput(kBadArguments, out, err, kProgram);
    }
    return CheckOutput(Command(options, out, err), out, err, kProgram);
}

}  // namespace spectrum_tool
