#pragma once

// Whether the two scroll buttons can still move the view in their direction.
namespace view {

struct TScrollButtons {
    bool LeftEnabled = false;
    bool RightEnabled = false;
};

// The limits the view is compared with: in element mode the element's full range FullLo..FullHi;
// in rainbow mode the visible band, 380..780 in nanometres or 3800..7800 in ångströms. Right is
// enabled while ViewHi < upper limit, left while ViewLo > lower limit; both comparisons are
// strict, so a view touching a limit disables that side.
TScrollButtons ScrollButtonsFor(double viewLo, double viewHi, double fullLo, double fullHi,
                                bool spectrumMode, bool angstroms);

}  // namespace view
