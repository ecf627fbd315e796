/*
 * Drives the main window through its button, keyboard and mouse helpers to check how the shown
 * wavelength range is zoomed, scrolled and narrowed by a dragged or clicked selection. The
 * catalogue of three elements is written once per run, while each test gets a fresh program and
 * window driver, so view, selection, beeps and message boxes start from the window's first
 * display. Most tests press the visible-band or full-range button, act, then read the view back as
 * lo and hi, count repaints of the drawing area and inspect the platform hooks for beeps and
 * boxes. Expected ends are written as sums of kUpp so each can be traced from pixel columns.
 */
#include <QtTest>

#include "platform/widgets/RepeatButton.h"
#include "render/Mapping.h"
#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/PaintCounter.h"
#include "support/Windows.h"

using namespace Qt::StringLiterals;
using testing_support::FixtureLine;

namespace {

// Width in pixels of the drawing area; column numbers used below fall in 0 .. 631 unless a row
// tests a point outside the window.
constexpr int kWidth = 632;
constexpr double kUpp = 400.0 / kWidth;  // nanometres per pixel of the visible band
constexpr int kAxisRow = 198 - 32;       // the scale's axis line, above the bottom panel
constexpr int kSpectrumY = 100;          // a row of the spectrum band, where the mouse goes

// The exact texts the information box must carry, compared whole, so any change to the window's
// wording has to be copied here.
const QString kViewTooNarrowText =
    u"Dalsze powiększanie jest bezcelowe, a wręcz niebezpieczne dla stabilności programu."_s;
const QString kSelectionTooNarrowText =
    u"Powiększenie do tak małego zakresu mogłoby okazać się niebezpieczne dla stabilności "
    u"programu."_s;

// Channel-wise complement, what a pmNot pen does to a pixel, with alpha set opaque by qRgb: yellow
// (255, 255, 0) becomes blue (0, 0, 255).
QRgb Inverted(QRgb pixel) {
    return qRgb(255 - qRed(pixel), 255 - qGreen(pixel), 255 - qBlue(pixel));
}

}  // namespace

// Zoom, scroll and the range selection, driven through the window's buttons and mouse.
class NavigationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void visibleBandButtonShowsTheElementInTheBand_data();
    void visibleBandButtonShowsTheElementInTheBand();
    void fullRangeButtonShowsTheWholeElement();
    void rangeButtonThatIsDownRunsItsCommandAgain();
    void zoomInAndOutAboutTheMiddle();
    void zoomOutInRainbowModeStaysInTheBand_data();
    void zoomOutInRainbowModeStaysInTheBand();
    void dragSelectsTheRangeToZoomTo_data();
    void dragSelectsTheRangeToZoomTo();
    void clickZoomsAboutTheClickedColumn_data();
    void clickZoomsAboutTheClickedColumn();
    void narrowSelectionIsRefusedAndDropped();
    void narrowViewIsNotZoomedFurther();
    void logAxisZoomsToWhatTheScaleShowed();
    void zoomThatFindsNoRangeKeepsTheView();
    void scrollStopsAtTheFullRangeWithABeep();
    void scrollInRainbowModeStopsAtTheBand();
    void scrollButtonRepeatsWhileHeld();
    void rubberBandInvertsTheAxisRow();
    void nextPressErasesTheOldMark();
    void selectionSurvivesScrollingAndAppliesToTheNewView();
    void pressOverThePanelsStartsNoSelection();

private:
    // Compares both ends of the current view; the first end that differs fails the test and stops
    // it.
    void CheckView(double lo, double hi);

    // Written once in initTestCase and read by every test's program, so tests must not change it.
    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    std::unique_ptr<testing_support::ProgramOnCatalogue> program_;
    std::unique_ptr<testing_support::MainWindowDriver> window_;
    // Re-pointed in each init at the new program's hooks, because cleanup destroys the program it
    // pointed into.
    testing_support::PlatformHooks* hooks_ = nullptr;
};

