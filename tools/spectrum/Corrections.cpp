/*
 * Implements the correction options that tarnevik-spectrum commands share. CorrectionOption
 * recognises --dark, --flat, --response, --fits and --temperature inside a command's argument
 * loop, and the other functions act on the parsed options. BandProfileWithFrames takes a band
 * profile from a two-dimensional measurement, first removing dark and flat frames if given.
 * ApplyResponseOption divides a nanometre spectrum by a response table, WriteFitsOption writes a
 * spectrum as FITS, and MakeResponseOutput derives a response from a lamp spectrum. Each reports
 * its own problem on err and returns kDone or an exit code; the steps that change data append to
 * SpectrumFacts history only after they succeed.
 */
#include "Corrections.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFileInfo>
#include <QString>
#include <cerrno>

#include "Arguments.h"
#include "SpectrumTool.h"
#include "measure/Calibration.h"
#include "measure/DarkFlat.h"
#include "measure/TextReader.h"
#include "platform/Messages.h"

namespace spectrum_tool {
namespace {

// Prefix shared by every error line in this file.
constexpr const char* kTool = "tarnevik-spectrum: ";

QString PathOf(const std::string& name) { return QString::fromLocal8Bit(name.c_str()); }

// A dark or flat frame from its file: a picture or a two-dimensional FITS.
int ReadFrame(const std::string& name, const char* option, std::ostream& err,
              measure::Frame& frame) {
    const auto opened = measure::OpenMeasurement(PathOf(name), measure::FileKinds::StreamsToo);
    if (!opened) {
        err << kTool << platform::ShownName(name) << ": " << opened.Message() << "\n";
        return kBadFile;
    }
    // A one-dimensional file opens without error but cannot serve as a frame, so it is refused
    // with kBadFile instead of being passed to ApplyDarkFlat.
    if (!opened->IsTwoDimensional()) {
        err << kTool << option << ": " << platform::ShownName(name)
            << " jest widmem jednowymiarowym, a klatka musi być obrazem\n";
        return kBadFile;
    }
    frame = measure::MeasurementFrame(opened.Value());
    return kDone;
}

// Whether two names are one file.
bool SameFile(const std::string& a, const std::string& b) {
    // Both files must exist, so an output path that has not been created yet never counts as the
    // input. Canonical paths catch symbolic links and relative forms, and absolute paths are
    // compared as well.
    const QFileInfo first(PathOf(a));
    const QFileInfo second(PathOf(b));
    return first.exists() && second.exists() &&
           (first.canonicalFilePath() == second.canonicalFilePath() ||
            first.absoluteFilePath() == second.absoluteFilePath());
}

}  // namespace

bool CorrectionOption(const std::vector<std::string>& arguments, std::size_t& i,
                      CorrectionOptions& options, std::string& problem) {
    std::string value;
    // Returns false when arguments[i] is not this option. Otherwise it records the value even when
    // problem is set, and flags an empty value only if OptionValue reported nothing first.
    const auto file = [&](const char* name, std::optional<std::string>& into) {
        if (!OptionValue(arguments, i, name, value, problem)) return false;
        if (problem.empty() && value.empty()) problem = std::string(name) + " wymaga nazwy pliku";
        into = value;
        return true;
    };
    // Short-circuits on the first option that matches, so each call consumes at most one option.
    if (file("--dark", options.dark) || file("--flat", options.flat) ||
        file("--response", options.response) || file("--fits", options.fits))
        return true;
    if (!OptionValue(arguments, i, "--temperature", value, problem)) return false;
    // An OptionValue problem still counts as a recognised option; whenever true comes back, the
    // caller has to check problem.
    if (!problem.empty()) return true;
    const auto kelvin = measure::ParseNumber(value, false);
    // Written as a negated range test so that a NaN, which fails every comparison, is refused
    // along with values outside kLowestKelvin to kHighestKelvin.
    if (!kelvin || !(*kelvin >= measure::kLowestKelvin && *kelvin <= measure::kHighestKelvin))
        problem = "--temperature: " + measure::QuoteForMessage(value) +
                  " nie jest temperaturą od " + measure::FormatNumber(measure::kLowestKelvin, 0) +
                  " do " + measure::FormatNumber(measure::kHighestKelvin, 0) + " K";
    else
        options.temperature = *kelvin;
    return true;
}

int BandProfileWithFrames(const CorrectionOptions& options, const measure::Measurement& measurement,
                          const measure::Band& band, std::ostream& err, measure::Spectrum& profile,
                          measure::SpectrumFacts& facts) {
    // With neither frame, the band profile comes straight from the measurement and facts gets no
    // history line.
    if (!options.dark && !options.flat) {
        auto taken = measure::MeasurementProfile(measurement, band);
        if (!taken) {
            err << kTool << taken.Message() << "\n";
            return kBadArguments;
        }
        profile = std::move(taken.Value());
        return kDone;
    }
    measure::Frame dark;
    measure::Frame flat;
    // Both frames are read before any correction, so a bad flat file is reported before the
    // measurement is touched.
    if (options.dark)
        if (const int code = ReadFrame(*options.dark, "--dark", err, dark); code != kDone)
            return code;
    if (options.flat)
        if (const int code = ReadFrame(*options.flat, "--flat", err, flat); code != kDone)
            return code;
    // A null pointer leaves that frame out of ApplyDarkFlat; dark and flat stay alive on the stack
    // for the whole call.
    const auto corrected =
        measure::ApplyDarkFlat(measure::MeasurementFrame(measurement),
                               options.dark ? &dark : nullptr, options.flat ? &flat : nullptr);
    if (!corrected) {
        err << kTool << corrected.Message() << "\n";
        return kBadFile;
    }
    // Notes from the correction are printed on err before the profile is taken.
    for (const std::string& note : corrected->notes) err << note << "\n";
    auto taken = measure::CorrectedProfile(corrected->frame, measurement, band);
    if (!taken) {
        err << kTool << taken.Message() << "\n";
        return kBadArguments;
    }
    profile = std::move(taken.Value());
    // History lines are added only after the corrected profile succeeded.
    if (options.dark)
        facts.history.push_back("Dark frame subtracted: " + platform::ShownName(*options.dark));
    if (options.flat)
        facts.history.push_back("Divided by the normalised flat frame: " +
                                platform::ShownName(*options.flat));
    return kDone;
}

int ApplyResponseOption(const CorrectionOptions& options, measure::Spectrum& nanometres,
                        std::ostream& err, measure::SpectrumFacts& facts) {
    // Without --response the spectrum and facts are left untouched.
    if (!options.response) return kDone;
    const std::string name = platform::ShownName(*options.response);
    const auto opened =
        measure::OpenMeasurement(PathOf(*options.response), measure::FileKinds::StreamsToo);
    // A one-dimensional table is required: a two-dimensional file gets the table message, and a
    // file that failed to open gets the open error.
    if (!opened || opened->IsTwoDimensional()) {
        err << kTool << name << ": "
            << (opened ? "charakterystyka musi być tabelą długości fali i czułości"
                       : opened.Message())
            << "\n";
        return kBadFile;
    }
    const auto response = measure::ResponseFromTable(opened->spectrum);
    if (!response) {
        err << kTool << name << ": " << response.Message() << "\n";
        return kBadFile;
    }
    const measure::CorrectedSpectrum corrected =
        measure::ApplyResponse(nanometres, response.Value());
    // Kept holds only the samples where the response was usable. If fewer than kMinPoints remain,
    // the spectrum is left as it was and kBadFile is returned.
    const measure::Spectrum kept = corrected.Kept();
    if (kept.Size() < measure::kMinPoints) {
        err << kTool << name
            << ": charakterystyka nie obejmuje widma (czułość poniżej 5 % szczytu prawie "
               "wszędzie)\n";
        return kBadFile;
    }
    // For example, 12 dropped samples produce one count line on err; those samples are still
    // removed.
    if (const std::size_t left = corrected.LeftOutCount(); left > 0)
        err << "charakterystyka: pominięto "
            << measure::CountWithNoun(left, "próbkę", "próbki", "próbek")
            << ", gdzie czułość jest poniżej 5 % szczytu lub jej brak\n";
    // The spectrum and its unit are replaced only after every check has passed.
    nanometres = kept;
    facts.unit = "relative";
    facts.history.push_back("Divided by the instrument response: " + name +
                            "; samples under 5% of its peak left out");
    return kDone;
}

int WriteFitsOption(const CorrectionOptions& options, const std::string& input,
                    const measure::Spectrum& nanometres, const measure::SpectrumFacts& facts,
                    std::ostream& err) {
    if (!options.fits) return kDone;
    const std::string name = platform::ShownName(*options.fits);
    // This is refused before any bytes are built or the file opened, so O_TRUNC can never empty
    // the input.
    if (SameFile(*options.fits, input)) {
        err << kTool << "--fits: " << name << " to plik wejściowy; program go nie zmienia\n";
        return kBadArguments;
    }
    // The bytes are built in full before open, so a failed build leaves any existing output file
    // untouched.
    const auto bytes = measure::FitsSpectrumBytes(nanometres, facts);
    if (!bytes) {
        err << kTool << bytes.Message() << "\n";
        return kBadFile;
    }
    const int descriptor =
        ::open(options.fits->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    // error holds the first errno seen, and the write loop runs only while it stays 0.
    int error = descriptor < 0 ? errno : 0;
    std::size_t written = 0;
    while (error == 0 && written < bytes->size()) {
        // Writes may be partial, so the loop resumes at written until all bytes are out.
        const ssize_t step = ::write(descriptor, bytes->data() + written, bytes->size() - written);
        // Interrupted writes are retried without counting as an error.
        if (step < 0 && errno == EINTR) continue;
        // A zero-byte write would leave written unchanged and loop forever, so it is turned into
        // EIO.
        if (step <= 0)
            error = step < 0 ? errno : EIO;
        else
            written += static_cast<std::size_t>(step);
    }
    // close can report a delayed write error. It is kept only if nothing failed earlier, so the
    // first cause is the one shown; a failed open skips close.
    if (descriptor >= 0 && ::close(descriptor) != 0 && error == 0) error = errno;
    if (error != 0) {
        err << kTool << "--fits: " << name
            << ": nie można zapisać pliku: " << platform::SystemReason(error) << "\n";
        return kBadFile;
    }
    return kDone;
}

int MakeResponseOutput(const CorrectionOptions& options, const measure::Spectrum& lamp,
                       std::ostream& out, std::ostream& err) {
    // Without --temperature the lamp is assumed to be at kHalogenKelvin.
    const double kelvin = options.temperature.value_or(measure::kHalogenKelvin);
    const auto response = measure::MakeResponse(lamp, kelvin);
    if (!response) {
        err << kTool << response.Message() << "\n";
        return kBadFile;
    }
    err << "charakterystyka z lampy " << measure::FormatNumber(kelvin, 0) << " K\n";
    for (const std::string& note : response->notes) err << note << "\n";
    // The temperature and notes go to err, which leaves out holding only the response table.
    out << measure::ResponseTable(response.Value());
    return kDone;
}

}  // namespace spectrum_tool
