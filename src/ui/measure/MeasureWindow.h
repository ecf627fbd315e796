#pragma once

#include <Qt>

class QLabel;
class QWidget;

// What the windows of the measured spectrum (the measured window, the live window, the
// instrument's characteristic) share in how they are made.
namespace ui {

// A window of its own with a caption, the window menu and a close button; `minimize`: and a
// minimize button.
Qt::WindowFlags MeasureWindowFlags(bool minimize);

// Names the window (as the tests find it), gives it its caption and the program's font; closing
// only hides it, what it holds stays while the program runs.
void SetUpMeasureWindow(QWidget* window, const char* objectName, const char* caption);

// The status line under the window's controls ("StatusLine"): a sunken panel a line high.
QLabel* MakeStatusLine(QWidget* parent);

}  // namespace ui
