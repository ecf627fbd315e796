#pragma once

#include <QString>
#include <functional>

class QWidget;

// Modal message boxes, program exit, the default beep and the display's colour depth: the
// services the windows take from the system, each replaceable in tests.
namespace platform {

enum class Buttons { Ok, OkCancel };
enum class Icon { None, Information, Warning, Question };
enum class Result { Ok = 1, Cancel = 2 };

struct MessageBoxRequest {
    QString caption;
    QString text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
};

// Shows a modal box and returns the button pressed (closing the box counts as Cancel, or as OK
// when OK is the only button).
Result MessageBox(const QString& caption, const QString& text, Buttons buttons, Icon icon,
                  QWidget* parent = nullptr);

// The width a box needs for the window manager to show its caption whole: the caption in a bold
// title font, with room for the title bar's icon and buttons. Every box is at least this wide.
int MessageBoxWidthForCaption(const QString& caption);

// While a window is set here (the splash window during start-up), every box stands over it: a
// box whose owner is not on screen takes this window as its owner, every box is kept on top as
// the splash is, and it takes the focus when it opens. nullptr ends that.
void SetStartUpWindow(QWidget* window);

// Test hook: answers every box instead of showing it (an empty function restores the real box).
void SetMessageBoxHook(std::function<Result(const MessageBoxRequest&)> hook);

// Ends the program at once with the exit code. With a test hook installed the hook receives the
// code and the call returns, so every caller returns right after it.
void Terminate(int exitCode);
void SetTerminateHook(std::function<void(int)> hook);

// The system's default beep.
void Beep();
void SetBeepHook(std::function<void()> hook);

// Number of colour-table entries of the display: -1 above 8 bits per pixel.
int DisplayColorCount();
// Test hook: a fixed answer instead of the display's (0 removes the override).
void SetDisplayColorCountOverride(int count);

}  // namespace platform