void NavigationTest::initTestCase() {
    // Wavelengths are written in ångströms, ten to a nanometre. Each full range is the line span
    // widened by 2.5% at either end: hydrogen's 500 nm span gets 12.5 nm, helium's 400 nm gets 10
    // nm and cobalt's 360 nm gets 9 nm.
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(std::vector<FixtureLine>{
        // Hydrogen: 350 .. 850 nm, so its full range is 337.5 .. 862.5 nm.
        {"H", 1, 3500.0, 50},
        {"H", 1, 4861.33, 80},
        {"H", 1, 6562.79, 180},
        {"H", 1, 8500.0, 20},
        // Helium: 360 .. 760 nm, full range 350 .. 770 nm.
        {"He", 1, 3600.0, 100},
        {"He", 1, 5875.62, 500},
        {"He", 1, 7600.0, 100},
        // Cobalt: 50 .. 410 nm, full range 41 .. 419 nm, ending below the middle of the band.
        {"Co", 1, 500.0, 10, "", 'V'},
        {"Co", 1, 4100.0, 10},
    });
}

void NavigationTest::init() {
    // A new program per test keeps view, selection, beep count and recorded boxes from leaking
    // between tests.
    program_ = std::make_unique<testing_support::ProgramOnCatalogue>(catalogue_->Folder());
    hooks_ = &program_->hooks;
    window_ = std::make_unique<testing_support::MainWindowDriver>(*program_->windows.main);
    // The window must be shown before any picture, pixel or paint count is read.
    QVERIFY(window_->Show());
}

void NavigationTest::cleanup() {
    // The driver, built on the program's main window, is dropped first so it never outlives that
    // window.
    window_.reset();
    program_.reset();
}

void NavigationTest::CheckView(double lo, double hi) {
    QCOMPARE(window_->View().lo, lo);
    QCOMPARE(window_->View().hi, hi);
}

void NavigationTest::visibleBandButtonShowsTheElementInTheBand_data() {
    // Each row runs the same checks once per unit; in ångströms every expected wavelength is ten
    // times larger.
    QTest::addColumn<bool>("angstroms");
    QTest::newRow("nanometres") << false;
    QTest::newRow("ångströms") << true;
}

void NavigationTest::visibleBandButtonShowsTheElementInTheBand() {
    QFETCH(bool, angstroms);
    // The unit is switched before the band is shown, so the expected full range and view are
    // multiplied by unit.
    if (angstroms) window_->SwitchUnit();
    const double unit = angstroms ? 10.0 : 1.0;
    QVERIFY(!window_->ElementMode());
    QVERIFY(!window_->IsVisible(u"TrackBar2"_s));

    // Attached after setup so it counts only the paint caused by the button press.
    testing_support::PaintCounter paints(window_->DrawingArea());
    window_->ShowVisibleBand();
    QVERIFY(window_->ElementMode());
    QCOMPARE(window_->FullRange().lo, 337.5 * unit);
    QCOMPARE(window_->FullRange().hi, 862.5 * unit);
    CheckView(380 * unit, 780 * unit);
    QVERIFY(window_->IsVisible(u"TrackBar2"_s));
    QVERIFY(window_->IsDown(u"RxSpeedButton1"_s));
    QCOMPARE(paints.paints, 1);
    // The element's picture: H-alpha in column 436, black where the rainbow was yellow.
    QCOMPARE(window_->ColumnLines(436).Count, 1);
    QVERIFY(window_->Pixel(436).red() > 0);
    QCOMPARE(window_->Pixel(316), QColor(Qt::black));
    // Both scroll buttons are on because 380 .. 780 lies strictly inside hydrogen's 337.5 ..
    // 862.5.
    QVERIFY(window_->IsEnabled(u"ScLeftButton"_s));
    QVERIFY(window_->IsEnabled(u"ScRightButton"_s));
    QVERIFY(hooks_->boxes.isEmpty());
}

void NavigationTest::fullRangeButtonShowsTheWholeElement() {
    testing_support::PaintCounter paints(window_->DrawingArea());
    window_->ShowFullRange();
    QVERIFY(window_->ElementMode());
    QVERIFY(window_->IsDown(u"RxSpeedButton2"_s));
    QVERIFY(!window_->IsDown(u"RxSpeedButton1"_s));
    CheckView(337.5, 862.5);
    QVERIFY(window_->IsVisible(u"TrackBar2"_s));
    QCOMPARE(paints.paints, 1);
    // The view equals the full range, so there is nowhere to scroll and both scroll buttons are
    // off.
    QVERIFY(!window_->IsEnabled(u"ScLeftButton"_s));
    QVERIFY(!window_->IsEnabled(u"ScRightButton"_s));

    // Another element: its own full range.
    window_->TypeNumber(u"2"_s);
    window_->ShowFullRange();
    CheckView(350, 770);
}

