/*
 * Works as a one-frame mailbox. Offer stores the newest frame under the mutex and posts at most
 * one queued Deliver, which signals frameReady if a frame still waits. TakeFrame empties the slot.
 */
#include "live/FrameSource.h"

#include <QMetaObject>
#include <QMutexLocker>

namespace live {

TFrameSource::TFrameSource(QObject* parent) : QObject(parent) {}

TFrameSource::~TFrameSource() = default;

void TFrameSource::Offer(const QVideoFrame& frame) {
    if (!frame.isValid()) return;
    ++arrived_;
    {
        QMutexLocker lock(&mutex_);
        if (hasPending_) ++dropped_;
        pending_ = frame;
        hasPending_ = true;
    }
    // One delivery on the way at a time: frames arriving meanwhile only replace the pending one.
    if (!posted_.exchange(true))
        QMetaObject::invokeMethod(this, &TFrameSource::Deliver, Qt::QueuedConnection);
}

void TFrameSource::Deliver() {
    // The flag is cleared before the check, so a frame offered while Deliver runs posts another
    // delivery instead of waiting with none posted.
    posted_ = false;
    bool ready = false;
    {
        QMutexLocker lock(&mutex_);
        ready = hasPending_;
    }
    if (ready) emit frameReady();
}

QVideoFrame TFrameSource::TakeFrame() {
    QMutexLocker lock(&mutex_);
    if (!hasPending_) return {};
    hasPending_ = false;
    QVideoFrame frame = pending_;
    pending_ = QVideoFrame();
    return frame;
}

}  // namespace live
