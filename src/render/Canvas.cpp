#include "render/Canvas.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdlib>

namespace render {
namespace {

constexpr QRgb kOpaque = 0xFF000000u;

QRgb ToPixel(TColor color) {
    return kOpaque | (static_cast<QRgb>(GetRValue(color)) << 16) |
           (static_cast<QRgb>(GetGValue(color)) << 8) | static_cast<QRgb>(GetBValue(color));
}

TColor FromPixel(QRgb pixel) { return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)); }

// Lines longer than this in pixels are cut down to the surface before they are rasterised, so
// a stray coordinate far off the surface cannot keep the loop busy for billions of steps.
constexpr long long kLongestExactLine = 1 << 16;

}  // namespace

QColor ToQColor(TColor color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

TColor FromQColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return RGB(rgb.red(), rgb.green(), rgb.blue());
}

TCanvas::TCanvas(int width, int height) : image_(width, height, QImage::Format_RGB32) {
    image_.fill(ToPixel(clBlack));
}

void TCanvas::SetScale(int scale) {
    scale = std::clamp(scale, 1, 16);
    if (scale == scale_) return;
    EndTexts();
    const int width = Width();
    const int height = Height();
    scale_ = scale;
    image_ = QImage(width * scale_, height * scale_, QImage::Format_RGB32);
    image_.setDevicePixelRatio(scale_);
    image_.fill(ToPixel(clBlack));
    // Measures are made for the image's resolution: all of them again at the new one.
    metrics_.reset();
    MarkDirty(QRect(0, 0, width, height));
}

void TCanvas::MoveTo(int x, int y) { penPos_ = QPoint(x, y); }

void TCanvas::LineTo(int x, int y) {
    const QPoint from = penPos_;
    const QPoint to(x, y);
    penPos_ = to;
    if (from == to) return;
    if (Pen.Width > 1) {
        WideLine(from, to);
        return;
    }

    // Straight lines are the program's everyday strokes (a column of the spectrum, a tick, the
    // axis): one pass along the row or the column, clipped exactly.
    if (from.y() == to.y()) {
        // The last painted pixel is one short of the end point.
        const long long last = static_cast<long long>(to.x()) + (to.x() > from.x() ? -1 : 1);
        const long long lo = std::max<long long>(std::min<long long>(from.x(), last), 0);
        const long long hi = std::min<long long>(std::max<long long>(from.x(), last), Width() - 1);
        if (lo <= hi)
            FillSpan(static_cast<int>(lo), static_cast<int>(hi), from.y(), Pen.Color, Pen.Mode);
        return;
    }
    if (from.x() == to.x()) {
        const long long last = static_cast<long long>(to.y()) + (to.y() > from.y() ? -1 : 1);
        const long long lo = std::max<long long>(std::min<long long>(from.y(), last), 0);
        const long long hi = std::min<long long>(std::max<long long>(from.y(), last), Height() - 1);
        if (lo <= hi)
            FillColumn(from.x(), static_cast<int>(lo), static_cast<int>(hi), Pen.Color, Pen.Mode);
        return;
    }
    Rasterise(from, to);
}

void TCanvas::GeneralLineTo(int x, int y) {
    const QPoint from = penPos_;
    const QPoint to(x, y);
    penPos_ = to;
    if (from == to) return;
    if (Pen.Width > 1) {
        WideLine(from, to);
        return;
    }
    Rasterise(from, to);
}