// The two range buttons are a radio pair whose button already down still gives its command: a
// press brings the zoomed view back to the band or to the whole element.
void NavigationTest::rangeButtonThatIsDownRunsItsCommandAgain() {
    window_->ShowVisibleBand();
    window_->ZoomIn();
    // Halving 380 .. 780 about its middle 580 gives 480 .. 680.
    CheckView(480, 680);
    testing_support::PaintCounter paints(window_->DrawingArea());
    window_->ShowVisibleBand();
    CheckView(380, 780);
    QVERIFY(window_->IsDown(u"RxSpeedButton1"_s));
    QVERIFY(!window_->IsDown(u"RxSpeedButton2"_s));
    // One paint for pressing the band button that was already down.
    QCOMPARE(paints.paints, 1);

    window_->ShowFullRange();
    window_->ZoomIn();
    // The full range 337.5 .. 862.5 has span 525 and middle 600; half the span, 262.5, about 600
    // gives 468.75 .. 731.25.
    CheckView(468.75, 731.25);
    window_->ShowFullRange();
    CheckView(337.5, 862.5);
    QVERIFY(window_->IsDown(u"RxSpeedButton2"_s));
    QVERIFY(!window_->IsDown(u"RxSpeedButton1"_s));
    // Re-pressing the band, pressing full range, zooming in and re-pressing full range each paint
    // once, four in all.
    QCOMPARE(paints.paints, 4);
}

void NavigationTest::zoomInAndOutAboutTheMiddle() {
    window_->ShowVisibleBand();
    testing_support::PaintCounter paints(window_->DrawingArea());

    window_->ZoomIn();
    CheckView(480, 680);
    QCOMPARE(paints.paints, 1);
    QVERIFY(window_->IsEnabled(u"ScLeftButton"_s));
    QVERIFY(window_->IsEnabled(u"ScRightButton"_s));
    // H-alpha at 656.279 nm moved right: column trunc(176.279 * 632 / 200) = 557.
    QCOMPARE(window_->ColumnLines(557).Count, 1);

    window_->ZoomOut();
    // Zoom out doubles the span about the middle: 480 .. 680 back to 380 .. 780.
    CheckView(380, 780);
    // 180 .. 980, held to hydrogen's full range.
    window_->ZoomOut();
    CheckView(337.5, 862.5);
    QVERIFY(!window_->IsEnabled(u"ScLeftButton"_s));
    QVERIFY(!window_->IsEnabled(u"ScRightButton"_s));
    // A zoom out already at the full range leaves the view but still repaints: one zoom in plus
    // three zoom outs make four paints.
    window_->ZoomOut();
    CheckView(337.5, 862.5);
    QCOMPARE(paints.paints, 4);
    QVERIFY(hooks_->boxes.isEmpty());
    // Being held to the full range by a zoom raises no beep, unlike scrolling against it.
    QCOMPARE(hooks_->beeps, 0);
}

void NavigationTest::zoomOutInRainbowModeStaysInTheBand_data() {
    QTest::addColumn<bool>("angstroms");
    QTest::newRow("nanometres") << false;
    QTest::newRow("ångströms") << true;
}

void NavigationTest::zoomOutInRainbowModeStaysInTheBand() {
    QFETCH(bool, angstroms);
    if (angstroms) window_->SwitchUnit();
    const double unit = angstroms ? 10.0 : 1.0;
    // Hydrogen's full range, wider than the band, is taken by a change of element.
    window_->TypeNumber(u"2"_s);
    window_->TypeNumber(u"1"_s);
    QCOMPARE(window_->FullRange().lo, 337.5 * unit);
    // No range button has been pressed, so the element picture is not shown.
    QVERIFY(!window_->ElementMode());

    window_->ZoomIn();
    CheckView(480 * unit, 680 * unit);
    QVERIFY(!window_->ElementMode());  // zooming does not leave the rainbow
    // The middle column keeps the rainbow's yellow, which element mode paints black.
    QCOMPARE(window_->Pixel(316), QColor(255, 255, 0));
    window_->ZoomOut();
    CheckView(380 * unit, 780 * unit);
    // In rainbow mode the limit is the band 380 .. 780, not hydrogen's wider full range, so this
    // zoom out stays put and both scroll buttons go off.
    window_->ZoomOut();
    CheckView(380 * unit, 780 * unit);
    QVERIFY(!window_->IsEnabled(u"ScLeftButton"_s));
    QVERIFY(!window_->IsEnabled(u"ScRightButton"_s));
}

