/*
 * Drives the comparison window through its own controls beside the main window, and checks its
 * picture, view and messages against what the main window shows for the same element and settings.
 * Each test starts the program on a catalogue folder: either the small fixture built once in
 * initTestCase, or the full line list, with the test skipped when that list is absent. It then
 * opens the comparison through the fixture and compares canvas pixels, per-column brightness and
 * texts. StripRow and LitColumns read single rows of the stack's canvas. cleanup ends the program
 * and clears the help and read-fault hooks after every test function.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>
#include <cerrno>
#include <new>
#include <set>

#include "platform/FileAccess.h"
#include "render/Mapping.h"
#include "render/Picture.h"
#include "support/CatalogFixture.h"
#include "support/ComparisonFixture.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/Windows.h"
#include "ui/Help.h"
#include "ui/compare/PorownanieForm.h"
#include "view/Comparison.h"
#include "view/Inspector.h"

using namespace Qt::StringLiterals;
using testing_support::FixtureLine;
using testing_support::MainWindowDriver;
using testing_support::OptionsChoice;
using testing_support::PointAt;
using testing_support::VisibleColumn;

namespace {

// A row in the middle of strip i's band, in the stack's picture.
int StripRow(int strip) {
    // A layout of strip + 1 strips is the smallest one that has a band for this strip. The tests
    // read the same row in taller stacks, so they rely on a band's place not depending on how many
    // strips follow it.
    const render::TBand band = view::TStackLayout{strip + 1}.StripBand(strip);
    // Integer midpoint of a band whose Bottom is exclusive (loops below run y < Bottom); for
    // example, Top 16 and Bottom 56 give row 36.
    return (band.Top + band.Bottom) / 2;
}

// The columns of strip i that are not black (emission).
std::set<int> LitColumns(const TPorownanieForm& compare, int strip) {
    // A std::set is ordered, so it compares directly with the expected column sets in the tests.
    std::set<int> lit;
    for (int x = 0; x < view::TStackLayout::kWidth; ++x) {
        // Any colour but pure black counts. In emission a column is lit only where a line falls,
        // which is why the tests call this only on emission pictures.
        if (compare.Canvas().Pixels(x, StripRow(strip)) != render::clBlack) lit.insert(x);
    }
    return lit;
}

}  // namespace

// The "Porównanie widm" window, driven through its real controls, beside the main window.
class CompareTest : public testing_support::ComparisonFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void opensWithOneStripOfTheMainWindow();
    void oneStripIsTheMainWindowsPictureColumnForColumn();
    void stackedStripsShowOnlyTheirOwnLines();
    void knownLinesOnTheFullCatalogue();
    void absorptionDarkensTheSodiumColumnsOfTheRainbow();
    void aNinthStripIsRefused();
    void removingAStripAndTheLastStays();
    void zoomAndScrollAgreeWithTheMainWindow();
    void fullRangeIsTheUnionOfTheStripsExtents();
    void aDraggedRangeAgreesWithTheMainWindow_data();
    void aDraggedRangeAgreesWithTheMainWindow();
    void thePointerDescribesTheStripUnderIt();
    void followsTheUnitOfTheOptions();
    void copiesTheWholeStack();
    void vanishedCatalogueEndsTheProgram();
    void failureInsideTheReadingIsReported();
    void f1OpensItsHelpTopicAndEscCloses();
};

void CompareTest::initTestCase() {
    // Wavelengths are in ångströms (4861.33 shows as 486.133 nm), the second field is the
    // ionisation stage and the last the line's strength. Iron's 3000 and 9000 Å lines widen its
    // full range past sodium's 3302.37–8183.26 Å, which in turn encloses hydrogen's
    // 4861.33–6562.79 Å.
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(std::vector<FixtureLine>{
        {"H", 1, 4861.33, 80},
        {"H", 1, 6562.79, 180},
        {"He", 1, 4471.48, 200},
        {"He", 1, 5875.6148, 500},
        {"He", 2, 4685.7, 300},
        {"Na", 1, 3302.37, 90},
        {"Na", 1, 5889.95, 1000},
        {"Na", 1, 5895.924, 500},
        {"Na", 1, 8183.26, 200},
        {"Fe", 1, 3000.0, 10},
        {"Fe", 1, 4045.81, 300},
        {"Fe", 1, 5269.54, 200},
        {"Fe", 2, 5018.44, 100},
        {"Fe", 1, 9000.0, 10},
    });
}

void CompareTest::cleanup() {
    // Runs after every test function, and is also called by hand between loop cases. Resetting
    // both hooks here keeps a hook set by one test from firing in the next.
    EndProgram();
    SetHelpHook({});
    platform::SetReadFaultHook({});
}

void CompareTest::opensWithOneStripOfTheMainWindow() {
    StartProgram(catalogue_->Folder());
    main_->PickName(u"Sód"_s);
    main_->SetStage(2, true);
    main_->Start();
    main_->SetExposure(70);
    QVERIFY(OpenComparison());

    QCOMPARE(compare_->windowTitle(), u"Porównanie widm"_s);
    QVERIFY(!compare_->isModal());
    QVERIFY(compare_->isWindow());
    // Equal cache keys mean the comparison carries the main window's own icon data, not just an
    // icon that looks alike.
    QCOMPARE(compare_->windowIcon().cacheKey(), form_->windowIcon().cacheKey());
    QCOMPARE(compare_->StripCount(), 1);
    // 11 is sodium's atomic number; the name and symbol lists must show the same element.
    QCOMPARE(compare_->Strip(0).ElementNo, 11);
    QCOMPARE(compare_->Strip(0).NameList->currentText(), u"Sód"_s);
    QCOMPARE(compare_->Strip(0).SymbolList->currentText(), u"Na"_s);
    QVERIFY(compare_->Strip(0).StageBoxes[0]->isChecked());
    QVERIFY(compare_->Strip(0).StageBoxes[1]->isChecked());
    QVERIFY(!compare_->Strip(0).StageBoxes[2]->isChecked());
    QCOMPARE(compare_->Strip(0).StageBoxes[1]->text(), u"II"_s);
    QCOMPARE(compare_->NaswietlenieSlider->value(), 70);
    QVERIFY(compare_->EmisjaButton->isChecked());
    QVERIFY(compare_->KolorBox->isChecked());
    QCOMPARE(compare_->View().Lo, main_->View().lo);
    QCOMPARE(compare_->View().Hi, main_->View().hi);
    // A lone strip cannot be removed, so its button stays disabled.
    QVERIFY(!compare_->Strip(0).RemoveButton->isEnabled());
    // One strip's 56 rows, written as 16 + 40, plus 32 rows of scale. Every height in these tests
    // follows strips × 56 + 32.
    QCOMPARE(compare_->Canvas().Height(), 16 + 40 + 32);
    QCOMPARE(compare_->StatusLine->text(), u"OK."_s);

    // The command again brings the same window forward, strips and all.
    Click(compare_->DodajButton);
    main_->OpenComparison();
    // The command showed the very object the fixture opened, and did not create a second window.
    QCOMPARE(PorownanieForm, compare_);
    QCOMPARE(compare_->StripCount(), 2);
    // Closed and opened again, it is as it was: only the first opening starts from the main
    // window.
    compare_->close();
    // A new pick in the main window must not reach the reopened window, which keeps sodium and
    // both strips.
    main_->PickName(u"Wodór"_s);
    main_->OpenComparison();
    QCOMPARE(compare_->StripCount(), 2);
    QCOMPARE(compare_->Strip(0).ElementNo, 11);
}

void CompareTest::oneStripIsTheMainWindowsPictureColumnForColumn() {
    // Empty when the full line list is not available, in which case the test is skipped.
    const std::string& full = testing_support::FullCatalogue();
    if (full.empty()) QSKIP(testing_support::kNoLineList);
    struct Case {
        const char* name;
        bool fullRange;
        bool colour;
    };
    const Case cases[] = {{"Żelazo", true, true}, {"Neon", false, true}, {"Rtęć", false, false}};
    for (const Case& c : cases) {
        // The catalogue folder is the path up to the last '/'.
        StartProgram(full.substr(0, full.rfind('/')));
        main_->PickName(QString::fromUtf8(c.name));
        // All five stages are ticked so that every line of the element takes part.
        for (int stage = 1; stage <= 5; ++stage) main_->SetStage(stage, true);
        main_->Start();
        if (c.fullRange) main_->ShowFullRange();
        if (!c.colour) main_->ToggleColour();
        main_->SetExposure(65);
        QVERIFY(OpenComparison());
        // Repaint before reading, so that the canvas reflects the settings just copied from the
        // main window.
        compare_->Repaint();

        const int row = StripRow(0);
        int lit = 0;
        for (int x = 0; x < view::TStackLayout::kWidth; ++x) {
            // Column for column: both the pixel colour and the brightness summed from the lines
            // must match the main window's.
            QCOMPARE(compare_->Canvas().Pixels(x, row),
                     render::FromQColor(main_->Pixel(x, testing_support::area::kSpectrumRow)));
            QCOMPARE(compare_->Strip(0).Columns[static_cast<std::size_t>(x)].Brightness,
                     main_->ColumnLines(x).Brightness);
            if (compare_->Canvas().Pixels(x, row) != render::clBlack) ++lit;
        }
        // More than ten lit columns keeps a blank picture from passing the equality checks above.
        QVERIFY2(lit > 10, c.name);
        // The whole band of the strip, and the scale as the main window draws it.
        for (int x = 0; x < view::TStackLayout::kWidth; x += 7) {
            // The main window's column top to bottom. Every row of the strip's band must equal its
            // first pixel, so the strip is uniform down its height.
            const QList<QColor> column = main_->ColumnPixels(x);
            const render::TBand band = compare_->Layout().StripBand(0);
            for (int y = band.Top; y < band.Bottom; ++y)
                QCOMPARE(compare_->Canvas().Pixels(x, y), render::FromQColor(column.front()));
            const render::TBand scale = compare_->Layout().ScaleBand();
            // The scale is compared row by row, offset from the main window's scale top.
            for (int dy = 0; dy < scale.Bottom - scale.Top; ++dy) {
                QCOMPARE(
                    compare_->Canvas().Pixels(x, scale.Top + dy),
                    render::FromQColor(main_->Pixel(x, testing_support::area::kScaleTop + dy)));
            }
        }
        // Each case starts the program afresh, so the previous one is ended first.
        cleanup();
    }
}

void CompareTest::stackedStripsShowOnlyTheirOwnLines() {
    StartProgram(catalogue_->Folder());
    main_->PickName(u"Wodór"_s);
    main_->Start();
    QVERIFY(OpenComparison());
    AddStrips(2);
    Pick(1, u"Hel"_s);
    Pick(2, u"Sód"_s);
    QCOMPARE(compare_->StripCount(), 3);
    QCOMPARE(compare_->Strip(1).SymbolList->currentText(), u"He"_s);
    QCOMPARE(compare_->Strip(2).SymbolList->currentText(), u"Na"_s);
    // The main window showed the visible band after Start, and the comparison starts from its
    // view.
    QCOMPARE(compare_->View().Lo, 380.0);
    QCOMPARE(compare_->View().Hi, 780.0);

    // Stage I only: helium's ionised line at 468.57 nm stays dark.
    const std::set<int> hydrogen{VisibleColumn(486.133), VisibleColumn(656.279)};
    const std::set<int> helium{VisibleColumn(447.148), VisibleColumn(587.56148)};
    const std::set<int> sodium{VisibleColumn(588.995), VisibleColumn(589.5924)};
    // With 632 columns over 400 nm, (656.279 − 380) × 632 / 400 ≈ 436.5, truncated to 436.
    QCOMPARE(VisibleColumn(656.279), 436);
    QCOMPARE(VisibleColumn(587.56148), 327);
    QCOMPARE(sodium, (std::set<int>{330, 331}));
    QCOMPARE(LitColumns(*compare_, 0), hydrogen);
    QCOMPARE(LitColumns(*compare_, 1), helium);
    QCOMPARE(LitColumns(*compare_, 2), sodium);

    // Ticking helium's stage II brings its ionised line, in its strip only.
    Click(compare_->Strip(1).StageBoxes[1]);
    // 468.57 nm is a stage-2 line in the fixture, so it appears only once that box is ticked.
    QVERIFY(LitColumns(*compare_, 1).count(VisibleColumn(468.57)));
    QCOMPARE(LitColumns(*compare_, 0), hydrogen);
    QCOMPARE(LitColumns(*compare_, 2), sodium);

    // The labels are written over the strips, in the scale's colour.
    bool labelled = false;
    // Rows kPitch + 2 to kPitch + 13 lie in the second strip's label area. A single yellow pixel
    // in its first 80 columns is enough.
    for (int x = 0; x < 80 && !labelled; ++x)
        for (int y = 2; y < 14; ++y)
            labelled = labelled || compare_->Canvas().Pixels(x, view::TStackLayout::kPitch + y) ==
                                       render::clYellow;
    QVERIFY(labelled);
}

void CompareTest::knownLinesOnTheFullCatalogue() {
    const std::string& full = testing_support::FullCatalogue();
    if (full.empty()) QSKIP(testing_support::kNoLineList);
    StartProgram(full.substr(0, full.rfind('/')));
    main_->PickName(u"Wodór"_s);
    main_->Start();
    QVERIFY(OpenComparison());
    AddStrips(2);
    Pick(1, u"Hel"_s);
    Pick(2, u"Sód"_s);
    QVERIFY(LitColumns(*compare_, 0).count(436));  // Hα
    QVERIFY(LitColumns(*compare_, 1).count(327));  // He 587.56
    QVERIFY(LitColumns(*compare_, 2).count(330));  // Na D2
    QVERIFY(LitColumns(*compare_, 2).count(331));  // Na D1
    // No strip may show another element's lines: hydrogen has none at the helium or sodium
    // columns, and sodium none at Hα.
    QVERIFY(!LitColumns(*compare_, 0).count(327));
    QVERIFY(!LitColumns(*compare_, 0).count(330));
    QVERIFY(!LitColumns(*compare_, 2).count(436));
}

void CompareTest::absorptionDarkensTheSodiumColumnsOfTheRainbow() {
    // Start is never pressed, so the main window still shows its rainbow, the reference for the
    // absorbed strip.
    StartProgram(catalogue_->Folder());
    // The main window shows the rainbow of the visible band until Start.
    main_->PickName(u"Sód"_s);
    QVERIFY(OpenComparison());
    // Absorption draws the lines as darkening of the rainbow instead of brightness on black.
    Click(compare_->AbsorpcjaButton);
    QVERIFY(compare_->Absorption());

    const int row = StripRow(0);
    for (int x = 0; x < view::TStackLayout::kWidth; ++x) {
        const render::TColor rainbow =
            render::FromQColor(main_->Pixel(x, testing_support::area::kSpectrumRow));
        const render::TColor strip = compare_->Canvas().Pixels(x, row);
        // Columns 330 and 331 hold the sodium D lines; they must be darker in red and green than
        // the rainbow there.
        if (x == 330 || x == 331) {
            QVERIFY2(render::GetRValue(strip) < render::GetRValue(rainbow),
                     qPrintable(QString::number(x)));
            QVERIFY(render::GetGValue(strip) < render::GetGValue(rainbow));
            const std::int32_t brightness =
                compare_->Strip(0).Columns[static_cast<std::size_t>(x)].Brightness;
            QVERIFY(brightness > 0);
            // Only the low 24 colour bits are compared, so any flag in the top byte is ignored.
            QCOMPARE(strip & 0xFFFFFFu, render::AbsorbedColour(rainbow, brightness) & 0xFFFFFFu);
        } else {
            // Columns without a line must keep the rainbow's colour exactly.
            QCOMPARE(strip, rainbow);
        }
    }
    // The stronger D2 line is the darker one.
    QVERIFY(render::GetRValue(compare_->Canvas().Pixels(330, row)) <
            render::GetRValue(compare_->Canvas().Pixels(331, row)));

    // More exposure, darker lines; emission again, the lines bright on black.
    const render::TColor before = compare_->Canvas().Pixels(331, row);
    // Moving the slider redraws at once, with no extra click. A stronger exposure darkens D1
    // further.
    compare_->NaswietlenieSlider->setValue(90);
    QVERIFY(render::GetRValue(compare_->Canvas().Pixels(331, row)) < render::GetRValue(before));
    Click(compare_->EmisjaButton);
    // Back in emission, only the two sodium columns are lit.
    QCOMPARE(LitColumns(*compare_, 0), (std::set<int>{330, 331}));
}

void CompareTest::aNinthStripIsRefused() {
    StartProgram(catalogue_->Folder());
    QVERIFY(OpenComparison());
    // The one opened strip plus seven added gives eight, the limit, and no warning is recorded on
    // the way.
    AddStrips(7);
    QCOMPARE(compare_->StripCount(), 8);
    QVERIFY(hooks_->boxes.isEmpty());
    // 8 × 56 + 32 = 480 rows, and the picture widget grows to the same height.
    QCOMPARE(compare_->Canvas().Height(), 8 * 56 + 32);
    QCOMPARE(compare_->Picture->height(), 8 * 56 + 32);

    // A ninth strip is refused with one information box; the count stays at eight.
    Click(compare_->DodajButton);
    QCOMPARE(compare_->StripCount(), 8);
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"Uwaga"_s);
    QCOMPARE(hooks_->boxes.front().text,
             u"Można porównać najwyżej 8 pierwiastków naraz. Usuń jeden z pasków, żeby dodać "
             u"inny."_s);
    QCOMPARE(hooks_->boxes.front().icon, platform::Icon::Information);
    // The window still fits its eight strips and their controls.
    QVERIFY(compare_->Strip(7).Controls->isVisible());
    // The eighth strip's controls must be shown and end no lower than the picture.
    QVERIFY(compare_->Strip(7).Controls->geometry().bottom() <=
            compare_->Picture->geometry().bottom());
}

void CompareTest::removingAStripAndTheLastStays() {
    StartProgram(catalogue_->Folder());
    QVERIFY(OpenComparison());
    AddStrips(2);
    Pick(1, u"Hel"_s);
    Pick(2, u"Sód"_s);
    // Removing the middle (helium) strip moves sodium up from index 2 to index 1.
    Click(compare_->Strip(1).RemoveButton);
    QCOMPARE(compare_->StripCount(), 2);
    // No element was picked, so the first strip came from the main window's element number 1.
    QCOMPARE(compare_->Strip(0).ElementNo, 1);
    QCOMPARE(compare_->Strip(1).ElementNo, 11);
    QCOMPARE(compare_->Canvas().Height(), 2 * 56 + 32);
    QCOMPARE(LitColumns(*compare_, 1), (std::set<int>{330, 331}));
    // With hydrogen removed, sodium is left alone, and its button is disabled again.
    Click(compare_->Strip(0).RemoveButton);
    QCOMPARE(compare_->StripCount(), 1);
    QCOMPARE(compare_->Strip(0).ElementNo, 11);
    QVERIFY(!compare_->Strip(0).RemoveButton->isEnabled());
}

void CompareTest::zoomAndScrollAgreeWithTheMainWindow() {
    StartProgram(catalogue_->Folder());
    main_->PickName(u"Żelazo"_s);
    main_->Start();
    QVERIFY(OpenComparison());
    // Each step pairs a main-window action with the comparison's matching button, called and
    // clicked in turn.
    const struct {
        void (MainWindowDriver::*main)();
        QPushButton* TPorownanieForm::*compare;
    } steps[] = {
        {&MainWindowDriver::ZoomIn, &TPorownanieForm::PowiekszButton},
        {&MainWindowDriver::ZoomIn, &TPorownanieForm::PowiekszButton},
        {&MainWindowDriver::ScrollLeft, &TPorownanieForm::LewoButton},
        {&MainWindowDriver::ZoomOut, &TPorownanieForm::ZmniejszButton},
        {&MainWindowDriver::ScrollRight, &TPorownanieForm::PrawoButton},
        {&MainWindowDriver::ZoomOut, &TPorownanieForm::ZmniejszButton},
        {&MainWindowDriver::ZoomOut, &TPorownanieForm::ZmniejszButton},
        {&MainWindowDriver::ScrollLeft, &TPorownanieForm::LewoButton},
        {&MainWindowDriver::ScrollLeft, &TPorownanieForm::LewoButton},
    };
    int step = 0;
    for (const auto& s : steps) {
        (main_.get()->*s.main)();
        Click(compare_->*s.compare);
        QVERIFY2(compare_->View().Lo == main_->View().lo, qPrintable(QString::number(step)));
        QVERIFY2(compare_->View().Hi == main_->View().hi, qPrintable(QString::number(step)));
        // At the ends of the range both windows disable the same scroll buttons.
        QCOMPARE(compare_->LewoButton->isEnabled(), main_->IsEnabled(u"ScLeftButton"_s));
        QCOMPARE(compare_->PrawoButton->isEnabled(), main_->IsEnabled(u"ScRightButton"_s));
        ++step;
    }
    QCOMPARE(hooks_->beeps % 2, 0);  // each limit beeps in both windows
    // After all the steps, a sample column's brightness still matches the main window's.
    QCOMPARE(compare_->Strip(0).Columns[100].Brightness, main_->ColumnLines(100).Brightness);

    // The visible band again.
    main_->ShowVisibleBand();
    Click(compare_->WidzialneButton);
    QCOMPARE(compare_->View().Lo, 380.0);
    QCOMPARE(compare_->View().Hi, 780.0);
}

void CompareTest::fullRangeIsTheUnionOfTheStripsExtents() {
    StartProgram(catalogue_->Folder());
    // Each element's full range as the main window computes it.
    const auto fullRangeOf = [this](const QString& name) {
        main_->PickName(name);
        main_->ShowFullRange();
        return main_->View();
    };
    const testing_support::Range hydrogen = fullRangeOf(u"Wodór"_s);
    const testing_support::Range sodium = fullRangeOf(u"Sód"_s);
    const testing_support::Range iron = fullRangeOf(u"Żelazo"_s);

    // Hydrogen is picked last, so the comparison opens with a hydrogen strip.
    main_->PickName(u"Wodór"_s);
    QVERIFY(OpenComparison());
    QVERIFY(compare_->PelneButton->isChecked());  // as the main window's pair shows
    // The click sets the view to the stack's full range, which here is hydrogen's alone.
    Click(compare_->PelneButton);
    QCOMPARE(compare_->View().Lo, hydrogen.lo);
    QCOMPARE(compare_->View().Hi, hydrogen.hi);

    // Sodium's lines reach further both ways; the view follows while the full range is shown.
    Click(compare_->DodajButton);
    // Sodium's 3302.37–8183.26 Å encloses hydrogen's 4861.33–6562.79 Å, so the union is sodium's
    // range.
    Pick(1, u"Sód"_s);
    QCOMPARE(compare_->View().Lo, sodium.lo);
    QCOMPARE(compare_->View().Hi, sodium.hi);
    QCOMPARE(compare_->FullRange().Lo, sodium.lo);
    // Iron's 3000–9000 Å encloses sodium's, so with iron in strip 0 the union becomes iron's
    // range.
    Pick(0, u"Żelazo"_s);
    QCOMPARE(compare_->View().Lo, iron.lo);
    QCOMPARE(compare_->View().Hi, iron.hi);

    // In the visible band the view stays when a strip changes; the limits move.
    Click(compare_->WidzialneButton);
    // Helium's 4471.48–5875.6148 Å lies inside sodium's, so FullRange falls back to sodium's while
    // the view stays put.
    Pick(0, u"Hel"_s);
    QCOMPARE(compare_->View().Lo, 380.0);
    QCOMPARE(compare_->View().Hi, 780.0);
    QCOMPARE(compare_->FullRange().Lo, sodium.lo);
    QCOMPARE(compare_->FullRange().Hi, sodium.hi);
}

void CompareTest::aDraggedRangeAgreesWithTheMainWindow_data() {
    QTest::addColumn<bool>("log");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // Each row drags from one column to another in the main window and in the comparison; equal
    // columns make a mere click.
    QTest::newRow("linear, left to right") << false << 100 << 300;
    QTest::newRow("linear, right to left") << false << 500 << 240;
    QTest::newRow("linear, a click") << false << 200 << 200;
    QTest::newRow("log10") << true << 120 << 410;
}

void CompareTest::aDraggedRangeAgreesWithTheMainWindow() {
    QFETCH(bool, log);
    QFETCH(int, from);
    QFETCH(int, to);
    StartProgram(catalogue_->Folder());
    main_->PickName(u"Żelazo"_s);
    main_->Start();
    if (log) main_->SetOptions(OptionsChoice().LogAxis(true));
    QVERIFY(OpenComparison());

    // The main window is dragged through the midpoint and then zoomed into the selection, as the
    // reference view.
    main_->Drag(from, {(from + to) / 2}, to);
    main_->ZoomIn();
    // The same drag over the stack: pressed over a strip, let go over the scale.
    QWidget* picture = compare_->Picture;
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(from, StripRow(0)));
    PointAt(picture, QPoint((from + to) / 2, StripRow(0)));
    // While dragging, the column just left of the midpoint shows a mark on the scale's top row
    // that differs from the row under it. A click has no span, so it is exempt.
    QVERIFY(compare_->Canvas().Pixels((from + to) / 2 - 1, compare_->Layout().ScaleBand().Top) !=
                compare_->Canvas().Pixels((from + to) / 2 - 1,
                                          compare_->Layout().ScaleBand().Top + 1) ||
            from == to);
    // Released over the scale, not a strip, so a selection must still be made.
    QTest::mouseRelease(picture, Qt::LeftButton, {},
                        QPoint(to, compare_->Layout().ScaleBand().Top + 4));
    // The selection is ready until the zoom uses it up.
    QVERIFY(compare_->SelectionReady());
    Click(compare_->PowiekszButton);
    QVERIFY(!compare_->SelectionReady());
    QCOMPARE(compare_->View().Lo, main_->View().lo);
    QCOMPARE(compare_->View().Hi, main_->View().hi);
    // Even the click case must narrow the view below the 400 nm visible band.
    QVERIFY(compare_->View().Hi - compare_->View().Lo < 400.0);
}

void CompareTest::thePointerDescribesTheStripUnderIt() {
    StartProgram(catalogue_->Folder());
    main_->PickName(u"Wodór"_s);
    main_->Start();
    QVERIFY(OpenComparison());
    Click(compare_->DodajButton);
    Pick(1, u"Sód"_s);
    QWidget* picture = compare_->Picture;

    // Column 316 is 380 + 316 × 400 / 632 = 580 nm.
    PointAt(picture, QPoint(316, StripRow(0)));
    QCOMPARE(compare_->StatusLine->text(), view::PointerText(580.0, u" nm"_s));
    // The text shown when the pointer is over no line; later checks compare against it.
    const QString invitation = compare_->OpisLabel->text();

    PointAt(picture, QPoint(330, StripRow(1)));
    // The expected wavelength comes from a default axis view, which the test takes to match the
    // window's unchanged view.
    QCOMPARE(compare_->StatusLine->text(),
             view::PointerText(render::PointerWavelength(render::TAxisView{}, 330), u" nm"_s));
    const QString sodium = compare_->OpisLabel->text();
    QVERIFY(sodium != invitation);
    // A column of one line names its transition, here that the catalogue has no levels.
    QCOMPARE(sodium, u"Sód (Na) — D2 (linia Fraunhofera): "_s +
                         view::PolishLineDescription(compare_->Strip(1).Columns[330], u" nm"_s) +
                         u"brak danych o poziomach (plik levels.dat)"_s);
    // The line's wavelength appears within the description.
    QVERIFY(sodium.contains(u"588.995 nm"_s));

    // The hydrogen strip has nothing there: nothing is described; Hα is described.
    PointAt(picture, QPoint(330, StripRow(0)));
    // The hydrogen strip has no line at column 330, so its description falls back to the
    // invitation.
    QCOMPARE(compare_->OpisLabel->text(), invitation);
    PointAt(picture, QPoint(436, StripRow(0)));
    QVERIFY(compare_->OpisLabel->text().startsWith(
        u"Wodór (H) — Hα (linia C Fraunhofera): 1 linia spektralna"_s));
    QVERIFY(compare_->OpisLabel->text().contains(u"656.279 nm"_s));
    // Over a label row only the wavelength.
    PointAt(picture, QPoint(331, view::TStackLayout::kPitch + 4));
    QCOMPARE(compare_->OpisLabel->text(), invitation);
    QCOMPARE(compare_->StatusLine->text(),
             view::PointerText(render::PointerWavelength(render::TAxisView{}, 331), u" nm"_s));
}

void CompareTest::followsTheUnitOfTheOptions() {
    StartProgram(catalogue_->Folder());
    main_->PickName(u"Sód"_s);
    main_->Start();
    QVERIFY(OpenComparison());
    // Taken in nanometres, to compare after the switch to ångströms.
    const std::set<int> lit = LitColumns(*compare_, 0);
    const view::TRange full = compare_->FullRange();

    main_->SwitchUnit();  // ångströms
    compare_->Repaint();
    QCOMPARE(compare_->View().Lo, 3800.0);
    QCOMPARE(compare_->View().Hi, 7800.0);
    // The full range is the same range in ångströms, ten times its nanometre value.
    QCOMPARE(compare_->FullRange().Lo, full.Lo * 10);
    // The unit changes only numbers, never which columns are lit.
    QCOMPARE(LitColumns(*compare_, 0), lit);
    PointAt(compare_->Picture, QPoint(316, StripRow(0)));
    // Column 316 now reads 5800 Å, the same place as 580 nm.
    QCOMPARE(compare_->StatusLine->text(), view::PointerText(5800.0, u" Å"_s));
    // The scale is the main window's, unit and all.
    for (int x = 0; x < view::TStackLayout::kWidth; ++x) {
        QCOMPARE(compare_->Canvas().Pixels(x, compare_->Layout().ScaleBand().Top + 20),
                 render::FromQColor(main_->Pixel(x, testing_support::area::kScaleTop + 20)));
    }
}

void CompareTest::copiesTheWholeStack() {
    StartProgram(catalogue_->Folder());
    QVERIFY(OpenComparison());
    // The opened strip plus four added makes five strips.
    AddStrips(4);
    Pick(1, u"Hel"_s);
    Pick(2, u"Sód"_s);
    // A selection mark on the axis does not go with the copy.
    QTest::mousePress(compare_->Picture, Qt::LeftButton, {}, QPoint(100, StripRow(0)));
    PointAt(compare_->Picture, QPoint(200, StripRow(0)));
    // Clearing first keeps an image left in the clipboard from passing the checks.
    QGuiApplication::clipboard()->clear();
    Click(compare_->KopiujButton);
    const QImage copied = QGuiApplication::clipboard()->image();
    // 5 × 56 + 32 = 312 rows, with the canvas's 632 columns.
    QCOMPARE(copied.size(), QSize(632, 5 * 56 + 32));
    QCOMPARE(copied.size(), compare_->Canvas().Image().size());
    // Every third row and fifth column is sampled against the canvas.
    for (int y = 0; y < copied.height(); y += 3)
        for (int x = 0; x < copied.width(); x += 5)
            QCOMPARE(render::FromQColor(copied.pixelColor(x, y)), compare_->Canvas().Pixels(x, y));
    const int axis = compare_->Layout().ScaleBand().Top;
    // Column 150 lies inside the dragged span 100–200, yet the axis row there is the plain scale
    // colour.
    QCOMPARE(render::FromQColor(copied.pixelColor(150, axis)), render::clYellow);
    QCOMPARE(compare_->StatusLine->text(), u"Obraz porównania skopiowano do schowka."_s);
    // Releasing ends the drag, so that no pressed button is left for cleanup.
    QTest::mouseRelease(compare_->Picture, Qt::LeftButton, {}, QPoint(200, StripRow(0)));
}

void CompareTest::vanishedCatalogueEndsTheProgram() {
    // A catalogue of its own with one line, so that the test can delete the file without touching
    // the shared fixture.
    const testing_support::CatalogueFile own({{"Na", 1, 5889.95, 1000}});
    StartProgram(own.Folder());
    QVERIFY(OpenComparison());
    QVERIFY(hooks_->boxes.isEmpty());
    // With the file gone, the next reading must fail.
    QVERIFY(QFile::remove(QString::fromStdString(own.Path())));
    // Zooming out reads the catalogue again. The failure shows the system's "no such file" text
    // and exits with code 1.
    Click(compare_->ZmniejszButton);
    QVERIFY(!hooks_->boxes.isEmpty());
    QCOMPARE(hooks_->boxes.front().caption, u"GetLastError"_s);
    QVERIFY(hooks_->boxes.front().text.startsWith(
        QString::fromStdString(platform::SystemErrorText(ENOENT))));
    QCOMPARE(hooks_->exitCodes.front(), 1);
}

void CompareTest::failureInsideTheReadingIsReported() {
    StartProgram(catalogue_->Folder());
    QVERIFY(OpenComparison());
    int reads = 0;
    // The second read call throws, which is inside the reading the zoom starts.
    platform::SetReadFaultHook([&reads] {
        if (++reads == 2) throw std::bad_alloc();
    });
    Click(compare_->ZmniejszButton);
    // Cleared right after the click, so that later reads do not count up.
    platform::SetReadFaultHook({});
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"File Error"_s);
    QCOMPARE(hooks_->boxes.front().text,
             u"Nie powiodła się jedna z następujących operacji na pliku z danymi: Open, Seek, "
             u"Close."_s);
    // A failure while zooming offers OK and Cancel, and ends with exit code 1.
    QCOMPARE(hooks_->boxes.front().buttons, platform::Buttons::OkCancel);
    QCOMPARE(hooks_->exitCodes, std::vector<int>{1});

    // The extent's reading gets the extent's box, and goes on.
    reads = 0;
    hooks_->boxes.clear();
    hooks_->exitCodes.clear();
    platform::SetReadFaultHook([&reads] {
        if (++reads == 2) throw std::bad_alloc();
    });
    // The full range reads the strips' extents, and the failure lands there.
    Click(compare_->PelneButton);
    platform::SetReadFaultHook({});
    QVERIFY(!hooks_->boxes.isEmpty());
    QCOMPARE(hooks_->boxes.front().caption, u"File Error"_s);
    QCOMPARE(hooks_->boxes.front().text,
             u"Nie powiodła się jedna z następujących operacji na pliku z danymi: Open, Seek, "
             u"Read, Close."_s);
    // The extent's box offers OK only; the zoom's box also offered Cancel.
    QCOMPARE(hooks_->boxes.front().buttons, platform::Buttons::Ok);
}

void CompareTest::f1OpensItsHelpTopicAndEscCloses() {
    StartProgram(catalogue_->Folder());
    QVERIFY(OpenComparison());
    int topic = -1;
    // Records the topic that F1 asks for instead of opening help.
    SetHelpHook([&topic](int t) { topic = t; });
    // F1 from a strip's name list must reach the window's help topic.
    QTest::keyClick(compare_->Strip(0).NameList, Qt::Key_F1);
    QCOMPARE(topic, 14);
    // The topic's page must exist, either where HelpTopicUrl points or in the source tree's help
    // folder.
    QVERIFY(QFile::exists(HelpTopicUrl(14).toLocalFile()) ||
            QFile::exists(u"" TARNEVIK_SOURCE_DIR "/help/topic14.html"_s));
    // Escape from any control closes the comparison, while the main window stays shown.
    QTest::keyClick(compare_->KopiujButton, Qt::Key_Escape);
    QVERIFY(!compare_->isVisible());
    QVERIFY(form_->isVisible());
}

QTEST_MAIN(CompareTest)
#include "test_compare.moc"
