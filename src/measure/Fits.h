#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "measure/Spectrum.h"

// FITS files through libcfitsio, opened for reading only.
namespace measure {

// What a header says of the observation, when it says it: OBJECT, DATE-OBS, EXPTIME (or
// EXPOSURE) in seconds. Empty texts and no exposure where the header is silent; nothing is made up.
struct Observation {
    std::string object;
    std::string dateObs;
    std::optional<double> exposure;
};

// What a FITS file holds: a one-dimensional spectrum, or a two-dimensional frame (an arc-lamp
// exposure, say) that is treated like a photo.
struct FitsContent {
    bool isFrame = false;
    // A spectrum: x from the linear wavelength axis (CRVAL1, CDELT1 or CD1_1, CRPIX1) in the unit
    // CUNIT1 (or the IRAF "units=" note) gives; without CRVAL1 the FITS pixel number 1, 2, …
    // (unit Pixel). Sorted by increasing x. An axis unit in metres is given in nanometres.
    Spectrum spectrum;
    // A frame: x from 0 at the file's first column, y from 0 at its first row (FITS pixel 1, 1).
    Frame frame;
    // The unit to suggest when the file names none: from the axis's values.
    AxisUnit suggested = AxisUnit::Nanometre;
    // Which header data unit was read (0: the primary one).
    int hdu = 0;
    // The observation, from that unit's header.
    Observation observation;
    // Things worth telling the user (samples without a value left out, and the like), in Polish.
    std::vector<std::string> notes;
};

// Reads the first header data unit with an image of data: NAXIS 1 (or more axes of length 1
// after the first) is a spectrum, two axes longer than 1 a frame. Refused with a message naming
// what was found: a damaged or cut file, a file without data or with tables only, three or more
// axes, an axis of another kind (logarithmic, frequency, velocity …), a spectrum without values
// inside it, a frame over kMaxPixels.
Result<FitsContent> ReadFitsFile(const std::string& path);
// The same for a FITS file's bytes, which are not changed.
Result<FitsContent> ReadFitsMemory(const void* data, std::size_t size);

// Whether the bytes begin as a FITS file does ("SIMPLE  =").
bool LooksLikeFits(const char* data, std::size_t size);

}  // namespace measure
