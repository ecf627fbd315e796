// The chain that makes a camera spectrometer's intensities comparable, on spectra made at test
// time: dark and flat frames taken out of a frame before its band is summed; the instrument's
// response found from a halogen lamp recorded through a made-up instrument (weak in the blue,
// with ripples, noise, stray lines), then taken out of other spectra; the 1-D FITS for the
// databases, checked by cfitsio and read back by the program's reader.

#include <fitsio.h>
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <random>

#include "measure/Colour.h"
#include "measure/DarkFlat.h"
#include "measure/Fits.h"
#include "measure/FitsWriter.h"
#include "measure/Photo.h"
#include "measure/Response.h"
#include "support/MeasuredSpectra.h"

namespace {

using measure::Spectrum;

// The made-up instrument: a response that rises out of the blue and falls into the red, with a
// ripple of a few tens of nanometres (the sensor's colour filters), its peak about 1.
double TrueResponse(double nm, double ripple) {
    // The rise is a logistic step centred at 450 nm with a 22 nm width. It is 0.5 at 450 nm and
    // about 0.047 at 384 nm, which is what makes the made-up instrument weak in the blue.
    const double rise = 1.0 / (1.0 + std::exp(-(nm - 450.0) / 22.0));
    // A Gaussian fall centred at 590 nm with a 190 nm width, e.g. exp(-1) ≈ 0.37 at 780 nm, so the
    // red end loses light more slowly than the blue.
    const double fall = std::exp(-std::pow((nm - 590.0) / 190.0, 2.0));
    // The ripple has an 85 nm period counted from 400 nm. With ripple 0.1 the response swings ±10
    // % around rise·fall, and with ripple 0 it is the smooth product alone.
    return rise * fall * (1.0 + ripple * std::sin(2.0 * M_PI * (nm - 400.0) / 85.0));
}

// Test cases build this by aggregate initialisation in field order (kelvin, ripple, noise,
// strayLines, seed). Reordering the fields would silently change what ResponseRecovery passes, and
// floor is left at its default there.
struct Recording {
    double kelvin = measure::kHalogenKelvin;
    double ripple = 0.1;
    double noise = 0.01;      // of the signal, besides a floor of 2 counts
    bool strayLines = false;  // a fluorescent room light's lines over the lamp
    std::uint32_t seed = 1;
    double floor = 0.5;  // the noise without light, counts (averaged across the band)
};

// A halogen lamp as the instrument records it, on the made-up spectrograph's bent pixel axis
// already calibrated to nm: about 1000 counts at the brightest.
Spectrum HalogenThrough(const Recording& r) {
    const testing_support::PixelAxis axis;
    // A fixed seed makes each recording reproducible. Two recordings that differ only in seed
    // share the lamp and instrument and differ only in their noise.
    std::mt19937 random(r.seed);
    std::normal_distribution<double> gauss(0.0, 1.0);
    Spectrum spectrum;
    spectrum.unit = measure::AxisUnit::Nanometre;
    // A first pass finds the peak of Planck × response over the whole axis, so the second pass can
    // scale the brightest pixel to exactly 1000 counts before lines and noise are added.
    double peak = 0.0;
    for (int p = 0; p < axis.pixels; ++p)
        peak = std::max(peak, measure::PlanckRadiance(axis.Wavelength(p), r.kelvin) *
                                  TrueResponse(axis.Wavelength(p), r.ripple));
    for (int p = 0; p < axis.pixels; ++p) {
        const double nm = axis.Wavelength(p);
        double signal =
            1000.0 * measure::PlanckRadiance(nm, r.kelvin) * TrueResponse(nm, r.ripple) / peak;
        // Stray lines are added after scaling, so their heights are absolute counts: 400 times the
        // response at each line's centre, with a 0.8 nm sigma. At 546.1 nm with ripple 0.1 the
        // response is about 0.988 · 0.948 · 0.902 ≈ 0.84, so that line stands about 338 counts
        // above the lamp.
        if (r.strayLines)
            for (const double line : {435.8, 487.7, 546.1, 611.6, 631.1})
                signal += 400.0 * TrueResponse(line, r.ripple) *
                          std::exp(-0.5 * std::pow((nm - line) / 0.8, 2.0));
        spectrum.x.push_back(nm);
        // The noise sigma is r.noise times the signal plus r.floor counts. With the defaults, a
        // 1000-count pixel has sigma 10.5 and an unlit pixel has sigma 0.5, so noise can push dim
        // pixels below zero.
        spectrum.y.push_back(signal + gauss(random) * (r.noise * signal + r.floor));
    }
    return spectrum;
}

// The largest deviation of a / b from its median where `where` holds.
template <typename Where>
double Spread(const std::vector<double>& a, const std::vector<double>& b, Where where) {
    // Only indices passing `where` contribute. `a` and `b` must be the same length, and b[i] must
    // be nonzero wherever `where` holds.
    std::vector<double> ratio;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (where(i)) ratio.push_back(a[i] / b[i]);
    std::vector<double> sorted = ratio;
    // nth_element puts the middle element in place; for an even count this is the upper of the two
    // middle ratios. At least one index must pass `where`, or sorted[0] does not exist.
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double middle = sorted[sorted.size() / 2];
    double worst = 0.0;
    // Measuring against the median makes a result scaled by any constant score zero. For example,
    // ratios 2.00, 2.02 and 1.98 have median 2.00 and spread 0.01.
    for (const double r : ratio) worst = std::max(worst, std::abs(r / middle - 1.0));
    return worst;
}

TEST(Planck, PeaksWhereWienSays) {
    for (const double kelvin : {2900.0, 5800.0, 10000.0}) {
        double best = 0.0;
        double bestNm = 0.0;
        // A 0.5 nm grid over 100–3000 nm. Wien's 2.897771955e6 nm·K divided by T gives 999.2 nm at
        // 2900 K, 499.6 nm at 5800 K and 289.8 nm at 10000 K, and the 0.5 nm tolerance matches the
        // grid step.
        for (double nm = 100.0; nm < 3000.0; nm += 0.5) {
            const double value = measure::PlanckRadiance(nm, kelvin);
            if (value > best) {
                best = value;
                bestNm = nm;
            }
        }
        EXPECT_NEAR(bestNm, 2.897771955e6 / kelvin, 0.5) << kelvin;
    }
    // 2900 K: Hα's red three times as bright as Hβ's blue-green (a halogen's yellow light).
    const double c2 = 1.4388e-2;
    // The ratio of Planck's law at two wavelengths is (λ₁/λ₂)⁵ · expm1(c2/λ₁T) / expm1(c2/λ₂T).
    // Here c2 is in m·K, so the wavelengths are converted from nm to m.
    const double expected = std::pow(486.1 / 656.3, 5.0) * std::expm1(c2 / (486.1e-9 * 2900.0)) /
                            std::expm1(c2 / (656.3e-9 * 2900.0));
    EXPECT_NEAR(measure::PlanckRadiance(656.3, 2900.0) / measure::PlanckRadiance(486.1, 2900.0),
                expected, 1e-9);
    // Pins the number itself as well, so a wrong formula above cannot pass just by agreeing with
    // PlanckRadiance.
    EXPECT_NEAR(expected, 3.15, 0.01);
}

TEST(BroadSmoothing, FollowsTheShapeNotTheLinesOrTheNoise) {
    Recording recording;
    recording.strayLines = true;
    recording.noise = 0.02;
    const Spectrum lamp = HalogenThrough(recording);
    // SmoothBroad returns one smoothed value per sample together with per-sample mask flags.
    const measure::BroadShape shape = measure::SmoothBroad(lamp.x, lamp.y);
    ASSERT_EQ(shape.y.size(), lamp.Size());
    // The clean copy keeps the kelvin, ripple and seed and turns off lines, noise and floor. Its y
    // is then exactly the scaled Planck × response curve the smoothing should follow.
    Recording clean = recording;
    clean.strayLines = false;
    clean.noise = 0.0;
    clean.floor = 0.0;
    const Spectrum truth = [&] {
        Spectrum s = HalogenThrough(clean);
        return s;
    }();
    for (std::size_t i = 0; i < lamp.Size(); ++i) {
        // Within 2 % wherever there is light to speak of.
        if (truth.y[i] < 100.0) continue;
        EXPECT_NEAR(shape.y[i] / truth.y[i], 1.0, 0.02) << lamp.x[i];
    }
    // The line centres were masked.
    for (const double line : {546.1, 611.6}) {
        // lower_bound relies on lamp.x being ascending. It picks the first sample at or above the
        // line centre, which is where the mask must be set.
        const auto at = std::lower_bound(lamp.x.begin(), lamp.x.end(), line) - lamp.x.begin();
        EXPECT_EQ(shape.masked[static_cast<std::size_t>(at)], 1) << line;
    }
    // Masking has to stay local to the lines: fewer than a fifth of all samples.
    EXPECT_LT(shape.MaskedCount(), lamp.Size() / 5);
}

TEST(BroadSmoothing, TooFewSamplesGiveNothing) {
    // With two samples the result is an empty curve rather than a failure.
    EXPECT_TRUE(measure::SmoothBroad({1.0, 2.0}, {1.0, 2.0}).y.empty());
}

// The response found from a halogen lamp matches the instrument's within 2 % where it is above a
// tenth of its peak, whatever the lamp's temperature, the ripple, the noise and stray lines.
struct ResponseCase {
    double kelvin;
    double ripple;
    double noise;
    bool strayLines;
};

// Each ResponseCase below runs the whole recovery check.
class ResponseRecovery : public ::testing::TestWithParam<ResponseCase> {};

TEST_P(ResponseRecovery, WithinTwoPercentAboveATenthOfThePeak) {
    const ResponseCase c = GetParam();
    // Three seeds per case, so one favourable noise draw cannot make a case pass.
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        // floor is not listed here, so it keeps its default of 0.5 counts.
        Recording recording{c.kelvin, c.ripple, c.noise, c.strayLines, seed};
        const Spectrum lamp = HalogenThrough(recording);
        const auto response = measure::MakeResponse(lamp, c.kelvin);
        ASSERT_TRUE(response) << response.Message();
        // The response comes back scaled so that its largest value is exactly 1.
        EXPECT_DOUBLE_EQ(*std::max_element(response->value.begin(), response->value.end()), 1.0);
        // The words say how sure it is: the recording's scatter of 1–2 % is a sure one.
        EXPECT_EQ(measure::DescribeCertainty(response.Value()).rfind("charakterystyka pewna", 0),
                  0u)
            << measure::DescribeCertainty(response.Value());
        std::vector<double> truth;
        double truthPeak = 0.0;
        for (const double nm : lamp.x) {
            truth.push_back(TrueResponse(nm, c.ripple));
            truthPeak = std::max(truthPeak, truth.back());
        }
        // Comparing ratios against their median ignores the difference in scale between the
        // recovered and the true response, which are normalised differently.
        EXPECT_LT(Spread(response->value, truth,
                         [&](std::size_t i) { return truth[i] > 0.1 * truthPeak; }),
                  0.02)
            << "seed " << seed;

        // A spectrum through the same instrument divided back: its own shape again.
        Spectrum target;
        target.unit = measure::AxisUnit::Nanometre;
        std::vector<double> emitted;
        for (const double nm : lamp.x) {
            // A continuum falling to the red with Balmer lines on it.
            double value = 500.0 - 0.4 * (nm - 380.0);
            for (const double line : {410.2, 434.0, 486.1, 656.3})
                value += 800.0 * std::exp(-0.5 * std::pow((nm - line) / 1.2, 2.0));
            emitted.push_back(value);
            target.x.push_back(nm);
            // The target carries no noise. Dividing it by a correct response must therefore give
            // back `emitted` up to one constant factor.
            target.y.push_back(value * TrueResponse(nm, c.ripple));
        }
        const measure::CorrectedSpectrum corrected =
            measure::ApplyResponse(target, response.Value());
        // leftOut holds one flag per sample of the input spectrum, kept or not.
        ASSERT_EQ(corrected.leftOut.size(), target.Size());
        EXPECT_LT(Spread(corrected.spectrum.y, emitted,
                         [&](std::size_t i) { return truth[i] > 0.1 * truthPeak; }),
                  0.02)
            << "seed " << seed;
        // Samples above a tenth of the true peak must be kept and those under 2 % must be left
        // out. Between 2 % and 10 % either outcome passes.
        for (std::size_t i = 0; i < target.Size(); ++i) {
            if (truth[i] > 0.1 * truthPeak) {
                EXPECT_EQ(corrected.leftOut[i], 0) << target.x[i];
            } else if (truth[i] < 0.02 * truthPeak) {
                EXPECT_EQ(corrected.leftOut[i], 1) << target.x[i];
            }
        }
        // Kept() holds exactly the samples not flagged in leftOut.
        EXPECT_EQ(corrected.Kept().Size(), target.Size() - corrected.LeftOutCount());
    }
}

