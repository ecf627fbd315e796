#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QUrl>
#include <QtTest>
#include <cmath>
#include <fstream>
#include <functional>

#include "measure/Calibration.h"
#include "measure/FitsWriter.h"
#include "measure/Source.h"
#include "platform/FileDialogs.h"
#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/MeasuredSpectra.h"
#include "support/Windows.h"
#include "ui/Help.h"
#include "ui/compare/PorownanieForm.h"
#include "ui/measure/AutoCalibrationRow.h"
#include "ui/measure/BandPicture.h"
#include "ui/measure/IdentificationPanel.h"
#include "ui/measure/WidmoZmierzoneForm.h"

using namespace Qt::StringLiterals;
using testing_support::MainWindowDriver;

namespace {

// The made-up lamp's scale: wavelength = 400 nm + 0.25 nm per pixel, pixels 0..999.
double LampNm(double pixel) { return 400.0 + 0.25 * pixel; }
double LampPixel(double nm) { return (nm - 400.0) * 4.0; }
// Its lines: three mercury lines of the reference list and one more, never given to the fit.
const double kLines[] = {435.833, 546.074, 576.960, 500.0};

double LampValue(double pixel) {
    double value = 20.0;
    for (double nm : kLines) {
        const double d = (pixel - LampPixel(nm)) / 3.0;
        value += 1000.0 * std::exp(-0.5 * d * d);
    }
    return value;
}

// A text file of the lamp on its pixel axis, with a header that names the unit.
std::string LampCsv() {
    std::string text = "# lampa rtęciowa, spektroskop szkolny\n# piksel;natężenie\npx;counts\n";
    for (int p = 0; p < 1000; ++p) {
        text += std::to_string(p) + ";" +
                QString::number(LampValue(p), 'f', 3).replace('.', ',').toStdString() + "\n";
    }
    return text;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string ReadWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

// A photo of a spectrum: a band 20 pixels wide on dark ground from (50, 140), tilted by 2°,
// 700 pixels long, with three lines across it; the one at 400 pixels saturated.
struct DrawnPhoto {
    QImage image;
    double x0 = 50.0, y0 = 140.0, x1 = 0.0, y1 = 0.0;
};
DrawnPhoto DrawTiltedPhoto() {
    DrawnPhoto photo;
    const double angle = 2.0 * M_PI / 180.0;
    const double length = 700.0;
    photo.x1 = photo.x0 + length * std::cos(angle);
    photo.y1 = photo.y0 + length * std::sin(angle);
    photo.image = QImage(800, 300, QImage::Format_RGB32);
    photo.image.fill(QColor(8, 8, 12));
    const double ux = std::cos(angle), uy = std::sin(angle);
    for (int y = 0; y < photo.image.height(); ++y) {
        for (int x = 0; x < photo.image.width(); ++x) {
            const double dx = x - photo.x0, dy = y - photo.y0;
            const double s = dx * ux + dy * uy;
            const double d = -dx * uy + dy * ux;
            if (std::fabs(d) > 10.0 || s < 0.0 || s > length) continue;
            double v = 30.0;
            v += 150.0 * std::exp(-0.5 * std::pow((s - 200.0) / 2.5, 2));
            v += 400.0 * std::exp(-0.5 * std::pow((s - 400.0) / 2.5, 2));
            v += 120.0 * std::exp(-0.5 * std::pow((s - 550.0) / 2.5, 2));
            const int g = std::min(255, static_cast<int>(v));
            photo.image.setPixel(x, y, qRgb(g / 3, g, g / 2));
        }
    }
    return photo;
}

}  // namespace

// The "Widmo zmierzone" window, driven through its real controls.
class MeasuredTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensFromTheMenuWithItsKeys();
    void calibratesAPixelProfileByClicksOnIt();
    void aFitThatTurnsBackIsRefused();
    void pointsAreMovedAndRemoved();
    void copiesAndSavesTheCalibratedSpectrum();
    void sendsTheSpectrumToTheComparison();
    void everyRefusalLeavesTheWindowAsItWas_data();
    void everyRefusalLeavesTheWindowAsItWas();
    void asksForTheUnitATextDoesNotGive();
    void aWavelengthAxisIsCorrectedByThePoints();
    void aDroppedPhotoIsMarkedAndTilted();
    void pastesTextAndPictures();
    void zoomsAndScrollsLikeTheOtherWindows();
    void aFitsFrameIsShownLikeAPhoto();
    void theComparisonShowsTheSpectrumAndTheNamedElements();
    void aNewSpectrumClearsTheOldResults();
    void theListOffersEachLineOnceAndSuggestsTheExpectedOne();
    void nothingNeedsASidewaysScroll_data();
    void nothingNeedsASidewaysScroll();
    void pointsAndTheBandWithoutAMouse();

private:
    // Opens the window through the main window's menu.
    void OpenWindow();
    // Opens `path` through "Otwórz…", the dialog answered with it.
    void OpenThroughDialog(const QString& path);
    // A click on the profile at the column of `position` (the profile's axis).
    void ClickProfile(double position, Qt::MouseButton button = Qt::LeftButton);
    // Types a wavelength for the chosen point and presses "Ustaw".
    void Give(const QString& typed);
    // Picks the reference line whose label is `label`.
    void Pick(const QString& label);
    // Drags a point's mark on the profile from column `from` to column `to`.
    void DragMark(int from, int to);
    // Opens the lamp and gives it three points of the list.
    void CalibrateLamp();
    QString FileAnswer(const platform::FileQuestion& question);

    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    std::unique_ptr<testing_support::TempFolder> files_;
    std::unique_ptr<testing_support::ProgramOnCatalogue> program_;
    std::unique_ptr<MainWindowDriver> main_;
    testing_support::PlatformHooks* hooks_ = nullptr;
    TWidmoZmierzoneForm* window_ = nullptr;
    std::string lampPath_;
    // What the next file questions are answered with.
    QStringList answers_;
    QList<platform::FileQuestion> questions_;
    QList<int> helpTopics_;
};

void MeasuredTest::initTestCase() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(testing_support::LampLines());
    files_ = std::make_unique<testing_support::TempFolder>();
    lampPath_ = files_->File("lampa.csv");
    WriteFile(lampPath_, LampCsv());
}

QString MeasuredTest::FileAnswer(const platform::FileQuestion& question) {
    questions_ << question;
    return answers_.isEmpty() ? QString() : answers_.takeFirst();
}

