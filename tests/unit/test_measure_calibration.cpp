// The wavelength scale of a measured spectrum: the least-squares fit, its refusals, the snap to a
// peak's centre, the correction of an existing axis, the reference lines, the CSV.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "catalog/ElementRecords.h"
#include "catalog/Index.h"
#include "measure/Calibration.h"
#include "measure/Peaks.h"
#include "measure/ReferenceLines.h"
#include "support/CatalogFixture.h"

namespace {

using measure::ReferencePoint;

double Cubic(double p) { return 380.0 + 0.2 * p + 2e-5 * p * p - 8e-9 * p * p * p; }

TEST(MeasureCalibration, ExactPolynomialsOfEachDegree) {
    struct Case {
        const char* name;
        double (*scale)(double);
        std::vector<double> pixels;
        int degree;
    };
    const std::vector<Case> cases = {
        {"two points, a line", [](double p) { return 400.0 + 0.25 * p; }, {100, 1500}, 1},
        {"three points, still a line",
         [](double p) { return 400.0 + 0.25 * p; },
         {100, 700, 1500},
         1},
        {"four points, a parabola",
         [](double p) { return 400.0 + 0.2 * p + 1e-5 * p * p; },
         {50, 500, 800, 1550},
         2},
        {"five points, the cubic", Cubic, {40, 500, 800, 1100, 1560}, 3},
        {"six points, still the cubic", Cubic, {40, 300, 600, 900, 1200, 1560}, 3},
        {"a decreasing scale", [](double p) { return 700.0 - 0.2 * p; }, {10, 700, 1500}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ReferencePoint> points;
        for (const double p : c.pixels) points.push_back({p, c.scale(p)});
        const auto fit = measure::FitCalibration(points, 0.0, 1599.0);
        ASSERT_TRUE(fit.Ok()) << fit.Message();
        EXPECT_EQ(fit->degree, c.degree);
        for (double p = 0.0; p <= 1599.0; p += 13.0)
            EXPECT_NEAR(fit->Wavelength(p), c.scale(p), 1e-9);
        ASSERT_EQ(fit->residuals.size(), points.size());
        for (const double r : fit->residuals) EXPECT_NEAR(r, 0.0, 1e-9);
        EXPECT_NEAR(fit->rms, 0.0, 1e-9);
        // The way back.
        const auto pixel = fit->Position(c.scale(777.0), 0.0, 1599.0);
        ASSERT_TRUE(pixel.has_value());
        EXPECT_NEAR(*pixel, 777.0, 1e-6);
    }
}

TEST(MeasureCalibration, ResidualsAndRmsOfAnOverdeterminedFit) {
    // Five points on a line, two of them 0.3 nm high: no cubic passes through them all, so
    // each point keeps a residual, and their RMS is what the fit reports.
    const std::vector<ReferencePoint> points = {
        {0, 400.0}, {100, 410.3}, {200, 420.0}, {300, 430.3}, {400, 440.0}};
    // Degree min(5 - 1, 3) = 3.
    const auto fit = measure::FitCalibration(points, 0.0, 400.0);
    ASSERT_TRUE(fit.Ok()) << fit.Message();
    EXPECT_EQ(fit->degree, 3);
    double sum = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(fit->residuals[i], fit->Wavelength(points[i].position) - points[i].wavelength,
                    1e-12);
        sum += fit->residuals[i] * fit->residuals[i];
    }
    EXPECT_GT(fit->rms, 0.01);
    EXPECT_NEAR(fit->rms, std::sqrt(sum / 5.0), 1e-12);
}

TEST(MeasureCalibration, RefusesWhatGivesNoScale) {
    struct Case {
        const char* name;
        std::vector<ReferencePoint> points;
        const char* message;
    };
    const double nan = std::nan("");
    const std::vector<Case> cases = {
        {"no point", {}, "Do kalibracji potrzebne są co najmniej 2 punkty (jest 0)."},
        {"one point", {{10, 400}}, "Do kalibracji potrzebne są co najmniej 2 punkty (jest 1)."},
        {"two at one pixel",
         {{10, 400}, {500, 500}, {10, 410}},
         "Punkty 1 i 3 leżą w tym samym miejscu (10)."},
        {"not a number",
         {{10, 400}, {nan, 500}},
         "Punkt 2: położenie i długość fali muszą być liczbami."},
        {"no wavelength", {{10, 400}, {500, 0}}, "Punkt 2: długość fali musi być większa od zera."},
        {"turning back",
         {{0, 400}, {500, 600}, {1000, 500}, {1500, 300}},
         "Skala z tych punktów nie jest monotoniczna w zakresie profilu (od 0 do 1599): "
         "długość fali zawraca przy 650. Sprawdź punkty kalibracji."},
        {"turning back beyond the points",
         {{0, 400}, {200, 440}, {400, 470}, {600, 490}},
         "Skala z tych punktów nie jest monotoniczna w zakresie profilu (od 0 do 1599): "
         "długość fali zawraca przy 900. Sprawdź punkty kalibracji."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fit = measure::FitCalibration(c.points, 0.0, 1599.0);
        ASSERT_FALSE(fit.Ok());
        EXPECT_EQ(fit.Message(), c.message);
    }
}

// Two lines given the wrong way round mirror the scale about them: beyond them it runs into the
// far ultraviolet, light no air lets through, and is refused, in whatever order the points come.
// A picture taken the other way round, whose scale falls along the pixels over visible light, and
// a vacuum spectrograph's points below the cut-off are scales.
TEST(MeasureCalibration, RefusesLinesGivenTheWrongWayRound) {
    struct Case {
        const char* name;
        std::vector<ReferencePoint> points;
        double high;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"mercury's 405 and 436 nm swapped", {{81.75, 435.833}, {183.99, 404.656}}, 1199, true},
        {"the same, the later point first", {{183.99, 404.656}, {81.75, 435.833}}, 1199, true},
        {"the right way round", {{81.75, 404.656}, {183.99, 435.833}}, 1199, false},
        {"a picture taken the other way round", {{100, 690}, {1100, 390}}, 1199, false},
        {"a vacuum spectrograph's lines", {{100, 121.567}, {900, 102.572}}, 1199, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fit = measure::FitCalibration(c.points, 0.0, c.high);
        EXPECT_EQ(!fit.Ok(), c.refused) << (fit.Ok() ? "" : fit.Message());
        if (c.refused && c.points.size() == 2)
            EXPECT_EQ(fit.Message(),
                      "Skala z tych punktów schodzi w zakresie profilu (od 0 do 1199) do 95.1 nm, "
                      "poniżej 185 nm, gdzie powietrze nie przepuszcza światła: linie są chyba "
                      "podane w złej kolejności. Sprawdź punkty kalibracji.");
    }
}

// A profile of 1600 pixels: Gaussian lines (σ 2 px) of the given centres and heights over a
// sloping continuum, with noise.
measure::Spectrum LinesProfile(const std::vector<std::pair<double, double>>& lines,
                               std::uint32_t seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, 2.0);
    measure::Spectrum profile;
    profile.unit = measure::AxisUnit::Pixel;
    for (int i = 0; i < 1600; ++i) {
        const double x = i;
        double y = 50.0 + 0.02 * x + noise(random);
        for (const auto& [centre, height] : lines)
            y += height * std::exp(-0.5 * std::pow((x - centre) / 2.0, 2));
        profile.x.push_back(x);
        profile.y.push_back(y);
    }
    return profile;
}

// What a fit cannot vouch for is said: points with none to spare, lines far beyond the outermost
// points, a point on two lines run together. A sound calibration gets no warning.
TEST(MeasureCalibration, WarnsWhatTheFitCannotVouchFor) {
    const auto scale = [](double p) { return 380.0 + 0.2 * p + 1e-5 * p * p; };
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> lines;  // pixel, height
        std::vector<double> points;                    // pixels
        std::vector<const char*> said;                 // each a part of one warning
    };
    const std::vector<std::pair<double, double>> lamp = {
        {120, 800}, {400, 500}, {700, 900}, {1000, 600}, {1450, 700}};
    std::vector<std::pair<double, double>> blended = lamp;
    blended[3] = {997, 500};
    blended.push_back({1004, 450});
    const std::vector<Case> cases = {
        {"spread, to spare", lamp, {120, 400, 700, 1000, 1450}, {}},
        {"two points", lamp, {120, 1450}, {"reszty są zerowe z samej zasady"}},
        {"lines far beyond",
         lamp,
         {120, 400, 700},
         {"daleko poza skrajnymi punktami (najdalsza przy 6"}},
        {"a point on a blend",
         blended,
         {120, 400, 700, 1000.5, 1450},
         {"punkt 4 leży na szczycie"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            const measure::Spectrum profile = LinesProfile(c.lines, seed);
            std::vector<ReferencePoint> points;
            for (const double p : c.points)
                points.push_back({*measure::SnapToPeak(profile, p), scale(p)});
            const auto fit = measure::FitCalibration(points, 0.0, 1599.0);
            ASSERT_TRUE(fit.Ok()) << fit.Message();
            const std::string warnings = measure::FitWarnings(fit.Value(), points, profile, "px");
            std::size_t lines = 0;
            for (const char ch : warnings) lines += ch == '\n';
            EXPECT_EQ(lines, c.said.size()) << warnings;
            for (const char* part : c.said)
                EXPECT_NE(warnings.find(part), std::string::npos) << warnings;
        }
    }
    // The degree's rule is said beside it.
    const auto fit = measure::FitCalibration({{0, 400}, {500, 500}, {1000, 600}}, 0.0, 1599.0);
    ASSERT_TRUE(fit.Ok());
    const std::string described =
        measure::DescribeFit(fit.Value(), {{0, 400}, {500, 500}, {1000, 600}}, "piksel");
    EXPECT_EQ(described.substr(0, described.find('\n')),
              "stopień wielomianu: 1 (z 3 punktów; stopień najwyżej o 2 mniejszy od ich liczby, "
              "żeby reszty sprawdzały skalę)");
}

// A scale is monotonic over the profile, so its wavelengths there run between those at the ends:
// both must be finite and above zero, or the spectrum would be written with infinities or with
// wavelengths of no light. Fits and corrections alike are refused.
TEST(MeasureCalibration, RefusesScalesGivingNoLightOverTheProfile) {
    struct Case {
        const char* name;
        std::vector<ReferencePoint> points;
        int kind;  // 0: a fit from pixels, 1: a shift, 2: a shift and stretch
        double low;
        double high;
        const char* message;  // in whole, when the numbers are exact
    };
    const std::vector<Case> cases = {
        {"below zero at the profile's start",
         {{500, 10}, {600, 20}},
         0,
         0,
         1000,
         "Skala z tych punktów daje w zakresie profilu (od 0 do 1000) długości fali od -40 do 60 "
         "nm; muszą być liczbami skończonymi większymi od zera. Sprawdź punkty kalibracji."},
        {"zero at the profile's start", {{500, 50}, {600, 60}}, 0, 0, 1000, nullptr},
        {"beyond the doubles at the profile's end",
         {{100, 1e308}, {900, 1.7e308}},
         0,
         0,
         2000,
         nullptr},
        {"decreasing below zero", {{0, 500}, {100, 490}, {200, 480}}, 0, 0, 6000, nullptr},
        {"a shift below zero", {{500, 1}}, 1, 400, 700, nullptr},
        {"a stretch beyond the doubles", {{400, 1e308}, {700, 1.7e308}}, 2, 400, 800, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fit =
            c.kind == 0 ? measure::FitCalibration(c.points, c.low, c.high)
                        : measure::FitCorrection(c.points,
                                                 c.kind == 1 ? measure::Correction::Shift
                                                             : measure::Correction::ShiftStretch,
                                                 c.low, c.high);
        ASSERT_FALSE(fit.Ok()) << fit->Wavelength(c.low) << " " << fit->Wavelength(c.high);
        if (c.message) {
            EXPECT_EQ(fit.Message(), c.message);
        }
        EXPECT_EQ(fit.Message().rfind("Skala z tych punktów daje w zakresie profilu", 0), 0u)
            << fit.Message();
    }
    // Right at the edge of the range is still a scale.
    const auto edge = measure::FitCalibration({{500, 10}, {600, 20}}, 401, 1000);
    ASSERT_TRUE(edge.Ok()) << edge.Message();
    EXPECT_NEAR(edge->Wavelength(401), 0.1, 1e-9);
}

TEST(MeasureCalibration, CorrectsAnExistingAxis) {
    // The file's axis reads 0.5 nm short and 0.1 % too narrow.
    const auto truth = [](double nm) { return 0.5 + nm * 1.001; };
    const std::vector<ReferencePoint> one = {{546.0, truth(546.0)}};
    const auto shift = measure::FitCorrection(one, measure::Correction::Shift, 400.0, 700.0);
    ASSERT_TRUE(shift.Ok()) << shift.Message();
    EXPECT_EQ(shift->degree, 0);
    EXPECT_NEAR(shift->Wavelength(546.0), truth(546.0), 1e-9);
    EXPECT_NEAR(shift->Wavelength(400.0), 400.0 + truth(546.0) - 546.0, 1e-9);

    const std::vector<ReferencePoint> two = {{404.0, truth(404.0)}, {650.0, truth(650.0)}};
    const auto stretch =
        measure::FitCorrection(two, measure::Correction::ShiftStretch, 400.0, 700.0);
    ASSERT_TRUE(stretch.Ok()) << stretch.Message();
    EXPECT_EQ(stretch->degree, 1);
    for (double nm = 400.0; nm <= 700.0; nm += 25.0)
        EXPECT_NEAR(stretch->Wavelength(nm), truth(nm), 1e-9);

    const auto refused =
        measure::FitCorrection(one, measure::Correction::ShiftStretch, 400.0, 700.0);
    ASSERT_FALSE(refused.Ok());
    EXPECT_EQ(refused.Message(),
              "Do przesunięcia i rozciągnięcia skali potrzebne są co najmniej 2 punkty.");
}

measure::Spectrum Peak(double centre, double sigma, std::size_t n = 200) {
    measure::Spectrum profile;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i);
        profile.x.push_back(x);
        profile.y.push_back(10.0 + 500.0 * std::exp(-0.5 * std::pow((x - centre) / sigma, 2)));
    }
    return profile;
}

