#include "ui/main/SystemMenu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

#include "platform/widgets/GradientCaption.h"

namespace {

// Steps of the keyboard move, in pixels: the arrows alone, and with Ctrl for fine steps.
constexpr int kMoveStep = 10;
constexpr int kFineMoveStep = 1;

}  // namespace

TSystemMenu::TSystemMenu(QWidget& window, platform::GradientCaption& caption)
    : QObject(&window), window_(window), caption_(caption), menu_(new QMenu(&window)) {
    setObjectName(QStringLiteral("SystemMenu"));
    menu_->setObjectName(QStringLiteral("SystemMenuPopup"));
    // A pop-up is a window of its own, to which the window's font does not pass by itself.
    menu_->setFont(window.font());

    Restore = AddCommand({QStringLiteral("RestoreItem"),
                          QString::fromUtf8("&Przywróć"),
                          {},
                          [] {},
                          [] { return false; }});
    Move = AddCommand({QStringLiteral("MoveItem"), QString::fromUtf8("P&rzenieś"), {}, [this] {
                           StartKeyboardMove();
                       }});
    Minimize =
        AddCommand({QStringLiteral("MinimizeItem"), QStringLiteral("Mi&nimalizuj"), {}, [this] {
                        window_.showMinimized();
                    }});
    AddSeparator();
    Close = AddCommand({QStringLiteral("CloseItem"),
                        QStringLiteral("&Zamknij"),
                        {QKeySequence(Qt::ALT | Qt::Key_F4)},
                        [this] { window_.close(); }});

    auto* open = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), &window);
    open->setObjectName(QStringLiteral("SystemMenuShortcut"));
    connect(open, &QShortcut::activated, this, &TSystemMenu::PopupUnderCaption);
    // The keys of a menu from the keyboard, for desktops whose window manager keeps Alt+Space
    // for its own menu; no control of the window uses them.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
        auto* also = new QShortcut(keys, &window);
        connect(also, &QShortcut::activated, this, &TSystemMenu::PopupUnderCaption);
    }
    connect(&caption, &platform::GradientCaption::systemMenuRequested, this, &TSystemMenu::Popup);
    connect(menu_, &QMenu::aboutToShow, this, &TSystemMenu::RefreshItems);
    connect(menu_, &QMenu::aboutToHide, this, &TSystemMenu::EnableAllItems);
}

TSystemMenu::~TSystemMenu() {
    if (moving_) qApp->removeEventFilter(this);
}

QAction* TSystemMenu::AddCommand(const TMenuCommand& command, QAction* before) {
    auto* action = new QAction(command.text, menu_);
    action->setObjectName(command.name);
    action->setShortcuts(command.shortcuts);
    action->setShortcutContext(Qt::WindowShortcut);
    // The window carries the shortcuts, so they work without the menu open.
    window_.addAction(action);
    menu_->insertAction(before, action);
    const std::function<bool()> enabled = command.enabled;
    const std::function<void()> run = command.run;
    const std::function<void()> refused = command.refused;
    connect(action, &QAction::triggered, this, [enabled, run, refused] {
        if (enabled()) {
            run();
        } else if (refused) {
            refused();
        }
    });
    commands_.append({action, enabled});
    return action;
}

QAction* TSystemMenu::AddSeparator() { return menu_->addSeparator(); }

QAction* TSystemMenu::Item(const QString& name) const {
    for (const Command& command : commands_) {
        if (command.action && command.action->objectName() == name) return command.action;
    }
    return nullptr;
}

void TSystemMenu::Popup(const QPoint& globalPos) { menu_->popup(globalPos); }

void TSystemMenu::PopupUnderCaption() { Popup(caption_.mapToGlobal(QPoint(0, caption_.height()))); }

void TSystemMenu::RefreshItems() {
    for (const Command& command : commands_) {
        if (command.action) command.action->setEnabled(command.enabled());
    }
}

void TSystemMenu::EnableAllItems() {
    // A greyed item would also silence its shortcut; the run checks the command instead.
    for (const Command& command : commands_) {
        if (command.action) command.action->setEnabled(true);
    }
}

void TSystemMenu::StartKeyboardMove() {
    if (moving_) return;
    moving_ = true;
    moveStart_ = window_.pos();
    // Seen before the window's own key handling, so Esc here cancels the move and nothing else.
    qApp->installEventFilter(this);
}

void TSystemMenu::EndKeyboardMove(bool keep) {
    if (!moving_) return;
    moving_ = false;
    qApp->removeEventFilter(this);
    if (!keep) window_.move(moveStart_);
}

bool TSystemMenu::eventFilter(QObject* watched, QEvent* event) {
    if (!moving_) return false;
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Taken here, so that no shortcut runs while the window is being moved.
            event->accept();
            return true;
        case QEvent::KeyRelease:
            return true;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const int step =
                key->modifiers().testFlag(Qt::ControlModifier) ? kFineMoveStep : kMoveStep;
            switch (key->key()) {
                case Qt::Key_Left:
                    window_.move(window_.pos() - QPoint(step, 0));
                    break;
                case Qt::Key_Right:
                    window_.move(window_.pos() + QPoint(step, 0));
                    break;
                case Qt::Key_Up:
                    window_.move(window_.pos() - QPoint(0, step));
                    break;
                case Qt::Key_Down:
                    window_.move(window_.pos() + QPoint(0, step));
                    break;
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    EndKeyboardMove(true);
                    break;
                case Qt::Key_Escape:
                    EndKeyboardMove(false);
                    break;
                default:
                    break;
            }
            return true;
        }
        case QEvent::MouseButtonPress:
            // A click puts the window down where it is.
            EndKeyboardMove(true);
            return true;
        case QEvent::WindowDeactivate:
            if (watched == &window_) EndKeyboardMove(true);
            return false;
        default:
            return false;
    }
}
