#pragma once

#include <QImage>
#include <QVideoFrame>
#include <cstdint>
#include <vector>

#include "measure/Photo.h"

// The luminance of a video frame as a plane the core reads (measure::LumaPlane), and frames made
// from planes of luminance.
namespace live {

// A frame mapped for reading, its luminance read where it lies when the frame's format has a
// plane or a byte of it (planar and semi-planar YUV, packed YUYV/UYVY/AYUV, grey); other formats
// (RGB) are converted to grey once. The frame stays mapped while this lives.
class TMappedLuma {
public:
    explicit TMappedLuma(const QVideoFrame& frame);
    ~TMappedLuma();
    TMappedLuma(const TMappedLuma&) = delete;
    TMappedLuma& operator=(const TMappedLuma&) = delete;

    // Whether the frame could be read.
    bool Ok() const { return plane_.data != nullptr; }
    const measure::LumaPlane& Plane() const { return plane_; }
    // Whether the luminance was read in place (no conversion of the frame).
    bool InPlace() const { return inPlace_; }

private:
    QVideoFrame frame_;
    QImage converted_;
    measure::LumaPlane plane_;
    bool inPlace_ = false;
};

// The plane's levels as a picture for showing: grey, with the saturated pixels red. The levels
// are copied.
QImage LumaPicture(const measure::LumaPlane& plane);

// A frame of the given levels (row by row, `width` a row) in the commonest format of cameras and
// video decoders, planar YUV 4:2:0 at full range, without colour.
QVideoFrame LumaFrame(const std::vector<std::uint8_t>& levels, int width, int height);

}  // namespace live
