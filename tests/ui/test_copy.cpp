/*
 * Tests the main window's two copy commands, one for the spectrum picture and one for the line
 * list, by reading back what lands on the system clipboard. Before each test, init records the
 * working directory, installs the platform hooks and empties the clipboard. A test then builds the
 * windows over a catalogue with UseSmallCatalogue or UseCatalogue, and drives them through
 * MainWindowDriver or by calling the form's copy commands directly. It checks the image and PNG
 * formats, the tab-separated text and the CSV twin, and the messages in the hooks' boxes and
 * exitCodes lists. cleanup tears everything down in reverse order.
 */
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QtTest>
#include <cerrno>
#include <new>

#include "platform/Clipboard.h"
#include "platform/FileAccess.h"
#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/Windows.h"
#include "ui/options/OpcjeForm.h"

using namespace Qt::StringLiterals;
using testing_support::FixtureLine;

namespace {

namespace area = testing_support::area;

// Rows of the copied picture: the spectrum band and the scale band, as in the drawing area.
constexpr int kBandsHeight = area::kScaleTop + 32 - area::kSpectrumTop;

// May return null, which is why every "nothing copied" check is written as a null test or an empty
// format list.
const QMimeData* Copied() { return QGuiApplication::clipboard()->mimeData(); }

// Drops at most one trailing empty piece, so "a\nb\n" gives two rows and "a\nb" also gives two. An
// empty text splits into one empty piece, which is removed, leaving no rows.
QStringList Rows(const QString& text, const QString& end) {
    QStringList rows = text.split(end);
    if (!rows.isEmpty() && rows.back().isEmpty()) rows.removeLast();
    return rows;
}

}  // namespace

// The two copy commands of the main window and what they put on the clipboard.
class CopyTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pictureIsTheDrawingAreaWithItsCaption();
    void lineListOfSodiumAtTheVisibleBand();
    void listFollowsThePictureShownNotTheBoxesSinceTicked();
    void bothAreGreyedInRainbowMode();
    void pictureLeavesTheSelectionMarkInTheWindow();
    void listIsGreyedWithNoLineShownAndItsKeySaysSo();
    void vanishedCatalogueDuringTheListEndsTheProgram();
    void failureInsideTheListReadingCopiesNothing();

private:
    // Switches the working directory to the folder and builds the windows and the driver; the
    // caller keeps any fixture that owns the folder alive.
    void UseCatalogue(const std::string& folder);
    void UseSmallCatalogue();

    // The directory current before the test; cleanup returns to it.
    QString previousDir_;
    // Owns the small fixture catalogue; it is released last, after the directory has moved out of
    // its folder.
    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    std::unique_ptr<testing_support::PlatformHooks> hooks_;
    std::unique_ptr<testing_support::ProgramWindows> windows_;
    std::unique_ptr<testing_support::MainWindowDriver> window_;
    // Not owned; it points into windows_ and is cleared with it.
    TGlownaForma* form_ = nullptr;
};

void CopyTest::init() {
    previousDir_ = QDir::currentPath();
    hooks_ = std::make_unique<testing_support::PlatformHooks>();
    // Emptied here so that a later "nothing copied" check cannot pass or fail on an earlier test's
    // content.
    QGuiApplication::clipboard()->clear();
    QVERIFY(!Copied() || Copied()->formats().isEmpty());
}

void CopyTest::cleanup() {
    // The driver holds a reference to the form, so it goes before the windows that own the form.
    window_.reset();
    windows_.reset();
    form_ = nullptr;
    hooks_.reset();
    // One test installs a read fault that throws; clearing it keeps it from leaking into the next
    // test.
    platform::SetReadFaultHook({});
    QDir::setCurrent(previousDir_);
    catalogue_.reset();
}

void CopyTest::UseCatalogue(const std::string& folder) {
    QDir::setCurrent(QString::fromStdString(folder));
    windows_ = std::make_unique<testing_support::ProgramWindows>(true);
    form_ = windows_->main.get();
    window_ = std::make_unique<testing_support::MainWindowDriver>(*form_);
    // A failed QVERIFY here returns only from this helper; the test itself carries on with the
    // failure recorded.
    QVERIFY(window_->Show());
}