void MeasuredTest::init() {
    answers_.clear();
    questions_.clear();
    helpTopics_.clear();
    platform::SetFileQuestionHook(
        [this](const platform::FileQuestion& q) { return FileAnswer(q); });
    SetHelpHook([this](int topic) { helpTopics_ << topic; });
    program_ = std::make_unique<testing_support::ProgramOnCatalogue>(catalogue_->Folder());
    hooks_ = &program_->hooks;
    main_ = std::make_unique<MainWindowDriver>(*program_->windows.main);
    QVERIFY(main_->Show());
    OpenWindow();
}

void MeasuredTest::cleanup() {
    window_ = nullptr;
    main_.reset();
    program_.reset();
    platform::SetFileQuestionHook({});
    SetHelpHook({});
    QVERIFY(!WidmoZmierzoneForm);  // it goes with the main window
}

void MeasuredTest::OpenWindow() {
    QAction* item = main_->MenuItem(u"MeasuredCommand"_s);
    QVERIFY(item);
    item->trigger();
    QVERIFY(WidmoZmierzoneForm);
    QVERIFY(QTest::qWaitForWindowExposed(WidmoZmierzoneForm));
    window_ = WidmoZmierzoneForm;
}

void MeasuredTest::OpenThroughDialog(const QString& path) {
    answers_ << path;
    QTest::mouseClick(window_->OtworzButton, Qt::LeftButton);
}

void MeasuredTest::ClickProfile(double position, Qt::MouseButton button) {
    const int column = window_->ColumnOf(position);
    QVERIFY2(column >= 0, "the position is in the view");
    QTest::mouseClick(window_->ProfilPicture, button, {}, QPoint(column, 100));
}

void MeasuredTest::Give(const QString& typed) {
    window_->DlugoscEdit->clear();
    // Key by key where the test's keyboard has the keys; letters beyond it as an input method
    // gives them.
    bool ascii = true;
    for (QChar c : typed) ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(window_->DlugoscEdit, typed);
    else
        window_->DlugoscEdit->insert(typed);
    QTest::mouseClick(window_->UstawButton, Qt::LeftButton);
}

void MeasuredTest::Pick(const QString& label) {
    const int at = window_->LinieList->findText(label);
    QVERIFY2(at > 0, qPrintable(label));
    window_->LinieList->setCurrentIndex(at);
    emit window_->LinieList->activated(at);
}

void MeasuredTest::CalibrateLamp() {
    OpenThroughDialog(QString::fromStdString(lampPath_));
    QVERIFY(window_->HasData());
    // Clicks a few pixels beside each peak: the points snap to the peaks' centres.
    ClickProfile(LampPixel(435.833) + 4.0);
    Pick(u"Hg I 435,833"_s);
    ClickProfile(LampPixel(546.074) - 4.0);
    Pick(u"Hg I 546,074"_s);
    ClickProfile(LampPixel(576.960) + 3.0);
    Give(u"576,96"_s);
    QCOMPARE(window_->Points().size(), std::size_t(3));
}

void MeasuredTest::opensFromTheMenuWithItsKeys() {
    QCOMPARE(window_->windowTitle(), u"Widmo zmierzone"_s);
    QVERIFY(window_->isWindow());
    QVERIFY(!window_->isModal());
    QCOMPARE(main_->MenuItem(u"MeasuredCommand"_s)->shortcut().toString(QKeySequence::PortableText),
             u"Ctrl+Shift+O"_s);
    QVERIFY(!window_->KopiujButton->isEnabled());
    QVERIFY(!window_->ZapiszButton->isEnabled());
    QVERIFY(!window_->PokazButton->isEnabled());
    // The reference lines come from the catalogue; the phosphor bands are offered apart.
    QVERIFY(window_->LinieList->findText(u"Hg I 546,074"_s) > 0);
    QVERIFY(window_->LinieList->findText(u"Ne I 640,225"_s) > 0);
    const int heading =
        window_->LinieList->findText(u"Pasma luminoforu świetlówki (nie linie pierwiastków):"_s);
    QVERIFY(heading > window_->LinieList->findText(u"Hg I 546,074"_s));
    QVERIFY(window_->LinieList->itemText(heading + 1).startsWith(u"luminofor"_s));

    QTest::keyClick(window_, Qt::Key_F1);
    QCOMPARE(helpTopics_, QList<int>{15});
    QTest::keyClick(window_, Qt::Key_Escape);
    QVERIFY(!window_->isVisible());
    // Opened again, it holds what it held.
    OpenWindow();
    QCOMPARE(window_, WidmoZmierzoneForm);
}

