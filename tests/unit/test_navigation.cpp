/*
 * Checks the navigation arithmetic that turns the current view into the next one. TNavigationView
 * holds the shown ends, the full range of the loaded lines, the mode and the unit. With
 * SpectrumMode set, limits come from FullLo..FullHi. In rainbow mode the visible band, 380..780 nm
 * or 3800..7800 Å, also bounds zoom-out, clicks, selections and scrolling. ZoomIn picks one of
 * five outcomes from the span and the selection, and reports whether the selection is dropped and
 * the strip repainted. ZoomOut and the scrolls return a new range, the scrolls with a beep at a
 * limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/Mapping.h"
#include "view/Navigation.h"

namespace {

using view::TNavigationView;
using view::TRange;
using view::TZoomInInput;
using view::TZoomInOutcome;

constexpr int kWidth = 632;
// About 0.633 units per pixel; the expected zoom ends below are written as multiples of it.
constexpr double kUpp = 400.0 / kWidth;  // units per pixel of a 400-wide view

TNavigationView View(double lo, double hi, double fullLo, double fullHi, bool spectrumMode,
                     bool angstroms = false) {
    TNavigationView view;
    view.ViewLo = lo;
    view.ViewHi = hi;
    view.FullLo = fullLo;
    view.FullHi = fullHi;
    view.SpectrumMode = spectrumMode;
    view.Angstroms = angstroms;
    return view;
}

// No selection is ready, so ZoomIn can only refuse or halve about the middle.
TZoomInInput ZoomInput(const TNavigationView& view) {
    TZoomInInput input;
    input.View = view;
    input.ClientWidth = kWidth;
    return input;
}

// The ends are pixel columns; equal ends make a click and different ends a selection.
TZoomInInput WithSelection(const TNavigationView& view, double startX, double endX) {
    TZoomInInput input = ZoomInput(view);
    input.SelectionReady = true;
    input.SelStartX = startX;
    input.SelEndX = endX;
    return input;
}

// Turns an outcome into text so that a failed EXPECT_STREQ prints its name; "?" covers values
// outside the enumeration.
const char* Name(TZoomInOutcome outcome) {
    switch (outcome) {
        case TZoomInOutcome::ViewTooNarrow:
            return "ViewTooNarrow";
        case TZoomInOutcome::AboutMiddle:
            return "AboutMiddle";
        case TZoomInOutcome::AboutClick:
            return "AboutClick";
        case TZoomInOutcome::SelectionTooNarrow:
            return "SelectionTooNarrow";
        case TZoomInOutcome::ToSelection:
            return "ToSelection";
    }
    return "?";
}

TEST(VisibleBand, IsTheBandInTheUnitOfTheOption) {
    EXPECT_EQ(view::VisibleBand(false).Lo, 380.0);
    EXPECT_EQ(view::VisibleBand(false).Hi, 780.0);
    EXPECT_EQ(view::VisibleBand(true).Lo, 3800.0);
    EXPECT_EQ(view::VisibleBand(true).Hi, 7800.0);
}

TEST(ZoomOut, DoublesTheSpanWithinTheLimitsOfTheMode) {
    struct Case {
        const char* name;
        TNavigationView view;
        double lo, hi;
    };
    // The span doubles about the middle: 480..680 (span 200, middle 580) gives 380..780, and
    // 380..780 gives 180..980. Each end is then held separately, by the full range in element mode
    // and also by the band in rainbow mode, as the full-range cases show.
    const Case cases[] = {
        {"element: 480..680 back to 380..780", View(480, 680, 100, 1100, true), 380, 780},
        {"element: 380..780 to 180..980", View(380, 780, 100, 1100, true), 180, 980},
        {"element: held to the full range", View(380, 780, 200, 900, true), 200, 900},
        {"element: only the lower end held", View(380, 780, 250, 1100, true), 250, 980},
        {"element: beyond the band", View(380, 780, 10, 2000, true), 180, 980},
        {"rainbow nm: never beyond the band", View(380, 780, 100, 1100, false), 380, 780},
        {"rainbow nm: from 480..680", View(480, 680, 100, 1100, false), 380, 780},
        {"rainbow nm: one end at the band", View(400, 500, 100, 1100, false), 380, 550},
        {"rainbow Å: never beyond the band", View(4800, 6800, 1000, 11000, false, true), 3800,
         7800},
        {"rainbow Å: 3800..7800 stays", View(3800, 7800, 1000, 11000, false, true), 3800, 7800},
        {"rainbow: the full range first", View(380, 780, 500, 600, false), 500, 600},
        {"rainbow: then the band", View(380, 780, 300, 1000, false), 380, 780},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 2.0 is the factor the span is multiplied by.
        const TRange range = view::ZoomOut(c.view, 2.0);
        EXPECT_EQ(range.Lo, c.lo);
        EXPECT_EQ(range.Hi, c.hi);
    }
}

// A zoom whose clamps would cross keeps the view rather than making it empty or reversed.
TEST(ZoomOut, KeepsTheViewWhenTheLimitsLeaveNoRange) {
    // Astatine's lines lie at 216..224.6 nm, wholly below the rainbow's band.
    const TRange range = view::ZoomOut(View(380, 780, 216, 224.6, false), 2.0);
    // The full range 216..224.6 and the band 380..780 share no wavelength, so the 380..780 view is
    // returned unchanged.
    EXPECT_EQ(range.Lo, 380.0);
    EXPECT_EQ(range.Hi, 780.0);
}

TEST(ZoomIn, WithoutSelectionHalvesTheSpanAboutTheMiddle) {
    struct Case {
        const char* name;
        TNavigationView view;
        double lo, hi;
    };
    // Halving 380..780 about 580 gives 480..680, and each end is held by the full range. A 0.001
    // span still zooms, to 0.00025..0.00075. When holding would cross the ends (480 against 421)
    // or leave no width (480..480), the view stays, yet the outcome is still AboutMiddle with a
    // repaint.
    const Case cases[] = {
        {"380..780 to 480..680", View(380, 780, 100, 1100, true), 480, 680},
        {"held to the full range", View(380, 780, 500, 1100, true), 500, 680},
        {"upper end held", View(380, 780, 100, 600, true), 480, 600},
        {"Å", View(3800, 7800, 1000, 11000, true, true), 4800, 6800},
        {"rainbow: the band is not looked at", View(100, 300, 50, 1100, false), 150, 250},
        {"a span of exactly 0.001 still zooms", View(0, 0.001, 0, 1, true), 0.00025, 0.00075},
        // Cobalt's lines end at 421 nm: halving the visible band about 580 nm finds none of them.
        {"no range left: the view stays", View(380, 780, 47, 421, true), 380, 780},
        {"an empty range: the view stays", View(380, 780, 300, 480, true), 380, 780},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const view::TZoomInResult result = view::ZoomIn(ZoomInput(c.view));
        EXPECT_STREQ(Name(result.Outcome), "AboutMiddle");
        EXPECT_EQ(result.View.Lo, c.lo);
        EXPECT_EQ(result.View.Hi, c.hi);
        EXPECT_FALSE(result.DropsSelection);
        EXPECT_TRUE(result.Repaints);
    }
}

TEST(ZoomIn, RefusesASpanUnderAThousandth) {
    for (double span : {0.0009, 0.0, -1.0, 0.000999999}) {
        SCOPED_TRACE("span " + std::to_string(span));
        for (bool selection : {false, true}) {
            // A ready 100..300 selection would otherwise give ToSelection; any span under 0.001,
            // including zero and negative spans, is refused before the selection is looked at.
            TZoomInInput input = WithSelection(View(500, 500 + span, 0, 1000, true), 100, 300);
            input.SelectionReady = selection;
            const view::TZoomInResult result = view::ZoomIn(input);
            EXPECT_STREQ(Name(result.Outcome), "ViewTooNarrow");
            EXPECT_EQ(result.View.Lo, 500.0);
            EXPECT_EQ(result.View.Hi, 500 + span);
            EXPECT_FALSE(result.DropsSelection);  // the selection stays ready
            EXPECT_FALSE(result.Repaints);
        }
    }
}

// A click (press and release at one x) zooms by two about the clicked column, measured from the
// fixed column 320.
TEST(ZoomIn, AClickZoomsAboutTheClickedColumn) {
    struct Case {
        const char* name;
        TNavigationView view;
        double x;
        double lo, hi;
    };
    // A click shifts the halved view, 480..680, by its pixel distance from column 320 in units of
    // the old view; x = 200 moves it by −120 × 0.633 ≈ −75.9.
    const double shift200 = (200 - 320) * kUpp;
    const double shift600 = (600 - 320) * kUpp;
    // At x = 600 the shift is about +177.2, giving 657.2..857.2 before the upper end is held at
    // 800 or at the band's 780. At x = 0 in rainbow mode the lower end is lifted to 380 while the
    // upper stays at 680 − 202.5, so the span shrinks.
    const Case cases[] = {
        {"x = 320: about the old middle", View(380, 780, 100, 1100, true), 320, 480, 680},
        {"x = 316, the middle column, is not the centre", View(380, 780, 100, 1100, true), 316,
         480 + (316 - 320) * kUpp, 680 + (316 - 320) * kUpp},
        {"x = 200", View(380, 780, 100, 1100, true), 200, 480 + shift200, 680 + shift200},
        {"x = 600", View(380, 780, 100, 1100, true), 600, 480 + shift600, 680 + shift600},
        {"x = 600 held to the full range", View(380, 780, 100, 800, true), 600, 480 + shift600,
         800},
        {"x = 600 in rainbow mode held to the band", View(380, 780, 100, 1100, false), 600,
         480 + shift600, 780},
        {"x = 0 in rainbow mode held to the band", View(380, 780, 100, 1100, false), 0, 380,
         680 - 320 * kUpp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const view::TZoomInResult result = view::ZoomIn(WithSelection(c.view, c.x, c.x));
        EXPECT_STREQ(Name(result.Outcome), "AboutClick");
        EXPECT_DOUBLE_EQ(result.View.Lo, c.lo);
        EXPECT_DOUBLE_EQ(result.View.Hi, c.hi);
        EXPECT_TRUE(result.DropsSelection);
        EXPECT_TRUE(result.Repaints);
    }
}

TEST(ZoomIn, ASelectionWhollyOutsideTheFullRangeCountsAsAClick) {
    // Pixels 500..600 of 380..780 are 696..760, above a full range that ends at 690.
    const view::TZoomInResult result =
        view::ZoomIn(WithSelection(View(380, 780, 100, 690, true), 500, 600));
    EXPECT_STREQ(Name(result.Outcome), "AboutClick");
    // The click is taken at the selection's start, pixel 500, and the upper end is held at FullHi,
    // 690.
    EXPECT_DOUBLE_EQ(result.View.Lo, 480 + (500 - 320) * kUpp);
    EXPECT_EQ(result.View.Hi, 690.0);
}

TEST(ZoomIn, GoesToTheSelectedRange) {
    struct Case {
        const char* name;
        TNavigationView view;
        double startX, endX;
        double lo, hi;
    };
    const TNavigationView wide = View(380, 780, 100, 1100, true);
    // Each end is ViewLo plus its pixel times 0.633, so pixels 100..300 give about 443.3..569.9,
    // written as 780 − 332 × kUpp because 632 − 300 = 332. Pixels past 632 reach beyond ViewHi
    // before being held by FullHi or the band, and in ångströms each pixel is ten times wider.
    const Case cases[] = {
        {"pixels 100..300", wide, 100, 300, 380 + 100 * kUpp, 780 - 332 * kUpp},
        {"one pixel is wide enough", wide, 100, 101, 380 + 100 * kUpp, 780 - 531 * kUpp},
        {"released left of the window: from 0", wide, 0, 200, 380, 780 - 432 * kUpp},
        {"released right of the window: beyond ViewHi", wide, 500, 700, 380 + 500 * kUpp,
         780 + 68 * kUpp},
        {"... up to FullHi", View(380, 780, 100, 800, true), 500, 700, 380 + 500 * kUpp, 800},
        {"... and in rainbow mode up to the band", View(380, 780, 100, 1100, false), 500, 700,
         380 + 500 * kUpp, 780},
        {"held to FullLo", View(380, 780, 400, 1100, true), 0, 200, 400, 780 - 432 * kUpp},
        {"Å in rainbow mode, held to 7800", View(3800, 7800, 1000, 11000, false, true), 500, 700,
         3800 + 500 * 10 * kUpp, 7800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const view::TZoomInResult result = view::ZoomIn(WithSelection(c.view, c.startX, c.endX));
        EXPECT_STREQ(Name(result.Outcome), "ToSelection");
        EXPECT_DOUBLE_EQ(result.View.Lo, c.lo);
        EXPECT_DOUBLE_EQ(result.View.Hi, c.hi);
        EXPECT_TRUE(result.DropsSelection);
        EXPECT_TRUE(result.Repaints);
    }
}

TEST(ZoomIn, RefusesASelectionUnderFiveTenthousandths) {
    // One pixel of a 0.0632-wide view is 0.0001.
    const TNavigationView view = View(500, 500.0632, 0, 1000, true);
    // Ends 101, 102 and 104 give 1, 2 and 4 pixels, 0.0001 to 0.0004, all under the 0.0005
    // minimum.
    for (double endX : {101.0, 102.0, 104.0}) {
        SCOPED_TRACE("end " + std::to_string(endX));
        const view::TZoomInResult result = view::ZoomIn(WithSelection(view, 100, endX));
        EXPECT_STREQ(Name(result.Outcome), "SelectionTooNarrow");
        EXPECT_EQ(result.View.Lo, 500.0);
        EXPECT_EQ(result.View.Hi, 500.0632);
        EXPECT_TRUE(result.DropsSelection);  // the selection is gone all the same
        EXPECT_TRUE(result.Repaints);
    }
    // Five pixels, 0.0005, are enough.
    EXPECT_STREQ(Name(view::ZoomIn(WithSelection(view, 100, 106)).Outcome), "ToSelection");
}

// On a logarithmic axis the selected columns are read the way the scale placed its ticks, so the
// new view is what the scale showed under the mark.
TEST(ZoomIn, OnALogarithmicAxisGoesToWhatTheScaleShowedUnderTheMark) {
    // Both the decimal kind and kind 2 are checked. The new ends must be the wavelengths the
    // pointer read at pixels 100 and 300, and TickPosition must place them back on those pixels.
    for (int kind : {render::kDecimalLog, 2}) {
        SCOPED_TRACE("LogKind " + std::to_string(kind));
        TZoomInInput input = WithSelection(View(380, 780, 100, 1100, true), 100, 300);
        input.LogScale = true;
        input.LogKind = kind;
        const view::TZoomInResult result = view::ZoomIn(input);
        EXPECT_STREQ(Name(result.Outcome), "ToSelection");

        render::TAxisView old;
        old.ViewLo = 380;
        old.ViewHi = 780;
        old.Width = kWidth;
        old.LogScale = true;
        old.LogKind = kind;
        EXPECT_EQ(result.View.Lo, render::PointerWavelength(old, 100));
        EXPECT_NEAR(result.View.Hi, render::PointerWavelength(old, 300), 1e-12);
        const double pxPerUnit = render::PxPerUnit(old);
        EXPECT_NEAR(render::TickPosition(old, pxPerUnit, result.View.Lo), 100.0, 1e-9);
        EXPECT_NEAR(render::TickPosition(old, pxPerUnit, result.View.Hi), 300.0, 1e-9);
        // The short end is stretched: pixels 100..300 hold less than on the linear axis.
        EXPECT_LT(result.View.Lo, 380 + 100 * kUpp);
        EXPECT_LT(result.View.Hi, 380 + 300 * kUpp);
    }
}

TEST(ZoomIn, AClickOnALogarithmicAxisShiftsByItsPixelPosition) {
    TZoomInInput input = WithSelection(View(380, 780, 100, 1100, true), 200, 200);
    input.LogScale = true;
    const view::TZoomInResult result = view::ZoomIn(input);
    EXPECT_STREQ(Name(result.Outcome), "AboutClick");
    // A click uses the same linear pixel shift as on a linear axis, so the log scale does not
    // change where a click zooms.
    EXPECT_DOUBLE_EQ(result.View.Lo, 480 + (200 - 320) * kUpp);
    EXPECT_DOUBLE_EQ(result.View.Hi, 680 + (200 - 320) * kUpp);
}

TEST(Scroll, MovesByATenthOrStopsAtTheLimitWithABeep) {
    struct Case {
        const char* name;
        bool left;
        TNavigationView view;
        double lo, hi;
        bool beep;
    };
    // Each step is a tenth of the span, 40 on a 400-wide view. When the step reaches the limit,
    // even exactly, the near end is set to the limit, the span kept and Beep set. In rainbow mode
    // the band is the limit even when FullLo lies inside it, as with 390 against 380.
    const Case cases[] = {
        {"left: 380 - 40 is not above 350", true, View(380, 780, 350, 1000, true), 350, 750, true},
        {"left: a free step", true, View(480, 680, 350, 1000, true), 460, 660, false},
        {"left: equality clamps", true, View(400, 800, 360, 1000, true), 360, 760, true},
        {"left: at the limit", true, View(360, 760, 360, 1000, true), 360, 760, true},
        {"left: rainbow nm, the band", true, View(450, 650, 100, 1000, false), 430, 630, false},
        {"left: rainbow nm, equality at 380", true, View(400, 600, 100, 1000, false), 380, 580,
         true},
        {"left: rainbow nm ignores the full range", true, View(400, 600, 390, 1000, false), 380,
         580, true},
        {"left: rainbow Å, equality at 3800", true, View(4000, 6000, 1000, 10000, false, true),
         3800, 5800, true},
        {"right: a free step", false, View(380, 780, 100, 1000, true), 420, 820, false},
        {"right: equality clamps", false, View(380, 780, 100, 820, true), 420, 820, true},
        {"right: past the limit", false, View(380, 780, 100, 800, true), 400, 800, true},
        {"right: rainbow nm at 780", false, View(380, 780, 100, 1000, false), 380, 780, true},
        {"right: rainbow nm, a free step", false, View(400, 600, 100, 1000, false), 420, 620,
         false},
        {"right: rainbow Å at 7800", false, View(3800, 7800, 1000, 10000, false, true), 3800, 7800,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const view::TScrollResult result =
            c.left ? view::ScrollLeft(c.view, 0.1) : view::ScrollRight(c.view, 0.1);
        EXPECT_DOUBLE_EQ(result.View.Lo, c.lo);
        EXPECT_DOUBLE_EQ(result.View.Hi, c.hi);
        EXPECT_EQ(result.Beep, c.beep);
    }
}

TEST(Scroll, KeepsTheSpanAgainstTheLimitAndBeepsEachTime) {
    TNavigationView view = View(380, 780, 350, 1000, true);
    // Each result is fed back as the next view: at the limit the range stays 350..750 and every
    // click beeps again.
    for (int click = 0; click < 3; ++click) {
        SCOPED_TRACE("click " + std::to_string(click));
        const view::TScrollResult result = view::ScrollLeft(view, 0.1);
        EXPECT_TRUE(result.Beep);
        EXPECT_EQ(result.View.Lo, 350.0);
        EXPECT_EQ(result.View.Hi, 750.0);
        view.ViewLo = result.View.Lo;
        view.ViewHi = result.View.Hi;
    }
}

TEST(Selection, EndsAreNeverNegativeAndComeInOrder) {
    // Negative x is held at 0, but x past the window's right edge is kept, so a selection released
    // there can reach beyond ViewHi.
    EXPECT_EQ(view::SelectionPointAt(-15), 0.0);
    EXPECT_EQ(view::SelectionPointAt(0), 0.0);
    EXPECT_EQ(view::SelectionPointAt(200), 200.0);
    EXPECT_EQ(view::SelectionPointAt(900), 900.0);  // right of the window: kept

    // OrderSelection returns the smaller end first, whichever way the mouse was dragged.
    const view::TSelectionEnds dragged = view::OrderSelection(300, 100);
    EXPECT_EQ(dragged.StartX, 100.0);
    EXPECT_EQ(dragged.EndX, 300.0);
    const view::TSelectionEnds plain = view::OrderSelection(100, 300);
    EXPECT_EQ(plain.StartX, 100.0);
    EXPECT_EQ(plain.EndX, 300.0);

    // Right to left gives the same zoom as left to right.
    const TNavigationView view = View(380, 780, 100, 1100, true);
    // A right-to-left drag, once ordered, must zoom to exactly the same range as the left-to-right
    // one.
    const view::TZoomInResult a = view::ZoomIn(WithSelection(view, 100, 300));
    const view::TZoomInResult b = view::ZoomIn(WithSelection(view, dragged.StartX, dragged.EndX));
    EXPECT_EQ(a.View.Lo, b.View.Lo);
    EXPECT_EQ(a.View.Hi, b.View.Hi);
}

}  // namespace