// The cases span 2700–3200 K, ripple 0 to 0.15, noise 1–2 %, with and without stray lines. The
// last case has no ripple at all.
INSTANTIATE_TEST_SUITE_P(Lamps, ResponseRecovery,
                         ::testing::Values(ResponseCase{2900.0, 0.1, 0.01, false},
                                           ResponseCase{2900.0, 0.1, 0.02, true},
                                           ResponseCase{3200.0, 0.15, 0.01, true},
                                           ResponseCase{2700.0, 0.0, 0.015, false}));

TEST(Response, AHalogenDividedByItGivesPlancksCurveFlat) {
    const Spectrum lamp = HalogenThrough({});
    const auto response = measure::MakeResponse(lamp, measure::kHalogenKelvin);
    ASSERT_TRUE(response);
    Recording again;
    // A second recording with new noise but the same instrument. The correction is then tested on
    // data the response was not made from.
    again.seed = 99;
    const measure::CorrectedSpectrum corrected =
        measure::ApplyResponse(HalogenThrough(again), response.Value());
    // Corrected over Planck's curve, in 10 nm bins of the samples kept: level within 2 %.
    std::vector<double> bins;
    double sum = 0.0;
    int count = 0;
    double binStart = 0.0;
    // A bin opens at the first usable sample and closes once a sample lies more than 10 nm past
    // its start. Left-out samples and those where the response is under 0.1 are skipped. The bin
    // still open after the loop is not pushed.
    for (std::size_t i = 0; i < corrected.spectrum.Size(); ++i) {
        const double nm = corrected.spectrum.x[i];
        if (corrected.leftOut[i] || response->At(nm) < 0.1) continue;
        if (count > 0 && nm - binStart > 10.0) {
            bins.push_back(sum / count);
            sum = 0.0;
            count = 0;
        }
        if (count == 0) binStart = nm;
        // If the response is right, corrected counts over Planck's curve at the lamp's temperature
        // are one constant everywhere.
        sum += corrected.spectrum.y[i] / measure::PlanckRadiance(nm, measure::kHalogenKelvin);
        ++count;
    }
    // More than 20 bins of about 10 nm each means the flatness check spans well over 200 nm.
    ASSERT_GT(bins.size(), 20u);
    const auto [low, high] = std::minmax_element(bins.begin(), bins.end());
    EXPECT_LT(*high / *low - 1.0, 0.02);
}