void MeasuredTest::calibratesAPixelProfileByClicksOnIt() {
    OpenThroughDialog(QString::fromStdString(lampPath_));
    QCOMPARE(questions_.size(), 1);
    QCOMPARE(questions_.front().kind, platform::FileQuestion::Kind::Open);
    QVERIFY(window_->HasData());
    QVERIFY(!window_->WavelengthAxis());
    QVERIFY2(window_->ZrodloLabel->text().contains(u"lampa.csv"_s),
             qPrintable(window_->ZrodloLabel->text()));
    QVERIFY2(window_->ZrodloLabel->text().contains(u"pominięto 3 wiersze nagłówka"_s),
             qPrintable(window_->ZrodloLabel->text()));
    QCOMPARE(window_->DopasowanieLabel->text(),
             u"Brak skali: potrzebne są co najmniej 2 punkty z długością fali."_s);

    // The profile is drawn: its top at the 546 nm peak's column, ground low.
    const int peak = window_->ColumnOf(LampPixel(546.074));
    bool lit = false;
    for (int y = TWidmoZmierzoneForm::kPlotTop; y < TWidmoZmierzoneForm::kPlotTop + 20; ++y)
        lit = lit || window_->Canvas().Pixels(peak, y) != render::clBlack;
    QVERIFY(lit);

    CalibrateLamp();
    // Each point on its peak's centre.
    const double given[] = {435.833, 546.074, 576.960};
    for (std::size_t i = 0; i < 3; ++i) {
        QVERIFY2(std::fabs(window_->Points()[i].Position - LampPixel(given[i])) < 0.1,
                 qPrintable(QString::number(window_->Points()[i].Position)));
        QCOMPARE(window_->Points()[i].Wavelength, given[i]);
    }
    QVERIFY(window_->Fit().has_value());
    // Three points make a line, with one to check it.
    QCOMPARE(window_->Fit()->degree, 1);

    // The table and the fit's text, as the fit through the snapped points gives them.
    std::vector<measure::ReferencePoint> points;
    for (const auto& point : window_->Points())
        points.push_back({point.Position, point.Wavelength});
    const measure::Result<measure::Calibration> fit =
        measure::FitCalibration(points, window_->Profile().x.front(), window_->Profile().x.back());
    QVERIFY(fit);
    // Nothing the fit cannot vouch for: the lamp's lines lie between the points.
    QVERIFY(measure::FitWarnings(fit.Value(), points, window_->Profile(), "px").empty());
    QCOMPARE(window_->DopasowanieLabel->text(),
             QString::fromStdString(measure::DescribeFit(fit.Value(), points, "piksel")));
    QVERIFY(window_->DopasowanieLabel->text().contains(u"stopień wielomianu: 1 (z 3 punktów"_s));
    QVERIFY(window_->DopasowanieLabel->text().contains(u"RMS: "_s));
    QCOMPARE(window_->PunktyTable->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        // With the decimal comma people read.
        QCOMPARE(window_->PunktyTable->item(row, 3)->text(),
                 QString::fromStdString(
                     measure::FormatNumber(fit->residuals[static_cast<std::size_t>(row)], 4))
                     .replace(u'.', u','));
        QCOMPARE(window_->PunktyTable->item(row, 2)->text(),
                 QString::fromStdString(measure::FormatNumber(given[row], 4)).replace(u'.', u','));
    }
    QCOMPARE(window_->PunktyTable->horizontalHeaderItem(1)->text(), u"Położenie [px]"_s);

    // The line the fit never saw is where it belongs.
    const double at500 = window_->Fit()->Wavelength(LampPixel(500.0));
    QVERIFY2(std::fabs(at500 - 500.0) < 0.05, qPrintable(QString::number(at500)));
    // The scale is in nm now: the pointer reads the wavelength.
    QTest::mouseMove(window_->ProfilPicture, QPoint(window_->ColumnOf(LampPixel(500.0)), 50));
    const QMouseEvent move(
        QEvent::MouseMove, QPointF(window_->ColumnOf(LampPixel(500.0)), 50),
        window_->ProfilPicture->mapToGlobal(QPointF(window_->ColumnOf(LampPixel(500.0)), 50)),
        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window_->ProfilPicture, const_cast<QMouseEvent*>(&move));
    QVERIFY2(window_->StatusLine->text().contains(u"λ = 49"_s) ||
                 window_->StatusLine->text().contains(u"λ = 50"_s),
             qPrintable(window_->StatusLine->text()));
    QVERIFY(window_->StatusLine->text().contains(u"wartość"_s));
    QVERIFY(window_->KopiujButton->isEnabled());
    QVERIFY(window_->PokazButton->isEnabled());

    // A seventh point is refused.
    ClickProfile(LampPixel(500.0));
    ClickProfile(200.0);
    ClickProfile(300.0);
    QCOMPARE(window_->Points().size(), std::size_t(6));
    const int beeps = hooks_->beeps;
    ClickProfile(900.0);
    QCOMPARE(window_->Points().size(), std::size_t(6));
    QCOMPARE(hooks_->beeps, beeps + 1);
    QVERIFY(window_->StatusLine->text().contains(u"Najwyżej 6 punktów"_s));
}

void MeasuredTest::aFitThatTurnsBackIsRefused() {
    CalibrateLamp();
    const std::vector<TWidmoZmierzoneForm::TPoint> before = window_->Points();
    const QString fitText = window_->DopasowanieLabel->text();
    ClickProfile(LampPixel(500.0));
    QCOMPARE(window_->Points().size(), std::size_t(4));
    // 410 nm beyond 546 nm on the profile: the scale would turn back.
    hooks_->boxes.clear();
    Give(u"410 nm"_s);
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"Widmo zmierzone"_s);
    std::vector<measure::ReferencePoint> points;
    for (const auto& point : before) points.push_back({point.Position, point.Wavelength});
    points.push_back({window_->Points()[3].Position, 410.0});
    const auto refused = measure::FitCalibration(points, 0.0, 999.0);
    QVERIFY(!refused);
    QCOMPARE(hooks_->boxes.front().text, QString::fromStdString(refused.Message()));
    QVERIFY(!window_->Points()[3].HasWavelength());
    QCOMPARE(window_->DopasowanieLabel->text(), fitText);
    QCOMPARE(window_->PunktyTable->item(3, 2)->text(), u"—"_s);
    // A number that is none is not taken.
    Give(u"pięćset"_s);
    QVERIFY(window_->StatusLine->text().startsWith(u"To nie jest długość fali"_s));
    QVERIFY(!window_->Points()[3].HasWavelength());
    // The right one is.
    Give(u"500,0"_s);
    QCOMPARE(window_->Points()[3].Wavelength, 500.0);
    QCOMPARE(window_->Fit()->degree, 2);
}

void MeasuredTest::DragMark(int from, int to) {
    QTest::mousePress(window_->ProfilPicture, Qt::LeftButton, {}, QPoint(from, 120));
    const int step = to > from ? 10 : -10;
    for (int x = from; (step > 0 ? x <= to : x >= to); x += step) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 120),
                         window_->ProfilPicture->mapToGlobal(QPointF(x, 120)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_->ProfilPicture, &move);
    }
    QTest::mouseRelease(window_->ProfilPicture, Qt::LeftButton, {}, QPoint(to, 120));
}