TEST(MeasureCalibration, SnapsAClickToThePeakCentre) {
    struct Case {
        const char* name;
        double centre, sigma, click;
        measure::PeakCentre method;
        double tolerance;
    };
    const std::vector<Case> cases = {
        {"wide peak, centroid", 100.3, 3.0, 104.0, measure::PeakCentre::Auto, 0.02},
        {"narrow peak, parabola", 100.3, 0.7, 97.0, measure::PeakCentre::Auto, 0.01},
        {"parabola asked for", 60.75, 2.0, 62.0, measure::PeakCentre::Parabola, 0.01},
        {"centroid asked for", 60.75, 2.0, 59.0, measure::PeakCentre::Centroid, 0.04},
        {"clicked on the peak itself", 150.0, 1.5, 150.0, measure::PeakCentre::Auto, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto snapped = measure::SnapToPeak(Peak(c.centre, c.sigma), c.click, 8, c.method);
        ASSERT_TRUE(snapped.has_value());
        EXPECT_NEAR(*snapped, c.centre, c.tolerance);
    }
    // At the profile's edge the edge is where the highest sample is.
    EXPECT_EQ(measure::SnapToPeak(Peak(-5.0, 3.0), 2.0), 0.0);
    EXPECT_FALSE(measure::SnapToPeak(measure::Spectrum{}, 2.0).has_value());
    EXPECT_FALSE(measure::SnapToPeak(Peak(50, 2), std::nan("")).has_value());
}

TEST(MeasureCalibration, SnapsOntoTheProfileWhateverItsNumbers) {
    // A deep negative sample makes every sample count for the centroid, and the last position is
    // so far out that a weight times it leaves the range of doubles.
    measure::Spectrum profile;
    profile.x = {0,     0.001, 0.5,  6.3,   6.5,   10,    200,  401.5,
                 402.5, 413,   1000, 40041, 40100, 40615, 1e300};
    profile.y = {3, -5e28, 2.5, 3, 0.3, 1, 5, 2, 1.75, 1.5, 3, 1, 2, 205, 3};
    // Positions far apart on both sides of zero, with a narrow peak between them.
    measure::Spectrum spread;
    spread.x = {-1.7e308, -1e308, 0, 1e308, 1.7e308};
    spread.y = {1, 2, 9, 3, 1};
    for (const measure::Spectrum* p : {&profile, &spread})
        for (const auto method : {measure::PeakCentre::Auto, measure::PeakCentre::Parabola,
                                  measure::PeakCentre::Centroid}) {
            const auto snapped = measure::SnapToPeak(*p, p->x[p->Size() / 2], 8, method);
            ASSERT_TRUE(snapped.has_value());
            EXPECT_TRUE(*snapped >= p->x.front() && *snapped <= p->x.back()) << *snapped;
        }
}

TEST(MeasureCalibration, CentresStayAmongTheirPositions) {
    constexpr double kMax = std::numeric_limits<double>::max();
    struct Case {
        const char* name;
        double a, b, f, expected;
    };
    for (const Case& c : std::vector<Case>{
             {"a quarter of the way", 400.0, 404.0, 0.25, 401.0},
             {"backwards", 404.0, 400.0, 0.25, 403.0},
             {"far apart on both sides of zero", -kMax, kMax, 0.5, 0.0},
             {"all the way", -kMax, kMax, 1.0, kMax},
             {"no share at all", 1e300, -1e300, 0.0, 1e300},
             {"a share not a number", 3.0, 5.0, std::nan(""), 3.0},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(measure::PositionBetween(c.a, c.b, c.f), c.expected);
    }
    const std::vector<double> x = {-kMax, -1.0, 1.0, kMax};
    // Weights 0, 1, 3, 0 above the level: the centre three quarters of the way from -1 to 1.
    EXPECT_DOUBLE_EQ(measure::CentreAbove(x, {2, 3, 5, 2}, 0, 3, 2.0, 7.0), 0.5);
    // Weights beyond any sum, at the ends of the axis: a centre on the axis.
    const double centre = measure::CentreAbove(x, {kMax, -kMax, -kMax, kMax}, 0, 3, -kMax, 7.0);
    EXPECT_TRUE(centre >= -kMax && centre <= kMax) << centre;
    EXPECT_EQ(measure::CentreAbove(x, {1, 1, 1, 1}, 0, 3, 1.0, 7.0), 7.0);
    // The peaks found on such an axis lie on it.
    measure::Spectrum spread;
    for (int i = 0; i < 40; ++i) {
        spread.x.push_back((i / 39.0 - 0.5) * 1.8 * kMax);
        spread.y.push_back(1e300 * std::exp(-0.5 * std::pow((i % 20 - 10) / 2.0, 2)));
    }
    spread.unit = measure::AxisUnit::Nanometre;
    const auto peaks = measure::FindPeaks(spread).peaks;
    EXPECT_EQ(peaks.size(), 2u);
    for (const auto& peak : peaks)
        EXPECT_TRUE(peak.wavelength >= -kMax && peak.wavelength <= kMax) << peak.wavelength;
}

// The peaks' prominences as their definition gives them, scanning from each top to a higher
// sample on either side: what the search, which finds them for all samples in one pass each way,
// must give, peak for peak.
std::vector<double> ProminencesByDefinition(const std::vector<double>& s, double threshold) {
    std::vector<double> found;
    const std::size_t n = s.size();
    for (std::size_t i = 1; i + 1 < n; ++i) {
        if (!(s[i] > s[i - 1])) continue;
        std::size_t end = i;
        while (end + 1 < n && s[end + 1] == s[i]) ++end;
        if (end + 1 >= n || !(s[end + 1] < s[i])) {
            i = end;
            continue;
        }
        const double peak = s[i];
        double leftMin = peak;
        for (std::size_t j = i; j-- > 0 && !(s[j] > peak);) leftMin = std::min(leftMin, s[j]);
        double rightMin = peak;
        for (std::size_t j = end + 1; j < n && !(s[j] > peak); ++j)
            rightMin = std::min(rightMin, s[j]);
        const double prominence = peak - std::max(leftMin, rightMin);
        i = end;
        if (prominence >= threshold && prominence > 0.0) found.push_back(prominence);
    }
    return found;
}

TEST(MeasureCalibration, PeakProminencesFollowTheirDefinition) {
    struct Case {
        const char* name;
        std::function<double(std::size_t, std::mt19937&)> y;
        std::size_t n;
    };
    std::normal_distribution<double> noise(0.0, 1.0);
    const std::vector<Case> cases = {
        {"lines on noise",
         [&](std::size_t i, std::mt19937& random) {
             return 100.0 + 3.0 * noise(random) +
                    400.0 * std::exp(-0.5 * std::pow((static_cast<double>(i % 97) - 40) / 2.0, 2));
         },
         3000},
        {"a ramp with a spike every 20 samples",
         [](std::size_t i, std::mt19937&) {
             return 0.5 * static_cast<double>(i) + (i % 20 == 10 ? 60.0 : 0.0);
         },
         5000},
        {"a falling ramp with spikes of falling height",
         [](std::size_t i, std::mt19937&) {
             return 1e4 - static_cast<double>(i) +
                    (i % 25 == 3 ? 5000.0 - static_cast<double>(i) : 0.0);
         },
         4000},
        {"quantised counts with flat tops",
         [&](std::size_t i, std::mt19937& random) {
             return std::round(20.0 * std::sin(static_cast<double>(i) / 7.0) + noise(random));
         },
         3000},
        {"peaks nested in a broad hump",
         [&](std::size_t i, std::mt19937& random) {
             const double x = static_cast<double>(i);
             return 1000.0 * std::exp(-std::pow((x - 2500.0) / 900.0, 2)) +
                    (i % 50 == 0 ? 40.0 : 0.0) + 0.5 * noise(random);
         },
         5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(7);
        measure::Spectrum profile;
        profile.unit = measure::AxisUnit::Nanometre;
        for (std::size_t i = 0; i < c.n; ++i) {
            profile.x.push_back(400.0 + 0.01 * static_cast<double>(i));
            profile.y.push_back(c.y(i, random));
        }
        const measure::PeakSearch search = measure::FindPeaks(profile);
        ASSERT_GT(search.peaks.size(), 10u);
        const std::vector<double> expected =
            ProminencesByDefinition(search.level, search.threshold);
        ASSERT_EQ(search.peaks.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_EQ(search.peaks[k].height, expected[k]) << "peak " << k;
    }
}

TEST(MeasureCalibration, WritesTheCalibratedSpectrumAsCsv) {
    measure::Spectrum profile;
    profile.x = {0, 1, 2};
    profile.y = {5, 6.25, 1e-7};
    profile.unit = measure::AxisUnit::Pixel;
    // A decreasing scale: the rows come out in increasing wavelength.
    const std::vector<ReferencePoint> points = {{0, 500.0}, {2, 499.0}};
    const auto fit = measure::FitCalibration(points, 0.0, 2.0);
    ASSERT_TRUE(fit.Ok()) << fit.Message();
    const measure::Spectrum nm = measure::CalibratedSpectrum(profile, &fit.Value());
    EXPECT_EQ(measure::SpectrumTable(nm),
              "wavelength_nm,intensity\n499.0000,1e-07\n499.5000,6.25\n500.0000,5\n");
    EXPECT_EQ(measure::SpectrumTable(nm, '\t'),
              "wavelength_nm\tintensity\n499.0000\t1e-07\n499.5000\t6.25\n500.0000\t5\n");
    EXPECT_EQ(measure::DescribeFit(fit.Value(), points, "piksel"),
              "stopień wielomianu: 1 (z 2 punktów: prosta)\n"
              "punkt 1: piksel 0 -> 500 nm, reszta 0 nm\n"
              "punkt 2: piksel 2 -> 499 nm, reszta 0 nm\n"
              "RMS: 0 nm\n");
    // Ångströms without a fit.
    measure::Spectrum angstrom;
    angstrom.x = {4000, 4001};
    angstrom.y = {1, 2};
    angstrom.unit = measure::AxisUnit::Angstrom;
    EXPECT_EQ(measure::SpectrumTable(measure::CalibratedSpectrum(angstrom, nullptr)),
              "wavelength_nm,intensity\n400.0000,1\n400.1000,2\n");
}

TEST(MeasureCalibration, WritesWavelengthsTooLongForFourDecimalsInTheShortestForm) {
    // A text file may hold any finite wavelength; 1e100 nm with four decimals is 105 digits.
    measure::Spectrum nm;
    nm.x = {1.0, 1e100, 1e300};
    nm.y = {1.0, 2.0, 3.0};
    nm.unit = measure::AxisUnit::Nanometre;
    EXPECT_EQ(measure::SpectrumTable(nm),
              "wavelength_nm,intensity\n1.0000,1\n1e+100,2\n1e+300,3\n");
}

TEST(MeasureCalibration, ReferenceLinesComeFromTheCatalogue) {
    const testing_support::CatalogueFile catalogue({
        // Hα and Hβ as the catalogue lists them, in their fine-structure components; a helium
        // line listed twice.
        {"H", 1, 6562.71, 100},
        {"H", 1, 6562.85, 300},
        {"H", 1, 6562.86, 100},
        {"H", 1, 4861.29, 60},
        {"H", 1, 4861.37, 60},
        {"H", 1, 4861.38, 60},
        {"He", 1, 3888.65, 250},
        {"He", 1, 3888.65, 250},
        {"H", 1, 12818.1, 100},  // infrared: not offered
        {"He", 2, 4685.7, 300},  // He II: not offered
        {"He", 1, 5875.62, 500},
        {"Ne", 1, 5852.49, 20000},
        {"Ne", 1, 6402.25, 20000},
        {"Ne", 1, 6000.0, 100},  // a hundredth of the strongest: not offered
        {"Hg", 1, 4358.33, 4000},
        {"Hg", 1, 5460.74, 1100},
        {"Fe", 1, 5000.0, 1000},  // not a lamp element
    });
    catalog::CatalogReader reader(catalogue.Path());
    state::ElementIndexArray index{};
    std::uint32_t size = 0;
    ASSERT_EQ(catalog::ScanCatalogue(reader, index, size, [] {}), catalog::ReadStatus::Ok);
    reader.Close();
    const std::string path = catalogue.Path();
    const catalog::TRecordSource source = [&](int element, const catalog::TRecordSink& take) {
        return catalog::ReadElementRecords(index, element, take, path);
    };
    std::vector<std::string> labels;
    for (const auto& line : measure::ReferenceLines(source)) labels.push_back(line.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Hg I 435.833", "Hg I 546.074", "Ne I 585.249",
                                                "Ne I 640.225", "H I 486.135", "H I 656.282",
                                                "He I 388.865", "He I 587.562"}));
    // Rounded as written, not as stored: 546.0735 nm is 546.074 with three decimals.
    EXPECT_EQ(measure::FormatNumber(546.0735, 3), "546.074");
    EXPECT_EQ(measure::FormatNumber(-0.00049, 3), "0");
    EXPECT_EQ(measure::FormatNumber(9.9996, 3), "10");
    EXPECT_EQ(measure::FormatNumber(-2.5, 0), "-3");
    EXPECT_EQ(measure::FormatNumber(1e308, 4), "1e+308");
    const auto bands = measure::PhosphorBands();
    ASSERT_EQ(bands.size(), 3u);
    for (const auto& band : bands) {
        EXPECT_TRUE(band.band);
        EXPECT_EQ(band.element, 0);
    }
    EXPECT_EQ(bands[0].label, "luminofor (pasmo) 487");
    EXPECT_EQ(bands[2].label, "luminofor (pasmo) 611");
}

}  // namespace