void NavigationTest::dragSelectsTheRangeToZoomTo_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("startX");
    QTest::addColumn<double>("endX");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    // lo and hi are the wavelengths of startX and endX on the band, hi counted from the right
    // edge: 780 - 332 * kUpp is column 300, since 632 - 300 = 332. Dragging either way stores the
    // smaller column as startX.
    QTest::newRow("left to right") << 100 << QList<int>{150, 250, 300} << 300 << 100.0 << 300.0
                                   << 380 + 100 * kUpp << 780 - 332 * kUpp;
    QTest::newRow("right to left") << 300 << QList<int>{250, 150, 100} << 100 << 100.0 << 300.0
                                   << 380 + 100 * kUpp << 780 - 332 * kUpp;
    // A release left of the window is stored as column 0, so the zoom starts at exactly 380.
    QTest::newRow("released left of the window")
        << 200 << QList<int>{100, 1, -40} << -40 << 0.0 << 200.0 << 380.0 << 780 - 432 * kUpp;
    // Right of the window the column is kept as released: 780 + 68 * kUpp is column 700, past the
    // band's right end.
    QTest::newRow("released right of the window") << 500 << QList<int>{600, 700} << 700 << 500.0
                                                  << 700.0 << 380 + 500 * kUpp << 780 + 68 * kUpp;
    // Column 900 would give about 949.6 nm, above hydrogen's 862.5, so hi is held to the full
    // range.
    QTest::newRow("... beyond the full range")
        << 500 << QList<int>{900} << 900 << 500.0 << 900.0 << 380 + 500 * kUpp << 862.5;
}

void NavigationTest::dragSelectsTheRangeToZoomTo() {
    QFETCH(int, from);
    QFETCH(QList<int>, moves);
    QFETCH(int, to);
    QFETCH(double, startX);
    QFETCH(double, endX);
    QFETCH(double, lo);
    QFETCH(double, hi);
    window_->ShowVisibleBand();

    // The press switches the pen to an inverting mode, so the mark can be erased by drawing it
    // again; release puts the copy mode back.
    window_->PressAt(from);
    QVERIFY(window_->CurrentSelection().selecting);
    QVERIFY(!window_->CurrentSelection().ready);
    QCOMPARE(window_->Pen().Color, render::clPurple);
    QCOMPARE(window_->Pen().Mode, render::pmNot);
    QCOMPARE(window_->Pen().Width, 1);
    for (int x : moves) window_->MoveTo(x);
    window_->ReleaseAt(to);
    QVERIFY(!window_->CurrentSelection().selecting);
    QVERIFY(window_->CurrentSelection().ready);
    QCOMPARE(window_->CurrentSelection().startX, startX);
    QCOMPARE(window_->CurrentSelection().endX, endX);
    QCOMPARE(window_->Pen().Mode, render::pmCopy);

    testing_support::PaintCounter paints(window_->DrawingArea());
    window_->ZoomIn();
    QCOMPARE(window_->View().lo, lo);
    // hi is compared within 1e-12 to allow for rounding between the row's expression and the
    // window's result.
    QVERIFY(qAbs(window_->View().hi - hi) < 1e-12);
    QVERIFY(!window_->CurrentSelection().ready);
    QCOMPARE(paints.paints, 1);
    QVERIFY(hooks_->boxes.isEmpty());
    // The repaint took the mark away: another paint leaves every pixel as it is.
    const QImage zoomed = window_->Picture().copy();
    window_->Expose();
    QCOMPARE(window_->Picture(), zoomed);
}

