#pragma once

#include <QDir>
#include <QImage>

namespace art {

// The title picture: "Tarnevik 1.0" in large yellow letters above a rainbow on a violet ground.
QImage TitlePicture();

// Draws every picture into `out` at 1×, 2× and 3× (name.png, name@2x.png, name@3x.png); false
// when a file could not be written.
bool DrawAll(const QDir& out);

// Draws the program's icon for the desktop's icon theme into `out`, as
// hicolor/<n>x<n>/apps/<name>.png for n = 16 … 256 and hicolor/scalable/apps/<name>.svg.
bool DrawIcons(const QDir& out, const QString& name);

}  // namespace art
