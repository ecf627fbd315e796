#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QtTest>

#include "platform/widgets/FlatButton.h"
#include "platform/widgets/RepeatButton.h"
#include "render/Mapping.h"
#include "support/CatalogFixture.h"
#include "support/Hooks.h"
#include "support/PaintCounter.h"
#include "support/Windows.h"
#include "ui/main/ClientArea.h"

using namespace Qt::StringLiterals;
using testing_support::FixtureLine;

namespace {

constexpr int kWidth = 632;
constexpr double kUpp = 400.0 / kWidth;  // nanometres per pixel of the visible band
constexpr int kAxisRow = 198 - 32;       // the scale's axis line, above the bottom panel
constexpr int kSpectrumY = 100;          // a row of the spectrum band, where the mouse goes

const QString kViewTooNarrowText =
    u"Dalsze powiększanie jest bezcelowe, a wręcz niebezpieczne dla stabilności programu."_s;
const QString kSelectionTooNarrowText =
    u"Powiększenie do tak małego zakresu mogłoby okazać się niebezpieczne dla stabilności "
    u"programu."_s;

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
    void Show();
    void Drag(int from, const QList<int>& moves, int to);
    void CheckView(double lo, double hi);

    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    std::unique_ptr<testing_support::ProgramOnCatalogue> program_;
    testing_support::PlatformHooks* hooks_ = nullptr;
    testing_support::ProgramWindows* windows_ = nullptr;
    TGlownaForma* form_ = nullptr;
};

void NavigationTest::initTestCase() {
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
    program_ = std::make_unique<testing_support::ProgramOnCatalogue>(catalogue_->Folder());
    hooks_ = &program_->hooks;
    windows_ = &program_->windows;
    form_ = windows_->main.get();
    Show();
}

void NavigationTest::cleanup() { program_.reset(); }

void NavigationTest::Show() {
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
}

void NavigationTest::Drag(int from, const QList<int>& moves, int to) {
    QTest::mousePress(form_->Client, Qt::LeftButton, {}, QPoint(from, kSpectrumY));
    for (int x : moves) QTest::mouseMove(form_->Client, QPoint(x, kSpectrumY));
    QTest::mouseRelease(form_->Client, Qt::LeftButton, {}, QPoint(to, kSpectrumY));
}

void NavigationTest::CheckView(double lo, double hi) {
    QCOMPARE(form_->State.ViewLo, lo);
    QCOMPARE(form_->State.ViewHi, hi);
}

void NavigationTest::visibleBandButtonShowsTheElementInTheBand_data() {
    QTest::addColumn<bool>("angstroms");
    QTest::newRow("nanometres") << false;
    QTest::newRow("ångströms") << true;
}

void NavigationTest::visibleBandButtonShowsTheElementInTheBand() {
    QFETCH(bool, angstroms);
    if (angstroms) QTest::mouseClick(form_->ProSpeedButton1, Qt::LeftButton);
    const double unit = angstroms ? 10.0 : 1.0;
    QVERIFY(!form_->State.SpectrumMode);
    QVERIFY(!form_->TrackBar2->isVisible());

    testing_support::PaintCounter paints(form_->Client);
    QTest::mouseClick(form_->RxSpeedButton1, Qt::LeftButton);
    QVERIFY(form_->State.SpectrumMode);
    QCOMPARE(form_->State.FullLo, 337.5 * unit);
    QCOMPARE(form_->State.FullHi, 862.5 * unit);
    CheckView(380 * unit, 780 * unit);
    QVERIFY(form_->TrackBar2->isVisible());
    QVERIFY(form_->RxSpeedButton1->isDown());
    QCOMPARE(paints.paints, 1);
    // The element's picture: H-alpha in column 436, black where the rainbow was yellow.
    QCOMPARE(form_->State.Columns[436].Count, 1);
    QVERIFY(QColor(form_->Canvas.Image().pixel(436, kSpectrumY)).red() > 0);
    QCOMPARE(form_->Canvas.Image().pixelColor(316, kSpectrumY), QColor(Qt::black));
    QVERIFY(form_->ScLeftButton->isEnabled());
    QVERIFY(form_->ScRightButton->isEnabled());
    QVERIFY(hooks_->boxes.isEmpty());
}

