#include "platform/Dialogs.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <cstdlib>

#include "platform/Font.h"

namespace platform {
namespace {

std::function<Result(const MessageBoxRequest&)> g_messageBoxHook;
std::function<void(int)> g_terminateHook;
std::function<void()> g_beepHook;
int g_colorCountOverride = 0;
QPointer<QWidget> g_startUpWindow;

QMessageBox::Icon ToQtIcon(Icon icon) {
    switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

int MessageBoxWidthForCaption(const QString& caption) {
    // Title bars use the desktop's font, bold in most themes and often larger than the windows'
    // own: the system's title font, bold, with a tenth to spare, stands in for it. Beside the
    // caption a title bar holds the window's icon and up to three buttons.
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const int captionWidth = QFontMetrics(titleFont).horizontalAdvance(caption) * 11 / 10;
    constexpr int kTitleBarExtras = 4 * 24 + 24;
    return captionWidth + kTitleBarExtras;
}

Result MessageBox(const QString& caption, const QString& text, Buttons buttons, Icon icon,
                  QWidget* parent) {
    if (g_messageBoxHook) return g_messageBoxHook({caption, text, buttons, icon});

    const auto qtButtons = buttons == Buttons::OkCancel
                               ? QMessageBox::Ok | QMessageBox::Cancel
                               : QMessageBox::StandardButtons(QMessageBox::Ok);
    QWidget* owner = parent;
    if (g_startUpWindow && g_startUpWindow->isVisible() && !(owner && owner->isVisible())) {
        owner = g_startUpWindow;
    }
    QMessageBox box(ToQtIcon(icon), caption, text, qtButtons, owner);
    box.setFont(ProgramFont());
    // As wide as the window manager needs to show the caption whole beside its buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(MessageBoxWidthForCaption(caption), 0, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.setDefaultButton(QMessageBox::Ok);
    if (buttons == Buttons::OkCancel) box.setEscapeButton(QMessageBox::Cancel);
    if (g_startUpWindow) {
        // The splash stays on top of every window; a box under it would look like a hang.
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        QTimer::singleShot(0, &box, [&box] {
            box.raise();
            box.activateWindow();
        });
    }
    const int answer = box.exec();
    if (buttons == Buttons::Ok) return Result::Ok;
    return answer == QMessageBox::Ok ? Result::Ok : Result::Cancel;
}

void SetStartUpWindow(QWidget* window) { g_startUpWindow = window; }

void SetMessageBoxHook(std::function<Result(const MessageBoxRequest&)> hook) {
    g_messageBoxHook = std::move(hook);
}

void Terminate(int exitCode) {
    if (g_terminateHook) {
        g_terminateHook(exitCode);
        return;
    }
    std::exit(exitCode);
}

void SetTerminateHook(std::function<void(int)> hook) { g_terminateHook = std::move(hook); }

void Beep() {
    if (g_beepHook) {
        g_beepHook();
        return;
    }
    QApplication::beep();
}

void SetBeepHook(std::function<void()> hook) { g_beepHook = std::move(hook); }

int DisplayColorCount() {
    if (g_colorCountOverride != 0) return g_colorCountOverride;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int depth = screen ? screen->depth() : 32;
    return depth > 8 ? -1 : (1 << depth);
}

void SetDisplayColorCountOverride(int count) { g_colorCountOverride = count; }

}  // namespace platform
