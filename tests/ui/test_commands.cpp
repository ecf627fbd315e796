/*
 * Drives the main window through its real controls and checks what each command leaves behind: the
 * view and full ranges, which buttons are shown or pressed, pixel colours and the line counts per
 * column, plus the beeps and message boxes recorded by PlatformHooks. One catalogue of hydrogen
 * and helium lines is written once for the whole run. Each test gets a new program on it through
 * init, with a driver wrapping its main window, and cleanup tears both down in reverse order.
 * hooks_ points into the current program, so it is valid only between init and cleanup.
 */
#include <QtTest>

#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/PaintCounter.h"
#include "support/Windows.h"
#include "ui/Help.h"

using namespace Qt::StringLiterals;
using testing_support::FixtureLine;

// The window's commands, driven through its real controls.
class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startFirstThingDrawsTheElementInTheVisibleBand();
    void startWithTheFullRangeButtonDownLoadsTheExtent();
    void startAgainKeepsTheView();
    void startWithoutAStageBeepsAndSaysSo();
    void rainbowCommandGoesBackToTheVisibleBand();
    void monoWarningIsShownOncePerRun_data();
    void monoWarningIsShownOncePerRun();
    void axisButtonCyclesThroughTheThreeAxes();
    void unitButtonConvertsTheRanges();
    void applyOptionsConvertsOnlyOnAChangeOfUnit();
    void cancelledOptionsApplyNothing();
    void withoutAutoRepaintStagesAndSliderWait();
    void colourSwitchEnablesDarkerEdges();
    void emblemAnimatesWhilePointedAt();
    void escEndsTheProgramAfterTheQuestion();
    void f1AsksForTheHelpContents();

private:
    void Show();

    // Shared by every test. The next two members are rebuilt for each test.
    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    std::unique_ptr<testing_support::ProgramOnCatalogue> program_;
    std::unique_ptr<testing_support::MainWindowDriver> window_;
    // Not owned: it points into program_->hooks and dangles once program_ is reset.
    testing_support::PlatformHooks* hooks_ = nullptr;
};

// The helium extremes, 537.03 and 10830.3 tenths of a nanometre (53.703 and 1083.03 nm), are what
// the full-range test expects as its extent.
void CommandsTest::initTestCase() {
    // Helium: neutral lines in the visible band and one far in the ultraviolet.
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(std::vector<FixtureLine>{
        {"H", 1, 6562.79, 180},
        {"He", 1, 537.03, 50, "", 'V'},
        {"He", 1, 4471.48, 200},
        {"He", 1, 5875.62, 500},
        {"He", 2, 4685.7, 300},
        {"He", 1, 10830.3, 1000},
    });
}

void CommandsTest::init() {
    // The program is created first because the driver wraps its main window. cleanup destroys them
    // in the opposite order.
    program_ = std::make_unique<testing_support::ProgramOnCatalogue>(catalogue_->Folder());
    hooks_ = &program_->hooks;
    window_ = std::make_unique<testing_support::MainWindowDriver>(*program_->windows.main);
}

void CommandsTest::cleanup() {
    window_.reset();
    program_.reset();
    // f1AsksForTheHelpContents installs a lambda that refers to one of its locals, so the hook
    // must not outlive the test.
    SetHelpHook({});
}

// A failed QVERIFY here returns only from this helper; the failure is still recorded against the
// calling test.
void CommandsTest::Show() { QVERIFY(window_->Show()); }

// Before Start the window is in rainbow mode with both scroll buttons disabled. After Start it
// draws lines on black over 380 to 780 nm, and Hα falls in column 436.
void CommandsTest::startFirstThingDrawsTheElementInTheVisibleBand() {
    Show();
    QVERIFY(!window_->ElementMode());
    QVERIFY(!window_->IsEnabled(u"ScLeftButton"_s));
    QVERIFY(!window_->IsEnabled(u"ScRightButton"_s));
    QCOMPARE(window_->Pixel(316), QColor(255, 255, 0));  // the rainbow at 580 nm

    window_->Start();
    QVERIFY(window_->ElementMode());
    QCOMPARE(window_->View().lo, 380.0);
    QCOMPARE(window_->View().hi, 780.0);
    QVERIFY(!window_->IsVisible(u"BitBtn1"_s));
    QVERIFY(window_->IsVisible(u"Button1"_s));
    QVERIFY(window_->IsVisible(u"TrackBar2"_s));
    QCOMPARE(window_->Pixel(316), QColor(0, 0, 0));
    QVERIFY(window_->ColumnLines(0).IntensitySum == 0);
    QCOMPARE(window_->Status(), u"OK."_s);
    // Hydrogen's Hα only.
    QCOMPARE(window_->ColumnLines(436).Count, 1);
    QVERIFY(window_->Pixel(436).red() > 0);
}

