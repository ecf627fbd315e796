/*
 * Shows a picture scaled to fit with its aspect kept and centred, and lets the user draw, drag and
 * nudge a band on it in the picture's pixel coordinates. SetImage caches the scaled pixmap and the
 * rectangle it fills, shown_, which ToImage and ToWidget use to map points both ways. Mouse events
 * run through drag_: a press grabs an end or starts a new band at from_, moves update band_ and
 * emit bandChanged, and a release emits bandFinished. Arrow keys shift the whole band or only its
 * second end and emit both signals at once.
 */
#include "ui/measure/BandPicture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// How near (widget pixels) a press must come to an end of the band to take it.
constexpr double kGrip = 8.0;

// Straight-line distance, used both for widget pixels (grip) and picture pixels (the two-pixel
// start).
double Distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

}  // namespace

TBandPicture::TBandPicture(QWidget* parent, int width, int height) : QWidget(parent) {
    setFixedSize(width, height);
    setCursor(Qt::CrossCursor);
    // paintEvent fills the whole widget black before anything else, so Qt need not erase the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void TBandPicture::SetImage(const QImage& image) {
    image_ = image;
    // A new picture drops the band and any drag, so a band from the previous picture is never
    // drawn or moved.
    hasBand_ = false;
    drag_ = Drag::None;
    scaled_ = QPixmap();
    shown_ = QRectF();
    if (!image_.isNull()) {
        // Example: a 400×100 picture in a 200×200 widget fits as 200×50 and shown_ starts at (0,
        // 75); expandedTo keeps at least 1×1 for a very thin picture.
        const QSize fit = image_.size().scaled(size(), Qt::KeepAspectRatio);
        scaled_ = QPixmap::fromImage(image_.scaled(
            fit.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        shown_ = QRectF((width() - scaled_.width()) / 2.0, (height() - scaled_.height()) / 2.0,
                        scaled_.width(), scaled_.height());
    }
    update();
}

void TBandPicture::Clear() { SetImage(QImage()); }

void TBandPicture::SetBand(const measure::Band& band) {
    band_ = band;
    hasBand_ = true;
    update();
}

QPointF TBandPicture::ToImage(QPointF widgetPoint) const {
    // With nothing shown this returns (0, 0), which is a real pixel, not a failure value.
    if (image_.isNull() || shown_.width() <= 0.0 || shown_.height() <= 0.0) return {};
    // Pixel centres at whole coordinates: the picture's left edge is at −0.5.
    return {(widgetPoint.x() - shown_.left()) * image_.width() / shown_.width() - 0.5,
            (widgetPoint.y() - shown_.top()) * image_.height() / shown_.height() - 0.5};
}

QPointF TBandPicture::ToWidget(QPointF imagePoint) const {
    if (image_.isNull()) return {};
    // The exact inverse of ToImage for the same shown_.
    return {shown_.left() + (imagePoint.x() + 0.5) * shown_.width() / image_.width(),
            shown_.top() + (imagePoint.y() + 0.5) * shown_.height() / image_.height()};
}

QPointF TBandPicture::Clamped(QPointF p) const {
    // Limits to the pixel centres 0 … size − 1; the max with 0 keeps the clamp's low bound not
    // above its high bound for an empty picture.
    return {std::clamp(p.x(), 0.0, std::max(0.0, image_.width() - 1.0)),
            std::clamp(p.y(), 0.0, std::max(0.0, image_.height() - 1.0))};
}

void TBandPicture::NewBandTo(QPointF to) {
    const double dx = std::fabs(to.x() - from_.x());
    const double dy = std::fabs(to.y() - from_.y());
    measure::Band band;
    // Ties go along the rows. Example: from (10, 20) to (50, 26) gives dx 40, dy 6 and a band from
    // (10, 23) to (50, 23) of width 6; a flat drag still gets width 1.
    if (dx >= dy) {
        // Along the picture's rows: the centre line half way between the rectangle's top and
        // bottom, from its left to its right edge.
        const double y = (from_.y() + to.y()) / 2.0;
        band = {std::min(from_.x(), to.x()), y, std::max(from_.x(), to.x()), y, std::max(1.0, dy)};
    } else {
        const double x = (from_.x() + to.x()) / 2.0;
        band = {x, std::min(from_.y(), to.y()), x, std::max(from_.y(), to.y()), std::max(1.0, dx)};
    }
    band_ = band;
    hasBand_ = true;
}

void TBandPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (image_.isNull()) return;
    painter.drawPixmap(shown_.topLeft(), scaled_);
    if (hasFocus()) {
        // Where the keys go.
        painter.setPen(QPen(QColor(255, 220, 0), 1.0, Qt::DotLine));
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (!hasBand_) return;
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF a = ToWidget({band_.x0, band_.y0});
    const QPointF b = ToWidget({band_.x1, band_.y1});
    const double length = Distance(a, b);
    // Half the width across the centre line, in the widget's pixels.
    const double scale = shown_.width() / image_.width();
    const double half = band_.width * scale / 2.0;
    // The unit normal of the centre line times half the width; a zero-length band is drawn as a
    // vertical offset so the outline still has height.
    const QPointF across =
        length > 0.0 ? QPointF(-(b.y() - a.y()) / length * half, (b.x() - a.x()) / length * half)
                     : QPointF(0.0, half);
    const QPolygonF outline{a + across, b + across, b - across, a - across};
    painter.setPen(QPen(QColor(255, 220, 0), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(outline);
    painter.setPen(QPen(QColor(255, 220, 0), 1.0, Qt::DashLine));
    painter.drawLine(a, b);
    painter.setPen(QPen(Qt::black, 1.0));
    painter.setBrush(QColor(255, 220, 0));
    // The first end is a square and the second a circle, telling apart the end Ctrl with an arrow
    // moves.
    painter.drawRect(QRectF(a.x() - 3.5, a.y() - 3.5, 7.0, 7.0));
    painter.drawEllipse(b, 4.0, 4.0);
}

void TBandPicture::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || image_.isNull()) return;
    const QPointF at = event->position();
    // The first end is tested first, so when both ends lie within kGrip the first is taken.
    if (hasBand_ && Distance(at, ToWidget({band_.x0, band_.y0})) <= kGrip) {
        drag_ = Drag::First;
    } else if (hasBand_ && Distance(at, ToWidget({band_.x1, band_.y1})) <= kGrip) {
        drag_ = Drag::Second;
    } else {
        drag_ = Drag::New;
        // The press alone leaves any old band as it is; only a move far enough replaces it.
        from_ = Clamped(ToImage(at));
    }
}

void TBandPicture::mouseMoveEvent(QMouseEvent* event) {
    if (drag_ == Drag::None) return;
    const QPointF to = Clamped(ToImage(event->position()));
    if (drag_ == Drag::New) {
        // A press without a move is no band; two pixels apart make one.
        if (Distance(from_, to) < 2.0) return;
        NewBandTo(to);
    } else if (drag_ == Drag::First) {
        // Dragging an end keeps the band's width and moves only that end, clamped to the picture.
        band_.x0 = to.x();
        band_.y0 = to.y();
    } else {
        band_.x1 = to.x();
        band_.y1 = to.y();
    }
    update();
    emit bandChanged();
}

void TBandPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || drag_ == Drag::None) return;
    // The release position is applied as a last move, so a release with no move event before it
    // still counts.
    mouseMoveEvent(event);
    // An end drag always reports; a new drag reports only when a band exists.
    const bool changed = drag_ != Drag::New || hasBand_;
    drag_ = Drag::None;
    if (changed) emit bandFinished();
}