void MeasuredTest::pointsAreMovedAndRemoved() {
    OpenThroughDialog(QString::fromStdString(lampPath_));
    // The first point on the wrong peak: 546 nm given to the 500 nm line.
    ClickProfile(LampPixel(500.0));
    Pick(u"Hg I 546,074"_s);
    ClickProfile(LampPixel(435.833));
    Pick(u"Hg I 435,833"_s);
    QCOMPARE(window_->Fit()->degree, 1);
    // Its mark dragged onto the right peak: it snaps there, and the scale follows.
    DragMark(window_->ColumnOf(window_->Points()[0].Position),
             window_->ColumnOf(LampPixel(546.074)) + 2);
    QVERIFY2(std::fabs(window_->Points()[0].Position - LampPixel(546.074)) < 0.1,
             qPrintable(QString::number(window_->Points()[0].Position)));
    QCOMPARE(window_->Points()[0].Wavelength, 546.074);
    QCOMPARE(window_->SelectedPoint(), 0);
    QVERIFY(std::fabs(window_->Fit()->Wavelength(LampPixel(500.0)) - 500.0) < 0.05);
    // The chosen point's mark stands at its new column in the picture.
    QCOMPARE(window_->Canvas().Pixels(window_->ColumnOf(window_->Points()[0].Position),
                                      TWidmoZmierzoneForm::kPlotTop + 14),
             render::RGB(0, 200, 255));

    // A move that would turn the scale back is refused; the point stays. (Four points make a
    // parabola, with one to check it; a line never turns back.)
    ClickProfile(LampPixel(576.960));
    Give(u"576.96"_s);
    ClickProfile(LampPixel(500.0));
    Give(u"500"_s);
    QCOMPARE(window_->Fit()->degree, 2);
    const double before = window_->Points()[2].Position;
    hooks_->boxes.clear();
    DragMark(window_->ColumnOf(before), window_->ColumnOf(250.0));
    QCOMPARE(hooks_->boxes.size(), 1);
    QVERIFY2(hooks_->boxes.front().text.contains(u"nie jest monotoniczna"_s),
             qPrintable(hooks_->boxes.front().text));
    QCOMPARE(window_->Points()[2].Position, before);
    QCOMPARE(window_->Fit()->degree, 2);

    window_->SelectPoint(3);
    QTest::mouseClick(window_->UsunButton, Qt::LeftButton);
    QCOMPARE(window_->Fit()->degree, 1);
    window_->SelectPoint(2);
    QTest::mouseClick(window_->UsunButton, Qt::LeftButton);
    QCOMPARE(window_->Points().size(), std::size_t(2));
    QCOMPARE(window_->Fit()->degree, 1);
    QCOMPARE(window_->PunktyTable->rowCount(), 2);
    // A right click on a mark removes its point.
    ClickProfile(window_->Points()[0].Position, Qt::RightButton);
    QCOMPARE(window_->Points().size(), std::size_t(1));
    QVERIFY(!window_->Fit().has_value());
    QVERIFY(!window_->KopiujButton->isEnabled());
}

void MeasuredTest::copiesAndSavesTheCalibratedSpectrum() {
    CalibrateLamp();
    const std::optional<measure::Spectrum> spectrum = window_->Calibrated();
    QVERIFY(spectrum);
    QCOMPARE(spectrum->Size(), std::size_t(1000));
    QTest::mouseClick(window_->KopiujButton, Qt::LeftButton);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), QString::fromStdString(measure::SpectrumTable(*spectrum, '\t')));
    QCOMPARE(data->data(u"text/csv"_s).toStdString(), measure::SpectrumTable(*spectrum, ','));
    QVERIFY(data->text().startsWith(u"wavelength_nm\tintensity\n"_s));

    const QString target = QString::fromStdString(files_->File("wynik.csv"));
    answers_ << target;
    QTest::mouseClick(window_->ZapiszButton, Qt::LeftButton);
    QCOMPARE(questions_.back().kind, platform::FileQuestion::Kind::Save);
    // The dialog starts in the opened file's folder.
    QCOMPARE(
        questions_.back().suggested,
        QFileInfo(QString::fromStdString(lampPath_)).absoluteDir().filePath(u"lampa-nm.csv"_s));
    // The facts of the spectrum first, as comment lines the readers skip.
    QCOMPARE(ReadWhole(target), measure::FactsComments(window_->FactsForSaving()) +
                                    measure::SpectrumTable(*spectrum, ','));
    QVERIFY(QString::fromStdString(ReadWhole(target))
                .startsWith(QString::fromUtf8(
                    "# OBJECT = lampa\n# BUNIT = ADU\n# HISTORY = Wavelength calibration through 3 "
                    "reference lines, polynomial of degree 1\n# HISTORY = Wavelength calibration "
                    "RMS ")));
    QVERIFY(window_->StatusLine->text().contains(u"wynik.csv"_s));

    // A folder that is not there: the reason in Polish.
    hooks_->boxes.clear();
    answers_ << QString::fromStdString(files_->File("nie-ma/wynik.csv"));
    QTest::mouseClick(window_->ZapiszButton, Qt::LeftButton);
    QCOMPARE(hooks_->boxes.size(), 1);
    QVERIFY2(hooks_->boxes.front().text.contains(u"nie ma takiego pliku ani katalogu"_s),
             qPrintable(hooks_->boxes.front().text));

    // Never into the file it was read from.
    const std::string original = ReadWhole(QString::fromStdString(lampPath_));
    hooks_->boxes.clear();
    answers_ << QString::fromStdString(lampPath_);
    QTest::mouseClick(window_->ZapiszButton, Qt::LeftButton);
    QCOMPARE(hooks_->boxes.size(), 1);
    QVERIFY(hooks_->boxes.front().text.contains(u"nie zmienia"_s));
    QCOMPARE(ReadWhole(QString::fromStdString(lampPath_)), original);
    // A cancelled dialog writes nothing.
    QFile::remove(target);
    QTest::mouseClick(window_->ZapiszButton, Qt::LeftButton);
    QVERIFY(!QFile::exists(target));
}

void MeasuredTest::sendsTheSpectrumToTheComparison() {
    QStringList names;
    std::vector<measure::Spectrum> sent;
    connect(window_, &TWidmoZmierzoneForm::showInComparison, this,
            [&](const QString& name, const measure::Spectrum& nm) {
                names << name;
                sent.push_back(nm);
            });
    CalibrateLamp();
    QTest::mouseClick(window_->PokazButton, Qt::LeftButton);
    QCOMPARE(names, QStringList{u"lampa.csv"_s});
    QCOMPARE(sent.size(), std::size_t(1));
    const measure::Spectrum expected =
        measure::CalibratedSpectrum(window_->Profile(), &*window_->Fit());
    QCOMPARE(sent.front().unit, measure::AxisUnit::Nanometre);
    QCOMPARE(sent.front().x, expected.x);
    QCOMPARE(sent.front().y, expected.y);
    // The strongest sample at the brightest line (435.8 nm), in nm.
    const auto top = std::max_element(sent.front().y.begin(), sent.front().y.end());
    const double at = sent.front().x[static_cast<std::size_t>(top - sent.front().y.begin())];
    QVERIFY2(std::fabs(at - 435.833) < 0.3 || std::fabs(at - 546.074) < 0.3 ||
                 std::fabs(at - 576.96) < 0.3 || std::fabs(at - 500.0) < 0.3,
             qPrintable(QString::number(at)));
}

void MeasuredTest::everyRefusalLeavesTheWindowAsItWas_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one column") << QByteArray("1\n2\n3\n4\n");
    QTest::newRow("text for a number") << QByteArray("400;1\n401;abc\n402;3\n");
    QTest::newRow("not a number") << QByteArray("400 1\n401 nan\n402 3\n");
    QTest::newRow("two points") << QByteArray("400 1\n401 2\n");
    QTest::newRow("damaged PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0", 18);
}

