#pragma once

#include <QLatin1String>

class QPushButton;
class QWidget;

namespace ui {

// A push button of our own windows: its object name (the tests find it by it), its Polish text
// and tip, and the focus taken by Tab only, so that a click leaves the focus where it was.
QPushButton* TextButton(QWidget* parent, const char* name, const char* text, const char* tip);

// A control given its object name (the tests find it by it), for making and naming it in one
// expression: Named(new QLineEdit(this), "DlugosciEdit").
template <class TControl>
TControl* Named(TControl* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    return control;
}

}  // namespace ui
