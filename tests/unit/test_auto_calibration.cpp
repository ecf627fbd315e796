// The scale of a lamp's spectrum found from its peaks alone: lamps rendered at test time, from a
// small made-up list and from the full catalogue, onto random cubic pixel axes, with noise, line
// widths, missing and extra lines and a file's own axis that is off and stretched; noise and a
// flat profile refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <vector>

#include "catalog/Index.h"
#include "catalog/Reader.h"
#include "measure/AutoCalibration.h"
#include "measure/Identify.h"
#include "support/CatalogFixture.h"
#include "support/MeasuredSpectra.h"
#include "support/SpectrumToolRun.h"

namespace {

using testing_support::Emission;

// A made-up spectrograph: wavelength(p) = a + b p + c p² + d p³, monotonic over its pixels.
struct CubicAxis {
    int pixels = 2048;
    double a = 0.0, b = 0.0, c = 0.0, d = 0.0;

    double Wavelength(double p) const { return a + p * (b + p * (c + p * d)); }
    double Pixel(double nm) const {
        double lo = -0.5 * pixels;
        double hi = 1.5 * pixels;
        const bool up = Wavelength(hi) > Wavelength(lo);
        for (int i = 0; i < 200; ++i) {
            const double m = (lo + hi) / 2.0;
            ((Wavelength(m) < nm) == up ? lo : hi) = m;
        }
        return (lo + hi) / 2.0;
    }
};

// A random cubic of mean dispersion `dispersion` (negative: the wavelength falls along the
// pixels, as in a picture taken the other way round) from `start` nm, the dispersion changing by
// up to 15 % across the detector.
CubicAxis RandomAxis(std::mt19937& random, int pixels, double start, double dispersion) {
    std::uniform_real_distribution<double> share(-1.0, 1.0);
    CubicAxis axis;
    axis.pixels = pixels;
    const double n = pixels;
    // The dispersion's change over the detector: linear (c, up to a tenth) and quadratic (d, up
    // to a twentieth) parts.
    const double linear = 0.1 * share(random);
    const double quadratic = 0.05 * share(random);
    axis.b = dispersion * (1.0 - linear - quadratic / 3.0);
    axis.c = dispersion * linear / n;
    axis.d = dispersion * quadratic / (n * n);
    axis.a = dispersion > 0.0 ? start : start - axis.Wavelength(n - 1.0);
    return axis;
}

struct Lamp {
    std::vector<Emission> lines;
    double fwhm = 1.0;  // nm
};

// The profile of `lines` on the axis: Gaussians of `fwhm` nm (the strongest `top` high) over a
// sloping ground, with noise of deviation `noise`.
measure::Spectrum Render(const CubicAxis& axis, const std::vector<Emission>& lines, double fwhm,
                         double noise, std::uint32_t seed, double top = 1000.0) {
    measure::Spectrum spectrum;
    spectrum.unit = measure::AxisUnit::Pixel;
    std::vector<double> nm(static_cast<std::size_t>(axis.pixels));
    for (int p = 0; p < axis.pixels; ++p) nm[static_cast<std::size_t>(p)] = axis.Wavelength(p);
    std::vector<double> y(nm.size(), 0.0);
    double strongest = 0.0;
    for (const Emission& line : lines) strongest = std::max(strongest, line.intensity);
    const double sigma = fwhm / 2.354820045;
    for (const Emission& line : lines) {
        const double height = top * line.intensity / strongest;
        for (std::size_t p = 0; p < nm.size(); ++p) {
            const double d = (nm[p] - line.nm) / sigma;
            if (std::fabs(d) < 8.0) y[p] += height * std::exp(-0.5 * d * d);
        }
    }
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss(0.0, noise);
    for (int p = 0; p < axis.pixels; ++p) {
        spectrum.x.push_back(p);
        spectrum.y.push_back(20.0 + 10.0 * p / axis.pixels + y[static_cast<std::size_t>(p)] +
                             gauss(random));
    }
    return spectrum;
}

// The lines read as the tool reads them, over `low`..`high` nm.
measure::LineTable ReadTable(const std::string& path, double low, double high) {
    measure::LineTable table;
    catalog::CatalogReader reader(path);
    state::ElementIndexArray index{};
    std::uint32_t size = 0;
    EXPECT_EQ(catalog::ScanCatalogue(reader, index, size, [] {}), catalog::ReadStatus::Ok);
    reader.Close();
    EXPECT_EQ(measure::ReadLineTable(reader, index, low, high, table), catalog::ReadStatus::Ok);
    return table;
}

void Show(const char* name, const measure::AutoCalibrationResult& result) {
    if (std::getenv("TARNEVIK_SHOW_AUTO"))
        std::cout << "== " << name << "\n"
                  << measure::DescribeAutoCalibration(result, "piksel") << "score " << result.score
                  << ", runner-up " << result.runnerUp << "\n";
}

// The largest error of the scale at the matched lines' true positions, and between the outermost
// matches the scale following the true one.
void ExpectTrue(const measure::AutoCalibrationResult& result, const CubicAxis& axis, double fwhm,
                double within) {
    ASSERT_TRUE(result.calibrated) << result.message;
    EXPECT_GE(result.matches.size(), 5u);
    double worst = 0.0;
    for (const measure::AutoMatch& m : result.matches)
        worst = std::max(worst, std::fabs(result.calibration.Wavelength(axis.Pixel(m.wavelength)) -
                                          m.wavelength));
    EXPECT_LE(worst, within) << measure::DescribeAutoCalibration(result, "piksel");
    const double first = result.matches.front().position;
    const double last = result.matches.back().position;
    double drift = 0.0;
    for (int k = 0; k <= 20; ++k) {
        const double x = first + (last - first) * k / 20.0;
        drift = std::max(drift, std::fabs(result.calibration.Wavelength(x) - axis.Wavelength(x)));
    }
    EXPECT_LE(drift, 4.0 * within + 0.3 * fwhm);
}

// ---------------------------------------------------------------------------------------------
// A small made-up lamp: always runs.

TEST(AutoCalibration, AMadeUpLampNamedAndBlind) {
    // Eleven lines of a made-up element "Hg" (symbols are the builder's; the lines are not
    // mercury's) and a few of "Ne" far away, so that the named lamp has its own pattern.
    std::vector<testing_support::FixtureLine> lines;
    const double made[][2] = {{402.1, 800}, {418.7, 300}, {433.0, 1000}, {451.9, 150},
                              {470.4, 500}, {497.2, 200}, {523.8, 900},  {548.5, 250},
                              {577.1, 600}, {601.3, 120}, {634.8, 400}};
    for (const auto& l : made) lines.push_back({"Hg", 1, l[0] * 10.0, l[1]});
    for (const double nm : {700.5, 720.2, 745.9}) lines.push_back({"Ne", 1, nm * 10.0, 500});
    const testing_support::CatalogueFile catalogue(lines);
    const measure::LineTable table = ReadTable(catalogue.Path(), 250.0, 1050.0);
    std::vector<Emission> emissions;
    for (const auto& l : made) emissions.push_back({l[0], l[1]});

    std::mt19937 random(5);
    const CubicAxis axis = RandomAxis(random, 1500, 390.0, 0.18);
    const measure::Spectrum profile = Render(axis, emissions, 1.0, 2.0, 3);
    measure::AutoCalibrationSettings named;
    named.lamp = measure::ParseLamp("Hg").Value();
    const auto result = measure::AutoCalibrate(profile, table, named);
    Show("made-up, named", result);
    ExpectTrue(result, axis, 1.0, 0.2);
    EXPECT_EQ(result.matches.size(), 11u);
    EXPECT_EQ(result.lamp.name, "Hg");
    // Blind: every usual lamp is tried; only this one's pattern is there.
    const auto blind = measure::AutoCalibrate(profile, table);
    Show("made-up, blind", blind);
    ExpectTrue(blind, axis, 1.0, 0.3);
    EXPECT_EQ(blind.lamp.name, "Hg");

    // Flat and noise-only profiles are refused with a reason.
    measure::Spectrum flat = profile;
    std::fill(flat.y.begin(), flat.y.end(), 50.0);
    measure::Spectrum noise = profile;
    std::mt19937 shake(9);
    std::normal_distribution<double> gauss(0.0, 3.0);
    for (double& y : noise.y) y = 50.0 + gauss(shake);
    for (const measure::Spectrum* bad : {&flat, &noise}) {
        const auto refused = measure::AutoCalibrate(*bad, table, named);
        EXPECT_FALSE(refused.calibrated);
        EXPECT_NE(refused.message.find("Nie skalibrowano"), std::string::npos) << refused.message;
        EXPECT_TRUE(refused.matches.empty() || !refused.calibrated);
    }
}

TEST(AutoCalibration, LampsAndRangesAsTyped) {
    const auto pair = measure::ParseLamp("hg, Ar");
    ASSERT_TRUE(pair.Ok()) << pair.Message();
    EXPECT_EQ(pair->name, "Hg+Ar");
    EXPECT_EQ(pair->elements, (std::vector<int>{80, 18}));
    EXPECT_EQ(measure::ParseLamp("Ne+Ar")->elements, (std::vector<int>{10, 18}));
    EXPECT_TRUE(measure::ParseLamp("świetlówka")->phosphor);
    const auto bad = measure::ParseLamp("Hg,Xx");
    ASSERT_FALSE(bad.Ok());
    EXPECT_NE(bad.Message().find("„Xx”"), std::string::npos) << bad.Message();
    const auto range = measure::ParseRange("350-750");
    ASSERT_TRUE(range.Ok());
    EXPECT_EQ(range.Value(), std::make_pair(350.0, 750.0));
    for (const char* wrong : {"350", "750-350", "a-b", "0-100"})
        EXPECT_FALSE(measure::ParseRange(wrong).Ok()) << wrong;
}

// ---------------------------------------------------------------------------------------------
// Lamps rendered from the full catalogue.

class FullCatalogueAutoCalibration : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        table_ = new measure::LineTable();
        if (testing_support::FullCatalogue().empty()) return;
        *table_ = ReadTable(testing_support::FullCatalogue(), 250.0, 1050.0);
    }
    static void TearDownTestSuite() {
        delete table_;
        table_ = nullptr;
    }
    void SetUp() override {
        if (testing_support::FullCatalogue().empty()) GTEST_SKIP() << testing_support::kNoLineList;
        ASSERT_FALSE(table_->lines.empty());
    }
    static measure::LineTable* table_;
};

