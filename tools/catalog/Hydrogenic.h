#pragma once

#include <array>
#include <string>
#include <vector>

// The emission spectra of one-electron ions (H I, He II, Li III, Be IV, B V), computed.
//
// Wavelengths: level energies from the Dirac formula for a point nucleus with the reduced-mass
// correction (which is the Rydberg formula R_M Z^2 (1/n'^2 - 1/n^2), R_M = R_inf / (1 + m_e/M),
// plus the fine-structure terms of order (Z alpha)^2). Each transition n -> n' is one catalogue
// line at the emission-weighted mean wavenumber of its nl -> n'l' components, every nl level
// taken at the (2j+1)-weighted mean of its two j levels; the Lamb shift is left out (about
// 0.015 A at H-alpha). Vacuum wavelengths between 2000 and 20000 A (in air) are turned into air
// wavelengths with the dispersion formula of Peck and Reeder (1972).
//
// Intensities: an optically thin plasma in local thermodynamic equilibrium. Every nl level is
// populated in proportion to its statistical weight 2(2l+1) and the Boltzmann factor
// exp(-E_n / kT); a line n -> n' emits the power
//     sum over l, l' of  2(2l+1) A(nl -> n'l') h c sigma(nl -> n'l') exp(-E_n / kT),
// with the exact non-relativistic hydrogenic transition probabilities A (radial dipole integrals
// of the hydrogen wave functions, integrated numerically). Every ion is taken at the temperature
// T = Z^2 x 10 000 K, the same scaled temperature kT / (Z^2 Ry) for all five, so each ion's
// pattern is hydrogen's with wavenumbers scaled by Z^2. Within an ion the strongest line is
// 1000 and the others are rounded in proportion, at least 1.
namespace catalog_builder::hydrogenic {

// CODATA 2018.
inline constexpr double kRydbergInfinity = 109737.31568160;       // cm^-1
inline constexpr double kFineStructure = 7.2973525693e-3;         // alpha
inline constexpr double kElectronMass = 5.48579909065e-4;         // u
inline constexpr double kAtomicUnitOfTime = 2.4188843265857e-17;  // s
inline constexpr double kBoltzmannWavenumber = 0.695034800;       // k / (h c), cm^-1 per K

inline constexpr int kIonCount = 5;      // H I .. B V; the ion of element Z is stage Z
inline constexpr int kLowestLower = 1;   // Lyman
inline constexpr int kHighestLower = 5;  // Pfund
inline constexpr int kHighestUpper = 30;
inline constexpr double kHydrogenTemperature = 10000.0;       // K; ion Z is at Z^2 times this
inline constexpr double kAirFrom = 2000.0, kAirTo = 20000.0;  // angstroms, in air
inline constexpr const char* kSourceName = "hydrogenic model";

// Mass in u of the neutral atom of the most abundant isotope of elements 1..5 (1H, 4He, 7Li,
// 9Be, 11B); the nucleus is that less Z electrons.
extern const std::array<double, kIonCount + 1> kAtomicMass;

// mu / m_e for the one-electron ion of element z (1..5).
double ReducedMassRatio(int z);

// Energy of level nl of the ion of element z, in cm^-1 from the ionisation limit (negative):
// the (2j+1)-weighted mean of the Dirac energies of j = l -/+ 1/2.
double LevelEnergy(int z, int n, int l);

// The radial integral of r between the hydrogen wave functions nl and n2 l2 (infinitely heavy
// nucleus), in Bohr radii, without its sign. |l - l2| must be 1.
double RadialDipole(int n, int l, int n2, int l2);

// Spontaneous emission rate nl -> n2 l2 of the ion of element z, in s^-1 (n > n2, |l - l2| = 1).
double TransitionRate(int z, int n, int l, int n2, int l2);

// The rate n -> n2 averaged over the sublevels of n: sum over l of 2(2l+1) times the rates of
// nl to all n2 l2, over 2n^2. In s^-1.
double ShellTransitionRate(int z, int n, int n2);

// Refractive index of standard air (Peck and Reeder 1972) at a vacuum wavelength in angstroms.
double AirRefractiveIndex(double vacuumWavelength);

struct ComputedLine {
    int atomicNumber = 0;
    int upper = 0, lower = 0;
    double vacuumWavelength = 0.0;  // angstroms
    double wavelength = 0.0;        // as listed: in air between 2000 and 20000 A, else vacuum
    bool air = false;
    double emission = 0.0;  // relative emitted power before scaling
    int intensity = 0;      // 1..1000 within the ion
};

// Every line of the five ions, Lyman to Pfund, upper levels up to kHighestUpper, ordered by
// element and then by lower and upper level.
std::vector<ComputedLine> ComputeLines();

// The same lines in the import format, wavelengths with three decimals.
std::string LineListCsv();

}  // namespace catalog_builder::hydrogenic
