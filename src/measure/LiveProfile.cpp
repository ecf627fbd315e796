/*
 * Works on plain luminance planes and pixel profiles: it counts the saturated pixels under a
 * band's rectangle, averages planes into a dark frame, keeps a running mean of the latest band
 * profiles, and draws synthetic camera frames. LiveAverage keeps its profiles in a ring alongside
 * running sums and per-sample saturation counts. Add updates those sums one profile at a time,
 * while SetFrames and Recount rebuild them from the ring. Result and the peak hold read the sums
 * through Level, which divides by the number held and subtracts the dark profile.
 */
#include "measure/LiveProfile.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace measure {

std::size_t SaturatedPixels(const LumaPlane& plane, const Band& band) {
    // Whatever CheckBand reports for the band is taken to mean that the band cannot be measured on
    // this plane.
    if (plane.data == nullptr || CheckBand(band, plane.width, plane.height)) return 0;
    const double dx = band.x1 - band.x0;
    const double dy = band.y1 - band.y0;
    const double length = std::hypot(dx, dy);
    const double ux = dx / length;
    const double uy = dy / length;
    const double half = band.width / 2.0;
    // The rectangle's box on the plane, then each pixel in it tested against the rectangle.
    const double reachX = std::abs(ux) * 0.5 + std::abs(uy) * half;
    const double reachY = std::abs(uy) * 0.5 + std::abs(ux) * half;
    const auto clampTo = [](double value, int high) {
        return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(high)));
    };
    // The box is clamped to the plane, so the loops below never read outside it.
    const int left = clampTo(std::floor(std::min(band.x0, band.x1) - reachX), plane.width - 1);
    const int right = clampTo(std::ceil(std::max(band.x0, band.x1) + reachX), plane.width - 1);
    const int top = clampTo(std::floor(std::min(band.y0, band.y1) - reachY), plane.height - 1);
    const int bottom = clampTo(std::ceil(std::max(band.y0, band.y1) + reachY), plane.height - 1);
    std::size_t count = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (plane.At(x, y) < plane.ceiling) continue;
            const double px = x - band.x0;
            const double py = y - band.y0;
            // The pixel's offset from the first end is turned into band coordinates: distance
            // along the centre line and signed distance across it.
            const double along = px * ux + py * uy;
            const double across = -px * uy + py * ux;
            if (along >= -0.5 && along <= length + 0.5 && std::abs(across) <= half) ++count;
        }
    }
    return count;
}

void PlaneAverage::Add(const LumaPlane& plane) {
    if (plane.data == nullptr || plane.width <= 0 || plane.height <= 0) return;
    if (plane.width != width_ || plane.height != height_) {
        width_ = plane.width;
        height_ = plane.height;
        // A plane of a new size throws away the old sums, because the row-major sums no longer
        // line up with its pixels.
        sum_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0.0);
        count_ = 0;
    }
    double* out = sum_.data();
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) *out++ += plane.At(x, y);
    ++count_;
}

void PlaneAverage::Clear() {
    sum_.clear();
    width_ = height_ = count_ = 0;
}

Frame PlaneAverage::Mean() const {
    Frame frame;
    if (count_ == 0) return frame;
    frame.width = width_;
    frame.height = height_;
    frame.values.resize(sum_.size());
    for (std::size_t i = 0; i < sum_.size(); ++i)
        frame.values[i] = static_cast<float>(sum_[i] / count_);
    return frame;
}

