/*
 * Loads the program's bitmap resources at the finest scale the screens need. PictureScale turns
 * the application's device pixel ratio into a whole scale from 1 to 3. FindPicture steps down from
 * that scale to the first "@Nx" resource that exists, falling back to the plain name. TitlePicture
 * and ProgramPicture load what it finds and give it the scale found as device pixel ratio, so it
 * lays out at its own size.
 */
#include "ui/Pictures.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QtMath>
#include <algorithm>
#include <stdexcept>

namespace ui {
namespace {

// ":/pictures/name@2x.png" for "name.png" at scale 2; the plain name at scale 1.
QString ScaledPath(const QString& name, int scale) {
    QString path = QStringLiteral(":/pictures/") + name;
    if (scale == 1) return path;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    path.insert(dot, QStringLiteral("@%1x").arg(scale));
    return path;
}

// The finest drawing of the picture not finer than the screens need, and its scale.
QString FindPicture(const QString& name, int& scale) {
    // The loop stops above 1, so on falling through `scale` is left at 1, matching the plain path
    // returned.
    for (scale = PictureScale(); scale > 1; --scale) {
        const QString path = ScaledPath(name, scale);
        if (QFileInfo::exists(path)) return path;
    }
    return ScaledPath(name, 1);
}

}  // namespace

int PictureScale() {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The small subtraction keeps a ratio a hair over a whole number from rounding up: 2.0 gives
    // 2, 1.25 gives 2. Without an application object the scale is 1.
    return std::clamp(qCeil(ratio - 1e-6), 1, 3);
}

QImage TitlePicture() {
    // Checked first so that a missing plugin gets its own message rather than a bare read error.
    if (!QImageReader::supportedImageFormats().contains("jpeg")) {
        throw std::runtime_error(
            "Brak modułu obrazów JPEG biblioteki Qt (libqjpeg); zainstaluj pakiet libqt6gui6.");
    }
    int scale = 1;
    QImageReader reader(FindPicture(QStringLiteral("title.jpg"), scale), "jpeg");
    QImage image = reader.read();
    if (image.isNull()) {
        throw std::runtime_error("Nie można odczytać obrazu tytułowego: " +
                                 reader.errorString().toStdString());
    }
    // A 640 × 400 drawing at scale 2 then lays out as 320 × 200.
    image.setDevicePixelRatio(scale);
    return image;
}

QPixmap ProgramPicture(const QString& name) {
    int scale = 1;
    QPixmap picture(FindPicture(name, scale));
    picture.setDevicePixelRatio(scale);
    return picture;
}

}  // namespace ui
