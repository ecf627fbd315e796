/*
 * Stacks two auto-repeating arrow buttons in the widget. Each click steps an integer position by
 * one, clamped to [min_, max_], and writes the result into the associated line edit. The widget
 * also filters that edit's key presses, so Up and Down do what the buttons do. The position
 * changes only through SetPosition, which clamps. Nothing here reads the edit's text back into
 * position_.
 */
#include "platform/widgets/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace platform {

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        // A held button keeps emitting clicked, one step each time; with no focus, the keyboard
        // stays in the edit, so its arrow keys still pass through the filter.
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    // The buttons show only arrows, so these names and descriptions are what assistive tools
    // announce.
    up_->setAccessibleName(QString::fromUtf8("W górę"));
    up_->setAccessibleDescription(QString::fromUtf8("Zwiększenie o 1"));
    down_->setAccessibleName(QString::fromUtf8("W dół"));
    down_->setAccessibleDescription(QString::fromUtf8("Zmniejszenie o 1"));
    connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDown::SetAssociate(QLineEdit* edit) {
    // The filter moves from the old edit to the new one; passing nullptr only detaches.
    if (associate_) associate_->removeEventFilter(this);
    associate_ = edit;
    if (associate_) associate_->installEventFilter(this);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    // The arrow keys in the box step the number as the arrows do; the box has no use for them.
    if (watched == associate_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Reached only while this widget is enabled; other keys and events fall through to the
        // base filter unchanged.
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            // Returning true consumes the key, so the edit never sees it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::SetRange(int min, int max) {
    min_ = min;
    max_ = max;
    // Re-clamps the current position into the new range: 150 with range 0..100 becomes 100.
    SetPosition(position_);
}

// No wrap-around: at max_, a +1 step stays at max_.
void UpDown::SetPosition(int position) { position_ = std::clamp(position, min_, max_); }

void UpDown::resizeEvent(QResizeEvent*) {
    // An odd height gives the extra pixel to the lower button: height 21 gives up 10 and down 11.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

void UpDown::Step(int delta) {
    SetPosition(position_ + delta);
    // The text is rewritten even when clamping left the position unchanged, so the edit is reset
    // to the clamped number.
    if (associate_) associate_->setText(QString::number(position_));
}

}  // namespace platform
