/*
 * Fills the main window's system menu with keyboard commands, each of which clicks, or for the
 * colour switch toggles, one of the window's controls. Every command is enabled through a
 * predicate that is checked when the command is used, so a command follows its control's hidden
 * and enabled state at that moment. Separators split the menu into groups: Start, rainbow and
 * range; zoom and scroll; colour, axis and unit; then the caller's copy commands. The separator
 * that follows is returned so that commands opening other windows can be inserted before Options.
 * The lambdas keep a pointer to `ui`, so the controls must exist before this is called and must
 * outlive the menu.
 */
#include "ui/main/MenuCommands.h"

#include <QKeySequence>

#include "platform/widgets/AnimatedImage.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/LeverSwitch.h"
#include "platform/widgets/RepeatButton.h"
#include "ui/main/GlownaFormaUi.h"
#include "ui/main/SystemMenu.h"

namespace {

// A command runs exactly when its button could be clicked: shown and enabled.
template <typename Button>
std::function<bool()> Clickable(const Button* button) {
    // The button pointer is captured, not its state, so the check runs afresh each time the
    // command is used.
    return [button] { return !button->isHidden() && button->isEnabled(); };
}

// Combines Ctrl with the key code, so Ctrl(Qt::Key_T) gives Ctrl+T.
QKeySequence Ctrl(int key) { return QKeySequence(Qt::CTRL | key); }

}  // namespace

QAction* AddMainWindowCommands(TSystemMenu& menu, const TGlownaFormaUi& ui,
                               const QList<TMenuCommand>& copyCommands) {
    // The commands capture this pointer rather than the reference.
    const TGlownaFormaUi* f = &ui;
    menu.AddSeparator();
    // Both Enter and Return are bound, so either Enter key with Ctrl starts drawing.
    menu.AddCommand({QStringLiteral("StartCommand"),
                     QStringLiteral("Start"),
                     {Ctrl(Qt::Key_Enter), Ctrl(Qt::Key_Return)},
                     [f] { f->BitBtn1->click(); },
                     Clickable(f->BitBtn1)});
    menu.AddCommand({QStringLiteral("RainbowCommand"),
                     QString::fromUtf8("Widmo tęczowe"),
                     {Ctrl(Qt::Key_T)},
                     [f] { f->AnimatedImage1->click(); },
                     Clickable(f->AnimatedImage1)});
    menu.AddCommand({QStringLiteral("VisibleCommand"),
                     QStringLiteral("Spektrum widzialne"),
                     {Ctrl(Qt::Key_1)},
                     [f] { f->RxSpeedButton1->click(); },
                     Clickable(f->RxSpeedButton1)});
    menu.AddCommand({QStringLiteral("FullCommand"),
                     QString::fromUtf8("Pełne spektrum"),
                     {Ctrl(Qt::Key_2)},
                     [f] { f->RxSpeedButton2->click(); },
                     Clickable(f->RxSpeedButton2)});
    menu.AddSeparator();
    // Ctrl+= is bound next to Ctrl++, so zooming in also works from the key that carries = as well
    // as +.
    menu.AddCommand({QStringLiteral("ZoomInCommand"),
                     QString::fromUtf8("Powiększ"),
                     {Ctrl(Qt::Key_Plus), Ctrl(Qt::Key_Equal)},
                     [f] { f->RxSpeedButton3->click(); },
                     Clickable(f->RxSpeedButton3)});
    menu.AddCommand({QStringLiteral("ZoomOutCommand"),
                     QStringLiteral("Zmniejsz"),
                     {Ctrl(Qt::Key_Minus)},
                     [f] { f->RxSpeedButton4->click(); },
                     Clickable(f->RxSpeedButton4)});
    menu.AddCommand({QStringLiteral("ScrollLeftCommand"),
                     QStringLiteral("W lewo"),
                     {Ctrl(Qt::Key_Left)},
                     [f] { f->ScLeftButton->click(); },
                     Clickable(f->ScLeftButton)});
    menu.AddCommand({QStringLiteral("ScrollRightCommand"),
                     QStringLiteral("W prawo"),
                     {Ctrl(Qt::Key_Right)},
                     [f] { f->ScRightButton->click(); },
                     Clickable(f->ScRightButton)});
    menu.AddSeparator();
    // The switch is toggled rather than clicked; clicking it through its own handler would run
    // RxSwitch1On or RxSwitch1Off the same way.
    menu.AddCommand({QStringLiteral("ColourCommand"),
                     QStringLiteral("Kolorowanie spektrum"),
                     {Ctrl(Qt::Key_B)},
                     [f] { f->RxSwitch1->toggle(); },
                     Clickable(f->RxSwitch1)});
    // The axis and unit buttons can be clicked only while the Start button does not cover them.
    const auto uncovered = [f](const platform::RepeatButton* button) {
        // Both the Start button's hidden state and the button's own state are read on each use, so
        // these commands stay greyed while Start covers the two buttons.
        return [f, button] { return f->BitBtn1->isHidden() && Clickable(button)(); };
    };
    menu.AddCommand({QStringLiteral("AxisCommand"),
                     QStringLiteral("Typ skali"),
                     {Ctrl(Qt::Key_L)},
                     [f] { f->Button1->click(); },
                     uncovered(f->Button1)});
    menu.AddCommand({QStringLiteral("UnitsCommand"),
                     QStringLiteral("Jednostki"),
                     {Ctrl(Qt::Key_J)},
                     [f] { f->ProSpeedButton1->click(); },
                     uncovered(f->ProSpeedButton1)});
    menu.AddSeparator();
    // The copy commands are added unchanged, so their own shortcuts and enable checks apply.
    for (const TMenuCommand& command : copyCommands) menu.AddCommand(command);
    // Commands that open other windows are inserted at this point later on, so they land between
    // the copy commands and Options.
    QAction* const otherWindows = menu.AddSeparator();
    menu.AddCommand({QStringLiteral("OptionsCommand"),
                     QStringLiteral("Opcje"),
                     {Ctrl(Qt::Key_O)},
                     [f] { f->SpeedButton3->click(); },
                     Clickable(f->SpeedButton3)});
    menu.AddCommand({QStringLiteral("AboutCommand"),
                     QStringLiteral("O programie"),
                     {Ctrl(Qt::Key_I)},
                     [f] { f->SpeedButton2->click(); },
                     Clickable(f->SpeedButton2)});
    // The shortcut list is empty; the text after the tab only displays F1, which the window
    // handles itself, and the same holds for Esc below.
    menu.AddCommand({QStringLiteral("HelpCommand"),
                     QStringLiteral("Pomoc\tF1"),
                     {},
                     [f] { f->SpeedButton1->click(); },
                     Clickable(f->SpeedButton1)});
    menu.AddCommand({QStringLiteral("ExitCommand"),
                     QString::fromUtf8("Wyjście\tEsc"),
                     {},
                     [f] { f->RxSpeedButton5->click(); },
                     Clickable(f->RxSpeedButton5)});
    return otherWindows;
}
