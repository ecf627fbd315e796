/*
 * Drives view::TNavigator over a state::TPictureRange and checks the range it leaves behind after
 * zooming, scrolling, a dragged selection, unit conversion and the full-range and band views. The
 * navigator writes its results into the range it was built on. So each test keeps that range as a
 * local and reads ViewLo, ViewHi and the selection flags from it after every call. Steps return a
 * TNavigatorStep, and its Beep, Repaint and Warning fields are checked next to the new limits.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "state/SpectrumState.h"
#include "view/Navigation.h"
#include "view/Navigator.h"

namespace {

// Sets only the view limits, the full limits and the mode flag; every other field keeps its
// default.
state::TPictureRange Range(double lo, double hi, double fullLo, double fullHi, bool spectrumMode) {
    state::TPictureRange range;
    range.ViewLo = lo;
    range.ViewHi = hi;
    range.FullLo = fullLo;
    range.FullHi = fullHi;
    range.SpectrumMode = spectrumMode;
    return range;
}

// Each step gives the range and the outcome the plain arithmetic gives, and says what the
// window does after it.
TEST(Navigator, StepsAreThePlainArithmeticOnTheWindowsRange) {
    // With default settings the table implies the step sizes. Zooming doubles or halves the width
    // about the centre: 480..680 and 380..780 both centre on 580. A scroll moves by a tenth of the
    // width, 40 of 400. A scroll that would pass FullLo stops there with the width kept and a
    // beep: 120..520 would become 80..480, so it gives 100..500. With SpectrumMode false a scroll
    // leaves the view alone and beeps.
    const view::TNavigatorSettings settings;
    struct Case {
        const char* name;
        state::TPictureRange range;
        // A pointer to a member function, so one loop calls each step and applies the same checks
        // to it.
        view::TNavigatorStep (view::TNavigator::*step)(const view::TNavigatorSettings&);
        view::TRange expected;
        bool beep;
    };
    const Case cases[] = {
        {"zoom out",
         Range(480, 680, 100, 1100, true),
         &view::TNavigator::ZoomOut,
         {380, 780},
         false},
        {"zoom in about the middle",
         Range(380, 780, 100, 1100, true),
         &view::TNavigator::ZoomIn,
         {480, 680},
         false},
        {"scroll left",
         Range(380, 780, 100, 1100, true),
         &view::TNavigator::ScrollLeft,
         {340, 740},
         false},
        {"scroll left against the limit",
         Range(120, 520, 100, 1100, true),
         &view::TNavigator::ScrollLeft,
         {100, 500},
         true},
        {"scroll right",
         Range(380, 780, 100, 1100, true),
         &view::TNavigator::ScrollRight,
         {420, 820},
         false},
        {"scroll right in rainbow mode",
         Range(380, 780, 100, 1100, false),
         &view::TNavigator::ScrollRight,
         {380, 780},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, since the navigator changes the range it is given.
        state::TPictureRange range = c.range;
        view::TNavigator navigator{range};
        const view::TNavigatorStep step = (navigator.*c.step)(settings);
        EXPECT_DOUBLE_EQ(range.ViewLo, c.expected.Lo);
        EXPECT_DOUBLE_EQ(range.ViewHi, c.expected.Hi);
        EXPECT_EQ(step.Beep, c.beep);
        // Every case, the beeping ones too, asks for a repaint and carries no warning.
        EXPECT_TRUE(step.Repaint);
        EXPECT_EQ(step.Warning, nullptr);
    }
}

TEST(Navigator, AViewTooNarrowStaysWithTheFirstWarningAndNoRepaint) {
    // A width of 0.0005 is below what ZoomIn accepts, so the limits stay exactly as given.
    state::TPictureRange range = Range(500.0, 500.0005, 100, 1100, true);
    view::TNavigator navigator{range};
    const view::TNavigatorStep step = navigator.ZoomIn({});
    EXPECT_EQ(range.ViewLo, 500.0);
    EXPECT_EQ(range.ViewHi, 500.0005);
    ASSERT_NE(step.Warning, nullptr);
    EXPECT_STREQ(step.Warning, view::ZoomInWarning(view::TZoomInOutcome::ViewTooNarrow));
    EXPECT_FALSE(step.Repaint);
}

TEST(Navigator, ADraggedSelectionIsOrderedAndTheZoomTakesIt) {
    state::TPictureRange range = Range(380, 780, 100, 1100, true);
    view::TNavigator navigator{range};
    // Dragged from right to left: the mark starts at 474 and ends at 158.
    EXPECT_EQ(navigator.BeginSelection(474), 474);
    EXPECT_TRUE(range.Selecting);
    // SelectionFollows(x, width) is true only while selecting and for x strictly between 0 and the
    // width; both ends, 0 and 632, give false.
    EXPECT_TRUE(navigator.SelectionFollows(300, 632));
    EXPECT_FALSE(navigator.SelectionFollows(0, 632));
    EXPECT_FALSE(navigator.SelectionFollows(632, 632));
    EXPECT_EQ(navigator.EndSelection(158), 158);
    EXPECT_FALSE(range.Selecting);
    EXPECT_FALSE(navigator.SelectionFollows(300, 632));
    EXPECT_TRUE(range.SelectionReady);
    // EndSelection orders the two marks, so the range holds 158 as the start and 474 as the end
    // whichever way the drag went.
    EXPECT_EQ(range.SelStartX, 158.0);
    EXPECT_EQ(range.SelEndX, 474.0);

    // ZoomIn takes the ready selection as pixels of a 632-wide picture over 380..780: 380 + 158 ·
    // 400 / 632 = 480 and 380 + 474 · 400 / 632 = 680. EXPECT_NEAR allows for rounding in that
    // division.
    const view::TNavigatorStep step = navigator.ZoomIn({});
    EXPECT_TRUE(step.Repaint);
    EXPECT_EQ(step.Warning, nullptr);
    EXPECT_NEAR(range.ViewLo, 480.0, 1e-9);
    EXPECT_NEAR(range.ViewHi, 680.0, 1e-9);

    // A press left of the picture starts at its edge; a new press drops the ready selection.
    range.SelectionReady = true;
    EXPECT_EQ(navigator.BeginSelection(-5), 0);
    EXPECT_FALSE(range.SelectionReady);
    navigator.ClearSelection();
    EXPECT_FALSE(range.Selecting);
    EXPECT_FALSE(range.SelectionReady);
}

TEST(Navigator, RangesUnitsAndScrollButtons) {
    // The full range 400..700 lies inside the view 380..780, so neither scroll button is enabled.
    state::TPictureRange range = Range(380, 780, 400, 700, true);
    view::TNavigator navigator{range};
    EXPECT_FALSE(navigator.ScrollButtons(false).LeftEnabled);
    EXPECT_FALSE(navigator.ScrollButtons(false).RightEnabled);
    navigator.ShowFullRange();
    EXPECT_EQ(navigator.View().Lo, 400.0);
    EXPECT_EQ(navigator.View().Hi, 700.0);
    // ConvertUnits multiplies the view and full limits by the factor: 400 becomes 4000 and 700
    // becomes 7000.
    navigator.ConvertUnits(10.0);
    EXPECT_EQ(navigator.View().Lo, 4000.0);
    EXPECT_EQ(navigator.FullRange().Hi, 7000.0);
    // With true the band comes out as 3800..7800, which is 380..780 after the tenfold conversion.
    navigator.ShowVisibleBand(true);
    EXPECT_EQ(navigator.View().Lo, 3800.0);
    EXPECT_EQ(navigator.View().Hi, 7800.0);
    navigator.SetFullRange({3000.0, 9000.0});
    // 3000..9000 reaches past both ends of the view 3800..7800, so both buttons are enabled.
    EXPECT_TRUE(navigator.ScrollButtons(true).LeftEnabled);
    EXPECT_TRUE(navigator.ScrollButtons(true).RightEnabled);
    // ShowAround centres the view on 5000 with 10 on each side.
    navigator.ShowAround(5000.0, 10.0, true);
    EXPECT_EQ(navigator.View().Lo, 4990.0);
    EXPECT_EQ(navigator.View().Hi, 5010.0);
}

}  // namespace
