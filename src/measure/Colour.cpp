/*
 * Works out the colour of a light source from its spectrum. ColourOfSpectrum integrates the
 * spectrum against the CIE 1931 colour-matching table to get X, Y and Z. ChromaticityOf turns
 * these into x, y and u, v, and CorrelatedColourTemperature looks up u, v in a Planckian locus
 * table. That table is built on the first call from PlanckChromaticity over the same 81 rows. The
 * black-body and D65 spectra are laid out on that same 380–780 nm grid by TableSpectrum. SwatchOf
 * and the text functions turn the result into a screen colour and tab-separated rows. The only
 * shared state is the static locus table.
 */
#include "measure/Colour.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "measure/Calibration.h"

namespace measure {
namespace {

// CIE 15:2004, table T.4: the CIE 1931 standard colorimetric observer, 380–780 nm at 5 nm.
constexpr std::array<ColourMatch, 81> kCie1931{{
    {0.001368, 0.000039, 0.006450},  // 380
    {0.002236, 0.000064, 0.010550},  // 385
    {0.004243, 0.000120, 0.020050},  // 390
    {0.007650, 0.000217, 0.036210},  // 395
    {0.014310, 0.000396, 0.067850},  // 400
    {0.023190, 0.000640, 0.110200},  // 405
    {0.043510, 0.001210, 0.207400},  // 410
    {0.077630, 0.002180, 0.371300},  // 415
    {0.134380, 0.004000, 0.645600},  // 420
    {0.214770, 0.007300, 1.039050},  // 425
    {0.283900, 0.011600, 1.385600},  // 430
    {0.328500, 0.016840, 1.622960},  // 435
    {0.348280, 0.023000, 1.747060},  // 440
    {0.348060, 0.029800, 1.782600},  // 445
    {0.336200, 0.038000, 1.772110},  // 450
    {0.318700, 0.048000, 1.744100},  // 455
    {0.290800, 0.060000, 1.669200},  // 460
    {0.251100, 0.073900, 1.528100},  // 465
    {0.195360, 0.090980, 1.287640},  // 470
    {0.142100, 0.112600, 1.041900},  // 475
    {0.095640, 0.139020, 0.812950},  // 480
    {0.058010, 0.169300, 0.616200},  // 485
    {0.032010, 0.208020, 0.465180},  // 490
    {0.014700, 0.258600, 0.353300},  // 495
    {0.004900, 0.323000, 0.272000},  // 500
    {0.002400, 0.407300, 0.212300},  // 505
    {0.009300, 0.503000, 0.158200},  // 510
    {0.029100, 0.608200, 0.111700},  // 515
    {0.063270, 0.710000, 0.078250},  // 520
    {0.109600, 0.793200, 0.057250},  // 525
    {0.165500, 0.862000, 0.042160},  // 530
    {0.225750, 0.914850, 0.029840},  // 535
    {0.290400, 0.954000, 0.020300},  // 540
    {0.359700, 0.980300, 0.013400},  // 545
    {0.433450, 0.994950, 0.008750},  // 550
    {0.512050, 1.000000, 0.005750},  // 555
    {0.594500, 0.995000, 0.003900},  // 560
    {0.678400, 0.978600, 0.002750},  // 565
    {0.762100, 0.952000, 0.002100},  // 570
    {0.842500, 0.915400, 0.001800},  // 575
    {0.916300, 0.870000, 0.001650},  // 580
    {0.978600, 0.816300, 0.001400},  // 585
    {1.026300, 0.757000, 0.001100},  // 590
    {1.056700, 0.694900, 0.001000},  // 595
    {1.062200, 0.631000, 0.000800},  // 600
    {1.045600, 0.566800, 0.000600},  // 605
    {1.002600, 0.503000, 0.000340},  // 610
    {0.938400, 0.441200, 0.000240},  // 615
    {0.854450, 0.381000, 0.000190},  // 620
    {0.751400, 0.321000, 0.000100},  // 625
    {0.642400, 0.265000, 0.000050},  // 630
    {0.541900, 0.217000, 0.000030},  // 635
    {0.447900, 0.175000, 0.000020},  // 640
    {0.360800, 0.138200, 0.000010},  // 645
    {0.283500, 0.107000, 0.000000},  // 650
    {0.218700, 0.081600, 0.000000},  // 655
    {0.164900, 0.061000, 0.000000},  // 660
    {0.121200, 0.044580, 0.000000},  // 665
    {0.087400, 0.032000, 0.000000},  // 670
    {0.063600, 0.023200, 0.000000},  // 675
    {0.046770, 0.017000, 0.000000},  // 680
    {0.032900, 0.011920, 0.000000},  // 685
    {0.022700, 0.008210, 0.000000},  // 690
    {0.015840, 0.005723, 0.000000},  // 695
    {0.011359, 0.004102, 0.000000},  // 700
    {0.008111, 0.002929, 0.000000},  // 705
    {0.005790, 0.002091, 0.000000},  // 710
    {0.004109, 0.001484, 0.000000},  // 715
    {0.002899, 0.001047, 0.000000},  // 720
    {0.002049, 0.000740, 0.000000},  // 725
    {0.001440, 0.000520, 0.000000},  // 730
    {0.001000, 0.000361, 0.000000},  // 735
    {0.000690, 0.000249, 0.000000},  // 740
    {0.000476, 0.000172, 0.000000},  // 745
    {0.000332, 0.000120, 0.000000},  // 750
    {0.000235, 0.000085, 0.000000},  // 755
    {0.000166, 0.000060, 0.000000},  // 760
    {0.000117, 0.000042, 0.000000},  // 765
    {0.000083, 0.000030, 0.000000},  // 770
    {0.000059, 0.000021, 0.000000},  // 775
    {0.000042, 0.000015, 0.000000},  // 780
}};

// CIE 15:2004, table T.1: the relative spectral power of illuminant D65, 380–780 nm at 5 nm.
constexpr std::array<double, 81> kD65{
    49.98,  52.31,  54.65,  68.70,  82.75,  87.12,  91.49,  92.46,  93.43,   // 380–420 nm
    90.06,  86.68,  95.77,  104.86, 110.94, 117.01, 117.41, 117.81, 116.34,  // 425–465 nm
    114.86, 115.39, 115.92, 112.37, 108.81, 109.08, 109.35, 108.58, 107.80,  // 470–510 nm
    106.30, 104.79, 106.24, 107.69, 106.05, 104.41, 104.23, 104.05, 102.02,  // 515–555 nm
    100.00, 98.17,  96.33,  96.06,  95.79,  92.24,  88.69,  89.35,  90.01,   // 560–600 nm
    89.80,  89.60,  88.65,  87.70,  85.49,  83.29,  83.49,  83.69,  81.86,   // 605–645 nm
    80.03,  80.12,  80.21,  81.25,  82.28,  80.28,  78.28,  74.00,  69.72,   // 650–690 nm
    70.67,  71.61,  72.98,  74.35,  67.98,  61.60,  65.74,  69.89,  72.49,   // 695–735 nm
    75.09,  69.34,  63.59,  55.01,  46.42,  56.61,  66.81,  65.09,  63.38,   // 740–780 nm
};

// Planck's second radiation constant; only the ratio c₂ / (λ T) enters the radiance, so absolute
// units of radiance never matter.
constexpr double kSecondRadiation = 1.4388e-2;  // c₂, m K

// One sample of the locus: its temperature and its CIE 1960 u, v coordinates, the plane the
// nearest-point search works in.
struct LocusPoint {
    double kelvin, u, v;
};

// The Planckian locus from 1000 K to 100 000 K in steps of 0.25 %, made once.
const std::vector<LocusPoint>& Locus() {
    // A function-local static is initialised on the first call only, and the language makes that
    // safe when several threads call at once; later calls return the same vector.
    static const std::vector<LocusPoint> locus = [] {
        std::vector<LocusPoint> points;
        // Multiplying by 1.0025 gives steps of equal ratio, so about 1845 points. Each point is a
        // full 81-row integration, so the first call does roughly 150 000 radiance evaluations.
        for (double kelvin = 1000.0; kelvin <= 100000.0; kelvin *= 1.0025) {
            const Chromaticity c = PlanckChromaticity(kelvin);
            points.push_back({kelvin, c.u, c.v});
        }
        return points;
    }();
    return locus;
}

// The part of the spectrum (value at `nm`, linear between samples) from sample `i` on, `i` moved
// to the sample at or before `nm`.
double SpectrumAt(const Spectrum& s, std::size_t& i, double nm) {
    while (i + 1 < s.x.size() && s.x[i + 1] <= nm) ++i;
    // Before the first sample, or at the last one, there is no neighbour to interpolate with, so
    // the sample's own value stands.
    double value = s.y[i];
    if (i + 1 < s.x.size() && nm > s.x[i]) {
        const double span = s.x[i + 1] - s.x[i];
        // Two samples at one position (span 0) would divide by zero; the left value is taken
        // instead. Example: x = {400, 410}, y = {2, 4}, nm = 405 gives f = 0.5 and value 3.
        const double f = span > 0.0 ? (nm - s.x[i]) / span : 0.0;
        value = s.y[i] + f * (s.y[i + 1] - s.y[i]);
    }
    // Negative, NaN and infinite intensities all count as no light, so noise below zero cannot
    // subtract from the colour.
    return std::isfinite(value) && value > 0.0 ? value : 0.0;
}

// Takes a plain function pointer, so callers pass lambdas without captures and hand any value,
// such as the temperature, through `parameter`.
Spectrum TableSpectrum(double (*value)(std::size_t, double), double parameter) {
    Spectrum s;
    s.unit = AxisUnit::Nanometre;
    for (std::size_t i = 0; i < kCie1931.size(); ++i) {
        s.x.push_back(kColourFirstNm + kColourStepNm * static_cast<double>(i));
        s.y.push_back(value(i, parameter));
    }
    return s;
}

}  // namespace

const std::array<ColourMatch, 81>& ColourMatchingTable() { return kCie1931; }

ColourMatch ColourMatchAt(double nm) {
    // The negated comparison also turns NaN away, which would otherwise reach the index cast.
    if (!(nm >= kColourFirstNm && nm <= kColourLastNm)) return {};
    const double position = (nm - kColourFirstNm) / kColourStepNm;
    // At exactly 780 nm the position is 80 and row 81 does not exist. Clamping to 79 with f = 1
    // returns row 80. Example: 382.5 nm gives i = 0, f = 0.5, so x̄ is 0.001802.
    const auto i = std::min(static_cast<std::size_t>(position), kCie1931.size() - 2);
    const double f = position - static_cast<double>(i);
    const ColourMatch& a = kCie1931[i];
    const ColourMatch& b = kCie1931[i + 1];
    return {a.X + f * (b.X - a.X), a.Y + f * (b.Y - a.Y), a.Z + f * (b.Z - a.Z)};
}

double PlanckRadiance(double nm, double kelvin) {
    const auto radiance = [kelvin](double wavelengthNm) {
        const double metres = wavelengthNm * 1e-9;
        return 1.0 / (std::pow(metres, 5) * std::expm1(kSecondRadiation / (metres * kelvin)));
    };
    // Dividing by the value at 560 nm cancels the constant factors and gives 1 there. expm1 keeps
    // precision when c₂ / (λ T) is small, at long wavelengths and high temperatures.
    return radiance(nm) / radiance(560.0);
}

Spectrum PlanckSpectrum(double kelvin) {
    return TableSpectrum(
        [](std::size_t i, double k) {
            return PlanckRadiance(kColourFirstNm + kColourStepNm * static_cast<double>(i), k);
        },
        kelvin);
}

Spectrum DaylightD65() {
    return TableSpectrum([](std::size_t i, double) { return kD65[i]; }, 0.0);
}

Chromaticity ChromaticityOf(double X, double Y, double Z) {
    Chromaticity c;
    const double sum = X + Y + Z;
    // Written as a negation so that NaN, zero and negative sums all return the all-zero
    // chromaticity.
    if (!(sum > 0.0) || !std::isfinite(sum)) return c;
    c.X = X;
    c.Y = Y;
    c.Z = Z;
    c.x = X / sum;
    c.y = Y / sum;
    // The denominator shared by the CIE 1960 u, v. Example: x = y = 1/3 gives d ≈ 6.333, u ≈
    // 0.2105, v ≈ 0.3158.
    const double d = -2.0 * c.x + 12.0 * c.y + 3.0;
    c.u = 4.0 * c.x / d;
    c.v = 6.0 * c.y / d;
    return c;
}

Chromaticity PlanckChromaticity(double kelvin) {
    double X = 0.0, Y = 0.0, Z = 0.0;
    for (std::size_t i = 0; i < kCie1931.size(); ++i) {
        const double p =
            PlanckRadiance(kColourFirstNm + kColourStepNm * static_cast<double>(i), kelvin);
        X += p * kCie1931[i].X;
        Y += p * kCie1931[i].Y;
        Z += p * kCie1931[i].Z;
    }
    return ChromaticityOf(X, Y, Z);
}

ColourTemperature CorrelatedColourTemperature(double u, double v) {
    ColourTemperature result;
    if (!std::isfinite(u) || !std::isfinite(v)) return result;
    const std::vector<LocusPoint>& locus = Locus();
    const auto distance = [u, v](const LocusPoint& p) { return std::hypot(u - p.u, v - p.v); };
    std::size_t m = 0;
    double best = distance(locus[0]);
    // A linear scan over the whole table; the locus is curved, so a single coordinate cannot be
    // searched by bisection.
    for (std::size_t i = 1; i < locus.size(); ++i) {
        const double d = distance(locus[i]);
        if (d < best) {
            best = d;
            m = i;
        }
    }
    // When the nearest point is either end, the colour may lie beyond 1000 K or 100 000 K. A
    // neighbour is missing on one side, so Ok stays false.
    if (m == 0 || m + 1 >= locus.size()) return result;
    const LocusPoint& p0 = locus[m - 1];
    const LocusPoint& p1 = locus[m];
    const LocusPoint& p2 = locus[m + 1];
    const double d0 = distance(p0), d1 = best, d2 = distance(p2);

    // Triangular: the foot of the point on the chord from p0 to p2.
    const double l = std::hypot(p2.u - p0.u, p2.v - p0.v);
    // By the law of cosines in the triangle p0, p2 and the point, x is the distance from p0 to the
    // foot of the perpendicular on the chord. Temperature and v are interpolated along the chord
    // by x / l.
    const double x = (d0 * d0 - d2 * d2 + l * l) / (2.0 * l);
    const double vOnLocus = p0.v + (p2.v - p0.v) * x / l;
    // The sign comes from v against the chord at the foot: points with larger v get a positive
    // Duv.
    const double sign = v - vOnLocus < 0.0 ? -1.0 : 1.0;
    result.Kelvin = p0.kelvin + (p2.kelvin - p0.kelvin) * x / l;
    // The distance to the chord is the remaining leg; the clamp keeps rounding from taking a
    // square root of a tiny negative number.
    result.Duv = sign * std::sqrt(std::max(0.0, d0 * d0 - x * x));

    if (std::fabs(result.Duv) >= 0.002) {
        // Parabolic: the distance as a parabola in T through the three points, at its least.
        const double t0 = p0.kelvin, t1 = p1.kelvin, t2 = p2.kelvin;
        const double X = (t2 - t1) * (t0 - t2) * (t1 - t0);
        const double a = (t0 * (d2 - d1) + t1 * (d0 - d2) + t2 * (d1 - d0)) / X;
        const double b = -(t0 * t0 * (d2 - d1) + t1 * t1 * (d0 - d2) + t2 * t2 * (d1 - d0)) / X;
        const double c =
            -(d0 * (t2 - t1) * t1 * t2 + d1 * (t0 - t2) * t0 * t2 + d2 * (t1 - t0) * t0 * t1) / X;
        // Only a parabola opening upwards has a minimum. Otherwise the triangular result is kept.
        if (a > 0.0) {
            result.Kelvin = -b / (2.0 * a);
            result.Duv = sign * (a * result.Kelvin * result.Kelvin + b * result.Kelvin + c);
        }
    }
    result.Ok = std::isfinite(result.Kelvin) && std::isfinite(result.Duv);
    return result;
}

SourceColour ColourOfSpectrum(const Spectrum& s) {
    SourceColour result;
    // Two samples are the least that can bound a range; differing x and y lengths are refused, as
    // the loops index both.
    if (s.x.size() < 2 || s.y.size() != s.x.size()) {
        result.Problem = "Widmo ma za mało punktów.";
        return result;
    }
    // The covered part is where the spectrum and the table overlap. It takes s.x front and back as
    // the spectrum's ends, so the samples are expected in increasing order.
    const double from = std::max(kColourFirstNm, s.x.front());
    const double to = std::min(kColourLastNm, s.x.back());
    if (!(to > from)) {
        result.Problem = "Widmo nie sięga zakresu 380–780 nm, w którym oko widzi barwy.";
        return result;
    }
    result.CoveredFromNm = from;
    result.CoveredToNm = to;

    // The nodes: every sample and every row of the table inside the covered part, and its ends.
    std::vector<double> nodes{from, to};
    for (const double x : s.x)
        if (x > from && x < to) nodes.push_back(x);
    for (std::size_t i = 0; i < kCie1931.size(); ++i) {
        const double nm = kColourFirstNm + kColourStepNm * static_cast<double>(i);
        if (nm > from && nm < to) nodes.push_back(nm);
    }
    std::sort(nodes.begin(), nodes.end());
    // Removes repeats, such as a sample at exactly 400 nm, which is also a table row.
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());

