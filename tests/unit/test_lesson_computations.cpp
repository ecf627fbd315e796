// The computations of the physics exercises: Rydberg's constant from the Balmer lines, the grating
// equation, and the colour of a light source (CIE 1931, correlated colour temperature).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "catalog/ElementRecords.h"
#include "catalog/Hydrogenic.h"
#include "catalog/Index.h"
#include "catalog/Reader.h"
#include "measure/Balmer.h"
#include "measure/Colour.h"
#include "measure/Grating.h"
#include "support/CatalogFixture.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- Balmer series ----

TEST(Balmer, AirAndVacuumWavelengthsConvertBothWays) {
    // H-alpha: 656.279 nm in air is 656.460 nm in vacuum (Peck and Reeder's standard air).
    EXPECT_NEAR(measure::AirToVacuum(656.279), 656.4603, 0.0002);
    for (const double nm : {250.0, 410.2, 656.3, 1500.0})
        EXPECT_NEAR(measure::VacuumToAir(measure::AirToVacuum(nm)), nm, 1e-10) << nm;
}

// The catalogue builder's computed hydrogen (Dirac levels with the reduced mass of ¹H, listed in
// air): the fit of H-alpha to H-delta gives R_H within 10⁻⁴ after the air correction, and misses
// it by more without.
TEST(Balmer, TheComputedCataloguesHydrogenLinesInAirGiveRydbergsConstant) {
    std::vector<double> nm;
    std::vector<int> upper;
    for (const auto& line : catalog_builder::hydrogenic::ComputeLines()) {
        if (line.atomicNumber != 1 || line.lower != 2 || line.upper > 6) continue;
        ASSERT_TRUE(line.air);
        nm.push_back(line.wavelength / 10.0);
        upper.push_back(line.upper);
    }
    ASSERT_EQ(nm.size(), 4u);
    EXPECT_EQ(measure::SuggestBalmerLevels(nm, true), upper);

    const measure::BalmerFit fit = measure::FitBalmer(nm, upper, true);
    ASSERT_TRUE(fit.Ok) << fit.Problem;
    EXPECT_LT(std::fabs(fit.RelativeToHydrogen), 1e-4);
    EXPECT_LT(fit.RUncertainty / fit.R, 1e-5);
    // R∞ is larger by the reduced mass, 1 + mₑ/m_p.
    EXPECT_NEAR(fit.RelativeToInfinity, -5.44e-4, 0.2e-4);

    const measure::BalmerFit inAirAsIfVacuum = measure::FitBalmer(nm, upper, false);
    EXPECT_GT(std::fabs(inAirAsIfVacuum.RelativeToHydrogen), 2e-4);
}

// NIST's hydrogen lines in the full catalogue (in air; H-alpha and H-beta as their fine-structure
// components): each line the intensity-weighted mean of the components within 0.1 nm of it.
TEST(Balmer, TheFullCataloguesHydrogenLinesInAirGiveRydbergsConstant) {
    if (testing_support::FullCatalogue().empty()) GTEST_SKIP() << testing_support::kNoLineList;
    const std::string path = testing_support::FullCatalogue();
    catalog::CatalogReader reader(path);
    state::ElementIndexArray index{};
    std::uint32_t size = 0;
    ASSERT_EQ(catalog::ScanCatalogue(reader, index, size, [] {}), catalog::ReadStatus::Ok);
    reader.Close();
    std::vector<double> nm;
    std::vector<int> upper;
    for (int n = 3; n <= 6; ++n) {
        const double expected = measure::BalmerWavelength(n, measure::kRydbergHydrogen, true);
        double sum = 0.0, weight = 0.0;
        const auto take = [&](const catalog::TCatalogRecord& record) {
            const double line = record.Wavelength() / 10.0;
            if (record.Stage() != '1' || record.Medium() != 'A' || std::fabs(line - expected) > 0.1)
                return;
            sum += line * record.Intensity();
            weight += record.Intensity();
        };
        ASSERT_EQ(catalog::ReadElementRecords(index, 1, take, path), catalog::ReadOutcome::Done);
        ASSERT_GT(weight, 0.0) << "no line near n = " << n;
        nm.push_back(sum / weight);
        upper.push_back(n);
    }
    EXPECT_EQ(measure::SuggestBalmerLevels(nm, true), upper);
    const measure::BalmerFit fit = measure::FitBalmer(nm, upper, true);
    ASSERT_TRUE(fit.Ok) << fit.Problem;
    EXPECT_LT(std::fabs(fit.RelativeToHydrogen), 1e-4);
    EXPECT_GT(std::fabs(measure::FitBalmer(nm, upper, false).RelativeToHydrogen), 2e-4);
}

