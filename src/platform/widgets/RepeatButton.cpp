#include "platform/widgets/RepeatButton.h"

#include <qdrawutil.h>

#include <QMouseEvent>
#include <QPainter>

#include "platform/Accessibility.h"
#include "platform/Application.h"
#include "platform/widgets/PictureFace.h"
#include "platform/widgets/PlainControl.h"

namespace platform {

RepeatButton::RepeatButton(QWidget* parent) : QAbstractButton(parent) {
    SetUpPlainControl(this);
    // A coarse timer may fire up to 5 % early; the repeat should never come before its time.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &RepeatButton::repeatTick);
}

void RepeatButton::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

QSize RepeatButton::sizeHint() const {
    if (!picture_.isNull()) return picture_.deviceIndependentSize().toSize() + QSize(8, 8);
    return fontMetrics().size(Qt::TextSingleLine, text()) + QSize(16, 10);
}

void RepeatButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool sunken = isDown();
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
        p.drawText(box.translated(1, 1), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(box, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

void RepeatButton::mousePressEvent(QMouseEvent* event) {
    QAbstractButton::mousePressEvent(event);
    if (repeat_ && isDown()) timer_.start(kFirstRepeatMs);
    event->accept();  // the pointer's events end at the button, as ever, and never reach the panel
}

void RepeatButton::mouseMoveEvent(QMouseEvent* event) {
    QAbstractButton::mouseMoveEvent(event);
    event->accept();
}

void RepeatButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) timer_.stop();
    QAbstractButton::mouseReleaseEvent(event);
    event->accept();
}

void RepeatButton::repeatTick() {
    // Held outside the button, the repeat waits until the pointer comes back.
    if (timer_.interval() != kRepeatMs) timer_.setInterval(kRepeatMs);
    if (isDown()) emit clicked();
}

void RepeatButton::cancelPress() {
    timer_.stop();
    if (isDown()) setDown(false);
    update();
}

void RepeatButton::changeEvent(QEvent* event) {
    // A handler may disable the button while it is held (a scroll limit reached); a disabled
    // widget never sees the release, so the press ends here.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) cancelPress();
    QAbstractButton::changeEvent(event);
}

void RepeatButton::hideEvent(QHideEvent* event) {
    cancelPress();
    QAbstractButton::hideEvent(event);
}

}  // namespace platform
