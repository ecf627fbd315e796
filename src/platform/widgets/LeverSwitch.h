#pragma once

#include <QPixmap>
#include <QWidget>

namespace platform {

// A two-state switch shown as one of two pictures. A click (press and release inside) turns it
// over and emits switchedOn() or switchedOff(). Not a tab stop and takes no focus.
class LeverSwitch : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool stateOn READ isStateOn WRITE setStateOn)

public:
    explicit LeverSwitch(QWidget* parent = nullptr);

    void setOnPicture(const QPixmap& picture);
    void setOffPicture(const QPixmap& picture);
    QPixmap onPicture() const { return on_; }
    QPixmap offPicture() const { return off_; }

    bool isStateOn() const { return stateOn_; }
    // Setting the state from code behaves as a click would: it emits switchedOn() or
    // switchedOff(), but only when the state actually changes, so that handlers never run for a
    // switch that did not move.
    void setStateOn(bool on);
    void toggle() { setStateOn(!stateOn_); }

    QSize sizeHint() const override;

signals:
    void switchedOn();
    void switchedOff();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap on_;
    QPixmap off_;
    bool stateOn_ = true;
    bool pressed_ = false;
};

}  // namespace platform