    double X = 0.0, Y = 0.0, Z = 0.0, areaX = 0.0, areaY = 0.0, areaZ = 0.0;
    std::size_t at = 0;
    double lastNm = nodes[0];
    // `at` carries over from one call to the next. Because the nodes ascend and SpectrumAt only
    // moves it forward, the whole walk passes the samples once.
    double lastS = SpectrumAt(s, at, lastNm);
    ColourMatch lastM = ColourMatchAt(lastNm);
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        const double nm = nodes[i];
        const double value = SpectrumAt(s, at, nm);
        const ColourMatch match = ColourMatchAt(nm);
        const double half = (nm - lastNm) / 2.0;
        X += half * (lastS * lastM.X + value * match.X);
        Y += half * (lastS * lastM.Y + value * match.Y);
        Z += half * (lastS * lastM.Z + value * match.Z);
        // The functions' own areas over the covered part, with no spectrum, measure how much of
        // each the coverage holds.
        areaX += half * (lastM.X + match.X);
        areaY += half * (lastM.Y + match.Y);
        areaZ += half * (lastM.Z + match.Z);
        lastNm = nm;
        lastS = value;
        lastM = match;
    }
    double fullX = 0.0, fullY = 0.0, fullZ = 0.0;
    for (std::size_t i = 0; i < kCie1931.size(); ++i) {
        // The same trapezoid rule over the whole table. A spectrum covering all of 380–780 nm thus
        // gets a share of 1, up to rounding.
        const double weight = (i == 0 || i + 1 == kCie1931.size()) ? 0.5 : 1.0;
        fullX += weight * kCie1931[i].X * kColourStepNm;
        fullY += weight * kCie1931[i].Y * kColourStepNm;
        fullZ += weight * kCie1931[i].Z * kColourStepNm;
    }
    // The smallest share decides. A spectrum from 400 nm up loses about half a per cent of z̄'s
    // area, so it passes with neither refusal nor note.
    result.CoveredShare = std::min({areaX / fullX, areaY / fullY, areaZ / fullZ});
    const std::string range = FormatNumber(from, 0) + "–" + FormatNumber(to, 0) + " nm";
    if (result.CoveredShare < 0.9) {
        result.Problem = "Widmo obejmuje tylko " + range +
                         ": za mało z zakresu 380–780 nm, w którym oko widzi barwy, by wyznaczyć "
                         "barwę.";
        return result;
    }
    // Checked after coverage, so a spectrum that is both too short and dark reports the coverage.
    if (!(X + Y + Z > 0.0) || !std::isfinite(X + Y + Z)) {
        result.Problem = "W zakresie 380–780 nm widmo nie ma światła.";
        return result;
    }
    if (result.CoveredShare < 0.99)
        result.Note =
            "Widmo obejmuje tylko " + range + " z zakresu 380–780 nm: barwa jest przybliżona.";
    result.Colour = ChromaticityOf(X, Y, Z);
    result.Temperature = CorrelatedColourTemperature(result.Colour.u, result.Colour.v);
    // Requires Ok as well: without a temperature the Duv is zero and would otherwise pass the
    // test.
    result.NearLocus = result.Temperature.Ok && std::fabs(result.Temperature.Duv) <= kNearLocusDuv;
    result.Ok = true;
    return result;
}

