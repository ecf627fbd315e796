/*
 * Makes a checkable button into a two-picture switch: the checked state chooses the on or off
 * picture, and the toggled signal is passed on as switchedOn or switchedOff. Painting centres the
 * current picture, greyed by the style when the switch is disabled, and draws nothing while that
 * picture is unset.
 */
#include "platform/widgets/LeverSwitch.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "platform/Accessibility.h"
#include "platform/Application.h"
#include "platform/widgets/PlainControl.h"

namespace platform {

LeverSwitch::LeverSwitch(QWidget* parent) : QAbstractButton(parent) {
    SetUpPlainControl(this);
    setCheckable(true);
    // The switch starts on. The toggled connection is made only after this line, so construction
    // emits neither signal.
    setChecked(true);
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on) {
            emit switchedOn();
        } else {
            emit switchedOff();
        }
    });
}

void LeverSwitch::setOnPicture(const QPixmap& picture) {
    on_ = picture;
    update();
}

void LeverSwitch::setOffPicture(const QPixmap& picture) {
    off_ = picture;
    update();
}

QSize LeverSwitch::sizeHint() const {
    // The hint follows the picture of the current state and falls back to 50 × 60 when that
    // picture is unset.
    const QPixmap& shown = isStateOn() ? on_ : off_;
    return shown.isNull() ? QSize(50, 60) : shown.deviceIndependentSize().toSize();
}

void LeverSwitch::paintEvent(QPaintEvent*) {
    QPixmap face = isStateOn() ? on_ : off_;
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

// The pointer's events end here, taken or not by the button, as they always did: none goes on
// to the panel under the switch.
void LeverSwitch::mousePressEvent(QMouseEvent* event) {
    QAbstractButton::mousePressEvent(event);
    event->accept();
}

void LeverSwitch::mouseMoveEvent(QMouseEvent* event) {
    QAbstractButton::mouseMoveEvent(event);
    event->accept();
}

void LeverSwitch::mouseReleaseEvent(QMouseEvent* event) {
    QAbstractButton::mouseReleaseEvent(event);
    event->accept();
}

}  // namespace platform
