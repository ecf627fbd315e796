#include "measure/Source.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cstring>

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

bool IsPicture(QIODevice& device, QByteArray& format) {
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

Result<Measurement> OpenMeasurement(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Problem{"Nie można otworzyć pliku " + QFileInfo(path).fileName().toStdString() +
                       ": " + file.errorString().toStdString()};
    const QByteArray head = file.peek(kSniffBytes);
    if (LooksLikeFits(head.constData(), static_cast<std::size_t>(head.size()))) {
        file.close();
        return FromFits(ReadFitsFile(QFile::encodeName(path).toStdString()));
    }
    QByteArray format;
    if (!LooksLikeText(head)) {
        if (!IsPicture(file, format)) return Unrecognised();
        file.close();
        return FromPhoto(ReadPhoto(path), format.toStdString());
    }
    if (static_cast<std::uint64_t>(file.size()) > kMaxFileBytes)
        return Problem{"Plik jest za duży: ma ponad 1 GiB; tak dużych widm program nie czyta."};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Problem{"Nie można odczytać pliku: " + file.errorString().toStdString()};
    if (bytes.isEmpty()) return Problem{"Plik jest pusty."};
    auto read = FromText(AsUtf8(bytes));
    if (!read && file.seek(0) && IsPicture(file, format)) {
        file.close();
        return FromPhoto(ReadPhoto(path), format.toStdString());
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