void NavigationTest::clickZoomsAboutTheClickedColumn_data() {
    QTest::addColumn<bool>("rainbow");
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    // A click makes the clicked column both ends; the zoom halves the 400 nm view and shifts the
    // middle result 480 .. 680 by (x - 320) * kUpp, so x = 200 moves both ends down by about 75.9
    // nm.
    QTest::newRow("x = 320: about the middle") << false << 320 << 480.0 << 680.0;
    QTest::newRow("x = 200") << false << 200 << 480 - 120 * kUpp << 680 - 120 * kUpp;
    QTest::newRow("x = 600") << false << 600 << 480 + 280 * kUpp << 680 + 280 * kUpp;
    // 680 + 310 * kUpp is about 876.2, above hydrogen's 862.5, so only hi is held and the view
    // comes out narrower than 200 nm.
    QTest::newRow("x = 630, held to the full range") << false << 630 << 480 + 310 * kUpp << 862.5;
    // In rainbow mode hi is held to the band's 780, although 680 + 280 * kUpp, about 857.2, is
    // inside hydrogen's full range.
    QTest::newRow("rainbow, x = 600, held to the band") << true << 600 << 480 + 280 * kUpp << 780.0;
}

void NavigationTest::clickZoomsAboutTheClickedColumn() {
    QFETCH(bool, rainbow);
    QFETCH(int, x);
    QFETCH(double, lo);
    QFETCH(double, hi);
    if (rainbow) {
        window_->TypeNumber(u"2"_s);
        window_->TypeNumber(u"1"_s);
    } else {
        window_->ShowVisibleBand();
    }
    window_->ClickAt(x);
    QVERIFY(window_->CurrentSelection().ready);
    QCOMPARE(window_->CurrentSelection().startX, double(x));
    QCOMPARE(window_->CurrentSelection().endX, double(x));
    window_->ZoomIn();
    QVERIFY(qAbs(window_->View().lo - lo) < 1e-12);
    QVERIFY(qAbs(window_->View().hi - hi) < 1e-12);
    QVERIFY(!window_->CurrentSelection().ready);
    // Clicking and zooming keep whichever mode the test started in.
    QCOMPARE(window_->ElementMode(), !rainbow);
}

void NavigationTest::narrowSelectionIsRefusedAndDropped() {
    window_->ShowVisibleBand();
    // One pixel of this view is 0.0001 nm.
    window_->SetView(500.0, 500.0632);
    window_->Expose();
    // Dragging from 100 to 101 selects one pixel, 0.0001 nm.
    window_->Drag(100, {101}, 101);
    QVERIFY(window_->CurrentSelection().ready);

    testing_support::PaintCounter paints(window_->DrawingArea());
    window_->ZoomIn();
    // Exactly one information box with an Ok button is raised; the view stays, the selection is
    // dropped and the area is still repainted once.
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"Uwaga"_s);
    QCOMPARE(hooks_->boxes.front().text, kSelectionTooNarrowText);
    QCOMPARE(hooks_->boxes.front().icon, platform::Icon::Information);
    QCOMPARE(hooks_->boxes.front().buttons, platform::Buttons::Ok);
    CheckView(500.0, 500.0632);
    QVERIFY(!window_->CurrentSelection().ready);
    QCOMPARE(paints.paints, 1);

    // The selection is gone: the next zoom halves the view about its middle.
    window_->ZoomIn();
    QCOMPARE(hooks_->boxes.size(), 1);
    // Middle 500.0316 and half span 0.0158 give 500.0158 .. 500.0474; the tolerance allows for
    // decimal rounding.
    QVERIFY(qAbs(window_->View().lo - 500.0158) < 1e-9);
    QVERIFY(qAbs(window_->View().hi - 500.0474) < 1e-9);
}

void NavigationTest::narrowViewIsNotZoomedFurther() {
    window_->ShowVisibleBand();
    // A 0.0009 nm view, about 0.0000014 nm a pixel, which the window refuses to narrow whatever
    // the selection.
    window_->SetView(500.0, 500.0009);
    window_->Expose();
    window_->Drag(100, {300}, 300);

    testing_support::PaintCounter paints(window_->DrawingArea());
    window_->ZoomIn();
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"Uwaga"_s);
    QCOMPARE(hooks_->boxes.front().text, kViewTooNarrowText);
    QCOMPARE(hooks_->boxes.front().icon, platform::Icon::Information);
    CheckView(500.0, 500.0009);
    QVERIFY(window_->CurrentSelection().ready);  // kept for later
    // Unlike the refused selection, this refusal draws nothing.
    QCOMPARE(paints.paints, 0);

    // Zoom out still works, and the waiting selection is then used.
    window_->ZoomOut();
    // Zoom out doubles the view to 0.0018 nm; the kept selection is then applied with no second
    // box.
    window_->ZoomIn();
    QCOMPARE(hooks_->boxes.size(), 1);
    QVERIFY(!window_->CurrentSelection().ready);
}

