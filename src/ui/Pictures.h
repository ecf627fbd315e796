#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace ui {

// The finest whole scale among the screens, 1 to 3: the pictures are drawn at 1×, 2× and 3×.
int PictureScale();

// The title picture of the splash and About windows, a 320 × 200 JPEG (at PictureScale() times
// the pixels, with that device pixel ratio). Throws std::runtime_error with a clear text when the
// JPEG image plugin is missing.
QImage TitlePicture();

// One of the program's pictures by its file name ("btn_help.png"), at PictureScale() times its
// size with that device pixel ratio, so that it shows at its own size and sharp.
QPixmap ProgramPicture(const QString& name);

}  // namespace ui
