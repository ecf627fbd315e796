#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The grating equation of a diffraction grating on a goniometer: mλ = d sin θ, the wavelength
// from the angle of a line, with the uncertainty that the angle's reading precision gives it.
namespace measure {

// The grating's period in nm from its lines per millimetre, and from its period in µm.
double PeriodFromLinesPerMm(double linesPerMm);
double PeriodFromMicrometres(double micrometres);

// How the angle of a line was read.
enum class AngleReading {
    Deflection,  // the angle of deflection θ itself, from the zero order
    BothSides,   // the readings of the line left and right of the zero order: θ = |a − b| / 2
    FromZero,    // the reading of the line on one side and of the zero order: θ = |a − b|
};

struct GratingLine {
    bool Ok = false;
    std::string Problem;          // Polish, when not Ok
    double AngleDegrees = 0.0;    // θ
    double AngleUncertainty = 0;  // u(θ), degrees
    double WavelengthNm = 0.0;    // λ = d sin θ / m
    double UncertaintyNm = 0.0;   // u(λ) = d |cos θ| u(θ) / m, u(θ) in radians
};

// The wavelength of a line read as `reading` says: `a` (and `b` for the two readings) in degrees,
// the grating's period in nm, the order m ≥ 1, and the standard uncertainty of one reading of the
// goniometer in degrees (two readings make θ's uncertainty √2 times that, halved for both sides).
// Refused with a clear Polish text: a period or order that is not positive, a reading that is not
// a number, and a deflection that is not strictly between 0° and 90°.
GratingLine GratingWavelength(double periodNm, int order, AngleReading reading, double a, double b,
                              double readingUncertaintyDegrees);

// The angle in degrees at which the grating sends the wavelength (nm) in order m; nothing when
// m λ / d exceeds 1 (that order of the line does not exist).
std::optional<double> GratingAngle(double periodNm, int order, double wavelengthNm);

// A typed list of numbers (angles): "23,2; 16,9" or "23.2 16.9", parts separated by semicolons,
// blanks or line ends, a comma within a part the decimal mark. Nothing, with the problem in
// `problem`, when a part is no number or the list is empty.
std::optional<std::vector<double>> ParseNumberList(std::string_view text, std::string& problem);

}  // namespace measure
