#pragma once

#include <array>
#include <optional>
#include <string>

#include "measure/Spectrum.h"

// The colour of a light source: the CIE 1931 chromaticity of its spectrum for the 2° standard
// observer, and its correlated colour temperature with the distance from the Planckian locus.
// The colour-matching functions are the CIE's table (380–780 nm at 5 nm), not an approximation.
namespace measure {

struct ColourMatch {
    double X = 0.0, Y = 0.0, Z = 0.0;  // x̄, ȳ, z̄
};

// The CIE 1931 2° colour-matching functions at 380, 385, …, 780 nm (CIE 15:2004, table T.4).
inline constexpr double kColourFirstNm = 380.0;
inline constexpr double kColourLastNm = 780.0;
inline constexpr double kColourStepNm = 5.0;
const std::array<ColourMatch, 81>& ColourMatchingTable();
// The functions at any wavelength: linear between the table's rows, 0 outside 380–780 nm.
ColourMatch ColourMatchAt(double nm);

// The relative spectral radiance of a black body at `kelvin` (Planck's law with
// c₂ = 1.4388 × 10⁻² m K, as the CIE's illuminant A uses), at `nm`; 1 at 560 nm.
double PlanckRadiance(double nm, double kelvin);
// A black body's spectrum at 380–780 nm in 5 nm steps, in nm.
Spectrum PlanckSpectrum(double kelvin);
// The CIE's standard illuminant D65 (average daylight), 380–780 nm at 5 nm, relative, in nm.
Spectrum DaylightD65();

struct Chromaticity {
    double X = 0.0, Y = 0.0, Z = 0.0;  // tristimulus values (relative)
    double x = 0.0, y = 0.0;           // CIE 1931
    double u = 0.0, v = 0.0;           // CIE 1960 UCS, where colour temperature is measured
};
// The chromaticity of tristimulus values X, Y, Z (all 0 when their sum is not above 0).
Chromaticity ChromaticityOf(double X, double Y, double Z);
// The chromaticity of a black body (the Planckian locus), from the same table.
Chromaticity PlanckChromaticity(double kelvin);

// The correlated colour temperature by Ohno's method (2013): the nearest point of a table of the
// Planckian locus in the CIE 1960 (u, v) plane, computed from the same colour-matching table in
// steps of 0.25 % from 1000 K to 100 000 K, refined by the triangular solution near the locus
// (|Duv| < 0.002) and by the parabolic one farther. Duv is the signed distance, positive above
// the locus (towards green), negative below (towards purple).
struct ColourTemperature {
    bool Ok = false;  // false: the point lies beyond the table's ends
    double Kelvin = 0.0;
    double Duv = 0.0;
};
ColourTemperature CorrelatedColourTemperature(double u, double v);
// |Duv| beyond this and a colour temperature means little: "not near the Planckian locus".
inline constexpr double kNearLocusDuv = 0.05;

// The colour of a measured spectrum in nm.
struct SourceColour {
    bool Ok = false;
    std::string Problem;  // Polish, when not Ok
    std::string Note;     // Polish: a warning about the coverage, empty when whole
    Chromaticity Colour;
    ColourTemperature Temperature;
    bool NearLocus = false;
    // The part of 380–780 nm the spectrum covers, and the smallest share of the three
    // colour-matching functions' areas that part holds (1: all of them).
    double CoveredFromNm = 0.0, CoveredToNm = 0.0;
    double CoveredShare = 0.0;
};
// The spectrum's colour: X, Y, Z the integrals of the spectrum times x̄, ȳ, z̄ over the part of
// 380–780 nm the spectrum covers (the spectrum linear between its samples, the functions between
// the table's rows, every sample and every row a node; intensities below zero count as zero).
// Refused when it covers under 90 % of any function's area, or holds no light there; a note
// when it covers under 99 %.
SourceColour ColourOfSpectrum(const Spectrum& nanometres);

// A swatch of the chromaticity on an sRGB screen: the colour at its brightest (the largest
// channel 255), negative channels (outside the screen's colours) clipped to 0; `outside` says
// whether any was.
struct Swatch {
    int Red = 0, Green = 0, Blue = 0;
    bool Outside = false;
};
Swatch SwatchOf(const Chromaticity& colour);

// A number with exactly `decimals` decimals and a point, whatever the system's number settings.
std::string FixedNumber(double value, int decimals);

// The colour as text, "name<TAB>value" a line, numbers with a point: x, y, CCT, Duv.
std::string ColourSummaryText(const SourceColour& colour);

}  // namespace measure