TEST(Response, ANoisyLampIsSaidToBeLessSure) {
    Recording noisy;
    // Fifteen times the default scatter, enough for the certainty wording to change.
    noisy.noise = 0.15;
    const auto response = measure::MakeResponse(HalogenThrough(noisy), measure::kHalogenKelvin);
    ASSERT_TRUE(response);
    EXPECT_EQ(measure::DescribeCertainty(response.Value()).rfind("charakterystyka niepewna", 0), 0u)
        << measure::DescribeCertainty(response.Value());
}

TEST(Response, RefusesWhatCannotMakeOne) {
    const Spectrum lamp = HalogenThrough({});
    // A 500 K temperature and a NaN temperature each give a failed result.
    EXPECT_FALSE(measure::MakeResponse(lamp, 500.0));
    EXPECT_FALSE(measure::MakeResponse(lamp, std::nan("")));
    Spectrum dark = lamp;
    // An all-zero recording fails with a message containing the program's phrase for no light.
    std::fill(dark.y.begin(), dark.y.end(), 0.0);
    const auto none = measure::MakeResponse(dark, 2900.0);
    ASSERT_FALSE(none);
    EXPECT_NE(none.Message().find("nie ma światła"), std::string::npos);
}

TEST(Response, SavedAndReadBack) {
    // The kelvin given here is stored with the response and read back, whatever the lamp's real
    // temperature.
    const auto made = measure::MakeResponse(HalogenThrough({}), 3100.0);
    ASSERT_TRUE(made);
    const std::string csv = measure::ResponseTable(made.Value());
    // The table opens with a comment line and carries a column header line before the data.
    EXPECT_EQ(csv.rfind("# Tarnevik: charakterystyka widmowa przyrządu", 0), 0u);
    EXPECT_NE(csv.find("\nwavelength_nm,response\n"), std::string::npos);
    const auto read = measure::ReadResponse(csv);
    ASSERT_TRUE(read) << read.Message();
    EXPECT_EQ(read->kelvin, 3100.0);
    ASSERT_EQ(read->nm.size(), made->nm.size());
    for (std::size_t i = 0; i < made->nm.size(); ++i) {
        // Tolerances of 1e-4 nm and 1e-6 allow for values written with a finite number of
        // decimals.
        EXPECT_NEAR(read->nm[i], made->nm[i], 1e-4);
        EXPECT_NEAR(read->value[i], made->value[i], 1e-6);
    }
    // Any table of a positive response is taken, scaled to its peak.
    const auto plain = measure::ReadResponse("400;2\n500;4\n600;1\n");
    ASSERT_TRUE(plain) << plain.Message();
    EXPECT_EQ(plain->value, (std::vector<double>{0.5, 1.0, 0.25}));
    // At interpolates linearly: 450 nm lies halfway between 0.5 and 1, giving 0.75. Outside the
    // table's range it gives 0.
    EXPECT_EQ(plain->At(450.0), 0.75);
    EXPECT_EQ(plain->At(700.0), 0.0);
    // A negative value rejects the whole table, and so does an all-zero one.
    EXPECT_FALSE(measure::ReadResponse("400,1\n500,-1\n600,1\n"));
    EXPECT_FALSE(measure::ReadResponse("400,0\n500,0\n600,0\n"));
}