void CopyTest::UseSmallCatalogue() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(std::vector<FixtureLine>{
        {"H", 1, 6562.79, 180},
        {"Na", 1, 3302.37, 90},
        {"Na", 1, 5889.95, 1000, "P"},
        {"Na", 1, 5895.924, 500, "P"},
        {"Na", 2, 5000.0, 40, "hw", 'V'},
        {"Na", 1, 7800.0, 10},
    });
    UseCatalogue(catalogue_->Folder());
}

void CopyTest::pictureIsTheDrawingAreaWithItsCaption() {
    UseSmallCatalogue();
    window_->TypeNumber(u"11"_s);
    window_->SetStage(2, true);
    window_->NextAxis();  // log10
    window_->Start();
    form_->CopySpectrumPicture();
    QCOMPARE(window_->Status(), u"Obraz widma skopiowano do schowka."_s);

    const QMimeData* copied = Copied();
    QVERIFY(copied);
    QVERIFY(copied->hasImage());
    QVERIFY(copied->hasFormat(u"image/png"_s));
    // The copy starts at the spectrum band's top row, so window rows are shifted by kSpectrumTop
    // when compared.
    const QImage picture = qvariant_cast<QImage>(copied->imageData());
    // The bands as drawn, in the canvas's own pixels, and a caption row under them.
    QCOMPARE(picture.width(), area::kWidth);
    // The caption row adds between 10 and 40 pixels below the bands.
    QVERIFY(picture.height() > kBandsHeight + 10);
    QVERIFY(picture.height() < kBandsHeight + 40);
    QCOMPARE(picture.copy(0, 0, area::kWidth, kBandsHeight).convertToFormat(QImage::Format_RGB32),
             window_->Picture()
                 .copy(0, area::kSpectrumTop, area::kWidth, kBandsHeight)
                 .convertToFormat(QImage::Format_RGB32));
    // The PNG twin holds the same pixels.
    QCOMPARE(
        QImage::fromData(copied->data(u"image/png"_s), "PNG").convertToFormat(QImage::Format_RGB32),
        picture.convertToFormat(QImage::Format_RGB32));

    // Sodium's D2 line, lit in the copy at its column of the log10 axis.
    int column = -1;
    // Stops at the first column holding exactly one line, the one at 588.995 nm.
    for (int x = 0; x < area::kWidth && column < 0; ++x) {
        const state::TLinia lines = window_->ColumnLines(x);
        if (lines.Count == 1 && qAbs(lines.Wavelength - 588.995) < 1e-9) column = x;
    }
    QVERIFY(column > 0);
    // Row kSpectrumRow of the window sits kSpectrumTop rows higher in the copy.
    const QColor lit = picture.pixelColor(column, area::kSpectrumRow - area::kSpectrumTop);
    QVERIFY(lit.rgb() != qRgb(0, 0, 0));
    QCOMPARE(lit, window_->Pixel(column));

    // The caption: scale-coloured text on black, clear of every edge.
    QCOMPARE(form_->SpectrumCaption(), u"Sód (Na) I, II — 380–780 nm, oś log10"_s);
    const QRgb scale = qRgb(255, 255, 0);
    int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
    // Scans only the caption rows. Any non-black pixel must be exactly the scale yellow, with no
    // blended edge colours, and each one widens the caption's bounding box.
    for (int y = kBandsHeight; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y) & 0xFFFFFF;
            if (pixel == (qRgb(0, 0, 0) & 0xFFFFFF)) continue;
            QCOMPARE(pixel, scale & 0xFFFFFF);
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    QVERIFY(right > left + 150);  // some forty letters
    QVERIFY(left >= 2);
    QVERIFY(right < picture.width() - 2);
    // Strictly greater, so at least one black row separates the bands from the text.
    QVERIFY(top > kBandsHeight);
    QVERIFY(bottom < picture.height() - 1);
}

