#pragma once

#include <QPixmap>

class QWidget;

namespace platform {

// The picture a button shows: as it is while the button is enabled, greyed out in the style's
// own way while it is disabled.
QPixmap PictureFace(const QWidget& button, const QPixmap& picture);

}  // namespace platform