Swatch SwatchOf(const Chromaticity& colour) {
    Swatch swatch;
    // Written as a negation so that zero, negative and NaN y give a black swatch with Outside
    // false.
    if (!(colour.y > 0.0)) return swatch;
    // Only ratios matter, as the channels are later scaled to their largest, so Y is set to 1.
    const double X = colour.x / colour.y, Y = 1.0, Z = (1.0 - colour.x - colour.y) / colour.y;
    // The standard XYZ to linear sRGB matrix for a D65 white.
    double rgb[3] = {3.2406 * X - 1.5372 * Y - 0.4986 * Z, -0.9689 * X + 1.8758 * Y + 0.0415 * Z,
                     0.0557 * X - 0.2040 * Y + 1.0570 * Z};
    double largest = 0.0;
    for (double& c : rgb) {
        // Also catches NaN channels. Clipping to zero is what sets Outside.
        if (!(c >= 0.0)) {
            swatch.Outside = true;
            c = 0.0;
        }
        largest = std::max(largest, c);
    }
    if (!(largest > 0.0)) return swatch;
    int out[3] = {};
    for (int i = 0; i < 3; ++i) {
        // Scaling by the largest channel makes the brightest one full. Example: x = y = 1/3 gives
        // linear (1.2048, 0.9484, 0.9087), which scales to (1, 0.787, 0.754) and encodes to (255,
        // 229, 225).
        const double linear = std::min(1.0, rgb[i] / largest);
        // The sRGB transfer curve: linear near black, a 1/2.4 power above.
        const double encoded =
            linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
        out[i] = static_cast<int>(std::lround(std::clamp(encoded, 0.0, 1.0) * 255.0));
    }
    swatch.Red = out[0];
    swatch.Green = out[1];
    swatch.Blue = out[2];
    return swatch;
}

