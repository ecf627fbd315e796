/*
 * Shows one frame at a time from a horizontal strip. The timer calls step, which advances the
 * frame and skips the rest frame. Every frame change, from step or from code, passes through
 * setFrameIndex: it clamps the index and repaints and emits frameChanged only on a real change.
 * paintEvent cuts the current frame out of the strip in device pixels.
 */
#include "platform/widgets/AnimatedImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/Accessibility.h"

namespace platform {

AnimatedImage::AnimatedImage(QWidget* parent) : QWidget(parent) {
    InstallAccessibility();
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    timer_.setInterval(kDefaultIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &AnimatedImage::step);
}

void AnimatedImage::setStrip(const QPixmap& strip, int frameCount) {
    strip_ = strip;
    frameCount_ = std::max(1, frameCount);
    // Re-clamps the current frame to the new count. For example, frame 6 with 4 frames becomes 3.
    setFrameIndex(frame_);
    update();
}

QSize AnimatedImage::frameSize() const {
    const QSize strip = strip_.deviceIndependentSize().toSize();
    // Integer division drops any columns left over when the strip width is not a multiple of the
    // count.
    return {strip.width() / frameCount_, strip.height()};
}

void AnimatedImage::setActive(bool active) {
    // Asking for the current state returns early, so a running timer is not restarted.
    if (active == timer_.isActive()) return;
    if (active) {
        timer_.start();
    } else {
        timer_.stop();
        if (restFrame_ >= 0) setFrameIndex(restFrame_);
    }
}

void AnimatedImage::setFrameIndex(int frame) {
    frame = std::clamp(frame, 0, frameCount_ - 1);
    if (frame == frame_) return;
    frame_ = frame;
    update();
    emit frameChanged(frame_);
}

void AnimatedImage::step() {
    int next = frame_;
    // At most frameCount_ tries: with every frame but the rest frame skipped, it still ends.
    for (int i = 0; i < frameCount_; ++i) {
        // For example, with 4 frames and rest frame 0, frame 3 steps to 0, then on to 1. With a
        // single frame that is also the rest frame, the frame stays put.
        next = (next + 1) % frameCount_;
        if (next != restFrame_) break;
    }
    setFrameIndex(next);
}

void AnimatedImage::paintEvent(QPaintEvent*) {
    if (strip_.isNull()) return;
    QPainter p(this);
    const QSize size = frameSize();
    const qreal ratio = strip_.devicePixelRatio();
    // The source rectangle is in the pixmap's device pixels, hence the ratio; the target stays in
    // logical pixels.
    const QRectF source(frame_ * size.width() * ratio, 0, size.width() * ratio,
                        size.height() * ratio);
    p.drawPixmap(QRectF(QPointF(0, 0), QSizeF(size)), strip_, source);
}

void AnimatedImage::mouseMoveEvent(QMouseEvent*) { emit mouseMoved(); }

void AnimatedImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
}

void AnimatedImage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    // A click needs a left press on the widget and a left release inside it. A release outside
    // still clears the pressed state.
    if (rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace platform
