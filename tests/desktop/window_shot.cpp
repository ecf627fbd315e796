// What an X window shows, read from the X server with the window's own colour map: written to a
// PNG file, and summed up on the standard output as the number of distinct grey levels and the
// shares of dark and light pixels, for a script to judge whether the window can be read.
//   tarnevik_window_shot <window id> <picture.png>
// Screens of 8 bits per pixel (any visual, through the colour map) and of 24 or 32 bits
// (TrueColor) are read.
#include <xcb/xcb.h>

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/XReply.h"

namespace {

using platform::XReply;

// Walks every screen, every allowed depth and every visual of the server setup. It returns the
// first visual with the window's id, or null.
const xcb_visualtype_t* FindVisual(const xcb_setup_t* setup, xcb_visualid_t id) {
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen)) {
        for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem;
             xcb_depth_next(&depth)) {
            for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
                 xcb_visualtype_next(&visual)) {
                if (visual.data->visual_id == id) return visual.data;
            }
        }
    }
    return nullptr;
}

// Prints the message to standard error and returns 1, which main passes on as its exit status.
int Fail(const char* what) {
    std::fprintf(stderr, "tarnevik_window_shot: %s\n", what);
    return 1;
}

// The value of one colour component under `mask`, scaled to 0..255.
int Component(uint32_t pixel, uint32_t mask) {
    // A zero mask is answered at once, since the shift loop below would never end for it.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    // shift counts the mask's low zero bits, and top is the component's largest value. Mask
    // 0x00FF0000 gives shift 16 and top 255, so the value passes unchanged. A 5-bit mask 0xF800
    // gives top 31, and 31 is scaled to 255.
    const uint32_t top = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255u / top);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: tarnevik_window_shot <window id> <picture.png>");
    // Base 0 accepts decimal, 0x-prefixed hex or 0-prefixed octal ids. Text that is not a number
    // gives window 0.
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return Fail("no X server");

    const XReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    const XReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    // Either reply is null when its request failed, as it does for an id that names no window.
    if (!geometry || !attributes) return Fail("no such window");
    const xcb_visualtype_t* visual = FindVisual(xcb_get_setup(connection), attributes->visual);
    if (!visual) return Fail("the window's visual is unknown");
    const int width = geometry->width;
    const int height = geometry->height;
    const int depth = geometry->depth;
    // Z_PIXMAP packs the pixels row by row, and the all-ones plane mask asks for every bit plane.
    const XReply<xcb_get_image_reply_t> image(
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                          geometry->width, geometry->height, ~0u),
                            nullptr));
    if (!image) return Fail("the window's image cannot be read");
    const uint8_t* data = xcb_get_image_data(image.get());
    const int length = xcb_get_image_data_length(image.get());

    QImage picture(width, height, QImage::Format_RGB32);
    if (depth == 8) {
        // Every pixel value through the window's colour map.
        std::vector<uint32_t> pixels(256);
        for (uint32_t i = 0; i < pixels.size(); ++i) pixels[i] = i;
        const XReply<xcb_query_colors_reply_t> colours(xcb_query_colors_reply(
            connection, xcb_query_colors(connection, attributes->colormap, 256, pixels.data()),
            nullptr));
        if (!colours || xcb_query_colors_colors_length(colours.get()) != 256) {
            return Fail("the window's colour map cannot be read");
        }
        const xcb_rgb_t* map = xcb_query_colors_colors(colours.get());
        // The row stride comes from the data length rather than the width, since rows may be
        // padded. max(height, 1) keeps a zero height from dividing by zero.
        const int stride = length / std::max(height, 1);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const xcb_rgb_t& c = map[data[y * stride + x]];
                // Colour map channels are 16 bits wide, so shifting right by 8 gives 0..255.
                picture.setPixel(x, y, qRgb(c.red >> 8, c.green >> 8, c.blue >> 8));
            }
        }
    } else if (depth == 24 || depth == 32) {
        const int stride = length / std::max(height, 1);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                uint32_t pixel = 0;
                // Four bytes per pixel for both depths, copied with memcpy so that no aligned
                // access is needed.
                std::memcpy(&pixel, data + y * stride + 4 * x, 4);
                picture.setPixel(
                    x, y,
                    qRgb(Component(pixel, visual->red_mask), Component(pixel, visual->green_mask),
                         Component(pixel, visual->blue_mask)));
            }
        }
    } else {
        return Fail("a screen of this depth is not read");
    }
    // The connection is closed only after every reply has been read. The image data stays valid
    // while the reply object lives.
    xcb_disconnect(connection);
    if (!picture.save(QString::fromLocal8Bit(argv[2]), "PNG"))
        return Fail("the picture cannot be written");

    std::set<int> levels;
    long dark = 0;
    long light = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Pixels are counted from the saved picture's grey values: dark below 64, light above
            // 192. The shares are printed as whole percentages, truncated, and max(1, …) keeps an
            // empty window from dividing by zero.
            const int grey = qGray(picture.pixel(x, y));
            levels.insert(grey);
            dark += grey < 64;
            light += grey > 192;
        }
    }
    const double pixels = std::max(1.0, double(width) * height);
    std::printf("levels=%zu dark=%d light=%d\n", levels.size(), int(100 * dark / pixels),
                int(100 * light / pixels));
    return 0;
}
