/*
 * Checks the mapping between wavelengths and pixel columns of a 632-pixel axis, linear or bent by
 * a decimal or natural logarithm. ScaleForward and ScaleInverse bend and unbend a fraction of the
 * width; LineColumn places a wavelength, cutting to a whole linear pixel before bending, and the
 * three column-to-wavelength functions go back, agreeing with each other in nanometres and in
 * ångströms. Views without a usable span must give fixed answers rather than infinities, and a
 * reversed span is run as it stands.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "render/Mapping.h"

namespace {

using render::TAxisView;

// Any LogKind other than render::kDecimalLog gives the natural bend, as kinds 0 and 7 below show;
// 2 is one such value.
constexpr int kNatural = 2;

// The width is fixed at 632, so the 380–780 nm view has 632 / 400 = 1.58 pixels per nanometre and
// the 3800–7800 Å view 0.158 per ångström.
TAxisView View(double lo, double hi, bool log = false, int kind = render::kDecimalLog) {
    TAxisView view;
    view.ViewLo = lo;
    view.ViewHi = hi;
    view.Width = 632;
    view.LogScale = log;
    view.LogKind = kind;
    return view;
}

TEST(ScaleForward, PutsTheMiddleOfTheViewWhereTheAxisKindSays) {
    struct Case {
        int kind;
        int expectedTenThousandths;
    };
    // The decimal bend maps 0.5 to log10(1 + 10 · 0.5) / log10(11) = log10(6) / log10(11) ≈
    // 0.7472; the natural one bends less, to 0.6536.
    const Case cases[] = {{render::kDecimalLog, 7472}, {kNatural, 6536}, {0, 6536}, {7, 6536}};
    for (const auto& c : cases) {
        SCOPED_TRACE("LogKind " + std::to_string(c.kind));
        EXPECT_EQ(std::lround(render::ScaleForward(0.5, c.kind) * 10000), c.expectedTenThousandths);
    }
}

// Both ends stay fixed, 0 exactly and 1 to within rounding, and the inverse undoes the bend to
// 1e-15.
TEST(ScaleForward, KeepsTheEndsAndIsUndoneByScaleInverse) {
    for (int kind : {render::kDecimalLog, kNatural}) {
        SCOPED_TRACE("LogKind " + std::to_string(kind));
        EXPECT_EQ(render::ScaleForward(0.0, kind), 0.0);
        EXPECT_DOUBLE_EQ(render::ScaleForward(1.0, kind), 1.0);
        EXPECT_EQ(render::ScaleInverse(0.0, kind), 0.0);
        EXPECT_DOUBLE_EQ(render::ScaleInverse(1.0, kind), 1.0);
        for (double x : {0.1, 0.25, 0.5, 0.9}) {
            SCOPED_TRACE("x " + std::to_string(x));
            EXPECT_NEAR(render::ScaleInverse(render::ScaleForward(x, kind), kind), x, 1e-15);
            EXPECT_GT(render::ScaleForward(x, kind), x);  // the short end is stretched
        }
    }
}

// The H-alpha line at 6562.79 Å in the visible band, on the three axes and in both units.
TEST(LineColumn, PlacesHAlphaInTheColumnOfEachAxis) {
    struct Case {
        const char* name;
        bool log;
        int kind;
        int column;
    };
    // Linear: (656.279 − 380) · 1.58 = 436.52, cut to 436. Decimal log: 436 / 632 = 0.6899,
    // log10(1 + 6.899) / log10(11) = 0.8619, times 632 is 544.7, cut to 544. The ångström view has
    // the same fraction and so the same column.
    const Case cases[] = {
        {"linear", false, render::kDecimalLog, 436},
        {"decimal log", true, render::kDecimalLog, 544},
        {"natural log", true, kNatural, 508},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TAxisView nm = View(380.0, 780.0, c.log, c.kind);
        EXPECT_EQ(render::LineColumn(nm, render::PxPerUnit(nm), 656.279), c.column);
        const TAxisView angstrom = View(3800.0, 7800.0, c.log, c.kind);
        EXPECT_EQ(render::LineColumn(angstrom, render::PxPerUnit(angstrom), 6562.79), c.column);
    }
}

TEST(LineColumn, PutsTheLowerLimitAtColumnZeroAndTheUpperOnePastTheLast) {
    for (bool log : {false, true}) {
        SCOPED_TRACE(log ? "log" : "linear");
        const TAxisView view = View(380.0, 780.0, log);
        EXPECT_EQ(render::LineColumn(view, render::PxPerUnit(view), 380.0), 0);
        // 780 lands on 632, the axis width, one past the last column 631.
        EXPECT_EQ(render::LineColumn(view, render::PxPerUnit(view), 780.0), 632);
    }
}

TEST(LineColumn, CutsToAWholeLinearPixelBeforeTheBend) {
    // 380.3 and 380.6 share linear pixel 0 (0.474 and 0.948 px), so they share the log column.
    const TAxisView view = View(380.0, 780.0, true);
    const double ppu = render::PxPerUnit(view);
    EXPECT_EQ(render::LineColumn(view, ppu, 380.3), 0);
    EXPECT_EQ(render::LineColumn(view, ppu, 380.6), 0);
    // Linear pixel 1 (380.7 nm, 1.106 px) bends to trunc(632 · log10(1 + 10/632) / log10(11)) = 4.
    EXPECT_EQ(render::LineColumn(view, ppu, 380.7), 4);
    // 381.2 nm is 1.2 · 1.58 = 1.896 px, still linear pixel 1, so it bends to 4 as well.
    EXPECT_EQ(render::LineColumn(view, ppu, 381.2), 4);
}

// Columns of the visible band and their wavelengths (nm) on the three axes, to 3 decimals.
struct ColumnCase {
    int x;
    double linear;
    double decimal;
    double natural;
};
// Linear column 158 is 380 + 158 / 1.58 = 480 nm, and the last column 631 is 779.367, one pixel's
// 0.633 nm short of 780.
const ColumnCase kColumns[] = {
    {0, 380.0, 380.0, 380.0},         {158, 480.0, 412.846, 437.187},
    {316, 580.0, 472.665, 516.599},   {474, 680.0, 581.604, 626.872},
    {631, 779.367, 778.334, 778.864},
};

struct AxisCase {
    const char* name;
    bool log;
    int kind;
    // Pointer to the member of ColumnCase that holds this axis's expected wavelength, read as
    // c.*axis.nm.
    double ColumnCase::*nm;
};
const AxisCase kAxes[] = {
    {"linear", false, render::kDecimalLog, &ColumnCase::linear},
    {"decimal log", true, render::kDecimalLog, &ColumnCase::decimal},
    {"natural log", true, kNatural, &ColumnCase::natural},
};

TEST(ColumnWavelength, GivesEachColumnItsOwnWavelengthInNanometresOnEveryAxis) {
    for (const auto& axis : kAxes) {
        for (const auto& c : kColumns) {
            SCOPED_TRACE(std::string(axis.name) + ", column " + std::to_string(c.x));
            const double expected = c.*axis.nm;

            const TAxisView nm = View(380.0, 780.0, axis.log, axis.kind);
            const auto element =
                render::ElementColumnWavelength(nm, render::PxPerUnit(nm), c.x, false);
            EXPECT_NEAR(element.Wavelength, expected, 0.0005);
            EXPECT_EQ(element.ViewLo, 380.0);
            EXPECT_EQ(element.ViewHi, 780.0);
            const auto rainbow = render::RainbowColumnWavelength(nm, c.x, false);
            EXPECT_NEAR(rainbow.Wavelength, expected, 0.0005);
            EXPECT_EQ(rainbow.ViewLo, 380.0);
            EXPECT_EQ(rainbow.ViewHi, 780.0);
            EXPECT_NEAR(render::PointerWavelength(nm, c.x), expected, 0.0005);

            // The same view in ångströms gives the same nanometres and limits for the colour.
            const TAxisView a = View(3800.0, 7800.0, axis.log, axis.kind);
            const auto elementA =
                render::ElementColumnWavelength(a, render::PxPerUnit(a), c.x, true);
            EXPECT_NEAR(elementA.Wavelength, expected, 0.0005);
            EXPECT_DOUBLE_EQ(elementA.ViewLo, 380.0);
            EXPECT_DOUBLE_EQ(elementA.ViewHi, 780.0);
            const auto rainbowA = render::RainbowColumnWavelength(a, c.x, true);
            EXPECT_NEAR(rainbowA.Wavelength, expected, 0.0005);
            EXPECT_DOUBLE_EQ(rainbowA.ViewLo, 380.0);
            EXPECT_DOUBLE_EQ(rainbowA.ViewHi, 780.0);
            // PointerWavelength instead answers in the view's own unit, ten times the nanometres.
            EXPECT_NEAR(render::PointerWavelength(a, c.x), expected * 10.0, 0.005);
        }
    }
}

// Column 0 must give the lower limit exactly, not merely within rounding, on every axis.
TEST(ColumnWavelength, StartsEveryAxisExactlyAtTheLowerLimit) {
    for (const auto& axis : kAxes) {
        SCOPED_TRACE(axis.name);
        const TAxisView nm = View(380.0, 780.0, axis.log, axis.kind);
        EXPECT_EQ(render::ElementColumnWavelength(nm, render::PxPerUnit(nm), 0, false).Wavelength,
                  380.0);
        EXPECT_EQ(render::RainbowColumnWavelength(nm, 0, false).Wavelength, 380.0);
        EXPECT_EQ(render::PointerWavelength(nm, 0), 380.0);
    }
}

TEST(Mapping, GivesDefinedAnswersForAViewWithoutSpan) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        TAxisView view;
    };
    TAxisView noWidth = View(500.0, 600.0);
    noWidth.Width = 0;
    const Case cases[] = {
        {"zero span", View(500.0, 500.0)},
        {"zero span, log", View(500.0, 500.0, true)},
        {"infinite upper limit", View(500.0, inf)},
        {"NaN upper limit", View(500.0, nan, true)},
        {"zero width", noWidth},
    };
    // Each of these views has no usable span or width: PxPerUnit, columns and ticks are 0, and a
    // column maps back to ViewLo, 500, or to 50 when the flag asks for nanometres from an ångström
    // view.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(render::IsDegenerate(c.view));
        const double ppu = render::PxPerUnit(c.view);
        EXPECT_EQ(ppu, 0.0);
        EXPECT_EQ(render::LineColumn(c.view, ppu, 600.0), 0);
        EXPECT_EQ(render::TickPosition(c.view, ppu, 600.0), 0.0);
        EXPECT_EQ(render::ElementColumnWavelength(c.view, ppu, 300, false).Wavelength, 500.0);
        EXPECT_EQ(render::ElementColumnWavelength(c.view, ppu, 300, true).Wavelength, 50.0);
        EXPECT_EQ(render::RainbowColumnWavelength(c.view, 300, false).Wavelength, 500.0);
        EXPECT_EQ(render::RainbowColumnWavelength(c.view, 300, true).Wavelength, 50.0);
        EXPECT_EQ(render::PointerWavelength(c.view, 300), 500.0);
    }
}

// ViewLo above ViewHi is not degenerate: 632 / (380 − 780) = −1.58 px per nm, and column 316 maps
// to 780 + 316 / −1.58 = 580.
TEST(Mapping, RunsANegativeSpanUnchanged) {
    const TAxisView view = View(780.0, 380.0);
    EXPECT_FALSE(render::IsDegenerate(view));
    EXPECT_DOUBLE_EQ(render::PxPerUnit(view), -1.58);
    EXPECT_DOUBLE_EQ(render::PointerWavelength(view, 316), 580.0);
}

}  // namespace
