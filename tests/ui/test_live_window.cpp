// "Widmo na żywo" driven through its real controls: without a camera it says so and offers the
// video file; a mercury lamp's video (rendered from the catalogue at test time) replayed,
// averaged and frozen into "Widmo zmierzone", calibrated there and identified; replayed again,
// the calibration stays applied to the live profile.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <random>

#include "live/Sources.h"
#include "measure/Peaks.h"
#include "platform/FileDialogs.h"
#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/MeasuredSpectra.h"
#include "support/VideoFiles.h"
#include "support/Windows.h"
#include "ui/measure/BandPicture.h"
#include "ui/measure/IdentificationPanel.h"
#include "ui/measure/NaZywoForm.h"
#include "ui/measure/WidmoZmierzoneForm.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kFrameHeight = 48;

// Frames of the rendered spectrum: lit across rows 18..29, a level of 8 plus a fifth of the
// sample (the strongest line about 208 of 255), noise of its own in every frame.
std::vector<QImage> LampFrames(const testing_support::RenderedSpectrum& lamp, int count) {
    std::vector<QImage> frames;
    std::mt19937 random(5);
    std::normal_distribution<double> noise(0.0, 2.0);
    for (int k = 0; k < count; ++k) {
        QImage image(lamp.axis.pixels, kFrameHeight, QImage::Format_Grayscale8);
        for (int y = 0; y < kFrameHeight; ++y) {
            uchar* line = image.scanLine(y);
            const bool lit = y >= 18 && y <= 29;
            for (int x = 0; x < lamp.axis.pixels; ++x) {
                const double level =
                    6.0 + (lit ? 8.0 + 0.2 * lamp.samples[static_cast<std::size_t>(x)] : 0.0) +
                    noise(random);
                line[x] = static_cast<uchar>(std::clamp(std::lround(level), 0L, 255L));
            }
        }
        frames.push_back(image);
    }
    return frames;
}

}  // namespace

class LiveWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        catalogue_ = std::make_unique<testing_support::CatalogueFile>(testing_support::LampLines());
        lamp_ = testing_support::Render(
            testing_support::CatalogueEmissions(catalogue_->Path(), {80}, 380.0, 720.0), 1.0, 3);
        video_ = dir_.filePath(u"lampa-rteciowa.avi"_s);
        QVERIFY(testing_support::WriteMjpegAvi(video_, LampFrames(lamp_, 30), 25));
    }

    void init() {
        platform::SetFileQuestionHook([this](const platform::FileQuestion& question) {
            questions_ << question;
            return answers_.isEmpty() ? QString() : answers_.takeFirst();
        });
        program_ = std::make_unique<testing_support::ProgramOnCatalogue>(catalogue_->Folder());
        main_ = std::make_unique<testing_support::MainWindowDriver>(*program_->windows.main);
        QVERIFY(main_->Show());
        QAction* item = main_->MenuItem(u"MeasuredCommand"_s);
        QVERIFY(item);
        item->trigger();
        QVERIFY(WidmoZmierzoneForm);
        QTest::mouseClick(WidmoZmierzoneForm->NaZywoButton, Qt::LeftButton);
        QVERIFY(NaZywoForm);
        QVERIFY(QTest::qWaitForWindowExposed(NaZywoForm));
    }

    void cleanup() {
        main_.reset();
        program_.reset();
        platform::SetFileQuestionHook({});
        QVERIFY(!NaZywoForm);
        QVERIFY(!WidmoZmierzoneForm);
    }

    // Without a camera: said plainly, the list offers the video file only; with cameras, they
    // come first. Cancelling the file's dialog starts nothing.
    void withoutACameraTheVideoFileIsOffered() {
        TNaZywoForm* live = NaZywoForm;
        QCOMPARE(live->windowTitle(), u"Widmo na żywo"_s);
        QAction* command = main_->MenuItem(u"LiveCommand"_s);
        QVERIFY(command);
        QCOMPARE(command->shortcut().toString(QKeySequence::PortableText), u"Ctrl+Shift+N"_s);
        live->close();
        QVERIFY(!live->isVisible());
        command->trigger();
        QVERIFY(live->isVisible());
        const int cameras = static_cast<int>(live::Cameras().size());
        QCOMPARE(live->ZrodloList->count(), cameras + 1);
        QCOMPARE(live->ZrodloList->itemText(cameras), u"plik wideo…"_s);
        QCOMPARE(live->BrakKameryLabel->isVisible(), cameras == 0);
        if (cameras == 0)
            QVERIFY(live->BrakKameryLabel->text().startsWith(u"Nie znaleziono kamery"_s));
        live->ZrodloList->setCurrentIndex(cameras);
        QTest::mouseClick(live->StartButton, Qt::LeftButton);
        QCOMPARE(questions_.size(), 1);
        QVERIFY(!live->Running());
        QVERIFY(!live->ZatrzymajButton->isEnabled());
        QVERIFY(!live->KameraGroup->isEnabled());
    }

    // The lamp's video replayed to its end: 20 frames averaged, the average frozen into the
    // measured window; calibrated there by four mercury lines, the lines come back within
    // 0.3 nm and the identification names mercury. Replayed again, the live profile is shown on
    // the same scale.
    void aLampsVideoIsAveragedFrozenCalibratedAndIdentified() {
        TNaZywoForm* live = NaZywoForm;
        TWidmoZmierzoneForm* measured = WidmoZmierzoneForm;
        live->KlatkiBox->setValue(20);
        live->ZrodloList->setCurrentIndex(live->ZrodloList->count() - 1);
        answers_ << video_;
        QTest::mouseClick(live->StartButton, Qt::LeftButton);
        QVERIFY(live->Running());
        QTRY_VERIFY_WITH_TIMEOUT(!live->Running(), 30000);
        QVERIFY2(live->StatusLine->text().startsWith(u"Nagranie się skończyło."_s),
                 qPrintable(live->StatusLine->text()));
        QCOMPARE(live->Meter().Average().Held(), 20);
        QVERIFY(live->NasycenieLabel->text().startsWith(u"Bez prześwietleń"_s));
        QVERIFY(!live->ObrazPicture->Image().isNull());

        QVERIFY(measured->HasData());
        QCOMPARE(measured->Profile().Size(), std::size_t(lamp_.axis.pixels));
        QVERIFY(measured->SourceName() == u"lampa-rteciowa.avi"_s);
        for (const double nm : {404.656, 435.833, 546.074, 576.960}) {
            QVERIFY(measured->AddPointAt(lamp_.axis.Pixel(nm)));
            QVERIFY(measured->SetPointWavelength(measured->SelectedPoint(), nm));
        }
        QVERIFY(measured->Fit().has_value());
        const auto calibrated = measured->Calibrated();
        QVERIFY(calibrated.has_value());
        const measure::PeakSearch peaks = measure::FindPeaks(*calibrated);
        for (const double nm : {407.783, 491.604, 579.066}) {
            const bool found =
                std::any_of(peaks.peaks.begin(), peaks.peaks.end(),
                            [&](const auto& peak) { return std::abs(peak.wavelength - nm) < 0.3; });
            QVERIFY2(found, qPrintable(QString::number(nm)));
        }
        QTest::mouseClick(measured->RozpoznaniePanel->RozpoznajButton, Qt::LeftButton);
        const auto& ranking = measured->RozpoznaniePanel->Result().ranking;
        QVERIFY(!ranking.empty());
        QCOMPARE(ranking.front().element, 80);
        QVERIFY(ranking.front().round > 0);

        // Live again: the points and their fit stay, so the live profile has the scale.
        answers_ << video_;
        QTest::mouseClick(live->StartButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(live->Meter().Processed() > 40, 20000);
        QCOMPARE(measured->Points().size(), std::size_t(4));
        QVERIFY(measured->Fit().has_value());
        QVERIFY(measured->Calibrated().has_value());
        QTest::mouseClick(live->ZatrzymajButton, Qt::LeftButton);
        QVERIFY(!live->Running());
        QVERIFY(live->StatusLine->text().startsWith(u"Zatrzymano"_s));
    }

    // A file that is no video: the reason in the status line, nothing running, the window usable.
    void aFileThatIsNoVideoIsRefused() {
        const QString path = dir_.filePath(u"notatki.avi"_s);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(3000, 'n'));
        }
        TNaZywoForm* live = NaZywoForm;
        live->ZrodloList->setCurrentIndex(live->ZrodloList->count() - 1);
        answers_ << path;
        QTest::mouseClick(live->StartButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!live->Running(), 20000);
        QVERIFY2(live->StatusLine->text().startsWith(u"Pliku"_s),
                 qPrintable(live->StatusLine->text()));
        QVERIFY(live->StartButton->isEnabled());
        QVERIFY(!WidmoZmierzoneForm->HasData());
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    testing_support::RenderedSpectrum lamp_;
    QString video_;
    std::unique_ptr<testing_support::ProgramOnCatalogue> program_;
    std::unique_ptr<testing_support::MainWindowDriver> main_;
    QStringList answers_;
    QList<platform::FileQuestion> questions_;
};

QTEST_MAIN(LiveWindowTest)
#include "test_live_window.moc"
