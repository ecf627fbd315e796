/*
 * Pins the colours that WavelengthToColor gives for a wavelength and a brightness. The cases cover
 * spectral ramps across 380–780 nm and edge darkening only while the whole view lies inside that
 * band. They also cover brightness clamped to 1–100 and applied with truncation, and grey outside
 * the band or with colour switched off. Further tests check the byte order of StrokeColour and the
 * colour of rainbow columns, where RainbowColumnWavelength turns a column of a 632-pixel axis into
 * a wavelength and a view that feed the same colour function.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "render/Mapping.h"
#include "render/SpectrumColor.h"

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

struct Settings {
    double viewLo = 380.0;
    double viewHi = 780.0;
    bool colourOn = true;
    bool darkerEdges = false;
};

// Each channel starts at −1, so a channel that WavelengthToColor leaves unwritten shows up in the
// failure.
Rgb Colour(double brightness, double nm, const Settings& settings = {}) {
    Rgb c{-1, -1, -1};
    render::WavelengthToColor(render::TSpectrumColor{}, c.r, c.g, c.b, brightness, nm,
                              settings.viewLo, settings.viewHi, settings.colourOn,
                              settings.darkerEdges);
    return c;
}

struct ColourCase {
    double nm;
    double brightness;
    Rgb expected;
};

// The array is taken by reference so that N is known; the trace names the wavelength and
// brightness of any failing case.
template <std::size_t N>
void Check(const ColourCase (&cases)[N], const Settings& settings = {}) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nm) + " nm at brightness " + std::to_string(c.brightness));
        EXPECT_EQ(Colour(c.brightness, c.nm, settings), c.expected);
    }
}

TEST(WavelengthToColor, GivesTheSpectralColourOfTheVisibleBand) {
    // Extended intermediates matter: 400 nm is 169, where plain double arithmetic gives 170.
    const ColourCase cases[] = {
        {380, 100, {255, 0, 255}}, {400, 100, {169, 0, 255}}, {440, 100, {0, 0, 255}},
        {465, 100, {0, 127, 255}}, {490, 100, {0, 255, 255}}, {500, 100, {0, 255, 127}},
        {510, 100, {0, 255, 0}},   {545, 100, {127, 255, 0}}, {580, 100, {255, 255, 0}},
        {600, 100, {255, 176, 0}}, {645, 100, {255, 0, 0}},   {700, 100, {255, 0, 0}},
        {780, 100, {255, 0, 0}},
    };
    // Between anchor colours each channel ramps linearly and is truncated: 465 nm lies halfway
    // from 440 to 490, so green is 255 × 0.5 = 127.5, giving 127, and 600 nm gives 255 × 45/65 ≈
    // 176.5, giving 176.
    Check(cases);
}

TEST(WavelengthToColor, DarkensTheEdgesOnlyWhileTheViewLiesInTheBand) {
    Settings darker;
    darker.darkerEdges = true;
    // The factor is 0.3 at both band ends (255 × 0.3 = 76.5, truncated to 76), and full strength
    // is back by 420 and 700 nm.
    const ColourCase inBand[] = {
        {380, 100, {76, 0, 76}}, {400, 100, {110, 0, 165}}, {420, 100, {84, 0, 255}},
        {700, 100, {255, 0, 0}}, {740, 100, {165, 0, 0}},   {780, 100, {76, 0, 0}},
    };
    Check(inBand, darker);

    // A 300–800 nm view reaches past the band, so nothing darkens: 390 nm keeps red at 255 × 50/60
    // = 212.5, shown as 212.
    Settings wide = darker;
    wide.viewLo = 300.0;
    wide.viewHi = 800.0;
    const ColourCase partlyOutside[] = {{390, 100, {212, 0, 255}}, {780, 100, {255, 0, 0}}};
    Check(partlyOutside, wide);

    // The limits are compared with 380 and 780 themselves: a view touching them still darkens,
    // one a hair beyond does not.
    Settings touching = darker;
    touching.viewLo = 380.0;
    touching.viewHi = 780.0;
    EXPECT_EQ(Colour(100, 380, touching), (Rgb{76, 0, 76}));
    // A view just past 780 no longer lies in the band, so even the 380 nm edge keeps full
    // strength.
    touching.viewHi = 780.0000001;
    EXPECT_EQ(Colour(100, 380, touching), (Rgb{255, 0, 255}));
}

TEST(WavelengthToColor, ScalesByBrightnessAndTruncates) {
    // Brightness 50 halves the colour: 255 becomes 127.5 and then 127, and the 127.5 green at 465
    // nm becomes 63.75 and then 63.
    const ColourCase cases[] = {
        {380, 50, {127, 0, 127}},
        {465, 50, {0, 63, 127}},
        {380, 250, {255, 0, 255}},  // above 100 counts as 100
        {380, 0.5, {2, 0, 2}},      // below 1 counts as 1
    };
    Check(cases);
}

TEST(WavelengthToColor, GivesGreyOutsideTheBandAndWithTheSwitchOff) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Outside the band the colour is grey at the clamped brightness: 50 gives 127, and a NaN
    // brightness comes out like the lower limit 1, at 2.
    const ColourCase outside[] = {
        {379.9, 100, {255, 255, 255}}, {780.1, 100, {255, 255, 255}}, {379.9, 50, {127, 127, 127}},
        {780.1, 50, {127, 127, 127}},  {379.9, 0.5, {2, 2, 2}},       {780.1, 250, {255, 255, 255}},
        {200.0, nan, {2, 2, 2}},       {1000.0, 1, {2, 2, 2}},
    };
    Check(outside);

    Settings off;
    off.colourOn = false;
    const ColourCase switchedOff[] = {
        {550, 100, {255, 255, 255}}, {380, 100, {255, 255, 255}}, {656.279, 50, {127, 127, 127}}};
    Check(switchedOff, off);
}

TEST(StrokeColour, AddsThePaletteFlag) {
    // The expected values put red in the low byte, then green, then blue, with 0x02 on top: 0x12,
    // 0x34 and 0x56 give 0x02563412.
    EXPECT_EQ(render::StrokeColour(0, 0, 0), 0x02000000u);
    EXPECT_EQ(render::StrokeColour(255, 0, 255), 0x02FF00FFu);
    EXPECT_EQ(render::StrokeColour(169, 0, 255), 0x02FF00A9u);
    EXPECT_EQ(render::StrokeColour(0x12, 0x34, 0x56), 0x02563412u);
}

// The rainbow: every column at brightness 100 in the colour of its own wavelength.
Rgb RainbowColumn(int x, bool log, int kind, bool angstroms, bool darkerEdges = false) {
    render::TAxisView view;
    view.ViewLo = angstroms ? 3800.0 : 380.0;
    view.ViewHi = angstroms ? 7800.0 : 780.0;
    view.Width = 632;
    view.LogScale = log;
    view.LogKind = kind;
    // The same expectations hold in both units, so the wavelength and view returned here are in
    // nanometres even for an axis set in ångströms.
    const auto nm = render::RainbowColumnWavelength(view, x, angstroms);
    Settings settings;
    settings.viewLo = nm.ViewLo;
    settings.viewHi = nm.ViewHi;
    settings.darkerEdges = darkerEdges;
    return Colour(100, nm.Wavelength, settings);
}

TEST(Rainbow, ColoursTheColumnsOfTheVisibleBandOnEveryAxisAndInBothUnits) {
    struct Case {
        int x;
        Rgb linear, decimal, natural;
    };
    // On the linear axis, column 316 falls at 380 + 400 × 316/632 = 580 nm, pure yellow, and
    // column 158 at 480 nm gives green 255 × 40/50 = 204; the log axes put shorter wavelengths
    // under these columns.
    const Case cases[] = {
        {0, {255, 0, 255}, {255, 0, 255}, {255, 0, 255}},
        {158, {0, 204, 255}, {115, 0, 255}, {11, 0, 255}},
        {316, {255, 255, 0}, {0, 166, 255}, {24, 255, 0}},
        {474, {255, 0, 0}, {255, 248, 0}, {255, 71, 0}},
        {631, {255, 0, 0}, {255, 0, 0}, {255, 0, 0}},
    };
    for (bool angstroms : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(angstroms ? "A" : "nm") + ", column " + std::to_string(c.x));
            EXPECT_EQ(RainbowColumn(c.x, false, 1, angstroms), c.linear);
            EXPECT_EQ(RainbowColumn(c.x, true, 1, angstroms), c.decimal);
            EXPECT_EQ(RainbowColumn(c.x, true, 2, angstroms), c.natural);
        }
    }
}

TEST(Rainbow, DarkensTheFirstAndLastColumnsWithDarkerEdges) {
    for (bool angstroms : {false, true}) {
        SCOPED_TRACE(angstroms ? "A" : "nm");
        EXPECT_EQ(RainbowColumn(0, false, 1, angstroms, true), (Rgb{76, 0, 76}));
        EXPECT_EQ(RainbowColumn(631, false, 1, angstroms, true), (Rgb{77, 0, 0}));
    }
}

TEST(Rainbow, DrawsTheClippedColumnsBeyondTheBandWhite) {
    // Columns from 632 on lie past 780 nm: grey at brightness 100 is white.
    EXPECT_EQ(RainbowColumn(639, false, 1, false), (Rgb{255, 255, 255}));
    EXPECT_EQ(RainbowColumn(635, false, 1, true), (Rgb{255, 255, 255}));
}

}  // namespace
