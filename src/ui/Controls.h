#pragma once

#include <QLatin1String>

class QPushButton;
class QWidget;

namespace ui {

// A push button of our own windows: its object name (the tests find it by it), its Polish text
// and tip, and the focus taken by Tab only, so that a click leaves the focus where it was.
QPushButton* TextButton(QWidget* parent, const char* name, const char* text, const char* tip);

// Makes `window` one of our windows: its object name (as the tests find it), its caption and the
// program's font; closing only hides it (what it holds stays while the program runs); Esc closes
// it and F1 opens its help topic (when the focused control leaves them to the window, as any
// key; the window's own key handler sees the other keys).
void SetUpWindow(QWidget* window, const char* objectName, const char* caption, int helpTopic);

// A control given its object name (the tests find it by it), for making and naming it in one
// expression: Named(new QLineEdit(this), "DlugosciEdit").
template <class TControl>
TControl* Named(TControl* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    return control;
}

}  // namespace ui
