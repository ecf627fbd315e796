/*
 * Draws a flat picture button. Its frame follows hover and press, and its lasting down state comes
 * from one of two places: a plain flag when the button has no group, or the checked state inside
 * an exclusive QButtonGroup that is shared under the parent and found by object name.
 * setGroupIndex moves the button between these two modes and carries over whether it was down. The
 * mouse handlers update pressed_ and hovered_ for painting, then pass each event on to
 * QAbstractButton, which still decides the click.
 */
#include "platform/widgets/FlatButton.h"

#include <qdrawutil.h>

#include <QButtonGroup>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/Accessibility.h"
#include "platform/Application.h"
#include "platform/widgets/PictureFace.h"
#include "platform/widgets/PlainControl.h"

namespace platform {

FlatButton::FlatButton(QWidget* parent) : QAbstractButton(parent) {
    SetUpPlainControl(this);
    setMouseTracking(true);
}

void FlatButton::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

// Groups are looked up by the name FlatButtonGroup<n> among the parent's direct children, so
// buttons with the same parent and index share one set. Without a parent nothing is returned, and
// the button joins no set.
QButtonGroup* FlatButton::GroupOf(int group) {
    QWidget* owner = parentWidget();
    if (!owner) return nullptr;
    const QString name = QStringLiteral("FlatButtonGroup%1").arg(group);
    auto* found = owner->findChild<QButtonGroup*>(name, Qt::FindDirectChildrenOnly);
    if (found) return found;
    found = new QButtonGroup(owner);
    found->setObjectName(name);
    found->setExclusive(true);
    return found;
}

void FlatButton::setGroupIndex(int group) {
    if (group == group_) return;
    // Read before anything changes, because leaving a group or unchecking would lose the old down
    // state.
    const bool down = isDown();
    if (QButtonGroup* old = group_ != 0 ? GroupOf(group_) : nullptr) old->removeButton(this);
    group_ = group;
    heldDown_ = false;
    if (group_ == 0) {
        setChecked(false);
        setCheckable(false);
        // A button that was checked in its group stays down after leaving it, now through the
        // ungrouped flag.
        heldDown_ = down;
        update();
        return;
    }
    setCheckable(true);
    setChecked(false);
    if (QButtonGroup* set = GroupOf(group_)) set->addButton(this);
    if (down) setDown(true);  // joining a group with a button down releases the others
}

// A grouped button reports its checked state; an ungrouped one reports the flag set by setDown or
// carried over from a group.
bool FlatButton::isDown() const { return group_ != 0 ? isChecked() : heldDown_; }

void FlatButton::setDown(bool down) {
    if (group_ == 0) {
        if (heldDown_ != down) {
            heldDown_ = down;
            update();
        }
        return;
    }
    if (down) {
        setChecked(true);
        return;
    }
    // An exclusive group keeps its checked button; released from code, the set has none down.
    QButtonGroup* set = group();
    if (set) set->setExclusive(false);
    setChecked(false);
    if (set) set->setExclusive(true);
}

QSize FlatButton::sizeHint() const {
    // With no picture the hint is a fixed 23 × 22. Otherwise it is the picture's logical size, so
    // a 32 × 32 pixmap with ratio 2 hints 16 × 16.
    return picture_.isNull() ? QSize(23, 22) : picture_.deviceIndependentSize().toSize();
}

void FlatButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool down = isDown();
    // A held press looks sunken only while the pointer is inside, so dragging out lifts the face
    // before a release outside drops the click.
    const bool sunken = down || (pressed_ && hovered_);
    if (down && !pressed_) {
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
    // The picture is centred with integer halving: a 16-wide picture on a 23-wide button starts at
    // x 3. Sunken, it moves one pixel right and down.
    QPoint at((width() - size.width()) / 2, (height() - size.height()) / 2);
    if (sunken) at += QPoint(1, 1);
    p.drawPixmap(at, face);
}

void FlatButton::setHovered(bool hovered) {
    if (hovered_ == hovered) return;
    hovered_ = hovered;
    update();
}

void FlatButton::enterEvent(QEnterEvent* event) {
    setHovered(true);
    QAbstractButton::enterEvent(event);
}

void FlatButton::leaveEvent(QEvent* event) {
    setHovered(false);
    QAbstractButton::leaveEvent(event);
}

void FlatButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        setHovered(true);
    }
    QAbstractButton::mousePressEvent(event);
    event->accept();  // the pointer's events end at the button, as ever, and never reach the bar
}

void FlatButton::mouseMoveEvent(QMouseEvent* event) {
    // While held, the button looks pressed only while the pointer is still over it.
    setHovered(rect().contains(event->position().toPoint()));
    QAbstractButton::mouseMoveEvent(event);
    event->accept();
}

void FlatButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        // Hover is worked out again from the release point, since the pointer may be released off
        // the button.
        setHovered(rect().contains(event->position().toPoint()));
    }
    QAbstractButton::mouseReleaseEvent(event);
    event->accept();
}

void FlatButton::changeEvent(QEvent* event) {
    // A disabled widget gets no mouse events, so a press in progress would never see its release;
    // both flags are cleared here.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        pressed_ = false;
        hovered_ = false;
    }
    QAbstractButton::changeEvent(event);
}

}  // namespace platform
