#include "ui/Pictures.h"

#include <QImageReader>
#include <stdexcept>

namespace ui {

QImage TitlePicture() {
    if (!QImageReader::supportedImageFormats().contains("jpeg")) {
        throw std::runtime_error(
            "Brak modułu obrazów JPEG biblioteki Qt (libqjpeg); zainstaluj pakiet libqt6gui6.");
    }
    QImageReader reader(QStringLiteral(":/pictures/title.jpg"), "jpeg");
    QImage image = reader.read();
    if (image.isNull()) {
        throw std::runtime_error("Nie można odczytać obrazu tytułowego: " +
                                 reader.errorString().toStdString());
    }
    return image;
}

}  // namespace ui
