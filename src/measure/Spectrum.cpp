#include "measure/Spectrum.h"

#include <algorithm>
#include <cmath>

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

namespace {

// The length of the UTF-8 sequence starting at `text[i]`, 0 when it is not a whole one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t length = 0;
    if (c >= 0xC2 && c <= 0xDF)
        length = 2;
    else if (c >= 0xE0 && c <= 0xEF)
        length = 3;
    else if (c >= 0xF0 && c <= 0xF4)
        length = 4;
    else
        return 0;
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

}  // namespace

std::string CountWithNoun(std::size_t count, const char* one, const char* few, const char* many) {
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    const char* noun = count == 1                                                      ? one
                       : (last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14)) ? few
                                                                                       : many;
    return std::to_string(count) + " " + noun;
}

std::string EscapeForMessage(std::string_view text) {
    constexpr std::size_t kCharacters = 40;
    static const char* const kHex = "0123456789ABCDEF";
    std::string escaped;
    std::size_t shown = 0;
    std::size_t i = 0;
    while (i < text.size() && shown < kCharacters) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            escaped += static_cast<char>(c);
            ++i;
        } else if (const std::size_t length = c >= 0x80 ? Utf8Length(text, i) : 0; length > 0) {
            escaped.append(text.substr(i, length));
            i += length;
        } else {
            escaped += "\\x";
            escaped += kHex[c >> 4];
            escaped += kHex[c & 15];
            ++i;
        }
        ++shown;
    }
    if (i < text.size()) escaped += "\xE2\x80\xA6";  // …
    return escaped;
}

std::string QuoteForMessage(std::string_view text) {
    return "\xE2\x80\x9E" + EscapeForMessage(text) + "\xE2\x80\x9D";  // „…”
}

}  // namespace measure
