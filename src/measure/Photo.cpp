#include "measure/Photo.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QBuffer>
#include <QImageReader>
#include <QLoggingCategory>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace measure {
namespace {

Q_LOGGING_CATEGORY(lcDecoder, "tarnevik.decoder", QtInfoMsg)

// Qt refuses to decode pictures above its allocation limit; ours is 100 megapixels, checked from
// the header first, so the limit lets such a picture through at 8 bytes a pixel (16 bits a
// channel, the widest integer form).
constexpr int kAllocationLimitMb = static_cast<int>((kMaxPixels * 8 + (1 << 20) - 1) >> 20);

std::string Megapixels(std::uint64_t pixels) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(pixels) / 1e6);
    std::string result = text;
    std::replace(result.begin(), result.end(), '.', ',');
    return result;
}

std::string SizeText(const QSize& size) {
    return std::to_string(size.width()) + " \xC3\x97 " + std::to_string(size.height());
}

// What the decoders say while a picture is decoded (libjpeg's and libpng's warnings come through
// Qt's messages): gathered, to tell a damaged picture, then written to the debug log.
std::vector<QString>* g_decoderMessages = nullptr;
QtMessageHandler g_previousHandler = nullptr;

void GatherDecoderMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg || !g_decoderMessages) {
        if (g_previousHandler) g_previousHandler(type, context, text);
        return;
    }
    g_decoderMessages->push_back(text);
}

std::uint32_t BigEndian16(const QByteArray& bytes, qsizetype at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 8) |
           static_cast<unsigned char>(bytes[at + 1]);
}

// The fewest bytes a file of the format can hold a picture of `pixels` pixels in, from what its
// header says; 0 when that cannot be told. A Huffman-coded JPEG spends at least a bit on every
// block of 8 × 8 pixels (the DC difference of even a flat picture); deflate in a PNG packs at
// most about 1032 bytes into one, and a PNG row holds at least a bit a pixel and a filter byte.
std::uint64_t FewestBytes(const QByteArray& format, const QByteArray& head, const QSize& size) {
    const auto width = static_cast<std::uint64_t>(size.width());
    const auto height = static_cast<std::uint64_t>(size.height());
    if (format == "PNG") return height * (1 + (width + 7) / 8) / 1032;
    if (format != "JPEG" || head.size() < 4) return 0;
    // The frame marker tells Huffman from arithmetic coding (which can pack a flat picture
    // tighter): the segments from the start up to it.
    qsizetype at = 2;
    while (at + 4 <= head.size()) {
        if (static_cast<unsigned char>(head[at]) != 0xFF) return 0;
        const auto marker = static_cast<unsigned char>(head[at + 1]);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return marker >= 0xC9 ? 0 : width * height / 512;
        at += 2 + static_cast<qsizetype>(BigEndian16(head, at + 2));
    }
    return 0;
}

std::string Bytes(std::uint64_t count) {
    return CountWithNoun(static_cast<std::size_t>(count), "bajt", "bajty", "bajtów");
}

Result<QImage> Decode(QImageReader& reader) {
    const DecoderMessages messages;
    reader.setAutoTransform(true);
    if (QImageReader::allocationLimit() < kAllocationLimitMb)
        QImageReader::setAllocationLimit(kAllocationLimitMb);
    const QByteArray format = reader.format().toUpper();
    if (format.isEmpty())
        return Problem{
            "Nie rozpoznano formatu pliku: nie jest to tekst z kolumnami liczb, plik "
            "FITS ani obraz w formacie, który program czyta."};
    const std::string damaged = "Obraz " + format.toStdString() + " jest uszkodzony lub niepełny";
    const QSize size = reader.size();
    if (size.isValid()) {
        const std::uint64_t pixels =
            static_cast<std::uint64_t>(size.width()) * static_cast<std::uint64_t>(size.height());
        if (pixels > kMaxPixels)
            return Problem{"Obraz ma " + Megapixels(pixels) + " megapiksela (" + SizeText(size) +
                           "); program czyta obrazy do 100 megapikseli."};
        QIODevice* device = reader.device();
        if (device && !device->isSequential()) {
            const auto fileBytes = static_cast<std::uint64_t>(std::max<qint64>(device->size(), 0));
            // The header from the file's start; the reader has moved past it already.
            const qint64 position = device->pos();
            QByteArray head;
            if (device->seek(0)) head = device->peek(1 << 16);
            device->seek(position);
            const std::uint64_t fewest = FewestBytes(format, head, size);
            if (fileBytes < fewest)
                return Problem{damaged + ": nagłówek podaje " + SizeText(size) +
                               " pikseli, których plik o " + Bytes(fileBytes) +
                               " nie może zawierać."};
        }
    }
    QImage image = reader.read();
    if (image.isNull() && messages.SayTooLarge())
        return Problem{"Obraz " + format.toStdString() + " (" + SizeText(size) +
                       " pikseli) jest za duży: jego odczyt wymagałby więcej niż " +
                       std::to_string(kAllocationLimitMb) + " MB pamięci."};
    if (image.isNull() && messages.SayUnsupported() && !messages.SayDamaged())
        return Problem{"Obraz " + format.toStdString() +
                       " jest zapisany w postaci, której program nie czyta (na przykład "
                       "próbkami 32-bitowymi lub zmiennoprzecinkowymi w skali szarości); zapisz "
                       "go jako PNG lub TIFF o 8 albo 16 bitach na kanał."};
    if (image.isNull() || messages.SayDamaged())
        return Problem{damaged + ": nie da się go odczytać."};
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
        // In extended range: a frame's values may reach the largest doubles.
        long double sum = 0.0L;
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
        constexpr long double kLargest = std::numeric_limits<double>::max();
        profile.y[i] =
            taken > 0 ? static_cast<double>(std::clamp(sum / taken, -kLargest, kLargest)) : 0.0;
        profile.saturated[i] = saturated ? 1 : 0;
    }
    if (profile.SaturatedCount() == 0) profile.saturated.clear();
    return profile;
}

