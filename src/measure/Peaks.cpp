#include "measure/Peaks.h"

#include <algorithm>
#include <cmath>

#include "measure/TextReader.h"

namespace measure {
namespace {

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    double value = *middle;
    if (values.size() % 2 == 0) value = (value + *std::max_element(values.begin(), middle)) / 2.0;
    return value;
}

// The axis at a fractional sample index.
double AxisAt(const std::vector<double>& x, double index) {
    const double last = static_cast<double>(x.size() - 1);
    if (!(index > 0.0)) return x.front();
    if (!(index < last)) return x.back();
    const auto i = static_cast<std::size_t>(index);
    const double f = index - static_cast<double>(i);
    return PositionBetween(x[i], x[i + 1], f);
}

std::string PartName(std::size_t index) { return "pozycja " + std::to_string(index) + ": "; }

// For every sample, the lowest point between it and the nearest higher sample on one side (before
// it, or after it when `backward`), or the end, in one pass: a stack of the samples not yet passed
// by a higher one, each with the lowest point between it and the one below it on the stack. Every
// sample enters and leaves the stack once, so the search takes time in proportion to the samples,
// however many peaks there are.
std::vector<double> LowestBefore(const std::vector<double>& s, bool backward) {
    struct Entry {
        double value;
        double lowestBelow;  // between this entry and the one below it
    };
    const std::size_t n = s.size();
    std::vector<Entry> stack;
    std::vector<double> lowest(n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = backward ? n - 1 - k : k;
        const double value = s[i];
        double low = HUGE_VAL;
        while (!stack.empty() && !(stack.back().value > value)) {
            low = std::min({low, stack.back().value, stack.back().lowestBelow});
            stack.pop_back();
        }
        lowest[i] = std::min(low, value);
        stack.push_back({value, low});
    }
    return lowest;
}

// The peak whose top is sample `top` of the smoothed profile `s`: its width at half height and
// its centre. The part above half height ends at the latest at the lowest point on either side,
// which is at or below half height, so it never reaches past a higher sample.
Peak MeasurePeak(const std::vector<double>& x, const std::vector<double>& s, std::size_t top,
                 double prominence) {
    const std::size_t n = s.size();
    const double peak = s[top];
    const double half = peak - prominence / 2.0;
    std::size_t left = top;
    std::size_t right = top;
    while (left > 0 && s[left - 1] > half) --left;
    while (right + 1 < n && s[right + 1] > half) ++right;
    // Where the profile crosses half height, between samples.
    const auto crossing = [&](std::size_t inside, std::size_t outside) {
        const double a = s[inside] - half;
        const double b = half - s[outside];
        const double f = a + b > 0.0 ? a / (a + b) : 0.0;
        const double from = static_cast<double>(inside);
        const double to = static_cast<double>(outside);
        return AxisAt(x, from + (to - from) * f);
    };
    const double lowEdge = left > 0 ? crossing(left, left - 1) : x[left];
    const double highEdge = right + 1 < n ? crossing(right, right + 1) : x[right];

    Peak found;
    found.height = prominence;
    found.width = std::max(highEdge - lowEdge, 0.0);
    if (right - left + 1 >= 5) {
        found.wavelength = CentreAbove(x, s, left, right, half, x[top]);
    } else if (top > 0 && top + 1 < n) {
        const double a = s[top - 1];
        const double b = s[top];
        const double c = s[top + 1];
        const double denominator = a - 2.0 * b + c;
        double offset = denominator < 0.0 ? 0.5 * (a - c) / denominator : 0.0;
        offset = std::clamp(offset, -0.5, 0.5);
        found.wavelength = AxisAt(x, static_cast<double>(top) + offset);
    } else {
        found.wavelength = x[top];
    }
    return found;
}

// The typical width from the narrower half of the peaks, so that a few bands cannot raise it;
// the peaks wider than `bandWidth` times it marked as bands, and the typical width taken again
// from the others.
void MarkBands(PeakSearch& search, double bandWidth) {
    std::vector<double> widths;
    for (const Peak& peak : search.peaks)
        if (peak.width > 0.0) widths.push_back(peak.width);
    std::sort(widths.begin(), widths.end());
    if (widths.empty()) return;
    widths.resize((widths.size() + 1) / 2);
    search.resolution = Median(widths);
    for (Peak& peak : search.peaks)
        peak.band = search.peaks.size() > 1 && peak.width > bandWidth * search.resolution;
    widths.clear();
    for (const Peak& peak : search.peaks)
        if (!peak.band && peak.width > 0.0) widths.push_back(peak.width);
    if (!widths.empty()) search.resolution = Median(widths);
}

}  // namespace

std::vector<double> SmoothSavitzkyGolay(const std::vector<double>& y, int window) {
    const int half = std::max(1, window / 2);
    const std::size_t n = y.size();
    std::vector<double> smoothed = y;
    const auto h = static_cast<std::size_t>(half);
    if (n < 2 * h + 1) return smoothed;
    // The quadratic filter's weights: (3(3m² + 3m − 1) − 15 i²) / ((2m + 1)(4m² + 4m − 3)).
    const double m = half;
    const double norm = (2.0 * m + 1.0) * (4.0 * m * m + 4.0 * m - 3.0);
    std::vector<double> weights;
    for (int i = -half; i <= half; ++i)
        weights.push_back((3.0 * (3.0 * m * m + 3.0 * m - 1.0) - 15.0 * i * i) / norm);
    for (std::size_t i = h; i + h < n; ++i) {
        double sum = 0.0;
        for (std::size_t k = 0; k < weights.size(); ++k) sum += weights[k] * y[i - h + k];
        smoothed[i] = sum;
    }
    return smoothed;
}