// A pupil's four lines, worked by hand (a spreadsheet of the same formulas).
TEST(Balmer, APupilsLinesAreFittedAsWorkedByHand) {
    const std::vector<double> nm{656.3, 486.1, 434.0, 410.2};
    const std::vector<int> upper = measure::SuggestBalmerLevels(nm, true);
    EXPECT_EQ(upper, (std::vector<int>{3, 4, 5, 6}));
    const measure::BalmerFit fit = measure::FitBalmer(nm, upper, true);
    ASSERT_TRUE(fit.Ok) << fit.Problem;
    EXPECT_NEAR(fit.R, 10968122.1, 1.0);
    EXPECT_NEAR(fit.RUncertainty, 469.2, 0.5);
    EXPECT_NEAR(fit.RelativeToHydrogen, 3.317e-5, 0.01e-5);
    ASSERT_TRUE(fit.HasIntercept);
    EXPECT_NEAR(fit.Slope, 10968308.1, 1.0);
    EXPECT_NEAR(fit.SlopeUncertainty, 3467.7, 0.5);
    EXPECT_NEAR(fit.Intercept, -36.28, 0.05);
    EXPECT_NEAR(fit.InterceptUncertainty, 666.87, 0.05);
    double residuals = 0.0;
    for (const measure::BalmerPoint& p : fit.Points) residuals += p.Residual * p.X;
    EXPECT_NEAR(residuals, 0.0, 1e-6);  // the normal equation of the fit through the origin

    // The next lines and the limit with the fitted constant, in air.
    EXPECT_NEAR(measure::BalmerWavelength(7, fit.R, true), 397.0, 0.1);
    EXPECT_NEAR(measure::BalmerWavelength(8, fit.R, true), 388.9, 0.1);
    EXPECT_NEAR(measure::BalmerWavelength(0, fit.R, true), 364.6, 0.1);

    const std::string text = measure::BalmerSummaryText(fit);
    EXPECT_NE(text.find("n dla 656.3 nm\t3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("R [1/m]\t10968122\n"), std::string::npos) << text;
    EXPECT_NE(text.find("u(R) [1/m]\t470\n"), std::string::npos) << text;
}

TEST(Balmer, ExactVacuumLinesGiveTheirConstantWithoutScatter) {
    const double r = 1.1e7;
    std::vector<double> nm;
    for (const int n : {3, 5, 9}) nm.push_back(measure::BalmerWavelength(n, r, false));
    const measure::BalmerFit fit = measure::FitBalmer(nm, {3, 5, 9}, false);
    ASSERT_TRUE(fit.Ok);
    EXPECT_NEAR(fit.R / r, 1.0, 1e-13);
    EXPECT_LT(fit.RUncertainty, 1e-6 * r);
    EXPECT_NEAR(fit.Intercept, 0.0, 1e-6 * r);

    // One line: R, but no uncertainty to give, and no line with an intercept.
    const measure::BalmerFit one = measure::FitBalmer({nm[0]}, {3}, false);
    ASSERT_TRUE(one.Ok);
    EXPECT_NEAR(one.R / r, 1.0, 1e-13);
    EXPECT_TRUE(std::isnan(one.RUncertainty));
    EXPECT_FALSE(one.HasIntercept);
    EXPECT_NE(measure::BalmerSummaryText(one).find("u(R) [1/m]\tnieznana"), std::string::npos);
}

TEST(Balmer, RefusesWhatCannotBeFitted) {
    struct Case {
        std::vector<double> nm;
        std::vector<int> upper;
        const char* problem;
    };
    for (const Case& c : {
             Case{{}, {}, "Nie podano żadnej linii."},
             Case{{656.3, 486.1}, {3, 3}, "Linia 2: n = 3 przypisano już linii 1."},
             Case{{656.3}, {2}, "Linia 1: poziom górny n musi leżeć między 3 a 30."},
             Case{{-1.0}, {3}, "Linia 1: długość fali musi być liczbą większą od zera."},
             Case{{kNaN}, {3}, "Linia 1: długość fali musi być liczbą większą od zera."},
         }) {
        const measure::BalmerFit fit = measure::FitBalmer(c.nm, c.upper, true);
        EXPECT_FALSE(fit.Ok);
        EXPECT_EQ(fit.Problem, c.problem);
    }
}

TEST(Balmer, SuggestsNoLevelForALineFarFromTheSeries) {
    EXPECT_EQ(measure::SuggestBalmerLevels({700.0, 397.0, 589.0, kNaN}, true),
              (std::vector<int>{0, 7, 0, 0}));
}

// ---- Grating equation ----

// Peaks of a hydrogen lamp with others among them: per line the strongest near it, never a band,
// never a peak nearer another line of the series; the lines beyond the profile's ends apart.
TEST(Balmer, PicksTheSeriesAmongASpectrumsPeaks) {
    measure::PeakSearch search;
    search.x = {392.0, 700.0};
    search.peaks = {
        {393.6, 50.0, 0.5, false},   // nearer H-epsilon (397.0) than H-zeta, but 3.4 nm off: kept
        {410.3, 5.0, 0.5, false},    // H-delta, weak
        {411.9, 9.0, 30.0, true},    // a band beside it, stronger: never a line
        {434.1, 20.0, 0.5, false},   // H-gamma
        {481.5, 90.0, 0.5, false},   // 4.6 nm from H-beta: too far
        {653.9, 30.0, 0.5, false},   // near H-alpha, weaker than it
        {656.35, 80.0, 0.5, false},  // H-alpha
    };
    const measure::BalmerPeakPick pick = measure::BalmerLinesAmongPeaks(search, 4.0, 8);
    ASSERT_EQ(pick.Found.size(), 4u);
    const int levels[] = {3, 5, 6, 7};
    const double nm[] = {656.35, 434.1, 410.3, 393.6};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(pick.Found[i].Upper, levels[i]);
        EXPECT_DOUBLE_EQ(pick.Found[i].WavelengthNm, nm[i]);
        EXPECT_NEAR(pick.Found[i].ExpectedNm,
                    measure::BalmerWavelength(levels[i], 1.09677583e7, true), 1e-9);
    }
    EXPECT_EQ(pick.Missing, (std::vector<int>{4}));
    EXPECT_EQ(pick.Outside, (std::vector<int>{8}));
}

TEST(Grating, WavelengthsAsWorkedByHand) {
    const double d = measure::PeriodFromLinesPerMm(600.0);
    EXPECT_NEAR(d, 1666.667, 0.001);
    EXPECT_DOUBLE_EQ(measure::PeriodFromMicrometres(1.5), 1500.0);
    struct Case {
        measure::AngleReading reading;
        int order;
        double a, b;
        double nm, uncertainty;
    };
    using R = measure::AngleReading;
    for (const Case& c : {
             Case{R::Deflection, 1, 23.2, 0.0, 656.570, 2.674},
             Case{R::Deflection, 1, 16.9, 0.0, 484.504, 2.783},
             Case{R::Deflection, 2, 51.9, 0.0, 655.779, 0.897},
             // Readings of the goniometer on both sides of the zero order: half the difference,
             // the uncertainty of θ 1/√2 of a reading's.
             Case{R::BothSides, 1, 203.2, 156.8, 656.570, 1.891},
             // One side and the zero order: the difference, √2 times a reading's.
             Case{R::FromZero, 1, 160.0, 183.2, 656.570, 3.781},
         }) {
        const measure::GratingLine line =
            measure::GratingWavelength(d, c.order, c.reading, c.a, c.b, 0.1);
        ASSERT_TRUE(line.Ok) << line.Problem;
        EXPECT_NEAR(line.WavelengthNm, c.nm, 0.001) << c.a;
        EXPECT_NEAR(line.UncertaintyNm, c.uncertainty, 0.001) << c.a;
        EXPECT_NEAR(line.AngleDegrees, 23.2, 30.0);
    }
}

TEST(Grating, ImpossibleAnglesAndOrdersAreRefusedClearly) {
    const double d = measure::PeriodFromLinesPerMm(600.0);
    using R = measure::AngleReading;
    for (const double angle : {0.0, 90.0, 95.5, -10.0, kNaN}) {
        const measure::GratingLine line =
            measure::GratingWavelength(d, 1, R::Deflection, angle, 0.0, 0.1);
        EXPECT_FALSE(line.Ok) << angle;
        EXPECT_FALSE(line.Problem.empty());
    }
    EXPECT_EQ(measure::GratingWavelength(d, 1, R::Deflection, 95.5, 0.0, 0.1).Problem,
              "Kąt ugięcia 95.5° jest niemożliwy: musi leżeć między 0° a 90°.");
    EXPECT_EQ(measure::GratingWavelength(d, 0, R::Deflection, 20.0, 0.0, 0.1).Problem,
              "Rząd widma musi być liczbą całkowitą co najmniej 1.");
    EXPECT_EQ(measure::GratingWavelength(0.0, 1, R::Deflection, 20.0, 0.0, 0.1).Problem,
              "Stała siatki musi być liczbą większą od zera.");
    // The same reading on both sides is no deflection.
    EXPECT_FALSE(measure::GratingWavelength(d, 1, R::BothSides, 180.0, 180.0, 0.1).Ok);

    // Where a line goes: H-alpha at 23.19° in the first order; 900 nm has no second order
    // (m λ / d = 1.08).
    ASSERT_TRUE(measure::GratingAngle(d, 1, 656.3).has_value());
    EXPECT_NEAR(*measure::GratingAngle(d, 1, 656.3), 23.190, 0.001);
    EXPECT_FALSE(measure::GratingAngle(d, 2, 900.0).has_value());
}

TEST(Grating, TypedListsOfAngles) {
    std::string problem;
    const auto angles = measure::ParseNumberList("23,2; 16,9 -4.5\n", problem);
    ASSERT_TRUE(angles.has_value()) << problem;
    EXPECT_EQ(*angles, (std::vector<double>{23.2, 16.9, -4.5}));
    EXPECT_FALSE(measure::ParseNumberList("23,2; abc", problem).has_value());
    EXPECT_EQ(problem, "część 2: „abc” nie jest liczbą");
    EXPECT_FALSE(measure::ParseNumberList(" ; ", problem).has_value());
}

// ---- Colour of a light source ----

measure::Spectrum Sampled(double from, double to, double step, double (*value)(double)) {
    measure::Spectrum s;
    s.unit = measure::AxisUnit::Nanometre;
    for (double nm = from; nm <= to + 1e-9; nm += step) {
        s.x.push_back(nm);
        s.y.push_back(value(nm));
    }
    return s;
}

TEST(Colour, TheTablesSumsGiveTheEqualEnergyWhite) {
    const measure::SourceColour white =
        measure::ColourOfSpectrum(Sampled(360.0, 830.0, 1.0, [](double) { return 1.0; }));
    ASSERT_TRUE(white.Ok) << white.Problem;
    EXPECT_NEAR(white.Colour.x, 1.0 / 3.0, 1e-4);
    EXPECT_NEAR(white.Colour.y, 1.0 / 3.0, 1e-4);
    EXPECT_NEAR(white.CoveredShare, 1.0, 1e-12);
    EXPECT_TRUE(white.Note.empty());
    // ȳ peaks at 555 nm with 1.
    EXPECT_DOUBLE_EQ(measure::ColourMatchAt(555.0).Y, 1.0);
    EXPECT_DOUBLE_EQ(measure::ColourMatchAt(379.0).X, 0.0);
}

TEST(Colour, IlluminantAAndDaylight) {
    // Illuminant A: a black body at 2856 K.
    const measure::SourceColour a = measure::ColourOfSpectrum(measure::PlanckSpectrum(2856.0));
    ASSERT_TRUE(a.Ok);
    EXPECT_NEAR(a.Colour.x, 0.4476, 2e-4);
    EXPECT_NEAR(a.Colour.y, 0.4074, 2e-4);
    EXPECT_NEAR(a.Temperature.Kelvin, 2856.0, 2.0);
    EXPECT_NEAR(a.Temperature.Duv, 0.0, 1e-4);
    EXPECT_TRUE(a.NearLocus);

    // A black body at 6504 K lies on the locus, below D65 (which is daylight, not a black body):
    // D65 from its own table is x = 0.3127, y = 0.3290 with the same colour temperature and
    // Duv = +0.0032.
    const measure::Chromaticity locus = measure::PlanckChromaticity(6504.0);
    EXPECT_NEAR(locus.x, 0.3135, 0.001);
    EXPECT_NEAR(locus.y, 0.3236, 0.001);
    const measure::SourceColour d65 = measure::ColourOfSpectrum(measure::DaylightD65());
    ASSERT_TRUE(d65.Ok);
    EXPECT_NEAR(d65.Colour.x, 0.3127, 2e-4);
    EXPECT_NEAR(d65.Colour.y, 0.3290, 2e-4);
    EXPECT_NEAR(d65.Temperature.Kelvin, 6504.0, 0.01 * 6504.0);
    EXPECT_NEAR(d65.Temperature.Duv, 0.0032, 0.0002);
    const measure::Swatch white = measure::SwatchOf(d65.Colour);
    EXPECT_GE(std::min({white.Red, white.Green, white.Blue}), 250);
    const measure::Swatch warm = measure::SwatchOf(a.Colour);
    EXPECT_EQ(warm.Red, 255);
    EXPECT_GT(warm.Red, warm.Green);
    EXPECT_GT(warm.Green, warm.Blue);
}

TEST(Colour, BlackBodiesGiveTheirTemperature) {
    for (double kelvin = 2000.0; kelvin <= 10000.0; kelvin += 250.0) {
        const measure::SourceColour c = measure::ColourOfSpectrum(measure::PlanckSpectrum(kelvin));
        ASSERT_TRUE(c.Ok);
        ASSERT_TRUE(c.Temperature.Ok);
        EXPECT_NEAR(c.Temperature.Kelvin / kelvin, 1.0, 1e-3) << kelvin;
        EXPECT_NEAR(c.Temperature.Duv, 0.0, 1e-4) << kelvin;
    }
}

// Off the locus: points moved along the locus's normal by a known Duv come back with their
// temperature and Duv (the parabolic solution beyond |Duv| 0.002).
TEST(Colour, PointsOffTheLocusKeepTheirTemperatureAndDuv) {
    for (const double kelvin : {2700.0, 4000.0, 6500.0, 9000.0}) {
        for (const double duv : {-0.02, -0.005, 0.001, 0.01, 0.03}) {
            const measure::Chromaticity p = measure::PlanckChromaticity(kelvin);
            const measure::Chromaticity q = measure::PlanckChromaticity(kelvin * 1.0001);
            const double du = q.u - p.u, dv = q.v - p.v, length = std::hypot(du, dv);
            // The normal pointing up (towards larger v).
            const double nu = -dv / length, nv = du / length;
            const double sign = nv > 0 ? 1.0 : -1.0;
            const measure::ColourTemperature t =
                measure::CorrelatedColourTemperature(p.u + sign * nu * duv, p.v + sign * nv * duv);
            ASSERT_TRUE(t.Ok);
            EXPECT_NEAR(t.Kelvin / kelvin, 1.0, 0.002) << kelvin << " " << duv;
            EXPECT_NEAR(t.Duv, duv, 1e-4) << kelvin << " " << duv;
        }
    }
}

// A halogen lamp as a pupil's spectrometer gives it: 350–1000 nm at 0.37 nm, noise of 1 % of the
// peak, a dark level subtracted leaving values below zero.
TEST(Colour, AMeasuredHalogenLampIsNearItsTemperature) {
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 0.01);
    measure::Spectrum s;
    double peak = 0.0;
    for (double nm = 350.0; nm <= 1000.0; nm += 0.37)
        peak = std::max(peak, measure::PlanckRadiance(nm, 2900.0));
    for (double nm = 350.0; nm <= 1000.0; nm += 0.37) {
        s.x.push_back(nm);
        s.y.push_back(measure::PlanckRadiance(nm, 2900.0) / peak + noise(random));
    }
    const measure::SourceColour c = measure::ColourOfSpectrum(s);
    ASSERT_TRUE(c.Ok) << c.Problem;
    EXPECT_NEAR(c.Temperature.Kelvin, 2900.0, 0.01 * 2900.0);
    EXPECT_NEAR(c.Temperature.Duv, 0.0, 0.002);
    EXPECT_EQ(measure::ColourSummaryText(c).rfind("x\t0.44", 0), 0u)
        << measure::ColourSummaryText(c);
}

