/*
 * A clickable ShadowLabel whose text colour follows pressed_ and visited_. ShowState chooses the
 * pressed colour first, then the visited colour, then the link colour. A left press sets pressed_.
 * The matching release clears it and, if the pointer is still inside the label, marks the link
 * visited and calls OpenUrl. It then emits opened or openFailed according to OpenUrl's result.
 */
#include "platform/widgets/UrlLabel.h"

#include <QMouseEvent>

#include "platform/OpenUrl.h"

namespace platform {

UrlLabel::UrlLabel(QWidget* parent) : ShadowLabel(parent) {
    setCursor(Qt::PointingHandCursor);
    // Shows the link colour at once in place of the base class's default text colour.
    ShowState();
}

void UrlLabel::setLinkColor(const QColor& colour) {
    linkColour_ = colour;
    ShowState();
}

void UrlLabel::setPressedColor(const QColor& colour) {
    pressedColour_ = colour;
    ShowState();
}

void UrlLabel::setVisitedColor(const QColor& colour) {
    visitedColour_ = colour;
    ShowState();
}

// Underlining comes through ShadowLabel's textFont hook, so both the text and its shadow are
// underlined.
QFont UrlLabel::textFont() const {
    QFont underlined = font();
    underlined.setUnderline(true);
    return underlined;
}

void UrlLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // Other buttons are ignored and propagate to the parent.
        event->ignore();
        return;
    }
    pressed_ = true;
    ShowState();
    repaint();  // the pressed colour shows at once, even if opening the target takes a while
}

void UrlLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        event->ignore();
        return;
    }
    pressed_ = false;
    // The position is in widget coordinates, so moving off the label before releasing cancels the
    // open.
    if (rect().contains(event->position().toPoint())) {
        // The link is marked visited before the open is tried, so the colour changes whether or
        // not the open succeeds.
        visited_ = true;
        ShowState();
        if (OpenUrl(target_)) {
            emit opened(target_);
        } else {
            emit openFailed(target_);
        }
    } else {
        ShowState();
    }
}

void UrlLabel::ShowState() {
    setTextColor(pressed_ ? pressedColour_ : visited_ ? visitedColour_ : linkColour_);
}

}  // namespace platform
