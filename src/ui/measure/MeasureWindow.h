#pragma once

#include <Qt>
#include <initializer_list>

class QLabel;
class QPushButton;
class QWidget;

// What the windows of the measured spectrum (the measured window, the live window, the
// instrument's characteristic) share in how they are made.
namespace ui {

// A window of its own with a caption, the window menu and a close button; `minimize`: and a
// minimize button.
Qt::WindowFlags MeasureWindowFlags(bool minimize);

// The status line under the window's controls ("StatusLine"): a sunken panel a line high.
QLabel* MakeStatusLine(QWidget* parent);

// A text button to make: where it goes, its name (as the tests find it), its text and its tip.
struct TButtonText {
    QPushButton** Button;
    const char* Name;
    const char* Text;
    const char* Tip;
};

// Makes the buttons (ui::TextButton), children of `parent`, in the order given.
void MakeTextButtons(QWidget* parent, std::initializer_list<TButtonText> buttons);

}  // namespace ui
