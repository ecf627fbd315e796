#include "measure/Source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <optional>

#include "platform/Messages.h"

namespace measure {
namespace {

Problem Unrecognised() {
    return Problem{
        "Nie rozpoznano formatu pliku: nie jest to tekst z kolumnami liczb, plik FITS "
        "ani obraz w formacie, który program czyta."};
}

// Text saved as UTF-16 (as some Windows programs save their exports), by its byte-order mark, in
// UTF-8; other bytes as they are.
QByteArray AsUtf8(const QByteArray& bytes) {
    const bool little = bytes.startsWith("\xFF\xFE");
    const bool big = bytes.startsWith("\xFE\xFF");
    if (!little && !big) return bytes;
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        text.append(QChar(static_cast<char16_t>(little ? a | (b << 8) : (a << 8) | b)));
    }
    return text.toUtf8();
}

// How much of a file's beginning tells its kind.
constexpr qsizetype kSniffBytes = 4096;

// Whether a file's beginning looks like text: a UTF-16 byte-order mark, or no NUL byte. Every
// binary picture format has NUL bytes in its header; text has none.
bool LooksLikeText(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) return true;
    const auto head = static_cast<std::size_t>(std::min(bytes.size(), kSniffBytes));
    return std::memchr(bytes.constData(), 0, head) == nullptr;
}

// Text (UTF-8 after AsUtf8) read as a spectrum; NUL bytes in it make it no text at all.
Result<Measurement> FromText(const QByteArray& text) {
    if (std::memchr(text.constData(), 0, static_cast<std::size_t>(text.size())) != nullptr)
        return Unrecognised();
    return MeasurementFromText(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

Result<Measurement> FromFits(Result<FitsContent> read) {
    if (!read) return Problem{read.Message()};
    FitsContent& content = read.Value();
    Measurement measurement;
    measurement.format = "FITS";
    measurement.kind = content.isFrame ? SourceKind::Frame : SourceKind::Spectrum;
    measurement.spectrum = std::move(content.spectrum);
    measurement.frame = std::move(content.frame);
    measurement.suggested = content.suggested;
    measurement.notes = std::move(content.notes);
    measurement.observation = std::move(content.observation);
    if (content.hdu > 0)
        measurement.notes.insert(measurement.notes.begin(),
                                 "Dane z rozszerzenia " + std::to_string(content.hdu) + ".");
    return measurement;
}

Result<Measurement> FromPhoto(Result<QImage> read, std::string format) {
    if (!read) return Problem{read.Message()};
    Measurement measurement;
    measurement.kind = SourceKind::Photo;
    measurement.photo = std::move(read.Value());
    measurement.format = std::move(format);
    return measurement;
}

Problem TooLarge(std::uint64_t limit) {
    std::string size;
    for (const auto& [shift, unit] : {std::pair{30, " GiB"}, {20, " MiB"}, {10, " KiB"}})
        if (size.empty() && limit % (std::uint64_t{1} << shift) == 0)
            size = std::to_string(limit >> shift) + unit;
    if (size.empty())
        size = CountWithNoun(static_cast<std::size_t>(limit), "bajt", "bajty", "bajtów");
    return Problem{"Plik jest za duży: ma ponad " + size + "; tak dużych widm program nie czyta."};
}

// Closes a descriptor when the reading ends, however it ends.
struct Descriptor {
    int value = -1;
    ~Descriptor() {
        if (value >= 0) ::close(value);
    }
};

// Why a reading failed: a system error (errno), or the file being too large.
struct ReadFailure {
    int code = 0;
    bool tooLarge = false;
};

// Reads a descriptor from where it stands to its end, counting the bytes as they come: more than
// `limit` is refused whatever size the system reported. The size reported (`expected`) is read
// straight into its place; what comes beyond it (all of a pipe) in pieces, put together once at
// the end, so that the memory taken stays near the bytes read (a buffer that doubled as it grew
// would hold twice the limit at its last copy).
std::optional<ReadFailure> ReadWithin(int descriptor, std::uint64_t expected, std::uint64_t limit,
                                      QByteArray& bytes) {
    constexpr std::uint64_t kPiece = 1 << 20;
    bytes.clear();
    bytes.reserve(static_cast<qsizetype>(std::min(expected, limit) + 1));
    std::deque<QByteArray> pieces;
    std::uint64_t total = 0;
    while (true) {
        const std::uint64_t wanted = std::min(kPiece, limit + 1 - total);
        const bool direct = pieces.empty() && bytes.size() < bytes.capacity();
        QByteArray piece;
        const qsizetype before = bytes.size();
        char* target = nullptr;
        std::size_t room = 0;
        if (direct) {
            room = static_cast<std::size_t>(std::min<std::uint64_t>(
                wanted, static_cast<std::uint64_t>(bytes.capacity() - before)));
            bytes.resize(before + static_cast<qsizetype>(room));
            target = bytes.data() + before;
        } else {
            piece.resize(static_cast<qsizetype>(wanted));
            room = static_cast<std::size_t>(wanted);
            target = piece.data();
        }
        const ssize_t got = ::read(descriptor, target, room);
        if (got < 0) {
            const int code = errno;
            if (direct) bytes.resize(before);
            if (code == EINTR) continue;
            return ReadFailure{code, false};
        }
        if (direct) {
            bytes.resize(before + got);
        } else if (got > 0) {
            piece.truncate(got);
            pieces.push_back(std::move(piece));
        }
        if (got == 0) break;
        total += static_cast<std::uint64_t>(got);
        if (total > limit) {
            bytes = QByteArray();
            return ReadFailure{0, true};
        }
    }
    if (!pieces.empty()) {
        bytes.reserve(static_cast<qsizetype>(total));
        while (!pieces.empty()) {
            bytes.append(pieces.front());
            pieces.pop_front();
        }
    }
    return std::nullopt;
}

bool IsPicture(QIODevice& device, QByteArray& format) {
    const DecoderMessages quiet;
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) return false;
    format = reader.format().toUpper();
    return true;
}

}  // namespace

