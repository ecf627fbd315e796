#include "platform/widgets/RepeatButton.h"

#include <qdrawutil.h>

#include <QMouseEvent>
#include <QPainter>

#include "platform/Accessibility.h"
#include "platform/Application.h"
#include "platform/widgets/PictureFace.h"

namespace platform {

RepeatButton::RepeatButton(QWidget* parent) : QWidget(parent) {
    InstallAccessibility();
    setFont(ProgramFont());
    setFocusPolicy(Qt::NoFocus);
    // A coarse timer may fire up to 5 % early; the repeat should never come before its time.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &RepeatButton::repeatTick);
}

void RepeatButton::setText(const QString& text) {
    text_ = text;
    update();
}

void RepeatButton::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

QSize RepeatButton::sizeHint() const {
    if (!picture_.isNull()) return picture_.deviceIndependentSize().toSize() + QSize(8, 8);
    return fontMetrics().size(Qt::TextSingleLine, text_) + QSize(16, 10);
}

void RepeatButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool sunken = pressed_ && inside_;
    qDrawWinButton(&p, rect(), palette(), sunken, &palette().brush(QPalette::Button));
    const QPoint shift = sunken ? QPoint(1, 1) : QPoint(0, 0);
    if (!picture_.isNull()) {
        const QPixmap face = PictureFace(*this, picture_);
        const QSize size = face.deviceIndependentSize().toSize();
        p.drawPixmap(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2) + shift,
                     face);
        return;
    }
    const QRect box = rect().adjusted(2, 2, -2, -2).translated(shift);
    if (!isEnabled()) {
        // The platform's etched look: a light copy one pixel down and right.
        p.setPen(palette().color(QPalette::Light));
        p.drawText(box.translated(1, 1), Qt::AlignCenter | Qt::TextShowMnemonic, text_);
    }
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(box, Qt::AlignCenter | Qt::TextShowMnemonic, text_);
}

void RepeatButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    inside_ = true;
    if (repeat_) timer_.start(kFirstRepeatMs);
    update();
}

void RepeatButton::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) return;
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != inside_) {
        inside_ = inside;
        update();
    }
}

void RepeatButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    const bool inside = rect().contains(event->position().toPoint());
    cancelPress();
    if (inside) emit clicked();
}

void RepeatButton::click() {
    if (isEnabled()) emit clicked();
}

void RepeatButton::repeatTick() {
    // Held outside the button, the repeat waits until the pointer comes back.
    if (timer_.interval() != kRepeatMs) timer_.setInterval(kRepeatMs);
    if (pressed_ && inside_) emit clicked();
}

void RepeatButton::cancelPress() {
    timer_.stop();
    pressed_ = false;
    inside_ = false;
    update();
}

void RepeatButton::changeEvent(QEvent* event) {
    // A handler may disable the button while it is held (a scroll limit reached); a disabled
    // widget never sees the release, so the press ends here.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) cancelPress();
    QWidget::changeEvent(event);
}

void RepeatButton::hideEvent(QHideEvent* event) {
    cancelPress();
    QWidget::hideEvent(event);
}

}  // namespace platform
