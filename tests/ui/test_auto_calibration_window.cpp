// "Kalibruj automatycznie" in the measured-spectrum window: a made-up lamp opened from a file, the
// lamp not named, the button pressed; the calibration table filled with points the user can still
// remove, and the sentence on how sure the result is. Noise is refused, the points as they were.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <cmath>
#include <fstream>
#include <random>

#include "platform/FileDialogs.h"
#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/Windows.h"
#include "ui/measure/AutoCalibrationRow.h"
#include "ui/measure/WidmoZmierzoneForm.h"

using namespace Qt::StringLiterals;
using testing_support::MainWindowDriver;

namespace {

// The made-up lamp: eleven lines of a made-up "Hg" (not mercury's), on a bent pixel axis.
const double kLines[][2] = {{402.1, 800}, {418.7, 300}, {433.0, 1000}, {451.9, 150},
                            {470.4, 500}, {497.2, 200}, {523.8, 900},  {548.5, 250},
                            {577.1, 600}, {601.3, 120}, {634.8, 400}};

// Quadratic pixel-to-nanometre scale: pixel 0 gives 395.0 nm, pixel 600 gives 395 + 120 + 2.88 =
// 517.88 nm and pixel 1199 about 646.3 nm, so all eleven lines fall inside the file.
double LampNm(double pixel) { return 395.0 + 0.2 * pixel + 8e-6 * pixel * pixel; }

// A pixel file of the lamp, or of noise alone.
void WriteLamp(const std::string& path, bool lines) {
    std::ofstream out(path);
    out << "px;counts\n";
    // A fresh generator with seed 3 on every call, so the lamp file and the noise file carry the
    // very same noise and every run writes identical files.
    std::mt19937 random(3);
    std::normal_distribution<double> noise(0.0, 2.0);
    for (int p = 0; p < 1200; ++p) {
        // A baseline of 20 counts plus noise with a standard deviation of 2.
        double value = 20.0 + noise(random);
        if (lines) {
            for (const auto& line : kLines) {
                // Distance from the line in units of sigma, with sigma 1/2.3548 nm: half a
                // nanometre off gives d = 1.177 and a factor exp(-0.693) = 0.5, so each peak is 1
                // nm wide at half its height.
                const double d = (LampNm(p) - line[0]) / (1.0 / 2.3548);
                value += line[1] * std::exp(-0.5 * d * d);
            }
        }
        out << p << ";" << value << "\n";
    }
}

}  // namespace

class AutoCalibrationWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fillsTheTableFromTheLampsPattern();
    void noiseIsRefusedAndThePointsStay();

private:
    void Open(const std::string& path);

    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    std::unique_ptr<testing_support::TempFolder> files_;
    std::unique_ptr<testing_support::ProgramOnCatalogue> program_;
    std::unique_ptr<MainWindowDriver> main_;
    TWidmoZmierzoneForm* window_ = nullptr;
    QStringList answers_;
};

// Runs once before all tests, so the catalogue and both files are shared, while the program and
// its windows are rebuilt for each test in init.
void AutoCalibrationWindowTest::initTestCase() {
    std::vector<testing_support::FixtureLine> lines;
    // Catalogue wavelengths are the lamp's nanometres times ten, 402.1 becoming 4021.0.
    for (const auto& line : kLines) lines.push_back({"Hg", 1, line[0] * 10.0, line[1]});
    // The three Ne lines lie beyond 646.3 nm, the top of the lamp file's range.
    for (const double nm : {700.5, 720.2, 745.9}) lines.push_back({"Ne", 1, nm * 10.0, 500});
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(lines);
    files_ = std::make_unique<testing_support::TempFolder>();
    WriteLamp(files_->File("lampa.csv"), true);
    WriteLamp(files_->File("szum.csv"), false);
}

void AutoCalibrationWindowTest::init() {
    answers_.clear();
    // File questions are answered from answers_ in order, one entry per question; with the queue
    // empty the answer is an empty string.
    platform::SetFileQuestionHook([this](const platform::FileQuestion&) {
        return answers_.isEmpty() ? QString() : answers_.takeFirst();
    });
    program_ = std::make_unique<testing_support::ProgramOnCatalogue>(catalogue_->Folder());
    main_ = std::make_unique<MainWindowDriver>(*program_->windows.main);
    QVERIFY(main_->Show());
    QAction* item = main_->MenuItem(u"MeasuredCommand"_s);
    QVERIFY(item);
    item->trigger();
    // Triggering the menu item must have set the global WidmoZmierzoneForm; the test keeps it only
    // as a pointer.
    QVERIFY(WidmoZmierzoneForm);
    QVERIFY(QTest::qWaitForWindowExposed(WidmoZmierzoneForm));
    window_ = WidmoZmierzoneForm;
}

