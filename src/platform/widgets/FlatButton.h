#pragma once

#include <QPixmap>
#include <QWidget>

namespace platform {

// A flat picture button: the picture alone until the pointer is over it, then a raised frame;
// sunken while pressed or while down. Buttons of the same non-zero group under the same parent
// form a radio set: a click leaves the clicked one down and releases the others, and a click on
// the one already down keeps it down and emits clicked() again. Takes no keyboard focus.
class FlatButton : public QWidget {
    Q_OBJECT

public:
    explicit FlatButton(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    QPixmap picture() const { return picture_; }

    // 0 (the default) is no group: the button springs back after each click.
    void setGroupIndex(int group);
    int groupIndex() const { return group_; }

    // Putting a grouped button down releases the others of its group.
    void setDown(bool down);
    bool isDown() const { return down_; }

    // True while the pointer is over the button (the raised frame shows).
    bool isHovered() const { return hovered_; }

    QSize sizeHint() const override;

    // Does what a click with the mouse does (nothing while disabled): keyboard commands and
    // assistive tools press the button through it.
    void click();

signals:
    // A press and release of the left button inside the button.
    void clicked();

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

    QPixmap picture_;
    int group_ = 0;
    bool down_ = false;
    bool pressed_ = false;  // the left button went down on us and is still held
    bool hovered_ = false;
};

}  // namespace platform
