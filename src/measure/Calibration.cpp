/*
 * Maps positions on a spectrum's axis to wavelengths with a polynomial fitted to reference points,
 * and checks and reports the result. FitCalibration and FitCorrection first validate the points
 * and normalise positions to about [−1, 1]. They then solve least squares in long double and
 * reject a scale that turns back, reaches non-finite or non-positive wavelengths, or drops below
 * the air cut-off within the profile range. Finally they store residuals and RMS.
 * Calibration::Wavelength evaluates the polynomial in the normalised variable, and Position
 * inverts it by bisection. SnapToPeak, PeakWidthAt and FitWarnings read the profile to place
 * points and flag doubtful ones, while the text functions write numbers and results.
 */
#include "measure/Calibration.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "measure/Peaks.h"

namespace measure {
namespace {

// Sets the size of the normal-equation arrays below, so no degree may exceed it.
constexpr int kMaxDegree = 3;

std::string PositionText(double x) { return FormatNumber(x, 2); }

// Least squares of degree `degree` in t through (t_i, y_i), by the normal equations in long
// double (t within about [−1, 1] keeps them well conditioned). Empty when they are singular.
std::optional<std::vector<double>> LeastSquares(const std::vector<double>& t,
                                                const std::vector<double>& y, int degree) {
    const auto n = static_cast<std::size_t>(degree) + 1;
    // An augmented normal matrix: n rows of n coefficients, plus the right-hand side in column n,
    // all zeroed by the braces.
    std::array<std::array<long double, kMaxDegree + 2>, kMaxDegree + 1> a{};
    for (std::size_t i = 0; i < t.size(); ++i) {
        std::array<long double, 2 * kMaxDegree + 1> powers{};
        powers[0] = 1.0L;
        // Computes the powers t⁰ … t^(2n−2), the highest that the sums need.
        for (std::size_t k = 1; k + 1 < 2 * n; ++k) powers[k] = powers[k - 1] * t[i];
        for (std::size_t r = 0; r < n; ++r) {
            // Entry (r, c) accumulates Σ t^(r+c), and column n accumulates Σ t^r y.
            for (std::size_t c = 0; c < n; ++c) a[r][c] += powers[r + c];
            a[r][n] += powers[r] * y[i];
        }
    }
    // Gauss–Jordan elimination with partial pivoting clears each column above and below its pivot,
    // leaving a diagonal system.
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < n; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // A pivot that is not clearly non-zero, or is NaN, means the points cannot fix every
        // coefficient.
        if (!(std::fabs(a[pivot][col]) > 1e-300L)) return std::nullopt;
        std::swap(a[col], a[pivot]);
        for (std::size_t r = 0; r < n; ++r) {
            if (r == col) continue;
            const long double factor = a[r][col] / a[col][col];
            for (std::size_t c = col; c <= n; ++c) a[r][c] -= factor * a[col][c];
        }
    }
    std::vector<double> coefficients(n);
    // Each row now has a single diagonal entry, so one division gives each coefficient. They come
    // lowest power first, as Wavelength expects.
    for (std::size_t k = 0; k < n; ++k) coefficients[k] = static_cast<double>(a[k][n] / a[k][k]);
    return coefficients;
}

// Where within [tl, th] the polynomial's derivative is zero, if anywhere.
std::optional<double> TurningPoint(const std::vector<double>& c, double tl, double th) {
    const auto inside = [&](double t) { return t >= tl && t <= th; };
    const std::size_t degree = c.size() - 1;
    // A constant, or below it a flat line, is level everywhere, so it is reported as turning at
    // tl.
    if (degree == 0) return tl;
    if (degree == 1) return c[1] == 0.0 ? std::optional<double>(tl) : std::nullopt;
    // p'(t) = qa t² + qb t + qc
    const double qa = degree >= 3 ? 3.0 * c[3] : 0.0;
    const double qb = 2.0 * c[2];
    const double qc = c[1];
    if (qa == 0.0) {
        if (qb == 0.0) return qc == 0.0 ? std::optional<double>(tl) : std::nullopt;
        const double t = -qc / qb;
        return inside(t) ? std::optional<double>(t) : std::nullopt;
    }
    const double discriminant = qb * qb - 4.0 * qa * qc;
    // With a negative discriminant the derivative never vanishes, so the polynomial is monotonic.
    if (discriminant < 0.0) return std::nullopt;
    const double root = std::sqrt(discriminant);
    // The stable form of the two roots.
    const double q = -0.5 * (qb + std::copysign(root, qb));
    for (const double t : {q / qa, q != 0.0 ? qc / q : 0.0})
        if (inside(t)) return t;
    return std::nullopt;
}

void Finish(Calibration& calibration, const std::vector<ReferencePoint>& points) {
    double sum = 0.0;
    calibration.residuals.clear();
    for (const ReferencePoint& point : points) {
        // The residual is the fitted minus the given wavelength, so a positive value means the
        // scale reads long.
        const double residual = calibration.Wavelength(point.position) - point.wavelength;
        calibration.residuals.push_back(residual);
        sum += residual * residual;
    }
    calibration.rms = points.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(points.size()));
}