measure::LineTable* FullCatalogueAutoCalibration::table_ = nullptr;

enum class Distortion {
    None,
    Missing,  // a fifth of the visible lines gone
    Extra,    // six strong lines no lamp has
    Noisy,    // noise ten times higher
};

struct Case {
    const char* name;
    std::vector<int> elements;
    std::vector<double> weights;
    bool named;
    double start;       // nm at the first pixel (the last for a falling axis)
    double dispersion;  // nm per pixel, mean
    int pixels;
    double fwhm;  // nm
    Distortion distortion;
    double within;  // nm
    // The search may say it is not sure instead (never calibrate wrongly).
    bool mayRefuse = false;
};

TEST_F(FullCatalogueAutoCalibration, LampsAndDistortions) {
    const std::vector<Case> cases = {
        {"Hg named, 4096 px", {80}, {}, true, 365.0, 0.1, 4096, 1.0, Distortion::None, 0.2},
        {"Ne named, missing lines",
         {10},
         {},
         true,
         530.0,
         0.15,
         2048,
         1.0,
         Distortion::Missing,
         0.2},
        {"He named, extra lines", {2}, {}, true, 380.0, 0.25, 1600, 1.0, Distortion::Extra, 0.2},
        {"H named", {1}, {}, true, 370.0, 0.2, 1800, 1.0, Distortion::None, 0.2},
        {"Hg+Ar named, falling axis",
         {80, 18},
         {1.0, 0.3},
         true,
         360.0,
         -0.3,
         1500,
         1.0,
         Distortion::None,
         0.2},
        {"Na+Ne named, noisy",
         {11, 10},
         {1.0, 0.3},
         true,
         480.0,
         0.2,
         2000,
         1.0,
         Distortion::Noisy,
         0.2},
        {"Hg named, 3 nm", {80}, {}, true, 300.0, 1.0, 600, 3.0, Distortion::None, 0.5},
        {"Ar named, 0.05 nm/px", {18}, {}, true, 690.0, 0.05, 3000, 0.25, Distortion::None, 0.1},
        {"Ne named, 1 nm/px, 3 nm", {10}, {}, true, 500.0, 1.0, 400, 3.0, Distortion::None, 0.5},
        {"Hg blind", {80}, {}, false, 370.0, 0.2, 2048, 1.0, Distortion::None, 0.3},
        {"Ne blind", {10}, {}, false, 520.0, 0.2, 2048, 1.0, Distortion::None, 0.3},
        {"He blind", {2}, {}, false, 380.0, 0.25, 1600, 1.0, Distortion::Missing, 0.3},
        {"Hg+Ar blind",
         {80, 18},
         {1.0, 0.3},
         false,
         380.0,
         0.25,
         1800,
         1.0,
         Distortion::None,
         0.3,
         true},
    };
    std::uint32_t seed = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(++seed);
        const CubicAxis axis = RandomAxis(random, c.pixels, c.start, c.dispersion);
        const double low = std::min(axis.Wavelength(0), axis.Wavelength(c.pixels - 1));
        const double high = std::max(axis.Wavelength(0), axis.Wavelength(c.pixels - 1));
        auto lines = testing_support::CatalogueEmissions(
            testing_support::FullCatalogue(), c.elements, low - 5.0, high + 5.0, c.weights);
        if (c.distortion == Distortion::Missing) {
            std::vector<Emission> kept;
            std::uniform_real_distribution<double> coin(0.0, 1.0);
            for (const Emission& line : lines)
                if (coin(random) > 0.2) kept.push_back(line);
            lines = kept;
        }
        if (c.distortion == Distortion::Extra) {
            std::uniform_real_distribution<double> where(low, high);
            double strongest = 0.0;
            for (const Emission& line : lines) strongest = std::max(strongest, line.intensity);
            for (int k = 0; k < 6; ++k) lines.push_back({where(random), 0.3 * strongest});
        }
        const double noise = c.distortion == Distortion::Noisy ? 20.0 : 2.0;
        const measure::Spectrum profile = Render(axis, lines, c.fwhm, noise, seed);
        measure::AutoCalibrationSettings settings;
        if (c.named) {
            settings.lamp.elements = c.elements;
            settings.lamp.name = c.name;
        }
        const auto result = measure::AutoCalibrate(profile, *table_, settings);
        Show(c.name, result);
        if (c.mayRefuse && !result.calibrated) {
            EXPECT_NE(result.message.find("Nie skalibrowano"), std::string::npos);
            continue;
        }
        ExpectTrue(result, axis, c.fwhm, c.within);
        if (!c.named) {
            auto elements = result.lamp.elements;
            auto expected = c.elements;
            std::sort(elements.begin(), elements.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(elements, expected) << result.lamp.name;
        }
    }
}