// Worked numbers: span = 1029.327, margin = 25.733175, so the full range is 27.969825 to
// 1108.763175 nm, and the view follows it.
void CommandsTest::startWithTheFullRangeButtonDownLoadsTheExtent() {
    Show();
    window_->TypeNumber(u"2"_s);
    // The full-range button stays down over the rainbow, so the next Start takes the whole range.
    window_->ShowFullRange();
    window_->Rainbow();
    QVERIFY(!window_->ElementMode());
    QVERIFY(window_->IsDown(u"RxSpeedButton2"_s));
    QCOMPARE(window_->View().lo, 380.0);
    // Clearing the range means the values checked below can only come from Start reading the
    // extent again.
    window_->SetFullRange(0, 0);  // the extent is loaded again by Start
    window_->Start();
    // 53.703 .. 1083.03 nm, margins 2.5 % of the span.
    const double span = 1083.03 - 53.703;
    QCOMPARE(window_->FullRange().lo, 53.703 - 0.025 * span);
    QCOMPARE(window_->FullRange().hi, 1083.03 + 0.025 * span);
    QCOMPARE(window_->View().lo, window_->FullRange().lo);
    QCOMPARE(window_->View().hi, window_->FullRange().hi);
}

// In element mode Start neither resets the view nor reloads the extent, so the lower end set to 1
// survives.
void CommandsTest::startAgainKeepsTheView() {
    Show();
    window_->ShowFullRange();  // element mode, and Start still shown
    QVERIFY(window_->ElementMode());
    QVERIFY(window_->IsVisible(u"BitBtn1"_s));
    window_->SetView(500, 600);
    window_->SetFullRange(1, window_->FullRange().hi);  // not loaded again in element mode
    window_->Start();
    QCOMPARE(window_->View().lo, 500.0);
    QCOMPARE(window_->View().hi, 600.0);
    QCOMPARE(window_->FullRange().lo, 1.0);
}

// Unticking CheckBox1 leaves no line kind chosen. Start then beeps once, shows a single warning
// and stays in rainbow mode.
void CommandsTest::startWithoutAStageBeepsAndSaysSo() {
    Show();
    window_->Click(u"CheckBox1"_s);
    QVERIFY(!window_->IsTicked(u"CheckBox1"_s));
    window_->Start();
    QCOMPARE(hooks_->beeps, 1);
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"Uwaga"_s);
    QCOMPARE(hooks_->boxes.front().text,
             u"Należy wybrać co najmniej jeden z dostępnych rodzajów linii spektralnych w celu "
             u"prawidłowego funkcjonowania programu."_s);
    QVERIFY(!window_->ElementMode());
    QVERIFY(!window_->IsVisible(u"BitBtn1"_s));  // hidden before the check, and it stays hidden
    QVERIFY(!window_->IsVisible(u"TrackBar2"_s));
}

