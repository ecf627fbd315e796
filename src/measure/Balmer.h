#pragma once

#include <string>
#include <vector>

#include "measure/Peaks.h"

// The Balmer series of hydrogen from a pupil's measured wavelengths: the upper levels suggested,
// Rydberg's constant fitted by least squares to 1/λ = R (1/2² − 1/n²), the next lines and the
// series limit predicted. Plain functions on plain numbers.
namespace measure {

// Rydberg's constant of hydrogen (the reduced mass of ¹H) and for an infinitely heavy nucleus
// (CODATA 2018), in m⁻¹. They differ by the factor 1 / (1 + mₑ/m_p).
inline constexpr double kRydbergHydrogen = 1.09677583e7;
inline constexpr double kRydbergInfinity = 1.0973731568160e7;

// The refractive index of standard air (15 °C, 101 325 Pa, dry, 0.03 % CO₂) by the dispersion
// formula of Peck and Reeder (1972), which NIST's line lists use to turn vacuum wavelengths of
// 200 nm – 2 µm into wavelengths in air; `vacuumNm` a vacuum wavelength in nm.
double AirRefractiveIndex(double vacuumNm);
// A wavelength in air in nm as the wavelength in vacuum (solved by iteration: n is a function of
// the vacuum wavelength), and back.
double AirToVacuum(double airNm);
double VacuumToAir(double vacuumNm);

// The Balmer line n → 2 for Rydberg's constant `r` (m⁻¹), in nm, in air or in vacuum; n = 0 or
// any n ≤ 2 is the series limit.
double BalmerWavelength(int n, double r, bool air);

// The x of the Balmer plot, 1/2² − 1/n².
double BalmerTerm(int n);

// The upper levels the measured wavelengths (nm, in air when `air`) suggest: for each, the n of
// the nearest Balmer line of hydrogen (n = 3 … 30), or 0 when the nearest is more than 2 % away
// (no Balmer line).
std::vector<int> SuggestBalmerLevels(const std::vector<double>& wavelengthsNm, bool air);

// A peak of a spectrum taken for a Balmer line.
struct BalmerPeak {
    int Upper = 0;              // n
    double WavelengthNm = 0.0;  // the peak's centre
    double ExpectedNm = 0.0;    // where R_H puts the line, in air
};

// The Balmer lines n = 3 … `highest` among a calibrated spectrum's peaks (axis in air, nm): for
// each line the most prominent peak that is not a band, lies within `windowNm` of where R_H puts
// the line and is nearer to it than to any other line of the series. `Missing` the lines with no
// such peak where the spectrum's profile reaches, `Outside` those beyond its ends.
struct BalmerPeakPick {
    std::vector<BalmerPeak> Found;  // by n
    std::vector<int> Missing;
    std::vector<int> Outside;
};
BalmerPeakPick BalmerLinesAmongPeaks(const PeakSearch& search, double windowNm, int highest);

// One measured line in the fit.
struct BalmerPoint {
    double WavelengthNm = 0.0;  // as measured
    int Upper = 0;              // n
    double VacuumNm = 0.0;      // in vacuum (the measured one when measured in vacuum)
    double X = 0.0;             // 1/4 − 1/n²
    double Y = 0.0;             // 1/λ in vacuum, m⁻¹
    double Residual = 0.0;      // Y − R X of the fit through the origin, m⁻¹
};

struct BalmerFit {
    bool Ok = false;
    std::string Problem;  // Polish, when not Ok
    std::vector<BalmerPoint> Points;
    // Through the origin, 1/λ = R x: R and its standard uncertainty (from the scatter of the
    // points; NaN with a single point).
    double R = 0.0;
    double RUncertainty = 0.0;
    // With an intercept, 1/λ = a x + b (at least two points at different n; uncertainties NaN
    // with two points).
    bool HasIntercept = false;
    double Slope = 0.0, SlopeUncertainty = 0.0;
    double Intercept = 0.0, InterceptUncertainty = 0.0;
    // (R − R_H) / R_H and (R − R∞) / R∞.
    double RelativeToHydrogen = 0.0;
    double RelativeToInfinity = 0.0;
};

// Fits Rydberg's constant to the wavelengths (nm) with their upper levels (same length). Refused
// (Ok false, Problem in Polish) when there is no line, a level is not 3 … 30, a wavelength not
// above 0, or two lines have the same n.
BalmerFit FitBalmer(const std::vector<double>& wavelengthsNm, const std::vector<int>& upper,
                    bool air);

// A number with `significant` significant digits (at most 15 decimals), a point as the decimal
// mark; "nieznana" for NaN or infinity.
std::string FormatSignificant(double value, int significant);

// The fit as text for the clipboard and the command line: one "name<TAB>value" a line, numbers
// with a point.
std::string BalmerSummaryText(const BalmerFit& fit);
// The table of points as CSV (wavelength, n, vacuum wavelength, x, 1/λ, residual).
std::string BalmerTableCsv(const BalmerFit& fit);

}  // namespace measure
