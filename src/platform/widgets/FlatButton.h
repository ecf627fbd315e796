#pragma once

#include <QAbstractButton>
#include <QPixmap>

class QButtonGroup;

namespace platform {

// A flat picture button: the picture alone until the pointer is over it, then a raised frame;
// sunken while pressed or while down. Buttons of the same non-zero group under the same parent
// form a radio set (checkable buttons of one exclusive QButtonGroup): a click leaves the clicked
// one down and releases the others, and a click on the one already down keeps it down and emits
// clicked() again. Press, release, click and the set are Qt's; takes no keyboard focus.
class FlatButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit FlatButton(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    QPixmap picture() const { return picture_; }

    // 0 (the default) is no group: the button springs back after each click.
    void setGroupIndex(int group);
    int groupIndex() const { return group_; }

    // Whether the button stays down: the checked button of its group, or a button without a
    // group held down from code. Putting a grouped button down releases the others of its group.
    // (QAbstractButton's own isDown() is the press of the moment.)
    void setDown(bool down);
    bool isDown() const;

    // True while the pointer is over the button (the raised frame shows).
    bool isHovered() const { return hovered_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setHovered(bool hovered);
    // The exclusive group of this button's parent for group index `group`, made on first use.
    QButtonGroup* GroupOf(int group);

    QPixmap picture_;
    int group_ = 0;
    bool heldDown_ = false;  // down from code without a group
    bool pressed_ = false;   // the left button went down on us and is still held
    bool hovered_ = false;
};

}  // namespace platform
