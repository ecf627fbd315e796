/*
 * Turns measured Balmer wavelengths into a fitted Rydberg constant and reports it. Wavelengths
 * given in air are first converted to vacuum by iterating the refractive index. Each line's upper
 * level n then gives x = 1/4 − 1/n², and its vacuum wavelength gives y = 1/λ. FitBalmer fits y
 * against x through the origin and, when there are at least two points, also with an intercept.
 * SuggestBalmerLevels and BalmerLinesAmongPeaks match wavelengths or spectrum peaks to lines
 * predicted from R_H. The text and CSV writers format a finished fit with FormatSignificant and
 * FormatNumber from the calibration code.
 */
#include "measure/Balmer.h"

#include <cmath>
#include <limits>

#include "measure/Calibration.h"

namespace measure {
namespace {

// The highest upper level used: SuggestBalmerLevels scans n = 3 … 30, and FitBalmer refuses any
// level above it.
constexpr int kHighestUpper = 30;
// Marks an uncertainty that cannot be estimated from too few points.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

std::string FormatSignificant(double value, int significant) {
    if (!std::isfinite(value)) return "nieznana";
    if (value == 0.0) return "0";
    // The decimal exponent of the leading digit: 469.2 gives 2, and 0.0123 gives floor(−1.91) =
    // −2.
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // The number of decimals after the point: 0.0123 to two digits gives 2 − 1 + 2 = 3, which is
    // written 0.012.
    const int decimals = significant - 1 - magnitude;
    if (decimals < 0) {
        // Whole tens, hundreds, … : "470" for 469.2 to two digits.
        const double unit = std::pow(10.0, -decimals);
        return FormatNumber(std::round(value / unit) * unit, 0);
    }
    // Capped at 15 decimals, so a value below about 1e-15 rounds to "0".
    return FormatNumber(value, decimals > 15 ? 15 : decimals);
}

double AirRefractiveIndex(double vacuumNm) {
    // The square of the vacuum wavenumber in µm⁻¹: 656.47 nm gives 1.523 µm⁻¹, so s² ≈ 2.32.
    const double s2 = std::pow(1.0e3 / vacuumNm, 2);  // (µm⁻¹)²
    // The refractivity is in units of 1e-8, so the index comes out just above 1.
    return 1.0 + 1.0e-8 * (8060.51 + 2480990.0 / (132.274 - s2) + 17455.7 / (39.32957 - s2));
}

double AirToVacuum(double airNm) {
    double vacuum = airNm;
    // The index depends on the vacuum wavelength being sought, so it is refined by fixed-point
    // iteration, starting from the air value. The index varies only slowly with wavelength, so
    // four passes are enough.
    for (int i = 0; i < 4; ++i) vacuum = airNm * AirRefractiveIndex(vacuum);
    return vacuum;
}

// The index is taken at the known vacuum wavelength, so this direction needs no iteration.
double VacuumToAir(double vacuumNm) { return vacuumNm / AirRefractiveIndex(vacuumNm); }

double BalmerTerm(int n) {
    if (n <= 2) return 0.25;
    return 0.25 - 1.0 / (static_cast<double>(n) * n);
}

double BalmerWavelength(int n, double r, bool air) {
    // Uses 1/λ = R x in m⁻¹, and 1e9 converts metres to nanometres. R_H with n = 3 gives x = 5/36
    // and about 656.47 nm in vacuum.
    const double vacuumNm = 1.0e9 / (r * BalmerTerm(n));
    return air ? VacuumToAir(vacuumNm) : vacuumNm;
}

std::vector<int> SuggestBalmerLevels(const std::vector<double>& wavelengthsNm, bool air) {
    std::vector<int> levels;
    for (const double measured : wavelengthsNm) {
        // The answer stays 0 when no line is close enough or the value is not finite.
        int best = 0;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (int n = 3; n <= kHighestUpper; ++n) {
            const double distance =
                std::fabs(measured - BalmerWavelength(n, kRydbergHydrogen, air));
            // The comparison is strict, so on an exact tie the lower n is kept.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = n;
            }
        }
        // A match is accepted only within 2 % of the measured value. For example, 500 nm gives 0:
        // the nearest line, n = 4 at about 486.1 nm in air, is 13.9 nm away, and the limit is 10
        // nm.
        levels.push_back(std::isfinite(measured) && bestDistance <= 0.02 * measured ? best : 0);
    }
    return levels;
}

BalmerPeakPick BalmerLinesAmongPeaks(const PeakSearch& search, double windowNm, int highest) {
    BalmerPeakPick pick;
    // An empty axis means no profile is known, so no line is counted as outside.
    const bool profile = !search.x.empty();
    for (int n = 3; n <= highest; ++n) {
        const double expected = BalmerWavelength(n, kRydbergHydrogen, true);
        // The axis is taken as ascending, with its front and back as its ends.
        if (profile && (expected < search.x.front() || expected > search.x.back())) {
            pick.Outside.push_back(n);
            continue;
        }
        const Peak* best = nullptr;
        for (const Peak& peak : search.peaks) {
            // The negated comparison also skips a peak whose wavelength is NaN.
            if (peak.band || !(std::fabs(peak.wavelength - expected) <= windowNm)) continue;
            // Nearer to this line than to its neighbours in the series.
            const std::vector<int> nearest = SuggestBalmerLevels({peak.wavelength}, true);
            // Each peak gets a single nearest level, so a wide window cannot take a peak that lies
            // closer to a neighbouring line. As a result, one peak serves at most one n.
            if (nearest.front() != n) continue;
            // Among acceptable peaks the tallest wins; on equal heights the first one found is
            // kept.
            if (!best || peak.height > best->height) best = &peak;
        }
        if (best)
            pick.Found.push_back({n, best->wavelength, expected});
        else
            pick.Missing.push_back(n);
    }
    return pick;
}

BalmerFit FitBalmer(const std::vector<double>& wavelengthsNm, const std::vector<int>& upper,
                    bool air) {
    BalmerFit fit;
    // Checking stops at the first fault, so Problem names only the earliest bad line.
    if (wavelengthsNm.empty() || wavelengthsNm.size() != upper.size()) {
        fit.Problem = "Nie podano żadnej linii.";
        return fit;
    }
    for (std::size_t i = 0; i < wavelengthsNm.size(); ++i) {
        const std::string name = "Linia " + std::to_string(i + 1) + ": ";
        const double nm = wavelengthsNm[i];
        // Written as a negation so that NaN is refused along with zero and negative values.
        if (!(nm > 0.0) || !std::isfinite(nm)) {
            fit.Problem = name + "długość fali musi być liczbą większą od zera.";
            return fit;
        }
        if (upper[i] < 3 || upper[i] > kHighestUpper) {
            fit.Problem = name + "poziom górny n musi leżeć między 3 a 30.";
            return fit;
        }
        // Levels must be distinct and within 3 … 30, so at most 28 lines can pass.
        for (std::size_t j = 0; j < i; ++j)
            if (upper[j] == upper[i]) {
                fit.Problem = name + "n = " + std::to_string(upper[i]) + " przypisano już linii " +
                              std::to_string(j + 1) + ".";
                return fit;
            }
        BalmerPoint point;
        point.WavelengthNm = nm;
        point.Upper = upper[i];
        // X and Y always come from the vacuum wavelength, so air and vacuum input give the same R.
        point.VacuumNm = air ? AirToVacuum(nm) : nm;
        point.X = BalmerTerm(upper[i]);
        point.Y = 1.0e9 / point.VacuumNm;
        fit.Points.push_back(point);
    }

    // Through the origin: R = Σxy / Σx², s² = Σe² / (N − 1), u(R) = s / √Σx².
    const auto count = static_cast<double>(fit.Points.size());
    double sxx = 0.0, sxy = 0.0, sx = 0.0, sy = 0.0;
    for (const BalmerPoint& p : fit.Points) {
        sxx += p.X * p.X;
        sxy += p.X * p.Y;
        sx += p.X;
        sy += p.Y;
    }
    // Every x is at least 5/36, so sxx is positive once any point exists.
    fit.R = sxy / sxx;
    double squares = 0.0;
    for (BalmerPoint& p : fit.Points) {
        // Residuals are stored on the points for the CSV table.
        p.Residual = p.Y - fit.R * p.X;
        squares += p.Residual * p.Residual;
    }
    // One point leaves N − 1 = 0 degrees of freedom and no scatter to estimate from, hence NaN.
    fit.RUncertainty = count > 1.0 ? std::sqrt(squares / (count - 1.0) / sxx) : kNaN;

    // With an intercept: the ordinary straight line.
    if (count >= 2.0) {
        // Centred sums avoid cancellation between large sums of 1/λ, which are near 1.5e6 m⁻¹
        // each.
        const double meanX = sx / count, meanY = sy / count;
        double cxx = 0.0, cxy = 0.0;
        for (const BalmerPoint& p : fit.Points) {
            cxx += (p.X - meanX) * (p.X - meanX);
            cxy += (p.X - meanX) * (p.Y - meanY);
        }
        // Distinct levels give distinct x, so with two or more points cxx is positive.
        if (cxx > 0.0) {
            fit.HasIntercept = true;
            fit.Slope = cxy / cxx;
            fit.Intercept = meanY - fit.Slope * meanX;
            if (count > 2.0) {
                double e2 = 0.0;
                for (const BalmerPoint& p : fit.Points) {
                    const double e = p.Y - fit.Slope * p.X - fit.Intercept;
                    e2 += e * e;
                }
                // Two parameters leave N − 2 degrees of freedom. With exactly two points the line
                // passes through both, so there is no scatter and the uncertainties are NaN.
                const double s2 = e2 / (count - 2.0);
                fit.SlopeUncertainty = std::sqrt(s2 / cxx);
                fit.InterceptUncertainty = std::sqrt(s2 * (1.0 / count + meanX * meanX / cxx));
            } else {
                fit.SlopeUncertainty = kNaN;
                fit.InterceptUncertainty = kNaN;
            }
        }
    }
    // Relative deviations: R = 1.0968e7 gives about +2.2e-5 against R_H.
    fit.RelativeToHydrogen = (fit.R - kRydbergHydrogen) / kRydbergHydrogen;
    fit.RelativeToInfinity = (fit.R - kRydbergInfinity) / kRydbergInfinity;
    fit.Ok = true;
    return fit;
}

std::string BalmerSummaryText(const BalmerFit& fit) {
    // A refused fit writes only the error line.
    if (!fit.Ok) return "błąd\t" + fit.Problem + "\n";
    std::string text;
    for (const BalmerPoint& p : fit.Points)
        text +=
            "n dla " + FormatNumber(p.WavelengthNm, 4) + " nm\t" + std::to_string(p.Upper) + "\n";
    text += "R [1/m]\t" + FormatSignificant(fit.R, 8) + "\n";
    text += "u(R) [1/m]\t" + FormatSignificant(fit.RUncertainty, 2) + "\n";
    text += "(R - R_H)/R_H\t" + FormatSignificant(fit.RelativeToHydrogen, 3) + "\n";
    text += "(R - R_inf)/R_inf\t" + FormatSignificant(fit.RelativeToInfinity, 3) + "\n";
    if (fit.HasIntercept) {
        text += "R z wyrazem wolnym [1/m]\t" + FormatSignificant(fit.Slope, 8) + "\n";
        text += "u(R) z wyrazem wolnym [1/m]\t" + FormatSignificant(fit.SlopeUncertainty, 2) + "\n";
        text += "wyraz wolny [1/m]\t" + FormatSignificant(fit.Intercept, 4) + "\n";
        text += "u(wyraz wolny) [1/m]\t" + FormatSignificant(fit.InterceptUncertainty, 2) + "\n";
    }
    return text;
}

std::string BalmerTableCsv(const BalmerFit& fit) {
    // The header is always written; the rows come from Points alone.
    std::string text = "wavelength_nm,n,vacuum_nm,x,inverse_wavelength_per_m,residual_per_m\n";
    for (const BalmerPoint& p : fit.Points)
        text += FormatNumber(p.WavelengthNm, 6) + "," + std::to_string(p.Upper) + "," +
                FormatNumber(p.VacuumNm, 6) + "," + FormatSignificant(p.X, 8) + "," +
                FormatSignificant(p.Y, 9) + "," + FormatSignificant(p.Residual, 4) + "\n";
    return text;
}

}  // namespace measure
