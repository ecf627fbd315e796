/*
 * Gets a frame's luminance as a measure::LumaPlane. TMappedLuma maps the frame read-only and
 * points into its luminance where the pixel format is known. Otherwise it falls back to a
 * Grayscale8 conversion that it owns. The plane lives only as long as the TMappedLuma. LumaPicture
 * draws a plane with clipped levels in red, and LumaFrame builds a full-range YUV420P frame from
 * bytes.
 */
#include "live/VideoLuma.h"

#include <QVideoFrameFormat>
#include <cstring>

namespace live {
namespace {

// Where the luminance of a frame's format lies: the plane, the byte of a pixel it is in, the
// bytes from one pixel to the next. Nothing for formats without one.
struct LumaLayout {
    int plane = 0;
    int offset = 0;
    int step = 1;
};

bool LayoutOf(QVideoFrameFormat::PixelFormat format, LumaLayout& layout) {
    switch (format) {
        case QVideoFrameFormat::Format_YUV420P:
        case QVideoFrameFormat::Format_YUV422P:
        case QVideoFrameFormat::Format_YV12:
        case QVideoFrameFormat::Format_NV12:
        case QVideoFrameFormat::Format_NV21:
        case QVideoFrameFormat::Format_IMC1:
        case QVideoFrameFormat::Format_IMC2:
        case QVideoFrameFormat::Format_IMC3:
        case QVideoFrameFormat::Format_IMC4:
        case QVideoFrameFormat::Format_Y8:
            // Planar, semi-planar and Y8 formats keep luminance in plane 0 at one byte per pixel.
            layout = {0, 0, 1};
            return true;
        case QVideoFrameFormat::Format_YUYV:
            layout = {0, 0, 2};
            return true;
        case QVideoFrameFormat::Format_UYVY:
            layout = {0, 1, 2};
            return true;
        case QVideoFrameFormat::Format_AYUV:
        case QVideoFrameFormat::Format_AYUV_Premultiplied:
            layout = {0, 1, 4};
            return true;
        // Sixteen bits little-endian a sample, the level in the top bits: its high byte.
        case QVideoFrameFormat::Format_Y16:
        case QVideoFrameFormat::Format_P010:
        case QVideoFrameFormat::Format_P016:
            layout = {0, 1, 2};
            return true;
        default:
            return false;
    }
}

}  // namespace

TMappedLuma::TMappedLuma(const QVideoFrame& frame) : frame_(frame) {
    // An invalid or empty frame is neither mapped nor converted, so the plane keeps its defaults.
    if (!frame_.isValid() || frame_.width() <= 0 || frame_.height() <= 0) return;
    LumaLayout layout;
    // Mapping is tried only for a known layout; an unknown format goes straight to conversion.
    if (LayoutOf(frame_.pixelFormat(), layout) && frame_.map(QVideoFrame::ReadOnly)) {
        // A map that yields no such plane or no bits is undone before the fallback, so the frame
        // is never left mapped.
        if (layout.plane < frame_.planeCount() && frame_.bits(layout.plane) != nullptr) {
            plane_.data = frame_.bits(layout.plane) + layout.offset;
            plane_.width = frame_.width();
            plane_.height = frame_.height();
            plane_.stride = frame_.bytesPerLine(layout.plane);
            plane_.step = layout.step;
            // Video-range luminance tops at 235: a pixel there is as bright as the sensor gives.
            plane_.ceiling =
                frame_.surfaceFormat().colorRange() == QVideoFrameFormat::ColorRange_Video ? 235
                                                                                           : 255;
            inPlace_ = true;
            return;
        }
        frame_.unmap();
    }
    // The converted image holds its own pixels, so the plane points into this object rather than
    // into the frame.
    converted_ = frame_.toImage().convertToFormat(QImage::Format_Grayscale8);
    if (converted_.isNull()) return;
    plane_.data = converted_.constBits();
    plane_.width = converted_.width();
    plane_.height = converted_.height();
    plane_.stride = converted_.bytesPerLine();
    plane_.step = 1;
    plane_.ceiling = 255;
}

TMappedLuma::~TMappedLuma() {
    if (inPlace_) frame_.unmap();
}

QImage LumaPicture(const measure::LumaPlane& plane) {
    if (plane.data == nullptr || plane.width <= 0 || plane.height <= 0) return {};
    QImage picture(plane.width, plane.height, QImage::Format_Indexed8);
    if (picture.isNull()) return {};
    // Each level its grey, from the ceiling up red.
    QList<QRgb> colours(256);
    // With a video-range ceiling of 235, levels 235 to 255 show red; with 255, only level 255
    // does.
    for (int level = 0; level < 256; ++level)
        colours[level] = level >= plane.ceiling ? qRgb(255, 0, 0) : qRgb(level, level, level);
    picture.setColorTable(colours);
    for (int y = 0; y < plane.height; ++y) {
        uchar* line = picture.scanLine(y);
        if (plane.step == 1) {
            std::memcpy(line, plane.data + static_cast<std::ptrdiff_t>(y) * plane.stride,
                        static_cast<std::size_t>(plane.width));
        } else {
            for (int x = 0; x < plane.width; ++x) line[x] = plane.At(x, y);
        }
    }
    return picture;
}

QVideoFrame LumaFrame(const std::vector<std::uint8_t>& levels, int width, int height) {
    // Needs width × height bytes, row after row; a shorter vector gives an invalid frame.
    if (width <= 0 || height <= 0 ||
        levels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return {};
    QVideoFrameFormat format(QSize(width, height), QVideoFrameFormat::Format_YUV420P);
    // Full range, so reading the frame back through TMappedLuma gives a ceiling of 255.
    format.setColorRange(QVideoFrameFormat::ColorRange_Full);
    QVideoFrame frame(format);
    if (!frame.map(QVideoFrame::WriteOnly)) return {};
    for (int y = 0; y < height; ++y)
        std::memcpy(frame.bits(0) + static_cast<std::ptrdiff_t>(y) * frame.bytesPerLine(0),
                    levels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                    static_cast<std::size_t>(width));
    // No colour: the chroma planes at their middle.
    for (int plane = 1; plane < frame.planeCount(); ++plane)
        std::memset(frame.bits(plane), 128, static_cast<std::size_t>(frame.mappedBytes(plane)));
    frame.unmap();
    return frame;
}

}  // namespace live
