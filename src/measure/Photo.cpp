#include "measure/Photo.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace measure {
namespace {

// Qt refuses to decode pictures above its allocation limit; ours is 100 megapixels of 4 bytes,
// checked from the header first, so the limit only has to let such a picture through.
constexpr int kAllocationLimitMb = 512;

std::string Megapixels(std::uint64_t pixels) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(pixels) / 1e6);
    std::string result = text;
    std::replace(result.begin(), result.end(), '.', ',');
    return result;
}

Result<QImage> Decode(QImageReader& reader) {
    reader.setAutoTransform(true);
    if (QImageReader::allocationLimit() < kAllocationLimitMb)
        QImageReader::setAllocationLimit(kAllocationLimitMb);
    const QByteArray format = reader.format().toUpper();
    if (format.isEmpty())
        return Problem{
            "Nie rozpoznano formatu pliku: nie jest to tekst z kolumnami liczb, plik "
            "FITS ani obraz w formacie, który program czyta."};
    const QSize size = reader.size();
    if (size.isValid()) {
        const std::uint64_t pixels =
            static_cast<std::uint64_t>(size.width()) * static_cast<std::uint64_t>(size.height());
        if (pixels > kMaxPixels)
            return Problem{"Obraz ma " + Megapixels(pixels) + " megapiksela (" +
                           std::to_string(size.width()) + " \xC3\x97 " +
                           std::to_string(size.height()) +
                           "); program czyta obrazy do 100 megapikseli."};
    }
    QImage image = reader.read();
    if (image.isNull())
        return Problem{"Obraz " + format.toStdString() +
                       " jest uszkodzony lub niepełny: nie da się go odczytać."};
    if (static_cast<std::uint64_t>(image.width()) * static_cast<std::uint64_t>(image.height()) >
        kMaxPixels)
        return Problem{
            "Obraz ma więcej niż 100 megapikseli; tak dużych obrazów program nie "
            "czyta."};
    return image;
}

// Bilinear weights of a point; false when the point is off the picture.
struct Footprint {
    int x = 0;
    int y = 0;
    double fx = 0.0;
    double fy = 0.0;
};

bool FootprintOf(double x, double y, int width, int height, Footprint& at) {
    if (!(x >= 0.0 && y >= 0.0 && x <= width - 1 && y <= height - 1)) return false;
    at.x = std::min(static_cast<int>(x), width - 1);
    at.y = std::min(static_cast<int>(y), height - 1);
    at.fx = x - at.x;
    at.fy = y - at.y;
    return true;
}

// The profile along a band; `sample(footprint, saturated)` gives the bilinear value there and
// raises `saturated` when a pixel it reads is saturated.
template <typename Sample>
Spectrum Profile(const Band& band, int width, int height, Sample sample) {
    const double dx = band.x1 - band.x0;
    const double dy = band.y1 - band.y0;
    const double length = std::hypot(dx, dy);
    const auto count = static_cast<std::size_t>(std::floor(length)) + 1;
    const double ux = dx / length;
    const double uy = dy / length;
    const int across = std::max(1, static_cast<int>(std::lround(band.width)));
    Spectrum profile;
    profile.unit = AxisUnit::Pixel;
    profile.x.resize(count);
    profile.y.resize(count);
    profile.saturated.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const double along = static_cast<double>(i);
        const double cx = band.x0 + along * ux;
        const double cy = band.y0 + along * uy;
        double sum = 0.0;
        int taken = 0;
        bool saturated = false;
        for (int k = 0; k < across; ++k) {
            const double offset = k - (across - 1) / 2.0;
            Footprint at;
            if (!FootprintOf(cx - offset * uy, cy + offset * ux, width, height, at)) continue;
            sum += sample(at, saturated);
            ++taken;
        }
        profile.x[i] = along;
        profile.y[i] = taken > 0 ? sum / taken : 0.0;
        profile.saturated[i] = saturated ? 1 : 0;
    }
    if (profile.SaturatedCount() == 0) profile.saturated.clear();
    return profile;
}

// Bilinear mix of the four pixels around a footprint; a pixel of weight 0 is not read, so that
// the last row and column need no neighbour.
template <typename Value>
double Mix(const Footprint& at, Value value) {
    double result = (1.0 - at.fx) * (1.0 - at.fy) * value(at.x, at.y);
    if (at.fx > 0.0) result += at.fx * (1.0 - at.fy) * value(at.x + 1, at.y);
    if (at.fy > 0.0) result += (1.0 - at.fx) * at.fy * value(at.x, at.y + 1);
    if (at.fx > 0.0 && at.fy > 0.0) result += at.fx * at.fy * value(at.x + 1, at.y + 1);
    return result;
}

}  // namespace