// Bilinear mix of the four pixels around a footprint; a pixel of weight 0 is not read, so that
// the last row and column need no neighbour.
template <typename Value>
long double Mix(const Footprint& at, Value value) {
    const long double fx = at.fx;
    const long double fy = at.fy;
    long double result = (1.0L - fx) * (1.0L - fy) * value(at.x, at.y);
    if (at.fx > 0.0) result += fx * (1.0L - fy) * value(at.x + 1, at.y);
    if (at.fy > 0.0) result += (1.0L - fx) * fy * value(at.x, at.y + 1);
    if (at.fx > 0.0 && at.fy > 0.0) result += fx * fy * value(at.x + 1, at.y + 1);
    return result;
}

}  // namespace

DecoderMessages::DecoderMessages() : outer_(g_decoderMessages) {
    // Only the outermost one installs the handler; an inner one gathers while it lives.
    if (!outer_) {
        g_previousHandler = qInstallMessageHandler(GatherDecoderMessage);
        // libpng's and libtiff's errors are written to standard error by the libraries
        // themselves, past Qt: standard error goes to a file in memory meanwhile.
        std::fflush(stderr);
        const int saved = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
        const int memory = saved >= 0 ? ::memfd_create("tarnevik-decoder", MFD_CLOEXEC) : -1;
        if (memory >= 0 && ::dup2(memory, 2) == 2) {
            savedError_ = saved;
            captured_ = memory;
        } else {
            if (memory >= 0) ::close(memory);
            if (saved >= 0) ::close(saved);
        }
    }
    g_decoderMessages = &messages_;
}

DecoderMessages::~DecoderMessages() {
    g_decoderMessages = outer_;
    if (!outer_) {
        qInstallMessageHandler(g_previousHandler);
        if (captured_ >= 0) {
            Drain();
            ::dup2(savedError_, 2);
            ::close(savedError_);
            ::close(captured_);
        }
    }
    for (const QString& message : messages_) {
        if (outer_)
            outer_->push_back(message);
        else
            qCDebug(lcDecoder).noquote() << message;
    }
}

void DecoderMessages::Drain() const {
    if (captured_ < 0) return;
    std::fflush(stderr);
    QByteArray text;
    char buffer[4096];
    ssize_t got = 0;
    while (text.size() < 65536 &&
           (got = ::pread(captured_, buffer, sizeof buffer, static_cast<off_t>(drained_))) > 0) {
        text.append(buffer, got);
        drained_ += static_cast<std::size_t>(got);
    }
    for (const QByteArray& line : text.split('\n'))
        if (!line.isEmpty()) messages_.push_back(QString::fromLocal8Bit(line));
}

bool DecoderMessages::SayDamaged() const {
    Drain();
    return std::any_of(messages_.begin(), messages_.end(), [](const QString& m) {
        // Extra bytes before a marker are common in cameras' files and lose nothing.
        if (m.contains(QLatin1String("extraneous bytes before marker"))) return false;
        return m.contains(QLatin1String("premature end"), Qt::CaseInsensitive) ||
               m.contains(QLatin1String("Corrupt JPEG data")) ||
               m.contains(QLatin1String("libpng error")) ||
               m.contains(QLatin1String("CRC error")) ||
               m.contains(QLatin1String("Not enough image data")) ||
               m.contains(QLatin1String("Read error"), Qt::CaseInsensitive);
    });
}

bool DecoderMessages::SayUnsupported() const {
    Drain();
    return std::any_of(messages_.begin(), messages_.end(), [](const QString& m) {
        return m.contains(QLatin1String("can not handle"), Qt::CaseInsensitive) ||
               m.contains(QLatin1String("not supported"), Qt::CaseInsensitive);
    });
}