void TCanvas::Rasterise(QPoint from, QPoint to) {
    long long x0 = from.x();
    long long y0 = from.y();
    long long x1 = to.x();
    long long y1 = to.y();
    if (std::max(std::llabs(x1 - x0), std::llabs(y1 - y0)) > kLongestExactLine) {
        const QRectF area = QRectF(0, 0, Width(), Height()).adjusted(-2, -2, 2, 2);
        QLineF line(from, to);
        // Liang-Barsky against the slightly enlarged surface.
        double t0 = 0.0;
        double t1 = 1.0;
        const double dx = line.dx();
        const double dy = line.dy();
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {line.x1() - area.left(), area.right() - line.x1(),
                             line.y1() - area.top(), area.bottom() - line.y1()};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0.0) {
                if (q[i] < 0.0) return;
                continue;
            }
            const double t = q[i] / p[i];
            if (p[i] < 0.0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
        if (t0 > t1) return;
        x0 = std::llround(line.x1() + t0 * dx);
        y0 = std::llround(line.y1() + t0 * dy);
        // Past the enlarged surface the end pixel is off the surface anyway.
        if (t1 < 1.0) {
            x1 = std::llround(line.x1() + t1 * dx);
            y1 = std::llround(line.y1() + t1 * dy);
        }
    }

    // Bresenham, stopping one pixel before the end point.
    const long long dx = std::llabs(x1 - x0);
    const long long dy = -std::llabs(y1 - y0);
    const long long sx = x0 < x1 ? 1 : -1;
    const long long sy = y0 < y1 ? 1 : -1;
    long long err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        if (x0 >= 0 && y0 >= 0 && x0 < Width() && y0 < Height())
            Plot(static_cast<int>(x0), static_cast<int>(y0), Pen.Color, Pen.Mode);
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void TCanvas::WideLine(QPoint from, QPoint to) {
    // An image takes one painter at a time: the texts' painter, if open, draws the line too, with
    // its state restored afterwards.
    std::optional<QPainter> own;
    QPainter& painter = texts_ ? *texts_ : own.emplace(&image_);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (Pen.Mode == pmNot) painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(
        QPen(ToQColor(Pen.Color), Pen.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(from, to);
    painter.restore();
    const int half = Pen.Width / 2 + 1;
    MarkDirty(QRect(from, to).normalized().adjusted(-half, -half, half, half));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    const long long left = std::min(x1, x2);
    const long long right = std::max(x1, x2);  // excluded
    const long long top = std::min(y1, y2);
    const long long bottom = std::max(y1, y2);  // excluded
    if (left == right || top == bottom) return;

    const auto clipX = [this](long long v) {
        return static_cast<int>(std::clamp<long long>(v, -1, Width()));
    };
    const auto clipY = [this](long long v) {
        return static_cast<int>(std::clamp<long long>(v, -1, Height()));
    };

    if (Pen.Mode == pmNot) {
        // Every pixel of the rectangle is touched once, so drawing it twice restores it.
        for (int row = std::max(clipY(top), 0); row < clipY(bottom); ++row)
            FillSpan(std::max(clipX(left), 0), clipX(right) - 1, row, Pen.Color, pmNot);
        return;
    }

    const long long frame = std::max(Pen.Width, 1);
    for (long long row = std::max<long long>(top, 0); row < std::min<long long>(bottom, Height());
         ++row) {
        const bool edgeRow = row < top + frame || row >= bottom - frame;
        const int from = std::max(clipX(left), 0);
        const int to = clipX(right) - 1;
        if (edgeRow) {
            FillSpan(from, to, static_cast<int>(row), Pen.Color, pmCopy);
            continue;
        }
        const long long innerLeft = std::min(left + frame, right);
        const long long innerRight = std::max(right - frame, innerLeft);  // excluded
        FillSpan(from, std::min(clipX(innerLeft), to + 1) - 1, static_cast<int>(row), Pen.Color,
                 pmCopy);
        FillSpan(std::max(clipX(innerLeft), 0), clipX(innerRight) - 1, static_cast<int>(row),
                 Brush.Color, pmCopy);
        FillSpan(std::max(clipX(innerRight), 0), to, static_cast<int>(row), Pen.Color, pmCopy);
    }
}

const QFontMetrics& TCanvas::DrawingMetrics() const {
    if (!metrics_ || !(Font.Face == cachedFace_)) {
        cachedFace_ = Font.Face;
        // Text pixels are either the font's colour or the background's, as with the system's
        // bitmap fonts, so scale labels stay crisp on any background colour.
        drawingFont_ = Font.Face;
        drawingFont_.setStyleStrategy(QFont::NoAntialias);
        metrics_.emplace(drawingFont_, &image_);
        measuredCount_ = 0;
        nextMeasured_ = 0;
    }
    return *metrics_;
}

const TCanvas::TMeasuredText& TCanvas::Measured(const QString& text) const {
    const QFontMetrics& metrics = DrawingMetrics();
    for (std::size_t i = 0; i < measuredCount_; ++i) {
        if (measured_[i].Text == text) return measured_[i];
    }
    TMeasuredText& slot = measured_[nextMeasured_];
    nextMeasured_ = (nextMeasured_ + 1) % measured_.size();
    if (measuredCount_ < measured_.size()) ++measuredCount_;
    slot.Text = text;
    slot.Width = metrics.horizontalAdvance(text);
    slot.Bounds = metrics.boundingRect(text);
    return slot;
}

int TCanvas::TextWidth(const QString& text) const { return Measured(text).Width; }

void TCanvas::BeginTexts() {
    if (texts_) return;
    texts_ = std::make_unique<QPainter>(&image_);
    texts_->setRenderHint(QPainter::TextAntialiasing, false);
}

void TCanvas::EndTexts() { texts_.reset(); }

QPainter& TCanvas::TextPainter(std::optional<QPainter>& own) {
    if (texts_) return *texts_;
    own.emplace(&image_);
    own->setRenderHint(QPainter::TextAntialiasing, false);
    return *own;
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    const QFontMetrics& metrics = DrawingMetrics();
    const TMeasuredText& measured = Measured(text);
    const QRect cell(x, y, measured.Width, metrics.height());
    {
        std::optional<QPainter> own;
        QPainter& painter = TextPainter(own);
        painter.fillRect(cell, ToQColor(Brush.Color));
        painter.setFont(drawingFont_);
        painter.setPen(ToQColor(Font.Color));
        painter.drawText(QPoint(x, y + metrics.ascent()), text);
    }
    // Glyphs may reach a little beyond their cell (overhangs), so both count as changed.
    MarkDirty(cell.united(measured.Bounds.translated(x, y + metrics.ascent())));
    penPos_ = QPoint(x + cell.width(), y);
}

TColor TCanvas::Pixels(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return clBlack;
    return FromPixel(image_.pixel(x * scale_, y * scale_));
}

QRect TCanvas::TakeDirtyRect() {
    const QRect changed = dirty_;
    dirty_ = QRect();
    return changed;
}

void TCanvas::Plot(int x, int y, TColor color, TPenMode mode) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    FillSpan(x, x, y, color, mode);
}

void TCanvas::FillSpan(int x1, int x2, int y, TColor color, TPenMode mode) {
    x1 = std::max(x1, 0);
    x2 = std::min(x2, Width() - 1);
    if (x1 > x2 || y < 0 || y >= Height()) return;
    // Each pixel is a block of scale × scale screen pixels.
    const QRgb value = ToPixel(color);
    for (int row = y * scale_; row < (y + 1) * scale_; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(row));
        if (mode == pmNot) {
            for (int x = x1 * scale_; x < (x2 + 1) * scale_; ++x) line[x] = kOpaque | ~line[x];
        } else {
            std::fill(line + x1 * scale_, line + (x2 + 1) * scale_, value);
        }
    }
    MarkDirty(QRect(QPoint(x1, y), QPoint(x2, y)));
}

void TCanvas::FillColumn(int x, int y1, int y2, TColor color, TPenMode mode) {
    y1 = std::max(y1, 0);
    y2 = std::min(y2, Height() - 1);
    if (y1 > y2 || x < 0 || x >= Width()) return;
    // One look at the image's sharing for the whole stroke, then straight down the column, a
    // block of scale × scale screen pixels for each pixel.
    const qsizetype stride = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    QRgb* row = reinterpret_cast<QRgb*>(image_.bits()) + y1 * scale_ * stride + x * scale_;
    QRgb* const end = row + (y2 - y1 + 1) * scale_ * stride;
    const QRgb value = ToPixel(color);
    for (; row != end; row += stride) {
        for (int i = 0; i < scale_; ++i) row[i] = mode == pmNot ? (kOpaque | ~row[i]) : value;
    }
    MarkDirty(QRect(x, y1, 1, y2 - y1 + 1));
}

void TCanvas::MarkDirty(const QRect& rect) {
    const QRect clipped = rect.intersected(QRect(0, 0, Width(), Height()));
    if (!clipped.isEmpty()) dirty_ = dirty_.united(clipped);
}

}  // namespace render