void TBandPicture::keyPressEvent(QKeyEvent* event) {
    QPointF step;
    switch (event->key()) {
        case Qt::Key_Left:
            step = {-1.0, 0.0};
            break;
        case Qt::Key_Right:
            step = {1.0, 0.0};
            break;
        case Qt::Key_Up:
            step = {0.0, -1.0};
            break;
        case Qt::Key_Down:
            step = {0.0, 1.0};
            break;
        default:
            // Other keys go to the base class so they keep their usual handling.
            QWidget::keyPressEvent(event);
            return;
    }
    // Arrow keys are used up here even when there is nothing to move.
    if (!hasBand_ || image_.isNull() || drag_ != Drag::None) return;
    if (event->modifiers() & Qt::ShiftModifier) step *= 10.0;
    const QPointF first(band_.x0, band_.y0);
    const QPointF second(band_.x1, band_.y1);
    if (event->modifiers() & Qt::ControlModifier) {
        // The second end alone: the band tilts about its first.
        const QPointF to = Clamped(second + step);
        band_.x1 = to.x();
        band_.y1 = to.y();
    } else {
        // The whole band, as far as both ends stay on the picture.
        const QPointF moved = Clamped(first + step) - first;
        const QPointF movedToo = Clamped(second + step) - second;
        const QPointF shift(
            std::fabs(moved.x()) < std::fabs(movedToo.x()) ? moved.x() : movedToo.x(),
            std::fabs(moved.y()) < std::fabs(movedToo.y()) ? moved.y() : movedToo.y());
        band_.x0 += shift.x();
        band_.y0 += shift.y();
        band_.x1 += shift.x();
        band_.y1 += shift.y();
    }
    update();
    emit bandChanged();
    // Both signals at once, since a key has no release phase as a drag does.
    emit bandFinished();
}

void TBandPicture::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Repaints to show or hide the dotted focus frame.
    update();
}

void TBandPicture::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace ui
