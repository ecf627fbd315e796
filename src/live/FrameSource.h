#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QVideoFrame>
#include <atomic>

// Where the live spectrometer's frames come from: a camera, a video file, or frames made by the
// program (tests, benchmarks). Each is a source behind this one interface; they all hand their
// frames over the same way.
namespace live {

// A source of frames. It keeps only the newest frame not yet taken: a frame that arrives before
// the one before it was taken replaces it (the older one is dropped, never queued), so a slow
// machine shows fewer frames, never later ones. Frames may arrive on any thread (a camera's back
// end delivers on its own); frameReady() is signalled on the source's thread, once for each
// frame that is there to take.
class TFrameSource : public QObject {
    Q_OBJECT

public:
    explicit TFrameSource(QObject* parent = nullptr);
    ~TFrameSource() override;

    // Starts delivering; false (and failed() said why) when it cannot.
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    // What the source is, for the user ("kamera: …", the file's name).
    virtual QString Name() const = 0;

    // The newest frame not yet taken; an invalid frame when there is none.
    QVideoFrame TakeFrame();
    // How many frames were dropped since the source was made (replaced before they were taken).
    long long Dropped() const { return dropped_.load(); }
    long long Arrived() const { return arrived_.load(); }

    // Hands a frame over; from any thread.
    void Offer(const QVideoFrame& frame);

signals:
    void frameReady();
    // The source has no more frames: a file's end.
    void ended();
    // The source failed or went away (a camera unplugged, a file that is no video), in Polish.
    void failed(const QString& message);

private:
    void Deliver();

    QMutex mutex_;
    QVideoFrame pending_;
    bool hasPending_ = false;
    std::atomic<bool> posted_{false};
    std::atomic<long long> dropped_{0};
    std::atomic<long long> arrived_{0};
};

}  // namespace live