// --- Dark and flat ---------------------------------------------------------------------------

measure::Frame MakeFrame(int width, int height, double (*value)(int, int)) {
    // Values are stored row by row as float, so pixel (x, y) sits at index y·width + x.
    measure::Frame frame;
    frame.width = width;
    frame.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) frame.values.push_back(static_cast<float>(value(x, y)));
    return frame;
}

// Rows 8–11 are lit with 100 + 2·x counts; every other pixel gets 5.
double Light(int x, int y) { return y >= 8 && y < 12 ? 100.0 + 2.0 * x : 5.0; }
// Gain ranges from 0.8 at (0, 0) to 0.8 + 0.252 + 0.02 = 1.072 at column 63 with y % 3 = 2.
double Gain(int x, int y) { return 0.8 + 0.004 * x + 0.01 * (y % 3); }
// A dark level of 20–24 counts in a small repeating pattern.
double Dark(int x, int y) { return 20.0 + ((x * 7 + y * 13) % 5); }

TEST(DarkFlat, TakesOutTheDarkAndTheUnevenGain) {
    constexpr int w = 64;
    constexpr int h = 20;
    measure::Frame raw =
        MakeFrame(w, h, [](int x, int y) { return Light(x, y) * Gain(x, y) + Dark(x, y); });
    raw.ceiling = 65535.0;
    // The flat as a lamp gives it: the gain times any brightness.
    const measure::Frame flat = MakeFrame(w, h, [](int x, int y) { return 3000.0 * Gain(x, y); });
    const measure::Frame dark = MakeFrame(w, h, Dark);
    const auto corrected = measure::ApplyDarkFlat(raw, &dark, &flat);
    ASSERT_TRUE(corrected) << corrected.Message();
    EXPECT_FALSE(corrected->frame.ceiling);
    // The flat's mean gain comes out as one factor over the whole frame.
    double mean = 0.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) mean += Gain(x, y);
    mean /= w * h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_NEAR(corrected->frame.At(x, y), Light(x, y) * mean, 1e-3) << x << "," << y;

    // Only the dark; only the flat.
    const auto darkOnly = measure::ApplyDarkFlat(raw, &dark, nullptr);
    ASSERT_TRUE(darkOnly);
    EXPECT_NEAR(darkOnly->frame.At(5, 9), Light(5, 9) * Gain(5, 9), 1e-3);
    EXPECT_EQ(darkOnly->notes, std::vector<std::string>{"odjęto ciemną klatkę"});
    const auto flatOnly = measure::ApplyDarkFlat(raw, nullptr, &flat);
    ASSERT_TRUE(flatOnly);
    // Flat only: the dark stays in the pixel and is divided by the gain, along with the light.
    EXPECT_NEAR(flatOnly->frame.At(5, 9),
                (Light(5, 9) * Gain(5, 9) + Dark(5, 9)) * mean / Gain(5, 9), 1e-3);

    // The profile along the lit rows: flat along the band's length once the gain is out.
    const measure::Band band{0.0, 9.5, w - 1.0, 9.5, 4.0};
    measure::Measurement measurement;
    measurement.kind = measure::SourceKind::Frame;
    measurement.frame = raw;
    // The already-corrected frame is passed separately from the measurement, which carries the raw
    // frame and its kind.
    const auto profile = measure::CorrectedProfile(corrected->frame, measurement, band);
    ASSERT_TRUE(profile) << profile.Message();
    for (std::size_t i = 0; i < profile->Size(); ++i)
        EXPECT_NEAR(profile->y[i], (100.0 + 2.0 * profile->x[i]) * mean, 1e-2);
}