void NavigationTest::logAxisZoomsToWhatTheScaleShowed() {
    window_->ShowVisibleBand();
    window_->NextAxis();
    QVERIFY(window_->LogScale());
    // The view before zooming as a log axis of the drawing width, so PointerWavelength gives the
    // wavelengths the scale showed at the dragged columns.
    const render::TAxisView before{380.0, 780.0, kWidth, true, render::kDecimalLog};

    window_->Drag(100, {200, 300}, 300);
    window_->ZoomIn();
    QCOMPARE(window_->View().lo, render::PointerWavelength(before, 100));
    QVERIFY(qAbs(window_->View().hi - render::PointerWavelength(before, 300)) < 1e-12);
    // Narrower than the same pixels of the linear axis: the short end is stretched.
    QVERIFY(window_->View().lo < 380 + 100 * kUpp);
    QVERIFY(window_->View().hi < 380 + 300 * kUpp);
}

void NavigationTest::zoomThatFindsNoRangeKeepsTheView() {
    // Cobalt, atomic number 27, whose lines all lie below the band's middle.
    window_->TypeNumber(u"27"_s);
    window_->ShowVisibleBand();
    QCOMPARE(window_->FullRange().lo, 41.0);
    QCOMPARE(window_->FullRange().hi, 419.0);
    CheckView(380, 780);

    // 480 .. 680 lies wholly above cobalt's lines: the view stays and is drawn again.
    testing_support::PaintCounter paints(window_->DrawingArea());
    window_->ZoomIn();
    CheckView(380, 780);
    QCOMPARE(paints.paints, 1);
    QVERIFY(hooks_->boxes.isEmpty());

    // Zoom out reaches down to the lines.
    window_->ZoomOut();
    // Doubling 380 .. 780 gives 180 .. 980; only the top is held, to cobalt's 419, while 180 stays
    // because it is above 41.
    CheckView(180, 419);
    QCOMPARE(window_->Status(), u"OK."_s);
}

void NavigationTest::scrollStopsAtTheFullRangeWithABeep() {
    window_->TypeNumber(u"2"_s);
    window_->ShowVisibleBand();
    QCOMPARE(window_->FullRange().lo, 350.0);
    QCOMPARE(window_->FullRange().hi, 770.0);
    QVERIFY(window_->IsEnabled(u"ScLeftButton"_s));
    QVERIFY(!window_->IsEnabled(u"ScRightButton"_s));  // 780 is beyond helium's 770

    // 380 - 40 is not above 350: against the limit, span kept, with a beep.
    testing_support::PaintCounter paints(window_->DrawingArea());
    // Each scroll step is a tenth of the view's span: 40 nm here, 20 nm after the zoom in below.
    window_->ScrollLeft();
    // Pinned to the lower limit with the 400 nm span kept.
    CheckView(350, 750);
    QCOMPARE(hooks_->beeps, 1);
    QCOMPARE(paints.paints, 1);
    QVERIFY(!window_->IsEnabled(u"ScLeftButton"_s));
    QVERIFY(window_->IsEnabled(u"ScRightButton"_s));

    // 750 + 40 is not below 770.
    window_->ScrollRight();
    CheckView(370, 770);
    QCOMPARE(hooks_->beeps, 2);
    QVERIFY(window_->IsEnabled(u"ScLeftButton"_s));
    QVERIFY(!window_->IsEnabled(u"ScRightButton"_s));

    // A free step: no beep.
    window_->ZoomIn();  // 470 .. 670
    window_->ScrollLeft();
    // 470 .. 670 moved down by one 20 nm step, with room to spare.
    CheckView(450, 650);
    QCOMPARE(hooks_->beeps, 2);
    QVERIFY(hooks_->boxes.isEmpty());
}

