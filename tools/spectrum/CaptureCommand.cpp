/*
 * Parses the capture command's options, feeds a camera or video file into a live meter, and waits
 * in a local event loop until enough frames are averaged, the source ends or fails, or 20 seconds
 * pass with no frame. ParseCapture fills CaptureOptions and refuses a missing or doubled source
 * before any device is opened. RunCapture then sets the frame count, band and source on the meter
 * before calling Start. After the loop, the meter's profile, less an optional dark profile read by
 * ReadDark, goes to out as CSV, while the source, band, frame counts and saturation go to err. The
 * exit codes separate bad arguments from unusable sources or files.
 */
#include "CaptureCommand.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <charconv>
#include <optional>

#include "Arguments.h"
#include "SpectrumTool.h"
#include "live/LiveMeter.h"
#include "live/Sources.h"
#include "measure/Calibration.h"
#include "measure/Source.h"
#include "platform/Messages.h"

namespace spectrum_tool {

// Usage text for capture; the --frames bounds it describes are the ones ParseCapture enforces.
const char* const kCaptureUsage =
    "  tarnevik-spectrum capture (--camera N | --video PLIK) [--band X0,Y0,X1,Y1,SZEROKOŚĆ]\n"
    "                    [--frames N] [--dark PLIK]\n"
    "\n"
    "capture    uśrednia N klatek kamery (numer N od 0, w kolejności, w jakiej system je\n"
    "           podaje) albo pliku wideo wzdłuż pasma i wypisuje profil jako CSV\n"
    "           (pixel,intensity) na standardowe wyjście; na standardowe wyjście błędów źródło,\n"
    "           pasmo, liczbę klatek uśrednionych i pominiętych oraz nasycone piksele pasma.\n"
    "           Bez --band pasmo biegnie środkiem klatki, na 1/10 jej wysokości.\n"
    "--frames   ile klatek uśrednić, od 1 do 100 (domyślnie 20).\n"
    "--dark     profil ciemnej klatki (lampa zasłonięta), zapisany wcześniej przez capture\n"
    "           z tym samym pasmem: odejmowany od uśrednionego profilu.\n"
    "\n";

namespace {

// Once ParseCapture succeeds, exactly one of camera and video is set. Band stays empty unless
// --band is given, and an empty dark means no subtraction.
struct CaptureOptions {
    std::optional<int> camera;
    std::string video;
    std::optional<measure::Band> band;
    int frames = 20;
    std::string dark;
};

// Accepts only text that is wholly a base-10 int: "3" gives 3, while "", "3a", "+3" and
// out-of-range values give nullopt. "-1" parses, and the caller's sign check deals with it.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::string> ParseCapture(const std::vector<std::string>& arguments,
                                        CaptureOptions& options) {
    // Starts at 1 because arguments[0] is the command; OptionValue may move i onto a separate
    // value, so each branch consumes its own value.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string value;
        std::string problem;
        if (OptionValue(arguments, i, "--camera", value, problem)) {
            if (!problem.empty()) return problem;
            options.camera = WholeNumber(value);
            // A negative or non-numeric index is refused here. An index beyond the attached
            // cameras can only be checked in RunCapture, once the devices are listed.
            if (!options.camera || *options.camera < 0)
                return "--camera: " + measure::QuoteForMessage(value) +
                       " nie jest numerem kamery (0, 1, …)";
        } else if (OptionValue(arguments, i, "--video", value, problem)) {
            if (!problem.empty()) return problem;
            if (value.empty()) return "--video wymaga ścieżki pliku";
            options.video = value;
        } else if (OptionValue(arguments, i, "--band", value, problem)) {
            if (!problem.empty()) return problem;
            measure::Band band;
            if (auto bad = ParseBand(value, band)) return bad;
            options.band = band;
        } else if (OptionValue(arguments, i, "--frames", value, problem)) {
            if (!problem.empty()) return problem;
            const auto frames = WholeNumber(value);
            // The range runs from 1 to LiveAverage::kMostFrames, so the requested count is capped
            // by the averager's own limit.
            if (!frames || *frames < 1 || *frames > measure::LiveAverage::kMostFrames)
                return "--frames: " + measure::QuoteForMessage(value) +
                       " nie jest liczbą klatek od 1 do 100";
            options.frames = *frames;
        } else if (OptionValue(arguments, i, "--dark", value, problem)) {
            if (!problem.empty()) return problem;
            if (value.empty()) return "--dark wymaga ścieżki pliku";
            options.dark = value;
        } else {
            // Any unmatched word, including a positional one, is an error; capture takes no
            // positional arguments.
            return "capture: nieznany argument " + measure::QuoteForMessage(arguments[i]);
        }
    }
    // The two sides are equal only when both a camera and a video were given, or neither was, and
    // both cases are refused. Repeating --camera or --video just keeps the last value.
    if (options.camera.has_value() == !options.video.empty())
        return "capture wymaga jednego źródła: --camera N albo --video PLIK";
    return std::nullopt;
}