TEST(DarkFlat, FramesOfAnotherSizeAreRefused) {
    const measure::Frame raw = MakeFrame(64, 20, Light);
    const measure::Frame small = MakeFrame(32, 20, Dark);
    const auto dark = measure::ApplyDarkFlat(raw, &small, nullptr);
    ASSERT_FALSE(dark);
    // The message opens by giving both sizes, dark frame first.
    EXPECT_EQ(
        dark.Message().rfind("Ciemna klatka ma rozmiar 32 × 20 px, a obraz widma 64 × 20 px", 0),
        0u)
        << dark.Message();
    const auto flat = measure::ApplyDarkFlat(raw, nullptr, &small);
    ASSERT_FALSE(flat);
    EXPECT_EQ(flat.Message().rfind("Płaska klatka ma rozmiar 32 × 20 px", 0), 0u);
    const measure::Frame black = MakeFrame(64, 20, [](int, int) { return 0.0; });
    // An all-zero flat of the right size is refused as a whole.
    EXPECT_FALSE(measure::ApplyDarkFlat(raw, nullptr, &black));
}

TEST(DarkFlat, DeadFlatPixelsAreLeftUndividedAndCounted) {
    const measure::Frame raw = MakeFrame(10, 10, [](int, int) { return 50.0; });
    // Two pixels (x = 3, rows 0 and 1) are dead. The flat's mean is 98/100 = 0.98, so a live pixel
    // gives 50 × 0.98 / 1 = 49, while a dead one stays at 50.
    const measure::Frame flat =
        MakeFrame(10, 10, [](int x, int y) { return x == 3 && y < 2 ? 0.0 : 1.0; });
    const auto corrected = measure::ApplyDarkFlat(raw, nullptr, &flat);
    ASSERT_TRUE(corrected);
    EXPECT_DOUBLE_EQ(corrected->frame.At(3, 0), 50.0);
    EXPECT_NEAR(corrected->frame.At(4, 0), 50.0 * 0.98, 1e-9);
    EXPECT_EQ(corrected->notes.back(),
              "2 piksele płaskiej klatki prawie bez światła — tam obraz bez dzielenia");
}