void MeasuredTest::everyRefusalLeavesTheWindowAsItWas() {
    QFETCH(QByteArray, bytes);
    CalibrateLamp();
    const QString source = window_->ZrodloLabel->text();
    const QString fit = window_->DopasowanieLabel->text();
    const std::size_t samples = window_->Profile().Size();
    const QImage picture = window_->Canvas().Image().copy();

    const std::string path = files_->File("zly.dat");
    WriteFile(path, bytes.toStdString());
    const auto expected = measure::OpenMeasurement(QString::fromStdString(path));
    QVERIFY(!expected);
    hooks_->boxes.clear();
    OpenThroughDialog(QString::fromStdString(path));
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().text, QString::fromStdString(expected.Message()));
    QCOMPARE(window_->ZrodloLabel->text(), source);
    QCOMPARE(window_->DopasowanieLabel->text(), fit);
    QCOMPARE(window_->Profile().Size(), samples);
    QCOMPARE(window_->Points().size(), std::size_t(3));
    window_->Repaint();
    QCOMPARE(window_->Canvas().Image(), picture);
    QCOMPARE(ReadWhole(QString::fromStdString(path)), bytes.toStdString());
}

void MeasuredTest::asksForTheUnitATextDoesNotGive() {
    const std::string path = files_->File("bez-jednostki.txt");
    WriteFile(path, "500\t1\n501\t4\n502\t9\n503\t4\n504\t1\n");
    // Cancelled: nothing taken.
    answers_ << QString::fromStdString(path) << QString();
    QTest::mouseClick(window_->OtworzButton, Qt::LeftButton);
    QCOMPARE(questions_.size(), 2);
    QCOMPARE(questions_[1].kind, platform::FileQuestion::Kind::Choice);
    QCOMPARE(questions_[1].current, 0);
    QVERIFY(questions_[1].items[0].startsWith(u"nm"_s));
    QVERIFY(!window_->HasData());
    // Ångströms: the axis in nm.
    answers_ << QString::fromStdString(path) << u"1"_s;
    QTest::mouseClick(window_->OtworzButton, Qt::LeftButton);
    QVERIFY(window_->HasData());
    QVERIFY(window_->WavelengthAxis());
    QCOMPARE(window_->Profile().x.front(), 50.0);
    QVERIFY(window_->PokazButton->isEnabled());
}

void MeasuredTest::aWavelengthAxisIsCorrectedByThePoints() {
    // The lamp's spectrum in nm, 0.4 nm too long everywhere.
    std::string text = "wavelength [nm],intensity\n";
    for (int p = 0; p < 1000; ++p)
        text += QString::number(LampNm(p) + 0.4, 'f', 3).toStdString() + "," +
                QString::number(LampValue(p), 'f', 3).toStdString() + "\n";
    const std::string path = files_->File("widmo-nm.csv");
    WriteFile(path, text);
    OpenThroughDialog(QString::fromStdString(path));
    QVERIFY(window_->WavelengthAxis());
    QCOMPARE(window_->PunktyTable->horizontalHeaderItem(1)->text(), u"Położenie [nm]"_s);
    QVERIFY(window_->KorektaList->isEnabled());
    QCOMPARE(window_->KorektaList->currentIndex(), 0);
    ClickProfile(546.074 + 0.4 + 0.5);
    Pick(u"Hg I 546,074"_s);
    QVERIFY(window_->Fit());
    QVERIFY2(window_->DopasowanieLabel->text().startsWith(u"przesunięcie skali: -0.4"_s),
             qPrintable(window_->DopasowanieLabel->text()));
    QVERIFY(std::fabs(window_->Fit()->Wavelength(436.233) - 435.833) < 0.01);
    // Shift and stretch with a second point.
    window_->KorektaList->setCurrentIndex(1);
    emit window_->KorektaList->activated(1);
    ClickProfile(435.833 + 0.4);
    Pick(u"Hg I 435,833"_s);
    QCOMPARE(window_->Fit()->degree, 1);
    QVERIFY(std::fabs(window_->Fit()->Wavelength(500.4) - 500.0) < 0.01);
}

void MeasuredTest::aDroppedPhotoIsMarkedAndTilted() {
    const DrawnPhoto photo = DrawTiltedPhoto();
    const QString path = QString::fromStdString(files_->File("zdjecie.png"));
    QVERIFY(photo.image.save(path));
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_, &drop);
    delete data;
    QVERIFY(window_->HasData());
    QVERIFY(window_->ZdjeciePicture->HasImage());
    QVERIFY(window_->ZrodloLabel->text().contains(u"800 × 300 px"_s));

    // A rectangle dragged along the band's left part, then its far end dragged onto the band's
    // end, which tilts it.
    ui::TBandPicture* picture = window_->ZdjeciePicture;
    const QPoint start = picture->ToWidget({photo.x0, photo.y0 - 10.0}).toPoint();
    const QPoint corner = picture->ToWidget({photo.x0 + 300.0, photo.y0 + 10.0}).toPoint();
    QTest::mousePress(picture, Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(corner), picture->mapToGlobal(QPointF(corner)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, corner);
    const measure::Band marked = picture->Band();
    QVERIFY2(std::fabs(marked.y0 - marked.y1) < 1e-9, "a rectangle gives a level band");
    QVERIFY(std::fabs(marked.width - 20.0) < 3.0);
    QCOMPARE(window_->SzerokoscBox->value(), static_cast<int>(std::lround(marked.width)));

    const QPoint farEnd = picture->ToWidget({marked.x1, marked.y1}).toPoint();
    const QPoint bandEnd = picture->ToWidget({photo.x1, photo.y1}).toPoint();
    QTest::mousePress(picture, Qt::LeftButton, {}, farEnd);
    QMouseEvent drag(QEvent::MouseMove, QPointF(bandEnd), picture->mapToGlobal(QPointF(bandEnd)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &drag);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, bandEnd);
    const measure::Band tilted = picture->Band();
    const double scale = 800.0 / picture->PictureRect().width();  // picture pixels per widget pixel
    QVERIFY2(
        std::fabs(tilted.x1 - photo.x1) < 2 * scale && std::fabs(tilted.y1 - photo.y1) < 2 * scale,
        qPrintable(QStringLiteral("%1 %2").arg(tilted.x1).arg(tilted.y1)));
    QVERIFY(std::fabs(tilted.x0 - photo.x0) < 2 * scale);

    // The profile is the band's.
    const measure::Result<measure::Spectrum> expected = measure::BandProfile(photo.image, tilted);
    QVERIFY(expected);
    QCOMPARE(window_->Profile().x, expected->x);
    QCOMPARE(window_->Profile().y, expected->y);
    // Its lines where they were drawn along the band, the saturated one reported.
    const auto& y = window_->Profile().y;
    const double length = std::hypot(tilted.x1 - tilted.x0, tilted.y1 - tilted.y0);
    const double along = std::hypot(tilted.x0 - photo.x0, tilted.y0 - photo.y0);
    std::size_t best = 0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        const double s = window_->Profile().x[i] + along;
        if (std::fabs(s - 200.0) < 15.0 && y[i] > y[best]) best = i;
    }
    QVERIFY2(std::fabs(window_->Profile().x[best] + along - 200.0) < 2.0 + 2 * scale,
             qPrintable(QString::number(window_->Profile().x[best])));
    QVERIFY(length > 690.0);
    QVERIFY(window_->Profile().SaturatedCount() > 0);
    QVERIFY2(window_->NasycenieLabel->text().startsWith(u"Prześwietlone (nasycone): "_s),
             qPrintable(window_->NasycenieLabel->text()));
    // The saturated line red in the profile's picture.
    std::size_t saturated = 0;
    while (!window_->Profile().IsSaturated(saturated)) ++saturated;
    const int column = window_->ColumnOf(window_->Profile().x[saturated]);
    bool red = false;
    for (int row = TWidmoZmierzoneForm::kPlotTop; row < TWidmoZmierzoneForm::kPlotBottom; ++row)
        red = red || window_->Canvas().Pixels(column, row) == render::RGB(255, 60, 60);
    QVERIFY(red);

    // A narrower band through the spin box.
    window_->SzerokoscBox->setValue(6);
    QCOMPARE(picture->Band().width, 6.0);
    const auto narrow = measure::BandProfile(photo.image, picture->Band());
    QCOMPARE(window_->Profile().y, narrow->y);
}

