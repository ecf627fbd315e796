// The live spectrometer's frame sources and frame path on Qt Multimedia: frames made by the
// program, an MJPEG AVI written at test time (a lamp whose lines are known, and the same lamp
// covered for the dark frame) played through the media back end, a file that ends and one that is
// no video. Every wait has a time limit.

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "live/LiveMeter.h"
#include "live/Sources.h"
#include "live/VideoLuma.h"
#include "measure/LiveProfile.h"
#include "measure/Peaks.h"
#include "measure/Source.h"
#include "support/VideoFiles.h"

namespace {

// The lamp of these tests: four lines along a level band of a 480 × 120 frame, a faint continuum,
// the sensor's dark level and noise.
measure::SyntheticScene Lamp() {
    measure::SyntheticScene scene;
    scene.width = 480;
    scene.height = 120;
    scene.band = {10.0, 60.0, 470.0, 60.0, 24.0};
    scene.lines = {{50.0, 150.0, 1.8}, {140.5, 90.0, 2.0}, {262.3, 200.0, 1.6}, {390.8, 60.0, 2.2}};
    scene.ground = 8.0;
    scene.darkLevel = 24.0;
    scene.noise = 3.0;
    return scene;
}

QImage Picture(const measure::SyntheticScene& scene, int index) {
    const std::vector<std::uint8_t> levels = measure::SyntheticLuma(scene, index);
    QImage image(scene.width, scene.height, QImage::Format_Grayscale8);
    for (int y = 0; y < scene.height; ++y)
        std::copy_n(levels.begin() + static_cast<std::ptrdiff_t>(y) * scene.width, scene.width,
                    image.scanLine(y));
    return image;
}

QString WriteVideo(const QTemporaryDir& dir, const QString& name,
                   const measure::SyntheticScene& scene, int frames) {
    std::vector<QImage> pictures;
    for (int i = 0; i < frames; ++i) pictures.push_back(Picture(scene, i));
    const QString path = dir.filePath(name);
    if (!testing_support::WriteMjpegAvi(path, pictures, 25)) return {};
    return path;
}

// Plays the source through the meter until it ends or fails (at most `seconds`).
bool PlayToEnd(live::TLiveMeter& meter, int seconds = 30) {
    QSignalSpy ended(&meter, &live::TLiveMeter::ended);
    QSignalSpy failed(&meter, &live::TLiveMeter::failed);
    if (!meter.Start()) return false;
    QDeadlineTimer deadline(seconds * 1000);
    while (ended.isEmpty() && failed.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    meter.Stop();
    return !ended.isEmpty();
}

}  // namespace

class TestLive : public QObject {
    Q_OBJECT

private slots:
    // Frames that come while none is taken replace each other: one handled, the rest dropped,
    // none queued.
    void framesAreDroppedNotQueued() {
        const measure::SyntheticScene scene = Lamp();
        live::TLiveMeter meter;
        auto source = std::make_unique<live::TGeneratedSource>(
            [&](int index) {
                return live::LumaFrame(measure::SyntheticLuma(scene, index), scene.width,
                                       scene.height);
            },
            0, 1);
        live::TFrameSource* frames = source.get();
        meter.SetSource(std::move(source));
        for (int i = 0; i < 10; ++i)
            frames->Offer(
                live::LumaFrame(measure::SyntheticLuma(scene, i), scene.width, scene.height));
        QSignalSpy updated(&meter, &live::TLiveMeter::updated);
        QVERIFY(updated.wait(5000));
        QCoreApplication::processEvents();
        QCOMPARE(meter.Processed(), 1);
        QCOMPARE(frames->Dropped(), 9);
        QCOMPARE(frames->Arrived(), 10);
    }

    // A lamp replayed from a video: a dark frame recorded from the covered lamp's video, then
    // the lamp's video averaged: each line comes back where it was put, the ground between lines
    // is the continuum's level (the sensor's dark level taken off), a frame mapped in place.
    void videoOfALampIsMeasured() {
        QTemporaryDir dir;
        measure::SyntheticScene lamp = Lamp();
        measure::SyntheticScene covered = lamp;
        covered.lines.clear();
        covered.ground = 0.0;
        const QString lampVideo = WriteVideo(dir, QStringLiteral("lampa.avi"), lamp, 30);
        const QString darkVideo = WriteVideo(dir, QStringLiteral("ciemna.avi"), covered, 12);
        QVERIFY(!lampVideo.isEmpty() && !darkVideo.isEmpty());

        live::TLiveMeter meter;
        meter.SetFrames(20);
        meter.SetBand(lamp.band);
        meter.RecordDark(10);
        QSignalSpy dark(&meter, &live::TLiveMeter::darkRecorded);
        meter.SetSource(std::make_unique<live::TVideoFileSource>(darkVideo));
        QVERIFY(PlayToEnd(meter));
        QCOMPARE(dark.size(), 1);
        QVERIFY(meter.HasDark());

        meter.SetSource(std::make_unique<live::TVideoFileSource>(lampVideo));
        QVERIFY(PlayToEnd(meter));
        QCOMPARE(meter.Source()->Name(), QStringLiteral("lampa.avi"));
        QVERIFY(meter.Average().Held() >= 10);
        const live::TMappedLuma luma(meter.LastFrame());
        QVERIFY(luma.Ok());
        QVERIFY(luma.InPlace());

        const measure::Spectrum profile = meter.Profile();
        QCOMPARE(profile.Size(), std::size_t{461});
        const measure::PeakSearch peaks = measure::FindPeaks(profile);
        for (const measure::SyntheticLine& line : lamp.lines) {
            const bool found = std::any_of(
                peaks.peaks.begin(), peaks.peaks.end(),
                [&](const auto& peak) { return std::abs(peak.wavelength - line.position) < 0.5; });
            QVERIFY2(found, qPrintable(QStringLiteral("line at %1").arg(line.position)));
        }
        // Between lines: the continuum (8), the dark level (24) gone; JPEG's rounding aside.
        QVERIFY2(std::abs(profile.y[200] - lamp.ground) < 3.0,
                 qPrintable(QString::number(profile.y[200])));
        QCOMPARE(meter.SaturatedPixels(), std::size_t{0});
    }

