#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace platform {

// A two-state switch shown as one of two pictures: a checkable button whose checked state is
// "on". A click (press and release inside) turns it over and emits switchedOn() or
// switchedOff(). Not a tab stop and takes no focus.
class LeverSwitch : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(bool stateOn READ isStateOn WRITE setStateOn)

public:
    explicit LeverSwitch(QWidget* parent = nullptr);

    void setOnPicture(const QPixmap& picture);
    void setOffPicture(const QPixmap& picture);
    QPixmap onPicture() const { return on_; }
    QPixmap offPicture() const { return off_; }

    bool isStateOn() const { return isChecked(); }
    // Setting the state from code behaves as a click would: it emits switchedOn() or
    // switchedOff(), but only when the state actually changes, so that handlers never run for a
    // switch that did not move. (toggle(), Qt's, turns it over the same way.)
    void setStateOn(bool on) { setChecked(on); }

    QSize sizeHint() const override;

signals:
    void switchedOn();
    void switchedOff();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap on_;
    QPixmap off_;
};

}  // namespace platform
