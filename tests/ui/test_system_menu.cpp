// The caption's window menu: its window items, the three ways to open it, and the keyboard
// commands it carries with their shortcuts, which leave the focused control's keys alone.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include "platform/Application.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/GradientCaption.h"
#include "platform/widgets/LeverSwitch.h"
#include "platform/widgets/RepeatButton.h"
#include "support/CatalogFixture.h"
#include "support/Windows.h"
#include "ui/Help.h"
#include "ui/find/ZnajdzLinieForm.h"
#include "ui/main/SystemMenu.h"

using namespace Qt::StringLiterals;

namespace {

QString Plain(const QString& text) {
    QString plain = text;
    return plain.remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
}

}  // namespace

class SystemMenuTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void beginsWithTheWindowItems();
    void opens_data();
    void opens();
    void showsTheCommandsWithTheirShortcuts();
    void shortcutsRunTheCommands();
    void findLineOpensItsWindow();
    void commandsFollowTheirButtons();
    void shortcutsLeaveTheFocusedControlItsKeys();
    void escAndF1KeepTheirMeaning();
    void moveTakesTheArrowKeys();
    void minimiseAndClose();

private:
    TGlownaForma& Form() { return *program_->windows.main; }
    TSystemMenu& Menu() { return *Form().SystemMenu; }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(&Form(), static_cast<Qt::Key>(key), modifiers);
    }

    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    std::unique_ptr<testing_support::ProgramOnCatalogue> program_;
    QList<int> helpTopics_;
};

void SystemMenuTest::initTestCase() {
    catalogue_ =
        std::make_unique<testing_support::CatalogueFile>(std::vector<testing_support::FixtureLine>{
            {"H", 1, 4861.33, 500, ""},
            {"H", 1, 6562.79, 900, ""},
        });
}

void SystemMenuTest::init() {
    helpTopics_.clear();
    SetHelpHook([this](int topic) { helpTopics_ << topic; });
    program_ = std::make_unique<testing_support::ProgramOnCatalogue>(catalogue_->Folder());
    Form().show();
    QVERIFY(QTest::qWaitForWindowActive(&Form()));
}

void SystemMenuTest::cleanup() {
    program_.reset();
    SetHelpHook({});
}

void SystemMenuTest::beginsWithTheWindowItems() {
    QMenu* menu = Menu().Menu();
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) break;
        texts << Plain(action->text());
    }
    QCOMPARE(texts, (QStringList{u"Przywróć"_s, u"Przenieś"_s, u"Minimalizuj"_s}));
    QCOMPARE(Plain(Menu().Close->text()), u"Zamknij"_s);
    QCOMPARE(menu->font(), Form().font());  // the program's font, as in the window
    QCOMPARE(Menu().Close->shortcut(), QKeySequence(u"Alt+F4"_s));
    Menu().PopupUnderCaption();
    QTRY_VERIFY(menu->isVisible());
    QVERIFY2(!Menu().Restore->isEnabled(), "the window keeps one size: nothing to restore");
    QVERIFY(Menu().Move->isEnabled());
    QVERIFY(Menu().Minimize->isEnabled());
    QVERIFY(Menu().Close->isEnabled());
    menu->hide();
}

void SystemMenuTest::opens_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("click on the caption's icon") << u"icon"_s;
    QTest::newRow("right click on the caption") << u"right"_s;
    QTest::newRow("Alt+Space") << u"keys"_s;
}

void SystemMenuTest::opens() {
    QFETCH(QString, how);
    platform::GradientCaption* caption = Form().RxGradientCaption1;
    if (how == u"icon"_s) {
        QTest::mouseClick(caption, Qt::LeftButton, {}, caption->iconRect().center());
    } else if (how == u"right"_s) {
        QTest::mouseClick(caption, Qt::RightButton, {}, QPoint(300, caption->height() / 2));
    } else {
        Form().ComboBox1->setFocus();
        QTest::keyClick(Form().ComboBox1, Qt::Key_Space, Qt::AltModifier);
    }
    QTRY_VERIFY(Menu().Menu()->isVisible());
    if (how != u"right"_s) {
        // Under the caption's left end, where the window system puts it.
        QCOMPARE(Menu().Menu()->pos().x(), caption->mapToGlobal(QPoint(0, 0)).x());
    }
    Menu().Menu()->hide();
    QVERIFY(Form().isVisible());
}

