/*
 * Lays out a spectrum picture with its caption and paints it as a page. Sizes are in logical
 * pixels: the image's pixel counts divided by its device pixel ratio, with ratios below 1 treated
 * as 1. Painting fills the page, draws the image (made light if asked) and then paints over each
 * stroke band with same-coloured runs sampled from the band's middle row. The caption is drawn
 * last, placed by the same CaptionRect that PicturePageSize uses.
 */
#include "render/PicturePage.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace render {

namespace {

// Measuring and drawing share these flags, so the drawn caption wraps exactly as it was measured.
constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

double LogicalWidth(const QImage& picture) {
    return picture.width() / std::max(picture.devicePixelRatio(), 1.0);
}

double LogicalHeight(const QImage& picture) {
    return picture.height() / std::max(picture.devicePixelRatio(), 1.0);
}

// The caption's font sized in pixels, so that it keeps its size against the picture on every
// device and under every scaling of the painter.
QFont PixelFont(const QFont& font) {
    QFont pixels = font;
    // A reported pixel size of 0 is raised to 1.
    pixels.setPixelSize(std::max(1, QFontInfo(font).pixelSize()));
    return pixels;
}

QRectF CaptionRect(const TPicturePage& page) {
    const double width = LogicalWidth(page.Picture);
    const QFontMetricsF metrics(PixelFont(page.CaptionFont));
    // A height of 1 << 16 (65536) leaves only the width to decide where lines wrap; the width is
    // at least 1 even for a very narrow picture.
    const QRectF area(kPageCaptionMargin, 0, std::max(1.0, width - 2 * kPageCaptionMargin),
                      1 << 16);
    const QRectF text =
        page.Caption.isEmpty() ? QRectF() : metrics.boundingRect(area, kCaptionFlags, page.Caption);
    // An empty caption gives a rectangle of height 0; otherwise the height is rounded up to whole
    // pixels.
    return QRectF(kPageCaptionMargin, LogicalHeight(page.Picture) + kPageCaptionMargin,
                  area.width(), std::ceil(text.height()));
}

bool InBand(int y, const std::vector<TBand>& bands) {
    return std::any_of(bands.begin(), bands.end(),
                       [y](const TBand& band) { return y >= band.Top && y < band.Bottom; });
}

}  // namespace

QSizeF PicturePageSize(const TPicturePage& page) {
    const QRectF caption = CaptionRect(page);
    // Example: a 640 × 256 logical picture with a one-line caption 15 px high gives a caption from
    // 259 to 274 and a page height of 277.
    const double height = page.Caption.isEmpty() ? LogicalHeight(page.Picture)
                                                 : caption.bottom() + kPageCaptionMargin;
    return {LogicalWidth(page.Picture), height};
}

QImage LightPicture(const QImage& picture, const std::vector<TBand>& keptBands) {
    // With RGB32 every scanline is a row of QRgb words that can be rewritten in place.
    QImage light = picture.convertToFormat(QImage::Format_RGB32);
    const double ratio = std::max(picture.devicePixelRatio(), 1.0);
    for (int y = 0; y < light.height(); ++y) {
        // Device rows map to logical rows by floor(y / ratio); at ratio 2, device rows 10 and 11
        // both test logical row 5.
        if (InBand(static_cast<int>(std::floor(y / ratio)), keptBands)) continue;
        auto* row = reinterpret_cast<QRgb*>(light.scanLine(y));
        for (int x = 0; x < light.width(); ++x)
            row[x] = (row[x] & 0xFFFFFF) == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    light.setDevicePixelRatio(picture.devicePixelRatio());
    return light;
}

void PaintPicturePage(QPainter& painter, const TPicturePage& page, bool light) {
    const QSizeF size = PicturePageSize(page);
    const double width = LogicalWidth(page.Picture);
    const double ratio = std::max(page.Picture.devicePixelRatio(), 1.0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRectF(QPointF(0, 0), size), light ? Qt::white : Qt::black);

    // Labels, scale and the image bands: the picture's own pixels.
    std::vector<TBand> kept = page.StrokeBands;
    kept.insert(kept.end(), page.ImageBands.begin(), page.ImageBands.end());
    painter.drawImage(QRectF(0, 0, width, LogicalHeight(page.Picture)),
                      light ? LightPicture(page.Picture, kept) : page.Picture);

    // The strokes: for every column a run of one colour, as a filled rectangle. The colour is
    // read in the middle of the band.
    for (const TBand& band : page.StrokeBands) {
        if (band.Bottom <= band.Top) continue;
        const int row = static_cast<int>(std::floor((band.Top + band.Bottom) / 2.0 * ratio));
        if (row < 0 || row >= page.Picture.height()) continue;
        // The band is cleared to black first; runs of black are not painted because this fill
        // already covers them.
        painter.fillRect(QRectF(0, band.Top, width, band.Bottom - band.Top), Qt::black);
        int x = 0;
        // Each logical column x is sampled at device column floor(x × ratio), clamped to the
        // image's last pixel.
        const int columns = static_cast<int>(std::floor(width));
        while (x < columns) {
            const QRgb colour = page.Picture.pixel(
                std::min(page.Picture.width() - 1, static_cast<int>(std::floor(x * ratio))), row);
            // The run grows while the sampled colour stays the same, so 30 equal columns become
            // one rectangle.
            int end = x + 1;
            while (end < columns &&
                   page.Picture.pixel(std::min(page.Picture.width() - 1,
                                               static_cast<int>(std::floor(end * ratio))),
                                      row) == colour)
                ++end;
            if ((colour & 0xFFFFFF) != 0)
                painter.fillRect(QRectF(x, band.Top, end - x, band.Bottom - band.Top),
                                 QColor::fromRgb(colour));
            x = end;
        }
    }

    if (!page.Caption.isEmpty()) {
        painter.setFont(PixelFont(page.CaptionFont));
        // On a light page the caption is always black, whatever CaptionColor is.
        painter.setPen(light ? QColor(Qt::black) : ToQColor(page.CaptionColor));
        painter.drawText(CaptionRect(page), kCaptionFlags, page.Caption);
    }
    painter.restore();
}

}  // namespace render