void MeasuredTest::pastesTextAndPictures() {
    // Nothing to paste: refused, nothing taken.
    QGuiApplication::clipboard()->clear();
    hooks_->boxes.clear();
    QTest::mouseClick(window_->WklejButton, Qt::LeftButton);
    QCOMPARE(hooks_->boxes.size(), 1);
    QVERIFY(!window_->HasData());

    // Text in nm, through Ctrl+V.
    QGuiApplication::clipboard()->setText(u"nm\tcounts\n500,0\t1\n500,5\t5\n501,0\t2\n"_s);
    QTest::keyClick(window_, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(window_->HasData());
    QCOMPARE(window_->SourceName(), u"schowek"_s);
    QCOMPARE(window_->Profile().x, (std::vector<double>{500.0, 500.5, 501.0}));
    QVERIFY(window_->ZdjecieGroup->isHidden());  // no photo box for numbers
    QStringList names;
    connect(window_, &TWidmoZmierzoneForm::showInComparison, this,
            [&](const QString& name, const measure::Spectrum&) { names << name; });
    QTest::mouseClick(window_->PokazButton, Qt::LeftButton);
    QCOMPARE(names, QStringList{u"schowek"_s});

    // Bad text leaves the last spectrum.
    hooks_->boxes.clear();
    QGuiApplication::clipboard()->setText(u"zupełnie nie widmo"_s);
    QTest::mouseClick(window_->WklejButton, Qt::LeftButton);
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().text,
             QString::fromStdString(measure::MeasurementFromText("zupełnie nie widmo").Message()));
    QCOMPARE(window_->Profile().x, (std::vector<double>{500.0, 500.5, 501.0}));

    // A picture.
    const DrawnPhoto photo = DrawTiltedPhoto();
    QGuiApplication::clipboard()->setImage(photo.image);
    QTest::mouseClick(window_->WklejButton, Qt::LeftButton);
    QVERIFY(window_->ZdjeciePicture->HasImage());
    QVERIFY(!window_->ZdjecieGroup->isHidden());
    QCOMPARE(window_->ZdjeciePicture->Image().size(), photo.image.size());
    QVERIFY(window_->Profile().Size() > 700);
}

void MeasuredTest::zoomsAndScrollsLikeTheOtherWindows() {
    OpenThroughDialog(QString::fromStdString(lampPath_));
    QCOMPARE(window_->View().Lo, 0.0);
    QCOMPARE(window_->View().Hi, 999.0);
    QVERIFY(!window_->LewoButton->isEnabled());
    QTest::mouseClick(window_->PowiekszButton, Qt::LeftButton);
    QCOMPARE(window_->View().Hi - window_->View().Lo, 999.0 / 2.0);
    QTest::mouseClick(window_->PrawoButton, Qt::LeftButton);
    QVERIFY(window_->View().Lo > 999.0 / 4.0);
    QTest::mouseClick(window_->PelneButton, Qt::LeftButton);
    QCOMPARE(window_->View().Lo, 0.0);
    QCOMPARE(window_->View().Hi, 999.0);

    // A range dragged along the profile, then zoomed to; no point is made by a drag.
    const double lo = window_->PlotAxis().PositionAt(60);
    const double hi = window_->PlotAxis().PositionAt(300);
    QTest::mousePress(window_->ProfilPicture, Qt::LeftButton, {}, QPoint(60, 100));
    for (int x = 80; x <= 300; x += 20) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 100),
                         window_->ProfilPicture->mapToGlobal(QPointF(x, 100)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_->ProfilPicture, &move);
    }
    QTest::mouseRelease(window_->ProfilPicture, Qt::LeftButton, {}, QPoint(300, 100));
    QVERIFY(window_->Points().empty());
    QTest::mouseClick(window_->PowiekszButton, Qt::LeftButton);
    QVERIFY2(std::fabs(window_->View().Lo - lo) < 2.0 && std::fabs(window_->View().Hi - hi) < 2.0,
             qPrintable(QStringLiteral("%1 %2").arg(window_->View().Lo).arg(window_->View().Hi)));
    // The peak at 435.8 nm (pixel 143) now spans many columns, and a click still finds its
    // centre.
    ClickProfile(LampPixel(435.833) + 5.0);
    QCOMPARE(window_->Points().size(), std::size_t(1));
    QVERIFY(std::fabs(window_->Points()[0].Position - LampPixel(435.833)) < 0.1);
}

