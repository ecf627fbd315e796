// The live spectrometer's frame path on plain data: frames made at test time (lines at known
// places along a level or tilted band, a continuum, noise, lines bright enough to saturate), their
// band's profile read from the luminance, averaged, a dark frame subtracted, peaks held and the
// saturated pixels counted.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "measure/LiveProfile.h"
#include "measure/Peaks.h"

namespace {

measure::LumaPlane PlaneOf(const std::vector<std::uint8_t>& levels,
                           const measure::SyntheticScene& scene) {
    measure::LumaPlane plane;
    plane.data = levels.data();
    plane.width = scene.width;
    plane.height = scene.height;
    plane.stride = scene.width;
    return plane;
}

measure::Spectrum ProfileOf(const measure::SyntheticScene& scene, int index) {
    const auto levels = measure::SyntheticLuma(scene, index);
    auto profile = measure::BandProfile(PlaneOf(levels, scene), scene.band);
    EXPECT_TRUE(profile.Ok()) << profile.Message();
    return profile.Ok() ? profile.Value() : measure::Spectrum{};
}

// The profile the scene gives without noise and without the sensor's dark level: the lamp's light.
measure::Spectrum LightOf(measure::SyntheticScene scene) {
    scene.noise = 0.0;
    scene.darkLevel = 0.0;
    return ProfileOf(scene, 0);
}

// The spread of the profile's samples between lines (no line within 20 pixels).
double GroundSpread(const measure::Spectrum& profile, const measure::SyntheticScene& scene) {
    std::vector<double> ground;
    for (std::size_t i = 5; i + 5 < profile.Size(); ++i) {
        const bool near =
            std::any_of(scene.lines.begin(), scene.lines.end(), [&](const auto& line) {
                return std::abs(line.position - static_cast<double>(i)) < 20.0;
            });
        if (!near) ground.push_back(profile.y[i]);
    }
    const double mean =
        std::accumulate(ground.begin(), ground.end(), 0.0) / static_cast<double>(ground.size());
    double sum = 0.0;
    for (const double value : ground) sum += (value - mean) * (value - mean);
    return std::sqrt(sum / static_cast<double>(ground.size()));
}

struct BandCase {
    const char* name;
    measure::Band band;
};

class LiveProfileBands : public testing::TestWithParam<BandCase> {};

// Each line comes back where it was put, along a level band and a tilted one, as the centre of a
// peak the peak finder finds.
TEST_P(LiveProfileBands, LinesComeBackWhereTheyWere) {
    measure::SyntheticScene scene;
    scene.band = GetParam().band;
    scene.lines = {{60.0, 120.0, 1.5}, {181.3, 60.0, 2.0}, {333.7, 150.0, 1.2}, {470.2, 40.0, 2.5}};
    measure::LiveAverage average;
    average.SetFrames(10);
    for (int i = 0; i < 10; ++i) average.Add(ProfileOf(scene, i));
    const measure::Spectrum profile = average.Result();
    ASSERT_GT(profile.Size(), 480u);
    const measure::PeakSearch peaks = measure::FindPeaks(profile);
    for (const auto& line : scene.lines) {
        const auto found = std::find_if(
            peaks.peaks.begin(), peaks.peaks.end(),
            [&](const auto& peak) { return std::abs(peak.wavelength - line.position) < 0.3; });
        EXPECT_NE(found, peaks.peaks.end()) << "line at " << line.position;
    }
}

INSTANTIATE_TEST_SUITE_P(Bands, LiveProfileBands,
                         testing::Values(BandCase{"level", {20.0, 240.0, 620.0, 240.0, 30.0}},
                                         BandCase{"tilted", {20.0, 200.0, 600.0, 290.0, 30.0}}),
                         [](const testing::TestParamInfo<BandCase>& param) {
                             return std::string(param.param.name);
                         });

// Averaging N frames lowers the noise about √N times; the running mean lets the oldest go, and a
// smaller count keeps the newest.
TEST(LiveAverage, AveragingLowersTheNoiseAndRuns) {
    measure::SyntheticScene scene;
    scene.lines = {{100.0, 80.0, 2.0}, {400.0, 80.0, 2.0}};
    scene.noise = 6.0;
    scene.band.width = 4.0;
    measure::LiveAverage average;
    average.SetFrames(1);
    average.Add(ProfileOf(scene, 0));
    const double single = GroundSpread(average.Result(), scene);
    average.SetFrames(25);
    for (int i = 1; i < 40; ++i) average.Add(ProfileOf(scene, i));
    EXPECT_EQ(average.Held(), 25);
    const double averaged = GroundSpread(average.Result(), scene);
    EXPECT_LT(averaged, single / 3.0) << single << " " << averaged;

    // Brightening the lamp: the mean follows once the old frames are gone.
    scene.ground = 50.0;
    scene.darkLevel = 0.0;
    const double bright = LightOf(scene).y[250];
    for (int i = 0; i < 25; ++i) average.Add(ProfileOf(scene, 100 + i));
    EXPECT_NEAR(average.Result().y[250], bright, 1.0);
    average.SetFrames(3);
    EXPECT_EQ(average.Held(), 3);
    EXPECT_NEAR(average.Result().y[250], bright, 3.0);
}

// A dark frame (the lamp covered: the sensor's own level only) taken off leaves the lamp's light:
// the ground between lines at the continuum's level, whatever the sensor's dark level; and the band
// may move after, the dark frame's profile taken along the new band.
TEST(LiveAverage, DarkFrameIsSubtractedAlongAnyBand) {
    measure::SyntheticScene lamp;
    lamp.lines = {{200.0, 100.0, 2.0}};
    lamp.darkLevel = 30.0;
    lamp.ground = 12.0;
    measure::SyntheticScene covered = lamp;
    covered.lines.clear();
    covered.ground = 0.0;
    measure::PlaneAverage darkFrames;
    std::vector<std::vector<std::uint8_t>> kept;
    for (int i = 0; i < 10; ++i) {
        kept.push_back(measure::SyntheticLuma(covered, 50 + i));
        darkFrames.Add(PlaneOf(kept.back(), covered));
    }
    EXPECT_EQ(darkFrames.Count(), 10);
    const measure::Frame dark = darkFrames.Mean();
    for (const measure::Band band : {lamp.band, measure::Band{20.0, 230.0, 600.0, 250.0, 20.0}}) {
        lamp.band = band;
        const auto darkProfile = measure::BandProfile(dark, band);
        ASSERT_TRUE(darkProfile.Ok());
        measure::LiveAverage average;
        average.SetFrames(10);
        average.SetDark(darkProfile->y);
        for (int i = 0; i < 10; ++i) average.Add(ProfileOf(lamp, i));
        const measure::Spectrum result = average.Result();
        const measure::Spectrum light = LightOf(lamp);
        EXPECT_NEAR(result.y[400], light.y[400], 1.0);
        EXPECT_NEAR(result.y[200], light.y[200], 2.0);
        EXPECT_GT(light.y[200], 80.0);
    }
}

// A line too bright saturates: its pixels in the band are counted (and only those), the profile
// flags its samples; peak hold keeps the brightest mean after the lamp dims.
TEST(LiveAverage, SaturationIsCountedAndPeaksHeld) {
    measure::SyntheticScene scene;
    scene.noise = 0.0;
    scene.lines = {{300.0, 600.0, 2.0}, {100.0, 100.0, 2.0}};
    scene.band = {20.0, 240.0, 620.0, 240.0, 20.0};
    const auto levels = measure::SyntheticLuma(scene, 0);
    const measure::LumaPlane plane = PlaneOf(levels, scene);
    // Counted by hand: the pixels at 255 inside the band's rectangle.
    std::size_t expected = 0;
    for (int y = 0; y < scene.height; ++y)
        for (int x = 0; x < scene.width; ++x)
            if (plane.At(x, y) == 255 && std::abs(y - 240) <= 10 && x >= 20 && x <= 620) ++expected;
    EXPECT_GT(expected, 40u);
    EXPECT_EQ(measure::SaturatedPixels(plane, scene.band), expected);
    const auto profile = measure::BandProfile(plane, scene.band);
    ASSERT_TRUE(profile.Ok());
    EXPECT_TRUE(profile->IsSaturated(300));
    EXPECT_FALSE(profile->IsSaturated(100));

    measure::LiveAverage average;
    average.SetFrames(2);
    average.SetPeakHold(true);
    average.Add(profile.Value());
    scene.lines[1].height = 20.0;
    for (int i = 0; i < 3; ++i) average.Add(ProfileOf(scene, i));
    EXPECT_GT(average.Result().y[100], 90.0);
    average.SetPeakHold(false);
    EXPECT_LT(average.Result().y[100], 40.0);
    EXPECT_EQ(average.Result().saturated.size(), average.Result().Size());
}

}  // namespace
