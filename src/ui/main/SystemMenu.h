#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace platform {
class GradientCaption;
}

// One command of the window's menu.
struct TMenuCommand {
    // Object name of the menu item, so that scripts and tests find it.
    QString name;
    // The item's text; a text after a tab is shown in the key column without being a shortcut of
    // the menu's own (for keys the window handles itself, such as F1).
    QString text;
    // Keys that run the command while the window is active; the first is shown in the menu. A key
    // that the focused control uses (Ctrl+Left in an edit box, say) stays the control's.
    QList<QKeySequence> shortcuts;
    // What the command does.
    std::function<void()> run;
    // Whether the command can be used now; looked at when the menu opens and before every run.
    std::function<bool()> enabled = [] { return true; };
    // What the command's keys do while it cannot be used (nothing when empty): the greyed item
    // tells why at a glance, a key pressed blind may be told in words.
    std::function<void()> refused = {};
};

// The menu of a window that draws its own title bar: a click on the caption's icon, a right click
// on the caption and Alt+Space open it. It begins with the window system's items (Przywróć,
// always greyed because the window keeps one size; Przenieś, moving the window with the arrow
// keys; Minimalizuj; Zamknij, Alt+F4) and goes on with the commands added to it, whose shortcuts
// work while the window is active.
//
//     menu.AddSeparator();
//     menu.AddCommand({"CopyPicture", "Kopiuj obraz widma", {QKeySequence("Ctrl+Shift+C")},
//                      [&form] { CopyPicture(form); }, [&form] { return form.HasPicture(); }});
class TSystemMenu : public QObject {
    Q_OBJECT

public:
    TSystemMenu(QWidget& window, platform::GradientCaption& caption);
    ~TSystemMenu() override;

    // Adds a command at the end of the menu, or before the item `before`; returns its item.
    QAction* AddCommand(const TMenuCommand& command, QAction* before = nullptr);
    // Adds a separator at the end of the menu; returns it, a place to add commands before.
    QAction* AddSeparator();

    // Opens the menu at a point of the screen, or under the caption's left end (the place for the
    // icon and Alt+Space).
    void Popup(const QPoint& globalPos);
    void PopupUnderCaption();

    QMenu* Menu() const { return menu_; }
    // The item of that object name, or nullptr.
    QAction* Item(const QString& name) const;

    // The window system's items.
    QAction* Restore = nullptr;
    QAction* Move = nullptr;
    QAction* Minimize = nullptr;
    QAction* Close = nullptr;

    // True while Przenieś is moving the window with the keyboard.
    bool IsMoving() const { return moving_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Command {
        QPointer<QAction> action;
        std::function<bool()> enabled;
    };

    void RefreshItems();
    void EnableAllItems();
    void StartKeyboardMove();
    void EndKeyboardMove(bool keep);

    QWidget& window_;
    platform::GradientCaption& caption_;
    QMenu* menu_;
    QList<Command> commands_;
    bool moving_ = false;
    QPoint moveStart_;
};
