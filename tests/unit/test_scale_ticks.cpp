/*
 * Checks render::LayOutScale, which turns a view range and panel geometry into the scale's band,
 * unit position and axis. It also yields a list of ticks, each with a kind, value, pixel x,
 * vertical extent and optional label. The helpers fix the geometry, measure text at 6 pixels a
 * character and format labels with a comma, so every expected pixel and label can be worked out by
 * hand. The tests cover linear grading in nm and Å, labels left out near the right edge and
 * between crowded neighbours, the two logarithmic kinds, empty and extreme views, and
 * DecadeExponent and LabelDecimals.
 */
#include <gtest/gtest.h>

#include <QString>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Format.h"
#include "render/ScaleTicks.h"

// Lives in the global namespace with QString, so GoogleTest finds it by argument-dependent lookup
// and prints a failing label as quoted text.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using render::TickKind;

constexpr TickKind kMajor = TickKind::Major;
constexpr TickKind kMedium = TickKind::Medium;
constexpr TickKind kMinor = TickKind::Minor;
// The bottom of the scale band; band top, tick ends and label rows are measured upward from it.
constexpr int kPanelTop = 400;

// A fixed font for the tests: 6 pixels per character.
int SixPerCharacter(const QString& text) { return 6 * static_cast<int>(text.size()); }

// Labels with a comma, as on a system whose decimal separator is a comma.
QString WithComma(double value) { return platform::FloatToStr(value, QStringLiteral(",")); }

// Uses a 632-pixel client in a 640-pixel outer width and a band 32 high above kPanelTop. On the
// linear axis a tick's x is then (value - lo) · 632 / (hi - lo), truncated. Kind 1 is the decimal
// logarithmic axis and 2 the natural one.
render::TScaleLayout LayOut(double lo, double hi, bool log = false, int kind = 1) {
    render::TScaleInput input;
    input.ViewLo = lo;
    input.ViewHi = hi;
    input.ClientWidth = 632;
    input.OuterWidth = 640;
    input.LogScale = log;
    input.LogKind = kind;
    input.PanelTop = kPanelTop;
    input.BandHeight = 32;
    input.UnitSuffix = QStringLiteral(" nm");
    return render::LayOutScale(input, SixPerCharacter, WithComma);
}

struct ExpectedTick {
    TickKind kind;
    double value;
    int x;
    const char* label;  // nullptr: no label
};

std::string Name(TickKind kind) {
    return kind == kMajor ? "major" : kind == kMedium ? "medium" : "minor";
}

// Tick ends rise 16, 24 or 28 pixels above the panel top. Every tick starts 32 above it, so majors
// are 16 pixels long, mediums 8 and minors 4.
int EndFor(TickKind kind) { return kPanelTop - (kind == kMajor ? 16 : kind == kMedium ? 24 : 28); }

// The ticks of `layout` whose value lies in [from, to] must be exactly `expected`, in order.
void ExpectTicks(const render::TScaleLayout& layout, double from, double to,
                 const std::vector<ExpectedTick>& expected) {
    // Pointers into layout.Ticks; layout outlives this vector, which ends with the call.
    std::vector<const render::TScaleTick*> ticks;
    for (const auto& tick : layout.Ticks) {
        if (tick.Value >= from && tick.Value <= to) ticks.push_back(&tick);
    }
    ASSERT_EQ(ticks.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& want = expected[i];
        const auto& got = *ticks[i];
        SCOPED_TRACE(Name(want.kind) + " tick at " + std::to_string(want.value));
        EXPECT_EQ(got.Kind, want.kind);
        EXPECT_DOUBLE_EQ(got.Value, want.value);
        EXPECT_EQ(got.X, want.x);
        EXPECT_EQ(got.YTop, kPanelTop - 32);
        EXPECT_EQ(got.YEnd, EndFor(want.kind));
        EXPECT_EQ(got.Labelled, want.label != nullptr);
        if (want.label) {
            EXPECT_EQ(got.Label.Text, QString::fromUtf8(want.label));
            EXPECT_EQ(got.Label.X, want.x);
            // Labels stand at their tick's x, 15 pixels above the panel top.
            EXPECT_EQ(got.Label.Y, kPanelTop - 15);
        }
    }
}

// The major ticks of `layout` must be exactly `expected`, in order.
void ExpectMajors(const render::TScaleLayout& layout, const std::vector<ExpectedTick>& expected) {
    // A copy holding only the majors, so ExpectTicks can run over it with an unbounded value
    // range.
    render::TScaleLayout majors;
    for (const auto& tick : layout.Ticks) {
        if (tick.Kind == kMajor) majors.Ticks.push_back(tick);
    }
    ExpectTicks(majors, -std::numeric_limits<double>::infinity(),
                std::numeric_limits<double>::infinity(), expected);
}

