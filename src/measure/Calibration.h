#pragma once

#include <string>
#include <vector>

#include "measure/Spectrum.h"

// The wavelength scale of a measured spectrum: a least-squares polynomial from the profile's axis
// (pixels, or a wavelength axis to be corrected) to the wavelength in nanometres.
namespace measure {

// A reference point: a position on the profile's axis (a pixel, or the file's own wavelength) and
// the wavelength in nanometres that belongs there.
struct ReferencePoint {
    double position = 0.0;
    double wavelength = 0.0;
};

// A fitted scale: wavelength(x) in nm = sum of coefficients[k] · t^k, t = (x − centre) / scale.
struct Calibration {
    int degree = 0;
    std::vector<double> coefficients;
    double centre = 0.0;
    double scale = 1.0;
    // Per reference point, in the order given: fitted minus given wavelength, nm.
    std::vector<double> residuals;
    // Root mean square of the residuals, nm.
    double rms = 0.0;

    // The wavelength in nm at a position of the axis.
    double Wavelength(double x) const;
    // The position whose wavelength is `nm`, searched within [low, high] where the scale is
    // monotonic; empty when `nm` lies outside the scale's values there.
    std::optional<double> Position(double nm, double low, double high) const;
};

// The degree the fit of `points` reference points takes: a straight line through 2 points, else
// min(points − 2, 3), so that at least one point more than the polynomial needs is left to check
// it (3 and 2 points: a line; 4: a parabola; 5 and more: a cubic).
int FitDegree(std::size_t points);

// How many points a fit has beyond those its scale needs (a shift needs 1, a polynomial of degree
// d needs d + 1): with none, the residuals are zero by construction and check nothing.
int SparePoints(const Calibration& calibration, std::size_t points);

// Light shorter than this does not pass through air (oxygen absorbs it): a scale from points of
// light that came through air does not reach below it within the profile.
constexpr double kAirCutOffNm = 185.0;

// Fits the pixel-to-wavelength scale through 2 or more points, of degree FitDegree(points) (or
// of `degree` when that is lower and at least 1), and checks that it is monotonic over
// [low, high] (the profile's axis). Refused, with a message: fewer than 2 points, a number that is
// not finite, a wavelength not above 0, two points at one position, a scale that turns back
// within the profile, a scale from points at or above kAirCutOffNm that reaches below it within
// the profile (two lines given in the wrong order mirror the scale, which then runs into light
// no air lets through).
Result<Calibration> FitCalibration(const std::vector<ReferencePoint>& points, double low,
                                   double high, int degree = 3);

// How the points correct a wavelength axis the spectrum already has.
enum class Correction {
    Shift,         // the same amount added everywhere (1 point or more)
    ShiftStretch,  // a straight line: shift and stretch (2 points or more)
};
// Fits the correction of an existing axis (positions in nm, as the file's axis gives them).
Result<Calibration> FitCorrection(const std::vector<ReferencePoint>& points, Correction kind,
                                  double low, double high);

// How a clicked position is moved to the centre of its peak.
enum class PeakCentre {
    Auto,      // the centroid for a peak of 8 samples or more above half height, else the parabola
    Parabola,  // the vertex of the parabola through the top three samples (through their
               // logarithms over the ground nearby when all three stand above it)
    Centroid,  // the centroid of the samples above half the peak's height over the ground nearby
};
// The centre of the peak a click at position `x` of the profile lies on: from the nearest sample
// up its slope (of the profile smoothed over three samples) to the top, at most `reach` samples
// away, then the centre by `method`, the ground being the lowest sample within `reach`. Empty for
// an empty profile or a position that is not a number. A top at the profile's edge is given as
// it is.
std::optional<double> SnapToPeak(const Spectrum& profile, double x, int reach = 8,
                                 PeakCentre method = PeakCentre::Auto);

// The spectrum with its axis in nanometres: through the calibration when one is given, else by the
// unit (which must then be one of wavelength). Sorted by increasing wavelength.
Spectrum CalibratedSpectrum(const Spectrum& spectrum, const Calibration* calibration);

// The spectrum as text: a title row "wavelength_nm<sep>intensity", then one row per point, the
// wavelength with 4 decimals, numbers with a point as the decimal separator, rows ended by "\n".
// With ',' this is the CSV the program writes and copies; with '\t' the tab-separated text.
std::string SpectrumTable(const Spectrum& nanometres, char separator = ',');

// The fit for people: degree, each point with its residual, the RMS, one per line, in Polish,
// numbers with a point.
std::string DescribeFit(const Calibration& calibration, const std::vector<ReferencePoint>& points,
                        const char* positionName);

// What a fit cannot vouch for, one sentence a line, each starting "uwaga: " (empty when
// nothing): no point to spare (the residuals check nothing); lines of the profile far beyond the
// outermost points, where the scale is only extended; a point on a peak much wider than those of
// the others (two lines run together, so its centre lies between them). `profile` is the profile
// the points' positions are on.
std::string FitWarnings(const Calibration& calibration, const std::vector<ReferencePoint>& points,
                        const Spectrum& profile, const char* positionUnit);

// The full width at half height, in the profile's axis units, of the peak a position lies on:
// from the nearest sample up to the top of the profile smoothed over three samples, the ground
// the higher of the two valleys either side. 0 when there is no peak (an empty or flat profile).
double PeakWidthAt(const Spectrum& profile, double position);

// A number with a point as the decimal mark and at most `decimals` decimals (trailing zeros
// dropped), whatever the system's number settings.
std::string FormatNumber(double value, int decimals);

}  // namespace measure
