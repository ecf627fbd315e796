#pragma once

#include <QCameraDevice>
#include <QList>
#include <QString>
#include <QTimer>
#include <QVideoFrame>
#include <functional>
#include <memory>

#include "live/FrameSource.h"

class QCamera;
class QMediaCaptureSession;
class QMediaPlayer;
class QVideoSink;

namespace live {

// The cameras the system offers now (none on a machine without one).
QList<QCameraDevice> Cameras();

// Frames made by the program: frame(i) for i = 0, 1, 2, … every `intervalMs` milliseconds, then
// ended() after `count` frames (no end when negative).
class TGeneratedSource : public TFrameSource {
    Q_OBJECT

public:
    using Maker = std::function<QVideoFrame(int index)>;
    TGeneratedSource(Maker maker, int intervalMs, int count, QObject* parent = nullptr);

    bool Start() override;
    void Stop() override;
    QString Name() const override;

private:
    void Next();

    Maker maker_;
    int count_;
    int index_ = 0;
    QTimer timer_;
};

// A video file played into the frame path at its own pace: a recording replayed and
// measured. ended() at its end; failed() for a file that is no video the back end decodes.
class TVideoFileSource : public TFrameSource {
    Q_OBJECT

public:
    explicit TVideoFileSource(const QString& path, QObject* parent = nullptr);
    ~TVideoFileSource() override;

    bool Start() override;
    void Stop() override;
    QString Name() const override;

private:
    QString path_;
    std::unique_ptr<QVideoSink> sink_;
    std::unique_ptr<QMediaPlayer> player_;
    bool finished_ = false;
};

// A camera. Its exposure, gain and white balance may be set by hand where the camera allows it;
// failed() when it fails or is unplugged while running.
class TCameraSource : public TFrameSource {
    Q_OBJECT

public:
    explicit TCameraSource(const QCameraDevice& device, QObject* parent = nullptr);
    ~TCameraSource() override;

    bool Start() override;
    void Stop() override;
    QString Name() const override;

    // Manual exposure (seconds), gain (ISO sensitivity) and white balance (colour temperature in
    // kelvins, 0: locked where it is now). Each sets what the camera allows; the text says, in
    // Polish, what was set and what the camera does not allow.
    QString SetManual(double exposureSeconds, int iso, int kelvins);
    // Automatic exposure, gain and white balance again.
    void SetAutomatic();

private:
    void DevicesChanged();

    QCameraDevice device_;
    std::unique_ptr<QVideoSink> sink_;
    std::unique_ptr<QMediaCaptureSession> session_;
    std::unique_ptr<QCamera> camera_;
    bool gone_ = false;
};

}  // namespace live