// A file's own wavelength axis that is 40 nm off and stretched by 30 %: a prior, not the truth.
TEST_F(FullCatalogueAutoCalibration, AnOwnAxisFarOffIsOnlyAPrior) {
    std::mt19937 random(77);
    const CubicAxis axis = RandomAxis(random, 2048, 380.0, 0.17);
    const auto lines = testing_support::CatalogueEmissions(testing_support::FullCatalogue(),
                                                           {80, 18}, 370.0, 740.0, {1.0, 0.3});
    measure::Spectrum profile = Render(axis, lines, 1.0, 2.0, 78);
    // The file's axis: 40 nm too high and stretched by 30 % about its start.
    static const CubicAxis* truth = &axis;
    const auto own = [](double pixel) {
        return truth->Wavelength(0) + 40.0 +
               1.3 * (truth->Wavelength(pixel) - truth->Wavelength(0));
    };
    for (double& x : profile.x) x = own(x);
    profile.unit = measure::AxisUnit::Nanometre;
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "named" : "blind");
        measure::AutoCalibrationSettings settings;
        settings.ownAxis = true;
        if (named) settings.lamp = measure::ParseLamp("Hg,Ar").Value();
        const auto result = measure::AutoCalibrate(profile, *table_, settings);
        Show("own axis", result);
        ASSERT_TRUE(result.calibrated) << result.message;
        double worst = 0.0;
        for (const measure::AutoMatch& m : result.matches)
            worst = std::max(
                worst, std::fabs(result.calibration.Wavelength(own(axis.Pixel(m.wavelength))) -
                                 m.wavelength));
        EXPECT_LE(worst, 0.3);
    }
}

