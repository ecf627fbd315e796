// FITS files through cfitsio, as the program reads them.
//
// Any bytes after "SIMPLE  =" as a FITS file. A refused file gives a short message without
// control bytes. A spectrum has at least 3 finite points, x strictly increasing; a frame has its
// width × height values, all finite, within 100 megapixels, and a band across it gives a profile
// of finite values.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "measure/Fits.h"
#include "measure/Photo.h"

namespace {

using fuzz_support::Check;
using fuzz_support::CheckMessage;

}  // namespace

// cfitsio asks calloc for what a header announces (a table of 2^60 columns, say) and copes with
// the null pointer it gets back; AddressSanitizer would end the run there instead.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The FITS signature in front, so that the fuzzer spends its time inside the file.
    std::vector<char> bytes(9 + size);
    std::memcpy(bytes.data(), "SIMPLE  =", 9);
    if (size > 0) std::memcpy(bytes.data() + 9, data, size);
    const auto read = measure::ReadFitsMemory(bytes.data(), bytes.size());
    if (!read) {
        CheckMessage(read.Message());
        return 0;
    }
    if (!read->isFrame) {
        const measure::Spectrum& spectrum = read->spectrum;
        Check(spectrum.Size() >= measure::kMinPoints, "fewer than 3 points taken");
        Check(spectrum.y.size() == spectrum.Size(), "x and y of different lengths");
        for (std::size_t i = 0; i < spectrum.Size(); ++i) {
            Check(std::isfinite(spectrum.x[i]) && std::isfinite(spectrum.y[i]),
                  "a number not finite");
            if (i > 0) Check(spectrum.x[i - 1] < spectrum.x[i], "x not strictly increasing");
        }
        return 0;
    }
    const measure::Frame& frame = read->frame;
    Check(frame.width > 0 && frame.height > 0, "an empty frame taken");
    Check(static_cast<std::uint64_t>(frame.width) * static_cast<std::uint64_t>(frame.height) <=
              measure::kMaxPixels,
          "a frame over 100 megapixels");
    Check(frame.Count() ==
              static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height),
          "a frame with another number of values");
    Check(frame.values.empty() || frame.wideValues.empty(), "a frame with two sets of values");
    for (const float v : frame.values) Check(std::isfinite(v), "a value not finite in a frame");
    for (const double v : frame.wideValues)
        Check(std::isfinite(v), "a value not finite in a frame");
    if (frame.width >= 3) {
        const double y = (frame.height - 1) / 2.0;
        const auto profile = measure::BandProfile(frame, {0, y, frame.width - 1.0, y, 3});
        Check(profile.Ok(), "a band across the frame refused");
        for (const double v : profile->y) Check(std::isfinite(v), "a profile value not finite");
    }
    return 0;
}