void NavigationTest::scrollInRainbowModeStopsAtTheBand() {
    window_->TypeNumber(u"2"_s);
    window_->TypeNumber(u"1"_s);
    window_->ZoomIn();
    CheckView(480, 680);
    // Four free 20 nm steps take 480 .. 680 to 560 .. 760 without a beep.
    for (int click = 1; click <= 4; ++click) {
        window_->ScrollRight();
        CheckView(480 + 20 * click, 680 + 20 * click);
    }
    QCOMPARE(hooks_->beeps, 0);
    QVERIFY(window_->IsEnabled(u"ScRightButton"_s));
    // 760 + 20 is not below 780; hydrogen's 862.5 does not count over the rainbow.
    window_->ScrollRight();
    // Pinned to the band's top with the 200 nm span kept.
    CheckView(580, 780);
    QCOMPARE(hooks_->beeps, 1);
    QVERIFY(!window_->IsEnabled(u"ScRightButton"_s));
    QVERIFY(window_->IsEnabled(u"ScLeftButton"_s));
    QVERIFY(!window_->ElementMode());
}

void NavigationTest::scrollButtonRepeatsWhileHeld() {
    window_->TypeNumber(u"2"_s);
    window_->TypeNumber(u"1"_s);
    window_->ZoomIn();
    window_->ZoomIn();
    CheckView(530, 630);
    window_->Hold(u"ScRightButton"_s);
    // Waits out the first repeat delay, two further repeat intervals and 50 ms of slack, so at
    // least three steps are expected.
    QTest::qWait(platform::RepeatButton::kFirstRepeatMs + 2 * platform::RepeatButton::kRepeatMs +
                 50);
    window_->LetGo(u"ScRightButton"_s);
    // At least the first repeats and the release; each click moves the view by 10.
    QVERIFY2(window_->View().lo >= 560 - 1e-9, qPrintable(QString::number(window_->View().lo)));
    // Holding the button only scrolls, so the span stays 100.
    QCOMPARE(window_->View().hi - window_->View().lo, 100.0);
    QCOMPARE(hooks_->beeps, 0);
}

// The mark is drawn with an inverting pen on the axis row only, and each step inverts from the
// last position up to, not including, the pointer: what is drawn twice comes back.
void NavigationTest::rubberBandInvertsTheAxisRow() {
    window_->ShowVisibleBand();
    const QImage picture = window_->Picture().copy();
    // Model of the axis row: true where the mark has inverted the original pixel an odd number of
    // times.
    std::vector<bool> inverted(kWidth, false);
    int pen = 0;
    // Flips each column from the pen position up to but not including the target, ignoring columns
    // outside the window, then moves the pen; going back over columns flips them again and
    // restores them.
    auto stroke = [&](int to) {
        const int step = to > pen ? 1 : -1;
        for (int x = pen; x != to; x += step) {
            if (x >= 0 && x < kWidth) inverted[x] = !inverted[x];
        }
        pen = to;
    };
    // Compares every pixel with the saved picture, expecting inversion only on kAxisRow where the
    // model says so; the first mismatch fails with its coordinates and both colours in hex.
    auto check = [&](const char* when) {
        const QImage& now = window_->Picture();
        for (int y = 0; y < now.height(); ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const QRgb expected = y == kAxisRow && inverted[x] ? Inverted(picture.pixel(x, y))
                                                                   : picture.pixel(x, y);
                if (now.pixel(x, y) != expected) {
                    QFAIL(qPrintable(u"%1: pixel (%2, %3) is %4, not %5"_s.arg(QLatin1String(when))
                                         .arg(x)
                                         .arg(y)
                                         .arg(now.pixel(x, y), 0, 16)
                                         .arg(expected, 0, 16)));
                }
            }
        }
    };
    // The axis is drawn in the scale colour, so the mark shows on it.
    QCOMPARE(QColor(picture.pixel(150, kAxisRow)), QColor(255, 255, 0));

    testing_support::PaintCounter paints(window_->DrawingArea());
    window_->PressAt(100);
    // The press itself draws nothing, so the model starts with the pen at 100 and no flips.
    pen = 100;
    check("press");
    window_->MoveTo(200);
    stroke(200);
    check("to 200");
    // Column 150 was flipped once, so the yellow axis shows its complement, blue.
    QCOMPARE(window_->Pixel(150, kAxisRow), QColor(0, 0, 255));
    QCOMPARE(paints.paints, 1);  // shown at once
    window_->MoveTo(120);
    stroke(120);
    check("back to 120");
    // Moving back to 120 flips 199 down to 120 again, leaving 100 .. 119 inverted.
    QCOMPARE(paints.paints, 2);
    // Outside the window nothing is drawn and the pen stays.
    window_->MoveTo(kWidth);
    window_->MoveTo(0);
    window_->MoveTo(-25);
    check("outside");
    // The three moves outside leave the picture and paint count unchanged, and the next stroke
    // starts from 120.
    QCOMPARE(paints.paints, 2);
    window_->MoveTo(kWidth - 1);
    stroke(kWidth - 1);
    check("to the last column");
    window_->ReleaseAt(300);
    stroke(300);
    check("release");
    // The stored selection is the press and release columns, whatever path the mark took between
    // them.
    QCOMPARE(window_->CurrentSelection().startX, 100.0);
    QCOMPARE(window_->CurrentSelection().endX, 300.0);
}