TEST(DarkFlat, APhotosFrameIsWhatItsBandReads) {
    // 8-bit and 16-bit formats, in both colour and greyscale.
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888,
                                        QImage::Format_Grayscale16, QImage::Format_RGBX64}) {
        QImage image(40, 12, format);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixelColor(x, y, QColor(6 * x, x == 7 ? 255 : 3 * y, 100));
        // A photo turned into a frame, with no dark or flat, must read the same band as the photo
        // itself, to within 0.1 %.
        const measure::Frame frame = measure::PhotoFrame(image);
        ASSERT_EQ(frame.width, 40);
        ASSERT_EQ(frame.height, 12);
        const measure::Band band{1.0, 5.0, 38.0, 7.0, 3.0};
        measure::Measurement photo;
        photo.kind = measure::SourceKind::Photo;
        photo.photo = image;
        const auto direct = measure::BandProfile(image, band);
        const auto through = measure::CorrectedProfile(frame, photo, band);
        ASSERT_TRUE(direct);
        ASSERT_TRUE(through);
        ASSERT_EQ(direct->Size(), through->Size());
        for (std::size_t i = 0; i < direct->Size(); ++i)
            EXPECT_NEAR(through->y[i], direct->y[i], 1e-3 * direct->y[i]) << format;
        EXPECT_EQ(through->saturated, direct->saturated);
    }
}

// --- FITS for the databases -------------------------------------------------------------------

