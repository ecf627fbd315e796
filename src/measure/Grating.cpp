/*
 * Computes wavelengths from goniometer readings of a diffraction grating with mλ = d sin θ, and
 * angles from wavelengths in the reverse direction. Along the way it propagates one reading's
 * uncertainty into the wavelength, and it parses typed lists of angle readings.
 */
#include "measure/Grating.h"

#include <cmath>

#include "measure/Calibration.h"
#include "measure/Spectrum.h"
#include "measure/TextReader.h"

namespace measure {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadian = kPi / 180.0;

}  // namespace

// 1 mm is 10⁶ nm, so 600 lines/mm gives 1666.67 nm. Zero gives infinity, which GratingWavelength
// refuses.
double PeriodFromLinesPerMm(double linesPerMm) { return 1.0e6 / linesPerMm; }

double PeriodFromMicrometres(double micrometres) { return 1.0e3 * micrometres; }

GratingLine GratingWavelength(double periodNm, int order, AngleReading reading, double a, double b,
                              double readingUncertaintyDegrees) {
    GratingLine line;
    // Written as !(x > 0) so that NaN is refused as well.
    if (!(periodNm > 0.0) || !std::isfinite(periodNm)) {
        line.Problem = "Stała siatki musi być liczbą większą od zera.";
        return line;
    }
    if (order < 1) {
        line.Problem = "Rząd widma musi być liczbą całkowitą co najmniej 1.";
        return line;
    }
    const bool two = reading != AngleReading::Deflection;
    if (!std::isfinite(a) || (two && !std::isfinite(b))) {
        line.Problem = "Odczyt kąta nie jest liczbą.";
        return line;
    }
    // A non-finite uncertainty counts as 0, and a negative one loses its sign.
    double u =
        std::isfinite(readingUncertaintyDegrees) ? std::fabs(readingUncertaintyDegrees) : 0.0;
    double theta = a;
    // Example: readings 200.7° and 159.3° on both sides give θ = 41.4 / 2 = 20.7°.
    if (reading == AngleReading::BothSides) {
        theta = std::fabs(a - b) / 2.0;
        u = u * std::sqrt(2.0) / 2.0;
    } else if (reading == AngleReading::FromZero) {
        theta = std::fabs(a - b);
        u = u * std::sqrt(2.0);
    }
    line.AngleDegrees = theta;
    line.AngleUncertainty = u;
    if (!(theta > 0.0 && theta < 90.0)) {
        line.Problem = "Kąt ugięcia " + FormatNumber(theta, 4) +
                       "° jest niemożliwy: musi leżeć między 0° a 90°.";
        return line;
    }
    const double m = static_cast<double>(order);
    // Example: d = 1666.67 nm, m = 1, θ = 20.7° gives λ ≈ 589.1 nm. With u = 0.1° (0.001745 rad),
    // u(λ) ≈ 1666.67 · 0.9354 · 0.001745 ≈ 2.72 nm.
    line.WavelengthNm = periodNm * std::sin(theta * kRadian) / m;
    line.UncertaintyNm = periodNm * std::fabs(std::cos(theta * kRadian)) * u * kRadian / m;
    line.Ok = true;
    return line;
}

std::optional<double> GratingAngle(double periodNm, int order, double wavelengthNm) {
    if (!(periodNm > 0.0) || order < 1 || !(wavelengthNm > 0.0)) return std::nullopt;
    const double s = static_cast<double>(order) * wavelengthNm / periodNm;
    // !(s ≤ 1) refuses NaN too. Example: d = 1666.67 nm and 589 nm give about 45.0° in order 2;
    // order 3 has s ≈ 1.06, so there is no angle.
    if (!(s <= 1.0)) return std::nullopt;
    return std::asin(s) / kRadian;
}

std::optional<std::vector<double>> ParseNumberList(std::string_view text, std::string& problem) {
    std::vector<double> values;
    std::size_t start = 0;
    // The loop runs up to i == size, so the last part is taken without a trailing separator.
    // Separators next to each other give empty parts, which are skipped.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size() || text[i] == ';' || text[i] == ' ' || text[i] == '\t' ||
                         text[i] == '\n' || text[i] == '\r';
        if (!end) continue;
        if (i > start) {
            const std::string_view part = text.substr(start, i - start);
            const auto value = ParseNumber(part, part.find(',') != std::string_view::npos);
            if (!value) {
                // The part is numbered from 1, counting only non-empty parts: in "23,2; x", "x" is
                // part 2.
                problem = "część " + std::to_string(values.size() + 1) + ": " +
                          QuoteForMessage(part) + " nie jest liczbą";
                return std::nullopt;
            }
            values.push_back(*value);
        }
        start = i + 1;
    }
    if (values.empty()) {
        problem = "nie podano żadnej liczby";
        return std::nullopt;
    }
    return values;
}

}  // namespace measure
