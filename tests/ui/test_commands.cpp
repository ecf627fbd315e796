#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include "platform/widgets/AnimatedImage.h"
#include "platform/widgets/DescriptionLabel.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/LeverSwitch.h"
#include "platform/widgets/RepeatButton.h"
#include "support/CatalogFixture.h"
#include "support/Hooks.h"
#include "support/PaintCounter.h"
#include "support/Windows.h"
#include "ui/Help.h"
#include "ui/main/ClientArea.h"

using namespace Qt::StringLiterals;
using testing_support::FixtureLine;

namespace {

QColor PixelAt(const TGlownaForma& form, int x, int y) {
    return form.Canvas.Image().pixelColor(x, y);
}

}  // namespace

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
    // Runs `action` while the options dialog is open, then presses the button.
    void WithOptionsDialog(const std::function<void(TOpcjeForm&)>& action, bool ok);
    void Show();

    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    std::unique_ptr<testing_support::ProgramOnCatalogue> program_;
    testing_support::PlatformHooks* hooks_ = nullptr;
    testing_support::ProgramWindows* windows_ = nullptr;
    TGlownaForma* form_ = nullptr;
    TOpcjeForm* options_ = nullptr;
};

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
    program_ = std::make_unique<testing_support::ProgramOnCatalogue>(catalogue_->Folder());
    hooks_ = &program_->hooks;
    windows_ = &program_->windows;
    form_ = windows_->main.get();
    options_ = windows_->options.get();
}

void CommandsTest::cleanup() {
    program_.reset();
    SetHelpHook({});
}

void CommandsTest::Show() {
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
}

void CommandsTest::WithOptionsDialog(const std::function<void(TOpcjeForm&)>& action, bool ok) {
    QTimer::singleShot(0, options_, [this, action, ok] {
        action(*options_);
        QTest::mouseClick(ok ? options_->BitBtn1 : options_->BitBtn2, Qt::LeftButton);
    });
    QTest::mouseClick(form_->SpeedButton3, Qt::LeftButton);
}

void CommandsTest::startFirstThingDrawsTheElementInTheVisibleBand() {
    Show();
    QVERIFY(!form_->State.SpectrumMode);
    QVERIFY(!form_->ScLeftButton->isEnabled());
    QVERIFY(!form_->ScRightButton->isEnabled());
    QCOMPARE(PixelAt(*form_, 316, 100), QColor(255, 255, 0));  // the rainbow at 580 nm

    QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
    QVERIFY(form_->State.SpectrumMode);
    QCOMPARE(form_->State.ViewLo, 380.0);
    QCOMPARE(form_->State.ViewHi, 780.0);
    QVERIFY(!form_->BitBtn1->isVisible());
    QVERIFY(form_->Button1->isVisible());
    QVERIFY(form_->TrackBar2->isVisible());
    QCOMPARE(PixelAt(*form_, 316, 100), QColor(0, 0, 0));
    QVERIFY(form_->State.Columns[0].IntensitySum == 0);
    QCOMPARE(form_->StatusText(), u"OK."_s);
    // Hydrogen's Hα only.
    QCOMPARE(form_->State.Columns[436].Count, 1);
    QVERIFY(PixelAt(*form_, 436, 100).red() > 0);
}

void CommandsTest::startWithTheFullRangeButtonDownLoadsTheExtent() {
    Show();
    form_->Edit1->setText(u"2"_s);
    form_->RxSpeedButton2->setDown(true);
    form_->State.FullLo = form_->State.FullHi = 0;  // the extent is loaded again by Start
    QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
    // 53.703 .. 1083.03 nm, margins 2.5 % of the span.
    const double span = 1083.03 - 53.703;
    QCOMPARE(form_->State.FullLo, 53.703 - 0.025 * span);
    QCOMPARE(form_->State.FullHi, 1083.03 + 0.025 * span);
    QCOMPARE(form_->State.ViewLo, form_->State.FullLo);
    QCOMPARE(form_->State.ViewHi, form_->State.FullHi);
}