Result<QImage> ReadPhoto(const QString& path) {
    QImageReader reader(path);
    return Decode(reader);
}

Result<QImage> ReadPhotoData(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return Decode(reader);
}

std::optional<Problem> CheckBand(const Band& band, int width, int height) {
    for (const double value : {band.x0, band.y0, band.x1, band.y1, band.width})
        if (!std::isfinite(value)) return Problem{"Pasmo: współrzędne muszą być liczbami."};
    const auto on = [&](double x, double y) {
        return x >= 0.0 && y >= 0.0 && x <= width - 1 && y <= height - 1;
    };
    const std::string size =
        " obrazu " + std::to_string(width) + " \xC3\x97 " + std::to_string(height) + " pikseli";
    if (!on(band.x0, band.y0))
        return Problem{"Pasmo: pierwszy koniec leży poza granicami" + size + "."};
    if (!on(band.x1, band.y1))
        return Problem{"Pasmo: drugi koniec leży poza granicami" + size + "."};
    if (std::hypot(band.x1 - band.x0, band.y1 - band.y0) < 2.0)
        return Problem{"Pasmo: końce muszą leżeć co najmniej 2 piksele od siebie."};
    if (!(band.width >= 1.0) || band.width > std::hypot(width, height))
        return Problem{"Pasmo: szerokość musi wynosić od 1 piksela do przekątnej obrazu."};
    return std::nullopt;
}

Result<Spectrum> BandProfile(const QImage& source, const Band& band) {
    if (source.isNull()) return Problem{"Brak obrazu."};
    if (auto problem = CheckBand(band, source.width(), source.height())) return *problem;
    if (source.depth() > 32) {
        // Sixteen bits a channel: read as such, saturated at 65535.
        const QImage image = source.convertToFormat(QImage::Format_RGBX64);
        return Profile(band, image.width(), image.height(), [&](const Footprint& at, bool& sat) {
            return Mix(at, [&](int x, int y) {
                const auto* pixel =
                    reinterpret_cast<const quint16*>(image.constScanLine(y)) + 4 * x;
                if (pixel[0] == 65535 || pixel[1] == 65535 || pixel[2] == 65535) sat = true;
                return static_cast<double>(pixel[0]) + pixel[1] + pixel[2];
            });
        });
    }
    const bool direct = source.format() == QImage::Format_RGB32 ||
                        source.format() == QImage::Format_ARGB32 ||
                        source.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage image = direct ? source : source.convertToFormat(QImage::Format_RGB32);
    return Profile(band, image.width(), image.height(), [&](const Footprint& at, bool& sat) {
        return Mix(at, [&](int x, int y) {
            const QRgb pixel = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
            const int r = qRed(pixel);
            const int g = qGreen(pixel);
            const int b = qBlue(pixel);
            if (r == 255 || g == 255 || b == 255) sat = true;
            return static_cast<double>(r + g + b);
        });
    });
}

Result<Spectrum> BandProfile(const Frame& frame, const Band& band) {
    if (frame.width <= 0 || frame.height <= 0) return Problem{"Brak obrazu."};
    if (auto problem = CheckBand(band, frame.width, frame.height)) return *problem;
    const double ceiling = frame.ceiling.value_or(HUGE_VAL);
    return Profile(band, frame.width, frame.height, [&](const Footprint& at, bool& sat) {
        return Mix(at, [&](int x, int y) {
            const double value = frame.At(x, y);
            if (value >= ceiling) sat = true;
            return value;
        });
    });
}

QImage FrameImage(const Frame& frame) {
    if (frame.width <= 0 || frame.height <= 0) return {};
    QImage image(frame.width, frame.height, QImage::Format_Grayscale8);
    if (image.isNull()) return {};
    const auto [low, high] = std::minmax_element(frame.values.begin(), frame.values.end());
    const double span = static_cast<double>(*high) - static_cast<double>(*low);
    for (int y = 0; y < frame.height; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < frame.width; ++x) {
            const double level = span > 0.0 ? (frame.At(x, y) - *low) / span : 0.0;
            line[x] = static_cast<uchar>(std::clamp(level * 255.0 + 0.5, 0.0, 255.0));
        }
    }
    return image;
}

}  // namespace measure
