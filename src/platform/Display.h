#pragma once

#include <QString>

// What the display the program runs on can show.
namespace platform {

// Whether the toolkit's windows can be drawn on a screen of `depth` bits per pixel under the
// platform plugin `platformName`. On X11 the toolkit paints every window into an image of the
// screen's own format and has no painter for one of 8 bits or fewer: such windows stay blank,
// and some of its styles crash on the missing painter.
bool WindowsCanBeDrawn(const QString& platformName, int depth);

// The same for the display of this run.
bool DisplayCanBeDrawn();

// Prepares the run for a display whose windows cannot be drawn: `warning` is written to the
// standard error output, where the user can read it, together with the keys of the box that
// shows it (Enter for OK, Esc for Cancel), and the windows are given a style that does not crash
// on the missing painter.
void PrepareForBlankWindows(const QString& warning, bool withCancel);

}  // namespace platform