void MeasuredTest::aFitsFrameIsShownLikeAPhoto() {
    const testing_support::RenderedSpectrum spectrum =
        testing_support::Render({{435.833, 1.0}, {546.074, 0.8}, {611.0, 0.5}}, 1.0, 7);
    const std::string path = files_->File("klatka.fits");
    testing_support::WriteFits2D(path, spectrum);
    OpenThroughDialog(QString::fromStdString(path));
    QVERIFY(window_->HasData());
    QVERIFY(window_->ZdjeciePicture->HasImage());
    QVERIFY2(window_->ZrodloLabel->text().contains(u"FITS"_s),
             qPrintable(window_->ZrodloLabel->text()));
    // The first band runs along the frame's middle row, across the lit rows 20..39.
    QCOMPARE(window_->ZdjeciePicture->Band().y0, 29.5);
    QCOMPARE(window_->Profile().Size(), std::size_t(spectrum.axis.pixels));
    const auto top = std::max_element(window_->Profile().y.begin(), window_->Profile().y.end());
    const double at =
        window_->Profile().x[static_cast<std::size_t>(top - window_->Profile().y.begin())];
    QVERIFY2(std::fabs(at - spectrum.axis.Pixel(435.833)) < 2.0, qPrintable(QString::number(at)));
}

// "Pokaż w porównaniu" puts the calibrated spectrum over the comparison's strips, and an element
// the identification names goes under it with its stages; the named element's lines are marked
// over the profile.
void MeasuredTest::theComparisonShowsTheSpectrumAndTheNamedElements() {
    CalibrateLamp();
    QTest::mouseClick(window_->PokazButton, Qt::LeftButton);
    QVERIFY(PorownanieForm);
    QVERIFY(PorownanieForm->isVisible());
    QVERIFY(PorownanieForm->MeasuredStrip());
    QCOMPARE(PorownanieForm->MeasuredStrip()->FileName, u"lampa.csv"_s);
    const measure::Spectrum expected =
        measure::CalibratedSpectrum(window_->Profile(), &*window_->Fit());
    QCOMPARE(PorownanieForm->MeasuredStrip()->Profile.x, expected.x);

    // The calibrated lamp's peaks identified: mercury first.
    ui::TIdentificationPanel* panel = window_->RozpoznaniePanel;
    QVERIFY(!panel->Peaks().peaks.empty());
    QTest::mouseClick(panel->RozpoznajButton, Qt::LeftButton);
    QVERIFY(!panel->Result().ranking.empty());
    const measure::Candidate first = panel->Result().ranking.front();
    QCOMPARE(first.element, 80);
    panel->WynikiTable->setCurrentCell(0, 0);
    QVERIFY(!panel->SelectedMatches().empty());
    // The ranking and the chosen element's lines show all their columns.
    for (const QTableWidget* table : {panel->WynikiTable, panel->LinieTable}) {
        QTRY_COMPARE(table->horizontalScrollBar()->maximum(), 0);
    }
    // Its lines marked over the profile, in the marks' colour, at the top of the plot.
    const render::TCanvas& canvas = window_->Canvas();
    const std::optional<double> at =
        window_->Fit()->Position(panel->SelectedMatches().front().line,
                                 window_->Profile().x.front(), window_->Profile().x.back());
    QVERIFY(at);
    const int x = window_->ColumnOf(*at);
    QVERIFY(x >= 0);
    QCOMPARE(canvas.Pixels(x, TWidmoZmierzoneForm::kPlotTop + 6), render::RGB(255, 110, 200));

    const int before = PorownanieForm->StripCount();
    QTest::keyClick(panel->WynikiTable, Qt::Key_Return);
    QCOMPARE(PorownanieForm->StripCount(), before + 1);
    const TComparisonStrip& added = PorownanieForm->Strip(before);
    QCOMPARE(added.ElementNo, 80);
    for (int stage = 0; stage < 5; ++stage)
        QCOMPARE(added.StageBoxes[static_cast<std::size_t>(stage)]->isChecked(),
                 (first.stages & (1u << stage)) != 0);
    // The measured strip stays on top.
    QVERIFY(PorownanieForm->MeasuredStrip());
}

// Whatever comes next (the same file again, a text in nm, a picture, a scale taken away), nothing
// found on the old spectrum stays: no peaks, no ranking, no marks over the profile, nothing to
// copy or to send to the comparison.
void MeasuredTest::aNewSpectrumClearsTheOldResults() {
    ui::TIdentificationPanel* panel = window_->RozpoznaniePanel;
    const std::vector<std::function<void()>> nexts = {
        [this] { OpenThroughDialog(QString::fromStdString(lampPath_)); },
        [] {
            QGuiApplication::clipboard()->setText(
                u"nm\tcounts\n500,0\t1\n500,5\t5\n501,0\t2\n501,5\t1\n502,0\t1\n"_s);
        },
        [] { QGuiApplication::clipboard()->setImage(DrawTiltedPhoto().image); },
        [this] {
            while (!window_->Points().empty()) QVERIFY(window_->RemovePoint(0));
        },
    };
    for (std::size_t i = 0; i < nexts.size(); ++i) {
        CalibrateLamp();
        QTest::mouseClick(panel->RozpoznajButton, Qt::LeftButton);
        QVERIFY(!panel->Result().ranking.empty());
        panel->WynikiTable->setCurrentCell(0, 0);
        QVERIFY(!panel->SelectedMatches().empty());
        QVERIFY(panel->KopiujWynikiButton->isEnabled());
        const QString before = panel->OpisLabel->text();
        nexts[i]();
        if (i == 1 || i == 2) QTest::mouseClick(window_->WklejButton, Qt::LeftButton);
        QVERIFY(window_->HasData());
        QVERIFY2(panel->Result().ranking.empty(), qPrintable(QString::number(i)));
        QCOMPARE(panel->WynikiTable->rowCount(), 0);
        QCOMPARE(panel->LinieTable->rowCount(), 0);
        QVERIFY(panel->SelectedMatches().empty());
        QVERIFY(!panel->KopiujWynikiButton->isEnabled());
        QVERIFY(!panel->OpisLabel->text().contains(u"Rtęć"_s));
        if (i != 1) QCOMPARE(panel->Peaks().peaks.size(), std::size_t(0));
        // No mark of the old candidate's lines over the profile.
        const render::TCanvas& canvas = window_->Canvas();
        for (int x = 0; x < TWidmoZmierzoneForm::kWidth; ++x)
            QVERIFY(canvas.Pixels(x, TWidmoZmierzoneForm::kPlotTop + 6) !=
                    render::RGB(255, 110, 200));
    }
}

