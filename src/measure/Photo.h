#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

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
// upright by its EXIF orientation. Refused from its header, before it is decoded: a picture of
// more than kMaxPixels pixels, a file in no format Qt reads, a JPEG or PNG whose header declares
// more pixels than its bytes can hold. Refused after decoding: a damaged or cut picture (also
// when the decoder only warns, as it does for a JPEG cut short, whose lost part it fills with
// grey). The decoder's own messages (English) go to the debug log (category
// "tarnevik.decoder"), never to standard error.
Result<QImage> ReadPhoto(const QString& path);
// The same for an open file (a picture from its start).
Result<QImage> ReadPhoto(QIODevice& device);
// The same for the bytes of a picture (a file's content, the clipboard's), of the given format
// (empty: told by the content).
Result<QImage> ReadPhotoData(const QByteArray& bytes, const QByteArray& format = {});

// A TGA file of the first version has no signature Qt's reader knows it by (the reader asks for
// the footer of version 2.0, and may take it for another format): the bytes with that footer
// added when their header is that of an uncompressed true-colour TGA the bytes can hold, for a
// file whose name says .tga; empty otherwise.
std::optional<QByteArray> AsTargaWithFooter(const QByteArray& bytes);

// While one lives, what Qt's image decoders say (libjpeg's warnings through Qt, libpng's and
// libtiff's errors straight to standard error, all in English) is gathered instead of reaching
// standard error, and written to the debug log (category "tarnevik.decoder") at its end.
// Standard error goes to a file in memory meanwhile, so what another thread writes there then
// goes to the debug log too. One at a time, on the thread that decodes.
class DecoderMessages {
public:
    DecoderMessages();
    ~DecoderMessages();
    DecoderMessages(const DecoderMessages&) = delete;
    DecoderMessages& operator=(const DecoderMessages&) = delete;

    // Whether the decoder said the data is cut or damaged (it may have filled in what it lost).
    bool SayDamaged() const;
    // Whether the decoder said it cannot handle the picture's form (not that it is damaged).
    bool SayUnsupported() const;
    // Whether Qt refused the picture for its allocation limit.
    bool SayTooLarge() const;

private:
    // Takes what was written to standard error since the last time.
    void Drain() const;

    mutable std::vector<QString> messages_;
    std::vector<QString>* outer_;
    int savedError_ = -1;  // standard error while it goes to `captured_`
    int captured_ = -1;
    mutable std::size_t drained_ = 0;
};

// Whether the band lies on a picture of the given size: finite numbers, end points on the
// picture and at least two pixels apart, a width of at least one pixel. The problem, when there
// is one, says what is wrong.
std::optional<Problem> CheckBand(const Band& band, int width, int height);

// The band a picture of the given size starts with: across its middle from edge to edge, a tenth
// of its height wide.
Band FirstBand(int width, int height);

// The profile along the band: one sample per picture pixel along the centre line, from the first
// end point (x = 0, 1, 2, … pixels, unit Pixel) to the second, each the mean over the band's
// width (one sample per pixel across, bilinear between pixels; those off the picture left out) of
// R + G + B. A sample is saturated when a pixel it reads has a channel at its top value; the
// profile's position is saturated when any sample across is. Pictures of 16 bits a channel (grey
// or colour) are read at 16 bits, a grey level counting three times (as R = G = B) and saturated
// at 65535.
Result<Spectrum> BandProfile(const QImage& image, const Band& band);
// The same on a frame, of its values; saturated at or above the frame's ceiling.
Result<Spectrum> BandProfile(const Frame& frame, const Band& band);

// One plane of 8-bit levels: the luminance of a camera's or a video's frame, read where it lies
// (no copy). Pixel (x, y) is data[y * stride + x * step]; a level at or above `ceiling` is
// saturated (235 for video-range luminance, 255 for full range).
struct LumaPlane {
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    int step = 1;
    int ceiling = 255;

    std::uint8_t At(int x, int y) const {
        return data[static_cast<std::ptrdiff_t>(y) * stride +
                    static_cast<std::ptrdiff_t>(x) * step];
    }
};

// The same on a plane of luminance, of its levels; saturated at or above the plane's ceiling.
Result<Spectrum> BandProfile(const LumaPlane& plane, const Band& band);

// A grey picture of a frame for showing: black at its lowest value, white at its highest.
QImage FrameImage(const Frame& frame);

}  // namespace measure