void NavigationTest::fullRangeButtonShowsTheWholeElement() {
    testing_support::PaintCounter paints(form_->Client);
    QTest::mouseClick(form_->RxSpeedButton2, Qt::LeftButton);
    QVERIFY(form_->State.SpectrumMode);
    QVERIFY(form_->RxSpeedButton2->isDown());
    QVERIFY(!form_->RxSpeedButton1->isDown());
    CheckView(337.5, 862.5);
    QVERIFY(form_->TrackBar2->isVisible());
    QCOMPARE(paints.paints, 1);
    QVERIFY(!form_->ScLeftButton->isEnabled());
    QVERIFY(!form_->ScRightButton->isEnabled());

    // Another element: its own full range.
    form_->Edit1->setText(u"2"_s);
    QTest::mouseClick(form_->RxSpeedButton2, Qt::LeftButton);
    CheckView(350, 770);
}

void NavigationTest::zoomInAndOutAboutTheMiddle() {
    QTest::mouseClick(form_->RxSpeedButton1, Qt::LeftButton);
    testing_support::PaintCounter paints(form_->Client);

    QTest::mouseClick(form_->RxSpeedButton3, Qt::LeftButton);
    CheckView(480, 680);
    QCOMPARE(paints.paints, 1);
    QVERIFY(form_->ScLeftButton->isEnabled());
    QVERIFY(form_->ScRightButton->isEnabled());
    // H-alpha at 656.279 nm moved right: column trunc(176.279 * 632 / 200) = 557.
    QCOMPARE(form_->State.Columns[557].Count, 1);

    QTest::mouseClick(form_->RxSpeedButton4, Qt::LeftButton);
    CheckView(380, 780);
    // 180 .. 980, held to hydrogen's full range.
    QTest::mouseClick(form_->RxSpeedButton4, Qt::LeftButton);
    CheckView(337.5, 862.5);
    QVERIFY(!form_->ScLeftButton->isEnabled());
    QVERIFY(!form_->ScRightButton->isEnabled());
    QTest::mouseClick(form_->RxSpeedButton4, Qt::LeftButton);
    CheckView(337.5, 862.5);
    QCOMPARE(paints.paints, 4);
    QVERIFY(hooks_->boxes.isEmpty());
    QCOMPARE(hooks_->beeps, 0);
}

void NavigationTest::zoomOutInRainbowModeStaysInTheBand_data() {
    QTest::addColumn<bool>("angstroms");
    QTest::newRow("nanometres") << false;
    QTest::newRow("ångströms") << true;
}

void NavigationTest::zoomOutInRainbowModeStaysInTheBand() {
    QFETCH(bool, angstroms);
    if (angstroms) QTest::mouseClick(form_->ProSpeedButton1, Qt::LeftButton);
    const double unit = angstroms ? 10.0 : 1.0;
    // Hydrogen's full range, wider than the band, is taken by a change of element.
    form_->Edit1->setText(u"2"_s);
    form_->Edit1->setText(u"1"_s);
    QCOMPARE(form_->State.FullLo, 337.5 * unit);
    QVERIFY(!form_->State.SpectrumMode);

    QTest::mouseClick(form_->RxSpeedButton3, Qt::LeftButton);
    CheckView(480 * unit, 680 * unit);
    QVERIFY(!form_->State.SpectrumMode);  // zooming does not leave the rainbow
    QCOMPARE(form_->Canvas.Image().pixelColor(316, kSpectrumY), QColor(255, 255, 0));
    QTest::mouseClick(form_->RxSpeedButton4, Qt::LeftButton);
    CheckView(380 * unit, 780 * unit);
    QTest::mouseClick(form_->RxSpeedButton4, Qt::LeftButton);
    CheckView(380 * unit, 780 * unit);
    QVERIFY(!form_->ScLeftButton->isEnabled());
    QVERIFY(!form_->ScRightButton->isEnabled());
}