// The profile CSV of an earlier capture, for --dark.
std::optional<std::vector<double>> ReadDark(const std::string& path, std::size_t size,
                                            std::ostream& err) {
    const std::string name = platform::ShownName(path);
    const auto opened = measure::OpenMeasurement(QString::fromLocal8Bit(path.c_str()),
                                                 measure::FileKinds::StreamsToo);
    if (!opened) {
        err << "tarnevik-spectrum: " << name << ": " << opened.Message() << "\n";
        return std::nullopt;
    }
    // A dark profile must be one-dimensional and have exactly as many points as the current band's
    // profile, because RunCapture subtracts it index by index.
    if (opened->IsTwoDimensional() || opened->spectrum.Size() != size) {
        err << "tarnevik-spectrum: " << name << ": to nie jest profil tego pasma (potrzebny profil "
            << size << " pikseli zapisany przez capture)\n";
        return std::nullopt;
    }
    // Only the intensities are returned; the pixel column of the file plays no part.
    return opened->spectrum.y;
}

}  // namespace

// Returns kBadArguments for option problems, a camera number beyond the list, or frames that
// arrived but gave no profile. Returns kBadFile when no camera exists, the source fails, no frame
// arrives or the dark file is unusable, and kDone once the CSV is written.
int RunCapture(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    CaptureOptions options;
    if (auto problem = ParseCapture(arguments, options)) {
        err << "tarnevik-spectrum: " << *problem << "\nPomoc: tarnevik-spectrum --help\n";
        return kBadArguments;
    }
    live::TLiveMeter meter;
    meter.SetFrames(options.frames);
    // Without --band the meter keeps its own band, which is read back with Band() for the report.
    if (options.band) meter.SetBand(*options.band);
    if (options.camera) {
        const QList<QCameraDevice> cameras = live::Cameras();
        if (cameras.isEmpty()) {
            err << "tarnevik-spectrum: nie znaleziono żadnej kamery\n";
            return kBadFile;
        }
        // Camera numbers index live::Cameras() in the order it returns them; on a number that is
        // too large, each index and its escaped description are listed so a valid one can be
        // chosen.
        if (*options.camera >= cameras.size()) {
            err << "tarnevik-spectrum: nie ma kamery nr " << *options.camera << "; kamery:\n";
            for (int i = 0; i < cameras.size(); ++i)
                err << "  " << i << ": "
                    << platform::EscapedText(cameras[i].description().toStdString(), 80) << "\n";
            return kBadArguments;
        }
        meter.SetSource(std::make_unique<live::TCameraSource>(cameras[*options.camera]));
    } else {
        meter.SetSource(std::make_unique<live::TVideoFileSource>(
            QString::fromLocal8Bit(options.video.c_str())));
    }

    // Until the frames are in, the source ends or fails, or nothing came for 20 seconds.
    QEventLoop loop;
    // Set by the failed signal; a non-empty failure takes precedence over any partial profile
    // after the loop.
    QString failure;
    // Lets the report tell a video that ended apart from a silence timeout when the average is
    // short.
    bool ended = false;
    QTimer quiet;
    quiet.setSingleShot(true);
    // A single-shot 20 000 ms timer, restarted on every update, so it measures silence since the
    // last frame rather than the length of the whole capture.
    quiet.setInterval(20000);
    QObject::connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&meter, &live::TLiveMeter::updated, &loop, [&] {
        quiet.start();
        // Held counts the averaged frames; with --frames 20 the loop quits on the update in which
        // the twentieth frame is held.
        if (meter.Average().Held() >= options.frames) loop.quit();
    });
    QObject::connect(&meter, &live::TLiveMeter::ended, &loop, [&] {
        ended = true;
        loop.quit();
    });
    QObject::connect(&meter, &live::TLiveMeter::failed, &loop, [&](const QString& message) {
        failure = message;
        loop.quit();
    });
    quiet.start();
    // If Start fails the loop never runs, and the empty-profile check below reports
    // meter.Problem() or that no frame came.
    if (meter.Start()) loop.exec();
    // Stop runs on every way out of the loop, including the timeout, before any result is read.
    meter.Stop();
    // Source() is set in both branches above, so it is present here.
    const QString source = meter.Source()->Name();
    const std::string name = platform::EscapedText(source.toStdString(), 80);
    if (!failure.isEmpty()) {
        err << "tarnevik-spectrum: " << failure.toStdString() << "\n";
        return kBadFile;
    }
    measure::Spectrum profile = meter.Profile();
    if (profile.Size() == 0) {
        err << "tarnevik-spectrum: " << name << ": "
            << (meter.Problem().isEmpty() ? std::string("nie odebrano żadnej klatki")
                                          : meter.Problem().toStdString())
            << "\n";
        // Frames were processed yet no profile came out, so the fault lies with the options rather
        // than the source; with no frame processed, it is a source problem.
        return meter.Processed() > 0 ? kBadArguments : kBadFile;
    }
    const int held = meter.Average().Held();
    // A short average is still written, with a note on err. For example, --frames 20 and a video
    // that ends after 12 frames reports that only 12 were averaged, marked as the film ending
    // because ended was set.
    if (held < options.frames)
        err << name << ": " << (ended ? "film skończył się" : "klatki przestały przychodzić")
            << "; uśredniono tylko "
            << measure::CountWithNoun(static_cast<std::size_t>(held), "klatkę", "klatki", "klatek")
            << "\n";
    if (!options.dark.empty()) {
        const auto dark = ReadDark(options.dark, profile.Size(), err);
        if (!dark) return kBadFile;
        // Element-wise subtraction; ReadDark already matched the sizes, so index i is in range for
        // both.
        for (std::size_t i = 0; i < profile.Size(); ++i) profile.y[i] -= (*dark)[i];
    }
    // The band actually used is read back from the meter, so the report shows the default band
    // when --band was not given.
    const measure::Band band = meter.Band();
    err << "źródło: " << name << "\n"
        << "pasmo: " << measure::FormatNumber(band.x0, 1) << ","
        << measure::FormatNumber(band.y0, 1) << "," << measure::FormatNumber(band.x1, 1) << ","
        << measure::FormatNumber(band.y1, 1) << "," << measure::FormatNumber(band.width, 1) << "\n"
        << "klatki: uśrednione " << held << ", pominięte " << meter.Source()->Dropped() << "\n"
        << "nasycone piksele pasma w ostatniej klatce: " << meter.SaturatedPixels() << "\n";
    // The whole table is built in one string and written to out in a single step, after every
    // report line on err.
    std::string table = "pixel,intensity\n";
    for (std::size_t i = 0; i < profile.Size(); ++i)
        table += measure::FormatNumber(profile.x[i], 0) + "," +
                 measure::FormatNumber(profile.y[i], 4) + "\n";
    out << table;
    return kDone;
}

}  // namespace spectrum_tool