double NoiseLevel(const std::vector<double>& y) {
    if (y.size() < 2) return 0.0;
    std::vector<double> steps;
    steps.reserve(y.size() - 1);
    for (std::size_t i = 1; i < y.size(); ++i) steps.push_back(std::fabs(y[i] - y[i - 1]));
    // For Gaussian noise of deviation s a difference has deviation s·√2, and its absolute value
    // the median 0.6745·s·√2.
    double noise = Median(steps) / (0.6745 * std::sqrt(2.0));
    if (noise > 0.0) return noise;
    // Quantised samples that mostly repeat: the mean step instead (the mean absolute value of a
    // difference is s·2/√π).
    double total = 0.0;
    for (const double step : steps) total += step;
    return total / static_cast<double>(steps.size()) * std::sqrt(M_PI) / 2.0;
}

PeakSearch FindPeaks(const Spectrum& nanometres, const PeakSettings& settings) {
    PeakSearch search;
    const std::size_t n = nanometres.Size();
    if (n < kMinPoints || nanometres.y.size() != n) return search;
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(nanometres.x[i]) || !std::isfinite(nanometres.y[i])) return search;
    search.x = nanometres.x;
    const int window = std::max(3, settings.smoothing | 1);
    search.level = SmoothSavitzkyGolay(nanometres.y, window);
    search.noise = NoiseLevel(nanometres.y);
    const double factor =
        std::isfinite(settings.threshold) ? std::max(settings.threshold, 0.0) : 5.0;
    search.threshold = factor * search.noise;
    if (!(search.noise > 0.0)) return search;  // a flat profile has no peaks
    const std::vector<double>& s = search.level;
    const std::vector<double> lowestLeft = LowestBefore(s, false);
    const std::vector<double> lowestRight = LowestBefore(s, true);

    for (std::size_t i = 1; i + 1 < n; ++i) {
        if (!(s[i] > s[i - 1])) continue;
        // The top, or the middle of a flat top.
        std::size_t end = i;
        while (end + 1 < n && s[end + 1] == s[i]) ++end;
        if (end + 1 >= n || !(s[end + 1] < s[i])) {
            i = end;
            continue;
        }
        const std::size_t top = (i + end) / 2;
        // The lowest point on each side before a higher sample (or the end).
        const double prominence = s[top] - std::max(lowestLeft[i], lowestRight[end]);
        i = end;
        if (!(prominence >= search.threshold) || !(prominence > 0.0)) continue;
        search.peaks.push_back(MeasurePeak(search.x, s, top, prominence));
    }
    MarkBands(search, settings.bandWidth);
    return search;
}

bool ShowsSignal(const PeakSearch& search, double nm, double halfWidth) {
    if (search.x.empty()) {
        for (const Peak& peak : search.peaks)
            if (std::fabs(peak.wavelength - nm) <= halfWidth) return true;
        return false;
    }
    const double reach = halfWidth + 3.0 * std::max(search.resolution, halfWidth);
    const auto from = std::lower_bound(search.x.begin(), search.x.end(), nm - reach);
    const auto to = std::upper_bound(search.x.begin(), search.x.end(), nm + reach);
    if (from == to) return false;
    double top = -HUGE_VAL;
    double ground = HUGE_VAL;
    for (auto it = from; it != to; ++it) {
        const double value = search.level[static_cast<std::size_t>(it - search.x.begin())];
        ground = std::min(ground, value);
        if (std::fabs(*it - nm) <= halfWidth) top = std::max(top, value);
    }
    return top - ground >= search.threshold;
}

double MatchTolerance(double calibrationRms, double peakWidth) {
    const double rms = std::isfinite(calibrationRms) ? std::fabs(calibrationRms) : 0.0;
    const double width = std::isfinite(peakWidth) && peakWidth > 0.0 ? peakWidth / 3.0 : 0.5;
    return std::max(0.05, 2.0 * rms + width);
}

Result<std::vector<double>> ParseWavelengthList(std::string_view text) {
    // Parts between semicolons, blanks and line ends.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size() || text[i] == ';' || text[i] == ' ' || text[i] == '\t' ||
                         text[i] == '\n' || text[i] == '\r';
        if (!end) continue;
        if (i > start) parts.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    std::vector<double> wavelengths;
    std::size_t index = 0;
    for (const std::string_view part : parts) {
        const std::size_t commas =
            static_cast<std::size_t>(std::count(part.begin(), part.end(), ','));
        const bool decimalComma = commas == 1 && part.find('.') == std::string_view::npos;
        std::vector<std::string_view> numbers;
        if (decimalComma || commas == 0) {
            numbers.push_back(part);
        } else {
            std::size_t from = 0;
            for (std::size_t i = 0; i <= part.size(); ++i) {
                if (i < part.size() && part[i] != ',') continue;
                numbers.push_back(part.substr(from, i - from));
                from = i + 1;
            }
        }
        for (const std::string_view number : numbers) {
            ++index;
            const auto value = ParseNumber(number, decimalComma);
            if (!value)
                return Problem{PartName(index) + QuoteForMessage(number) +
                               " nie jest długością fali w nm"};
            if (!(*value > 0.0))
                return Problem{PartName(index) + "długość fali musi być większa od zera"};
            wavelengths.push_back(*value);
        }
    }
    if (wavelengths.empty()) return Problem{"nie podano żadnej długości fali"};
    return wavelengths;
}

PeakSearch TypedPeaks(const std::vector<double>& wavelengths) {
    PeakSearch search;
    for (const double nm : wavelengths)
        if (std::isfinite(nm) && nm > 0.0) search.peaks.push_back({nm, 1.0, 0.0, false});
    std::sort(search.peaks.begin(), search.peaks.end(),
              [](const Peak& a, const Peak& b) { return a.wavelength < b.wavelength; });
    return search;
}

}  // namespace measure
