/*
 * Provides the three frame sources, each handing frames to the base class's Offer. Generated
 * frames come from a timer on the source's thread. A video file plays through a media player, and
 * a camera through a capture session, both into a video sink connected directly, so Offer runs on
 * the back end's thread. Each source reports its end or failure once, guarded by a flag, and Start
 * and Stop drive its timer, player or camera.
 */
#include "live/Sources.h"

#include <QCamera>
#include <QFileInfo>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QStringList>
#include <QUrl>
#include <QVideoSink>

#include "platform/Messages.h"

namespace live {
namespace {

QString Shown(const QString& name) {
    return QString::fromStdString(platform::ShownName(name.toStdString()));
}

}  // namespace

QList<QCameraDevice> Cameras() { return QMediaDevices::videoInputs(); }

// --- Generated frames ---------------------------------------------------------------------------

TGeneratedSource::TGeneratedSource(Maker maker, int intervalMs, int count, QObject* parent)
    : TFrameSource(parent), maker_(std::move(maker)), count_(count) {
    // A negative interval is raised to 0, so the timer fires as soon as the event loop has no
    // other events.
    timer_.setInterval(std::max(intervalMs, 0));
    connect(&timer_, &QTimer::timeout, this, &TGeneratedSource::Next);
}

bool TGeneratedSource::Start() {
    // Each start counts from frame 0 again, so a restarted source makes the same frames up to the
    // same count.
    index_ = 0;
    timer_.start();
    return true;
}

void TGeneratedSource::Stop() { timer_.stop(); }

QString TGeneratedSource::Name() const { return QStringLiteral("klatki wygenerowane"); }

void TGeneratedSource::Next() {
    // With a count of 3, frames 0, 1 and 2 are offered, and the fourth tick stops the timer and
    // signals ended(). A negative count never ends.
    if (count_ >= 0 && index_ >= count_) {
        timer_.stop();
        emit ended();
        return;
    }
    Offer(maker_(index_++));
}

// --- A video file -------------------------------------------------------------------------------

TVideoFileSource::TVideoFileSource(const QString& path, QObject* parent)
    : TFrameSource(parent),
      path_(path),
      sink_(std::make_unique<QVideoSink>()),
      player_(std::make_unique<QMediaPlayer>()) {
    player_->setVideoSink(sink_.get());
    // Straight from the back end's thread into the mailbox: the newest frame is kept, no queue.
    connect(
        sink_.get(), &QVideoSink::videoFrameChanged, this,
        [this](const QVideoFrame& frame) { Offer(frame); }, Qt::DirectConnection);
    connect(
        player_.get(), &QMediaPlayer::mediaStatusChanged, this,
        [this](QMediaPlayer::MediaStatus status) {
            // finished_ keeps the end and a failure to one signal: once either was sent, or Stop
            // ran, later status changes are ignored.
            if (finished_) return;
            if (status == QMediaPlayer::EndOfMedia) {
                finished_ = true;
                emit ended();
            } else if (status == QMediaPlayer::InvalidMedia) {
                finished_ = true;
                emit failed(
                    QStringLiteral("Pliku %1 nie da się odtworzyć jako filmu.").arg(Shown(Name())));
            }
        });
    // An error from the player gives the same message as invalid media, unless a status change has
    // already ended the file.
    connect(player_.get(), &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString&) {
                if (finished_ || error == QMediaPlayer::NoError) return;
                finished_ = true;
                emit failed(
                    QStringLiteral("Pliku %1 nie da się odtworzyć jako filmu.").arg(Shown(Name())));
            });
}

TVideoFileSource::~TVideoFileSource() {
    // The player lets go of the sink before either goes.
    player_->stop();
    player_->setVideoSink(nullptr);
}

bool TVideoFileSource::Start() {
    const QFileInfo file(path_);
    // Checked before the file reaches the player, so a missing or unreadable file fails at once
    // with its own message, not through the player's status.
    if (!file.isFile() || !file.isReadable()) {
        finished_ = true;
        emit failed(QStringLiteral("Pliku %1 nie można otworzyć.").arg(Shown(path_)));
        return false;
    }
    finished_ = false;
    player_->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    player_->play();
    return true;
}

void TVideoFileSource::Stop() {
    // Set first, so a status or error the player reports after stopping is not passed on as an end
    // or a failure.
    finished_ = true;
    player_->stop();
}

QString TVideoFileSource::Name() const { return QFileInfo(path_).fileName(); }

// --- A camera -----------------------------------------------------------------------------------

