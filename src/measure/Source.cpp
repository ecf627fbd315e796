#include "measure/Source.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cstring>

namespace measure {
namespace {

bool HasNul(const QByteArray& bytes) {
    const auto head = static_cast<std::size_t>(std::min<qsizetype>(bytes.size(), 4096));
    return std::memchr(bytes.constData(), 0, head) != nullptr;
}

Problem Unrecognised() {
    return Problem{
        "Nie rozpoznano formatu pliku: nie jest to tekst z kolumnami liczb, plik FITS "
        "ani obraz w formacie, który program czyta."};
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
    {
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        QByteArray format;
        if (IsPicture(buffer, format)) return FromPhoto(ReadPhotoData(bytes), format.toStdString());
    }
    if (HasNul(bytes)) return Unrecognised();
    return MeasurementFromText(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

Result<Measurement> OpenMeasurement(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Problem{"Nie można otworzyć pliku " + QFileInfo(path).fileName().toStdString() +
                       ": " + file.errorString().toStdString()};
    const QByteArray head = file.peek(80);
    if (LooksLikeFits(head.constData(), static_cast<std::size_t>(head.size()))) {
        file.close();
        return FromFits(ReadFitsFile(QFile::encodeName(path).toStdString()));
    }
    QByteArray format;
    if (IsPicture(file, format)) {
        file.close();
        return FromPhoto(ReadPhoto(path), format.toStdString());
    }
    if (static_cast<std::uint64_t>(file.size()) > kMaxFileBytes)
        return Problem{"Plik jest za duży: ma ponad 1 GiB; tak dużych widm program nie czyta."};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Problem{"Nie można odczytać pliku: " + file.errorString().toStdString()};
    if (bytes.isEmpty()) return Problem{"Plik jest pusty."};
    if (HasNul(bytes)) return Unrecognised();
    return MeasurementFromText(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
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
