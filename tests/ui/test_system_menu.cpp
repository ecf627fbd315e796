// The caption's window menu: its window items, the three ways to open it, and the keyboard
// commands it carries with their shortcuts, which leave the focused control's keys alone.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include "platform/Application.h"
#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/Windows.h"
#include "ui/Help.h"
#include "ui/compare/PorownanieForm.h"

using namespace Qt::StringLiterals;

namespace {

// Turns a menu item's text into what a person reads: ampersands are dropped and everything from
// the first tab on is cut, so Pomoc\tF1 gives Pomoc.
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
    void compareOpensItsWindow();
    void commandsFollowTheirButtons();
    void shortcutsLeaveTheFocusedControlItsKeys();
    void escAndF1KeepTheirMeaning();
    void moveTakesTheArrowKeys();
    void minimiseAndClose();

private:
    testing_support::MainWindowDriver& Form() { return *window_; }
    QWidget& Window() { return window_->Window(); }
    QMenu* Menu() { return window_->SystemMenu(); }
    QAction* Item(const QString& name) { return window_->MenuItem(name); }
    // Sends a shortcut to the window; the modifier defaults to Ctrl because most of the menu's
    // commands use it.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        window_->PressShortcut(static_cast<Qt::Key>(key), modifiers);
    }
    double ViewLo() const { return window_->View().lo; }
    double ViewSpan() const { return window_->View().hi - window_->View().lo; }

    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    std::unique_ptr<testing_support::ProgramOnCatalogue> program_;
    std::unique_ptr<testing_support::MainWindowDriver> window_;
    // Topics passed to the help hook; cleared in init so each test sees only its own requests.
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
    // The hook captures this, so cleanup clears it after every test.
    SetHelpHook([this](int topic) { helpTopics_ << topic; });
    program_ = std::make_unique<testing_support::ProgramOnCatalogue>(catalogue_->Folder());
    window_ = std::make_unique<testing_support::MainWindowDriver>(*program_->windows.main);
    // The window must be active, because the tests send shortcuts and keys to it.
    QVERIFY(window_->ShowActive());
}

void SystemMenuTest::cleanup() {
    window_.reset();
    program_.reset();
    SetHelpHook({});
}

void SystemMenuTest::beginsWithTheWindowItems() {
    QMenu* menu = Menu();
    QStringList texts;
    // Only the items before the first separator are collected; Close comes later in the menu, so
    // it is looked up by name.
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) break;
        texts << Plain(action->text());
    }
    QCOMPARE(texts, (QStringList{u"Przywróć"_s, u"Przenieś"_s, u"Minimalizuj"_s}));
    QAction* close = Item(u"CloseItem"_s);
    QVERIFY(close);
    QCOMPARE(Plain(close->text()), u"Zamknij"_s);
    QCOMPARE(menu->font(), Form().Window().font());  // the program's font, as in the window
    QCOMPARE(close->shortcut(), QKeySequence(u"Alt+F4"_s));
    Form().OpenSystemMenu();
    QTRY_VERIFY(menu->isVisible());
    QVERIFY2(!Item(u"RestoreItem"_s)->isEnabled(), "the window keeps one size: nothing to restore");
    QVERIFY(Item(u"MoveItem"_s)->isEnabled());
    QVERIFY(Item(u"MinimizeItem"_s)->isEnabled());
    QVERIFY(close->isEnabled());
    menu->hide();
}

void SystemMenuTest::opens_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("click on the caption's icon") << u"icon"_s;
    QTest::newRow("right click on the caption") << u"right"_s;
    QTest::newRow("Alt+Space") << u"keys"_s;
    // Where the window manager keeps Alt+Space for itself.
    QTest::newRow("Shift+F10") << u"shift-f10"_s;
    QTest::newRow("menu key") << u"menu-key"_s;
}

void SystemMenuTest::opens() {
    QFETCH(QString, how);
    if (how == u"icon"_s) {
        Form().ClickCaptionIcon();
    } else if (how == u"right"_s) {
        Form().RightClickCaption(300);
    } else if (how == u"shift-f10"_s) {
        Form().PressKey(u"ComboBox1"_s, Qt::Key_F10, Qt::ShiftModifier);
    } else if (how == u"menu-key"_s) {
        Form().PressKey(u"Edit1"_s, Qt::Key_Menu, Qt::NoModifier);
    } else {
        Form().PressKey(u"ComboBox1"_s, Qt::Key_Space, Qt::AltModifier);
    }
    QTRY_VERIFY(Menu()->isVisible());
    // The right-click opening is left out of the position check; the other four ways must put the
    // menu at the caption's left end.
    if (how != u"right"_s) {
        // Under the caption's left end, where the window system puts it.
        QCOMPARE(Menu()->pos().x(), Form().CaptionLeft());
    }
    Menu()->hide();
    QVERIFY(Window().isVisible());
}