void NavigationTest::dragSelectsTheRangeToZoomTo_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("startX");
    QTest::addColumn<double>("endX");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::newRow("left to right") << 100 << QList<int>{150, 250, 300} << 300 << 100.0 << 300.0
                                   << 380 + 100 * kUpp << 780 - 332 * kUpp;
    QTest::newRow("right to left") << 300 << QList<int>{250, 150, 100} << 100 << 100.0 << 300.0
                                   << 380 + 100 * kUpp << 780 - 332 * kUpp;
    QTest::newRow("released left of the window")
        << 200 << QList<int>{100, 1, -40} << -40 << 0.0 << 200.0 << 380.0 << 780 - 432 * kUpp;
    QTest::newRow("released right of the window") << 500 << QList<int>{600, 700} << 700 << 500.0
                                                  << 700.0 << 380 + 500 * kUpp << 780 + 68 * kUpp;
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
    QTest::mouseClick(form_->RxSpeedButton1, Qt::LeftButton);

    QTest::mousePress(form_->Client, Qt::LeftButton, {}, QPoint(from, kSpectrumY));
    QVERIFY(form_->State.Selecting);
    QVERIFY(!form_->State.SelectionReady);
    QCOMPARE(form_->Canvas.Pen.Color, render::clPurple);
    QCOMPARE(form_->Canvas.Pen.Mode, render::pmNot);
    QCOMPARE(form_->Canvas.Pen.Width, 1);
    for (int x : moves) QTest::mouseMove(form_->Client, QPoint(x, kSpectrumY));
    QTest::mouseRelease(form_->Client, Qt::LeftButton, {}, QPoint(to, kSpectrumY));
    QVERIFY(!form_->State.Selecting);
    QVERIFY(form_->State.SelectionReady);
    QCOMPARE(form_->State.SelStartX, startX);
    QCOMPARE(form_->State.SelEndX, endX);
    QCOMPARE(form_->Canvas.Pen.Mode, render::pmCopy);

    testing_support::PaintCounter paints(form_->Client);
    QTest::mouseClick(form_->RxSpeedButton3, Qt::LeftButton);
    QCOMPARE(form_->State.ViewLo, lo);
    QVERIFY(qAbs(form_->State.ViewHi - hi) < 1e-12);
    QVERIFY(!form_->State.SelectionReady);
    QCOMPARE(paints.paints, 1);
    QVERIFY(hooks_->boxes.isEmpty());
    // The repaint took the mark away: another paint leaves every pixel as it is.
    const QImage zoomed = form_->Canvas.Image().copy();
    form_->Repaint();
    QCOMPARE(form_->Canvas.Image(), zoomed);
}

void NavigationTest::clickZoomsAboutTheClickedColumn_data() {
    QTest::addColumn<bool>("rainbow");
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::newRow("x = 320: about the middle") << false << 320 << 480.0 << 680.0;
    QTest::newRow("x = 200") << false << 200 << 480 - 120 * kUpp << 680 - 120 * kUpp;
    QTest::newRow("x = 600") << false << 600 << 480 + 280 * kUpp << 680 + 280 * kUpp;
    QTest::newRow("x = 630, held to the full range") << false << 630 << 480 + 310 * kUpp << 862.5;
    QTest::newRow("rainbow, x = 600, held to the band") << true << 600 << 480 + 280 * kUpp << 780.0;
}

void NavigationTest::clickZoomsAboutTheClickedColumn() {
    QFETCH(bool, rainbow);
    QFETCH(int, x);
    QFETCH(double, lo);
    QFETCH(double, hi);
    if (rainbow) {
        form_->Edit1->setText(u"2"_s);
        form_->Edit1->setText(u"1"_s);
    } else {
        QTest::mouseClick(form_->RxSpeedButton1, Qt::LeftButton);
    }
    QTest::mouseClick(form_->Client, Qt::LeftButton, {}, QPoint(x, kSpectrumY));
    QVERIFY(form_->State.SelectionReady);
    QCOMPARE(form_->State.SelStartX, double(x));
    QCOMPARE(form_->State.SelEndX, double(x));
    QTest::mouseClick(form_->RxSpeedButton3, Qt::LeftButton);
    QVERIFY(qAbs(form_->State.ViewLo - lo) < 1e-12);
    QVERIFY(qAbs(form_->State.ViewHi - hi) < 1e-12);
    QVERIFY(!form_->State.SelectionReady);
    QCOMPARE(form_->State.SpectrumMode, !rainbow);
}

