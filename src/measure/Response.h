#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "measure/Spectrum.h"

// The instrument's response: how strongly the grating, the lens and the sensor answer light of
// each wavelength, measured on a lamp of known colour temperature (a halogen or tungsten bulb),
// and taken out of later spectra so that their intensities can be compared with other
// instruments' and with the tables.
namespace measure {

// The colour temperature of a household halogen bulb, the default lamp.
inline constexpr double kHalogenKelvin = 2900.0;
// The temperatures a lamp may be given, in kelvin.
inline constexpr double kLowestKelvin = 1000.0;
inline constexpr double kHighestKelvin = 40000.0;
// The shortest wavelength a lamp's spectrum may reach, nm.
inline constexpr double kShortestLampNm = 200.0;
// Where the response is under this share of its peak, a spectrum divided by it would be mostly
// noise: those parts are left out.
inline constexpr double kResponseFloor = 0.05;

// How the broad shape of a curve is found.
struct BroadSmoothing {
    // The width of the local fit, in the unit of x: features much narrower (lines, noise) are
    // passed over, broader ones (the fall of the blue, a filter's ripple) followed.
    double window = 20.0;
    // Samples further than `clip` times the local scatter from the shape are masked as lines
    // (bright or dark) and take no part in the next round.
    double clip = 3.0;
    int rounds = 5;
};

// The broad shape of y over x and which samples were masked as lines.
struct BroadShape {
    std::vector<double> y;
    std::vector<std::uint8_t> masked;
    std::size_t MaskedCount() const;
};

// A robust smoothing that follows the broad shape, not the noise or the lines: a running median
// over the window first, then rounds of a local quadratic fit (tricube weights over the window)
// with the samples that stand out from the shape by more than `clip` times the local median
// absolute deviation (and their neighbours) masked. The window's statistics are taken a sixteenth
// of a window apart and drawn straight between. Where a whole window is masked the shape is
// drawn straight across. x strictly increasing; empty when fewer than 3 samples.
BroadShape SmoothBroad(const std::vector<double>& x, const std::vector<double>& y,
                       const BroadSmoothing& settings = {});

// A response curve: wavelengths in nm, the relative response there (1 at its peak).
struct Response {
    std::vector<double> nm;
    std::vector<double> value;
    // The lamp's temperature it was made with (0 when read from a file that does not say).
    double kelvin = 0.0;
    // The scatter of the lamp's recording about the shape, as a share of the shape (a standard
    // deviation, from the median absolute deviation of the samples not masked); 0 when read.
    double scatter = 0.0;
    // The share of the lamp's samples masked as lines.
    double maskedShare = 0.0;
    // What was done, for the user (in Polish): samples masked as lines, telluric bands.
    std::vector<std::string> notes;

    // The response at `nm` between its samples; 0 outside its range.
    double At(double nanometres) const;
};

// The response from the calibrated spectrum of a lamp (in nm) of colour temperature `kelvin`:
// the spectrum divided by Planck's curve (measure::PlanckRadiance), its broad shape, scaled to 1 at
// its peak. Refused: a temperature outside kLowestKelvin…kHighestKelvin, fewer than kMinPoints
// samples, wavelengths under kShortestLampNm (where no lamp's glass lets light through), a spectrum
// without light (its shape nowhere above zero).
Result<Response> MakeResponse(const Spectrum& lamp, double kelvin,
                              const BroadSmoothing& smoothing = {});

// How sure a response made from a lamp is, in Polish words: from the recording's scatter about
// the shape and the share of it masked as lines.
std::string DescribeCertainty(const Response& response);

// A spectrum divided by a response.
struct CorrectedSpectrum {
    // Every sample of the spectrum: divided by the response where it is kept, as measured where
    // it is left out.
    Spectrum spectrum;
    // Per sample: 1 where the response is under the floor there or the sample lies outside the
    // response's range.
    std::vector<std::uint8_t> leftOut;

    // The samples kept, for saving and showing elsewhere.
    Spectrum Kept() const;
    std::size_t LeftOutCount() const;
};

// corrected = measured / response at each sample of a spectrum in nm; the samples where the
// response is under `floor` of its peak are left out.
CorrectedSpectrum ApplyResponse(const Spectrum& nanometres, const Response& response,
                                double floor = kResponseFloor);

// The response as the CSV the program saves: comment lines saying what it is (in Polish), then
// "wavelength_nm,response" and a row per sample.
std::string ResponseTable(const Response& response);

// A response read back from such a CSV (or any two-column table of wavelength in nm and a
// response not below zero), scaled to 1 at its peak; the temperature from its comment when it
// gives one. Refused with the reader's message, or when a value is negative or none positive.
Result<Response> ReadResponse(std::string_view text);
// The same from a table already read (a file opened as a measured spectrum): its unit must be
// one of wavelength, or unknown (taken as nm).
Result<Response> ResponseFromTable(const Spectrum& table);

}  // namespace measure