// The frame does not depend on the ticks. The band ends at the panel top, the unit starts 2 pixels
// left of its own width from 632, and the axis stops at 631, one short of the client width, even
// for a zero span.
TEST(ScaleLayout, DrawsTheBandTheUnitAndTheAxisForEveryView) {
    struct Case {
        const char* name;
        double lo, hi;
    };
    const Case cases[] = {{"visible band", 380.0, 780.0}, {"no span", 500.0, 500.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto layout = LayOut(c.lo, c.hi);
        EXPECT_EQ(layout.BandTop, kPanelTop - 32);
        EXPECT_EQ(layout.BandRight, 632);
        EXPECT_EQ(layout.BandBottom, kPanelTop);
        EXPECT_EQ(layout.UnitX, 632 - 18 - 2);  // " nm" is 18 pixels wide
        EXPECT_EQ(layout.UnitY, kPanelTop - 15);
        EXPECT_EQ(layout.AxisY, kPanelTop - 32);
        EXPECT_EQ(layout.AxisEndX, 631);
    }
}

TEST(ScaleLayout, GradesTheVisibleBandInNanometres) {
    // A span of 400 gives exponent -2 and a step of 10. The expected lists follow one pattern in
    // steps k = value / 10. A multiple of 5 is major, another even k medium and an odd k minor, so
    // 380 is medium, 400 major and 410 minor.
    const auto layout = LayOut(380.0, 780.0);
    EXPECT_EQ(layout.Exponent, -2);
    EXPECT_EQ(layout.CounterStart, 300.0);
    // Every tenth counter step from 380 to 780 is a tick: 41 in all. The last one, at 780, stands
    // at x = 632, just right of the drawing area.
    EXPECT_EQ(layout.Ticks.size(), 41u);
    // 390 gives (390 - 380) · 632 / 400 = 15.8, so x = 15; 400 gives 31.6, so x = 31.
    ExpectTicks(layout, 380.0, 500.0,
                {
                    {kMedium, 380, 0, nullptr},
                    {kMinor, 390, 15, nullptr},
                    {kMajor, 400, 31, "400"},
                    {kMinor, 410, 47, nullptr},
                    {kMedium, 420, 63, nullptr},
                    {kMinor, 430, 79, nullptr},
                    {kMedium, 440, 94, nullptr},
                    {kMajor, 450, 110, "450"},
                    {kMedium, 460, 126, nullptr},
                    {kMinor, 470, 142, nullptr},
                    {kMedium, 480, 158, nullptr},
                    {kMinor, 490, 173, nullptr},
                    {kMajor, 500, 189, "500"},
                });
    ExpectTicks(layout, 740.0, 780.0,
                {
                    {kMedium, 740, 568, nullptr},
                    {kMajor, 750, 584, "750"},
                    {kMedium, 760, 600, nullptr},
                    {kMinor, 770, 616, nullptr},
                    {kMedium, 780, 632, nullptr},
                });
    // Majors every 50 nm all keep their labels, since the last, at 584, is still left of 640 - 50.
    ExpectMajors(layout, {
                             {kMajor, 400, 31, "400"},
                             {kMajor, 450, 110, "450"},
                             {kMajor, 500, 189, "500"},
                             {kMajor, 550, 268, "550"},
                             {kMajor, 600, 347, "600"},
                             {kMajor, 650, 426, "650"},
                             {kMajor, 700, 505, "700"},
                             {kMajor, 750, 584, "750"},
                         });
}

TEST(ScaleLayout, GradesTheVisibleBandInAngstromsAtTheSamePixels) {
    const auto nm = LayOut(380.0, 780.0);
    // Ten times the values: the exponent drops by one, the counter starts at the same 300, and
    // every tick keeps its kind and pixel.
    const auto angstroms = LayOut(3800.0, 7800.0);
    EXPECT_EQ(angstroms.Exponent, -3);
    EXPECT_EQ(angstroms.CounterStart, 300.0);
    ExpectMajors(angstroms, {
                                {kMajor, 4000, 31, "4000"},
                                {kMajor, 4500, 110, "4500"},
                                {kMajor, 5000, 189, "5000"},
                                {kMajor, 5500, 268, "5500"},
                                {kMajor, 6000, 347, "6000"},
                                {kMajor, 6500, 426, "6500"},
                                {kMajor, 7000, 505, "7000"},
                                {kMajor, 7500, 584, "7500"},
                            });
    ASSERT_EQ(angstroms.Ticks.size(), nm.Ticks.size());
    for (std::size_t i = 0; i < nm.Ticks.size(); ++i) {
        SCOPED_TRACE("tick " + std::to_string(i));
        EXPECT_EQ(angstroms.Ticks[i].Kind, nm.Ticks[i].Kind);
        EXPECT_EQ(angstroms.Ticks[i].X, nm.Ticks[i].X);
        EXPECT_DOUBLE_EQ(angstroms.Ticks[i].Value, nm.Ticks[i].Value * 10.0);
    }
}

TEST(ScaleLayout, LeavesOutTheLabelsNearTheRightEdge) {
    // A span of exactly 10 keeps e = 0: 100 ticks, a major every 0.5 from 0. The major at 9.5
    // stands at x = 600, not left of 640 - 50, so it has no label.
    const auto layout = LayOut(0.0, 10.0);
    EXPECT_EQ(layout.Exponent, 0);
    EXPECT_EQ(layout.CounterStart, 0.0);
    EXPECT_EQ(layout.Ticks.size(), 100u);
    // Halves read with the comma separator and whole numbers without decimals. x is value · 63.2
    // truncated, so 0.5 gives 31.
    ExpectMajors(
        layout,
        {
            {kMajor, 0.0, 0, "0"},     {kMajor, 0.5, 31, "0,5"},    {kMajor, 1.0, 63, "1"},
            {kMajor, 1.5, 94, "1,5"},  {kMajor, 2.0, 126, "2"},     {kMajor, 2.5, 158, "2,5"},
            {kMajor, 3.0, 189, "3"},   {kMajor, 3.5, 221, "3,5"},   {kMajor, 4.0, 252, "4"},
            {kMajor, 4.5, 284, "4,5"}, {kMajor, 5.0, 316, "5"},     {kMajor, 5.5, 347, "5,5"},
            {kMajor, 6.0, 379, "6"},   {kMajor, 6.5, 410, "6,5"},   {kMajor, 7.0, 442, "7"},
            {kMajor, 7.5, 474, "7,5"}, {kMajor, 8.0, 505, "8"},     {kMajor, 8.5, 537, "8,5"},
            {kMajor, 9.0, 568, "9"},   {kMajor, 9.5, 600, nullptr},
        });
    // The mediums and minors between the last major and 10 follow the same even and odd pattern.
    // No tick stands at 10 itself.
    ExpectTicks(layout, 9.55, 10.0,
                {{kMedium, 9.6, 606, nullptr},
                 {kMinor, 9.7, 613, nullptr},
                 {kMedium, 9.8, 619, nullptr},
                 {kMinor, 9.9, 625, nullptr}});
}

TEST(ScaleLayout, GradesAViewOfOneUnit) {
    // A span of 1 gives exponent 0 and a step of 0.1: ten ticks from 400 to 400.9, 63.2 pixels
    // apart, with none at 401.
    const auto layout = LayOut(400.0, 401.0);
    EXPECT_EQ(layout.Exponent, 0);
    EXPECT_EQ(layout.CounterStart, 40000.0);
    ExpectTicks(layout, 0.0, 1e9,
                {
                    {kMajor, 400.0, 0, "400"},
                    {kMinor, 400.1, 63, nullptr},
                    {kMedium, 400.2, 126, nullptr},
                    {kMinor, 400.3, 189, nullptr},
                    {kMedium, 400.4, 252, nullptr},
                    {kMajor, 400.5, 316, "400,5"},
                    {kMedium, 400.6, 379, nullptr},
                    {kMinor, 400.7, 442, nullptr},
                    {kMedium, 400.8, 505, nullptr},
                    {kMinor, 400.9, 568, nullptr},
                });
}

TEST(ScaleLayout, KeepsTwoPixelsBetweenLabelsOfANarrowView) {
    // 0.5 to 0.6: e = 2, a major every 0.005. With 6 pixels per character "0,505" takes 30
    // pixels; a label needs x > previous label's right end + 2.
    const auto layout = LayOut(0.5, 0.6);
    // A label's right end is its truncated x plus 6 pixels per character. The comparisons in the
    // comments use the untruncated position (value - 0.5) · 6320, so 0.51 at 63.2 just clears 61 +
    // 2.
    EXPECT_EQ(layout.Exponent, 2);
    EXPECT_EQ(layout.CounterStart, 5000.0);
    EXPECT_EQ(layout.Ticks.size(), 100u);
    ExpectMajors(layout,
                 {
                     {kMajor, 0.5, 0, "0,5"},        // ends at 18
                     {kMajor, 0.505, 31, "0,505"},   // 20 < 31.6; ends at 61
                     {kMajor, 0.51, 63, "0,51"},     // 63 < 63.2; ends at 87
                     {kMajor, 0.515, 94, "0,515"},   // ends at 124
                     {kMajor, 0.52, 126, "0,52"},    // 126 < 126.4; ends at 150
                     {kMajor, 0.525, 158, "0,525"},  // ends at 188
                     {kMajor, 0.53, 189, nullptr},   // 190 < 189.6 fails
                     {kMajor, 0.535, 221, "0,535"},  // ends at 251
                     {kMajor, 0.54, 252, nullptr},   // 253 < 252.8 fails
                     {kMajor, 0.545, 284, "0,545"}, {kMajor, 0.55, 316, "0,55"},
                     {kMajor, 0.555, 347, "0,555"}, {kMajor, 0.56, 379, "0,56"},
                     {kMajor, 0.565, 410, "0,565"}, {kMajor, 0.57, 442, "0,57"},
                     {kMajor, 0.575, 473, "0,575"},  // 0.575 is held a hair below
                     {kMajor, 0.58, 505, "0,58"},   {kMajor, 0.585, 537, "0,585"},  // ends at 567
                     {kMajor, 0.59, 568, nullptr},   // 569 < 568.8 fails
                     {kMajor, 0.595, 600, nullptr},  // right margin
                 });
}

// These are the same 41 ticks as the linear view, moved to logarithmic positions, and the decimal
// and natural kinds place them differently. In both, the last major, at 613 or 604, lies past 640
// - 50 and loses its label.
TEST(ScaleLayout, MovesTheTicksOntoTheLogarithmicAxis) {
    struct Case {
        const char* name;
        int kind;
        std::vector<ExpectedTick> majors;
    };
    const Case cases[] = {
        {"decimal",
         1,
         {{kMajor, 400, 106, "400"},
          {kMajor, 450, 266, "450"},
          {kMajor, 500, 365, "500"},
          {kMajor, 550, 437, "550"},
          {kMajor, 600, 493, "600"},
          {kMajor, 650, 539, "650"},
          {kMajor, 700, 579, "700"},
          {kMajor, 750, 613, nullptr}}},
        {"natural",
         2,
         {{kMajor, 400, 61, "400"},
          {kMajor, 450, 187, "450"},
          {kMajor, 500, 286, "500"},
          {kMajor, 550, 369, "550"},
          {kMajor, 600, 440, "600"},
          {kMajor, 650, 501, "650"},
          {kMajor, 700, 555, "700"},
          {kMajor, 750, 604, nullptr}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto layout = LayOut(380.0, 780.0, true, c.kind);
        EXPECT_EQ(layout.Ticks.size(), 41u);
        ExpectMajors(layout, c.majors);
    }
}

TEST(ScaleLayout, AppliesTheSpacingRuleToTheMovedPositions) {
    // On the decimal axis the right half crowds: 5.5 ends at 493.3 + 18 = 511, so 6 at 512.9
    // gets no label; 7 and 8 likewise; from 8.5 on the right margin holds.
    const auto layout = LayOut(0.0, 10.0, true, 1);
    ExpectMajors(
        layout,
        {
            {kMajor, 0.0, 0, "0"},       {kMajor, 0.5, 106, "0,5"},   {kMajor, 1.0, 182, "1"},
            {kMajor, 1.5, 241, "1,5"},   {kMajor, 2.0, 289, "2"},     {kMajor, 2.5, 330, "2,5"},
            {kMajor, 3.0, 365, "3"},     {kMajor, 3.5, 396, "3,5"},   {kMajor, 4.0, 424, "4"},
            {kMajor, 4.5, 449, "4,5"},   {kMajor, 5.0, 472, "5"},     {kMajor, 5.5, 493, "5,5"},
            {kMajor, 6.0, 512, nullptr}, {kMajor, 6.5, 531, "6,5"},   {kMajor, 7.0, 548, nullptr},
            {kMajor, 7.5, 564, "7,5"},   {kMajor, 8.0, 579, nullptr}, {kMajor, 8.5, 593, nullptr},
            {kMajor, 9.0, 606, nullptr}, {kMajor, 9.5, 619, nullptr},
        });
}

// For each of these views the layout holds no ticks. The axis end and the unit position still come
// out as for a normal view.
TEST(ScaleLayout, DrawsNoTicksForAViewWithoutPositiveSpan) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double lo, hi;
    };
    const Case cases[] = {
        {"ViewHi = ViewLo", 500.0, 500.0},
        {"ViewHi < ViewLo", 780.0, 380.0},
        {"NaN limit", 380.0, nan},
        {"infinite limit", 380.0, inf},
        {"lower limit beyond the counter's range", 3e9, 3e9 + 5.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto layout = LayOut(c.lo, c.hi);
        EXPECT_TRUE(layout.Ticks.empty());
        EXPECT_EQ(layout.AxisEndX, 631);
        EXPECT_EQ(layout.UnitX, 612);
    }
}

// Exponents follow the span's decade: a span of 1e299 gives -299, 3e-300 gives 300 and 5 gives 0.
TEST(ScaleLayout, WalksExtremeButFiniteViews) {
    struct Case {
        const char* name;
        double lo, hi;
        int exponent;
    };
    const Case cases[] = {
        {"far and narrow", 1e300, 1.1e300, -299},
        {"tiny", 0.0, 3e-300, 300},
        {"negative", -10.0, -5.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto layout = LayOut(c.lo, c.hi);
        EXPECT_EQ(layout.Exponent, c.exponent);
        EXPECT_FALSE(layout.Ticks.empty());
        EXPECT_LE(layout.Ticks.size(), 101u);
        // Every tick value is checked against lo, so for huge, tiny and negative views alike the
        // walk starts at or above the lower limit.
        for (const auto& tick : layout.Ticks) EXPECT_GE(tick.Value, c.lo);
    }
}

// Only the panel top, the suffix and the limits are set. The expected 632 is the default client
// width, and 12 pixels is the width of the two-character Å suffix. Without a label function the
// labels come from platform::FloatToStr with its default separator.
TEST(ScaleLayout, LabelsWithTheGeneralConversionByDefault) {
    render::TScaleInput input;
    input.PanelTop = kPanelTop;
    input.UnitSuffix = QStringLiteral(" \u00C5");
    input.ViewLo = 0.5;
    input.ViewHi = 0.6;
    const auto layout = render::LayOutScale(input, SixPerCharacter);
    ASSERT_FALSE(layout.Ticks.empty());
    ASSERT_TRUE(layout.Ticks[0].Labelled);
    EXPECT_EQ(layout.Ticks[0].Label.Text, platform::FloatToStr(0.5));
    EXPECT_EQ(layout.UnitX, 632 - 12 - 2);
}

}  // namespace

namespace {

// DecadeExponent takes the span and LabelDecimals the two limits. Across the table the decimals
// are max(0, e + 1) for exponent e: -2 gives 0, 0 gives 1 and 9 gives 10. Spans of 10 and 11, from
// 589 to 599 and to 600, fall on either side of a change of exponent, giving 0 and -1.
TEST(ScaleLabels, TheDecimalsOfTheFinestMajorTick) {
    struct Case {
        double lo, hi;
        int exponent, decimals;
    };
    const Case cases[] = {
        {380, 780, -2, 0}, {584.43, 604.68, -1, 0}, {588.5, 590.125, 0, 1},
        {589, 599, 0, 1},  {589, 600, -1, 0},       {589.0, 589.5, 1, 2},
        {0.5, 0.6, 2, 3},  {2, 2e16, -16, 0},       {0, 3e-9, 9, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + " .. " + std::to_string(c.hi));
        EXPECT_EQ(render::DecadeExponent(c.hi - c.lo), c.exponent);
        EXPECT_EQ(render::LabelDecimals(c.lo, c.hi), c.decimals);
        // The scale's own walk uses the same normalisation.
        render::TScaleInput input;
        input.ViewLo = c.lo;
        input.ViewHi = c.hi;
        const render::TScaleLayout layout = render::LayOutScale(
            input, [](const QString& text) { return 6 * static_cast<int>(text.size()); });
        // Views whose layout has no ticks skip the exponent check.
        if (!layout.Ticks.empty()) {
            EXPECT_EQ(layout.Exponent, c.exponent);
        }
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // For zero, negative, NaN and infinite spans, LabelDecimals gives -1 and DecadeExponent gives
    // 0.
    for (const auto& [lo, hi] : {std::pair{5.0, 5.0}, std::pair{6.0, 5.0}, std::pair{nan, 5.0},
                                 std::pair{0.0, inf}, std::pair{-inf, inf}}) {
        EXPECT_EQ(render::LabelDecimals(lo, hi), -1) << lo << ' ' << hi;
        EXPECT_EQ(render::DecadeExponent(hi - lo), 0);
    }
}

}  // namespace
