#pragma once

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "support/CatalogFixture.h"

// Measured spectra for tests, made at test time: lines read from a catalogue, rendered at a
// resolution with noise onto a pixel axis bent by a known cubic, and written as the files a user
// brings (CSV, FITS, a photo).
namespace testing_support {

// One emission line, nm and relative intensity.
struct Emission {
    double nm = 0.0;
    double intensity = 0.0;
};

// The stage-I lines of `elements` (atomic numbers) in the catalogue at `catalogue`, between
// `lowNm` and `highNm`, each element's intensities scaled so that its strongest there is
// `weights[k]` (1 when not given).
std::vector<Emission> CatalogueEmissions(const std::string& catalogue,
                                         const std::vector<int>& elements, double lowNm,
                                         double highNm, const std::vector<double>& weights = {});

// The small catalogue of the lamps the tests render: mercury, argon, neon, sodium and hydrogen
// lines (a few well-known ones each, stage I, air wavelengths).
std::vector<FixtureLine> LampLines();

// Four made-up sodium lines (the first persistent) and a potassium line 0.03 nm beside it, with
// a stronger one of its own elsewhere: the identification's small catalogue.
std::vector<FixtureLine> SodiumBesidePotassiumLines();

// The pixel axis of the made-up spectrograph: 1600 pixels, wavelength(p) a known cubic, 380 to
// about 718 nm, increasing.
struct PixelAxis {
    int pixels = 1600;
    double Wavelength(double pixel) const;
    double Pixel(double nm) const;  // the inverse, by bisection
};

// A rendered spectrum: the noise-free model and a noisy sampling of it on the pixel axis.
struct RenderedSpectrum {
    PixelAxis axis;
    double fwhm = 1.0;  // nm
    std::vector<Emission> lines;
    std::vector<double> samples;  // per pixel, noise included, the strongest peak about 1000

    // The model without noise at a wavelength (nm), in the units of `samples`.
    double Model(double nm) const;
    // Features the spectrum shows as one peak each: lines closer than twice the resolution
    // taken together where the model has one maximum over them, their wavelength where that
    // maximum is. Only those strong enough (`share` of the strongest) and without a
    // neighbour of a third their strength within 1.5 resolutions.
    std::vector<double> Features(double share = 1.0 / 40.0) const;
};

RenderedSpectrum Render(const std::vector<Emission>& lines, double fwhm, std::uint32_t seed);

// Files of a rendered spectrum.
std::string PixelCsv(const RenderedSpectrum& spectrum);  // "piksel;natężenie", decimal comma
// A one-dimensional FITS spectrum on its pixel axis (no wavelength keywords): pixel k at FITS
// pixel k + 1.
void WriteFits1D(const std::string& path, const RenderedSpectrum& spectrum);
// The spectrum resampled on a linear wavelength axis of `step` nm from `start` nm, as a FITS
// file with CRVAL1/CDELT1/CRPIX1/CUNIT1 ("Angstrom" when `angstrom`), shifted by `error` nm.
void WriteFitsLinear(const std::string& path, const RenderedSpectrum& spectrum, double start,
                     double step, int count, double error, bool angstrom);
// A two-dimensional frame: the spectrum along x, rows 20..39 lit (of 60), 16-bit integers.
// Tile-compressed (Rice, as a .fits.fz holds it: an empty primary, the image in a binary table
// in extension 1) when `compressed`.
void WriteFits2D(const std::string& path, const RenderedSpectrum& spectrum,
                 bool compressed = false);
// FITS of any keywords and data for the bad-input tests: `cards` as "KEY = value" texts after
// SIMPLE/BITPIX/NAXIS; data as 32-bit floats.
void WriteFitsRaw(const std::string& path, const std::vector<long>& axes,
                  const std::vector<std::string>& cards, const std::vector<float>& data);

// A photo of the spectrum: a coloured band 30 pixels wide on a dark ground, its centre line from
// `start` at `angleDegrees` to the x axis; then through JPEG (quality 85) for its noise.
struct Photo {
    QImage image;
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;  // the centre line's ends: pixel 0 and last
};
Photo DrawPhoto(const RenderedSpectrum& spectrum, double angleDegrees);

}  // namespace testing_support