// Peaks at random places (no lamp's pattern) and pure noise: nothing is calibrated, blind or
// named.
TEST_F(FullCatalogueAutoCalibration, RandomPeaksAndNoiseAreRefused) {
    std::mt19937 random(31);
    const CubicAxis axis = RandomAxis(random, 2048, 400.0, 0.15);
    std::uniform_real_distribution<double> where(400.0, 700.0);
    std::uniform_real_distribution<double> strength(0.05, 1.0);
    std::vector<Emission> scattered;
    for (int k = 0; k < 25; ++k) scattered.push_back({where(random), strength(random)});
    const measure::Spectrum peaks = Render(axis, scattered, 1.0, 2.0, 32);
    const measure::Spectrum noise = Render(axis, {}, 1.0, 5.0, 33);
    for (const bool named : {true, false}) {
        measure::AutoCalibrationSettings settings;
        if (named) settings.lamp = measure::ParseLamp("Ne").Value();
        for (const measure::Spectrum* profile : {&peaks, &noise}) {
            const auto result = measure::AutoCalibrate(*profile, *table_, settings);
            Show("refused", result);
            EXPECT_FALSE(result.calibrated) << measure::DescribeAutoCalibration(result, "piksel");
            EXPECT_NE(result.message.find("Nie skalibrowano"), std::string::npos);
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// tarnevik-spectrum calibrate/identify --auto on files of made-up lamps.

using testing_support::Tool;
using testing_support::ToolRun;

// A pixel CSV of the profile ("piksel;natężenie", as a spectrometer's export).
void WriteProfile(const std::string& path, const measure::Spectrum& profile) {
    std::ofstream file(path);
    file << "piksel;natezenie\n";
    for (std::size_t i = 0; i < profile.Size(); ++i)
        file << profile.x[i] << ";" << profile.y[i] << "\n";
}

TEST(AutoCalibrationTool, CalibratesAMadeUpLampAndRefusesNoise) {
    std::vector<testing_support::FixtureLine> lines;
    const double made[][2] = {{402.1, 800}, {418.7, 300}, {433.0, 1000}, {451.9, 150},
                              {470.4, 500}, {497.2, 200}, {523.8, 900},  {548.5, 250},
                              {577.1, 600}, {601.3, 120}, {634.8, 400}};
    std::vector<Emission> emissions;
    for (const auto& l : made) {
        lines.push_back({"Hg", 1, l[0] * 10.0, l[1]});
        emissions.push_back({l[0], l[1]});
    }
    const testing_support::CatalogueFile catalogue(lines);
    std::mt19937 random(8);
    const CubicAxis axis = RandomAxis(random, 1200, 395.0, 0.22);
    const std::string lamp = catalogue.Folder() + "/lamp.csv";
    WriteProfile(lamp, Render(axis, emissions, 1.0, 2.0, 4));
    const ToolRun run = Tool({"calibrate", lamp, "--unit", "px", "--auto", "--lamp", "Hg",
                              "--range", "350-750", "--catalog", catalogue.Path()});
    ASSERT_EQ(run.code, spectrum_tool::kDone) << run.err;
    EXPECT_NE(run.err.find("lampa: Hg\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("dopasowane linie: 11\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("RMS: "), std::string::npos);
    EXPECT_NE(run.err.find("linia: piksel "), std::string::npos);
    // The CSV: the pixel of 523.8 nm lands there.
    std::istringstream csv(run.out);
    std::string row;
    std::getline(csv, row);
    EXPECT_EQ(row, "wavelength_nm,intensity");
    const int pixel = static_cast<int>(std::lround(axis.Pixel(523.8)));
    for (int k = 0; k <= pixel; ++k) std::getline(csv, row);
    EXPECT_NEAR(std::stod(row.substr(0, row.find(','))), axis.Wavelength(pixel), 0.2) << row;

    // identify --auto calibrates the same way first, then names the lamp's element.
    const ToolRun named =
        Tool({"identify", lamp, "--unit", "px", "--auto", "--catalog", catalogue.Path()});
    ASSERT_EQ(named.code, spectrum_tool::kDone) << named.err;
    EXPECT_EQ(named.out.substr(0, named.out.find('\t', 2)), "1\tHg") << named.out;
    EXPECT_NE(named.err.find("dopasowane linie: 11\n"), std::string::npos) << named.err;

    // Noise, and a flat profile: exit 1 with the reason, nothing on standard output.
    measure::Spectrum flat = Render(axis, {}, 1.0, 0.0, 5);
    measure::Spectrum noise = Render(axis, {}, 1.0, 4.0, 6);
    for (const auto* bad : {&flat, &noise}) {
        WriteProfile(lamp, *bad);
        const ToolRun refused =
            Tool({"calibrate", lamp, "--unit", "px", "--auto", "--catalog", catalogue.Path()});
        EXPECT_EQ(refused.code, spectrum_tool::kBadFile);
        EXPECT_TRUE(refused.out.empty());
        EXPECT_NE(refused.err.find("nie można skalibrować automatycznie"), std::string::npos)
            << refused.err;
    }
    // Wrong options.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"calibrate", lamp, "--auto", "--lamp", "Qq"},
          {"calibrate", lamp, "--auto", "--range", "700-300"},
          {"calibrate", lamp, "--lamp", "Hg"},
          {"calibrate", lamp, "--auto", "--points", "1=400,2=500"}}) {
        const ToolRun refused = Tool(wrong);
        EXPECT_EQ(refused.code, spectrum_tool::kBadArguments) << refused.err;
    }
}