bool DecoderMessages::SayTooLarge() const {
    Drain();
    return std::any_of(messages_.begin(), messages_.end(), [](const QString& m) {
        return m.contains(QLatin1String("allocation limit"));
    });
}

Result<QImage> ReadPhoto(const QString& path) {
    QImageReader reader(path);
    return Decode(reader);
}

Result<QImage> ReadPhoto(QIODevice& device) {
    QImageReader reader(&device);
    return Decode(reader);
}

Result<QImage> ReadPhotoData(const QByteArray& bytes, const QByteArray& format) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return Decode(reader);
}

std::optional<QByteArray> AsTargaWithFooter(const QByteArray& bytes) {
    constexpr qsizetype kHeader = 18;
    static const QByteArray kSignature("TRUEVISION-XFILE.\0", 18);
    if (bytes.size() < kHeader) return std::nullopt;
    if (bytes.endsWith(kSignature)) return bytes;
    const auto byte = [&](qsizetype at) { return static_cast<unsigned char>(bytes[at]); };
    const unsigned idLength = byte(0);
    const unsigned mapType = byte(1);
    const unsigned imageType = byte(2);
    const unsigned width = byte(12) | (byte(13) << 8);
    const unsigned height = byte(14) | (byte(15) << 8);
    const unsigned depth = byte(16);
    // Uncompressed true colour (type 2) without a colour map, of 16, 24 or 32 bits a pixel: the
    // kind Qt's reader decodes.
    if (mapType != 0 || imageType != 2 || width == 0 || height == 0 ||
        (depth != 16 && depth != 24 && depth != 32))
        return std::nullopt;
    const std::uint64_t needed = kHeader + idLength + std::uint64_t{width} * height * (depth / 8);
    if (static_cast<std::uint64_t>(bytes.size()) < needed) return std::nullopt;
    QByteArray footer(8, '\0');  // no extension area, no developer directory
    footer += kSignature;
    return bytes + footer;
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

Band FirstBand(int width, int height) {
    const double y = (height - 1) / 2.0;
    return {0.0, y, width - 1.0, y, std::max(1.0, std::floor(height / 10.0))};
}

Result<Spectrum> BandProfile(const QImage& source, const Band& band) {
    if (source.isNull()) return Problem{"Brak obrazu."};
    if (auto problem = CheckBand(band, source.width(), source.height())) return *problem;
    if (source.format() == QImage::Format_Grayscale16) {
        // Sixteen-bit grey: each level as R = G = B would give it, saturated at 65535.
        return Profile(band, source.width(), source.height(), [&](const Footprint& at, bool& sat) {
            return Mix(at, [&](int x, int y) {
                const quint16 level = reinterpret_cast<const quint16*>(source.constScanLine(y))[x];
                if (level == 65535) sat = true;
                return 3.0 * level;
            });
        });
    }
    if (source.depth() > 32 ||
        source.pixelFormat().typeInterpretation() == QPixelFormat::FloatingPoint) {
        // Sixteen bits a channel (or floating point): read as such, saturated at 65535. The
        // 16-bit forms Qt decodes into are read as they are, without a copy.
        const bool direct =
            source.format() == QImage::Format_RGBX64 || source.format() == QImage::Format_RGBA64;
        const QImage image = direct ? source : source.convertToFormat(QImage::Format_RGBX64);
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

Result<Spectrum> BandProfile(const LumaPlane& plane, const Band& band) {
    if (plane.data == nullptr || plane.width <= 0 || plane.height <= 0)
        return Problem{"Brak obrazu."};
    if (auto problem = CheckBand(band, plane.width, plane.height)) return *problem;
    return Profile(band, plane.width, plane.height, [&](const Footprint& at, bool& sat) {
        return Mix(at, [&](int x, int y) {
            const int level = plane.At(x, y);
            if (level >= plane.ceiling) sat = true;
            return static_cast<double>(level);
        });
    });
}

QImage FrameImage(const Frame& frame) {
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.Count() !=
            static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height))
        return {};
    QImage image(frame.width, frame.height, QImage::Format_Grayscale8);
    if (image.isNull()) return {};
    double low = HUGE_VAL;
    double high = -HUGE_VAL;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            low = std::min(low, frame.At(x, y));
            high = std::max(high, frame.At(x, y));
        }
    // Halved before the difference, which may leave the range of doubles.
    const double span = high / 2.0 - low / 2.0;
    for (int y = 0; y < frame.height; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < frame.width; ++x) {
            const double level = span > 0.0 ? (frame.At(x, y) / 2.0 - low / 2.0) / span : 0.0;
            line[x] = static_cast<uchar>(std::clamp(level * 255.0 + 0.5, 0.0, 255.0));
        }
    }
    return image;
}

}  // namespace measure