void SystemMenuTest::showsTheCommandsWithTheirShortcuts() {
    const struct {
        const char* name;
        const char* text;
        const char* keys;
    } commands[] = {
        {"StartCommand", "Start", "Ctrl+Enter"},
        {"RainbowCommand", "Widmo tęczowe", "Ctrl+T"},
        {"VisibleCommand", "Spektrum widzialne", "Ctrl+1"},
        {"FullCommand", "Pełne spektrum", "Ctrl+2"},
        {"ZoomInCommand", "Powiększ", "Ctrl++"},
        {"ZoomOutCommand", "Zmniejsz", "Ctrl+-"},
        {"ScrollLeftCommand", "W lewo", "Ctrl+Left"},
        {"ScrollRightCommand", "W prawo", "Ctrl+Right"},
        {"OptionsCommand", "Opcje", "Ctrl+O"},
        {"CopyPictureCommand", "Kopiuj obraz widma", "Ctrl+Shift+C"},
        {"CopyListCommand", "Kopiuj listę linii", "Ctrl+Shift+L"},
        {"FindLineCommand", "Znajdź linię…", "Ctrl+F"},
        {"AboutCommand", "O programie", "Ctrl+I"},
    };
    for (const auto& command : commands) {
        QAction* action = Menu().Item(QLatin1String(command.name));
        QVERIFY2(action, command.name);
        QCOMPARE(Plain(action->text()), QString::fromUtf8(command.text));
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText),
                 QString::fromLatin1(command.keys));
        QVERIFY(Menu().Menu()->actions().contains(action));
        QVERIFY2(Form().actions().contains(action), "the shortcut works without the menu open");
    }
    // The window's own keys are shown, not taken over.
    QCOMPARE(Menu().Item(u"HelpCommand"_s)->text(), u"Pomoc\tF1"_s);
    QVERIFY(Menu().Item(u"HelpCommand"_s)->shortcut().isEmpty());
    QCOMPARE(Menu().Item(u"ExitCommand"_s)->text(), u"Wyjście\tEsc"_s);
    QVERIFY(Menu().Item(u"ExitCommand"_s)->shortcut().isEmpty());
}

void SystemMenuTest::shortcutsRunTheCommands() {
    state::TSpectrumState& state = Form().State;
    Key(Qt::Key_Enter);
    QVERIFY(state.SpectrumMode);
    QVERIFY(Form().BitBtn1->isHidden());

    Key(Qt::Key_Plus);
    QCOMPARE(state.ViewHi - state.ViewLo, 200.0);
    const double zoomed = state.ViewLo;
    Key(Qt::Key_Right);
    const double right = state.ViewLo;
    QVERIFY(right > zoomed);
    Key(Qt::Key_Left);
    QVERIFY(state.ViewLo < right);
    Key(Qt::Key_Minus);
    QVERIFY(state.ViewHi - state.ViewLo > 200.0);

    Key(Qt::Key_2);
    QVERIFY(Form().RxSpeedButton2->isDown());
    QVERIFY(!Form().RxSpeedButton1->isDown());
    QCOMPARE(state.ViewLo, state.FullLo);
    Key(Qt::Key_1);
    QVERIFY(Form().RxSpeedButton1->isDown());
    QCOMPARE(state.ViewLo, 380.0);

    Key(Qt::Key_L);
    QCOMPARE(Form().Button1->text(), u"typ skali: log10"_s);
    Key(Qt::Key_J);
    QCOMPARE(Form().ProSpeedButton1->text(), u"jednostki: angstremy"_s);
    Key(Qt::Key_B);
    QVERIFY(!Form().RxSwitch1->isStateOn());

    Key(Qt::Key_T);
    QVERIFY(!state.SpectrumMode);
    QVERIFY(!Form().BitBtn1->isHidden());
    QCOMPARE(state.ViewLo, 3800.0);
}