Result<Measurement> MeasurementFromText(std::string_view text) {
    auto read = ReadSpectrumText(text);
    if (!read) return Problem{read.Message()};
    TextSpectrum& content = read.Value();
    Measurement measurement;
    measurement.format = content.format;
    measurement.spectrum = std::move(content.spectrum);
    if (content.skippedLines > 0)
        measurement.notes.push_back(
            "pominięto " + CountWithNoun(content.skippedLines, "wiersz", "wiersze", "wierszy") +
            " nagłówka");
    if (content.columns > 2)
        measurement.notes.push_back("wzięto dwie pierwsze z " + std::to_string(content.columns) +
                                    " kolumn");
    if (content.sorted)
        measurement.notes.push_back("wiersze uporządkowano według pierwszej kolumny");
    if (content.mergedRows > 0)
        measurement.notes.push_back("uśredniono " +
                                    CountWithNoun(content.mergedRows, "powtórzony wiersz",
                                                  "powtórzone wiersze", "powtórzonych wierszy"));
    return measurement;
}

Result<Measurement> MeasurementFromImage(const QImage& image) {
    if (image.isNull()) return Problem{"Brak obrazu."};
    if (static_cast<std::uint64_t>(image.width()) * static_cast<std::uint64_t>(image.height()) >
        kMaxPixels)
        return Problem{
            "Obraz ma więcej niż 100 megapikseli; tak dużych obrazów program nie "
            "czyta."};
    return FromPhoto(image, "obraz");
}

