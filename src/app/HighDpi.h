#pragma once

#include <QString>

// Whole-number scaling of the program's windows on high-resolution screens.
//
// The main window is pixel work: 632 one-pixel columns, one-pixel ticks, 51 × 51 pictures. At a
// fractional scale (1.25, 1.5) the columns come out one or two screen pixels wide by turns, so
// every scale is rounded to a whole number, half up (Qt's Round policy): 1.25 gives 1, 1.5 and
// 1.75 give 2, 2.5 gives 3. Rounding half up rather than down keeps the texts at least as large
// as the person asked for at 1.5, where the alternative (1) would make them a third smaller than
// wanted; the window (640 × 445 at 1) still fits a 1080-line screen at 2.
namespace app {

// The whole scale a requested one becomes: at least 1, halves rounded up.
int WholeScaleFactor(double requested);

// The same rounding applied to a scale setting of the environment: one factor ("1.5") or a list
// of them ("1.5;2" or "HDMI-1=1.5;DP-2=1.25"). Entries that are not numbers are kept as they are.
QString WholeScaleFactors(const QString& setting);

// To be called before the application object exists: screens' scale factors are rounded by the
// Round policy, and the developer's scale settings QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS
// (which the policy leaves alone) are rounded the same way.
void UseWholeScaleFactors();

}  // namespace app