void CommandsTest::rainbowCommandGoesBackToTheVisibleBand() {
    Show();
    // A click where the unit button lies reaches the Start button above it.
    const QPoint unitButton = window_->Control(u"ProSpeedButton1"_s)->geometry().center();
    // Start covers the unit button. It is hidden once Start is pressed, and the SwitchUnit below
    // then reaches the unit button.
    QCOMPARE(window_->ControlAt(u"Panel1"_s, unitButton), u"BitBtn1"_s);
    window_->Start();
    QCOMPARE(window_->UnitText(), state::kUnitNanometres);
    QVERIFY(window_->ElementMode());
    window_->SwitchUnit();  // now in ångströms
    // Zooming in halves the 3800 to 7800 Å span around its centre, 5800, giving 4800 to 6800.
    window_->ZoomIn();
    QCOMPARE(window_->View().lo, 4800.0);
    QCOMPARE(window_->View().hi, 6800.0);
    // Rainbow keeps the current unit, so the visible band comes back as 3800 to 7800 Å, and the
    // emblem and description are reset.
    window_->Rainbow();
    QVERIFY(!window_->ElementMode());
    QCOMPARE(window_->View().lo, 3800.0);
    QCOMPARE(window_->View().hi, 7800.0);
    QVERIFY(window_->IsVisible(u"BitBtn1"_s));
    QVERIFY(!window_->IsVisible(u"TrackBar2"_s));
    QCOMPARE(window_->EmblemFrame(), 0);
    QCOMPARE(window_->Pixel(316), QColor(255, 255, 0));
    QCOMPARE(window_->Description(),
             u"Wybierz pierwiastek, typ linii pierwiastka, i kliknij 'Start'"_s);
    QVERIFY(hooks_->boxes.isEmpty());
}

// The two ways to reach a black-and-white rainbow; either must raise the warning exactly once.
void CommandsTest::monoWarningIsShownOncePerRun_data() {
    QTest::addColumn<bool>("bySwitch");
    QTest::newRow("switch turned off in rainbow mode") << true;
    QTest::newRow("rainbow command with the switch off") << false;
}

void CommandsTest::monoWarningIsShownOncePerRun() {
    QFETCH(bool, bySwitch);
    Show();
    const QString warning =
        u"Oglądanie kolorowej tęczy w trybie czarno-białym mija się lekko z celem..."_s;
    // Switching colour off in element mode shows no box, so the warning waits for the Rainbow
    // command.
    if (!bySwitch) window_->Start();  // element mode: no warning
    bool pictureDoneFirst = false;
    // Samples pixel 316 at the moment the box is requested. White there means the black-and-white
    // rainbow was already drawn before the warning appeared.
    hooks_->OnBox([&](const platform::MessageBoxRequest&) {
        pictureDoneFirst = window_->Pixel(316) == QColor(255, 255, 255);
    });
    window_->ToggleColour();
    QVERIFY(!window_->ColourSwitchOn());
    QCOMPARE(hooks_->boxes.size(), bySwitch ? 1 : 0);
    if (!bySwitch) window_->Rainbow();
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().text, warning);
    QCOMPARE(hooks_->boxes.front().caption, u"Uwaga"_s);
    QVERIFY(pictureDoneFirst);
    QVERIFY(window_->MonoWarningShown());

    // Never again in this run, by either trigger.
    window_->ToggleColour();
    // Switching colour back on and off again, then calling Rainbow, triggers both paths once more,
    // yet the box count stays at one.
    window_->ToggleColour();
    window_->Rainbow();
    QCOMPARE(hooks_->boxes.size(), 1);
}

void CommandsTest::axisButtonCyclesThroughTheThreeAxes() {
    Show();
    window_->Start();
    // Each row is the state after one more click, starting from the linear axis: log10, ln,
    // linear, then log10 again to show the wrap. On the linear axis the kind stays 2 and logBase
    // stays 1, so the last log choice is kept.
    const struct {
        bool log;
        int kind;
        const char16_t* caption;
        bool logAxis;
        int logBase;
    } cycle[] = {{true, 1, u"typ skali: log10", true, 0},
                 {true, 2, u"typ skali: ln", true, 1},
                 {false, 2, u"typ skali: liniowa", false, 1},
                 {true, 1, u"typ skali: log10", true, 0}};
    // Every click must repaint the drawing area, checked against the count taken before it.
    testing_support::PaintCounter paints(window_->DrawingArea());
    for (const auto& step : cycle) {
        const int before = paints.paints;
        window_->NextAxis();
        QCOMPARE(window_->LogScale(), step.log);
        QCOMPARE(window_->LogKind(), step.kind);
        QCOMPARE(window_->Text(u"Button1"_s), QString::fromUtf16(step.caption));
        const testing_support::OptionsChoice options = window_->Options();
        QCOMPARE(options.logAxis, step.logAxis);
        QCOMPARE(options.logBase, step.logBase);
        QCOMPARE(window_->OptionEnabled(u"RadioGroup1"_s), step.logAxis);
        QVERIFY(paints.paints > before);
    }
    // On the decimal axis Hα stands in column 544.
    QCOMPARE(window_->ColumnLines(544).Count, 1);
}