void CopyTest::lineListOfSodiumAtTheVisibleBand() {
    const std::string& full = testing_support::FullCatalogue();
    // The full line list is optional; without it the test is skipped rather than failed.
    if (full.empty()) QSKIP(testing_support::kNoLineList);
    UseCatalogue(QFileInfo(QString::fromStdString(full)).absolutePath().toStdString());
    window_->TypeNumber(u"11"_s);
    window_->Start();
    form_->CopyLineList();
    QCOMPARE(window_->Status(), u"Listę 18 linii skopiowano do schowka."_s);

    const QMimeData* copied = Copied();
    QVERIFY(copied);
    const QStringList rows = Rows(copied->text(), u"\n"_s);
    QCOMPARE(rows.size(), 1 + 18);
    QCOMPARE(rows[0],
             u"pierwiastek\tstopień jonizacji\tdługość fali (nm)\tośrodek\tnatężenie względne\t"
             u"opis"_s);
    // Rows run by wavelength: the first and last data rows hold the band's shortest and longest
    // sodium lines, 432.462 and 616.0747 nm. A missing description leaves a trailing tab.
    QCOMPARE(rows[1], u"Sód (Na)\tI\t432.462\tpowietrze\t1\t"_s);
    QVERIFY(rows.contains(
        u"Sód (Na)\tI\t588.995\tpowietrze\t1000\tlinia trwała, D2 (linia Fraunhofera)"_s));
    QVERIFY(rows.contains(
        u"Sód (Na)\tI\t589.5924\tpowietrze\t500\tlinia trwała, D1 (linia Fraunhofera)"_s));
    QCOMPARE(rows[18], u"Sód (Na)\tI\t616.0747\tpowietrze\t3\t"_s);

    // The comma-separated twin: the same rows, a point for the decimals.
    QVERIFY(copied->hasFormat(u"text/csv"_s));
    // The CSV rows end in CRLF, and a description containing a comma is put in double quotes.
    const QStringList csv = Rows(QString::fromUtf8(copied->data(u"text/csv"_s)), u"\r\n"_s);
    QCOMPARE(csv.size(), 1 + 18);
    QCOMPARE(csv[0],
             u"pierwiastek,stopień jonizacji,długość fali (nm),ośrodek,natężenie względne,opis"_s);
    QCOMPARE(csv[1], u"Sód (Na),I,432.462,powietrze,1,"_s);
    QVERIFY(csv.contains(
        u"Sód (Na),I,588.995,powietrze,1000,\"linia trwała, D2 (linia Fraunhofera)\""_s));
    QCOMPARE(csv[18], u"Sód (Na),I,616.0747,powietrze,3,"_s);

    // The list and the picture count the same lines.
    int counted = 0;
    // Summing the per-column counts over all columns must give the same 18 lines as the list.
    for (int x = 0; x < state::kColumnCount; ++x) counted += window_->ColumnLines(x).Count;
    QCOMPARE(counted, 18);

    // In ångströms the numbers and the header follow the unit.
    window_->SwitchUnit();
    form_->CopyLineList();
    const QStringList angstroms = Rows(Copied()->text(), u"\n"_s);
    QCOMPARE(angstroms.size(), 1 + 18);
    QVERIFY(angstroms[0].contains(u"długość fali (Å)"_s));
    QCOMPARE(angstroms[1], u"Sód (Na)\tI\t4324.62\tpowietrze\t1\t"_s);
    // No message box was raised along the whole path.
    QVERIFY(hooks_->boxes.isEmpty());
}