struct OpenedFits {
    fitsfile* file = nullptr;
    // cfitsio keeps the addresses of these two while the file is open.
    void* data = nullptr;
    std::size_t size = 0;
    // data points into `bytes`, so the string must outlive this object. It is taken by non-const
    // reference because cfitsio is handed a pointer to a pointer to those bytes.
    explicit OpenedFits(std::string& bytes) : data(bytes.data()), size(bytes.size()) {
        int status = 0;
        fits_open_memfile(&file, "written.fits", READONLY, &data, &size, 0, nullptr, &status);
        EXPECT_EQ(status, 0);
    }
    ~OpenedFits() {
        int status = 0;
        // `file` stays null when opening failed, and only an opened file is closed.
        if (file) fits_close_file(file, &status);
    }
    std::optional<std::string> Text(const char* key) const {
        char value[FLEN_VALUE] = {};
        int status = 0;
        // A missing key sets a nonzero status. The cfitsio error messages are cleared, and nullopt
        // lets the tests write EXPECT_FALSE for absent keys.
        fits_read_key(file, TSTRING, key, value, nullptr, &status);
        if (status != 0) {
            fits_clear_errmsg();
            return std::nullopt;
        }
        return std::string(value);
    }
    std::string Header() const {
        char* header = nullptr;
        int keys = 0;
        int status = 0;
        // Returns all header cards as one string without line breaks. It is freed with
        // fits_free_memory after copying, and `ignored` keeps that call's status from mattering.
        fits_hdr2str(file, 0, nullptr, 0, &header, &keys, &status);
        std::string text = header ? header : "";
        int ignored = 0;
        if (header) fits_free_memory(header, &ignored);
        return text;
    }
};

Spectrum Calibrated(bool linear) {
    Spectrum spectrum;
    spectrum.unit = measure::AxisUnit::Nanometre;
    const testing_support::PixelAxis axis;
    for (int p = 0; p < 500; ++p) {
        // The linear axis runs 400–524.75 nm in 0.25 nm steps; otherwise the samples follow the
        // test pixel axis.
        const double nm = linear ? 400.0 + 0.25 * p : axis.Wavelength(p);
        spectrum.x.push_back(nm);
        // A sine plus a slight ramp, so neighbouring values differ and resampling mistakes show.
        spectrum.y.push_back(100.0 + 50.0 * std::sin(nm / 7.0) + 0.001 * p);
    }
    return spectrum;
}

TEST(FitsWriter, LinearAxisKeptOrResampledExactly) {
    const measure::LinearAxisSpectrum kept = measure::ToLinearAxis(Calibrated(true));
    EXPECT_FALSE(kept.resampled);
    EXPECT_DOUBLE_EQ(kept.start, 400.0);
    EXPECT_NEAR(kept.step, 0.25, 1e-12);
    // A straight line through uneven samples comes out on the line.
    Spectrum bent = Calibrated(false);
    // A straight line in wavelength is reproduced exactly by linear interpolation, which is what
    // makes a 1e-9 tolerance possible.
    for (std::size_t i = 0; i < bent.Size(); ++i) bent.y[i] = 3.0 * bent.x[i] - 7.0;
    const measure::LinearAxisSpectrum even = measure::ToLinearAxis(bent);
    EXPECT_TRUE(even.resampled);
    ASSERT_EQ(even.y.size(), bent.Size());
    for (std::size_t i = 0; i < even.y.size(); ++i)
        EXPECT_NEAR(even.y[i], 3.0 * (even.start + even.step * static_cast<double>(i)) - 7.0, 1e-9);
}

