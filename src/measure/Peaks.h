#pragma once

#include <string_view>
#include <vector>

#include "measure/Spectrum.h"

// The peaks of a calibrated spectrum: found in its profile, or typed by the user as a list of
// wavelengths. Plain values, no widget.
namespace measure {

// One peak of a spectrum.
struct Peak {
    double wavelength = 0.0;  // nm, its centre
    double height = 1.0;      // above the ground around it (its prominence); 1 when typed
    double width = 0.0;       // full width at half height, nm; 0 when not known (typed)
    // Much wider than the spectrum's lines (a phosphor's band, a continuum's hump): shown, but
    // never taken for a line of an element.
    bool band = false;
};

// How peaks are looked for.
struct PeakSettings {
    // A peak is kept when it stands this many times the noise above the ground around it.
    double threshold = 5.0;
    // Samples of the Savitzky–Golay smoothing (odd, 3 or more; quadratic).
    int smoothing = 7;
    // A peak this many times wider than the spectrum's typical peak is a band.
    double bandWidth = 3.0;
};

// What the search found, with what it needs to tell where the spectrum shows nothing.
struct PeakSearch {
    std::vector<Peak> peaks;    // by wavelength
    double noise = 0.0;         // of one sample, from the median absolute deviation
    double threshold = 0.0;     // the smallest prominence kept, in the profile's units
    double resolution = 0.0;    // the median width of the peaks that are not bands, nm (0: none)
    std::vector<double> x;      // the profile's wavelengths, nm
    std::vector<double> level;  // the smoothed profile
};

// The profile smoothed by a quadratic Savitzky–Golay filter of `window` samples (odd, at least
// 3); the samples nearer the ends than half a window are kept as they are.
std::vector<double> SmoothSavitzkyGolay(const std::vector<double>& y, int window);

// The noise of one sample: the median absolute difference of neighbouring samples, scaled to a
// standard deviation (lines and a sloping ground hardly move a median). 0 for a flat profile.
double NoiseLevel(const std::vector<double>& y);

// The peaks of a spectrum whose axis is in nanometres (increasing): local maxima of the smoothed
// profile whose prominence (the height above the higher of the lowest points between it and a
// higher sample on either side) reaches threshold × noise; the centre by the centroid of the part
// above half height (by the parabola through the top three samples for a peak of fewer than five
// samples there), the width at half height, the height as the prominence. The search takes time in
// proportion to the samples, however many peaks there are. Peaks much wider than the typical one
// are marked as bands.
PeakSearch FindPeaks(const Spectrum& nanometres, const PeakSettings& settings = {});

// Whether the smoothed profile shows anything within `halfWidth` of `nm`: the highest point
// there stands above the lowest one nearby by the search's threshold. Without a profile (typed
// peaks) it is whether a peak lies within that distance.
bool ShowsSignal(const PeakSearch& search, double nm, double halfWidth);

// The tolerance of matching a peak with a catalogue line, nm: twice the calibration's RMS and a
// third of the peak's width (half a nanometre when the width is not known: typed), at least
// 0.05 nm.
double MatchTolerance(double calibrationRms, double peakWidth);

// A typed list of wavelengths in nm: "404.7; 435.8; 546.1", separated by semicolons, blanks or
// line ends; within a part, a comma is a decimal mark when it is the only comma and there is no
// point ("404,7"), and separates numbers otherwise ("404.7,435.8"). Refused, naming the part: a
// part that is not a number, a wavelength not above 0, an empty list.
Result<std::vector<double>> ParseWavelengthList(std::string_view text);

// Typed wavelengths as peaks (height 1, width unknown), by wavelength.
PeakSearch TypedPeaks(const std::vector<double>& wavelengths);

}  // namespace measure