// Each reference line is offered once, with its textbook name where it has one; with two points
// set, a new point's expected line is picked in the list and named in the status line.
void MeasuredTest::theListOffersEachLineOnceAndSuggestsTheExpectedOne() {
    QStringList labels;
    for (int i = 0; i < window_->LinieList->count(); ++i) {
        const QString label = window_->LinieList->itemText(i);
        if (!label.isEmpty()) labels << label;
    }
    QCOMPARE(labels.removeDuplicates(), 0);
    QVERIFY2(labels.contains(u"H I 656,279 (Hα)"_s), qPrintable(labels.join(u" | "_s)));
    QVERIFY(labels.contains(u"H I 486,135 (Hβ)"_s));

    OpenThroughDialog(QString::fromStdString(lampPath_));
    ClickProfile(LampPixel(435.833));
    Pick(u"Hg I 435,833"_s);
    // One point: no scale yet, nothing suggested.
    ClickProfile(LampPixel(546.074) + 2.0);
    QCOMPARE(window_->LinieList->currentIndex(), 0);
    Pick(u"Hg I 546,074"_s);
    ClickProfile(LampPixel(576.960) - 2.0);
    QCOMPARE(window_->LinieList->currentText(), u"Hg I 576,96"_s);
    QVERIFY2(window_->StatusLine->text().contains(u"wskazuje na Hg I 576,96 "_s),
             qPrintable(window_->StatusLine->text()));
    // Only suggested: the point has no wavelength until the list is confirmed.
    QVERIFY(!window_->Points()[2].HasWavelength());
}

void MeasuredTest::nothingNeedsASidewaysScroll_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("photo");
    // The window as it is made on a screen of 1024 × 768 and of 1366 × 768 (room left for the
    // window manager's frame), with a spectrum and with a photo.
    QTest::newRow("1024, spectrum") << QSize(1008, 720) << false;
    QTest::newRow("1024, photo") << QSize(1008, 720) << true;
    QTest::newRow("1366, spectrum") << QSize(1350, 720) << false;
    QTest::newRow("1366, photo") << QSize(1350, 720) << true;
}

void MeasuredTest::nothingNeedsASidewaysScroll() {
    QFETCH(QSize, size);
    QFETCH(bool, photo);
    if (photo) {
        const QString path = QString::fromStdString(files_->File("zdjecie-ekranu.png"));
        QVERIFY(DrawTiltedPhoto().image.save(path));
        OpenThroughDialog(path);
    } else {
        CalibrateLamp();
    }
    QVERIFY(window_->HasData());
    window_->resize(size);
    QApplication::processEvents();
    auto* scroll = window_->findChild<QScrollArea*>(u"ContentScroll"_s);
    QVERIFY(scroll);
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    const QWidget* viewport = scroll->viewport();
    const ui::TIdentificationPanel* panel = window_->RozpoznaniePanel;
    const std::vector<const QWidget*> controls = {
        window_->ProfilPicture, window_->PunktyTable,      window_->LinieList,
        window_->DlugoscEdit,   window_->UstawButton,      window_->AutoKalibracja->KalibrujButton,
        panel->RozpoznajButton, panel->KopiujWynikiButton, panel->WynikiTable,
        panel->PikiTable,       panel->LinieTable};
    for (const QWidget* control : controls) {
        const QRect at(control->mapTo(viewport, QPoint(0, 0)), control->size());
        QVERIFY2(at.left() >= 0 && at.right() < viewport->width(),
                 qPrintable(control->objectName() + u" at "_s + QString::number(at.left()) +
                            u".."_s + QString::number(at.right()) + u" of "_s +
                            QString::number(viewport->width())));
    }
    // Side by side only where both fit.
    const QPoint ranking = window_->RozpoznaniePanel->mapTo(viewport, QPoint(0, 0));
    const QPoint profile = window_->ProfilPicture->mapTo(viewport, QPoint(0, 0));
    QCOMPARE(ranking.x() > profile.x() + window_->ProfilPicture->width(), size.width() > 1300);
}

void MeasuredTest::pointsAndTheBandWithoutAMouse() {
    OpenThroughDialog(QString::fromStdString(lampPath_));
    QVERIFY(window_->HasData());
    // Enter on the profile: a point at the peak nearest the middle.
    window_->ProfilPicture->setFocus();
    QTest::keyClick(window_->ProfilPicture, Qt::Key_Return);
    QCOMPARE(window_->Points().size(), std::size_t(1));
    const double snapped = window_->Points()[0].Position;
    // At a peak's centre, which stays there when snapped again.
    QVERIFY(std::fabs(measure::SnapToPeak(window_->Profile(), snapped).value_or(-1.0) - snapped) <
            0.5);
    // The arrows move it a column, ten with Shift.
    const int column = window_->ColumnOf(snapped);
    QTest::keyClick(window_->ProfilPicture, Qt::Key_Right);
    QCOMPARE(window_->ColumnOf(window_->Points()[0].Position), column + 1);
    QTest::keyClick(window_->ProfilPicture, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(window_->ColumnOf(window_->Points()[0].Position), column - 9);

    // The band on a photo: moved a pixel by an arrow, ten with Shift; Ctrl tilts it.
    const QString path = QString::fromStdString(files_->File("pasmo.png"));
    QVERIFY(DrawTiltedPhoto().image.save(path));
    OpenThroughDialog(path);
    QVERIFY(window_->ZdjeciePicture->HasBand());
    QCOMPARE(window_->ZdjeciePicture->focusPolicy(), Qt::StrongFocus);
    const measure::Band before = window_->ZdjeciePicture->Band();
    QTest::keyClick(window_->ZdjeciePicture, Qt::Key_Down);
    QTest::keyClick(window_->ZdjeciePicture, Qt::Key_Up, Qt::ShiftModifier);
    measure::Band band = window_->ZdjeciePicture->Band();
    QCOMPARE(band.y0, before.y0 - 9.0);
    QCOMPARE(band.y1, before.y1 - 9.0);
    QCOMPARE(band.x0, before.x0);
    QTest::keyClick(window_->ZdjeciePicture, Qt::Key_Down, Qt::ControlModifier);
    band = window_->ZdjeciePicture->Band();
    QCOMPARE(band.y0, before.y0 - 9.0);
    QCOMPARE(band.y1, before.y1 - 8.0);
    // The profile follows the band.
    QCOMPARE(window_->SzerokoscBox->value(), static_cast<int>(band.width));
}

#include "test_measured.moc"

QTEST_MAIN(MeasuredTest)
