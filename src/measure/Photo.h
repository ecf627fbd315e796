#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "measure/Spectrum.h"

// Photos of a spectrum and two-dimensional frames: the picture read upright, and the profile of
// the band the spectrum makes on it.
namespace measure {

// The band of the spectrum on a picture: the two end points of its centre line, in picture
// pixels (a pixel's centre is at its whole coordinates, the top left pixel at 0, 0), and its
// width in pixels across that line. The band may lie at any angle.
struct Band {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    double width = 1.0;
};

// Reads a picture file (PNG, JPEG, BMP, GIF and whatever Qt's image plug-ins read), turned
// upright by its EXIF orientation. A picture of more than kMaxPixels pixels is refused from its
// header, before it is decoded; so is a file in no format Qt reads, and a damaged one.
Result<QImage> ReadPhoto(const QString& path);
// The same for the bytes of a picture (a file's content, the clipboard's).
Result<QImage> ReadPhotoData(const QByteArray& bytes);

// Whether the band lies on a picture of the given size: finite numbers, end points on the
// picture and at least two pixels apart, a width of at least one pixel. The problem, when there
// is one, says what is wrong.
std::optional<Problem> CheckBand(const Band& band, int width, int height);

// The profile along the band: one sample per picture pixel along the centre line, from the first
// end point (x = 0, 1, 2, … pixels, unit Pixel) to the second, each the mean over the band's
// width (one sample per pixel across, bilinear between pixels; those off the picture left out) of
// R + G + B. A sample is saturated when a pixel it reads has a channel at its top value; the
// profile's position is saturated when any sample across is.
Result<Spectrum> BandProfile(const QImage& image, const Band& band);
// The same on a frame, of its values; saturated at or above the frame's ceiling.
Result<Spectrum> BandProfile(const Frame& frame, const Band& band);

// A grey picture of a frame for showing: black at its lowest value, white at its highest.
QImage FrameImage(const Frame& frame);

}  // namespace measure