TEST(Colour, SaysWhenTheSpectrumCoversTooLittle) {
    const auto flat = [](double) { return 1.0; };
    const measure::SourceColour narrow =
        measure::ColourOfSpectrum(Sampled(450.0, 650.0, 1.0, flat));
    EXPECT_FALSE(narrow.Ok);
    EXPECT_EQ(narrow.Problem,
              "Widmo obejmuje tylko 450–650 nm: za mało z zakresu 380–780 nm, w którym oko "
              "widzi barwy, by wyznaczyć barwę.");
    const measure::SourceColour most = measure::ColourOfSpectrum(Sampled(410.0, 700.0, 1.0, flat));
    ASSERT_TRUE(most.Ok) << most.Problem;
    EXPECT_EQ(most.Note,
              "Widmo obejmuje tylko 410–700 nm z zakresu 380–780 nm: barwa jest "
              "przybliżona.");
    EXPECT_FALSE(measure::ColourOfSpectrum(Sampled(800.0, 900.0, 1.0, flat)).Ok);
    EXPECT_FALSE(
        measure::ColourOfSpectrum(Sampled(380.0, 780.0, 1.0, [](double) { return -1.0; })).Ok);
    // Numbers a file may hold: NaN and infinities count as no light.
    measure::Spectrum odd = Sampled(380.0, 780.0, 5.0, flat);
    odd.y[3] = kNaN;
    odd.y[4] = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(measure::ColourOfSpectrum(odd).Ok);
}

TEST(Colour, AGreenLineIsNotNearTheLocus) {
    const measure::SourceColour green = measure::ColourOfSpectrum(Sampled(
        380.0, 780.0, 0.5, [](double nm) { return std::exp(-std::pow((nm - 530.0) / 3.0, 2)); }));
    ASSERT_TRUE(green.Ok);
    EXPECT_FALSE(green.NearLocus);
    EXPECT_NE(measure::ColourSummaryText(green).find("uwaga\tnie leży blisko krzywej Plancka"),
              std::string::npos);
    EXPECT_TRUE(measure::SwatchOf(green.Colour).Outside);
}

}  // namespace
