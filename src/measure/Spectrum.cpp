#include "measure/Spectrum.h"

#include <algorithm>
#include <cmath>

#include "platform/Messages.h"

namespace measure {

const char* UnitName(AxisUnit unit) {
    switch (unit) {
        case AxisUnit::Nanometre:
            return "nm";
        case AxisUnit::Angstrom:
            return "\xC3\x85";
        case AxisUnit::Micrometre:
            return "\xC2\xB5m";
        case AxisUnit::Pixel:
            return "px";
        case AxisUnit::Unknown:
            break;
    }
    return "?";
}

bool IsWavelengthUnit(AxisUnit unit) {
    return unit == AxisUnit::Nanometre || unit == AxisUnit::Angstrom ||
           unit == AxisUnit::Micrometre;
}

double ToNanometres(double value, AxisUnit unit) {
    switch (unit) {
        case AxisUnit::Angstrom:
            return value / 10.0;
        case AxisUnit::Micrometre:
            return value * 1000.0;
        default:
            return value;
    }
}

std::size_t Spectrum::SaturatedCount() const {
    return static_cast<std::size_t>(
        std::count_if(saturated.begin(), saturated.end(), [](std::uint8_t s) { return s != 0; }));
}

double PositionBetween(double a, double b, double f) {
    // A blend of the two rather than a + (b - a)·f: b - a leaves the range of doubles when a and
    // b lie far apart on both sides of zero.
    const double position = (1.0 - f) * a + f * b;
    if (std::isnan(position)) return a;
    return std::clamp(position, std::min(a, b), std::max(a, b));
}

double CentreAbove(const std::vector<double>& x, const std::vector<double>& y, std::size_t from,
                   std::size_t to, double level, double fallback) {
    // A running weighted mean: each sample moves the mean its share of the weight so far towards
    // its position, so no sum of weights times positions can leave the range of doubles.
    double weight = 0.0;
    double centre = 0.0;
    for (std::size_t i = from; i <= to; ++i) {
        const double w = y[i] - level;
        if (!(w > 0.0)) continue;
        weight += w;
        centre = PositionBetween(centre, x[i], w / weight);
    }
    if (!(weight > 0.0) || !std::isfinite(centre)) return fallback;
    return std::clamp(centre, x[from], x[to]);
}

std::string CountWithNoun(std::size_t count, const char* one, const char* few, const char* many) {
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    const char* noun = count == 1                                                      ? one
                       : (last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14)) ? few
                                                                                       : many;
    return std::to_string(count) + " " + noun;
}

std::string EscapeForMessage(std::string_view text) { return platform::EscapedText(text, 40); }

std::string QuoteForMessage(std::string_view text) {
    return "\xE2\x80\x9E" + EscapeForMessage(text) + "\xE2\x80\x9D";  // „…”
}

}  // namespace measure
