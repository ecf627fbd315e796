#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where the program's windows are, as the window system has them.
namespace platform {

// Keeps the toolkit's idea of every top-level window's position true to the place the window was
// put at. A window moved while its system window exists but is not yet shown gets a configure
// notice which the toolkit may read only after the window manager has taken the window into a
// frame that it has not yet moved to its place (openbox does so with frameless windows); the
// toolkit then asks the X server where the window is, learns the frame's passing position, and is
// told nothing when the frame arrives where it was asked to be. Pop-ups and boxes placed from
// that position open away from the window. So once a window is on screen, a position of its
// system window that differs from the one the window was moved to is asked for again, which the
// window manager answers with the window's real place. Installed once on the application.
void KeepWindowPositions();

// Whether the window's system window is known at another place than the window was moved to.
bool PositionIsStale(const QWidget& window);

// Asks the window system again for the place the window was moved to when its system window is
// known elsewhere; returns whether it did.
bool RenewStalePosition(QWidget& window);

// Where a window of `size` (frame included) goes beside the window `asker` (its frame) inside the
// screen's free area `available`: right of it, else left of it, else below or above it, with a
// small gap; where none of these fits, at the side with more room against the screen's edge.
// Always inside the free area.
QPoint BesideWindow(const QRect& asker, const QSize& size, const QRect& available);

// The same for a window that may be made smaller, down to `smallest`, to fit beside the asking
// window: its place and size. A side where the whole window fits comes first; then a side where
// it fits made smaller; where none does, the whole window as BesideWindow puts it.
QRect BesideWindowShrinking(const QRect& asker, const QSize& size, const QSize& smallest,
                            const QRect& available);

// The same where the window may also stand partly over the asking window when the screen has no
// room beside it: BesideWindowShrinking where that keeps clear of the asking window; otherwise,
// of the places on the four sides made as small as `smallest` allows (kept inside the free area,
// against its edge), the one that covers the least of the asking window, each pixel of its part
// `keepClear` (the asking window's picture, say) counting as ten; the first of right, left,
// below, above on a tie.
QRect NearWindow(const QRect& asker, const QRect& keepClear, const QSize& size,
                 const QSize& smallest, const QRect& available);

}  // namespace platform