void CopyTest::listFollowsThePictureShownNotTheBoxesSinceTicked() {
    UseSmallCatalogue();
    // With automatic repaint off, ticks take effect only on the next Start.
    window_->SetOptions(testing_support::OptionsChoice().AutoRepaint(false));
    window_->TypeNumber(u"11"_s);
    window_->Start();
    // Without automatic repaints the new tick waits for the next picture; so does the list.
    window_->SetStage(2, true);
    form_->CopyLineList();
    QCOMPARE(Rows(Copied()->text(), u"\n"_s).size(), 1 + 2);
    QCOMPARE(form_->SpectrumCaption(), u"Sód (Na) I — 380–780 nm, oś liniowa"_s);

    window_->Start();
    form_->CopyLineList();
    const QStringList rows = Rows(Copied()->text(), u"\n"_s);
    QCOMPARE(rows.size(), 1 + 3);
    QCOMPARE(form_->SpectrumCaption(), u"Sód (Na) I, II — 380–780 nm, oś liniowa"_s);
    QVERIFY(rows.contains(u"Sód (Na)\tII\t500\tpróżnia\t40\trozmyta, szeroka"_s));
    const QString csv = QString::fromUtf8(Copied()->data(u"text/csv"_s));
    // The 5000 Å line is the shortest, so it is the first data row, framed by the header's CRLF
    // and the next row's. Its description is quoted because it contains a comma.
    QVERIFY(csv.contains(u"\r\nSód (Na),II,500,próżnia,40,\"rozmyta, szeroka\"\r\n"_s));
}

void CopyTest::bothAreGreyedInRainbowMode() {
    UseSmallCatalogue();
    // Before any Start both commands are greyed, and calling them leaves the clipboard empty.
    QVERIFY(!form_->CopyCommandsEnabled());
    // Called anyway, they copy nothing.
    form_->CopySpectrumPicture();
    form_->CopyLineList();
    QVERIFY(!Copied() || Copied()->formats().isEmpty());

    window_->Start();
    QVERIFY(form_->CopyCommandsEnabled());
    window_->Rainbow();
    QVERIFY(!form_->CopyCommandsEnabled());
    window_->ShowVisibleBand();
    QVERIFY(form_->CopyCommandsEnabled());
    QVERIFY(hooks_->boxes.isEmpty());
}

