#include <gtest/gtest.h>

#include "view/ScrollState.h"

namespace {

struct ScrollCase {
    const char* name;
    double viewLo, viewHi, fullLo, fullHi;
    bool spectrumMode;
    bool angstroms;
    bool left, right;
};

TEST(ScrollButtons, FollowTheViewAgainstTheLimitsOfTheMode) {
    const ScrollCase cases[] = {
        // Rainbow mode: the visible band, by the unit.
        {"start-up, nm", 380, 780, 380, 780, false, false, false, false},
        {"rainbow, A, whole band", 3800, 7800, 380, 780, false, true, false, false},
        {"rainbow, A, inside", 3900, 7700, 380, 780, false, true, true, true},
        {"rainbow, nm, inside", 390, 770, 0, 10000, false, false, true, true},
        // The full range does not count in rainbow mode.
        {"rainbow, nm, full range wider", 380, 780, 100, 1000, false, false, false, false},
        // A view partly outside the limits: only the side still inside is enabled.
        {"rainbow, view reaching below", 300, 700, 380, 780, false, false, false, true},
        {"rainbow, view reaching above", 400, 900, 380, 780, false, false, true, false},
        // Element mode: the element's full range, in whichever unit it is held.
        {"element, whole range", 392.5, 707.5, 392.5, 707.5, true, false, false, false},
        {"element, zoomed in", 471.25, 628.75, 392.5, 707.5, true, false, true, true},
        {"element, at the left end", 392.5, 550, 392.5, 707.5, true, false, false, true},
        {"element, at the right end", 550, 707.5, 392.5, 707.5, true, true, true, false},
        {"element, band limits do not count", 380, 780, 2, 2000, true, false, true, true},
        // Strict comparisons: a hair inside enables.
        {"element, a hair inside", 392.50000000000006, 707.4999999999999, 392.5, 707.5, true, false,
         true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto buttons = view::ScrollButtonsFor(c.viewLo, c.viewHi, c.fullLo, c.fullHi,
                                                    c.spectrumMode, c.angstroms);
        EXPECT_EQ(buttons.LeftEnabled, c.left);
        EXPECT_EQ(buttons.RightEnabled, c.right);
    }
}

}  // namespace
