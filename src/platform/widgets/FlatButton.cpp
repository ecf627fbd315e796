#include "platform/widgets/FlatButton.h"

#include <qdrawutil.h>

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/Accessibility.h"
#include "platform/Application.h"
#include "platform/widgets/PictureFace.h"

namespace platform {

FlatButton::FlatButton(QWidget* parent) : QWidget(parent) {
    InstallAccessibility();
    setFont(ProgramFont());
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void FlatButton::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void FlatButton::setGroupIndex(int group) {
    group_ = group;
    if (down_) setDown(true);  // joining a group with a button down releases the others
}

void FlatButton::setDown(bool down) {
    if (down && group_ != 0 && parentWidget()) {
        const auto siblings =
            parentWidget()->findChildren<FlatButton*>(QString(), Qt::FindDirectChildrenOnly);
        for (FlatButton* other : siblings) {
            if (other != this && other->group_ == group_ && other->down_) {
                other->down_ = false;
                other->update();
            }
        }
    }
    if (down_ != down) {
        down_ = down;
        update();
    }
}

QSize FlatButton::sizeHint() const {
    return picture_.isNull() ? QSize(23, 22) : picture_.deviceIndependentSize().toSize();
}

void FlatButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool sunken = down_ || (pressed_ && hovered_);
    if (down_ && !pressed_) {
        // A button held down by its group shows a lighter face, as the platform's do.
        p.fillRect(rect().adjusted(1, 1, -1, -1), palette().color(QPalette::Midlight));
    }
    if (sunken) {
        qDrawShadePanel(&p, rect(), palette(), true, 1);
    } else if (hovered_ && isEnabled()) {
        qDrawShadePanel(&p, rect(), palette(), false, 1);
    }
    if (picture_.isNull()) return;
    const QPixmap face = PictureFace(*this, picture_);
    const QSize size = face.deviceIndependentSize().toSize();
    QPoint at((width() - size.width()) / 2, (height() - size.height()) / 2);
    if (sunken) at += QPoint(1, 1);
    p.drawPixmap(at, face);
}

void FlatButton::click() {
    if (!isEnabled()) return;
    if (group_ != 0) setDown(true);
    emit clicked();
}

void FlatButton::setHovered(bool hovered) {
    if (hovered_ == hovered) return;
    hovered_ = hovered;
    update();
}

void FlatButton::enterEvent(QEnterEvent*) { setHovered(true); }

void FlatButton::leaveEvent(QEvent*) { setHovered(false); }

void FlatButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    setHovered(true);
    update();
}

void FlatButton::mouseMoveEvent(QMouseEvent* event) {
    // While held, the button looks pressed only while the pointer is still over it.
    setHovered(rect().contains(event->position().toPoint()));
}

void FlatButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    const bool inside = rect().contains(event->position().toPoint());
    setHovered(inside);
    update();
    if (!inside) return;
    if (group_ != 0) setDown(true);
    emit clicked();
}

void FlatButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        pressed_ = false;
        hovered_ = false;
    }
    QWidget::changeEvent(event);
}

}  // namespace platform