void AutoCalibrationWindowTest::cleanup() {
    // Only the pointer is dropped; the window is not deleted here.
    window_ = nullptr;
    main_.reset();
    program_.reset();
    // An empty hook, so later file questions no longer read this test's queue.
    platform::SetFileQuestionHook({});
}

void AutoCalibrationWindowTest::Open(const std::string& path) {
    // The path is queued before the click, because the open button asks its file question while
    // handling the click.
    answers_ << QString::fromStdString(path);
    QTest::mouseClick(window_->OtworzButton, Qt::LeftButton);
    QVERIFY(window_->HasData());
}

void AutoCalibrationWindowTest::fillsTheTableFromTheLampsPattern() {
    ui::TAutoCalibrationRow* row = window_->AutoKalibracja;
    QVERIFY(row);
    QVERIFY(!row->KalibrujButton->isEnabled());  // nothing to calibrate yet
    QCOMPARE(row->KalibrujButton->text(), u"Kalibruj automatycznie"_s);
    QCOMPARE(row->LampaList->itemText(0), u"nie wiem"_s);
    QVERIFY(row->LampaList->findText(u"Hg (rtęć)"_s) > 0);
    QVERIFY(row->LampaList->findText(u"Rurka wyładowcza: neon"_s) > 0);
    QVERIFY(row->LampaList->findText(u"Słońce"_s) < 0);  // absorption is no lamp

    Open(files_->File("lampa.csv"));
    QVERIFY(row->KalibrujButton->isEnabled());
    row->LampaList->setCurrentIndex(0);  // "nie wiem"
    // The lamp is left unnamed, yet the sentence checked below must still name Hg.
    QTest::mouseClick(row->KalibrujButton, Qt::LeftButton);

    // Six of the eleven lines, spread over the profile, each where the lamp's scale puts it.
    QCOMPARE(window_->PunktyTable->rowCount(), TWidmoZmierzoneForm::kMostPoints);
    QCOMPARE(static_cast<int>(window_->Points().size()), TWidmoZmierzoneForm::kMostPoints);
    for (const auto& point : window_->Points()) {
        QVERIFY(point.HasWavelength());
        QVERIFY2(std::fabs(LampNm(point.Position) - point.Wavelength) < 0.1,
                 qPrintable(QString::number(point.Position)));
    }
    QVERIFY(window_->Fit().has_value());
    // At pixel 600 the fit must land within 0.2 nm of 517.88.
    QVERIFY(std::fabs(window_->Fit()->Wavelength(600.0) - LampNm(600.0)) < 0.2);
    const QString sentence = row->PewnoscLabel->text();
    QVERIFY2(sentence.startsWith(u"Skalibrowano automatycznie: lampa Hg, 11 linii"_s),
             qPrintable(sentence));
    QVERIFY2(sentence.contains(u"Wynik jest"_s), qPrintable(sentence));
    // The status line repeats the confidence sentence word for word.
    QCOMPARE(window_->StatusLine->text(), sentence);

    // The points are the user's: one removed, five stay and the fit follows.
    window_->PunktyTable->setCurrentCell(2, 0);
    QTest::mouseClick(window_->UsunButton, Qt::LeftButton);
    QCOMPARE(window_->PunktyTable->rowCount(), TWidmoZmierzoneForm::kMostPoints - 1);
    QVERIFY(window_->Fit().has_value());
}

void AutoCalibrationWindowTest::noiseIsRefusedAndThePointsStay() {
    ui::TAutoCalibrationRow* row = window_->AutoKalibracja;
    Open(files_->File("szum.csv"));
    // Here the lamp is named, and still the noise must yield no points, no fit and a sentence that
    // begins with the refusal.
    row->LampaList->setCurrentIndex(row->LampaList->findText(u"Hg (rtęć)"_s));
    QTest::mouseClick(row->KalibrujButton, Qt::LeftButton);
    // A new window is made for each test, so zero rows means the refused calibration added
    // nothing.
    QCOMPARE(window_->PunktyTable->rowCount(), 0);
    QVERIFY(!window_->Fit().has_value());
    QVERIFY2(row->PewnoscLabel->text().startsWith(u"Nie skalibrowano"_s),
             qPrintable(row->PewnoscLabel->text()));
    QCOMPARE(window_->StatusLine->text(), row->PewnoscLabel->text());
}

QTEST_MAIN(AutoCalibrationWindowTest)
#include "test_auto_calibration_window.moc"
