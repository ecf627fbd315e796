#include "art/Drawings.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace art {
namespace {

// Spectral colour of a wavelength in nanometres, for the drawings only.
QColor Spectral(double nm) {
    double r = 0, g = 0, b = 0;
    if (nm < 440) { r = (440 - nm) / 60; b = 1; }
    else if (nm < 490) { g = (nm - 440) / 50; b = 1; }
    else if (nm < 510) { g = 1; b = (510 - nm) / 20; }
    else if (nm < 580) { r = (nm - 510) / 70; g = 1; }
    else if (nm < 645) { r = 1; g = (645 - nm) / 65; }
    else { r = 1; }
    return QColor::fromRgbF(float(r), float(g), float(b));
}

bool Save(const QImage& image, const QDir& out, const char* name, const char* format,
          int quality = -1) {
    const QString path = out.filePath(QString::fromLatin1(name));
    if (!image.save(path, format, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

QImage TitlePicture() {
    QImage image(320, 200, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient ground(0, 0, 0, 200);
    ground.setColorAt(0.0, QColor(60, 0, 90));
    ground.setColorAt(1.0, QColor(120, 20, 160));
    p.fillRect(image.rect(), ground);

    // The rainbow: a wide arc of spectral bands.
    const QPointF centre(160, 250);
    for (int i = 0; i < 60; ++i) {
        const double nm = 780 - i * (400.0 / 60);
        QColor c = Spectral(nm);
        c.setAlphaF(0.85f);
        p.setPen(QPen(c, 1.6));
        const double radius = 190 - i * 1.0;
        p.drawEllipse(centre, radius, radius);
    }
    // Veil the lower middle so the texts of the windows stay legible.
    QRadialGradient veil(QPointF(190, 160), 120);
    veil.setColorAt(0.0, QColor(40, 0, 70, 235));
    veil.setColorAt(1.0, QColor(40, 0, 70, 0));
    p.fillRect(image.rect(), veil);

    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(44);
    QPainterPath text;
    text.addText(0, 0, font, QStringLiteral("Tarnevik 1.0"));
    const QRectF box = text.boundingRect();
    text.translate(160 - box.center().x(), 58 - box.center().y());
    p.setPen(QPen(QColor(80, 40, 0), 3));
    p.drawPath(text.translated(2, 2));
    p.setPen(QPen(QColor(255, 240, 120), 1));
    p.setBrush(QColor(255, 220, 0));
    p.drawPath(text);
    p.end();
    return image;
}

bool DrawAll(const QDir& out) {
    return Save(TitlePicture(), out, "title.jpg", "jpeg", 92);
}

}  // namespace art