std::optional<Problem> CheckPoints(const std::vector<ReferencePoint>& points, double low,
                                   double high) {
    // The negated comparison also refuses NaN; low == high is allowed, and Normalise then uses a
    // unit scale.
    if (!std::isfinite(low) || !std::isfinite(high) || !(low <= high))
        return Problem{"Zakres profilu jest niepoprawny."};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ReferencePoint& p = points[i];
        const std::string name = "Punkt " + std::to_string(i + 1);
        if (!std::isfinite(p.position) || !std::isfinite(p.wavelength))
            return Problem{name + ": położenie i długość fali muszą być liczbami."};
        if (!(p.wavelength > 0.0))
            return Problem{name + ": długość fali musi być większa od zera."};
        // Only exactly equal positions count as the same place.
        for (std::size_t j = 0; j < i; ++j)
            if (points[j].position == p.position)
                return Problem{"Punkty " + std::to_string(j + 1) + " i " + std::to_string(i + 1) +
                               " leżą w tym samym miejscu (" + PositionText(p.position) + ")."};
    }
    return std::nullopt;
}

void Normalise(Calibration& calibration, double low, double high) {
    calibration.centre = (low + high) / 2.0;
    // The half-width of the range, so low maps to t = −1 and high to +1. For a range of 0 to 1000,
    // the centre is 500 and the scale 500, so x = 250 gives t = −0.5. A zero-width range gets
    // scale 1, which avoids dividing by zero.
    calibration.scale = high > low ? (high - low) / 2.0 : 1.0;
}

std::optional<Problem> CheckMonotonic(const Calibration& calibration, double low, double high) {
    const double tl = (low - calibration.centre) / calibration.scale;
    const double th = (high - calibration.centre) / calibration.scale;
    if (const auto turn = TurningPoint(calibration.coefficients, tl, th)) {
        // Maps the turning point from t back to the axis for the message.
        const double at = calibration.centre + *turn * calibration.scale;
        return Problem{"Skala z tych punktów nie jest monotoniczna w zakresie profilu (od " +
                       PositionText(low) + " do " + PositionText(high) +
                       "): długość fali zawraca przy " + PositionText(at) +
                       ". Sprawdź punkty kalibracji."};
    }
    return std::nullopt;
}

// A scale that is monotonic over [low, high] takes its extreme values at the ends: both must be
// finite wavelengths above zero, or the spectrum would be written with infinities or wavelengths
// of no light.
std::optional<Problem> CheckPhysical(const Calibration& calibration, double low, double high) {
    const double first = calibration.Wavelength(low);
    const double last = calibration.Wavelength(high);
    if (std::isfinite(first) && std::isfinite(last) && first > 0.0 && last > 0.0)
        return std::nullopt;
    return Problem{"Skala z tych punktów daje w zakresie profilu (od " + PositionText(low) +
                   " do " + PositionText(high) + ") długości fali od " +
                   FormatNumber(std::min(first, last), 4) + " do " +
                   FormatNumber(std::max(first, last), 4) +
                   " nm; muszą być liczbami skończonymi większymi od zera. Sprawdź punkty "
                   "kalibracji."};
}

