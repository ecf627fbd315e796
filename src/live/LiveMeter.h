#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QVideoFrame>
#include <memory>

#include "live/FrameSource.h"
#include "measure/LiveProfile.h"

namespace live {

// The live spectrometer's frame path: each newest frame of its source is mapped, the profile of
// its band read from its luminance, added to the running average (less the dark frame's profile,
// with peak hold when asked), and its saturated pixels in the band counted; then updated() is
// signalled. A frame is handled when the event loop comes to it, so frames that come faster than
// they are handled are dropped at the source, never queued.
class TLiveMeter : public QObject {
    Q_OBJECT

public:
    explicit TLiveMeter(QObject* parent = nullptr);
    ~TLiveMeter() override;

    // A new source (the old one stopped and let go); the average starts again, the band and the
    // dark frame stay.
    void SetSource(std::unique_ptr<TFrameSource> source);
    TFrameSource* Source() const { return source_.get(); }
    bool Start();
    void Stop();
    bool Running() const { return running_; }

    // The band; until one is set, the first frame's FirstBand. A new band starts the average
    // again and takes the dark frame's profile along it.
    void SetBand(const measure::Band& band);
    const measure::Band& Band() const { return band_; }
    bool HasBand() const { return hasBand_; }

    // How many frames are averaged (1–100) and peak hold.
    void SetFrames(int count) { average_.SetFrames(count); }
    void SetPeakHold(bool on) { average_.SetPeakHold(on); }
    const measure::LiveAverage& Average() const { return average_; }
    // The average starts again.
    void Restart();

    // The dark frame: the next `frames` frames (the lamp covered) averaged, then subtracted.
    void RecordDark(int frames);
    bool RecordingDark() const { return darkWanted_ > 0; }
    bool HasDark() const { return dark_.width > 0; }
    void ClearDark();

    // Handles one frame as the source's frames are handled (for tests and benchmarks).
    bool Process(const QVideoFrame& frame);

    // The averaged profile on its pixel axis.
    measure::Spectrum Profile() const { return average_.Result(); }
    // The saturated pixels of the band in the last frame.
    std::size_t SaturatedPixels() const { return saturatedPixels_; }
    // The last frame handled (to show it), its size.
    const QVideoFrame& LastFrame() const { return last_; }
    QSize FrameSize() const { return last_.size(); }
    long long Processed() const { return processed_; }
    // Why the last frame gave no profile (the band not on it, say), in Polish; empty when it did.
    const QString& Problem() const { return problem_; }

signals:
    void updated();
    void darkRecorded();
    void ended();
    void failed(const QString& message);

private:
    void FrameReady();
    void TakeDarkProfile();

    std::unique_ptr<TFrameSource> source_;
    bool running_ = false;
    measure::Band band_;
    bool hasBand_ = false;
    measure::LiveAverage average_;
    measure::PlaneAverage darkFrames_;
    int darkWanted_ = 0;
    measure::Frame dark_;
    std::size_t saturatedPixels_ = 0;
    QVideoFrame last_;
    long long processed_ = 0;
    QString problem_;
};

}  // namespace live