// An unchanged count keeps the ring, sums and held peaks as they are.
void LiveAverage::SetFrames(int count) {
    const int frames = std::clamp(count, 1, kMostFrames);
    if (frames == frames_) return;
    // The held profiles, oldest first, keeping the newest that fit.
    std::vector<std::vector<double>> values;
    std::vector<std::vector<std::uint8_t>> flags;
    const std::size_t keep = std::min<std::size_t>(held_, static_cast<std::size_t>(frames));
    for (std::size_t k = held_ - keep; k < held_; ++k) {
        // The oldest held profile sits held_ slots behind next_. For example, with a ring of 4,
        // all 4 held, next_ 1 and a new count of 2, k runs over 2 and 3 and picks slots 3 and 0,
        // the two newest.
        const std::size_t slot =
            (next_ + ring_.size() - held_ + k) % std::max<std::size_t>(ring_.size(), 1);
        values.push_back(std::move(ring_[slot]));
        flags.push_back(std::move(ringSat_[slot]));
    }
    frames_ = frames;
    ring_ = std::move(values);
    ringSat_ = std::move(flags);
    held_ = ring_.size();
    ring_.resize(static_cast<std::size_t>(frames_));
    ringSat_.resize(static_cast<std::size_t>(frames_));
    // next_ follows the kept profiles and wraps to 0 when they fill the ring. Recount then drops
    // the sums of the profiles let go.
    next_ = held_ % ring_.size();
    Recount();
}

void LiveAverage::Clear() {
    ring_.clear();
    ringSat_.clear();
    next_ = held_ = length_ = 0;
    sum_.clear();
    saturated_.clear();
    peaks_.clear();
}

void LiveAverage::Recount() {
    sum_.assign(length_, 0.0);
    saturated_.assign(length_, 0);
    for (std::size_t k = 0; k < held_; ++k) {
        const std::size_t slot = (next_ + ring_.size() - held_ + k) % ring_.size();
        for (std::size_t i = 0; i < length_; ++i) {
            sum_[i] += ring_[slot][i];
            // An empty flag vector marks a profile with no saturated samples.
            if (!ringSat_[slot].empty() && ringSat_[slot][i]) ++saturated_[i];
        }
    }
    addedSinceRecount_ = 0;
}

void LiveAverage::Add(const Spectrum& profile) {
    if (profile.Size() == 0) return;
    // A profile of a new length clears everything, held peaks included, because samples of
    // different lengths cannot be summed.
    if (profile.Size() != length_ || ring_.empty()) {
        Clear();
        length_ = profile.Size();
        ring_.resize(static_cast<std::size_t>(frames_));
        ringSat_.resize(static_cast<std::size_t>(frames_));
        sum_.assign(length_, 0.0);
        saturated_.assign(length_, 0);
    }
    std::vector<double>& slot = ring_[next_];
    std::vector<std::uint8_t>& flags = ringSat_[next_];
    // When the ring is full, the slot at next_ holds the oldest profile, so its values leave the
    // sums before it is overwritten.
    if (held_ == ring_.size()) {
        // The oldest goes.
        for (std::size_t i = 0; i < length_; ++i) {
            sum_[i] -= slot[i];
            if (!flags.empty() && flags[i]) --saturated_[i];
        }
    } else {
        ++held_;
    }
    slot = profile.y;
    flags = profile.saturated;
    // A profile's flags are either empty or exactly length_ long, so the loops can index them by
    // sample.
    flags.resize(profile.saturated.empty() ? 0 : length_);
    for (std::size_t i = 0; i < length_; ++i) {
        sum_[i] += slot[i];
        if (!flags.empty() && flags[i]) ++saturated_[i];
    }
    next_ = (next_ + 1) % ring_.size();
    // The sums taken away and added again drift by rounding: made afresh once a ring's round.
    if (++addedSinceRecount_ >= ring_.size()) Recount();
    if (peakHold_) {
        // Starting at −HUGE_VAL lets the first level taken become the held peak.
        if (peaks_.size() != length_) peaks_.assign(length_, -HUGE_VAL);
        for (std::size_t i = 0; i < length_; ++i) peaks_[i] = std::max(peaks_[i], Level(i));
    }
}

double LiveAverage::Level(std::size_t i) const {
    // Callers reach this only with at least one profile held, so held_ is never 0 here.
    const double mean = sum_[i] / static_cast<double>(held_);
    return dark_.size() == length_ ? mean - dark_[i] : mean;
}

void LiveAverage::SetDark(std::vector<double> dark) {
    dark_ = std::move(dark);
    // Peaks held against the old dark no longer compare. They refill at the next Add.
    peaks_.clear();
}