// Two lines given in the wrong order mirror the scale about them: beyond them it then runs the
// wrong way, soon into light no air lets through. Points of such light themselves (a vacuum
// spectrograph's) are taken as they are.
std::optional<Problem> CheckAir(const Calibration& calibration,
                                const std::vector<ReferencePoint>& points, double low,
                                double high) {
    // If any point lies below the cut-off, the light is not limited by air, and the check is
    // skipped.
    for (const ReferencePoint& p : points)
        if (p.wavelength < kAirCutOffNm) return std::nullopt;
    const double lowest = std::min(calibration.Wavelength(low), calibration.Wavelength(high));
    // The negation lets NaN pass here; CheckPhysical has already judged such values.
    if (!(lowest < kAirCutOffNm)) return std::nullopt;
    return Problem{"Skala z tych punktów schodzi w zakresie profilu (od " + PositionText(low) +
                   " do " + PositionText(high) + ") do " + FormatNumber(lowest, 1) +
                   " nm, poniżej " + FormatNumber(kAirCutOffNm, 0) +
                   " nm, gdzie powietrze nie przepuszcza światła: linie są chyba podane w złej "
                   "kolejności. Sprawdź punkty kalibracji."};
}

// The profile smoothed over three samples, as a mean.
double Smoothed(const Spectrum& profile, std::size_t i) {
    const std::size_t n = profile.Size();
    // At an end, the missing neighbour is replaced by the sample itself, which gives it double
    // weight.
    const double left = profile.y[i > 0 ? i - 1 : i];
    const double right = profile.y[i + 1 < n ? i + 1 : i];
    return (left + profile.y[i] + right) / 3.0;
}

std::size_t NearestSample(const Spectrum& profile, double x) {
    const std::size_t n = profile.Size();
    // The axis must ascend and the profile must not be empty. lower_bound finds the first sample
    // at or past x; the sample before it is taken when it is at least as near, so ties go left.
    const auto after = std::lower_bound(profile.x.begin(), profile.x.end(), x);
    auto nearest = static_cast<std::size_t>(after - profile.x.begin());
    if (nearest >= n) nearest = n - 1;
    if (nearest > 0 && std::fabs(profile.x[nearest - 1] - x) <= std::fabs(profile.x[nearest] - x))
        --nearest;
    return nearest;
}

// Where between samples i and j (neighbours) the smoothed profile crosses `level`, on the axis.
double Crossing(const Spectrum& profile, std::size_t inside, std::size_t outside, double level) {
    const double a = Smoothed(profile, inside);
    const double b = Smoothed(profile, outside);
    // The fraction of the way from inside to outside at which the straight line between the
    // smoothed values meets level. For a = 10, b = 2 and level = 6 this gives 0.5. It is clamped
    // between the two samples, and is 0 when both values are equal.
    const double f = a != b ? std::clamp((a - level) / (a - b), 0.0, 1.0) : 0.0;
    return PositionBetween(profile.x[inside], profile.x[outside], f);
}

// The median of the values (which it reorders); 0 for none.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    // For an even count this returns the upper of the two middle values, not their mean: [1, 2, 3,
    // 4] gives 3.
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

double Calibration::Wavelength(double x) const {
    // Horner's scheme on the normalised t, starting from the highest coefficient.
    const double t = (x - centre) / scale;
    double value = 0.0;
    for (auto c = coefficients.rbegin(); c != coefficients.rend(); ++c) value = value * t + *c;
    return value;
}

