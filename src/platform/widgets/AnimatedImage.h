#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace platform {

// A picture strip of equal frames laid side by side, shown one frame at a time. While active,
// a timer steps to the next frame every interval (100 ms unless set), looping over all frames
// but the rest frame. Stopping leaves the current frame unless a rest frame is set, which is
// then shown. Emits mouseMoved() on every pointer move over it and clicked() on a click.
class AnimatedImage : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDefaultIntervalMs = 100;

    explicit AnimatedImage(QWidget* parent = nullptr);

    // The strip holds `frameCount` frames, each strip.width() / frameCount wide.
    void setStrip(const QPixmap& strip, int frameCount);
    int frameCount() const { return frameCount_; }
    QSize frameSize() const;

    // The frame shown while stopped and skipped while running; -1 (the default) is none.
    void setRestFrame(int frame) { restFrame_ = frame; }
    int restFrame() const { return restFrame_; }

    void setInterval(int ms) { timer_.setInterval(ms); }
    int interval() const { return timer_.interval(); }

    // Starting an image that runs already changes nothing (the step timing goes on).
    void setActive(bool active);
    bool isActive() const { return timer_.isActive(); }

    void setFrameIndex(int frame);
    int frameIndex() const { return frame_; }

    QSize sizeHint() const override { return frameSize(); }

    // A click, as the mouse gives it (nothing while disabled).
    void click() {
        if (isEnabled()) emit clicked();
    }

signals:
    void clicked();
    void mouseMoved();
    // The shown frame changed, by a step of the animation or from code.
    void frameChanged(int frame);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void step();

    QPixmap strip_;
    int frameCount_ = 1;
    int restFrame_ = -1;
    int frame_ = 0;
    bool pressed_ = false;
    QTimer timer_;
};

}  // namespace platform
