// Measured spectra made from the catalogue at test time (lamps of mercury and argon, neon,
// sodium with its starting neon, hydrogen, at 1 nm and 3 nm resolution with noise, on a pixel axis
// bent by a cubic), written as CSV, FITS (1-D, 2-D and with a wavelength axis) and a photo, then
// opened and calibrated with a few of their lines: every other line comes back within 0.2 nm (1 nm
// resolution) or 0.5 nm (3 nm). And every bad file, refused with its message, none written to.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QThreadPool>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "measure/Calibration.h"
#include "measure/Source.h"
#include "support/CatalogFixture.h"
#include "support/MeasuredSpectra.h"

#if defined(__SANITIZE_ADDRESS__)
// The photo cases load Qt's image plug-ins, whose libraries keep thread-local storage of their
// own; LeakSanitizer's walk of that storage at exit crashes on glibc 2.36 ("Tracer caught signal
// 11"). Leaving __tls_get_addr alone keeps the leak check and skips only that walk.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

namespace {

using testing_support::RenderedSpectrum;

struct Lamp {
    const char* name;
    std::vector<int> elements;
    std::vector<double> weights;
};

const std::vector<Lamp>& Lamps() {
    static const std::vector<Lamp> lamps = {
        {"rtęć i argon", {80, 18}, {1.0, 0.3}},
        {"neon", {10}, {}},
        {"sód z neonem (lampa sodowa)", {11, 10}, {1.0, 0.5}},
        {"wodór", {1}, {}},
    };
    return lamps;
}

const std::string& LampCatalogue() {
    static const testing_support::CatalogueFile catalogue(testing_support::LampLines());
    return catalogue.Path();
}

enum class Format { Csv, Fits1D, Fits2D, Photo };

const char* FormatName(Format format) {
    switch (format) {
        case Format::Csv:
            return "CSV";
        case Format::Fits1D:
            return "FITS 1-D";
        case Format::Fits2D:
            return "FITS 2-D";
        case Format::Photo:
            return "zdjęcie";
    }
    return "?";
}

// Opens the file the format makes of the spectrum and gives its profile, with the offset from the
// profile's x to the rendered pixel axis.
measure::Spectrum ProfileOf(const RenderedSpectrum& spectrum, Format format,
                            const testing_support::TempFolder& folder, double& offset) {
    offset = 0.0;
    std::string path;
    std::optional<measure::Band> band;
    switch (format) {
        case Format::Csv: {
            path = folder.File("widmo.csv");
            std::ofstream(path) << testing_support::PixelCsv(spectrum);
            break;
        }
        case Format::Fits1D:
            path = folder.File("widmo.fits");
            testing_support::WriteFits1D(path, spectrum);
            offset = 1.0;  // FITS counts pixels from 1
            break;
        case Format::Fits2D:
            path = folder.File("klatka.fits");
            testing_support::WriteFits2D(path, spectrum);
            band = measure::Band{0, 29.5, spectrum.axis.pixels - 1.0, 29.5, 16};
            break;
        case Format::Photo: {
            const auto photo = testing_support::DrawPhoto(spectrum, 2.0);
            path = folder.File("zdjecie.png");
            EXPECT_TRUE(photo.image.save(QString::fromStdString(path), "PNG"));
            band = measure::Band{photo.x0, photo.y0, photo.x1, photo.y1, 20};
            break;
        }
    }
    const auto opened = measure::OpenMeasurement(QString::fromStdString(path));
    EXPECT_TRUE(opened.Ok()) << opened.Message();
    if (!opened) return {};
    if (!band) {
        EXPECT_EQ(opened->spectrum.unit, measure::AxisUnit::Pixel);
        return opened->spectrum;
    }
    EXPECT_TRUE(opened->IsTwoDimensional());
    const auto profile = measure::MeasurementProfile(opened.Value(), *band);
    EXPECT_TRUE(profile.Ok()) << profile.Message();
    if (!profile) return {};
    EXPECT_EQ(profile->SaturatedCount(), 0u);
    return profile.Value();
}

// Which of the features calibrate: all but one, up to the window's six (a fit keeps a point to
// spare, so a cubic takes five); the first and the last, and between them those nearest to even
// steps of wavelength, as a user spreads them.
std::vector<std::size_t> CalibrationChoice(const std::vector<double>& features) {
    const std::size_t n = features.size();
    if (n < 4) return {};
    const std::size_t count = std::min<std::size_t>(n - 1, 6);
    std::vector<std::size_t> chosen = {0, n - 1};
    for (std::size_t k = 1; k + 1 < count; ++k) {
        const double target = features.front() + (features.back() - features.front()) *
                                                     static_cast<double>(k) /
                                                     static_cast<double>(count - 1);
        std::size_t best = n;
        for (std::size_t i = 1; i + 1 < n; ++i)
            if (std::find(chosen.begin(), chosen.end(), i) == chosen.end() &&
                (best == n || std::fabs(features[i] - target) < std::fabs(features[best] - target)))
                best = i;
        chosen.push_back(best);
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

TEST(MeasureFiles, CalibrationRecoversEveryOtherLine) {
    const testing_support::TempFolder folder;
    for (const Lamp& lamp : Lamps()) {
        const auto lines = testing_support::CatalogueEmissions(LampCatalogue(), lamp.elements,
                                                               370.0, 730.0, lamp.weights);
        for (const double fwhm : {1.0, 3.0}) {
            const double tolerance = fwhm == 1.0 ? 0.2 : 0.5;
            const RenderedSpectrum spectrum = testing_support::Render(lines, fwhm, 11);
            for (const Format format :
                 {Format::Csv, Format::Fits1D, Format::Fits2D, Format::Photo}) {
                SCOPED_TRACE(std::string(lamp.name) + ", " + std::to_string(fwhm) + " nm, " +
                             FormatName(format));
                // A photo holds 8 bits a channel, and its JPEG noise is a few levels: the lines
                // it shows are those of a thirtieth of the strongest or more.
                const std::vector<double> features =
                    spectrum.Features(format == Format::Photo ? 1.0 / 30.0 : 1.0 / 40.0);
                const auto chosen = CalibrationChoice(features);
                ASSERT_FALSE(chosen.empty()) << features.size() << " features only";
                double offset = 0.0;
                const measure::Spectrum profile = ProfileOf(spectrum, format, folder, offset);
                ASSERT_EQ(profile.Size(), static_cast<std::size_t>(spectrum.axis.pixels));
                // A user clicks two pixels beside each chosen line; the click snaps to its peak.
                std::vector<measure::ReferencePoint> points;
                for (const std::size_t k : chosen) {
                    const double click = spectrum.axis.Pixel(features[k]) + offset + 2.0;
                    const auto snapped = measure::SnapToPeak(profile, click);
                    ASSERT_TRUE(snapped.has_value());
                    points.push_back({*snapped, features[k]});
                }
                const auto fit =
                    measure::FitCalibration(points, profile.x.front(), profile.x.back());
                ASSERT_TRUE(fit.Ok()) << fit.Message();
                EXPECT_LT(fit->rms, tolerance);
                // A scale keeps a point to spare, so its RMS tells how far it misses: a line
                // through three points of a curved axis misses the lines between by about that
                // much more.
                const double allowed = tolerance + 2.0 * fit->rms;
                std::size_t checked = 0;
                for (std::size_t k = 0; k < features.size(); ++k) {
                    if (std::find(chosen.begin(), chosen.end(), k) != chosen.end()) continue;
                    // Where the scale puts the line, clicked beside, snapped, read back.
                    const auto at = fit->Position(features[k], profile.x.front(), profile.x.back());
                    ASSERT_TRUE(at.has_value());
                    const auto snapped = measure::SnapToPeak(profile, *at - 2.0);
                    ASSERT_TRUE(snapped.has_value());
                    EXPECT_NEAR(fit->Wavelength(*snapped), features[k], allowed)
                        << "line at " << features[k] << " nm, RMS " << fit->rms;
                    ++checked;
                }
                EXPECT_GE(checked, 1u);
            }
        }
    }
    // Qt converts large pictures (the photo saved as PNG) on its thread pool; its idle threads
    // are ended here, before the leak check at exit stops the process's threads to look.
    QThreadPool::globalInstance()->waitForDone();
}

TEST(MeasureFiles, AWavelengthAxisIsReadAndCorrected) {
    const testing_support::TempFolder folder;
    const auto lines =
        testing_support::CatalogueEmissions(LampCatalogue(), {80, 18}, 370.0, 730.0, {1.0, 0.3});
    for (const double fwhm : {1.0, 3.0}) {
        SCOPED_TRACE(fwhm);
        const double tolerance = fwhm == 1.0 ? 0.2 : 0.5;
        const RenderedSpectrum spectrum = testing_support::Render(lines, fwhm, 5);
        const std::string path = folder.File("liniowe.fits");
        // 0.1 nm a sample from 390 nm, in ångströms, 0.8 nm wrong.
        testing_support::WriteFitsLinear(path, spectrum, 390.0, 0.1, 3200, 0.8, true);
        const auto opened = measure::OpenMeasurement(QString::fromStdString(path));
        ASSERT_TRUE(opened.Ok()) << opened.Message();
        ASSERT_EQ(opened->spectrum.unit, measure::AxisUnit::Angstrom);
        EXPECT_DOUBLE_EQ(opened->spectrum.x.front(), 3900.0);
        const measure::Spectrum nm = measure::CalibratedSpectrum(opened->spectrum, nullptr);
        EXPECT_NEAR(nm.x.back(), 390.0 + 3199 * 0.1, 1e-9);
        const std::vector<double> features = spectrum.Features();
        std::vector<double> inside;
        for (const double f : features)
            if (f > 392.0 && f < 708.0) inside.push_back(f);
        ASSERT_GE(inside.size(), 3u);
        std::vector<measure::ReferencePoint> points;
        for (const double f : {inside.front(), inside.back()}) {
            const auto snapped = measure::SnapToPeak(nm, f + 0.8 + 0.3, 40);
            ASSERT_TRUE(snapped.has_value());
            points.push_back({*snapped, f});
        }
        const auto fit = measure::FitCorrection(points, measure::Correction::ShiftStretch,
                                                nm.x.front(), nm.x.back());
        ASSERT_TRUE(fit.Ok()) << fit.Message();
        for (std::size_t k = 1; k + 1 < inside.size(); ++k) {
            const auto snapped = measure::SnapToPeak(nm, inside[k] + 0.8, 40);
            ASSERT_TRUE(snapped.has_value());
            EXPECT_NEAR(fit->Wavelength(*snapped), inside[k], tolerance);
        }
    }
}

QByteArray PictureBytes(const char* format, int width = 64, int height = 32) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 4 % 256, y * 8 % 256, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A PNG whose header says width × height, its data that of a small picture.
QByteArray PngHeaderOnly(quint32 width, quint32 height) {
    QByteArray bytes = PictureBytes("PNG");
    // The IHDR chunk's width and height, then its CRC computed again.
    const auto put = [&](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
    };
    put(16, width);
    put(20, height);
    quint32 crc = 0xFFFFFFFFu;
    for (int i = 12; i < 29; ++i) {
        crc ^= static_cast<unsigned char>(bytes[i]);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    put(29, crc ^ 0xFFFFFFFFu);
    return bytes;
}

TEST(MeasureFiles, RefusesBadFilesWithAPolishMessage) {
    const testing_support::TempFolder folder;
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> write;
        const char* message;
    };
    const auto bytes = [](QByteArray data) {
        return [data](const std::string& path) {
            std::ofstream(path, std::ios::binary).write(data.constData(), data.size());
        };
    };
    const auto fits = [](std::vector<long> axes, std::vector<std::string> cards,
                         std::vector<float> data) {
        return [=](const std::string& path) {
            testing_support::WriteFitsRaw(path, axes, cards, data);
        };
    };
    const QByteArray png = PictureBytes("PNG");
    const QByteArray jpeg = PictureBytes("JPEG", 256, 256);
    QByteArray brokenJpeg = jpeg;
    for (int i = 700; i < brokenJpeg.size() - 2; ++i) brokenJpeg[i] = '\xFF';
    const std::vector<float> ramp = {1, 2, 3, 4, 5};
    const std::vector<Case> cases = {
        {"empty", bytes(""), "Plik jest pusty."},
        {"one column", bytes("400\n401\n402\n"),
         "Wiersz 1 ma tylko jedną kolumnę; potrzebne są dwie: długość fali (lub piksel) i "
         "natężenie."},
        {"binary junk", bytes(QByteArray("\x01\x02\x00\x03junk", 8)),
         "Nie rozpoznano formatu pliku: nie jest to tekst z kolumnami liczb, plik FITS ani obraz "
         "w formacie, który program czyta."},
        {"PNG cut short", bytes(png.left(png.size() / 2)),
         "Obraz PNG jest uszkodzony lub niepełny: nie da się go odczytać."},
        {"PNG over 100 megapixels", bytes(PngHeaderOnly(20000, 6000)),
         "Obraz ma 120,0 megapiksela (20000 × 6000); program czyta obrazy do 100 megapikseli."},
        {"JPEG cut short", bytes(jpeg.left(300)),
         "Obraz JPEG jest uszkodzony lub niepełny: nie da się go odczytać."},
        {"FITS cut short", fits({100}, {}, std::vector<float>(100, 1.0f)),
         nullptr},  // written whole; cut below
        {"FITS without data", fits({}, {}, {}),
         "Plik FITS nie zawiera widma: żadna jego część nie ma danych (NAXIS = 0)."},
        {"FITS log-lambda",
         fits({5}, {"CTYPE1 = 'WAVE-LOG'", "CRVAL1 = 3.6", "CDELT1 = 0.0001"}, ramp),
         "Plik FITS ma logarytmiczną oś długości fali (CTYPE1 = 'WAVE-LOG'); program czyta tylko "
         "oś liniową."},
        {"FITS IRAF log-linear",
         fits({5}, {"CRVAL1 = 3.6", "CDELT1 = 0.0001", "DC-FLAG = 1"}, ramp),
         "Plik FITS ma oś log-lambda (DC-FLAG = 1); program czyta tylko oś liniową."},
        {"FITS frequency", fits({5}, {"CTYPE1 = 'FREQ'", "CRVAL1 = 1e14", "CDELT1 = 1e9"}, ramp),
         "Oś pliku FITS nie jest długością fali (CTYPE1 = 'FREQ'); program czyta widma z liniową "
         "osią długości fali."},
        {"FITS unit of another kind",
         fits({5}, {"CRVAL1 = 400", "CDELT1 = 1", "CUNIT1 = 'Hz'"}, ramp),
         "Jednostka osi pliku FITS (CUNIT1 = 'Hz') nie jest jednostką długości fali."},
        {"FITS without a step", fits({5}, {"CRVAL1 = 400"}, ramp),
         "Plik FITS ma CRVAL1, ale nie podaje kroku osi (CDELT1 ani CD1_1)."},
        {"FITS cube", fits({10, 10, 3}, {}, std::vector<float>(300, 1.0f)),
         "Plik FITS zawiera kostkę danych (NAXIS = 3, NAXIS3 = 3); program czyta widmo (jedna oś) "
         "albo obraz (dwie osie)."},
        {"FITS of two points", fits({2}, {}, {1, 2}),
         "Za mało punktów: 2 (potrzebne są co najmniej 3)."},
        {"FITS NaN inside", fits({5}, {}, {1, 2, std::nanf(""), 4, 5}),
         "Próbka 3 widma w pliku FITS nie ma wartości (NaN lub nieskończoność)."},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("zly" + std::to_string(index++));
        c.write(path);
        const char* expected = c.message;
        if (!expected) {
            // Cut the FITS file in the middle of its data.
            std::filesystem::resize_file(path, 2880 + 100);
            expected =
                "Plik FITS jest uszkodzony lub niepełny: plik kończy się przed końcem danych "
                "(kod cfitsio 107).";
        }
        const auto before = std::filesystem::last_write_time(path);
        std::ifstream in(path, std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), {});
        const auto opened = measure::OpenMeasurement(QString::fromStdString(path));
        ASSERT_FALSE(opened.Ok());
        EXPECT_EQ(opened.Message(), expected);
        // Nothing opened is written to.
        std::ifstream again(path, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), content);
        EXPECT_EQ(std::filesystem::last_write_time(path), before);
    }
    const auto missing = measure::OpenMeasurement(QString::fromStdString(folder.File("brak.csv")));
    ASSERT_FALSE(missing.Ok());
    EXPECT_EQ(missing.Message().rfind("Nie można otworzyć pliku brak.csv: ", 0), 0u)
        << missing.Message();
}

TEST(MeasureFiles, FitsBytesOfAnySizeAreReadWithinThem) {
    // cfitsio reads memory in blocks of 2880 bytes; FITS bytes of other sizes (from the
    // clipboard, say) are read without a byte beyond them (AddressSanitizer watches), and a cut
    // one is a cut one.
    const testing_support::TempFolder folder;
    const std::string path = folder.File("widmo.fits");
    testing_support::WriteFitsRaw(path, {1000}, {}, std::vector<float>(1000, 2.0f));
    std::ifstream in(path, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(whole.size() % 2880, 0u);
    const auto read = measure::ReadMeasurement(QByteArray::fromStdString(whole));
    ASSERT_TRUE(read.Ok()) << read.Message();
    EXPECT_EQ(read->spectrum.Size(), 1000u);
    for (const std::size_t size : {std::size_t{100}, std::size_t{2879}, std::size_t{3841}}) {
        SCOPED_TRACE(size);
        const auto cut = measure::ReadMeasurement(QByteArray::fromStdString(whole.substr(0, size)));
        ASSERT_FALSE(cut.Ok());
        EXPECT_EQ(cut.Message().rfind("Plik FITS jest uszkodzony lub niepełny", 0), 0u)
            << cut.Message();
    }
    // A keyword's value with control bytes in it is quoted safely.
    const std::string bell = folder.File("dzwonek.fits");
    testing_support::WriteFitsRaw(bell, {5}, {"CRVAL1 = 400", "CDELT1 = 1"}, {1, 2, 3, 4, 5});
    std::fstream edit(bell, std::ios::in | std::ios::out | std::ios::binary);
    std::string header(2880, ' ');
    edit.read(header.data(), 2880);
    const std::size_t end = header.find("END     ");
    ASSERT_NE(end, std::string::npos);
    const std::string card = "CUNIT1  = 'n\x07m'";
    edit.seekp(static_cast<std::streamoff>(end));
    edit << card << std::string(80 - card.size(), ' ') << "END" << std::string(77, ' ');
    edit.close();
    const auto opened = measure::OpenMeasurement(QString::fromStdString(bell));
    ASSERT_FALSE(opened.Ok());
    EXPECT_EQ(opened.Message(),
              "Jednostka osi pliku FITS (CUNIT1 = 'n\\x07m') nie jest jednostką długości fali.");
}

TEST(MeasureFiles, ABrokenJpegIsNotTakenForAPicture) {
    // A JPEG whose data after the header is damaged either fails to decode or decodes to some
    // picture; either way the reader gives a picture or a message, never a crash.
    QByteArray jpeg = PictureBytes("JPEG", 256, 256);
    for (int i = 700; i < jpeg.size() - 2; i += 7) jpeg[i] = '\xFF';
    const auto read = measure::ReadMeasurement(jpeg);
    if (!read.Ok()) {
        EXPECT_EQ(read.Message(),
                  "Obraz JPEG jest uszkodzony lub niepełny: nie da się go odczytać.");
    }
}

TEST(MeasureFiles, FramesKnowTheirCeilingAndPhotosTheirSaturation) {
    const testing_support::TempFolder folder;
    // A 16-bit frame: values at 32767 are saturated.
    std::vector<float> data(40 * 10, 100.0f);
    for (int x = 10; x < 15; ++x) data[static_cast<std::size_t>(5 * 40 + x)] = 40000.0f;
    const std::string path = folder.File("klatka.fits");
    testing_support::WriteFitsRaw(path, {40, 10}, {"SATURATE = 30000"}, data);
    const auto opened = measure::OpenMeasurement(QString::fromStdString(path));
    ASSERT_TRUE(opened.Ok()) << opened.Message();
    ASSERT_EQ(opened->kind, measure::SourceKind::Frame);
    EXPECT_EQ(opened->frame.width, 40);
    EXPECT_EQ(opened->frame.height, 10);
    const auto profile = measure::MeasurementProfile(opened.Value(), {0, 5, 39, 5, 1});
    ASSERT_TRUE(profile.Ok()) << profile.Message();
    EXPECT_EQ(profile->SaturatedCount(), 5u);
    EXPECT_TRUE(profile->IsSaturated(12));
    EXPECT_FALSE(profile->IsSaturated(20));

    // A photo with a burnt-out stretch.
    QImage image(100, 20, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    for (int x = 40; x < 50; ++x)
        for (int y = 0; y < 20; ++y) image.setPixel(x, y, qRgb(255, 200, 10));
    const auto band = measure::BandProfile(image, {0, 10, 99, 10, 5});
    ASSERT_TRUE(band.Ok()) << band.Message();
    EXPECT_EQ(band->Size(), 100u);
    EXPECT_DOUBLE_EQ(band->y[0], 60.0);
    EXPECT_DOUBLE_EQ(band->y[45], 465.0);
    EXPECT_EQ(band->SaturatedCount(), 10u);
    // A band off the picture.
    const auto off = measure::BandProfile(image, {0, 10, 120, 10, 5});
    ASSERT_FALSE(off.Ok());
    EXPECT_EQ(off.Message(), "Pasmo: drugi koniec leży poza granicami obrazu 100 × 20 pikseli.");
}

TEST(MeasureFiles, PhotosInEveryFormatQtReads) {
    for (const char* format : {"PNG", "JPEG", "BMP", "TIFF", "WEBP"}) {
        SCOPED_TRACE(format);
        const QByteArray bytes = PictureBytes(format);
        ASSERT_FALSE(bytes.isEmpty()) << "Qt writes no " << format;
        const auto read = measure::ReadMeasurement(bytes);
        ASSERT_TRUE(read.Ok()) << read.Message();
        EXPECT_EQ(read->kind, measure::SourceKind::Photo);
        EXPECT_EQ(read->format, format);
        EXPECT_EQ(read->photo.size(), QSize(64, 32));
    }
}

TEST(MeasureFiles, PhotosAreTurnedUprightByTheirOrientation) {
    // A JPEG 40 × 20 with an EXIF orientation of 6 (turned a quarter clockwise) reads as 20 × 40.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(qRgb(50, 60, 70));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "JPEG", 90));
    // An APP1 segment with a little-endian TIFF header and one IFD entry: Orientation = 6.
    const unsigned char exif[] = {
        0xFF, 0xE1, 0x00, 0x22, 'E',  'x',  'i',  'f', 0, 0, 'I',  'I',  0x2A, 0x00, 0x08, 0, 0, 0,
        0x01, 0x00, 0x12, 0x01, 0x03, 0x00, 0x01, 0,   0, 0, 0x06, 0x00, 0,    0,    0,    0, 0, 0};
    jpeg.insert(2, reinterpret_cast<const char*>(exif), sizeof exif);
    const auto read = measure::ReadMeasurement(jpeg);
    ASSERT_TRUE(read.Ok()) << read.Message();
    EXPECT_EQ(read->photo.width(), 20);
    EXPECT_EQ(read->photo.height(), 40);
}

}  // namespace

namespace {

// A FITS file written byte by byte, so that its header may say what no writer would: the cards
// (80 characters each) in blocks of 2880 bytes, END, then the data, padded.
QByteArray FitsBytes(const std::vector<std::string>& cards, const QByteArray& data) {
    QByteArray bytes;
    for (const std::string& card : cards)
        bytes += QByteArray::fromStdString(card).leftJustified(80, ' ', true);
    bytes += QByteArray("END").leftJustified(80, ' ');
    bytes += QByteArray((2880 - bytes.size() % 2880) % 2880, ' ');
    bytes += data;
    bytes += QByteArray((2880 - bytes.size() % 2880) % 2880, '\0');
    return bytes;
}

std::string Card(const char* key, const std::string& value) {
    return QByteArray(key).leftJustified(8, ' ').toStdString() + "= " +
           QByteArray::fromStdString(value).rightJustified(20, ' ').toStdString();
}

// Floats or doubles as FITS stores them: big-endian.
template <typename Value>
QByteArray BigEndian(const std::vector<Value>& values) {
    QByteArray bytes;
    for (const Value value : values) {
        unsigned char raw[sizeof(Value)];
        std::memcpy(raw, &value, sizeof(Value));
        for (std::size_t k = sizeof(Value); k-- > 0;) bytes += static_cast<char>(raw[k]);
    }
    return bytes;
}

void WriteBytes(const std::string& path, const QByteArray& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
}

}  // namespace

// Axes whose product leaves 64 bits are refused naming them, never read as the wrapped product
// (4294967306 × 9223372032559808522 wraps to 100: a 10 × 10 frame of the 100 values that follow).
TEST(MeasureFiles, FitsAxesWhoseProductWrapsAreRefused) {
    const testing_support::TempFolder folder;
    struct Case {
        const char* name;
        std::string naxis1;
        std::string naxis2;
        std::size_t values;  // that follow the header, which the wrapped product would be
    };
    const std::vector<Case> cases = {
        {"wraps to 10 × 10", "4294967306", "9223372032559808522", 100},
        {"the first axis beyond an int, wrapping to 101", "2147483653", "3135946483854789857", 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("zawija.fits");
        WriteBytes(path, FitsBytes({Card("SIMPLE", "T"), Card("BITPIX", "-32"), Card("NAXIS", "2"),
                                    Card("NAXIS1", c.naxis1), Card("NAXIS2", c.naxis2)},
                                   BigEndian(std::vector<float>(c.values, 5.0f))));
        const auto opened = measure::OpenMeasurement(QString::fromStdString(path));
        ASSERT_FALSE(opened.Ok()) << opened->frame.width << " × " << opened->frame.height;
        EXPECT_EQ(opened.Message(), "Plik FITS ma za dużo danych: osie " + c.naxis1 + " × " +
                                        c.naxis2 +
                                        "; program czyta widma do 10 000 000 próbek i obrazy do "
                                        "100 megapikseli.");
    }
}

// A frame of doubles beyond the range of floats (BITPIX -64) keeps its values: a row across it
// reads them, not zeros taken for pixels without a value.
TEST(MeasureFiles, FitsDoublesAreReadAsDoubles) {
    const testing_support::TempFolder folder;
    struct Case {
        const char* name;
        std::vector<double> row;  // the middle row of a frame of three, the others 1
    };
    const std::vector<Case> cases = {
        {"beyond floats", {1e39, 2e100, 3e300, 1.5e308, 1e200, 7e50}},
        {"within floats", {1.5, 2.25, 3e10, 1e-3, 8.0, 1e30}},
        {"of both signs, beyond floats", {-1e300, 1e300, -5e299, 4e307, 1.0, -1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t width = c.row.size();
        std::vector<double> values(width, 1.0);
        values.insert(values.end(), c.row.begin(), c.row.end());
        values.insert(values.end(), width, 1.0);
        const std::string path = folder.File("podwojne.fits");
        WriteBytes(path, FitsBytes({Card("SIMPLE", "T"), Card("BITPIX", "-64"), Card("NAXIS", "2"),
                                    Card("NAXIS1", std::to_string(width)), Card("NAXIS2", "3")},
                                   BigEndian(values)));
        const auto opened = measure::OpenMeasurement(QString::fromStdString(path));
        ASSERT_TRUE(opened.Ok()) << opened.Message();
        EXPECT_TRUE(opened->notes.empty()) << opened->notes.front();
        const auto profile = measure::MeasurementProfile(
            opened.Value(), {0, 1, static_cast<double>(width) - 1.0, 1, 1});
        ASSERT_TRUE(profile.Ok()) << profile.Message();
        ASSERT_EQ(profile->Size(), width);
        for (std::size_t i = 0; i < width; ++i)
            EXPECT_NEAR(profile->y[i], c.row[i], std::fabs(c.row[i]) * 1e-6) << i;
    }
}

// A tile-compressed frame (.fits.fz: an empty primary, the Rice-packed image in extension 1) reads
// as the same frame unpacked, from a file and from memory; cut short, it is refused as damaged.
TEST(MeasureFiles, TileCompressedFitsReadsAsItsImage) {
    const testing_support::TempFolder folder;
    const testing_support::RenderedSpectrum spectrum =
        testing_support::Render({{435.833, 1.0}, {546.074, 0.8}, {611.0, 0.5}}, 1.0, 7);
    const std::string plain = folder.File("klatka.fits");
    const std::string packed = folder.File("klatka.fits.fz");
    testing_support::WriteFits2D(plain, spectrum);
    testing_support::WriteFits2D(packed, spectrum, true);
    ASSERT_LT(std::filesystem::file_size(packed), std::filesystem::file_size(plain));
    const measure::Band band{0, 29.5, spectrum.axis.pixels - 1.0, 29.5, 20};
    const auto expected = measure::OpenMeasurement(QString::fromStdString(plain));
    ASSERT_TRUE(expected.Ok()) << expected.Message();
    const auto profile = measure::MeasurementProfile(expected.Value(), band);
    ASSERT_TRUE(profile.Ok());

    QFile file(QString::fromStdString(packed));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const std::vector<std::function<measure::Result<measure::Measurement>()>> reads = {
        [&] { return measure::OpenMeasurement(QString::fromStdString(packed)); },
        [&] { return measure::ReadMeasurement(bytes); },
    };
    for (const auto& read : reads) {
        const auto opened = read();
        ASSERT_TRUE(opened.Ok()) << opened.Message();
        EXPECT_TRUE(opened->IsTwoDimensional());
        const auto unpacked = measure::MeasurementProfile(opened.Value(), band);
        ASSERT_TRUE(unpacked.Ok()) << unpacked.Message();
        EXPECT_EQ(unpacked->y, profile->y);
    }

    // Cut anywhere in its table: damaged, never read past the bytes.
    for (const int keep : {2880 * 2 + 100, static_cast<int>(bytes.size()) - 500}) {
        SCOPED_TRACE(keep);
        const std::string cut = folder.File("obcieta.fits.fz");
        WriteBytes(cut, bytes.left(keep));
        const auto opened = measure::OpenMeasurement(QString::fromStdString(cut));
        ASSERT_FALSE(opened.Ok());
        EXPECT_NE(opened.Message().find("uszkodzony lub niepełny"), std::string::npos)
            << opened.Message();
    }
}

// A picture the decoder fills in is refused: a JPEG cut short decodes with its lost part grey
// (the decoder only warns), and a header may declare more pixels than the file's bytes can hold,
// which is refused before anything is decoded.
TEST(MeasureFiles, DamagedPicturesAreRefused) {
    const testing_support::TempFolder folder;
    const QByteArray jpeg = PictureBytes("JPEG", 256, 256);
    // A small JPEG whose frame header (SOF0) says 10000 × 10000.
    QByteArray huge = PictureBytes("JPEG", 16, 16);
    const qsizetype sof = huge.indexOf("\xFF\xC0");
    ASSERT_GT(sof, 0);
    for (const qsizetype at : {sof + 5, sof + 7}) {
        huge[at] = static_cast<char>(10000 >> 8);
        huge[at + 1] = static_cast<char>(10000 & 0xFF);
    }
    struct Case {
        const char* name;
        QByteArray bytes;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"JPEG cut to half", jpeg.left(jpeg.size() / 2),
         "Obraz JPEG jest uszkodzony lub niepełny: nie da się go odczytać."},
        {"JPEG cut before its end marker", jpeg.left(jpeg.size() - 200),
         "Obraz JPEG jest uszkodzony lub niepełny: nie da się go odczytać."},
        {"JPEG of 10000 × 10000 in a few hundred bytes", huge,
         "Obraz JPEG jest uszkodzony lub niepełny: nagłówek podaje 10000 × 10000 pikseli, których "
         "plik o " +
             measure::CountWithNoun(static_cast<std::size_t>(huge.size()), "bajt", "bajty",
                                    "bajtów") +
             " nie może zawierać."},
        {"PNG of 10000 × 9000 in a few hundred bytes", PngHeaderOnly(10000, 9000),
         "Obraz PNG jest uszkodzony lub niepełny: nagłówek podaje 10000 × 9000 pikseli, których "
         "plik o " +
             measure::CountWithNoun(static_cast<std::size_t>(PngHeaderOnly(10000, 9000).size()),
                                    "bajt", "bajty", "bajtów") +
             " nie może zawierać."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("obraz");
        WriteBytes(path, c.bytes);
        const auto opened = measure::OpenMeasurement(QString::fromStdString(path));
        ASSERT_FALSE(opened.Ok()) << opened->photo.size().width();
        EXPECT_EQ(opened.Message(), c.message);
        const auto read = measure::ReadMeasurement(c.bytes);
        ASSERT_FALSE(read.Ok());
        EXPECT_EQ(read.Message(), c.message);
    }
    // The whole JPEG is a picture.
    EXPECT_TRUE(measure::ReadMeasurement(jpeg).Ok());
}

// Sixteen-bit pictures keep their 16 bits, grey ones too: a row of 1000 distinct levels gives
// 1000 distinct intensities, each three times its level (as R = G = B).
TEST(MeasureFiles, SixteenBitPicturesKeepTheirLevels) {
    struct Case {
        const char* name;
        QImage::Format format;
        const char* file;
    };
    const std::vector<Case> cases = {
        {"grey PNG", QImage::Format_Grayscale16, "PNG"},
        {"grey TIFF", QImage::Format_Grayscale16, "TIFF"},
        {"colour PNG", QImage::Format_RGBX64, "PNG"},
    };
    constexpr int kWidth = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(kWidth, 5, c.format);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const auto level = static_cast<quint16>(30 + 61 * x);
                if (c.format == QImage::Format_Grayscale16)
                    reinterpret_cast<quint16*>(image.scanLine(y))[x] = level;
                else
                    image.setPixelColor(x, y, QColor::fromRgba64(level, level, level));
            }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, c.file));
        const auto read = measure::ReadMeasurement(bytes);
        ASSERT_TRUE(read.Ok()) << read.Message();
        const auto profile = measure::MeasurementProfile(read.Value(), {0, 2, kWidth - 1.0, 2, 1});
        ASSERT_TRUE(profile.Ok()) << profile.Message();
        ASSERT_EQ(profile->Size(), static_cast<std::size_t>(kWidth));
        std::vector<double> levels = profile->y;
        std::sort(levels.begin(), levels.end());
        EXPECT_EQ(std::unique(levels.begin(), levels.end()) - levels.begin(), kWidth);
        for (const int x : {0, 1, 500, kWidth - 1})
            EXPECT_EQ(profile->y[static_cast<std::size_t>(x)], 3.0 * (30 + 61 * x)) << x;
    }
}

// The windows open regular files only: a FIFO without a writer is refused at once (it would wait
// for ever), a folder and a device too. The command line may read a pipe, counting its bytes
// against the limit whatever size the system reports (0 for a pipe): a writer that never stops
// is refused when the limit is passed.
TEST(MeasureFiles, OnlyRegularFilesInWindowsAndPipesWithinTheLimit) {
    const testing_support::TempFolder folder;
    const std::string fifo = folder.File("kolejka");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = folder.File("duzy.csv");
    {
        std::ofstream out(big);
        for (int i = 0; i < 40000; ++i) out << 400 + i * 0.001 << " 12.5\n";
    }
    constexpr std::uint64_t kLimit = 1 << 16;
    enum class Writer { None, Endless, Spectrum };
    struct Case {
        const char* name;
        std::string path;
        measure::FileKinds kinds;
        Writer writer;
        const char* message;  // nullptr: read
    };
    const std::vector<Case> cases = {
        {"a FIFO without a writer, in a window", fifo, measure::FileKinds::RegularOnly,
         Writer::None,
         "Plik kolejka nie jest zwykłym plikiem (jest potokiem, gniazdem lub urządzeniem); "
         "program otwiera tylko zwykłe pliki."},
        {"a device, in a window", "/dev/zero", measure::FileKinds::RegularOnly, Writer::None,
         "Plik zero nie jest zwykłym plikiem (jest potokiem, gniazdem lub urządzeniem); program "
         "otwiera tylko zwykłe pliki."},
        {"a folder", folder.File(""), measure::FileKinds::StreamsToo, Writer::None, nullptr},
        {"an endless writer into a FIFO", fifo, measure::FileKinds::StreamsToo, Writer::Endless,
         "Plik jest za duży: ma ponad 64 KiB; tak dużych widm program nie czyta."},
        {"a device that never ends", "/dev/zero", measure::FileKinds::StreamsToo, Writer::None,
         "Plik jest za duży: ma ponad 64 KiB; tak dużych widm program nie czyta."},
        {"a regular file over the limit", big, measure::FileKinds::StreamsToo, Writer::None,
         "Plik jest za duży: ma ponad 64 KiB; tak dużych widm program nie czyta."},
        {"a spectrum through a FIFO", fifo, measure::FileKinds::StreamsToo, Writer::Spectrum,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> stop{false};
        std::thread writer;
        if (c.writer != Writer::None)
            writer = std::thread([&] {
                const int out = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
                if (out < 0) return;
                const std::string row = c.writer == Writer::Endless
                                            ? std::string("500.1 12.5\n")
                                            : std::string("400 1\n401 2\n402 3\n");
                do {
                    if (::write(out, row.data(), row.size()) < 0) break;
                } while (c.writer == Writer::Endless && !stop);
                ::close(out);
            });
        ::signal(SIGPIPE, SIG_IGN);
        const auto opened =
            measure::OpenMeasurement(QString::fromStdString(c.path), c.kinds, kLimit);
        stop = true;
        if (writer.joinable()) writer.join();
        if (c.message) {
            ASSERT_FALSE(opened.Ok());
            EXPECT_EQ(opened.Message(), c.message);
        } else if (c.writer == Writer::Spectrum) {
            ASSERT_TRUE(opened.Ok()) << opened.Message();
            EXPECT_EQ(opened->spectrum.Size(), 3u);
        } else {
            ASSERT_FALSE(opened.Ok());
            EXPECT_NE(opened.Message().find(": to jest katalog"), std::string::npos)
                << opened.Message();
        }
    }
}

namespace {

void Put16(QByteArray& bytes, quint16 value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
}

void Put32(QByteArray& bytes, quint32 value) {
    Put16(bytes, static_cast<quint16>(value & 0xFFFF));
    Put16(bytes, static_cast<quint16>(value >> 16));
}

// A little-endian TIFF of one strip: 4 × 2 grey samples of 32-bit floats.
QByteArray GreyFloatTiff() {
    QByteArray bytes("II*\0", 4);
    Put32(bytes, 8);
    const quint32 data = 8 + 2 + 10 * 12 + 4;
    const quint32 entries[10][4] = {
        {256, 3, 1, 4},    {257, 3, 1, 2}, {258, 3, 1, 32}, {259, 3, 1, 1},  {262, 3, 1, 1},
        {273, 4, 1, data}, {277, 3, 1, 1}, {278, 3, 1, 2},  {279, 4, 1, 32}, {339, 3, 1, 3}};
    Put16(bytes, 10);
    for (const auto& entry : entries) {
        Put16(bytes, static_cast<quint16>(entry[0]));
        Put16(bytes, static_cast<quint16>(entry[1]));
        Put32(bytes, entry[2]);
        Put32(bytes, entry[3]);
    }
    Put32(bytes, 0);
    for (int i = 0; i < 8; ++i) {
        const float value = 0.1f * static_cast<float>(i);
        quint32 bits = 0;
        std::memcpy(&bits, &value, 4);
        Put32(bytes, bits);
    }
    return bytes;
}

// A TGA of the first version (no footer): uncompressed true colour, 24 bits, top row first.
QByteArray TargaVersionOne(int width, int height) {
    QByteArray bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(width & 0xFF);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xFF);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 24;
    bytes[17] = 0x20;
    for (int i = 0; i < width * height; ++i) bytes += QByteArray("\x0A\x14\xC8", 3);  // B, G, R
    return bytes;
}

}  // namespace

// Messages say what is so: a TGA of the first version is a picture (not "nie rozpoznano" nor
// another format), a grey TIFF of floats is a form the program does not read (not "damaged"),
// and a 16-bit colour picture under 100 megapixels is within the decoder's allocation limit (not
// refused by it as "damaged").
TEST(MeasureFiles, MessagesSayWhatIsSo) {
    const testing_support::TempFolder folder;
    struct Case {
        const char* name;
        const char* file;
        QByteArray bytes;
        const char* message;  // nullptr: a picture
    };
    const std::vector<Case> cases = {
        {"a TGA without the footer", "widmo.tga", TargaVersionOne(64, 32), nullptr},
        {"a TGA written in capitals", "WIDMO.TGA", TargaVersionOne(20, 10), nullptr},
        {"a grey TIFF of floats", "widmo.tif", GreyFloatTiff(),
         "Obraz TIFF jest zapisany w postaci, której program nie czyta (na przykład próbkami "
         "32-bitowymi lub zmiennoprzecinkowymi w skali szarości); zapisz go jako PNG lub TIFF o 8 "
         "albo 16 bitach na kanał."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(c.file);
        WriteBytes(path, c.bytes);
        const auto opened = measure::OpenMeasurement(QString::fromStdString(path));
        if (c.message) {
            ASSERT_FALSE(opened.Ok());
            EXPECT_EQ(opened.Message(), c.message);
            continue;
        }
        ASSERT_TRUE(opened.Ok()) << opened.Message();
        EXPECT_EQ(opened->kind, measure::SourceKind::Photo);
        EXPECT_EQ(opened->format, "TGA");
        EXPECT_EQ(opened->photo.pixel(3, 2), qRgb(200, 20, 10));
    }
    // 100 megapixels of 16 bits a channel (8 bytes a pixel) fit in the decoder's limit.
    EXPECT_GE(static_cast<std::uint64_t>(QImageReader::allocationLimit()) << 20,
              measure::kMaxPixels * 8);
}
