#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "measure/Photo.h"
#include "measure/Spectrum.h"

// The live spectrometer's computations on plain data: the frames of a camera or a video come in
// as planes of luminance (measure::LumaPlane); their band's profiles are averaged, a dark frame
// subtracted, the peaks held and the saturated pixels counted. No frame source, no widget.
namespace measure {

// How many pixels of the band on the plane are saturated: those whose centre lies within the
// band's rectangle (half a pixel beyond its ends, half its width to each side of its centre line)
// with a level at or above the plane's ceiling. 0 for a band that does not lie on the plane.
std::size_t SaturatedPixels(const LumaPlane& plane, const Band& band);

// Planes of luminance added up into a frame of their mean, for the dark frame: one taken with the
// lamp covered, whose band profile is subtracted from the live one (so the band may move after).
class PlaneAverage {
public:
    // Adds a plane; one of another size than those before starts afresh.
    void Add(const LumaPlane& plane);
    void Clear();
    int Count() const { return count_; }
    // The mean of the planes added, as a frame with no ceiling; empty (0 × 0) before the first.
    Frame Mean() const;

private:
    std::vector<double> sum_;
    int width_ = 0;
    int height_ = 0;
    int count_ = 0;
};

// The running mean of the last N profiles of a band (N from 1 to kMostFrames), less the dark
// profile, and the highest of those means held while peak hold is on.
class LiveAverage {
public:
    static constexpr int kMostFrames = 100;

    // How many of the latest profiles the mean takes, clamped to 1..kMostFrames; the oldest held
    // beyond the new count are let go.
    void SetFrames(int count);
    int Frames() const { return frames_; }
    // Adds a frame's profile (on its pixel axis). A profile of another length than those held (the
    // band changed) starts afresh, the held peaks too.
    void Add(const Spectrum& profile);
    // Forgets the profiles and the held peaks.
    void Clear();
    // How many profiles the mean holds now (up to Frames()).
    int Held() const { return static_cast<int>(held_); }
    // The dark profile, subtracted sample by sample from the mean (when of the same length as the
    // profiles; empty: none). The held peaks start again.
    void SetDark(std::vector<double> dark);
    const std::vector<double>& Dark() const { return dark_; }
    // Peak hold: the result is the highest mean each sample had since it was turned on.
    void SetPeakHold(bool on);
    bool PeakHold() const { return peakHold_; }
    // The mean of the held profiles less the dark (the held peaks with peak hold on), on the
    // pixel axis, saturated where any held profile was. Empty before the first profile.
    Spectrum Result() const;

private:
    // The mean less the dark, sample by sample.
    double Level(std::size_t i) const;
    void Recount();

    int frames_ = 1;
    std::vector<std::vector<double>> ring_;           // the held profiles' values
    std::vector<std::vector<std::uint8_t>> ringSat_;  // and their saturated flags
    std::size_t next_ = 0;                            // the ring's slot for the next profile
    std::size_t held_ = 0;
    std::size_t length_ = 0;
    std::vector<double> sum_;
    std::vector<int> saturated_;  // per sample: how many held profiles are saturated there
    std::size_t addedSinceRecount_ = 0;
    std::vector<double> dark_;
    bool peakHold_ = false;
    std::vector<double> peaks_;
};

// A made-up frame of a spectrometer's camera, for tests and benchmarks: lines of the given
// positions (pixels along the band from its first end), heights (levels above the ground) and
// widths (standard deviation in pixels) on a ground level, lit across the band's width with soft
// edges, with Gaussian noise of the given deviation (a new draw for every frame index), rounded
// and clipped to 0..255 as a camera does (so a line too bright saturates).
struct SyntheticLine {
    double position = 0.0;
    double height = 0.0;
    double sigma = 1.5;
};
struct SyntheticScene {
    int width = 640;
    int height = 480;
    Band band{20.0, 240.0, 620.0, 240.0, 40.0};
    std::vector<SyntheticLine> lines;
    double ground = 10.0;    // the level of the lit band between lines (a continuum)
    double darkLevel = 4.0;  // the level everywhere (the sensor's dark signal)
    double noise = 2.0;
    std::uint32_t seed = 1;
};
// The frame's levels, row by row, `width` bytes a row.
std::vector<std::uint8_t> SyntheticLuma(const SyntheticScene& scene, int frameIndex);

}  // namespace measure