void NavigationTest::narrowSelectionIsRefusedAndDropped() {
    QTest::mouseClick(form_->RxSpeedButton1, Qt::LeftButton);
    // One pixel of this view is 0.0001 nm.
    form_->State.ViewLo = 500.0;
    form_->State.ViewHi = 500.0632;
    form_->Repaint();
    Drag(100, {101}, 101);
    QVERIFY(form_->State.SelectionReady);

    testing_support::PaintCounter paints(form_->Client);
    QTest::mouseClick(form_->RxSpeedButton3, Qt::LeftButton);
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"Uwaga"_s);
    QCOMPARE(hooks_->boxes.front().text, kSelectionTooNarrowText);
    QCOMPARE(hooks_->boxes.front().icon, platform::Icon::Information);
    QCOMPARE(hooks_->boxes.front().buttons, platform::Buttons::Ok);
    CheckView(500.0, 500.0632);
    QVERIFY(!form_->State.SelectionReady);
    QCOMPARE(paints.paints, 1);

    // The selection is gone: the next zoom halves the view about its middle.
    QTest::mouseClick(form_->RxSpeedButton3, Qt::LeftButton);
    QCOMPARE(hooks_->boxes.size(), 1);
    QVERIFY(qAbs(form_->State.ViewLo - 500.0158) < 1e-9);
    QVERIFY(qAbs(form_->State.ViewHi - 500.0474) < 1e-9);
}

void NavigationTest::narrowViewIsNotZoomedFurther() {
    QTest::mouseClick(form_->RxSpeedButton1, Qt::LeftButton);
    form_->State.ViewLo = 500.0;
    form_->State.ViewHi = 500.0009;
    form_->Repaint();
    Drag(100, {300}, 300);

    testing_support::PaintCounter paints(form_->Client);
    QTest::mouseClick(form_->RxSpeedButton3, Qt::LeftButton);
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"Uwaga"_s);
    QCOMPARE(hooks_->boxes.front().text, kViewTooNarrowText);
    QCOMPARE(hooks_->boxes.front().icon, platform::Icon::Information);
    CheckView(500.0, 500.0009);
    QVERIFY(form_->State.SelectionReady);  // kept for later
    QCOMPARE(paints.paints, 0);

    // Zoom out still works, and the waiting selection is then used.
    QTest::mouseClick(form_->RxSpeedButton4, Qt::LeftButton);
    QTest::mouseClick(form_->RxSpeedButton3, Qt::LeftButton);
    QCOMPARE(hooks_->boxes.size(), 1);
    QVERIFY(!form_->State.SelectionReady);
}

void NavigationTest::logAxisZoomsToWhatTheScaleShowed() {
    QTest::mouseClick(form_->RxSpeedButton1, Qt::LeftButton);
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QVERIFY(form_->State.LogScale);
    const render::TAxisView before{380.0, 780.0, kWidth, true, render::kDecimalLog};

    Drag(100, {200, 300}, 300);
    QTest::mouseClick(form_->RxSpeedButton3, Qt::LeftButton);
    QCOMPARE(form_->State.ViewLo, render::PointerWavelength(before, 100));
    QVERIFY(qAbs(form_->State.ViewHi - render::PointerWavelength(before, 300)) < 1e-12);
    // Narrower than the same pixels of the linear axis: the short end is stretched.
    QVERIFY(form_->State.ViewLo < 380 + 100 * kUpp);
    QVERIFY(form_->State.ViewHi < 380 + 300 * kUpp);
}

void NavigationTest::zoomThatFindsNoRangeKeepsTheView() {
    form_->Edit1->setText(u"27"_s);
    QTest::mouseClick(form_->RxSpeedButton1, Qt::LeftButton);
    QCOMPARE(form_->State.FullLo, 41.0);
    QCOMPARE(form_->State.FullHi, 419.0);
    CheckView(380, 780);

    // 480 .. 680 lies wholly above cobalt's lines: the view stays and is drawn again.
    testing_support::PaintCounter paints(form_->Client);
    QTest::mouseClick(form_->RxSpeedButton3, Qt::LeftButton);
    CheckView(380, 780);
    QCOMPARE(paints.paints, 1);
    QVERIFY(hooks_->boxes.isEmpty());

    // Zoom out reaches down to the lines.
    QTest::mouseClick(form_->RxSpeedButton4, Qt::LeftButton);
    CheckView(180, 419);
    QCOMPARE(form_->StatusText(), u"OK."_s);
}

