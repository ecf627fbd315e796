#pragma once

#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace platform {

// A raised push button showing a caption or a picture. A press and release inside emits
// clicked(); with repeat on, holding it down inside emits clicked() again after 400 ms and then
// every 100 ms until it is released (the release inside still emits its own clicked()).
// Disabled, it shows a greyed face. Takes no keyboard focus.
class RepeatButton : public QWidget {
    Q_OBJECT

public:
    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 100;

    explicit RepeatButton(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }

    // A picture, when set, is shown instead of the caption.
    void setPicture(const QPixmap& picture);
    QPixmap picture() const { return picture_; }

    void setRepeat(bool repeat) { repeat_ = repeat; }
    bool repeat() const { return repeat_; }

    // True while the left button is held down over it (the face shows sunken).
    bool isPressed() const { return pressed_ && inside_; }

    QSize sizeHint() const override;

    // One click, as a press and release with the mouse gives (nothing while disabled).
    void click();

signals:
    void clicked();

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

    QString text_;
    QPixmap picture_;
    bool repeat_ = false;
    bool pressed_ = false;  // the left button went down on us and is still held
    bool inside_ = false;   // ... and the pointer is over us
    QTimer timer_;
};

}  // namespace platform