TCameraSource::TCameraSource(const QCameraDevice& device, QObject* parent)
    : TFrameSource(parent),
      device_(device),
      sink_(std::make_unique<QVideoSink>()),
      session_(std::make_unique<QMediaCaptureSession>()),
      camera_(std::make_unique<QCamera>(device)) {
    // The session routes the camera's frames into the sink. The destructor undoes both links
    // before the members go.
    session_->setCamera(camera_.get());
    session_->setVideoSink(sink_.get());
    connect(
        sink_.get(), &QVideoSink::videoFrameChanged, this,
        [this](const QVideoFrame& frame) { Offer(frame); }, Qt::DirectConnection);
    connect(camera_.get(), &QCamera::errorOccurred, this,
            [this](QCamera::Error error, const QString&) {
                if (gone_ || error == QCamera::NoError) return;
                gone_ = true;
                emit failed(QStringLiteral("Kamera %1 przestała działać.").arg(Name()));
            });
    // Parented to this source, it watches the device list for as long as the source lives.
    auto* devices = new QMediaDevices(this);
    connect(devices, &QMediaDevices::videoInputsChanged, this, &TCameraSource::DevicesChanged);
}

TCameraSource::~TCameraSource() {
    camera_->stop();
    session_->setVideoSink(nullptr);
    session_->setCamera(nullptr);
}

bool TCameraSource::Start() {
    // A camera once gone stays gone: Start refuses it instead of starting a device that failed or
    // is no longer listed.
    if (gone_) return false;
    camera_->start();
    return true;
}

void TCameraSource::Stop() { camera_->stop(); }

QString TCameraSource::Name() const { return device_.description(); }

void TCameraSource::DevicesChanged() {
    if (gone_) return;
    // The camera is still among the inputs by its id, so some other device came or went and
    // nothing changes.
    for (const QCameraDevice& device : QMediaDevices::videoInputs())
        if (device.id() == device_.id()) return;
    // Unplugged while running: no more frames, said once.
    gone_ = true;
    camera_->stop();
    emit failed(QStringLiteral("Kamera %1 została odłączona.").arg(Name()));
}

QString TCameraSource::SetManual(double exposureSeconds, int iso, int kelvins) {
    QStringList set;
    QStringList refused;
    // Manual exposure needs both the manual mode and the manual time feature. Otherwise exposure
    // goes to the refused list.
    if (camera_->isExposureModeSupported(QCamera::ExposureManual) &&
        camera_->supportedFeatures().testFlag(QCamera::Feature::ManualExposureTime)) {
        camera_->setExposureMode(QCamera::ExposureManual);
        camera_->setManualExposureTime(static_cast<float>(exposureSeconds));
        set << QStringLiteral("naświetlenie");
    } else {
        refused << QStringLiteral("naświetlenia");
    }
    if (camera_->supportedFeatures().testFlag(QCamera::Feature::IsoSensitivity)) {
        camera_->setManualIsoSensitivity(iso);
        set << QStringLiteral("wzmocnienie (ISO)");
    } else {
        refused << QStringLiteral("wzmocnienia");
    }
    if (camera_->isWhiteBalanceModeSupported(QCamera::WhiteBalanceManual)) {
        camera_->setWhiteBalanceMode(QCamera::WhiteBalanceManual);
        // With kelvins 0, or no colour-temperature feature, only the mode switches to manual, and
        // the balance stays where it is.
        if (kelvins > 0 &&
            camera_->supportedFeatures().testFlag(QCamera::Feature::ColorTemperature))
            camera_->setColorTemperature(kelvins);
        set << QStringLiteral("balans bieli");
    } else {
        refused << QStringLiteral("balansu bieli");
    }
    // For example, with exposure and white balance set but ISO refused, the text is the sentence
    // of what was set, a space, then the sentence naming gain as refused.
    QString text;
    if (!set.isEmpty())
        text = QStringLiteral("Ustawiono ręcznie: ") + set.join(QStringLiteral(", ")) +
               QStringLiteral(".");
    if (!refused.isEmpty()) {
        if (!text.isEmpty()) text += QLatin1Char(' ');
        text += QStringLiteral("Kamera nie pozwala ustawić ręcznie ") +
                refused.join(QStringLiteral(", ")) +
                QStringLiteral(" — te zmienia sama, więc jasność linii może się zmieniać.");
    }
    return text;
}

void TCameraSource::SetAutomatic() {
    if (camera_->isExposureModeSupported(QCamera::ExposureAuto))
        camera_->setExposureMode(QCamera::ExposureAuto);
    camera_->setAutoExposureTime();
    camera_->setAutoIsoSensitivity();
    if (camera_->isWhiteBalanceModeSupported(QCamera::WhiteBalanceAuto))
        camera_->setWhiteBalanceMode(QCamera::WhiteBalanceAuto);
}

}  // namespace live
