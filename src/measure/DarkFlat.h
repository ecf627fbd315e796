#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "measure/Photo.h"
#include "measure/Source.h"
#include "measure/Spectrum.h"

// Dark and flat frames: what the sensor gives without light (the dark frame) and how evenly it
// answers an even light (the flat frame), taken out of a photo or frame before its band is
// summed. Plain frames in, a plain frame out, so a camera's live frames take the same way.
namespace measure {

// A photo as the frame its band profile reads: R + G + B of every pixel, a 16-bit picture at 16
// bits a channel (a grey level counting three times); the ceiling three times the top value.
Frame PhotoFrame(const QImage& image);

// The frame of a two-dimensional measurement (a photo by PhotoFrame, a FITS frame as read); an
// empty frame for a one-dimensional spectrum.
Frame MeasurementFrame(const Measurement& measurement);

// A frame with the dark and flat taken out, and what the user should know of it (in Polish).
struct CorrectedFrame {
    Frame frame;
    std::vector<std::string> notes;
};

// (raw − dark) / (flat / mean of the flat), pixel by pixel; either frame may be absent. Flat
// pixels under a twentieth of the flat's mean (dust, a dead pixel, the dark edge beyond the slit)
// leave their pixel undivided, and are counted in a note. The result has no ceiling: saturation
// is a property of the raw frame. Refused with a message naming both sizes when a frame's size
// differs from the raw frame's, and when the flat has no positive mean.
Result<CorrectedFrame> ApplyDarkFlat(const Frame& raw, const Frame* dark, const Frame* flat);

// The profile of `corrected` (the measurement's frame after ApplyDarkFlat) along the band, with
// the saturation of the raw measurement's own profile along the same band.
Result<Spectrum> CorrectedProfile(const Frame& corrected, const Measurement& raw, const Band& band);

}  // namespace measure