void SystemMenuTest::showsTheCommandsWithTheirShortcuts() {
    // For each command: its object name, its visible text after Plain, and its shortcut in
    // portable text form. Each action is found by name, then checked for all three and for
    // membership of both the menu and the window.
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
        {"CompareCommand", "Porównanie widm", "Ctrl+Shift+P"},
        {"MeasuredCommand", "Widmo zmierzone", "Ctrl+Shift+O"},
        {"LiveCommand", "Widmo na żywo", "Ctrl+Shift+N"},
        {"AboutCommand", "O programie", "Ctrl+I"},
    };
    for (const auto& command : commands) {
        QAction* action = Item(QLatin1String(command.name));
        QVERIFY2(action, command.name);
        QCOMPARE(Plain(action->text()), QString::fromUtf8(command.text));
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText),
                 QString::fromLatin1(command.keys));
        QVERIFY(Menu()->actions().contains(action));
        QVERIFY2(Window().actions().contains(action), "the shortcut works without the menu open");
    }
    // The window's own keys are shown, not taken over.
    QCOMPARE(Item(u"HelpCommand"_s)->text(), u"Pomoc\tF1"_s);
    // An empty shortcut leaves F1 and Esc to the window's own key handling, which
    // escAndF1KeepTheirMeaning checks.
    QVERIFY(Item(u"HelpCommand"_s)->shortcut().isEmpty());
    QCOMPARE(Item(u"ExitCommand"_s)->text(), u"Wyjście\tEsc"_s);
    QVERIFY(Item(u"ExitCommand"_s)->shortcut().isEmpty());
}

void SystemMenuTest::shortcutsRunTheCommands() {
    // Ctrl+Enter starts element mode and hides BitBtn1; the later steps depend on this, since
    // scrolling and the axis and unit commands are disabled before Start.
    Key(Qt::Key_Enter);
    QVERIFY(Form().ElementMode());
    QVERIFY(Form().Control(u"BitBtn1"_s)->isHidden());

    // Zooming makes the span 200 and leaves room to scroll: right then left must move the low end
    // up and back down, and zooming out widens the span again.
    Key(Qt::Key_Plus);
    QCOMPARE(ViewSpan(), 200.0);
    const double zoomed = ViewLo();
    Key(Qt::Key_Right);
    const double right = ViewLo();
    QVERIFY(right > zoomed);
    Key(Qt::Key_Left);
    QVERIFY(ViewLo() < right);
    Key(Qt::Key_Minus);
    QVERIFY(ViewSpan() > 200.0);

    Key(Qt::Key_2);
    QVERIFY(Form().IsDown(u"RxSpeedButton2"_s));
    QVERIFY(!Form().IsDown(u"RxSpeedButton1"_s));
    QCOMPARE(ViewLo(), Form().FullRange().lo);
    Key(Qt::Key_1);
    QVERIFY(Form().IsDown(u"RxSpeedButton1"_s));
    QCOMPARE(ViewLo(), 380.0);

    // Ctrl+L, Ctrl+J and Ctrl+B act like the scale, unit and colour buttons; after Ctrl+J the
    // units are ångströms.
    Key(Qt::Key_L);
    QCOMPARE(Form().Text(u"Button1"_s), u"typ skali: log10"_s);
    Key(Qt::Key_J);
    QCOMPARE(Form().Text(u"ProSpeedButton1"_s), u"jednostki: angstremy"_s);
    Key(Qt::Key_B);
    QVERIFY(!Form().ColourSwitchOn());

    // Ctrl+T returns to the rainbow and shows BitBtn1 again; because Ctrl+J switched to ångströms,
    // the visible lower bound 380 reads as 3800.
    Key(Qt::Key_T);
    QVERIFY(!Form().ElementMode());
    QVERIFY(!Form().Control(u"BitBtn1"_s)->isHidden());
    QCOMPARE(ViewLo(), 3800.0);
}

void SystemMenuTest::commandsFollowTheirButtons() {
    // At start the view cannot scroll and the Start button covers the axis and unit buttons.
    Form().OpenSystemMenu();
    QTRY_VERIFY(Menu()->isVisible());
    // Over the rainbow there is no element picture to copy.
    for (const char* name : {"ScrollLeftCommand", "ScrollRightCommand", "AxisCommand",
                             "UnitsCommand", "CopyPictureCommand", "CopyListCommand"}) {
        QVERIFY2(!Item(QLatin1String(name))->isEnabled(), name);
    }
    for (const char* name : {"StartCommand", "RainbowCommand", "ZoomInCommand", "OptionsCommand"})
        QVERIFY2(Item(QLatin1String(name))->isEnabled(), name);
    Menu()->hide();

    // The key of a command that cannot run does nothing.
    const double lo = ViewLo();
    // Ctrl+Left and Ctrl+L target commands that were disabled above, so the view and the scale
    // label stay as they were.
    Key(Qt::Key_Left);
    QCOMPARE(ViewLo(), lo);
    Key(Qt::Key_L);
    QCOMPARE(Form().Text(u"Button1"_s), u"typ skali: liniowa"_s);
}

