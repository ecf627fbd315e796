#pragma once

#include <optional>
#include <string>
#include <vector>

#include "measure/Calibration.h"
#include "measure/Source.h"
#include "measure/Spectrum.h"

// A calibrated spectrum written for the amateur spectra databases: a one-dimensional FITS with a
// linear wavelength axis in its header, and the same facts as comment lines of a CSV.
namespace measure {

// What is known of a spectrum besides its numbers. Nothing is made up: what the file did not
// say stays empty and is left out of the header.
struct SpectrumFacts {
    std::string object;                // OBJECT: what was recorded
    std::string dateObs;               // DATE-OBS, as the opened file gave it
    std::optional<double> exposure;    // EXPTIME, seconds
    std::string unit = "ADU";          // BUNIT: the intensity's unit
    std::optional<double> rmsNm;       // the wavelength calibration's RMS, nm
    std::string calibration;           // how the wavelengths were found (English, ASCII)
    std::vector<std::string> history;  // the corrections applied (English, ASCII)
};

// A spectrum on an axis of equal steps: the value at start + k · step.
struct LinearAxisSpectrum {
    double start = 0.0;
    double step = 0.0;
    std::vector<double> y;
    bool resampled = false;  // the samples were not evenly spaced and were interpolated
};

// The spectrum (x increasing, 2 samples or more) on a linear axis: as it is when its samples
// are evenly spaced to a thousandth of a step, else interpolated linearly at as many evenly
// spaced points over the same range.
LinearAxisSpectrum ToLinearAxis(const Spectrum& spectrum);

// The bytes of a FITS file holding the spectrum (in nm, 3 samples or more) as 32-bit floats with
// a linear axis in ångströms: CRVAL1, CDELT1, CRPIX1 = 1, CTYPE1 = 'WAVE', CUNIT1 =
// 'Angstrom', BUNIT, OBJECT, DATE-OBS and EXPTIME when known, HISTORY cards for the calibration
// and every correction (a resampling too), CHECKSUM and DATASUM. Texts are written
// in printable ASCII (Polish letters without their marks). Refused with cfitsio's reason.
Result<std::string> FitsSpectrumBytes(const Spectrum& nanometres, const SpectrumFacts& facts);

// The facts an opened measurement gives: OBJECT from its header, else `name`; DATE-OBS and
// EXPTIME from its header only.
SpectrumFacts FactsOf(const Measurement& measurement, const std::string& name);
// How the wavelengths were found, for a HISTORY card: a fit through `points` reference points
// from pixels, a correction of the file's own axis, or the file's axis as it is (no fit); with
// the fit's RMS put into `facts`.
void NoteCalibration(SpectrumFacts& facts, const Calibration* fit, std::size_t points,
                     bool fileAxis);

// The facts as the comment lines ("# OBJECT = …") written before a CSV's title row.
std::string FactsComments(const SpectrumFacts& facts);

// Text for a FITS header: printable ASCII, Polish letters without their marks, anything else
// '_', at most `length` characters.
std::string FitsText(const std::string& text, std::size_t length = 68);

}  // namespace measure
