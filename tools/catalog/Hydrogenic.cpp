/*
 * Computes the hydrogenic catalogue from physics and renders it as import CSV. Components does the
 * costly numeric radial integrals once, on hydrogen's wave functions, and each ion reuses them:
 * Rate scales their length by the ion's Z and reduced mass. ComputeLines pairs them with each
 * ion's LevelEnergy and a Boltzmann population to get one emission-weighted line per n -> n2, then
 * scales intensities within the ion. RadialGrid holds the sample points and weights, and Wave and
 * Integral must be given vectors from the same grid.
 */
#include "catalog/Hydrogenic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "catalog/CsvImport.h"
#include "catalog/RecordFormat.h"
#include "measure/Balmer.h"

namespace catalog_builder::hydrogenic {

// Entry 0 is unused, so the index equals Z.
const std::array<double, kIonCount + 1> kAtomicMass = {0.0,          1.00782503223, 4.00260325413,
                                                       7.0160034366, 9.012183065,   11.00930536};

namespace {

// Generalised Laguerre polynomial L_k^(alpha)(x) by the upward recurrence, which is stable for
// the degrees needed here.
double Laguerre(int k, int alpha, double x) {
    // Uses L_0 = 1 and L_1 = 1 + alpha - x, then (i+1) L_{i+1} = (2i+1+alpha-x) L_i - (i+alpha)
    // L_{i-1}.
    double previous = 1.0;
    if (k == 0) return previous;
    double current = 1.0 + alpha - x;
    for (int i = 1; i < k; ++i) {
        const double next = ((2 * i + 1 + alpha - x) * current - (i + alpha) * previous) / (i + 1);
        previous = current;
        current = next;
    }
    return current;
}

// A grid for radial integrals that involve a level of principal number `inner` (the smaller of
// the two): r = x^2 with x evenly spaced, which follows the shorter oscillations of the wave
// functions near the nucleus, out to where the inner level has died away (its density falls as
// exp(-2r/n)). The integrands vanish at both ends, where the trapezoidal rule is exact to far
// beyond double precision.
class RadialGrid {
public:
    explicit RadialGrid(int inner) {
        // For inner = 2: rMax = 100, xMax = 10, ceil(10 / 0.005) = 2000 points, and a step of
        // exactly 0.005.
        const double rMax = 10.0 * inner * inner + 60.0;
        const double xMax = std::sqrt(rMax);
        // The point count is rounded up, so the actual step is never larger than kStep.
        const auto points = static_cast<std::size_t>(std::ceil(xMax / kStep));
        const double step = xMax / static_cast<double>(points);
        r_.resize(points);
        weight_.resize(points);
        for (std::size_t i = 0; i < points; ++i) {
            // x runs from one step up to xMax, leaving out r = 0, where the integrands vanish and
            // log(rho) would be undefined.
            const double x = step * static_cast<double>(i + 1);
            r_[i] = x * x;
            weight_[i] = 2.0 * x * step;  // dr = 2x dx
        }
    }

    // The normalised radial function R_nl at the grid's points.
    std::vector<double> Wave(int n, int l) const {
        // sqrt((2/n)^3 (n-l-1)! / (2n (n+l)!)) is taken in logs through lgamma, so the factorials
        // for n up to 30 cannot overflow.
        const double logNorm = 0.5 * (3.0 * std::log(2.0 / n) + std::lgamma(n - l) -
                                      std::log(2.0 * n) - std::lgamma(n + l + 1));
        std::vector<double> wave(r_.size());
        for (std::size_t i = 0; i < r_.size(); ++i) {
            const double rho = 2.0 * r_[i] / n;
            // The norm, rho^l and exp(-rho/2) are combined in one exp, so a huge power and a tiny
            // exponential never meet as separate doubles.
            wave[i] = std::exp(logNorm + l * std::log(rho) - rho / 2.0) *
                      Laguerre(n - l - 1, 2 * l + 1, rho);
        }
        return wave;
    }

