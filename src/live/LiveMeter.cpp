/*
 * Takes frames from the source to the profile. SetSource wires the source's signals to the meter.
 * FrameReady takes the newest frame, and Process maps its luminance, fits the band, collects dark
 * frames and adds the band's profile to the average. The band, the dark frame and the dark profile
 * along the band are kept in step: when the band or the dark frame changes, TakeDarkProfile gives
 * the average the new dark profile, and the average is cleared.
 */
#include "live/LiveMeter.h"

#include "live/VideoLuma.h"

namespace live {

TLiveMeter::TLiveMeter(QObject* parent) : QObject(parent) {}

TLiveMeter::~TLiveMeter() {
    if (source_) source_->Stop();
}

void TLiveMeter::SetSource(std::unique_ptr<TFrameSource> source) {
    if (source_) {
        source_->Stop();
        // Cuts only the old source's connections to this meter, so its late signals no longer
        // reach it.
        source_->disconnect(this);
    }
    source_ = std::move(source);
    running_ = false;
    average_.Clear();
    if (!source_) return;
    connect(source_.get(), &TFrameSource::frameReady, this, &TLiveMeter::FrameReady);
    connect(source_.get(), &TFrameSource::ended, this, [this] {
        running_ = false;
        emit ended();
    });
    connect(source_.get(), &TFrameSource::failed, this, [this](const QString& message) {
        running_ = false;
        emit failed(message);
    });
}

bool TLiveMeter::Start() {
    if (!source_) return false;
    running_ = source_->Start();
    return running_;
}

void TLiveMeter::Stop() {
    if (source_) source_->Stop();
    running_ = false;
}

void TLiveMeter::SetBand(const measure::Band& band) {
    band_ = band;
    hasBand_ = true;
    average_.Clear();
    TakeDarkProfile();
}

void TLiveMeter::Restart() { average_.Clear(); }

void TLiveMeter::RecordDark(int frames) {
    darkFrames_.Clear();
    // Never below one, so asking for zero or fewer frames still records a dark frame from the next
    // frame.
    darkWanted_ = std::max(frames, 1);
}

void TLiveMeter::ClearDark() {
    darkWanted_ = 0;
    darkFrames_.Clear();
    dark_ = {};
    average_.SetDark({});
}

void TLiveMeter::TakeDarkProfile() {
    if (!HasDark()) {
        average_.SetDark({});
        return;
    }
    measure::Result<measure::Spectrum> profile = measure::BandProfile(dark_, band_);
    average_.SetDark(profile ? std::move(profile.Value().y) : std::vector<double>());
}

void TLiveMeter::FrameReady() {
    if (!source_) return;
    const QVideoFrame frame = source_->TakeFrame();
    if (frame.isValid() && Process(frame)) emit updated();
}

bool TLiveMeter::Process(const QVideoFrame& frame) {
    const TMappedLuma luma(frame);
    if (!luma.Ok()) {
        problem_ = QStringLiteral("Klatki w tym formacie nie da się odczytać.");
        return false;
    }
    const measure::LumaPlane& plane = luma.Plane();
    last_ = frame;
    ++processed_;
    if (!hasBand_ || measure::CheckBand(band_, plane.width, plane.height)) {
        // The first frame, or one of another size than the band was drawn on.
        band_ = measure::FirstBand(plane.width, plane.height);
        hasBand_ = true;
        average_.Clear();
        // A dark frame of another size cannot be read along the new band, so it is dropped along
        // with its profile.
        if (HasDark() && (dark_.width != plane.width || dark_.height != plane.height)) ClearDark();
        TakeDarkProfile();
    }
    if (darkWanted_ > 0) {
        darkFrames_.Add(plane);
        if (darkFrames_.Count() >= darkWanted_) {
            darkWanted_ = 0;
            // The dark frame is the mean of the collected planes. The average then restarts, so no
            // frame added before the subtraction stays in it.
            dark_ = darkFrames_.Mean();
            darkFrames_.Clear();
            TakeDarkProfile();
            average_.Clear();
            emit darkRecorded();
        }
    }
    measure::Result<measure::Spectrum> profile = measure::BandProfile(plane, band_);
    if (!profile) {
        problem_ = QString::fromStdString(profile.Message());
        return false;
    }
    problem_.clear();
    average_.Add(profile.Value());
    saturatedPixels_ = measure::SaturatedPixels(plane, band_);
    return true;
}

}  // namespace live