TEST(FitsWriter, HeaderChecksumAndRoundTrip) {
    for (const bool linear : {true, false}) {
        const Spectrum spectrum = Calibrated(linear);
        measure::SpectrumFacts facts;
        facts.object = "Lampa halogenowa ze świetlówką";
        facts.dateObs = "2026-12-17T21:04:05";
        facts.exposure = 0.25;
        facts.unit = "relative";
        facts.rmsNm = 0.0423;
        facts.calibration = "Wavelength from 5 reference lines, polynomial of degree 3";
        facts.history = {"Dark frame subtracted: dark.fits",
                         "Divided by the instrument response: response-of-the-camera.csv; "
                         "samples under 5% of its peak left out"};
        auto bytes = measure::FitsSpectrumBytes(spectrum, facts);
        ASSERT_TRUE(bytes) << bytes.Message();
        // FITS files come in whole 2880-byte blocks.
        EXPECT_EQ(bytes->size() % 2880, 0u);

        {
            // The inner scope closes the cfitsio handle before the program's own reader parses the
            // same bytes.
            OpenedFits fits(bytes.Value());
            int dataOk = 0;
            int headerOk = 0;
            int status = 0;
            fits_verify_chksum(fits.file, &dataOk, &headerOk, &status);
            EXPECT_EQ(status, 0);
            EXPECT_EQ(dataOk, 1);
            EXPECT_EQ(headerOk, 1);
            EXPECT_EQ(fits.Text("CTYPE1"), "WAVE");
            // The spectrum is in nm but the axis is written in Angstrom.
            EXPECT_EQ(fits.Text("CUNIT1"), "Angstrom");
            EXPECT_EQ(fits.Text("BUNIT"), "relative");
            // Letters outside ASCII are replaced by their plain letters in header values, as
            // FitsText shows at the end of this file.
            EXPECT_EQ(fits.Text("OBJECT"), "Lampa halogenowa ze swietlowka");
            EXPECT_EQ(fits.Text("DATE-OBS"), "2026-12-17T21:04:05");
            EXPECT_EQ(fits.Text("EXPTIME"), "0.25");
            const std::string header = fits.Header();
            EXPECT_NE(header.find("HISTORY Wavelength calibration RMS 0.0423 nm"),
                      std::string::npos);
            EXPECT_NE(header.find("HISTORY Dark frame subtracted: dark.fits"), std::string::npos);
            // A long step goes on over a second card, broken between words.
            EXPECT_NE(header.find("HISTORY Divided by the instrument response: "
                                  "response-of-the-camera.csv; "),
                      std::string::npos);
            EXPECT_NE(header.find("HISTORY samples under 5% of its peak left out"),
                      std::string::npos);
            // A resampling note appears only when the input axis was not already linear.
            EXPECT_EQ(header.find("HISTORY Resampled") != std::string::npos, !linear);
        }

        const auto read = measure::ReadFitsMemory(bytes->data(), bytes->size());
        ASSERT_TRUE(read) << read.Message();
        EXPECT_FALSE(read->isFrame);
        EXPECT_EQ(read->spectrum.unit, measure::AxisUnit::Angstrom);
        EXPECT_EQ(read->observation.object, "Lampa halogenowa ze swietlowka");
        EXPECT_EQ(read->observation.dateObs, "2026-12-17T21:04:05");
        EXPECT_EQ(read->observation.exposure, 0.25);
        const measure::LinearAxisSpectrum written = measure::ToLinearAxis(spectrum);
        ASSERT_EQ(read->spectrum.Size(), spectrum.Size());
        for (std::size_t i = 0; i < spectrum.Size(); ++i) {
            const double nm =
                measure::ToNanometres(read->spectrum.x[i], measure::AxisUnit::Angstrom);
            ASSERT_NEAR(nm, written.start + written.step * static_cast<double>(i), 1e-9);
            // The data are stored as 32-bit floats, so the read values equal the written ones
            // rounded to float exactly.
            ASSERT_EQ(read->spectrum.y[i], static_cast<double>(static_cast<float>(written.y[i])));
            if (linear) {
                // A linear input keeps its own sample positions, unchanged by resampling.
                ASSERT_NEAR(nm, spectrum.x[i], 1e-9);
            }
        }
    }
}

TEST(FitsWriter, WhatIsNotKnownIsLeftOut) {
    measure::SpectrumFacts facts;
    auto bytes = measure::FitsSpectrumBytes(Calibrated(true), facts);
    ASSERT_TRUE(bytes);
    OpenedFits fits(bytes.Value());
    EXPECT_FALSE(fits.Text("DATE-OBS"));
    EXPECT_FALSE(fits.Text("EXPTIME"));
    EXPECT_FALSE(fits.Text("OBJECT"));
    // With no facts given, the optional keys are absent and BUNIT defaults to ADU.
    EXPECT_EQ(fits.Text("BUNIT"), "ADU");
    // A two-sample spectrum is refused.
    EXPECT_FALSE(measure::FitsSpectrumBytes(Spectrum{{1.0, 2.0}, {1.0, 1.0}, {}, {}}, facts));
}

TEST(FitsWriter, TheSameFactsAsCsvComments) {
    measure::SpectrumFacts facts;
    facts.object = "Hg";
    facts.exposure = 2.0;
    facts.rmsNm = 0.05;
    facts.history = {"Divided by the instrument response"};
    // The same facts in CSV comment form: the exposure gets a unit of seconds, BUNIT falls back to
    // ADU, and the RMS becomes the first HISTORY line before the given ones. There is no DATE-OBS
    // line because no date was set.
    EXPECT_EQ(measure::FactsComments(facts),
              "# OBJECT = Hg\n# EXPTIME = 2 s\n# BUNIT = ADU\n"
              "# HISTORY = Wavelength calibration RMS 0.05 nm\n"
              "# HISTORY = Divided by the instrument response\n");
    // Accented letters become plain ASCII letters and the symbol becomes an underscore, while
    // spaces are kept.
    EXPECT_EQ(measure::FitsText("Źródło ☀ x"), "Zrodlo _ x");
}

}  // namespace