// Switching the unit multiplies both ranges by ten (380 to 3800, 1100 to 11000), and switching
// back divides them again. The columns do not move, so Hα stays in column 436.
void CommandsTest::unitButtonConvertsTheRanges() {
    Show();
    window_->Start();
    window_->SetFullRange(50, 1100);
    window_->SwitchUnit();
    QCOMPARE(window_->View().lo, 3800.0);
    QCOMPARE(window_->View().hi, 7800.0);
    QCOMPARE(window_->FullRange().lo, 500.0);
    QCOMPARE(window_->FullRange().hi, 11000.0);
    QCOMPARE(window_->UnitText(), state::kUnitAngstroms);
    QCOMPARE(window_->Options().units, 1);
    QCOMPARE(window_->Text(u"ProSpeedButton1"_s), u"jednostki: angstremy"_s);
    QCOMPARE(window_->ColumnLines(436).Count, 1);  // the same column in ångströms

    window_->SwitchUnit();
    QCOMPARE(window_->View().lo, 380.0);
    QCOMPARE(window_->View().hi, 780.0);
    QCOMPARE(window_->FullRange().lo, 50.0);
    QCOMPARE(window_->FullRange().hi, 1100.0);
    QCOMPARE(window_->UnitText(), state::kUnitNanometres);
    QCOMPARE(window_->Text(u"ProSpeedButton1"_s), u"jednostki: nanometry"_s);
}

void CommandsTest::applyOptionsConvertsOnlyOnAChangeOfUnit() {
    Show();
    // A default OptionsChoice changes no unit, so pressing OK converts nothing.
    window_->SetOptions({});
    QCOMPARE(window_->View().lo, 380.0);
    QCOMPARE(window_->UnitText(), state::kUnitNanometres);

    // Choosing ångströms converts once: the visible band becomes 3800 Å and the full range's upper
    // end 7800 Å. LogBase 1 selects ln, which is kind 2, as in the axis cycle.
    window_->SetOptions(testing_support::OptionsChoice().Units(1).LogAxis(true).LogBase(1));
    QCOMPARE(window_->UnitText(), state::kUnitAngstroms);
    QCOMPARE(window_->View().lo, 3800.0);
    QCOMPARE(window_->FullRange().hi, 7800.0);
    QCOMPARE(window_->Text(u"ProSpeedButton1"_s), u"jednostki: angstremy"_s);
    QVERIFY(window_->LogScale());
    QCOMPARE(window_->LogKind(), 2);
    QCOMPARE(window_->Text(u"Button1"_s), u"typ skali: ln"_s);

    // OK again with the same unit converts nothing.
    window_->SetOptions({});
    QCOMPARE(window_->View().lo, 3800.0);
}

void CommandsTest::cancelledOptionsApplyNothing() {
    Show();
    // false cancels the dialogue, so neither the unit nor the stored options change.
    window_->SetOptions(testing_support::OptionsChoice().Units(1), false);
    QCOMPARE(window_->UnitText(), state::kUnitNanometres);
    QCOMPARE(window_->Options().units, 0);
    QCOMPARE(window_->View().lo, 380.0);
}

// With automatic repainting off, Start stays shown, and the stage box and exposure slider leave
// the picture alone. The colour, axis, unit and options commands still repaint once each, as
// counted below. The counter is created after Start, so it begins at zero.
void CommandsTest::withoutAutoRepaintStagesAndSliderWait() {
    Show();
    window_->SetOptions(testing_support::OptionsChoice().AutoRepaint(false));
    QVERIFY(window_->IsVisible(u"BitBtn1"_s));
    window_->Start();
    QVERIFY(
        window_->IsVisible(u"BitBtn1"_s));  // Start stays while the window does not repaint itself

    testing_support::PaintCounter paints(window_->DrawingArea());
    window_->Click(u"CheckBox2"_s);
    window_->SetExposure(80);
    QCOMPARE(paints.paints, 0);

    window_->ToggleColour();
    QCOMPARE(paints.paints, 1);
    window_->ToggleColour();
    QCOMPARE(paints.paints, 2);
    // The axis and unit buttons lie under Start, which stays shown: the clicks go to them.
    window_->NextAxis();
    QCOMPARE(paints.paints, 3);
    window_->SwitchUnit();
    QCOMPARE(paints.paints, 4);
    window_->SetOptions({});
    QVERIFY(paints.paints >= 5);

    // With it back on, a stage box repaints.
    window_->SetOptions(testing_support::OptionsChoice().AutoRepaint(true));
    const int before = paints.paints;
    window_->Click(u"CheckBox2"_s);
    QVERIFY(paints.paints > before);
}