void CopyTest::pictureLeavesTheSelectionMarkInTheWindow() {
    UseSmallCatalogue();
    window_->TypeNumber(u"11"_s);
    window_->Start();
    window_->PressShortcut(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window_->Status(), u"Obraz widma skopiowano do schowka."_s);
    const QImage clean =
        qvariant_cast<QImage>(Copied()->imageData()).convertToFormat(QImage::Format_RGB32);
    // The axis row of the window, expressed in the copy's rows.
    const int axisRow = area::kScaleTop - area::kSpectrumTop;
    for (int x = 100; x < 300; x += 50) {
        QCOMPARE(clean.pixelColor(x, axisRow), window_->Pixel(x, area::kScaleTop));
    }

    // A range dragged out and not zoomed to: its mark stands on the axis in the window, inverted.
    window_->Drag(100, {200, 300}, 300);
    QVERIFY(window_->CurrentSelection().ready);
    for (int x = 100; x < 300; x += 50) {
        QVERIFY2(window_->Pixel(x, area::kScaleTop) != clean.pixelColor(x, axisRow),
                 qPrintable(QString::number(x)));
    }

    // The copy is the picture without it, pixel for pixel, and the window keeps its mark and
    // its selection for the next zoom.
    const QImage marked = window_->Picture().copy();
    window_->PressShortcut(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(qvariant_cast<QImage>(Copied()->imageData()).convertToFormat(QImage::Format_RGB32),
             clean);
    QCOMPARE(QImage::fromData(Copied()->data(u"image/png"_s), "PNG")
                 .convertToFormat(QImage::Format_RGB32),
             clean);
    // Copying must neither erase the mark nor repaint the window.
    QCOMPARE(window_->Picture(), marked);
    QVERIFY(window_->CurrentSelection().ready);
    window_->ZoomIn();
    // The shown band spans 400 nm (380–780); zooming to the kept selection must narrow it.
    QVERIFY(window_->View().hi - window_->View().lo < 400.0);
    QVERIFY(hooks_->boxes.isEmpty());
}

void CopyTest::listIsGreyedWithNoLineShownAndItsKeySaysSo() {
    UseSmallCatalogue();
    // Hydrogen with only its second stage ticked: an element picture without a line.
    window_->TypeNumber(u"1"_s);
    window_->SetStage(2, true);
    window_->SetStage(1, false);
    window_->Start();
    QVERIFY(form_->CopyCommandsEnabled());
    QVERIFY(!form_->LineListEnabled());

    window_->OpenSystemMenu();
    // The menu opens asynchronously, hence the retrying check.
    QTRY_VERIFY(window_->SystemMenu()->isVisible());
    QVERIFY(window_->MenuItem(u"CopyPictureCommand"_s)->isEnabled());
    QVERIFY(!window_->MenuItem(u"CopyListCommand"_s)->isEnabled());
    window_->SystemMenu()->hide();

    // Its key copies nothing and says why; so does the command called anyway.
    window_->PressShortcut(Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window_->Status(),
             u"Brak linii do skopiowania: w tym zakresie nie widać żadnej linii."_s);
    QVERIFY(!Copied() || Copied()->formats().isEmpty());
    // Overwrites the status so the next comparison proves that CopyLineList wrote the message
    // itself.
    window_->MarkStatus(u"-"_s);
    form_->CopyLineList();
    QCOMPARE(window_->Status(),
             u"Brak linii do skopiowania: w tym zakresie nie widać żadnej linii."_s);
    QVERIFY(!Copied() || Copied()->formats().isEmpty());

    // With its line shown the item is back and the key copies the list.
    window_->SetStage(1, true);
    window_->Start();
    QVERIFY(form_->LineListEnabled());
    window_->OpenSystemMenu();
    QTRY_VERIFY(window_->SystemMenu()->isVisible());
    QVERIFY(window_->MenuItem(u"CopyListCommand"_s)->isEnabled());
    window_->SystemMenu()->hide();
    window_->PressShortcut(Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    // Only the 6562.79 Å hydrogen line is shown, so the list has one row.
    QCOMPARE(window_->Status(), u"Listę 1 linii skopiowano do schowka."_s);
    QCOMPARE(Rows(Copied()->text(), u"\n"_s).size(), 1 + 1);
    QVERIFY(hooks_->boxes.isEmpty());
}

void CopyTest::vanishedCatalogueDuringTheListEndsTheProgram() {
    UseSmallCatalogue();
    window_->TypeNumber(u"11"_s);
    window_->Start();
    // Removed after Start, so the file is missing only when the list command reads it again.
    QVERIFY(QFile::remove(QString::fromStdString(catalogue_->Path())));
    form_->CopyLineList();
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"GetLastError"_s);
    // The box text begins with the system's text for "no such file", and exit code 1 is recorded
    // instead of the process ending.
    QVERIFY(hooks_->boxes.front().text.startsWith(
        QString::fromStdString(platform::SystemErrorText(ENOENT))));
    QCOMPARE(hooks_->exitCodes, std::vector<int>{1});
    QVERIFY(!Copied() || Copied()->formats().isEmpty());
}

void CopyTest::failureInsideTheListReadingCopiesNothing() {
    UseSmallCatalogue();
    window_->TypeNumber(u"11"_s);
    window_->Start();
    // Every catalogue read now throws. The result is a single Ok box with an information icon, no
    // exit code and nothing copied.
    platform::SetReadFaultHook([] { throw std::bad_alloc(); });
    form_->CopyLineList();
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"File Error"_s);
    QCOMPARE(hooks_->boxes.front().text,
             u"Nie powiodła się jedna z następujących operacji na pliku z danymi: Open, Seek, "
             u"Read, Close."_s);
    QCOMPARE(hooks_->boxes.front().buttons, platform::Buttons::Ok);
    QCOMPARE(hooks_->boxes.front().icon, platform::Icon::Information);
    QVERIFY(hooks_->exitCodes.empty());
    QVERIFY(!Copied() || Copied()->formats().isEmpty());
}

QTEST_MAIN(CopyTest)
#include "test_copy.moc"
