/*
 * Derives an instrument's response from a lamp spectrum and applies it to later spectra.
 * MakeResponse divides the lamp by a peak-normalised Planck curve, SmoothBroad finds the broad
 * shape of that ratio, and the shape scaled to 1 at its peak becomes the Response. SmoothBroad
 * uses a running median, then rounds of tricube-weighted local quadratic fits with outlying
 * samples masked. Its window statistics are computed only at every stride-th sample, using the
 * forward-moving Reach window, and FillGaps draws the rest in. ApplyResponse divides spectra by
 * Response::At, and ResponseTable, ReadResponse and ResponseFromTable write and read the curve as
 * a two-column table.
 */
#include "measure/Response.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "measure/Calibration.h"
#include "measure/Colour.h"
#include "measure/TextReader.h"

namespace measure {
namespace {

// Marks samples not yet computed, which FillGaps later draws in.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Masked samples take this many neighbours on each side with them: a line's wings.
constexpr std::size_t kWings = 2;

// The bands the Earth's air absorbs in, nm: where a spectrum taken through the sky may dip.
struct Telluric {
    double low;
    double high;
    const char* name;
};
// MakeResponse names a band to the user when enough of the samples inside it were masked.
constexpr Telluric kTelluric[] = {
    {686.0, 695.0, "pasmo B tlenu (687 nm)"}, {716.0, 734.0, "para wodna (720 nm)"},
    {759.0, 771.0, "pasmo A tlenu (760 nm)"}, {810.0, 835.0, "para wodna (820 nm)"},
    {895.0, 985.0, "para wodna (930 nm)"},
};

// The window [first, last] of samples within `half` of x[i], moved along as i grows.
struct Reach {
    // Both ends only move forward, so one Reach serves a single pass with non-decreasing i. A new
    // pass needs a fresh Reach.
    std::size_t first = 0;
    std::size_t last = 0;
    // x must be ascending. `last` first catches up to i, so the window always holds i, and the
    // whole pass is linear in the number of samples.
    void Follow(const std::vector<double>& x, std::size_t i, double half) {
        if (last < i) last = i;
        while (first < i && x[i] - x[first] > half) ++first;
        while (last + 1 < x.size() && x[last + 1] - x[i] <= half) ++last;
    }
};

// The local statistics are taken at every stride-th sample (and the last), a sixteenth of a
// window apart, and drawn straight between: a curve as smooth as the window changes too little
// over that step to tell, and the work falls with the stride.
std::size_t Stride(const std::vector<double>& x, double half) {
    // x must not be empty; SmoothBroad checks kMinPoints before calling this.
    const double span = x.back() - x.front();
    if (!(span > 0.0)) return 1;
    // Example: 1000 samples over 400 nm with half = 10 gives 1000 · 20 / 400 = 50 samples per
    // window and a stride of 3.
    const double perWindow = static_cast<double>(x.size()) * 2.0 * half / span;
    return std::max<std::size_t>(1, static_cast<std::size_t>(perWindow / 16.0));
}

bool Taken(std::size_t i, std::size_t n, std::size_t stride) {
    // The last sample is always taken, so FillGaps has a value at the right end.
    return i % stride == 0 || i + 1 == n;
}

// Reorders `values`. For an even count it returns the upper of the two middle values, e.g. the
// third smallest of four.
double Median(std::vector<double>& values) {
    if (values.empty()) return kNaN;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The local quadratic fit at every stride-th sample over the window, masked samples left out;
// NaN elsewhere and where nothing within the window is unmasked.
std::vector<double> LocalQuadratic(const std::vector<double>& x, const std::vector<double>& y,
                                   const std::vector<std::uint8_t>& masked, double half,
                                   std::size_t stride) {
    const std::size_t n = x.size();
    std::vector<double> fitted(n, kNaN);
    Reach reach;
    for (std::size_t i = 0; i < n; ++i) {
        if (!Taken(i, n, stride)) continue;
        reach.Follow(x, i, half);
        // Sums of w·u^k (k 0..4) and w·u^k·y (k 0..2), u the distance in halves of the window.
        double s[5] = {};
        double t[3] = {};
        std::size_t used = 0;
        for (std::size_t j = reach.first; j <= reach.last; ++j) {
            if (masked[j]) continue;
            // u lies in [-1, 1] across the window.
            const double u = (x[j] - x[i]) / half;
            // Tricube weight: w = (1 − |u|³)³, 1 at the centre and 0 at the window's edges.
            const double a = 1.0 - std::abs(u) * std::abs(u) * std::abs(u);
            const double w = a * a * a;
            // Samples at the very edge weigh nothing and do not count as used.
            if (!(w > 0.0)) continue;
            ++used;
            double power = w;
            // `power` runs through w·u^k, so one loop fills both sum arrays.
            for (int k = 0; k < 5; ++k) {
                s[k] += power;
                if (k < 3) t[k] += power * y[j];
                power *= u;
            }
        }
        if (used == 0) continue;
        // The quadratic's value at u = 0 by Cramer's rule; a line or a mean where the points
        // cannot hold a quadratic.
        const double det = s[0] * (s[2] * s[4] - s[3] * s[3]) - s[1] * (s[1] * s[4] - s[3] * s[2]) +
                           s[2] * (s[1] * s[3] - s[2] * s[2]);
        const double scale = s[0] * s[2] * s[4];
        // The threshold is relative to the diagonal product, so near-singular cases fall back
        // instead of dividing by a tiny determinant. An example is all used points at nearly the
        // same u.
        if (used >= 3 && std::abs(det) > 1e-9 * scale) {
            fitted[i] = (t[0] * (s[2] * s[4] - s[3] * s[3]) - s[1] * (t[1] * s[4] - s[3] * t[2]) +
                         s[2] * (t[1] * s[3] - s[2] * t[2])) /
                        det;
            continue;
        }
        // Fallback: the intercept of a weighted straight line, or the weighted mean when even that
        // is degenerate.
        const double lineDet = s[0] * s[2] - s[1] * s[1];
        fitted[i] = used >= 2 && std::abs(lineDet) > 1e-9 * s[0] * s[2]
                        ? (t[0] * s[2] - s[1] * t[1]) / lineDet
                        : t[0] / s[0];
    }
    return fitted;
}

// Gaps (NaN) drawn straight between their neighbours, held level beyond the ends. False when
// there is no value at all.
bool FillGaps(const std::vector<double>& x, std::vector<double>& y) {
    // previous == size means no value has been seen yet.
    std::size_t previous = y.size();
    for (std::size_t i = 0; i < y.size(); ++i) {
        if (std::isnan(y[i])) continue;
        if (previous == y.size()) {
            // The leading gap is held at the first value.
            for (std::size_t k = 0; k < i; ++k) y[k] = y[i];
        } else if (i > previous + 1) {
            // Linear interpolation between the values on either side of the gap.
            for (std::size_t k = previous + 1; k < i; ++k)
                y[k] = y[previous] +
                       (y[i] - y[previous]) * (x[k] - x[previous]) / (x[i] - x[previous]);
        }
        previous = i;
    }
    // Nothing but NaN: y is left as it was.
    if (previous == y.size()) return false;
    for (std::size_t k = previous + 1; k < y.size(); ++k) y[k] = y[previous];
    return true;
}

}  // namespace

std::size_t BroadShape::MaskedCount() const {
    return static_cast<std::size_t>(std::count(masked.begin(), masked.end(), 1));
}

BroadShape SmoothBroad(const std::vector<double>& x, const std::vector<double>& y,
                       const BroadSmoothing& settings) {
    BroadShape shape;
    const std::size_t n = std::min(x.size(), y.size());
    // Returns an empty shape; MakeResponse treats empty y as failure.
    if (n < kMinPoints || !(settings.window > 0.0)) return shape;
    const double half = settings.window / 2.0;
    // Starts unmasked, which the first round's comparison relies on.
    shape.masked.assign(n, 0);

    // The running median: lines narrower than half the window do not move it.
    const std::size_t stride = Stride(x, half);
    shape.y.assign(n, kNaN);
    std::vector<double> scratch;
    Reach reach;
    for (std::size_t i = 0; i < n; ++i) {
        if (!Taken(i, n, stride)) continue;
        reach.Follow(x, i, half);
        // Copied, because Median reorders what it is given.
        scratch.assign(y.begin() + static_cast<std::ptrdiff_t>(reach.first),
                       y.begin() + static_cast<std::ptrdiff_t>(reach.last) + 1);
        shape.y[i] = Median(scratch);
    }
    FillGaps(x, shape.y);

    std::vector<double> residual(n);
    std::vector<std::uint8_t> outlying(n);
    for (int round = 0; round < settings.rounds; ++round) {
        // Residuals are against the current shape: the median in the first round, the previous fit
        // afterwards.
        for (std::size_t i = 0; i < n; ++i) residual[i] = y[i] - shape.y[i];
        // The local scatter: the median absolute residual over the window, as a standard
        // deviation.
        reach = Reach{};
        // Reach was reset just above because Follow only moves forward.
        std::vector<double> sigma(n, kNaN);
        for (std::size_t i = 0; i < n; ++i) {
            if (!Taken(i, n, stride)) continue;
            reach.Follow(x, i, half);
            scratch.clear();
            for (std::size_t j = reach.first; j <= reach.last; ++j)
                scratch.push_back(std::abs(residual[j]));
            // 1.4826 turns a median absolute deviation into a standard deviation for Gaussian
            // noise.
            sigma[i] = 1.4826 * Median(scratch);
        }
        FillGaps(x, sigma);
        for (std::size_t i = 0; i < n; ++i)
            outlying[i] = sigma[i] > 0.0 && std::abs(residual[i]) > settings.clip * sigma[i];
        std::vector<std::uint8_t> masked(n, 0);
        // Each outlier masks its wings too. Example: an outlier at 10 masks 8 to 12, clamped at
        // both ends.
        for (std::size_t i = 0; i < n; ++i) {
            if (!outlying[i]) continue;
            const std::size_t from = i >= kWings ? i - kWings : 0;
            const std::size_t to = std::min(n - 1, i + kWings);
            for (std::size_t k = from; k <= to; ++k) masked[k] = 1;
        }
        // The fit is of the raw y, with masked samples excluded, not of the residuals.
        std::vector<double> fitted = LocalQuadratic(x, y, masked, half, stride);
        // When every window is fully masked, the previous round's shape and mask are kept.
        if (!FillGaps(x, fitted)) break;
        // In round 0 the residuals came from the median, so matching the initial all-zero mask
        // does not yet mean the fits agree.
        const bool settled = masked == shape.masked && round > 0;
        shape.y = std::move(fitted);
        shape.masked = std::move(masked);
        if (settled) break;
    }
    return shape;
}

double Response::At(double nanometres) const {
    // nm must be ascending with `value` the same size. A NaN argument fails the range test and
    // gives 0.
    if (nm.empty() || !(nanometres >= nm.front() && nanometres <= nm.back())) return 0.0;
    const auto above = std::lower_bound(nm.begin(), nm.end(), nanometres);
    const std::size_t k = static_cast<std::size_t>(above - nm.begin());
    // Only reached when the argument equals the first wavelength.
    if (k == 0) return value.front();
    // nm[k − 1] < nanometres ≤ nm[k] here, so the division has a non-zero denominator. An exact
    // sample gives f = 1.
    const double f = (nanometres - nm[k - 1]) / (nm[k] - nm[k - 1]);
    return value[k - 1] + (value[k] - value[k - 1]) * f;
}

Result<Response> MakeResponse(const Spectrum& lamp, double kelvin,
                              const BroadSmoothing& smoothing) {
    // Written as a negation so that NaN is refused.
    if (!(kelvin >= kLowestKelvin && kelvin <= kHighestKelvin))
        return Problem{"Temperatura barwowa lampy musi wynosić od " +
                       FormatNumber(kLowestKelvin, 0) + " do " + FormatNumber(kHighestKelvin, 0) +
                       " K."};
    if (lamp.Size() < kMinPoints)
        return Problem{"Widmo lampy ma za mało punktów, by wyznaczyć charakterystykę."};
    // Assumes x ascending, so front() is the shortest wavelength.
    if (!(lamp.x.front() >= kShortestLampNm))
        return Problem{"Widmo lampy sięga " + FormatNumber(lamp.x.front(), 1) +
                       " nm; lampa żarowa nie świeci poniżej " + FormatNumber(kShortestLampNm, 0) +
                       " nm — sprawdź kalibrację."};
    // Divided by Planck's curve scaled to 1 at its largest over the spectrum, so the ratio keeps
    // the spectrum's magnitude.
    double planckPeak = 0.0;
    // Example: at 2900 K Planck's curve still rises through 400–700 nm, so the peak is at 700 nm,
    // where the ratio equals lamp.y.
    for (const double nm : lamp.x) planckPeak = std::max(planckPeak, PlanckRadiance(nm, kelvin));
    if (!(planckPeak > 0.0))
        return Problem{"Widmo lampy leży poza zakresem, w którym lampa świeci."};
    std::vector<double> ratio(lamp.Size());
    for (std::size_t i = 0; i < lamp.Size(); ++i)
        ratio[i] = lamp.y[i] / (PlanckRadiance(lamp.x[i], kelvin) / planckPeak);
    const BroadShape shape = SmoothBroad(lamp.x, ratio, smoothing);
    if (shape.y.empty())
        return Problem{"Nie udało się wygładzić widma lampy: za mało punktów bez linii."};
    // The peak of the shape, not of the raw ratio, so a single bright line cannot set the scale.
    const double peak = *std::max_element(shape.y.begin(), shape.y.end());
    if (!(peak > 0.0) || !std::isfinite(peak))
        return Problem{
            "Widmo lampy nie ma światła (wszędzie zero lub mniej); sprawdź, czy to "
            "nagranie oświetlonej lampy."};

    Response response;
    response.kelvin = kelvin;
    response.nm = lamp.x;
    response.value.resize(shape.y.size());
    for (std::size_t i = 0; i < shape.y.size(); ++i)
        response.value[i] = std::max(0.0, shape.y[i] / peak);
    std::vector<double> deviations;
    // Relative deviations from the shape, unmasked samples only. With none at all, scatter is 1.0
    // and reads as uncertain.
    for (std::size_t i = 0; i < shape.y.size(); ++i)
        if (!shape.masked[i] && shape.y[i] > 0.0)
            deviations.push_back(std::abs(ratio[i] / shape.y[i] - 1.0));
    response.scatter = deviations.empty() ? 1.0 : 1.4826 * Median(deviations);
    response.maskedShare =
        static_cast<double>(shape.MaskedCount()) / static_cast<double>(shape.y.size());
    if (const std::size_t masked = shape.MaskedCount(); masked > 0) {
        response.notes.push_back("pominięto " +
                                 CountWithNoun(masked, "próbkę", "próbki", "próbek") +
                                 " odstających od gładkiego przebiegu (linie, szum)");
        std::string bands;
        for (const Telluric& band : kTelluric) {
            std::size_t inside = 0;
            std::size_t hit = 0;
            for (std::size_t i = 0; i < lamp.Size(); ++i)
                if (lamp.x[i] >= band.low && lamp.x[i] <= band.high) {
                    ++inside;
                    hit += shape.masked[i];
                }
            // A band is listed when at least a quarter of its samples were masked; e.g. 5 of 20
            // qualifies.
            if (inside > 0 && hit * 4 >= inside)
                bands += (bands.empty() ? "" : ", ") + std::string(band.name);
        }
        if (!bands.empty()) response.notes.push_back("pasma atmosfery wśród pominiętych: " + bands);
    }
    return response;
}

std::string DescribeCertainty(const Response& response) {
    const std::string scatter = FormatNumber(100.0 * response.scatter, 1) + " %";
    std::string text;
    // Thresholds: under 3 % is sure, under 10 % fairly sure, otherwise unsure.
    if (response.scatter < 0.03)
        text = "charakterystyka pewna: rozrzut nagrania wokół gładkiego przebiegu " + scatter;
    else if (response.scatter < 0.10)
        text = "charakterystyka dość pewna: rozrzut nagrania " + scatter +
               "; dłuższe naświetlenie lub kilka nagrań ją poprawi";
    else
        text = "charakterystyka niepewna: nagranie zbyt zaszumione (rozrzut " + scatter + ")";
    // More than a fifth masked adds a warning that the lamp may not be incandescent.
    if (response.maskedShare > 0.2)
        text += "; wiele linii w nagraniu — to może nie być lampa żarowa";
    return text;
}

Spectrum CorrectedSpectrum::Kept() const {
    Spectrum kept;
    kept.unit = spectrum.unit;
    for (std::size_t i = 0; i < spectrum.Size(); ++i) {
        if (leftOut[i]) continue;
        kept.x.push_back(spectrum.x[i]);
        kept.y.push_back(spectrum.y[i]);
        // `saturated` is copied only when the spectrum carries it; `leftOut` must match the
        // spectrum's size.
        if (!spectrum.saturated.empty()) kept.saturated.push_back(spectrum.saturated[i]);
    }
    return kept;
}

std::size_t CorrectedSpectrum::LeftOutCount() const {
    return static_cast<std::size_t>(std::count(leftOut.begin(), leftOut.end(), 1));
}

CorrectedSpectrum ApplyResponse(const Spectrum& nanometres, const Response& response,
                                double floor) {
    CorrectedSpectrum corrected;
    corrected.spectrum = nanometres;
    corrected.leftOut.assign(nanometres.Size(), 0);
    for (std::size_t i = 0; i < nanometres.Size(); ++i) {
        const double value = response.At(nanometres.x[i]);
        // The response is already 1 at its peak, so `floor` is compared directly as a share. value
        // > 0 keeps a zero or negative floor from dividing by zero. Samples outside the response's
        // range get 0 from At and are left out.
        if (value >= floor && value > 0.0)
            corrected.spectrum.y[i] = nanometres.y[i] / value;
        else
            corrected.leftOut[i] = 1;
    }
    return corrected;
}

std::string ResponseTable(const Response& response) {
    std::string text =
        "# Tarnevik: charakterystyka widmowa przyrz\xC4\x85"
        "du (czu\xC5\x82o\xC5\x9B\xC4\x87 "
        "wzgl\xC4\x99"
        "dna, 1 w szczycie)\n";
    // Without a temperature the line is omitted. ReadResponse finds the temperature from this
    // line's wording.
    if (response.kelvin > 0.0)
        text += "# z lampy o temperaturze barwowej " + FormatNumber(response.kelvin, 0) +
                " K; widmo skorygowane = zmierzone / charakterystyka\n";
    text += "wavelength_nm,response\n";
    for (std::size_t i = 0; i < response.nm.size(); ++i)
        text += FormatNumber(response.nm[i], 4) + "," + FormatNumber(response.value[i], 6) + "\n";
    return text;
}

Result<Response> ReadResponse(std::string_view text) {
    const Result<TextSpectrum> read = ReadSpectrumText(text);
    if (!read) return Problem{read.Message()};
    Result<Response> response = ResponseFromTable(read->spectrum);
    if (!response) return response;
    // "temperaturze barwowej 2900 K" in its comment.
    const std::string_view mark = "temperaturze barwowej ";
    // Only the first occurrence counts. The number runs up to the next space, e.g. "2900" from "…
    // barwowej 2900 K; …". If it does not parse, kelvin stays 0.
    if (const std::size_t at = text.find(mark); at != std::string_view::npos) {
        std::string_view rest = text.substr(at + mark.size());
        rest = rest.substr(0, rest.find(' '));
        if (const auto kelvin = ParseNumber(rest, false)) response->kelvin = *kelvin;
    }
    return response;
}

Result<Response> ResponseFromTable(const Spectrum& table) {
    if (table.unit != AxisUnit::Unknown && !IsWavelengthUnit(table.unit))
        return Problem{"Charakterystyka musi mieć w pierwszej kolumnie długość fali."};
    Response response;
    double peak = 0.0;
    for (std::size_t i = 0; i < table.Size(); ++i) {
        // Checked on the raw values, before any scaling.
        if (table.y[i] < 0.0)
            return Problem{"Charakterystyka ma wartość ujemną przy " + FormatNumber(table.x[i], 4) +
                           "; czułość nie bywa ujemna."};
        peak = std::max(peak, table.y[i]);
    }
    if (!(peak > 0.0)) return Problem{"Charakterystyka nie ma żadnej wartości dodatniej."};
    // An unknown unit is taken as nm.
    const AxisUnit unit = table.unit == AxisUnit::Unknown ? AxisUnit::Nanometre : table.unit;
    for (std::size_t i = 0; i < table.Size(); ++i) {
        // The rows are not sorted here, though At relies on ascending wavelengths. scatter and
        // maskedShare stay 0 for a read response.
        response.nm.push_back(ToNanometres(table.x[i], unit));
        response.value.push_back(table.y[i] / peak);
    }
    return response;
}

}  // namespace measure