void LiveAverage::SetPeakHold(bool on) {
    peakHold_ = on;
    peaks_.clear();
    // Turning peak hold on with profiles held starts the peaks at the current levels, so Result
    // shows them at once.
    if (on && held_ > 0) {
        peaks_.resize(length_);
        for (std::size_t i = 0; i < length_; ++i) peaks_[i] = Level(i);
    }
}

Spectrum LiveAverage::Result() const {
    Spectrum result;
    if (held_ == 0) return result;
    result.unit = AxisUnit::Pixel;
    result.x.resize(length_);
    result.y.resize(length_);
    const bool peaks = peakHold_ && peaks_.size() == length_;
    bool anySaturated = false;
    for (std::size_t i = 0; i < length_; ++i) {
        result.x[i] = static_cast<double>(i);
        result.y[i] = peaks ? peaks_[i] : Level(i);
        anySaturated = anySaturated || saturated_[i] > 0;
    }
    // The saturation flags stay empty unless some sample was saturated in a held profile.
    if (anySaturated) {
        result.saturated.resize(length_);
        for (std::size_t i = 0; i < length_; ++i) result.saturated[i] = saturated_[i] > 0 ? 1 : 0;
    }
    return result;
}

std::vector<std::uint8_t> SyntheticLuma(const SyntheticScene& scene, int frameIndex) {
    const int width = std::max(scene.width, 0);
    const int height = std::max(scene.height, 0);
    std::vector<std::uint8_t> levels(static_cast<std::size_t>(width) *
                                     static_cast<std::size_t>(height));
    const double dx = scene.band.x1 - scene.band.x0;
    const double dy = scene.band.y1 - scene.band.y0;
    const double length = std::hypot(dx, dy);
    // A band of zero or non-finite length yields an all-zero frame, without even the dark level.
    if (!(length > 0.0)) return levels;
    const double ux = dx / length;
    const double uy = dy / length;
    const double half = scene.band.width / 2.0;
    // The spectrum along the band, one value per pixel step (interpolated between).
    const auto count = static_cast<std::size_t>(std::ceil(length)) + 2;
    std::vector<double> along(count, scene.ground);
    for (const SyntheticLine& line : scene.lines) {
        const double sigma = std::max(line.sigma, 0.3);
        // Each line is added over ±6 sigma around its position, clipped to the array; sigma is at
        // least 0.3 so that d stays finite.
        const auto from = static_cast<long>(std::floor(line.position - 6.0 * sigma));
        const auto to = static_cast<long>(std::ceil(line.position + 6.0 * sigma));
        for (long i = std::max(from, 0L); i <= to && i < static_cast<long>(count); ++i) {
            const double d = (static_cast<double>(i) - line.position) / sigma;
            along[static_cast<std::size_t>(i)] += line.height * std::exp(-0.5 * d * d);
        }
    }
    // The seed mixes the scene's seed with the frame index, so each frame gets its own noise and
    // the same frame always gets the same noise.
    std::mt19937 random(scene.seed * 7919u + static_cast<std::uint32_t>(frameIndex));
    std::normal_distribution<double> noise(0.0, std::max(scene.noise, 0.0));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double px = x - scene.band.x0;
            const double py = y - scene.band.y0;
            const double s = px * ux + py * uy;
            const double across = std::abs(-px * uy + py * ux);
            double level = scene.darkLevel;
            // Lit across the band with edges a pixel and a half soft, and along it within its ends.
            const double edge = std::clamp((half + 1.5 - across) / 3.0, 0.0, 1.0);
            if (edge > 0.0 && s >= 0.0 && s <= length) {
                const auto i = static_cast<std::size_t>(s);
                const double f = s - static_cast<double>(i);
                level += edge * ((1.0 - f) * along[i] + f * along[i + 1]);
            }
            if (scene.noise > 0.0) level += noise(random);
            levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(std::clamp(std::lround(level), 0L, 255L));
        }
    }
    return levels;
}

}  // namespace measure