void CommandsTest::startAgainKeepsTheView() {
    Show();
    form_->RxSpeedButton2->setDown(true);
    QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
    form_->BitBtn1->show();
    form_->State.ViewLo = 500;
    form_->State.ViewHi = 600;
    form_->State.FullLo = 1;  // not loaded again in element mode
    QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
    QCOMPARE(form_->State.ViewLo, 500.0);
    QCOMPARE(form_->State.ViewHi, 600.0);
    QCOMPARE(form_->State.FullLo, 1.0);
}

void CommandsTest::startWithoutAStageBeepsAndSaysSo() {
    Show();
    QTest::mouseClick(form_->CheckBox1, Qt::LeftButton);
    QVERIFY(!form_->CheckBox1->isChecked());
    QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
    QCOMPARE(hooks_->beeps, 1);
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"Uwaga"_s);
    QCOMPARE(hooks_->boxes.front().text,
             u"Należy wybrać co najmniej jeden z dostępnych rodzajów linii spektralnych w celu "
             u"prawidłowego funkcjonowania programu."_s);
    QVERIFY(!form_->State.SpectrumMode);
    QVERIFY(!form_->BitBtn1->isVisible());  // hidden before the check, and it stays hidden
    QVERIFY(!form_->TrackBar2->isVisible());
}

void CommandsTest::rainbowCommandGoesBackToTheVisibleBand() {
    Show();
    // A click where the unit button lies reaches the Start button above it.
    QWidget* top = form_->Panel1->childAt(form_->ProSpeedButton1->geometry().center());
    QCOMPARE(top, form_->BitBtn1);
    QTest::mouseClick(top, Qt::LeftButton);
    QCOMPARE(form_->State.UnitSuffix, state::kUnitNanometres);
    QVERIFY(form_->State.SpectrumMode);
    QTest::mouseClick(form_->ProSpeedButton1, Qt::LeftButton);  // now in ångströms
    form_->State.ViewLo = 5000;
    form_->State.ViewHi = 5200;
    QTest::mouseClick(form_->AnimatedImage1, Qt::LeftButton);
    QVERIFY(!form_->State.SpectrumMode);
    QCOMPARE(form_->State.ViewLo, 3800.0);
    QCOMPARE(form_->State.ViewHi, 7800.0);
    QVERIFY(form_->BitBtn1->isVisible());
    QVERIFY(!form_->TrackBar2->isVisible());
    QCOMPARE(form_->AnimatedImage1->frameIndex(), 0);
    QCOMPARE(PixelAt(*form_, 316, 100), QColor(255, 255, 0));
    QCOMPARE(form_->RxLabel1->text(),
             u"Wybierz pierwiastek, typ linii pierwiastka, i kliknij 'Start'"_s);
    QVERIFY(hooks_->boxes.isEmpty());
}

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
    if (!bySwitch) {
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);  // element mode: no warning
    }
    bool pictureDoneFirst = false;
    hooks_->OnBox([&](const platform::MessageBoxRequest&) {
        pictureDoneFirst = PixelAt(*form_, 316, 100) == QColor(255, 255, 255);
    });
    QTest::mouseClick(form_->RxSwitch1, Qt::LeftButton);
    QVERIFY(!form_->RxSwitch1->isStateOn());
    QCOMPARE(hooks_->boxes.size(), bySwitch ? 1 : 0);
    if (!bySwitch) QTest::mouseClick(form_->AnimatedImage1, Qt::LeftButton);
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().text, warning);
    QCOMPARE(hooks_->boxes.front().caption, u"Uwaga"_s);
    QVERIFY(pictureDoneFirst);
    QVERIFY(form_->State.MonoWarningShown);

    // Never again in this run, by either trigger.
    QTest::mouseClick(form_->RxSwitch1, Qt::LeftButton);
    QTest::mouseClick(form_->RxSwitch1, Qt::LeftButton);
    QTest::mouseClick(form_->AnimatedImage1, Qt::LeftButton);
    QCOMPARE(hooks_->boxes.size(), 1);
}