// Bisection on [low, high]: the wavelengths at the two ends must bracket nm. If they do not, or if
// either end is not finite, nothing is returned.
std::optional<double> Calibration::Position(double nm, double low, double high) const {
    double a = low;
    double b = high;
    double fa = Wavelength(a) - nm;
    const double fb = Wavelength(b) - nm;
    if (fa == 0.0) return a;
    if (fb == 0.0) return b;
    if (!std::isfinite(fa) || !std::isfinite(fb) || (fa > 0.0) == (fb > 0.0)) return std::nullopt;
    // Stops after 200 halvings, or once the interval is below 1e-12 relative to |a| (absolute when
    // |a| < 1).
    for (int i = 0; i < 200 && b - a > 1e-12 * std::max(1.0, std::fabs(a)); ++i) {
        const double m = a + (b - a) / 2.0;
        const double fm = Wavelength(m) - nm;
        if (fm == 0.0) return m;
        // Keeps the half whose ends differ in sign.
        if ((fm > 0.0) == (fa > 0.0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
        }
    }
    return a + (b - a) / 2.0;
}

int FitDegree(std::size_t points) {
    // Two points give a line, and fewer give degree 0. From three points on, the degree is two
    // below the count, up to 3: three points give 1, four give 2, and six give 3.
    if (points < 3) return points == 2 ? 1 : 0;
    return static_cast<int>(std::min<std::size_t>(points - 2, kMaxDegree));
}

int SparePoints(const Calibration& calibration, std::size_t points) {
    // Degree 0 is the shift, with one free value; degree d has d + 1 coefficients. Four points
    // with a quadratic leave 1 spare.
    const int needed = calibration.degree == 0 ? 1 : calibration.degree + 1;
    return static_cast<int>(points) - needed;
}

Result<Calibration> FitCalibration(const std::vector<ReferencePoint>& points, double low,
                                   double high, int degree) {
    if (points.size() < 2)
        return Problem{"Do kalibracji potrzebne są co najmniej 2 punkty (jest " +
                       std::to_string(points.size()) + ")."};
    if (auto problem = CheckPoints(points, low, high)) return *problem;
    Calibration calibration;
    // Keeps the requested degree between 1 and what the point count allows. Two or more points
    // make the upper bound at least 1.
    calibration.degree = std::clamp(degree, 1, FitDegree(points.size()));
    // Normalises over the profile range widened to include every point, so the points' t also lie
    // within [−1, 1].
    Normalise(
        calibration,
        std::min(low, std::min_element(points.begin(), points.end(),
                                       [](auto& a, auto& b) { return a.position < b.position; })
                          ->position),
        std::max(high, std::max_element(points.begin(), points.end(), [](auto& a, auto& b) {
                           return a.position < b.position;
                       })->position));
    std::vector<double> t;
    std::vector<double> y;
    for (const ReferencePoint& p : points) {
        t.push_back((p.position - calibration.centre) / calibration.scale);
        y.push_back(p.wavelength);
    }
    auto coefficients = LeastSquares(t, y, calibration.degree);
    if (!coefficients) return Problem{"Z tych punktów nie da się wyznaczyć skali."};
    calibration.coefficients = std::move(*coefficients);
    // Each check sees the profile range, not the widened one, and the first problem found is
    // returned.
    if (auto problem = CheckMonotonic(calibration, low, high)) return *problem;
    if (auto problem = CheckPhysical(calibration, low, high)) return *problem;
    if (auto problem = CheckAir(calibration, points, low, high)) return *problem;
    Finish(calibration, points);
    return calibration;
}

Result<Calibration> FitCorrection(const std::vector<ReferencePoint>& points, Correction kind,
                                  double low, double high) {
    // A shift has one free value, and a shift with stretch has two.
    const std::size_t needed = kind == Correction::Shift ? 1 : 2;
    if (points.size() < needed)
        return Problem{kind == Correction::Shift
                           ? "Do przesunięcia skali potrzebny jest co najmniej 1 punkt."
                           : "Do przesunięcia i rozciągnięcia skali potrzebne są co najmniej 2 "
                             "punkty."};
    if (auto problem = CheckPoints(points, low, high)) return *problem;
    Calibration calibration;
    // Only the profile range is used here, so a point outside it may have |t| above 1.
    Normalise(calibration, low, high);
    if (kind == Correction::Shift) {
        double shift = 0.0;
        // The mean of wavelength minus position, with positions taken as already in nm. Points 500
        // → 501 and 600 → 602 give a shift of 1.5.
        for (const ReferencePoint& p : points) shift += p.wavelength - p.position;
        shift /= static_cast<double>(points.size());
        calibration.degree = 0;
        // Stored as a line of unit slope: (centre + shift) + scale·t equals x + shift.
        calibration.coefficients = {calibration.centre + shift, calibration.scale};
    } else {
        std::vector<double> t;
        std::vector<double> y;
        for (const ReferencePoint& p : points) {
            t.push_back((p.position - calibration.centre) / calibration.scale);
            y.push_back(p.wavelength);
        }
        auto coefficients = LeastSquares(t, y, 1);
        if (!coefficients) return Problem{"Z tych punktów nie da się wyznaczyć skali."};
        calibration.degree = 1;
        calibration.coefficients = std::move(*coefficients);
        // A straight line turns only when its slope is exactly 0.
        if (auto problem = CheckMonotonic(calibration, low, high)) return *problem;
    }
    if (auto problem = CheckPhysical(calibration, low, high)) return *problem;
    Finish(calibration, points);
    return calibration;
}

std::optional<double> SnapToPeak(const Spectrum& profile, double x, int reach, PeakCentre method) {
    const std::size_t n = profile.Size();
    // The axis must ascend for the search below.
    if (n == 0 || !std::isfinite(x)) return std::nullopt;
    // The sample nearest to x.
    const auto after = std::lower_bound(profile.x.begin(), profile.x.end(), x);
    auto nearest = static_cast<std::size_t>(after - profile.x.begin());
    if (nearest >= n) nearest = n - 1;
    if (nearest > 0 && std::fabs(profile.x[nearest - 1] - x) <= std::fabs(profile.x[nearest] - x))
        --nearest;
    // Up the slope the click lies on, to the nearest maximum of the profile smoothed over three
    // samples (so that a ripple of noise does not stop the climb), at most `reach` samples away.
    const std::size_t span = static_cast<std::size_t>(std::max(reach, 0));
    const std::size_t from = nearest > span ? nearest - span : 0;
    const std::size_t to = std::min(n - 1, nearest + span);
    const auto smooth = [&](std::size_t i) {
        const double left = profile.y[i > 0 ? i - 1 : i];
        const double right = profile.y[i + 1 < n ? i + 1 : i];
        // A sum rather than a mean: only comparisons follow, so dividing by 3 is unnecessary.
        return left + profile.y[i] + right;
    };
    std::size_t top = nearest;
    while (true) {
        const double here = smooth(top);
        // Steps towards a higher neighbour, with the left one winning a tie. Each step strictly
        // raises the smoothed value, so the climb ends.
        if (top > from && smooth(top - 1) > here &&
            (top + 1 > to || smooth(top - 1) >= smooth(top + 1)))
            --top;
        else if (top < to && smooth(top + 1) > here)
            ++top;
        else
            break;
    }
    // The highest sample there (the smoothing may have moved the top by one).
    for (const std::size_t i : {top > 0 ? top - 1 : top, top + 1 < n ? top + 1 : top})
        if (profile.y[i] > profile.y[top]) top = i;
    double ground = profile.y[top];
    // The ground is the lowest raw sample in the window, and never above the top.
    for (std::size_t i = from; i <= to; ++i) ground = std::min(ground, profile.y[i]);
    // At an end of the profile one neighbour is missing for the parabola, so the sample position
    // itself is returned.
    if (top == 0 || top == n - 1) return profile.x[top];
    const double peak = profile.y[top];
    // Halved before adding, so that a peak and a ground of extreme values stay in range.
    const double half = ground / 2.0 + peak / 2.0;
    std::size_t left = top;
    std::size_t right = top;
    while (left > 0 && profile.y[left - 1] > half) --left;
    while (right + 1 < n && profile.y[right + 1] > half) ++right;
    // Eight or more samples above half height count as a wide peak.
    const bool wide = right - left + 1 >= 8;
    // A centroid is used for a wide peak or when one is asked for; otherwise a parabola through
    // three samples.
    if (method == PeakCentre::Centroid || (method == PeakCentre::Auto && wide)) {
        return CentreAbove(profile.x, profile.y, left, right, half, profile.x[top]);
    }
    double a = profile.y[top - 1];
    double b = profile.y[top];
    double c = profile.y[top + 1];
    // Through the logarithms over the ground where all three stand above it: a Gaussian line is
    // then a parabola, and its vertex the line's centre.
    if (a > ground && c > ground) {
        a = std::log(a - ground);
        b = std::log(b - ground);
        c = std::log(c - ground);
    }
    const double denominator = a - 2.0 * b + c;
    // The vertex offset in samples from top. Values a = 1, b = 3, c = 2 give 0.5·(1 − 2)/(1 − 6 +
    // 2) = 1/6, towards c.
    double offset = denominator != 0.0 ? 0.5 * (a - c) / denominator : 0.0;
    // Clamped so that the vertex stays within half a sample of the top.
    offset = std::clamp(offset, -0.5, 0.5);
    // Between the samples' positions on the axis, which need not be evenly spaced.
    if (offset >= 0.0) return PositionBetween(profile.x[top], profile.x[top + 1], offset);
    return PositionBetween(profile.x[top], profile.x[top - 1], -offset);
}

Spectrum CalibratedSpectrum(const Spectrum& spectrum, const Calibration* calibration) {
    Spectrum result;
    result.unit = AxisUnit::Nanometre;
    result.x.reserve(spectrum.Size());
    for (const double x : spectrum.x)
        result.x.push_back(calibration ? calibration->Wavelength(x)
                                       : ToNanometres(x, spectrum.unit));
    result.y = spectrum.y;
    result.saturated = spectrum.saturated;
    // A scale that decreases along the axis yields descending wavelengths. All three arrays are
    // reversed together so that the result ascends and stays aligned.
    if (result.x.size() >= 2 && result.x.front() > result.x.back()) {
        std::reverse(result.x.begin(), result.x.end());
        std::reverse(result.y.begin(), result.y.end());
        std::reverse(result.saturated.begin(), result.saturated.end());
    }
    return result;
}

double PeakWidthAt(const Spectrum& profile, double position) {
    const std::size_t n = profile.Size();
    // Returns 0 for fewer than three samples, mismatched arrays or a non-finite position.
    if (n < 3 || profile.y.size() != n || !std::isfinite(position)) return 0.0;
    std::size_t top = NearestSample(profile, position);
    // Climbs the smoothed profile from the nearest sample to a local maximum.
    while (true) {
        if (top > 0 && Smoothed(profile, top - 1) > Smoothed(profile, top))
            --top;
        else if (top + 1 < n && Smoothed(profile, top + 1) > Smoothed(profile, top))
            ++top;
        else
            break;
    }
    // The ground: the higher of the lowest points either side, within a reach wider than two
    // lines run together.
    constexpr std::size_t kReach = 32;
    double leftGround = Smoothed(profile, top);
    double rightGround = leftGround;
    for (std::size_t i = top > kReach ? top - kReach : 0; i < top; ++i)
        leftGround = std::min(leftGround, Smoothed(profile, i));
    for (std::size_t i = top + 1; i < n && i <= top + kReach; ++i)
        rightGround = std::min(rightGround, Smoothed(profile, i));
    const double peak = Smoothed(profile, top);
    // Taking the higher of the two side minima raises the half level, so a peak on a slope is not
    // measured down into its lower side.
    const double ground = std::max(leftGround, rightGround);
    // Returns 0 when nothing stands above the ground.
    if (!(peak > ground)) return 0.0;
    const double half = ground / 2.0 + peak / 2.0;
    std::size_t left = top;
    std::size_t right = top;
    while (left > 0 && Smoothed(profile, left - 1) > half) --left;
    while (right + 1 < n && Smoothed(profile, right + 1) > half) ++right;
    // Interpolated crossings give a width finer than the sample spacing, in axis units. At an end
    // of the profile, the edge sample's position is used instead.
    const double from = left > 0 ? Crossing(profile, left, left - 1, half) : profile.x[left];
    const double to = right + 1 < n ? Crossing(profile, right, right + 1, half) : profile.x[right];
    return std::fabs(to - from);
}

std::string FitWarnings(const Calibration& calibration, const std::vector<ReferencePoint>& points,
                        const Spectrum& profile, const char* positionUnit) {
    std::string text;
    if (points.empty()) return text;
    // With no spare point, every residual is forced to zero whatever the points are.
    if (SparePoints(calibration, points.size()) <= 0)
        text +=
            "uwaga: punktów jest tyle, ile skala potrzebuje, więc reszty są zerowe z samej "
            "zasady i niczego nie sprawdzają; dodaj punkt, żeby skalę sprawdzić\n";

    // Lines far beyond the outermost points, where the scale is only extended.
    const auto [first, last] = std::minmax_element(
        points.begin(), points.end(),
        [](const ReferencePoint& a, const ReferencePoint& b) { return a.position < b.position; });
    const double lowPoint = first->position;
    const double highPoint = last->position;
    const double span = highPoint - lowPoint;
    // Needs a positive span of points and an ascending profile of at least kMinPoints samples.
    if (span > 0.0 && profile.Size() >= kMinPoints &&
        std::is_sorted(profile.x.begin(), profile.x.end())) {
        const PeakSearch search = FindPeaks(profile);
        double strongest = 0.0;
        for (const Peak& peak : search.peaks)
            if (!peak.band) strongest = std::max(strongest, peak.height);
        std::optional<double> farthest;
        double farthestBy = 0.0;
        for (const Peak& peak : search.peaks) {
            // Peaks below a twentieth of the strongest non-band peak are ignored.
            if (peak.band || peak.height < strongest / 20.0) continue;
            // The distance beyond the nearer end of the points' span, negative inside it. Points
            // at 100 and 500 give a span of 400, so a peak at 620 is 120 beyond, more than 100,
            // and is flagged.
            const double by = std::max(lowPoint - peak.wavelength, peak.wavelength - highPoint);
            if (by > span / 4.0 && by > farthestBy) {
                farthestBy = by;
                farthest = peak.wavelength;
            }
        }
        if (farthest)
            text += "uwaga: linie profilu leżą daleko poza skrajnymi punktami (najdalsza przy " +
                    FormatNumber(calibration.Wavelength(*farthest), 1) +
                    " nm): skala jest tam tylko przedłużona i może się mylić; dodaj punkt bliżej "
                    "nich\n";
    }

    // A point on two lines run together: its peak much wider than those of the others.
    if (points.size() >= 3) {
        std::vector<double> widths;
        // A width of 0, where no peak could be measured, is left out of the other points'
        // comparisons.
        for (const ReferencePoint& p : points) widths.push_back(PeakWidthAt(profile, p.position));
        for (std::size_t i = 0; i < points.size(); ++i) {
            std::vector<double> others;
            for (std::size_t j = 0; j < points.size(); ++j)
                if (j != i && widths[j] > 0.0) others.push_back(widths[j]);
            // At least two other measured widths are needed for a median.
            if (others.size() < 2) continue;
            const double typical = Median(others);
            // Widths 5, 5, 6 and 12 give, for the 12, a median of 5 for the others, and 12 > 8
            // warns.
            if (widths[i] > 1.6 * typical)
                text += "uwaga: punkt " + std::to_string(i + 1) + " leży na szczycie szerokim na " +
                        FormatNumber(widths[i], 1) + " " + positionUnit + ", a pozostałe na " +
                        FormatNumber(typical, 1) + " " + positionUnit +
                        ": to chyba dwie zlane linie, a jego środek leży między nimi; sprawdź ten "
                        "punkt\n";
        }
    }
    return text;
}

std::string FormatNumber(double value, int decimals) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
    // Rounded as the number is written, not as it is stored: 546.0735 (stored a hair below) is
    // 546.074 with three decimals, as every other table of the program rounds it. From the
    // shortest decimal that reads back as the value, half away from zero.
    // A number too long for plain digits (1e308 would take 309) in the shortest general form.
    char text[400];
    // to_chars in fixed form without a precision writes the shortest digits that read back as the
    // value.
    const auto shortest = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    // Magnitudes of 1e60 or more, or a failed write, fall back to the general form.
    if (shortest.ec != std::errc() || std::fabs(value) >= 1e60) {
        const auto general = std::to_chars(text, text + sizeof text, value);
        return std::string(text, general.ptr);
    }
    std::string result(text, shortest.ptr);
    const bool negative = !result.empty() && result.front() == '-';
    if (negative) result.erase(0, 1);
    const std::size_t point = result.find('.');
    decimals = std::max(decimals, 0);
    if (point != std::string::npos &&
        result.size() - point - 1 > static_cast<std::size_t>(decimals)) {
        const std::size_t cut = point + 1 + static_cast<std::size_t>(decimals);
        // The sign has been removed, so rounding up the magnitude is half away from zero: 2.345 to
        // two decimals gives 2.35.
        const bool up = result[cut] >= '5';
        result.erase(cut);
        if (up) {
            std::size_t i = result.size();
            while (i > 0) {
                --i;
                if (result[i] == '.') continue;
                // The carry passes over the point and through nines: 9.96 to one decimal becomes
                // "10.0", and later "10".
                if (result[i] != '9') {
                    ++result[i];
                    break;
                }
                result[i] = '0';
                if (i == 0) result.insert(result.begin(), '1');
            }
        }
    }
    // Zeros are stripped only after a point, so "100" keeps its zeros.
    if (result.find('.') != std::string::npos) {
        result.erase(result.find_last_not_of('0') + 1);
        if (result.back() == '.') result.pop_back();
    }
    // A value that rounds to zero loses its minus sign: −0.004 to two decimals gives "0".
    if (negative && result.find_first_not_of("0.") != std::string::npos) result.insert(0, "-");
    return result;
}