void NavigationTest::scrollStopsAtTheFullRangeWithABeep() {
    form_->Edit1->setText(u"2"_s);
    QTest::mouseClick(form_->RxSpeedButton1, Qt::LeftButton);
    QCOMPARE(form_->State.FullLo, 350.0);
    QCOMPARE(form_->State.FullHi, 770.0);
    QVERIFY(form_->ScLeftButton->isEnabled());
    QVERIFY(!form_->ScRightButton->isEnabled());  // 780 is beyond helium's 770

    // 380 - 40 is not above 350: against the limit, span kept, with a beep.
    testing_support::PaintCounter paints(form_->Client);
    QTest::mouseClick(form_->ScLeftButton, Qt::LeftButton);
    CheckView(350, 750);
    QCOMPARE(hooks_->beeps, 1);
    QCOMPARE(paints.paints, 1);
    QVERIFY(!form_->ScLeftButton->isEnabled());
    QVERIFY(form_->ScRightButton->isEnabled());

    // 750 + 40 is not below 770.
    QTest::mouseClick(form_->ScRightButton, Qt::LeftButton);
    CheckView(370, 770);
    QCOMPARE(hooks_->beeps, 2);
    QVERIFY(form_->ScLeftButton->isEnabled());
    QVERIFY(!form_->ScRightButton->isEnabled());

    // A free step: no beep.
    QTest::mouseClick(form_->RxSpeedButton3, Qt::LeftButton);  // 470 .. 670
    QTest::mouseClick(form_->ScLeftButton, Qt::LeftButton);
    CheckView(450, 650);
    QCOMPARE(hooks_->beeps, 2);
    QVERIFY(hooks_->boxes.isEmpty());
}

void NavigationTest::scrollInRainbowModeStopsAtTheBand() {
    form_->Edit1->setText(u"2"_s);
    form_->Edit1->setText(u"1"_s);
    QTest::mouseClick(form_->RxSpeedButton3, Qt::LeftButton);
    CheckView(480, 680);
    for (int click = 1; click <= 4; ++click) {
        QTest::mouseClick(form_->ScRightButton, Qt::LeftButton);
        CheckView(480 + 20 * click, 680 + 20 * click);
    }
    QCOMPARE(hooks_->beeps, 0);
    QVERIFY(form_->ScRightButton->isEnabled());
    // 760 + 20 is not below 780; hydrogen's 862.5 does not count over the rainbow.
    QTest::mouseClick(form_->ScRightButton, Qt::LeftButton);
    CheckView(580, 780);
    QCOMPARE(hooks_->beeps, 1);
    QVERIFY(!form_->ScRightButton->isEnabled());
    QVERIFY(form_->ScLeftButton->isEnabled());
    QVERIFY(!form_->State.SpectrumMode);
}

void NavigationTest::scrollButtonRepeatsWhileHeld() {
    form_->Edit1->setText(u"2"_s);
    form_->Edit1->setText(u"1"_s);
    QTest::mouseClick(form_->RxSpeedButton3, Qt::LeftButton);
    QTest::mouseClick(form_->RxSpeedButton3, Qt::LeftButton);
    CheckView(530, 630);
    QTest::mousePress(form_->ScRightButton, Qt::LeftButton);
    QTest::qWait(platform::RepeatButton::kFirstRepeatMs + 2 * platform::RepeatButton::kRepeatMs +
                 50);
    QTest::mouseRelease(form_->ScRightButton, Qt::LeftButton);
    // At least the first repeats and the release; each click moves the view by 10.
    QVERIFY2(form_->State.ViewLo >= 560 - 1e-9, qPrintable(QString::number(form_->State.ViewLo)));
    QCOMPARE(form_->State.ViewHi - form_->State.ViewLo, 100.0);
    QCOMPARE(hooks_->beeps, 0);
}

