/*
 * Picks the limits, the full range in element mode or the visible band in rainbow mode, and
 * enables each button while its view end stays strictly short of its limit.
 */
#include "view/ScrollState.h"

namespace view {

TScrollButtons ScrollButtonsFor(double viewLo, double viewHi, double fullLo, double fullHi,
                                bool spectrumMode, bool angstroms) {
    double lo = fullLo;
    double hi = fullHi;
    if (!spectrumMode) {
        lo = angstroms ? 3800.0 : 380.0;
        hi = angstroms ? 7800.0 : 780.0;
    }
    TScrollButtons buttons;
    buttons.RightEnabled = viewHi < hi;
    buttons.LeftEnabled = viewLo > lo;
    return buttons;
}

}  // namespace view