std::string FixedNumber(double value, int decimals) {
    // Infinite or NaN values, and values too long for the 64-byte buffer, fall back to
    // FormatNumber. That output may have fewer decimals than asked.
    if (!std::isfinite(value)) return FormatNumber(value, decimals);
    char text[64];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) return FormatNumber(value, decimals);
    // to_chars ignores the locale, which keeps the decimal point whatever the system settings.
    std::string result(text, end);
    // No "-0.0000" for a value that rounds to zero.
    if (result.find_first_not_of("-0.") == std::string::npos && result[0] == '-')
        result.erase(0, 1);
    return result;
}

std::string ColourSummaryText(const SourceColour& colour) {
    // When not Ok, the problem becomes a single error row in place of all values.
    if (!colour.Ok) return "błąd\t" + colour.Problem + "\n";
    std::string text = "x\t" + FixedNumber(colour.Colour.x, 4) + "\n";
    text += "y\t" + FixedNumber(colour.Colour.y, 4) + "\n";
    if (colour.Temperature.Ok) {
        text += "temperatura barwowa najbliższa [K]\t" +
                FormatNumber(colour.Temperature.Kelvin, 0) + "\n";
        text += "Duv\t" + FixedNumber(colour.Temperature.Duv, 4) + "\n";
    } else {
        text += "temperatura barwowa najbliższa [K]\tpoza zakresem 1000–100000 K\n";
    }
    // The warning row appears only when a temperature was found, since without one NearLocus is
    // false by default.
    if (colour.Temperature.Ok && !colour.NearLocus)
        text += "uwaga\tnie leży blisko krzywej Plancka\n";
    if (!colour.Note.empty()) text += "uwaga\t" + colour.Note + "\n";
    return text;
}

}  // namespace measure
