#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QString>
#include <QTimer>

namespace platform {

// A raised push button showing a caption or a picture. A press and release inside emits
// clicked(); with repeat on, holding it down inside emits clicked() again after 400 ms and then
// every 100 ms until it is released (the release inside still emits its own clicked()).
// Disabled, it shows a greyed face. Takes no keyboard focus. Press, release, click and the
// caption are Qt's; the repeat keeps its own precise schedule, which Qt's repeat timer (a coarse
// one, restarted at each repeat) does not keep.
class RepeatButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 100;

    explicit RepeatButton(QWidget* parent = nullptr);

    // A picture, when set, is shown instead of the caption.
    void setPicture(const QPixmap& picture);
    QPixmap picture() const { return picture_; }

    void setRepeat(bool repeat) { repeat_ = repeat; }
    bool repeat() const { return repeat_; }

    // True while the left button is held down over it (the face shows sunken).
    bool isPressed() const { return isDown(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void repeatTick();
    void cancelPress();

    QPixmap picture_;
    bool repeat_ = false;
    QTimer timer_;
};

}  // namespace platform