void CommandsTest::axisButtonCyclesThroughTheThreeAxes() {
    Show();
    QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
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
    testing_support::PaintCounter paints(form_->Client);
    for (const auto& step : cycle) {
        const int before = paints.paints;
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(form_->State.LogScale, step.log);
        QCOMPARE(form_->State.LogKind, step.kind);
        QCOMPARE(form_->Button1->text(), QString::fromUtf16(step.caption));
        QCOMPARE(options_->LogAxis(), step.logAxis);
        QCOMPARE(options_->LogBase(), step.logBase);
        QCOMPARE(options_->RadioGroup1->isEnabled(), step.logAxis);
        QVERIFY(paints.paints > before);
    }
    // On the decimal axis Hα stands in column 544.
    QCOMPARE(form_->State.Columns[544].Count, 1);
}

void CommandsTest::unitButtonConvertsTheRanges() {
    Show();
    QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
    form_->State.FullLo = 50;
    form_->State.FullHi = 1100;
    QTest::mouseClick(form_->ProSpeedButton1, Qt::LeftButton);
    QCOMPARE(form_->State.ViewLo, 3800.0);
    QCOMPARE(form_->State.ViewHi, 7800.0);
    QCOMPARE(form_->State.FullLo, 500.0);
    QCOMPARE(form_->State.FullHi, 11000.0);
    QCOMPARE(form_->State.UnitSuffix, state::kUnitAngstroms);
    QCOMPARE(options_->ScaleUnits(), 1);
    QCOMPARE(form_->ProSpeedButton1->text(), u"jednostki: angstremy"_s);
    QCOMPARE(form_->State.Columns[436].Count, 1);  // the same column in ångströms

    QTest::mouseClick(form_->ProSpeedButton1, Qt::LeftButton);
    QCOMPARE(form_->State.ViewLo, 380.0);
    QCOMPARE(form_->State.ViewHi, 780.0);
    QCOMPARE(form_->State.FullLo, 50.0);
    QCOMPARE(form_->State.FullHi, 1100.0);
    QCOMPARE(form_->State.UnitSuffix, state::kUnitNanometres);
    QCOMPARE(form_->ProSpeedButton1->text(), u"jednostki: nanometry"_s);
}

void CommandsTest::applyOptionsConvertsOnlyOnAChangeOfUnit() {
    Show();
    WithOptionsDialog([](TOpcjeForm&) {}, true);
    QCOMPARE(form_->State.ViewLo, 380.0);
    QCOMPARE(form_->State.UnitSuffix, state::kUnitNanometres);

    WithOptionsDialog(
        [](TOpcjeForm& dialog) {
            dialog.RadioGroup3->SetItemIndex(1);
            dialog.CheckBox2->setChecked(true);
            dialog.RadioGroup1->SetItemIndex(1);
        },
        true);
    QCOMPARE(form_->State.UnitSuffix, state::kUnitAngstroms);
    QCOMPARE(form_->State.ViewLo, 3800.0);
    QCOMPARE(form_->State.FullHi, 7800.0);
    QCOMPARE(form_->ProSpeedButton1->text(), u"jednostki: angstremy"_s);
    QVERIFY(form_->State.LogScale);
    QCOMPARE(form_->State.LogKind, 2);
    QCOMPARE(form_->Button1->text(), u"typ skali: ln"_s);

    // OK again with the same unit converts nothing.
    WithOptionsDialog([](TOpcjeForm&) {}, true);
    QCOMPARE(form_->State.ViewLo, 3800.0);
}

void CommandsTest::cancelledOptionsApplyNothing() {
    Show();
    WithOptionsDialog([](TOpcjeForm& dialog) { dialog.RadioGroup3->SetItemIndex(1); }, false);
    QCOMPARE(form_->State.UnitSuffix, state::kUnitNanometres);
    QCOMPARE(options_->ScaleUnits(), 0);
    QCOMPARE(form_->State.ViewLo, 380.0);
}