    // The integral of a(r) b(r) r^power dr.
    double Integral(const std::vector<double>& a, const std::vector<double>& b, int power) const {
        double sum = 0.0;
        for (std::size_t i = 0; i < r_.size(); ++i) {
            double rPower = 1.0;
            // The exponent 3 gives r for the dipole plus r^2 from the volume element.
            for (int p = 0; p < power; ++p) rPower *= r_[i];
            sum += a[i] * b[i] * rPower * weight_[i];
        }
        return sum;
    }

private:
    static constexpr double kStep = 0.005;  // in sqrt(Bohr radius)
    std::vector<double> r_, weight_;
};

// E = mu c^2 [(1 + (Z alpha / (n - delta))^2)^(-1/2) - 1] with k = j + 1/2. The electron's rest
// energy is 2 R_inf / alpha^2 in cm^-1.
double DiracEnergy(int z, int n, double j) {
    const double za = z * kFineStructure;
    const double k = j + 0.5;
    // The forms below avoid subtracting nearly equal numbers.
    const double delta = za * za / (k + std::sqrt(k * k - za * za));
    const double x = std::pow(za / (n - delta), 2);
    const double root = std::sqrt(1.0 + x);
    const double bindingFraction = -x / (root * (1.0 + root));  // 1/sqrt(1+x) - 1
    return ReducedMassRatio(z) * 2.0 * kRydbergInfinity / (kFineStructure * kFineStructure) *
           bindingFraction;
}

// The rate for a radial integral already known, with sigma the wavenumber in cm^-1.
double Rate(int z, int l, int l2, double radial, double sigma) {
    // One hartree is 2 R_inf in cm^-1.
    const double energy = sigma / (2.0 * kRydbergInfinity);    // hartree
    // The integral is in hydrogen Bohr radii with an infinitely heavy nucleus; the ion's radius is
    // smaller by Z times mu / m_e.
    const double length = radial / (z * ReducedMassRatio(z));  // Bohr radii of this ion
    const double angular = static_cast<double>(std::max(l, l2)) / (2 * l + 1);
    const double alpha3 = kFineStructure * kFineStructure * kFineStructure;
    // In atomic units A = (4/3) alpha^3 omega^3 (max(l,l2)/(2l+1)) <r>^2; dividing by the atomic
    // unit of time gives s^-1.
    return 4.0 / 3.0 * alpha3 * energy * energy * energy * angular * length * length /
           kAtomicUnitOfTime;
}

// One radial integral of hydrogen, nl -> n2 l2, shared by all five ions.
struct Component {
    int n, l, n2, l2;
    double radial;
};

// Each lower shell n2 gets one grid sized for n2, the smaller level, and its lower waves are
// computed once for all upper n.
std::vector<Component> Components() {
    std::vector<Component> components;
    for (int n2 = kLowestLower; n2 <= kHighestLower; ++n2) {
        const RadialGrid grid(n2);
        std::vector<std::vector<double>> lower;
        for (int l2 = 0; l2 < n2; ++l2) lower.push_back(grid.Wave(n2, l2));
        for (int n = n2 + 1; n <= kHighestUpper; ++n) {
            // l cannot exceed n2, because then l - 1 would already be at least n2.
            for (int l = 0; l <= std::min(n - 1, n2); ++l) {
                const std::vector<double> upper = grid.Wave(n, l);
                for (const int l2 : {l - 1, l + 1}) {
                    if (l2 < 0 || l2 >= n2) continue;
                    const double radial =
                        std::abs(grid.Integral(upper, lower[static_cast<std::size_t>(l2)], 3));
                    components.push_back({n, l, n2, l2, radial});
                }
            }
        }
    }
    return components;
}

}  // namespace

double ReducedMassRatio(int z) {
    // The nucleus is the atom less z electron masses, with binding energy neglected; mu / m_e = 1
    // / (1 + m_e / M).
    const double nucleus = kAtomicMass[static_cast<std::size_t>(z)] - z * kElectronMass;
    return 1.0 / (1.0 + kElectronMass / nucleus);
}

double LevelEnergy(int z, int n, int l) {
    // s levels have only j = 1/2. Otherwise the weights 2j+1 are 2l and 2l+2, summing to 4l+2.
    if (l == 0) return DiracEnergy(z, n, 0.5);
    return (2.0 * l * DiracEnergy(z, n, l - 0.5) + (2.0 * l + 2.0) * DiracEnergy(z, n, l + 0.5)) /
           (4.0 * l + 2.0);
}

double RadialDipole(int n, int l, int n2, int l2) {
    // Builds a new grid on every call; Components avoids this by sharing one grid per lower shell.
    const RadialGrid grid(std::min(n, n2));
    return std::abs(grid.Integral(grid.Wave(n, l), grid.Wave(n2, l2), 3));
}

double TransitionRate(int z, int n, int l, int n2, int l2) {
    // The wavenumber is positive when level n lies above n2.
    return Rate(z, l, l2, RadialDipole(n, l, n2, l2),
                LevelEnergy(z, n, l) - LevelEnergy(z, n2, l2));
}

double ShellTransitionRate(int z, int n, int n2) {
    double sum = 0.0;
    for (int l = 0; l < n; ++l) {
        for (const int l2 : {l - 1, l + 1}) {
            if (l2 < 0 || l2 >= n2) continue;
            sum += 2.0 * (2 * l + 1) * TransitionRate(z, n, l, n2, l2);
        }
    }
    // The weights 2(2l+1) over l < n add up to 2n^2, the shell's total weight.
    return sum / (2.0 * n * n);
}

double AirRefractiveIndex(double vacuumWavelength) {
    // Dividing by 10 converts angstroms to nanometres.
    return measure::AirRefractiveIndex(vacuumWavelength / 10.0);
}

std::vector<ComputedLine> ComputeLines() {
    const std::vector<Component> components = Components();
    std::vector<ComputedLine> lines;
    for (int z = 1; z <= kIonCount; ++z) {
        // kT in cm^-1, at Z^2 times the hydrogen temperature.
        const double kT = kBoltzmannWavenumber * kHydrogenTemperature * z * z;
        const double groundEnergy = LevelEnergy(z, 1, 0);
        // The ion's lines start here, for the scaling at the end of the ion's loop.
        const std::size_t first = lines.size();
        double strongest = 0.0;
        for (int n2 = kLowestLower; n2 <= kHighestLower; ++n2) {
            for (int n = n2 + 1; n <= kHighestUpper; ++n) {
                // All l of shell n take the Boltzmann factor of the ns level, so fine-structure
                // differences do not affect the population.
                const double population = std::exp(-(LevelEnergy(z, n, 0) - groundEnergy) / kT);
                double power = 0.0, powerTimesSigma = 0.0;
                for (const Component& c : components) {
                    if (c.n != n || c.n2 != n2) continue;
                    const double sigma = LevelEnergy(z, n, c.l) - LevelEnergy(z, n2, c.l2);
                    const double emitted =
                        2.0 * (2 * c.l + 1) * Rate(z, c.l, c.l2, c.radial, sigma) * sigma;
                    power += emitted;
                    powerTimesSigma += emitted * sigma;
                }
                ComputedLine line;
                line.atomicNumber = z;
                line.upper = n;
                line.lower = n2;
                // The emission-weighted mean wavenumber is converted from cm^-1 to angstroms:
                // 20000 cm^-1 gives 5000 A.
                line.vacuumWavelength = 1.0e8 / (powerTimesSigma / power);
                const double inAir =
                    line.vacuumWavelength / AirRefractiveIndex(line.vacuumWavelength);
                // The range test uses the air wavelength, as the limits are stated in air.
                line.air = inAir >= kAirFrom && inAir <= kAirTo;
                line.wavelength = line.air ? inAir : line.vacuumWavelength;
                line.emission = power * population;
                strongest = std::max(strongest, line.emission);
                lines.push_back(line);
            }
        }
        for (std::size_t i = first; i < lines.size(); ++i) {
            // The strongest line becomes 1000; a line at 0.0004 of it rounds to 0 and is raised to
            // 1.
            lines[i].intensity =
                std::max(1, static_cast<int>(std::lround(1000.0 * lines[i].emission / strongest)));
        }
    }
    return lines;
}

std::string LineListCsv() {
    std::string csv(kCsvHeader);
    csv += '\n';
    for (const ComputedLine& line : ComputeLines()) {
        char wavelength[32];
        const auto written = std::to_chars(wavelength, wavelength + sizeof wavelength,
                                           line.wavelength, std::chars_format::fixed, 3);
        // The one-electron ion of element Z is stage Z; codes are left empty.
        AppendCsvRow(
            csv, ElementSymbol(line.atomicNumber), line.atomicNumber,
            std::string_view(wavelength, static_cast<std::size_t>(written.ptr - wavelength)),
            line.air ? "air" : "vacuum", std::to_string(line.intensity), "", kSourceName);
    }
    return csv;
}

}  // namespace catalog_builder::hydrogenic