// The mark is drawn with an inverting pen on the axis row only, and each step inverts from the
// last position up to, not including, the pointer: what is drawn twice comes back.
void NavigationTest::rubberBandInvertsTheAxisRow() {
    QTest::mouseClick(form_->RxSpeedButton1, Qt::LeftButton);
    const QImage picture = form_->Canvas.Image().copy();
    std::vector<bool> inverted(kWidth, false);
    int pen = 0;
    auto stroke = [&](int to) {
        const int step = to > pen ? 1 : -1;
        for (int x = pen; x != to; x += step) {
            if (x >= 0 && x < kWidth) inverted[x] = !inverted[x];
        }
        pen = to;
    };
    auto check = [&](const char* when) {
        const QImage& now = form_->Canvas.Image();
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

    testing_support::PaintCounter paints(form_->Client);
    QTest::mousePress(form_->Client, Qt::LeftButton, {}, QPoint(100, kSpectrumY));
    pen = 100;
    check("press");
    QTest::mouseMove(form_->Client, QPoint(200, kSpectrumY));
    stroke(200);
    check("to 200");
    QCOMPARE(QColor(form_->Canvas.Image().pixel(150, kAxisRow)), QColor(0, 0, 255));
    QCOMPARE(paints.paints, 1);  // shown at once
    QTest::mouseMove(form_->Client, QPoint(120, kSpectrumY));
    stroke(120);
    check("back to 120");
    QCOMPARE(paints.paints, 2);
    // Outside the window nothing is drawn and the pen stays.
    QTest::mouseMove(form_->Client, QPoint(kWidth, kSpectrumY));
    QTest::mouseMove(form_->Client, QPoint(0, kSpectrumY));
    QTest::mouseMove(form_->Client, QPoint(-25, kSpectrumY));
    check("outside");
    QCOMPARE(paints.paints, 2);
    QTest::mouseMove(form_->Client, QPoint(kWidth - 1, kSpectrumY));
    stroke(kWidth - 1);
    check("to the last column");
    QTest::mouseRelease(form_->Client, Qt::LeftButton, {}, QPoint(300, kSpectrumY));
    stroke(300);
    check("release");
    QCOMPARE(form_->State.SelStartX, 100.0);
    QCOMPARE(form_->State.SelEndX, 300.0);
}

void NavigationTest::nextPressErasesTheOldMark() {
    QTest::mouseClick(form_->RxSpeedButton1, Qt::LeftButton);
    const QImage picture = form_->Canvas.Image().copy();
    Drag(100, {250}, 250);
    QVERIFY(form_->Canvas.Image() != picture);

    testing_support::PaintCounter paints(form_->Client);
    QTest::mousePress(form_->Client, Qt::LeftButton, {}, QPoint(400, kSpectrumY));
    QCOMPARE(form_->Canvas.Image(), picture);  // the scale band drawn again
    QCOMPARE(paints.paints, 1);
    QVERIFY(form_->State.Selecting);
    QVERIFY(!form_->State.SelectionReady);
    QTest::mouseRelease(form_->Client, Qt::LeftButton, {}, QPoint(400, kSpectrumY));
    QCOMPARE(form_->Canvas.Image(), picture);  // a click draws no mark
}

void NavigationTest::selectionSurvivesScrollingAndAppliesToTheNewView() {
    QTest::mouseClick(form_->RxSpeedButton1, Qt::LeftButton);
    QTest::mouseClick(form_->RxSpeedButton3, Qt::LeftButton);  // 480 .. 680
    Drag(100, {300}, 300);
    QTest::mouseClick(form_->ScLeftButton, Qt::LeftButton);    // 460 .. 660
    QTest::mouseClick(form_->RxSpeedButton4, Qt::LeftButton);  // 360 .. 760
    QVERIFY(form_->State.SelectionReady);
    CheckView(360, 760);
    QTest::mouseClick(form_->RxSpeedButton3, Qt::LeftButton);
    QCOMPARE(form_->State.ViewLo, 360 + 100 * kUpp);
    QVERIFY(qAbs(form_->State.ViewHi - (760 - 332 * kUpp)) < 1e-12);
}

// Only the drawing area belongs to the window's own mouse: a press on the tool bar, the bottom
// panel (a disabled button included) or the status line is not a selection.
void NavigationTest::pressOverThePanelsStartsNoSelection() {
    QTest::mouseClick(form_->RxSpeedButton1, Qt::LeftButton);
    QTest::mouseClick(form_->RxSpeedButton2, Qt::LeftButton);  // both scroll buttons disabled
    QVERIFY(!form_->ScLeftButton->isEnabled());
    const QImage picture = form_->Canvas.Image().copy();
    QWidget* places[] = {form_->Panel1, form_->SpeedBar, form_->StatusLine, form_->ScLeftButton,
                         form_->GroupBox3};
    for (QWidget* place : places) {
        QTest::mousePress(place, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY2(!form_->State.Selecting, qPrintable(place->objectName()));
        QTest::mouseMove(place, QPoint(20, 3));
        QTest::mouseRelease(place, Qt::LeftButton, {}, QPoint(20, 3));
        QVERIFY2(!form_->State.SelectionReady, qPrintable(place->objectName()));
    }
    QCOMPARE(form_->Canvas.Image(), picture);
    QCOMPARE(form_->Canvas.Pen.Mode, render::pmCopy);
}

QTEST_MAIN(NavigationTest)
#include "test_navigation.moc"