void SystemMenuTest::shortcutsLeaveTheFocusedControlItsKeys() {
    // Start and zoom first, so that a scroll command really could move the view; otherwise the
    // unchanged low end below would prove nothing.
    Key(Qt::Key_Enter);
    auto* edit = Form().Control<QLineEdit>(u"Edit1"_s);
    edit->setFocus();
    // With the cursor at 1, the edit box's word move left lands at 0.
    edit->setCursorPosition(1);
    Key(Qt::Key_Plus);
    const double lo = ViewLo();
    Form().PressKey(u"Edit1"_s, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(edit->cursorPosition(), 0);  // the edit box moved a word
    QCOMPARE(ViewLo(), lo);               // and the view did not scroll
    // With the focus elsewhere the same key scrolls.
    Form().PressKey(u"CheckBox1"_s, Qt::Key_Right, Qt::ControlModifier);
    QVERIFY(ViewLo() > lo);
}

void SystemMenuTest::escAndF1KeepTheirMeaning() {
    // The exit question is answered Cancel, so the program keeps running and the window stays
    // visible.
    program_->hooks.Answer({platform::Result::Cancel});
    Form().PressKey(u"ComboBox2"_s, Qt::Key_Escape);
    QCOMPARE(program_->hooks.boxes.size(), 1);
    QCOMPARE(program_->hooks.boxes.front().text, u"Czy naprawdę zakończyć program?"_s);
    QVERIFY(Window().isVisible());
    Form().PressKey(u"ComboBox2"_s, Qt::Key_F1);
    // F1 pressed in a combo box still asks for the help contents topic.
    QCOMPARE(helpTopics_, QList<int>{HelpContentsTopic});
}

void SystemMenuTest::moveTakesTheArrowKeys() {
    const QPoint start = Window().pos();
    Item(u"MoveItem"_s)->trigger();
    QVERIFY(Form().MovingWithKeys());
    // Plain arrows move the window by 10 pixels and Ctrl+arrow by 1, so Right, Down and then
    // Ctrl+Left end at 9, 10 from the start.
    Key(Qt::Key_Right, Qt::NoModifier);
    Key(Qt::Key_Down, Qt::NoModifier);
    QCOMPARE(Window().pos(), start + QPoint(10, 10));
    Key(Qt::Key_Left, Qt::ControlModifier);  // a fine step, and no scroll command
    QCOMPARE(Window().pos(), start + QPoint(9, 10));
    Key(Qt::Key_Escape, Qt::NoModifier);  // puts it back, and asks no exit question
    QVERIFY(!Form().MovingWithKeys());
    QCOMPARE(Window().pos(), start);
    QVERIFY(program_->hooks.boxes.isEmpty());

    // Unlike Esc, Return ends moving and keeps the new place: one Up leaves the window 10 pixels
    // higher.
    Item(u"MoveItem"_s)->trigger();
    Key(Qt::Key_Up, Qt::NoModifier);
    Key(Qt::Key_Return, Qt::NoModifier);
    QVERIFY(!Form().MovingWithKeys());
    QCOMPARE(Window().pos(), start - QPoint(0, 10));
}

void SystemMenuTest::minimiseAndClose() {
    Item(u"MinimizeItem"_s)->trigger();
    QVERIFY(Window().windowState().testFlag(Qt::WindowMinimized));
    Window().showNormal();
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
    // Unlike Esc, Alt+F4 closes the window at once with no exit question.
    Key(Qt::Key_F4, Qt::AltModifier);
    QVERIFY(!Window().isVisible());
    QVERIFY(program_->hooks.boxes.isEmpty());  // closing, as the caption's button does
}

void SystemMenuTest::findLineOpensItsWindow() {
    using testing_support::FindLineDriver;
    // The finder may not exist before Ctrl+F; afterwards it must exist, be visible and not be
    // modal, so the main window stays usable.
    QVERIFY(!FindLineDriver::Finder() || !FindLineDriver::Finder()->isVisible());
    Key(Qt::Key_F);
    QVERIFY(FindLineDriver::Finder());
    QVERIFY(FindLineDriver::Finder()->isVisible());
    QVERIFY(!FindLineDriver::Finder()->isModal());
    FindLineDriver::Finder()->close();
}

void SystemMenuTest::compareOpensItsWindow() {
    QVERIFY(!PorownanieForm || !PorownanieForm->isVisible());
    // Ctrl+Shift+P opens a non-modal comparison window holding one strip.
    Key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(PorownanieForm);
    QVERIFY(PorownanieForm->isVisible());
    QVERIFY(!PorownanieForm->isModal());
    QCOMPARE(PorownanieForm->StripCount(), 1);
    PorownanieForm->close();
}

QTEST_MAIN(SystemMenuTest)

#include "test_system_menu.moc"
