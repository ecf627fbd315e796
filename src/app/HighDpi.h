#pragma once

#include <QSize>
#include <QString>

// Whole-number scaling of the program's windows on high-resolution screens.
//
// The main window is pixel work: 632 one-pixel columns, one-pixel ticks, 51 × 51 pictures. At a
// fractional scale (1.25, 1.5) the columns come out one or two screen pixels wide by turns, so
// every scale is rounded to a whole number, half up (Qt's Round policy): 1.25 gives 1, 1.5 and
// 1.75 give 2, 2.5 gives 3. Rounding half up rather than down keeps the texts at least as large
// as the person asked for at 1.5, where the alternative (1) would make them a third smaller than
// wanted. A scale at which the main window (640 × 449 at 1) would not fit the screen's free area
// is lowered to the largest whole one at which it does: 1.5 on a 1366 × 768 screen gives 1, not a
// window of 1280 × 898 with its caption and status line off the screen.
namespace app {

// The whole scale a requested one becomes: at least 1, halves rounded up.
int WholeScaleFactor(double requested);

// The same rounding applied to a scale setting of the environment: one factor ("1.5") or a list
// of them ("1.5;2" or "HDMI-1=1.5;DP-2=1.25"). Entries that are not numbers are kept as they are.
QString WholeScaleFactors(const QString& setting);

// The largest whole scale, not above `whole`, at which a window of `windowAtOne` device pixels at
// scale 1 fits into `available` device pixels; 1 when not even that fits, `whole` when the
// available area is not known (empty).
int FittingScaleFactor(int whole, QSize windowAtOne, QSize available);

// The main window's outer size at scale 1, in device pixels of a screen that the system scales
// by `screenFactor` itself.
QSize MainWindowPixels(int screenFactor);

// To be called before the application object exists: screens' scale factors are rounded by the
// Round policy, and the developer's scale settings QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS
// (which the policy leaves alone) are rounded the same way. A rounded QT_SCALE_FACTOR is then
// lowered, a whole step at a time, until the main window fits `available` (the free area of the
// primary screen in device pixels, with the scale factor `screenFactor` the system gives that
// screen); an empty `available` leaves it as rounded.
void UseWholeScaleFactors(QSize available = {}, int screenFactor = 1);

// The free area of the primary screen in device pixels, and the screen's own whole scale factor,
// read by a short-lived application object made and ended here, before the program's own one
// exists. Only asked for when QT_SCALE_FACTOR asks for more than 1: an empty size otherwise.
struct ScreenRoom {
    QSize available;
    int screenFactor = 1;
};
ScreenRoom MeasureScreenForScaling(int argc, char** argv);

}  // namespace app
