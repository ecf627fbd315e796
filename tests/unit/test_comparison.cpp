/*
 * Covers the comparison view that stacks element strips. The tests check the pixel layout of label
 * rows, strips and the scale, and which strip lies under a given row. They also check the union of
 * the strips' wavelength extents, the strip labels, and the status text that names the strips with
 * nothing to draw.
 */
#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "render/Spectrum.h"
#include "view/Comparison.h"

namespace {

render::TStageSelection Ticked(std::array<bool, 5> ticked) {
    render::TStageSelection stages;
    stages.Ticked = ticked;
    return stages;
}

TEST(StackLayout, PutsALabelRowOverEveryStripAndTheScaleUnderTheLast) {
    const view::TStackLayout one{1};
    // Each strip takes a 16-pixel label row plus 40 rows, and the scale under the last strip takes
    // 32 more: eight strips give 8 × 56 + 32 = 480, with strip 7's label at 7 × 56 = 392.
    EXPECT_EQ(one.Height(), 16 + 40 + 32);
    EXPECT_EQ(one.StripBand(0).Top, 16);
    EXPECT_EQ(one.StripBand(0).Bottom, 56);
    EXPECT_EQ(one.ScaleBand().Top, 56);
    EXPECT_EQ(one.ScaleBand().Bottom, 88);

    const view::TStackLayout eight{view::kMostStrips};
    EXPECT_EQ(eight.Height(), 8 * 56 + 32);
    EXPECT_EQ(eight.LabelTop(7), 392);
    EXPECT_EQ(eight.StripBand(7).Top, 408);
    EXPECT_EQ(eight.ScaleBand().Top, 448);
}

TEST(StackLayout, FindsTheStripUnderARow) {
    const view::TStackLayout three{3};
    struct Case {
        int y;
        int strip;
    };
    const Case cases[] = {
        {-1, -1},  {0, -1},   {15, -1},  // above, and the first label row
        {16, 0},   {55, 0},              // the first strip's rows
        {56, -1},  {71, -1},  {72, 1},   // the second label row, then the strip
        {111, 1},  {128, 2},  {167, 2},  //
        {168, -1}, {199, -1}, {500, -1}  // the scale and below
    };
    // Bands are half-open: row 55 is still strip 0 and row 56 is already the next label row, where
    // StripAt gives −1, as it does for the scale and for rows outside the stack.
    for (const Case& c : cases) EXPECT_EQ(three.StripAt(c.y), c.strip) << c.y;
}

TEST(UnionOfExtents, SpansEveryStripsRange) {
    struct Case {
        std::vector<render::TExtent> extents;
        double lo;
        double hi;
    };
    const Case cases[] = {
        {{{392.5, 707.5}}, 392.5, 707.5},
        {{{392.5, 707.5}, {300.0, 500.0}, {450.0, 900.0}}, 300.0, 900.0},
        // An element without lines (FullLo 2 above FullHi 0.125) adds nothing.
        {{{392.5, 707.5}, {2.0, 0.125}}, 392.5, 707.5},
        {{{2.0, 0.125}, {392.5, 707.5}}, 392.5, 707.5},
        // Only empty ranges: the first as it is.
        {{{2.0, 0.125}, {3.0, 0.5}}, 2.0, 0.125},
        {{}, 0.0, 0.0},
    };
    // An extent whose FullLo lies above FullHi counts as empty and is skipped; only when all are
    // empty is the first one returned as it is, and an empty list gives 0 to 0.
    for (const Case& c : cases) {
        const view::TRange range = view::UnionOfExtents(c.extents);
        EXPECT_EQ(range.Lo, c.lo);
        EXPECT_EQ(range.Hi, c.hi);
    }
}

TEST(UnionOfExtents, IsTheExtentOfTheLinesOfAllStrips) {
    // Two elements' extents, each as the main window computes one; the union covers the lines
    // of both with each one's margin.
    render::TExtentAccumulator hydrogen, sodium;
    hydrogen.AddWavelength(4861.33);
    hydrogen.AddWavelength(6562.79);
    sodium.AddWavelength(5889.95);
    sodium.AddWavelength(8183.26);
    const view::TRange range = view::UnionOfExtents({hydrogen.Finish(false), sodium.Finish(false)});
    // Finish is called again for the expected ends, so the test relies on repeated calls giving
    // the same extent.
    EXPECT_EQ(range.Lo, hydrogen.Finish(false).FullLo);
    EXPECT_EQ(range.Hi, sodium.Finish(false).FullHi);
}

TEST(StripLabel, NamesTheElementAndTheTickedStagesInRomanNumerals) {
    struct Case {
        int element;
        std::array<bool, 5> ticked;
        const char* label;
    };
    const Case cases[] = {
        {11, {true, false, false, false, false}, "Sód (Na) I"},
        {1, {true, true, false, false, false}, "Wodór (H) I II"},
        {26, {false, true, false, true, true}, "Żelazo (Fe) II IV V"},
        {80, {true, true, true, true, true}, "Rtęć (Hg) I II III IV V"},
        {2, {false, false, false, false, false}, "Hel (He) —"},
    };
    for (const Case& c : cases) {
        // Ticked stages appear as Roman numerals in ascending order; with none ticked, the label
        // ends in a dash.
        EXPECT_EQ(view::StripLabel(c.element, Ticked(c.ticked)), QString::fromUtf8(c.label));
    }
}

}  // namespace

namespace {

TEST(StackStatus, SaysWhichStripsHaveNoStageTickedAndWhichNoLines) {
    using view::TStripOutcome;
    struct Case {
        std::vector<TStripOutcome> strips;
        const char* text;
    };
    const Case cases[] = {
        {{}, "OK."},
        {{{11, true, true}, {2, true, true}}, "OK."},
        {{{11, false, false}}, "Nie zaznaczono żadnego stopnia jonizacji: Sód (Na)."},
        {{{11, true, false}}, "Brak linii do wyświetlenia w tym zakresie: Sód (Na)."},
        {{{11, false, false}, {2, true, true}, {10, true, false}, {26, false, false}},
         "Nie zaznaczono żadnego stopnia jonizacji: Sód (Na), Żelazo (Fe). Brak linii do "
         "wyświetlenia w tym zakresie: Neon (Ne)."},
    };
    // A false second field puts the element in the no-stage sentence whatever the third field
    // says; true followed by false puts it in the no-lines sentence. Strips with both true go
    // unnamed, and each sentence keeps input order.
    for (const Case& c : cases) {
        EXPECT_EQ(view::StackStatusText(c.strips), QString::fromUtf8(c.text)) << c.text;
    }
}

}  // namespace