void CommandsTest::withoutAutoRepaintStagesAndSliderWait() {
    Show();
    WithOptionsDialog([](TOpcjeForm& dialog) { dialog.CheckBox3->setChecked(false); }, true);
    QVERIFY(form_->BitBtn1->isVisible());
    QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
    QVERIFY(form_->BitBtn1->isVisible());  // Start stays while the window does not repaint itself

    testing_support::PaintCounter paints(form_->Client);
    QTest::mouseClick(form_->CheckBox2, Qt::LeftButton);
    form_->TrackBar2->setValue(80);
    QCOMPARE(paints.paints, 0);

    QTest::mouseClick(form_->RxSwitch1, Qt::LeftButton);
    QCOMPARE(paints.paints, 1);
    QTest::mouseClick(form_->RxSwitch1, Qt::LeftButton);
    QCOMPARE(paints.paints, 2);
    form_->BitBtn1->hide();
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QCOMPARE(paints.paints, 3);
    QTest::mouseClick(form_->ProSpeedButton1, Qt::LeftButton);
    QCOMPARE(paints.paints, 4);
    WithOptionsDialog([](TOpcjeForm&) {}, true);
    QVERIFY(paints.paints >= 5);

    // With it back on, a stage box repaints.
    WithOptionsDialog([](TOpcjeForm& dialog) { dialog.CheckBox3->setChecked(true); }, true);
    const int before = paints.paints;
    QTest::mouseClick(form_->CheckBox2, Qt::LeftButton);
    QVERIFY(paints.paints > before);
}

void CommandsTest::colourSwitchEnablesDarkerEdges() {
    Show();
    QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
    QTest::mouseClick(form_->RxSwitch1, Qt::LeftButton);
    QVERIFY(!options_->CheckBox1->isEnabled());
    QVERIFY(options_->CheckBox1->isChecked());
    QVERIFY(hooks_->boxes.isEmpty());  // no warning in element mode
    QCOMPARE(PixelAt(*form_, 436, 100).red(), PixelAt(*form_, 436, 100).green());  // grey
    QTest::mouseClick(form_->RxSwitch1, Qt::LeftButton);
    QVERIFY(options_->CheckBox1->isEnabled());
}

void CommandsTest::emblemAnimatesWhilePointedAt() {
    Show();
    QTest::mouseMove(form_->AnimatedImage1, QPoint(10, 10));
    QTRY_VERIFY(form_->AnimatedImage1->isActive());
    QTRY_VERIFY(form_->AnimatedImage1->frameIndex() > 0);
    QTest::mouseMove(form_->Image2, QPoint(10, 10));
    QTRY_VERIFY(!form_->AnimatedImage1->isActive());
    QCOMPARE(form_->AnimatedImage1->frameIndex(), 0);
}

void CommandsTest::escEndsTheProgramAfterTheQuestion() {
    Show();
    QVERIFY(QTest::qWaitForWindowActive(form_));
    hooks_->Answer({platform::Result::Cancel, platform::Result::Ok});
    form_->Edit1->setFocus();
    QTest::keyClick(form_->Edit1, Qt::Key_Escape);
    QVERIFY(form_->isVisible());
    QTest::keyClick(form_->Edit1, Qt::Key_Escape);
    QCOMPARE(hooks_->boxes.size(), 2);
    QVERIFY(!form_->isVisible());
}

void CommandsTest::f1AsksForTheHelpContents() {
    Show();
    QVERIFY(QTest::qWaitForWindowActive(form_));
    QList<int> topics;
    SetHelpHook([&topics](int topic) { topics << topic; });
    form_->CheckBox3->setFocus();
    QTest::keyClick(form_->CheckBox3, Qt::Key_F1);
    QTest::mouseClick(form_->SpeedButton1, Qt::LeftButton);
    QCOMPARE(topics, (QList<int>{HelpContentsTopic, HelpContentsTopic}));

    // The window looks at the key and passes it on to the focused control.
    struct KeySeen : QObject {
        QList<int> keys;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyPress) keys << static_cast<QKeyEvent*>(event)->key();
            return false;
        }
    } seen;
    form_->Edit1->installEventFilter(&seen);
    form_->Edit1->setFocus();
    hooks_->Answer({platform::Result::Cancel});
    QTest::keyClick(form_->Edit1, Qt::Key_F1);
    QTest::keyClick(form_->Edit1, Qt::Key_Escape);
    QCOMPARE(seen.keys, (QList<int>{Qt::Key_F1, Qt::Key_Escape}));
    QCOMPARE(topics.size(), 3);
    QCOMPARE(hooks_->boxes.size(), 1);
}

QTEST_MAIN(CommandsTest)
#include "test_commands.moc"
