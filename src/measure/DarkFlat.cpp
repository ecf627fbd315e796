/*
 * Prepares frames for dark and flat correction and applies it. PhotoFrame turns a photo into one
 * summed-channel value per pixel, and MeasurementFrame picks the frame a measurement holds.
 * ApplyDarkFlat first checks the sizes, then takes the flat's mean over its finite pixels, then
 * makes one pass over the raw frame that writes double values and counts the pixels it could not
 * divide. CorrectedProfile reads the band from the corrected frame but takes its saturation flags
 * from the raw measurement's own profile.
 */
#include "measure/DarkFlat.h"

#include <cmath>
#include <cstdint>

namespace measure {
namespace {

// Lowest flat gain, relative to the flat's mean, that still divides. With a mean of 2000, a flat
// pixel of 80 gives a gain of 0.04, so that pixel is left undivided.
constexpr double kDeadFlat = 0.05;

std::string SizeText(const Frame& frame) {
    return std::to_string(frame.width) + " \xC3\x97 " + std::to_string(frame.height) + " px";
}

// Width, height and Count must all match the raw frame's for the frame to pass.
std::optional<Problem> CheckSize(const Frame& raw, const Frame& other, const char* what) {
    if (other.width == raw.width && other.height == raw.height && other.Count() == raw.Count())
        return std::nullopt;
    return Problem{std::string(what) + " ma rozmiar " + SizeText(other) + ", a obraz widma " +
                   SizeText(raw) +
                   "; obie klatki muszą pochodzić z tego samego aparatu przy tej samej "
                   "rozdzielczości i tym samym kadrze."};
}

}  // namespace

Frame PhotoFrame(const QImage& source) {
    Frame frame;
    if (source.isNull()) return frame;
    frame.width = source.width();
    frame.height = source.height();
    frame.values.resize(static_cast<std::size_t>(frame.width) *
                        static_cast<std::size_t>(frame.height));
    float* out = frame.values.data();
    // Each grey level is tripled so it lands on the same scale as R + G + B. Grey 1000 becomes
    // 3000, as a colour pixel with 1000 in every channel would.
    if (source.format() == QImage::Format_Grayscale16) {
        for (int y = 0; y < frame.height; ++y) {
            const auto* line = reinterpret_cast<const quint16*>(source.constScanLine(y));
            for (int x = 0; x < frame.width; ++x) *out++ = 3.0f * line[x];
        }
        frame.ceiling = 3.0 * 65535.0;
        return frame;
    }
    // Deep or floating-point images are read as RGBX64. Each pixel takes four 16-bit words, and
    // only the first three are summed.
    if (source.depth() > 32 ||
        source.pixelFormat().typeInterpretation() == QPixelFormat::FloatingPoint) {
        const QImage image = source.convertToFormat(QImage::Format_RGBX64);
        for (int y = 0; y < frame.height; ++y) {
            const auto* line = reinterpret_cast<const quint16*>(image.constScanLine(y));
            for (int x = 0; x < frame.width; ++x, line += 4)
                *out++ = static_cast<float>(line[0] + line[1] + line[2]);
        }
        frame.ceiling = 3.0 * 65535.0;
        return frame;
    }
    // All other formats go through RGB32, so each pixel's sum lies between 0 and 765.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < frame.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < frame.width; ++x)
            *out++ = static_cast<float>(qRed(line[x]) + qGreen(line[x]) + qBlue(line[x]));
    }
    frame.ceiling = 3.0 * 255.0;
    return frame;
}

Frame MeasurementFrame(const Measurement& measurement) {
    switch (measurement.kind) {
        case SourceKind::Photo:
            return PhotoFrame(measurement.photo);
        case SourceKind::Frame:
            return measurement.frame;
        case SourceKind::Spectrum:
            // A one-dimensional spectrum has no frame and falls through to a default-built one.
            break;
    }
    return {};
}

Result<CorrectedFrame> ApplyDarkFlat(const Frame& raw, const Frame* dark, const Frame* flat) {
    const std::size_t count = raw.Count();
    // Refuses an empty raw frame, or one whose Count disagrees with width × height.
    if (raw.width <= 0 || raw.height <= 0 ||
        count != static_cast<std::size_t>(raw.width) * static_cast<std::size_t>(raw.height))
        return Problem{"Brak obrazu widma, do którego można zastosować klatki."};
    if (dark)
        if (auto problem = CheckSize(raw, *dark, "Ciemna klatka")) return *problem;
    if (flat)
        if (auto problem = CheckSize(raw, *flat, "Płaska klatka")) return *problem;

    double flatMean = 1.0;
    if (flat) {
        long double sum = 0.0L;
        std::size_t finite = 0;
        for (int y = 0; y < flat->height; ++y)
            for (int x = 0; x < flat->width; ++x) {
                const double value = flat->At(x, y);
                if (std::isfinite(value)) {
                    sum += value;
                    ++finite;
                }
            }
        // With no finite flat pixels the mean becomes 0, and the next test refuses it. Writing
        // !(flatMean > 0.0) also catches NaN.
        flatMean = finite > 0 ? static_cast<double>(sum / finite) : 0.0;
        if (!(flatMean > 0.0) || !std::isfinite(flatMean))
            return Problem{
                "Płaska klatka nie ma dodatniej średniej jasności; nie da się nią "
                "wyrównać obrazu."};
    }

    CorrectedFrame result;
    Frame& frame = result.frame;
    frame.width = raw.width;
    frame.height = raw.height;
    // Results go into wideValues as doubles, and no ceiling is set.
    frame.wideValues.resize(count);
    std::size_t undivided = 0;
    std::size_t i = 0;
    for (int y = 0; y < raw.height; ++y)
        for (int x = 0; x < raw.width; ++x, ++i) {
            double value = raw.At(x, y);
            if (dark) value -= dark->At(x, y);
            if (flat) {
                // Example: a flat pixel of 1800 over a mean of 2000 gives a gain of 0.9, so a
                // dark-subtracted 450 becomes 500. A NaN gain fails isfinite and is counted
                // instead.
                const double gain = flat->At(x, y) / flatMean;
                if (gain >= kDeadFlat && std::isfinite(gain))
                    value /= gain;
                else
                    ++undivided;
            }
            frame.wideValues[i] = value;
        }
    if (dark) result.notes.push_back("odjęto ciemną klatkę");
    if (flat) result.notes.push_back("podzielono przez płaską klatkę");
    if (undivided > 0)
        result.notes.push_back(CountWithNoun(undivided, "piksel", "piksele", "pikseli") +
                               " płaskiej klatki prawie bez światła — tam obraz bez dzielenia");
    return result;
}

Result<Spectrum> CorrectedProfile(const Frame& corrected, const Measurement& raw,
                                  const Band& band) {
    Result<Spectrum> profile = BandProfile(corrected, band);
    // A failed corrected profile is returned unchanged.
    if (!profile) return profile;
    const Result<Spectrum> rawProfile = MeasurementProfile(raw, band);
    // The saturation flags are copied only when the raw profile succeeds with the same number of
    // samples; otherwise the corrected profile keeps its own.
    if (rawProfile && rawProfile->Size() == profile->Size())
        profile->saturated = rawProfile->saturated;
    return profile;
}

}  // namespace measure