Result<Measurement> ReadMeasurement(const QByteArray& bytes) {
    if (bytes.isEmpty()) return Problem{"Plik jest pusty."};
    if (LooksLikeFits(bytes.constData(), static_cast<std::size_t>(bytes.size())))
        return FromFits(ReadFitsMemory(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QByteArray format;
    if (!LooksLikeText(bytes)) {
        if (IsPicture(buffer, format)) return FromPhoto(ReadPhotoData(bytes), format.toStdString());
        return Unrecognised();
    }
    const QByteArray text = AsUtf8(bytes);
    auto read = FromText(text);
    // A picture written as text (SVG, XPM) is one only when it is no spectrum.
    if (!read && IsPicture(buffer, format))
        return FromPhoto(ReadPhotoData(bytes), format.toStdString());
    return read;
}

Result<Measurement> OpenMeasurement(const QString& path, FileKinds kinds, std::uint64_t maxBytes) {
    const QByteArray encoded = QFile::encodeName(path);
    const std::string name =
        platform::ShownName(QFile::encodeName(QFileInfo(path).fileName()).toStdString());
    const auto failed = [&](const char* what, int code) {
        return Problem{std::string(what) + name + ": " + platform::SystemReason(code)};
    };
    const auto readFailed = [&](const ReadFailure& failure) {
        return failure.tooLarge ? TooLarge(maxBytes)
                                : failed("Nie można odczytać pliku ", failure.code);
    };
    // Without waiting: a FIFO without a writer is refused below instead of blocking the window.
    const int flags =
        O_RDONLY | O_CLOEXEC | O_NOCTTY | (kinds == FileKinds::RegularOnly ? O_NONBLOCK : 0);
    const int descriptor = ::open(encoded.constData(), flags);
    if (descriptor < 0) return failed("Nie można otworzyć pliku ", errno);
    const Descriptor file{descriptor};
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return failed("Nie można otworzyć pliku ", errno);
    if (S_ISDIR(status.st_mode)) return failed("Nie można otworzyć pliku ", EISDIR);
    const bool regular = S_ISREG(status.st_mode);
    if (!regular && kinds == FileKinds::RegularOnly)
        return Problem{"Plik " + name +
                       " nie jest zwykłym plikiem (jest potokiem, gniazdem lub urządzeniem); "
                       "program otwiera tylko zwykłe pliki."};
    if (!regular) {
        // A pipe: read whole, within the limit, then told apart like bytes from the clipboard.
        QByteArray bytes;
        if (const auto problem = ReadWithin(descriptor, 0, maxBytes, bytes))
            return readFailed(*problem);
        return ReadMeasurement(bytes);
    }

    QByteArray head(kSniffBytes, '\0');
    const ssize_t got = ::pread(descriptor, head.data(), static_cast<std::size_t>(kSniffBytes), 0);
    if (got < 0) return failed("Nie można odczytać pliku ", errno);
    head.truncate(got);
    if (LooksLikeFits(head.constData(), static_cast<std::size_t>(head.size())))
        return FromFits(ReadFitsFile(encoded.toStdString()));
    QByteArray format;
    if (!LooksLikeText(head) &&
        QFileInfo(path).suffix().compare(QLatin1String("tga"), Qt::CaseInsensitive) == 0) {
        QByteArray bytes;
        if (const auto problem =
                ReadWithin(descriptor, static_cast<std::uint64_t>(status.st_size), maxBytes, bytes))
            return readFailed(*problem);
        if (const auto targa = AsTargaWithFooter(bytes))
            return FromPhoto(ReadPhotoData(*targa, "tga"), "TGA");
        if (::lseek(descriptor, 0, SEEK_SET) != 0)
            return failed("Nie można odczytać pliku ", errno);
    }
    if (!LooksLikeText(head)) {
        QFile device;
        if (!device.open(descriptor, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            return failed("Nie można odczytać pliku ", EIO);
        if (!IsPicture(device, format)) return Unrecognised();
        device.seek(0);
        return FromPhoto(ReadPhoto(device), format.toStdString());
    }
    if (static_cast<std::uint64_t>(status.st_size) > maxBytes) return TooLarge(maxBytes);
    QByteArray bytes;
    if (const auto problem =
            ReadWithin(descriptor, static_cast<std::uint64_t>(status.st_size), maxBytes, bytes))
        return readFailed(*problem);
    if (bytes.isEmpty()) return Problem{"Plik jest pusty."};
    auto read = FromText(AsUtf8(bytes));
    if (!read) {
        // A picture written as text (SVG, XPM) is one only when it is no spectrum.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        if (IsPicture(buffer, format)) return FromPhoto(ReadPhotoData(bytes), format.toStdString());
    }
    return read;
}

Result<Spectrum> MeasurementProfile(const Measurement& measurement, const Band& band) {
    switch (measurement.kind) {
        case SourceKind::Photo:
            return BandProfile(measurement.photo, band);
        case SourceKind::Frame:
            return BandProfile(measurement.frame, band);
        case SourceKind::Spectrum:
            break;
    }
    return Problem{"Widmo jednowymiarowe nie ma pasma do wskazania."};
}

}  // namespace measure
