#pragma once

#include <cstdint>

// The colour of one column stroke: a wavelength in nanometres and a brightness level give red,
// green and blue levels from 0 to 255.
namespace render {

// The limits of the visible band in nanometres; one is made for each drawing pass.
struct TSpectrumColor {
    double VisibleLo = 380.0;
    double VisibleHi = 780.0;
};

// Converts a wavelength (nm) and a brightness to levels R, G, B (0..255):
// - the brightness is taken as 100 above 100 and as 1 when not at least 1 (NaN included);
// - below VisibleLo, above VisibleHi, or with the colour switch off: grey, trunc(255 · B · 0.01);
// - otherwise the spectral colour of the band's table; with `darkerEdges`, and only while the
//   view (viewLo, viewHi, in nm) lies within 380..780 nm, it fades to 0.3 towards both ends
//   (below 420 and above 700 nm); then each factor is scaled by the brightness and truncated.
// `colourOn` is the state of the window's colour switch and `darkerEdges` the option, both read
// by the caller at each call. Intermediate results are kept in extended precision and rounded
// to double where a factor is held, as the documented figures require (400 nm gives red 169).
void WavelengthToColor(const TSpectrumColor& colour, int& R, int& G, int& B, double brightness,
                       double wavelength, double viewLo, double viewHi, bool colourOn,
                       bool darkerEdges);

// Flag that marks a pen colour as palette-relative.
constexpr std::uint32_t kPaletteRelative = 0x02000000u;

// The pen value of a stroke: R + 256·G + 65536·B + 0x02000000 (0x02BBGGRR). Levels are
// expected in 0..255, as WavelengthToColor gives them.
constexpr std::uint32_t StrokeColour(int R, int G, int B) {
    return static_cast<std::uint32_t>(R) + 256u * static_cast<std::uint32_t>(G) +
           65536u * static_cast<std::uint32_t>(B) + kPaletteRelative;
}

}  // namespace render