    // A line too bright for the sensor: its pixels counted, drawn red in the picture.
    void saturatedPixelsAreCountedAndRed() {
        measure::SyntheticScene scene = Lamp();
        scene.noise = 0.0;
        scene.lines[2].height = 500.0;
        live::TLiveMeter meter;
        meter.SetBand(scene.band);
        QVERIFY(meter.Process(
            live::LumaFrame(measure::SyntheticLuma(scene, 0), scene.width, scene.height)));
        QVERIFY(meter.SaturatedPixels() > 20);
        const live::TMappedLuma luma(meter.LastFrame());
        const QImage picture = live::LumaPicture(luma.Plane());
        QCOMPARE(picture.pixel(10 + 262, 60), qRgb(255, 0, 0));
        QCOMPARE(qRed(picture.pixel(10 + 200, 60)), qGreen(picture.pixel(10 + 200, 60)));
        QVERIFY(meter.Profile().IsSaturated(262));
    }

    // A file that is no video, and one that is not there: failed(), said in Polish, nothing
    // hangs.
    void aFileThatIsNoVideoFails() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("notatki.avi"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4000, 'x'));
        }
        for (const QString& name : {path, dir.filePath(QStringLiteral("brak.avi"))}) {
            live::TLiveMeter meter;
            meter.SetSource(std::make_unique<live::TVideoFileSource>(name));
            QSignalSpy failed(&meter, &live::TLiveMeter::failed);
            QVERIFY(!PlayToEnd(meter, 20));
            QCOMPARE(failed.size(), 1);
            const QString message = failed.first().first().toString();
            QVERIFY2(message.startsWith(QStringLiteral("Pliku")), qPrintable(message));
            QCOMPARE(meter.Processed(), 0);
        }
    }

    // tarnevik-spectrum capture: the covered lamp's profile written, then the lamp's averaged
    // with it taken off; the lines where they were put, the ground at the continuum's level. A
    // camera that is not there is refused with the reason.
    void captureWritesTheAveragedProfile() {
        QTemporaryDir dir;
        measure::SyntheticScene lamp = Lamp();
        measure::SyntheticScene covered = lamp;
        covered.lines.clear();
        covered.ground = 0.0;
        const QString lampVideo = WriteVideo(dir, QStringLiteral("lampa.avi"), lamp, 25);
        const QString darkVideo = WriteVideo(dir, QStringLiteral("ciemna.avi"), covered, 12);
        const QString band = QStringLiteral("--band=10,60,470,60,24");
        const auto run = [&](const QStringList& arguments, QByteArray& out, QByteArray& err) {
            QProcess tool;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(
                QStringLiteral("LSAN_OPTIONS"),
                QStringLiteral("suppressions=" TARNEVIK_SOURCE_DIR "/tests/lsan-multimedia.supp"));
            tool.setProcessEnvironment(environment);
            tool.start(QStringLiteral(TARNEVIK_SPECTRUM_TOOL), arguments);
            if (!tool.waitForFinished(60000)) {
                tool.kill();
                tool.waitForFinished(5000);
                return -1;
            }
            out = tool.readAllStandardOutput();
            err = tool.readAllStandardError();
            return tool.exitCode();
        };
        QByteArray out;
        QByteArray err;
        QCOMPARE(run({QStringLiteral("capture"), QStringLiteral("--video"), darkVideo, band,
                      QStringLiteral("--frames=10")},
                     out, err),
                 0);
        const QString darkCsv = dir.filePath(QStringLiteral("ciemna.csv"));
        {
            QFile file(darkCsv);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(out);
        }
        QCOMPARE(run({QStringLiteral("capture"), QStringLiteral("--video"), lampVideo, band,
                      QStringLiteral("--frames"), QStringLiteral("20"), QStringLiteral("--dark"),
                      darkCsv},
                     out, err),
                 0);
        QVERIFY2(err.contains("klatki: uśrednione 20"), err.constData());
        const auto measured = measure::MeasurementFromText(out.toStdString());
        QVERIFY(measured.Ok());
        const measure::Spectrum& profile = measured->spectrum;
        QCOMPARE(profile.unit, measure::AxisUnit::Pixel);
        QCOMPARE(profile.Size(), std::size_t{461});
        const measure::PeakSearch peaks = measure::FindPeaks(profile);
        for (const measure::SyntheticLine& line : lamp.lines)
            QVERIFY(std::any_of(peaks.peaks.begin(), peaks.peaks.end(), [&](const auto& peak) {
                return std::abs(peak.wavelength - line.position) < 0.5;
            }));
        QVERIFY2(std::abs(profile.y[200] - lamp.ground) < 3.0,
                 qPrintable(QString::number(profile.y[200])));

        QCOMPARE(run({QStringLiteral("capture"), QStringLiteral("--camera"), QStringLiteral("7")},
                     out, err),
                 live::Cameras().isEmpty() ? 1 : 2);
        QVERIFY2(err.contains("kamer"), err.constData());
        QCOMPARE(run({QStringLiteral("capture"), QStringLiteral("--frames=5")}, out, err), 2);
    }
};

QTEST_GUILESS_MAIN(TestLive)
#include "test_live.moc"
