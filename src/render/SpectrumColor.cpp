/*
 * Maps a wavelength in nanometres and a brightness to 0..255 red, green and blue levels through a
 * piecewise-linear colour table, an optional fade near the band's ends and a final brightness
 * scale; anything outside the visible limits, or with colour switched off, is grey.
 */
#include "render/SpectrumColor.h"

#include "state/Numbers.h"

namespace render {

namespace {

using Real = long double;

// The band's table and the darkening use these fixed numbers, not the TSpectrumColor limits.
constexpr double kBandLo = 380.0;
constexpr double kBandHi = 780.0;

}  // namespace

void WavelengthToColor(const TSpectrumColor& colour, int& R, int& G, int& B, double brightness,
                       double wavelength, double viewLo, double viewHi, bool colourOn,
                       bool darkerEdges) {
    if (brightness > 100.0) brightness = 100.0;
    if (!(brightness >= 1.0)) brightness = 1.0;

    if (wavelength < colour.VisibleLo || wavelength > colour.VisibleHi || !colourOn) {
        // Brightness 50 gives grey level trunc(127.5) = 127.
        const int level = state::TruncToInt32(255.0L * brightness * 0.01L);
        R = G = B = level;
        return;
    }

    const Real w = wavelength;
    double r = 0.0, g = 0.0, b = 0.0;
    // Each band raises or lowers one factor linearly between its ends; at 400 nm red is 40 / 60 ≈
    // 0.667 with blue 1.
    if (wavelength < 440.0) {
        r = (440.0L - w) / 60.0L;
        b = 1.0;
    } else if (wavelength < 490.0) {
        g = (w - 440.0L) * 0.02L;
        b = 1.0;
    } else if (wavelength < 510.0) {
        g = 1.0;
        b = (510.0L - w) * 0.05L;
    } else if (wavelength < 580.0) {
        r = (w - 510.0L) / 70.0L;
        g = 1.0;
    } else if (wavelength < 645.0) {
        r = 1.0;
        g = (645.0L - w) / 65.0L;
    } else {
        r = 1.0;
    }

    // The fade is tested against the fixed 380..780 band, not against the TSpectrumColor limits,
    // and applies only when the whole view lies inside that band.
    if (darkerEdges && viewLo >= kBandLo && viewHi <= kBandHi) {
        double f = 1.0;
        if (wavelength > 700.0) {
            // f falls from 1 at 700 nm to 0.3 at 780 nm.
            f = 0.3L + 0.7L * (780.0L - w) * 0.0125L;
        } else if (wavelength < 420.0) {
            // f rises from 0.3 at 380 nm to 1 at 420 nm; at 400 nm it is 0.65.
            f = 0.3L + 0.7L * (w - 380.0L) * 0.025L;
        }
        r = r * static_cast<Real>(f);
        g = g * static_cast<Real>(f);
        b = b * static_cast<Real>(f);
    }

    r = static_cast<Real>(r) * brightness * 0.01L;
    g = static_cast<Real>(g) * brightness * 0.01L;
    b = static_cast<Real>(b) * brightness * 0.01L;

    R = state::TruncToInt32(static_cast<Real>(r) * 255.0L);
    G = state::TruncToInt32(static_cast<Real>(g) * 255.0L);
    B = state::TruncToInt32(static_cast<Real>(b) * 255.0L);
}

}  // namespace render