// In element mode, switching colour off disables CheckBox1 among the options, ticks darker edges,
// shows no warning and draws Hα in grey, with red equal to green.
void CommandsTest::colourSwitchEnablesDarkerEdges() {
    Show();
    window_->Start();
    window_->ToggleColour();
    QVERIFY(!window_->OptionEnabled(u"CheckBox1"_s));
    QVERIFY(window_->Options().darkerEdges.value());
    QVERIFY(hooks_->boxes.isEmpty());                                  // no warning in element mode
    QCOMPARE(window_->Pixel(436).red(), window_->Pixel(436).green());  // grey
    window_->ToggleColour();
    QVERIFY(window_->OptionEnabled(u"CheckBox1"_s));
}

void CommandsTest::emblemAnimatesWhilePointedAt() {
    Show();
    // The animation is timer-driven, so QTRY_VERIFY polls until the condition holds or its timeout
    // runs out.
    window_->PointAt(u"AnimatedImage1"_s, QPoint(10, 10));
    QTRY_VERIFY(window_->EmblemAnimating());
    QTRY_VERIFY(window_->EmblemFrame() > 0);
    // Pointing elsewhere stops the animation and puts the emblem back on frame 0.
    window_->PointAt(u"Image2"_s, QPoint(10, 10));
    QTRY_VERIFY(!window_->EmblemAnimating());
    QCOMPARE(window_->EmblemFrame(), 0);
}

void CommandsTest::escEndsTheProgramAfterTheQuestion() {
    // The window must be active for the key presses to reach its focused control.
    QVERIFY(window_->ShowActive());
    // Answers are used in order: the first Escape is cancelled and the window stays; the second is
    // confirmed and hides it.
    hooks_->Answer({platform::Result::Cancel, platform::Result::Ok});
    window_->PressKey(u"Edit1"_s, Qt::Key_Escape);
    QVERIFY(window_->Window().isVisible());
    window_->PressKey(u"Edit1"_s, Qt::Key_Escape);
    QCOMPARE(hooks_->boxes.size(), 2);
    QVERIFY(!window_->Window().isVisible());
}

void CommandsTest::f1AsksForTheHelpContents() {
    QVERIFY(window_->ShowActive());
    QList<int> topics;
    SetHelpHook([&topics](int topic) { topics << topic; });
    // Both F1 on a checkbox and the help button request the contents topic.
    window_->PressKey(u"CheckBox3"_s, Qt::Key_F1);
    window_->Click(u"SpeedButton1"_s);
    QCOMPARE(topics, (QList<int>{HelpContentsTopic, HelpContentsTopic}));

    // The window looks at the key and passes it on to the focused control.
    struct KeySeen : QObject {
        QList<int> keys;
        // Returning false lets every key continue to Edit1, so the list shows what the control
        // received after the window had looked at it.
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyPress) keys << static_cast<QKeyEvent*>(event)->key();
            return false;
        }
    } seen;
    window_->Control(u"Edit1"_s)->installEventFilter(&seen);
    // The Escape question is cancelled, so F1 adds a third help request and exactly one box is
    // shown without the window closing.
    hooks_->Answer({platform::Result::Cancel});
    window_->PressKey(u"Edit1"_s, Qt::Key_F1);
    window_->PressKey(u"Edit1"_s, Qt::Key_Escape);
    QCOMPARE(seen.keys, (QList<int>{Qt::Key_F1, Qt::Key_Escape}));
    QCOMPARE(topics.size(), 3);
    QCOMPARE(hooks_->boxes.size(), 1);
}

QTEST_MAIN(CommandsTest)
#include "test_commands.moc"