void SystemMenuTest::commandsFollowTheirButtons() {
    // At start the view cannot scroll and the Start button covers the axis and unit buttons.
    Menu().PopupUnderCaption();
    QTRY_VERIFY(Menu().Menu()->isVisible());
    // Over the rainbow there is no element picture to copy.
    for (const char* name : {"ScrollLeftCommand", "ScrollRightCommand", "AxisCommand",
                             "UnitsCommand", "CopyPictureCommand", "CopyListCommand"}) {
        QVERIFY2(!Menu().Item(QLatin1String(name))->isEnabled(), name);
    }
    for (const char* name : {"StartCommand", "RainbowCommand", "ZoomInCommand", "OptionsCommand"})
        QVERIFY2(Menu().Item(QLatin1String(name))->isEnabled(), name);
    Menu().Menu()->hide();

    // The key of a command that cannot run does nothing.
    const double lo = Form().State.ViewLo;
    Key(Qt::Key_Left);
    QCOMPARE(Form().State.ViewLo, lo);
    Key(Qt::Key_L);
    QCOMPARE(Form().Button1->text(), u"typ skali: liniowa"_s);
}

void SystemMenuTest::shortcutsLeaveTheFocusedControlItsKeys() {
    Key(Qt::Key_Enter);
    QLineEdit* edit = Form().Edit1;
    edit->setFocus();
    edit->setCursorPosition(1);
    Key(Qt::Key_Plus);
    const double lo = Form().State.ViewLo;
    QTest::keyClick(edit, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(edit->cursorPosition(), 0);  // the edit box moved a word
    QCOMPARE(Form().State.ViewLo, lo);    // and the view did not scroll
    // With the focus elsewhere the same key scrolls.
    Form().CheckBox1->setFocus();
    QTest::keyClick(Form().CheckBox1, Qt::Key_Right, Qt::ControlModifier);
    QVERIFY(Form().State.ViewLo > lo);
}

void SystemMenuTest::escAndF1KeepTheirMeaning() {
    program_->hooks.Answer({platform::Result::Cancel});
    Form().ComboBox2->setFocus();
    QTest::keyClick(Form().ComboBox2, Qt::Key_Escape);
    QCOMPARE(program_->hooks.boxes.size(), 1);
    QCOMPARE(program_->hooks.boxes.front().text, u"Czy naprawdę zakończyć program?"_s);
    QVERIFY(Form().isVisible());
    QTest::keyClick(Form().ComboBox2, Qt::Key_F1);
    QCOMPARE(helpTopics_, QList<int>{HelpContentsTopic});
}

void SystemMenuTest::moveTakesTheArrowKeys() {
    const QPoint start = Form().pos();
    Menu().Move->trigger();
    QVERIFY(Menu().IsMoving());
    Key(Qt::Key_Right, Qt::NoModifier);
    Key(Qt::Key_Down, Qt::NoModifier);
    QCOMPARE(Form().pos(), start + QPoint(10, 10));
    Key(Qt::Key_Left, Qt::ControlModifier);  // a fine step, and no scroll command
    QCOMPARE(Form().pos(), start + QPoint(9, 10));
    Key(Qt::Key_Escape, Qt::NoModifier);  // puts it back, and asks no exit question
    QVERIFY(!Menu().IsMoving());
    QCOMPARE(Form().pos(), start);
    QVERIFY(program_->hooks.boxes.isEmpty());

    Menu().Move->trigger();
    Key(Qt::Key_Up, Qt::NoModifier);
    Key(Qt::Key_Return, Qt::NoModifier);
    QVERIFY(!Menu().IsMoving());
    QCOMPARE(Form().pos(), start - QPoint(0, 10));
}

void SystemMenuTest::minimiseAndClose() {
    Menu().Minimize->trigger();
    QVERIFY(Form().windowState().testFlag(Qt::WindowMinimized));
    Form().showNormal();
    QVERIFY(QTest::qWaitForWindowActive(&Form()));
    Key(Qt::Key_F4, Qt::AltModifier);
    QVERIFY(!Form().isVisible());
    QVERIFY(program_->hooks.boxes.isEmpty());  // closing, as the caption's button does
}

QTEST_MAIN(SystemMenuTest)
void SystemMenuTest::findLineOpensItsWindow() {
    QVERIFY(!ZnajdzLinieForm || !ZnajdzLinieForm->isVisible());
    Key(Qt::Key_F);
    QVERIFY(ZnajdzLinieForm);
    QVERIFY(ZnajdzLinieForm->isVisible());
    QVERIFY(!ZnajdzLinieForm->isModal());
    ZnajdzLinieForm->close();
}

#include "test_system_menu.moc"