std::string SpectrumTable(const Spectrum& nanometres, char separator) {
    std::string text = "wavelength_nm";
    text += separator;
    text += "intensity\n";
    // Reserves about 24 characters per row.
    text.reserve(text.size() + nanometres.Size() * 24);
    // A number too long for the buffer in the asked form (a wavelength of 1e100 nm with four
    // decimals) is written in the shortest form that reads back the same.
    const auto append = [&text](double value, std::chars_format format, int precision) {
        char number[64];
        auto written = std::to_chars(number, number + sizeof number, value, format, precision);
        if (written.ec != std::errc())
            written = std::to_chars(number, number + sizeof number, value);
        text.append(number, written.ptr);
    };
    for (std::size_t i = 0; i < nanometres.Size(); ++i) {
        // Wavelengths get four decimals and intensities ten significant digits.
        append(nanometres.x[i], std::chars_format::fixed, 4);
        text += separator;
        append(nanometres.y[i], std::chars_format::general, 10);
        text += '\n';
    }
    return text;
}

std::string DescribeFit(const Calibration& calibration, const std::vector<ReferencePoint>& points,
                        const char* positionName) {
    std::string text;
    // Degree 0 with two coefficients is FitCorrection's shift form. Its first coefficient is
    // centre + shift, so subtracting centre leaves the shift.
    if (calibration.degree == 0 && calibration.coefficients.size() == 2)
        text += "przesunięcie skali: " +
                FormatNumber(calibration.coefficients[0] - calibration.centre, 4) + " nm\n";
    else
        text += "stopień wielomianu: " + std::to_string(calibration.degree) + " (z " +
                std::to_string(points.size()) +
                (points.size() >= 3 ? " punktów; stopień najwyżej o 2 mniejszy od ich liczby, żeby "
                                      "reszty sprawdzały skalę)\n"
                                    : " punktów: prosta)\n");
    // Rows stop at whichever is shorter, the points or the residuals.
    for (std::size_t i = 0; i < points.size() && i < calibration.residuals.size(); ++i)
        text += "punkt " + std::to_string(i + 1) + ": " + positionName + " " +
                FormatNumber(points[i].position, 3) + " -> " +
                FormatNumber(points[i].wavelength, 4) + " nm, reszta " +
                FormatNumber(calibration.residuals[i], 4) + " nm\n";
    // The RMS is the one Finish stored, over all the fitted points.
    text += "RMS: " + FormatNumber(calibration.rms, 4) + " nm\n";
    return text;
}

}  // namespace measure
