#include "platform/widgets/LeverSwitch.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "platform/Accessibility.h"
#include "platform/Application.h"

namespace platform {

LeverSwitch::LeverSwitch(QWidget* parent) : QWidget(parent) {
    InstallAccessibility();
    setFont(ProgramFont());
    setFocusPolicy(Qt::NoFocus);
}

void LeverSwitch::setOnPicture(const QPixmap& picture) {
    on_ = picture;
    update();
}

void LeverSwitch::setOffPicture(const QPixmap& picture) {
    off_ = picture;
    update();
}

void LeverSwitch::setStateOn(bool on) {
    if (stateOn_ == on) return;
    stateOn_ = on;
    update();
    if (on) {
        emit switchedOn();
    } else {
        emit switchedOff();
    }
}

QSize LeverSwitch::sizeHint() const {
    const QPixmap& shown = stateOn_ ? on_ : off_;
    return shown.isNull() ? QSize(50, 60) : shown.deviceIndependentSize().toSize();
}

void LeverSwitch::paintEvent(QPaintEvent*) {
    QPixmap face = stateOn_ ? on_ : off_;
    if (face.isNull()) return;
    if (!isEnabled()) {
        QStyleOption option;
        option.initFrom(this);
        face = style()->generatedIconPixmap(QIcon::Disabled, face, &option);
    }
    QPainter p(this);
    const QSize size = face.deviceIndependentSize().toSize();
    p.drawPixmap((width() - size.width()) / 2, (height() - size.height()) / 2, face);
}

void LeverSwitch::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
}

void LeverSwitch::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) toggle();
}

}  // namespace platform
