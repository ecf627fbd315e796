#pragma once

#include <QImage>

namespace ui {

// The title picture of the splash and About windows, a 320 × 200 JPEG. Throws
// std::runtime_error with a clear text when the JPEG image plugin is missing.
QImage TitlePicture();

}  // namespace ui