void NavigationTest::nextPressErasesTheOldMark() {
    window_->ShowVisibleBand();
    const QImage picture = window_->Picture().copy();
    window_->Drag(100, {250}, 250);
    // The drag left a mark, so the picture differs from the saved one.
    QVERIFY(window_->Picture() != picture);

    testing_support::PaintCounter paints(window_->DrawingArea());
    // A new press repaints the area, erasing the old mark before the new selection begins.
    window_->PressAt(400);
    QCOMPARE(window_->Picture(), picture);  // the scale band drawn again
    QCOMPARE(paints.paints, 1);
    QVERIFY(window_->CurrentSelection().selecting);
    QVERIFY(!window_->CurrentSelection().ready);
    window_->ReleaseAt(400);
    QCOMPARE(window_->Picture(), picture);  // a click draws no mark
}

void NavigationTest::selectionSurvivesScrollingAndAppliesToTheNewView() {
    window_->ShowVisibleBand();
    window_->ZoomIn();  // 480 .. 680
    window_->Drag(100, {300}, 300);
    window_->ScrollLeft();  // 460 .. 660
    window_->ZoomOut();     // 360 .. 760
    // Scrolling and zooming out keep the dragged columns 100 .. 300, which the next zoom reads
    // against the current view.
    QVERIFY(window_->CurrentSelection().ready);
    CheckView(360, 760);
    window_->ZoomIn();
    // On the 400 nm view 360 .. 760, 360 + 100 * kUpp is column 100 and 760 - 332 * kUpp is column
    // 300.
    QCOMPARE(window_->View().lo, 360 + 100 * kUpp);
    QVERIFY(qAbs(window_->View().hi - (760 - 332 * kUpp)) < 1e-12);
}

// Only the drawing area belongs to the window's own mouse: a press on the tool bar, the bottom
// panel (a disabled button included) or the status line is not a selection.
void NavigationTest::pressOverThePanelsStartsNoSelection() {
    window_->ShowVisibleBand();
    // Pressed after the band so the scroll button in the list below is disabled.
    window_->ShowFullRange();  // both scroll buttons disabled
    QVERIFY(!window_->IsEnabled(u"ScLeftButton"_s));
    const QImage picture = window_->Picture().copy();
    // Each panel gets a press at (2, 2), a move and a release at (20, 3), all in the panel's own
    // coordinates.
    for (const QString& name :
         {u"Panel1"_s, u"SpeedBar"_s, u"StatusLine"_s, u"ScLeftButton"_s, u"GroupBox3"_s}) {
        window_->Hold(name, QPoint(2, 2));
        QVERIFY2(!window_->CurrentSelection().selecting, qPrintable(name));
        window_->PointAt(name, QPoint(20, 3));
        window_->LetGo(name, QPoint(20, 3));
        QVERIFY2(!window_->CurrentSelection().ready, qPrintable(name));
    }
    // No mark was drawn and the pen never left the copy mode.
    QCOMPARE(window_->Picture(), picture);
    QCOMPARE(window_->Pen().Mode, render::pmCopy);
}

QTEST_MAIN(NavigationTest)
#include "test_navigation.moc"
