// The text reader of measured spectra, and the calibration on what it reads.
//
// Any bytes as a text file. A refused text gives a short message without control bytes. A taken
// one has at least 3 and at most 10 million points, finite, x strictly increasing; a scale
// fitted through some of its points is refused or finite and above 0 at every point; a snapped
// click stays on the profile; the CSV has one row per point; the peaks found are no more than the
// points and lie on the profile. The same bytes as a typed list of wavelengths: refused with a
// short message, or wavelengths finite and above 0.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "measure/Calibration.h"
#include "measure/Peaks.h"
#include "measure/TextReader.h"

namespace {

using fuzz_support::Check;
using fuzz_support::CheckMessage;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto typed = measure::ParseWavelengthList(text);
    if (!typed) {
        CheckMessage(typed.Message());
    } else {
        for (const double nm : typed.Value())
            Check(std::isfinite(nm) && nm > 0.0, "a typed wavelength not above 0");
        Check(measure::TypedPeaks(typed.Value()).peaks.size() == typed->size(),
              "a typed wavelength lost");
    }
    const auto read = measure::ReadSpectrumText(text);
    if (!read) {
        CheckMessage(read.Message());
        return 0;
    }
    const measure::Spectrum& spectrum = read->spectrum;
    Check(spectrum.Size() >= measure::kMinPoints, "fewer than 3 points taken");
    Check(spectrum.Size() <= measure::kMaxRows, "more points than rows allowed");
    Check(spectrum.y.size() == spectrum.Size(), "x and y of different lengths");
    for (std::size_t i = 0; i < spectrum.Size(); ++i) {
        Check(std::isfinite(spectrum.x[i]) && std::isfinite(spectrum.y[i]), "a number not finite");
        if (i > 0) Check(spectrum.x[i - 1] < spectrum.x[i], "x not strictly increasing");
    }
    // A scale through up to four of the points, to made-up wavelengths in order.
    const std::size_t n = spectrum.Size();
    std::vector<measure::ReferencePoint> points;
    for (const std::size_t i : {std::size_t{0}, n / 3, 2 * n / 3, n - 1})
        if (points.empty() || points.back().position != spectrum.x[i])
            points.push_back({spectrum.x[i], 400.0 + 10.0 * static_cast<double>(points.size())});
    const auto fit = measure::FitCalibration(points, spectrum.x.front(), spectrum.x.back());
    if (!fit) {
        CheckMessage(fit.Message());
    } else {
        for (const double x : {spectrum.x.front(), spectrum.x[n / 2], spectrum.x.back()}) {
            const double nm = fit->Wavelength(x);
            Check(std::isfinite(nm) && nm > 0.0,
                  "a fitted scale gives no finite wavelength above 0 on the profile");
        }
    }
    const auto snapped = measure::SnapToPeak(spectrum, spectrum.x[n / 2]);
    Check(snapped.has_value(), "no snap on a profile");
    Check(*snapped >= spectrum.x.front() && *snapped <= spectrum.x.back(),
          "a snap off the profile");
    const std::string csv = measure::SpectrumTable(spectrum);
    std::size_t rows = 0;
    for (const char c : csv) rows += c == '\n';
    Check(rows == n + 1, "the CSV has not one row per point");
    const auto peaks = measure::FindPeaks(spectrum).peaks;
    Check(peaks.size() <= n, "more peaks than points");
    for (const measure::Peak& peak : peaks)
        Check(peak.wavelength >= spectrum.x.front() && peak.wavelength <= spectrum.x.back(),
              "a peak off the profile");
    return 0;
}
