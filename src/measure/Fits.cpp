#include "measure/Fits.h"

#include <fitsio.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace measure {
namespace {

// Closes the file when the reading ends, however it ends.
struct FitsCloser {
    void operator()(fitsfile* file) const {
        int status = 0;
        fits_close_file(file, &status);
        fits_clear_errmsg();
    }
};
using FitsFile = std::unique_ptr<fitsfile, FitsCloser>;

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string TrimText(const char* text) {
    std::string result = text;
    const auto first = result.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    result.erase(0, first);
    result.erase(result.find_last_not_of(' ') + 1);
    return result;
}

Problem Damaged(int status) {
    fits_clear_errmsg();
    std::string reason;
    switch (status) {
        case END_OF_FILE:
            reason = "plik kończy się przed końcem danych";
            break;
        case 108:  // READ_ERROR
            reason = "błąd odczytu";
            break;
        case 104:  // FILE_NOT_OPENED
            reason = "nie da się go otworzyć";
            break;
        case 151:  // BAD_HEADER_FILL
        case 152:  // BAD_DATA_FILL
            reason = "nagłówek lub dane są wypełnione niepoprawnie";
            break;
        case 252:  // NOT_IMAGE / NO_SIMPLE
        case 201:  // NO_SIMPLE
            reason = "brak poprawnego słowa kluczowego SIMPLE na początku";
            break;
        case 210:  // NO_END
            reason = "nagłówek nie ma słowa END";
            break;
        default:
            reason = "nagłówek lub dane są niepoprawne";
            break;
    }
    return Problem{"Plik FITS jest uszkodzony lub niepełny: " + reason + " (kod cfitsio " +
                   std::to_string(status) + ")."};
}

// A keyword's value, when the header has it.
std::optional<double> NumberKey(fitsfile* file, const char* name) {
    int status = 0;
    double value = 0.0;
    fits_read_key(file, TDOUBLE, name, &value, nullptr, &status);
    if (status != 0) {
        fits_clear_errmsg();
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> TextKey(fitsfile* file, const char* name) {
    int status = 0;
    char value[FLEN_VALUE] = {};
    fits_read_key(file, TSTRING, name, value, nullptr, &status);
    if (status != 0) {
        fits_clear_errmsg();
        return std::nullopt;
    }
    return TrimText(value);
}

// OBJECT, DATE-OBS and the exposure of the current header data unit.
Observation ReadObservation(fitsfile* file) {
    Observation observation;
    observation.object = TextKey(file, "OBJECT").value_or("");
    observation.dateObs = TextKey(file, "DATE-OBS").value_or("");
    observation.exposure = NumberKey(file, "EXPTIME");
    if (!observation.exposure) observation.exposure = NumberKey(file, "EXPOSURE");
    const std::optional<double> seconds = observation.exposure;
    if (seconds && !(std::isfinite(*seconds) && *seconds >= 0.0)) observation.exposure.reset();
    return observation;
}

// A keyword's value as FITS writes it, in quotes, made safe for a message.
std::string Quoted(const std::string& text) { return "'" + EscapeForMessage(text) + "'"; }

// The unit of CUNIT1 (or of IRAF's "units=" note); metres are noted by `metres`.
std::optional<AxisUnit> UnitOfText(const std::string& text, bool& metres) {
    const std::string unit = Upper(text);
    if (unit.empty()) return AxisUnit::Unknown;
    if (unit == "ANGSTROM" || unit == "ANGSTROMS" || unit == "A" || unit == "0.1 NM" ||
        unit == "0.1NM" || unit == "ANGSTROEM")
        return AxisUnit::Angstrom;
    if (unit == "NM" || unit == "NANOMETER" || unit == "NANOMETERS" || unit == "NANOMETRE")
        return AxisUnit::Nanometre;
    if (unit == "UM" || unit == "MICRON" || unit == "MICRONS" || unit == "MICROMETER")
        return AxisUnit::Micrometre;
    if (unit == "M" || unit == "METER" || unit == "METRE") {
        metres = true;
        return AxisUnit::Nanometre;
    }
    if (unit == "PIXEL" || unit == "PIXELS" || unit == "PIX") return AxisUnit::Pixel;
    return std::nullopt;
}

AxisUnit SuggestedFor(double low, double high) {
    const double middle = (low + high) / 2.0;
    if (middle >= 1000.0 && middle < 100000.0) return AxisUnit::Angstrom;
    if (middle > 0.0 && middle < 50.0) return AxisUnit::Micrometre;
    return AxisUnit::Nanometre;
}

// Whether the file holds the data its header announces (checked before memory is set aside for
// it): `values` values of `bitpix` bits from the data's start. A tile-compressed image is packed
// in a binary table far smaller than its values: its table, heap included, must lie within the
// file, and cfitsio's own reading of the tiles tells the rest.
bool DataPresent(fitsfile* file, std::uint64_t values, int bitpix, std::uint64_t fileSize) {
    LONGLONG headStart = 0;
    LONGLONG dataStart = 0;
    LONGLONG dataEnd = 0;
    int status = 0;
    fits_get_hduaddrll(file, &headStart, &dataStart, &dataEnd, &status);
    if (status != 0) {
        fits_clear_errmsg();
        return false;
    }
    if (fits_is_compressed_image(file, &status) && status == 0) {
        // The table's rows and its heap, as its own header gives them.
        LONGLONG rowBytes = 0;
        LONGLONG rows = 0;
        LONGLONG heap = 0;
        fits_read_key_lnglng(file, "NAXIS1", &rowBytes, nullptr, &status);
        fits_read_key_lnglng(file, "NAXIS2", &rows, nullptr, &status);
        fits_read_key_lnglng(file, "PCOUNT", &heap, nullptr, &status);
        std::uint64_t packed = 0;
        if (status != 0 || dataStart < 0 || rowBytes < 0 || rows < 0 || heap < 0 ||
            __builtin_mul_overflow(static_cast<std::uint64_t>(rowBytes),
                                   static_cast<std::uint64_t>(rows), &packed) ||
            __builtin_add_overflow(packed, static_cast<std::uint64_t>(heap), &packed)) {
            fits_clear_errmsg();
            return false;
        }
        return static_cast<std::uint64_t>(dataStart) <= fileSize &&
               packed <= fileSize - static_cast<std::uint64_t>(dataStart);
    }
    status = 0;
    fits_clear_errmsg();
    const auto bytes = static_cast<std::uint64_t>(bitpix < 0 ? -bitpix : bitpix) / 8;
    return dataStart >= 0 && static_cast<std::uint64_t>(dataStart) <= fileSize &&
           values <= (fileSize - static_cast<std::uint64_t>(dataStart)) /
                         std::max<std::uint64_t>(bytes, 1);
}

// The linear wavelength axis of a spectrum's header: x = origin + (pixel − reference) · step, in
// `unit` (times 1e9 when the header's unit is metres); pixel numbers for unit Pixel.
struct LinearAxis {
    double step = 1.0;
    double reference = 1.0;
    double origin = 0.0;
    bool metres = false;
    AxisUnit unit = AxisUnit::Pixel;
};

// CTYPE1 checked: a linear wavelength axis, pixels, or none; its first word ("WAVE" of
// "WAVE-TAB") in `typeBase`.
std::optional<Problem> CheckAxisType(fitsfile* file, std::string& typeBase) {
    const std::string type = Upper(TextKey(file, "CTYPE1").value_or(""));
    typeBase = type.substr(0, type.find('-'));
    if (type.find("-LOG") != std::string::npos || type.find("LOG") == 0)
        return Problem{"Plik FITS ma logarytmiczną oś długości fali (CTYPE1 = " + Quoted(type) +
                       "); program czyta tylko oś liniową."};
    if (const auto flag = NumberKey(file, "DC-FLAG"); flag && *flag == 1.0)
        return Problem{
            "Plik FITS ma oś log-lambda (DC-FLAG = 1); program czyta tylko oś "
            "liniową."};
    const bool wavelengthType = type.empty() || typeBase == "WAVE" || typeBase == "AWAV" ||
                                typeBase == "LAMBDA" || typeBase == "WAVELENGTH" ||
                                typeBase == "LINEAR" || typeBase == "PIXEL";
    if (!wavelengthType)
        return Problem{"Oś pliku FITS nie jest długością fali (CTYPE1 = " + Quoted(type) +
                       "); program czyta widma z liniową osią długości fali."};
    return std::nullopt;
}

// The axis from CRVAL1, CDELT1 or CD1_1, CRPIX1 and CUNIT1 (or IRAF's note on the axis);
// pixel numbers without CRVAL1 or for CTYPE1 = 'PIXEL'.
Result<LinearAxis> ReadLinearAxis(fitsfile* file, const std::string& typeBase) {
    LinearAxis axis;
    const auto start = NumberKey(file, "CRVAL1");
    if (!start || typeBase == "PIXEL") return axis;
    const auto delta = NumberKey(file, "CDELT1");
    const auto matrix = NumberKey(file, "CD1_1");
    if (!delta && !matrix)
        return Problem{"Plik FITS ma CRVAL1, ale nie podaje kroku osi (CDELT1 ani CD1_1)."};
    axis.step = delta ? *delta : *matrix;
    axis.reference = NumberKey(file, "CRPIX1").value_or(1.0);
    axis.origin = *start;
    if (!std::isfinite(axis.step) || axis.step == 0.0 || !std::isfinite(axis.origin) ||
        !std::isfinite(axis.reference))
        return Problem{
            "Oś pliku FITS jest niepoprawna: krok CDELT1 = 0 lub wartość, która "
            "nie jest liczbą."};
    std::optional<AxisUnit> unit = AxisUnit::Unknown;
    if (const auto cunit = TextKey(file, "CUNIT1")) {
        unit = UnitOfText(*cunit, axis.metres);
        if (!unit)
            return Problem{"Jednostka osi pliku FITS (CUNIT1 = " + Quoted(*cunit) +
                           ") nie jest jednostką długości fali."};
    } else if (const auto note = TextKey(file, "WAT1_001")) {
        // IRAF's note on the axis: "wtype=linear label=Wavelength units=angstroms".
        const std::string upper = Upper(*note);
        const auto at = upper.find("UNITS=");
        if (at != std::string::npos) {
            std::string word = upper.substr(at + 6);
            word = word.substr(0, word.find(' '));
            unit = UnitOfText(word, axis.metres).value_or(AxisUnit::Unknown);
        }
    }
    axis.unit = *unit;
    return axis;
}

// The samples [first, end) that have values: those without one at either end are left out
// (resampled spectra are padded so), said in a note; inside the spectrum they are an error.
std::optional<Problem> ValuedSamples(const std::vector<double>& values, std::size_t& first,
                                     std::size_t& end, FitsContent& content) {
    first = 0;
    end = values.size();
    while (first < end && !std::isfinite(values[first])) ++first;
    while (end > first && !std::isfinite(values[end - 1])) --end;
    for (std::size_t i = first; i < end; ++i)
        if (!std::isfinite(values[i]))
            return Problem{"Próbka " + std::to_string(i + 1) +
                           " widma w pliku FITS nie ma wartości (NaN lub nieskończoność)."};
    if (first > 0 || end < values.size())
        content.notes.push_back(
            "Pominięto " +
            CountWithNoun(first + values.size() - end, "próbkę", "próbki", "próbek") +
            " bez wartości na końcach widma.");
    if (end - first < kMinPoints)
        return Problem{"Za mało punktów: " + std::to_string(end - first) +
                       " (potrzebne są co najmniej " + std::to_string(kMinPoints) + ")."};
    return std::nullopt;
}

// The spectrum of samples [first, end) on the axis, in increasing order of x; a problem when
// the step is too small to tell neighbouring samples apart.
std::optional<Problem> FillSpectrum(const std::vector<double>& values, std::size_t first,
                                    std::size_t end, const LinearAxis& axis, Spectrum& spectrum) {
    spectrum.unit = axis.unit;
    spectrum.x.reserve(end - first);
    spectrum.y.reserve(end - first);
    for (std::size_t i = first; i < end; ++i) {
        const double pixel = static_cast<double>(i + 1);
        double x = axis.origin + (pixel - axis.reference) * axis.step;
        if (spectrum.unit == AxisUnit::Pixel) x = pixel;
        if (axis.metres) x *= 1e9;
        spectrum.x.push_back(x);
        spectrum.y.push_back(values[i]);
    }
    if (axis.step < 0.0 && spectrum.unit != AxisUnit::Pixel) {
        std::reverse(spectrum.x.begin(), spectrum.x.end());
        std::reverse(spectrum.y.begin(), spectrum.y.end());
    }
    for (std::size_t i = 1; i < spectrum.x.size(); ++i)
        if (!(spectrum.x[i - 1] < spectrum.x[i]) || !std::isfinite(spectrum.x[i]))
            return Problem{
                "Oś pliku FITS jest niepoprawna: krok CDELT1 jest za mały, by "
                "kolejne próbki miały różne długości fali."};
    return std::nullopt;
}

Result<FitsContent> ReadSpectrum(fitsfile* file, long length, FitsContent content) {
    if (static_cast<std::size_t>(length) > kMaxRows)
        return Problem{
            "Widmo w pliku FITS ma " +
            CountWithNoun(static_cast<std::size_t>(length), "próbkę", "próbki", "próbek") +
            "; program czyta widma do 10 000 000 próbek."};
    std::vector<double> values(static_cast<std::size_t>(length));
    int status = 0;
    int anyNull = 0;
    double nullValue = std::numeric_limits<double>::quiet_NaN();
    fits_read_img(file, TDOUBLE, 1, length, &nullValue, values.data(), &anyNull, &status);
    if (status != 0) return Damaged(status);

    std::string typeBase;
    if (auto problem = CheckAxisType(file, typeBase)) return *problem;
    const Result<LinearAxis> axis = ReadLinearAxis(file, typeBase);
    if (!axis) return Problem{axis.Message()};
    std::size_t first = 0;
    std::size_t end = 0;
    if (auto problem = ValuedSamples(values, first, end, content)) return *problem;
    Spectrum& spectrum = content.spectrum;
    if (auto problem = FillSpectrum(values, first, end, axis.Value(), spectrum)) return *problem;
    content.suggested = SuggestedFor(spectrum.x.front(), spectrum.x.back());
    return content;
}

Result<FitsContent> ReadFrame(fitsfile* file, long width, long height, int bitpix,
                              FitsContent content) {
    std::uint64_t pixels = 0;
    if (width <= 0 || height <= 0 ||
        __builtin_mul_overflow(static_cast<std::uint64_t>(width),
                               static_cast<std::uint64_t>(height), &pixels) ||
        pixels > kMaxPixels)
        return Problem{"Obraz w pliku FITS ma " + std::to_string(width) + " \xC3\x97 " +
                       std::to_string(height) +
                       " pikseli; program czyta obrazy do 100 megapikseli."};
    Frame& frame = content.frame;
    frame.width = static_cast<int>(width);
    frame.height = static_cast<int>(height);
    // Read as doubles, a piece at a time, and kept as floats unless the file holds doubles or a
    // value leaves the range of floats (integers with a large BSCALE, say): then as doubles, so
    // that no value turns into an infinity or a zero.
    const auto total = static_cast<std::size_t>(pixels);
    const bool doubles = bitpix == -64 || bitpix == 64;
    if (doubles)
        frame.wideValues.resize(total);
    else
        frame.values.resize(total);
    std::vector<double> piece(std::min<std::size_t>(total, std::size_t{1} << 20));
    std::size_t missing = 0;
    for (std::size_t first = 0; first < total; first += piece.size()) {
        const std::size_t count = std::min(piece.size(), total - first);
        int status = 0;
        int anyNull = 0;
        double nullValue = std::numeric_limits<double>::quiet_NaN();
        fits_read_img(file, TDOUBLE, static_cast<LONGLONG>(first) + 1, static_cast<LONGLONG>(count),
                      &nullValue, piece.data(), &anyNull, &status);
        if (status != 0) return Damaged(status);
        for (std::size_t i = 0; i < count; ++i)
            if (!std::isfinite(piece[i])) {
                piece[i] = 0.0;
                ++missing;
            }
        if (frame.wideValues.empty() &&
            std::any_of(
                piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(count),
                [](double v) { return std::fabs(v) > std::numeric_limits<float>::max(); })) {
            frame.wideValues.assign(frame.values.begin(), frame.values.end());
            frame.values = {};
        }
        if (frame.wideValues.empty())
            std::transform(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(count),
                           frame.values.begin() + static_cast<std::ptrdiff_t>(first),
                           [](double v) { return static_cast<float>(v); });
        else
            std::copy(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(count),
                      frame.wideValues.begin() + static_cast<std::ptrdiff_t>(first));
    }
    if (missing > 0)
        content.notes.push_back(CountWithNoun(missing, "piksel", "piksele", "pikseli") +
                                " bez wartości (NaN) przyjęto jako 0.");
    // Saturation: the header's SATURATE, or the top of the integer type the values were stored in.
    if (const auto saturate = NumberKey(file, "SATURATE")) {
        frame.ceiling = *saturate;
    } else if (bitpix > 0) {
        const double top = bitpix == 8 ? 255.0 : bitpix == 16 ? 32767.0 : 2147483647.0;
        const double scale = NumberKey(file, "BSCALE").value_or(1.0);
        const double zero = NumberKey(file, "BZERO").value_or(0.0);
        if (bitpix <= 16 && scale > 0.0) frame.ceiling = top * scale + zero;
    }
    content.isFrame = true;
    return content;
}

Result<FitsContent> ReadOpen(fitsfile* file, std::uint64_t fileSize) {
    int status = 0;
    int hdus = 0;
    fits_get_num_hdus(file, &hdus, &status);
    if (status != 0) return Damaged(status);
    std::string tables;
    for (int hdu = 1; hdu <= hdus; ++hdu) {
        int type = 0;
        fits_movabs_hdu(file, hdu, &type, &status);
        if (status != 0) return Damaged(status);
        if (type != IMAGE_HDU) {
            if (tables.empty())
                tables = (type == BINARY_TBL ? "tabelę binarną (BINTABLE)" : "tabelę tekstową") +
                         std::string(" w rozszerzeniu ") + std::to_string(hdu - 1);
            continue;
        }
        int bitpix = 0;
        int naxis = 0;
        long axes[9] = {};
        fits_get_img_param(file, 9, &bitpix, &naxis, axes, &status);
        if (status != 0) return Damaged(status);
        if (naxis <= 0) continue;
        if (naxis > 9)
            return Problem{"Plik FITS ma " +
                           CountWithNoun(static_cast<std::size_t>(naxis), "oś", "osie", "osi") +
                           "; widmo ma jedną."};
        bool empty = false;
        int longAxes = 0;
        for (int i = 0; i < naxis; ++i) {
            if (axes[i] <= 0) empty = true;
            if (axes[i] > 1) ++longAxes;
        }
        if (empty) continue;
        FitsContent content;
        content.hdu = hdu - 1;
        content.observation = ReadObservation(file);
        for (int i = 2; i < naxis; ++i)
            if (axes[i] > 1)
                return Problem{"Plik FITS zawiera kostkę danych (NAXIS = " + std::to_string(naxis) +
                               ", NAXIS" + std::to_string(i + 1) + " = " + std::to_string(axes[i]) +
                               "); program czyta widmo (jedna oś) albo obraz (dwie osie)."};
        // The number of values, multiplied with a check: axes whose product leaves 64 bits
        // (NAXIS1 = 4294967306 with a NAXIS2 that makes it wrap to 100, say) are refused, never
        // read as the wrapped product.
        std::uint64_t values = 1;
        bool overflow = false;
        for (int i = 0; i < naxis; ++i)
            overflow = overflow ||
                       __builtin_mul_overflow(values, static_cast<std::uint64_t>(axes[i]), &values);
        const auto shownAxes = [&] {
            std::string text;
            for (int i = 0; i < naxis; ++i)
                text += (i > 0 ? " \xC3\x97 " : "") + std::to_string(axes[i]);
            return text;
        };
        if (overflow)
            return Problem{"Plik FITS ma za dużo danych: osie " + shownAxes() +
                           "; program czyta widma do 10 000 000 próbek i obrazy do 100 "
                           "megapikseli."};
        // Beyond 2^40 values the limits below refuse the file by its size.
        if (values <= (std::uint64_t{1} << 40) && !DataPresent(file, values, bitpix, fileSize))
            return Damaged(END_OF_FILE);
        if (axes[1] > 1 && naxis >= 2 && axes[0] > 1)
            return ReadFrame(file, axes[0], axes[1], bitpix, std::move(content));
        if (longAxes <= 1 && axes[0] >= 1 && (naxis == 1 || axes[1] == 1))
            return ReadSpectrum(file, axes[0], std::move(content));
        return Problem{
            "Plik FITS ma dane ułożone wzdłuż osi NAXIS2 (NAXIS1 = 1); widmo "
            "powinno leżeć wzdłuż pierwszej osi."};
    }
    if (!tables.empty())
        return Problem{"Plik FITS nie zawiera widma ani obrazu: znaleziono tylko " + tables +
                       "; widm zapisanych w tabelach program nie czyta."};
    return Problem{"Plik FITS nie zawiera widma: żadna jego część nie ma danych (NAXIS = 0)."};
}

// An open that failed: whatever cfitsio had opened is closed again, and the file is damaged.
Problem OpenFailed(fitsfile* opened, int status) {
    if (opened) {
        int ignored = 0;
        fits_close_file(opened, &ignored);
    }
    return Damaged(status);
}

}  // namespace

bool LooksLikeFits(const char* data, std::size_t size) {
    return size >= 9 && std::memcmp(data, "SIMPLE  =", 9) == 0;
}

Result<FitsContent> ReadFitsFile(const std::string& path) {
    fitsfile* opened = nullptr;
    int status = 0;
    // The disk-file form takes the name as it is: no filters, sections or URLs in it.
    fits_open_diskfile(&opened, path.c_str(), READONLY, &status);
    if (status != 0) return OpenFailed(opened, status);
    const FitsFile file(opened);
    // The file's logical size: for a compressed file, its unpacked size.
    const LONGLONG size = file->Fptr ? file->Fptr->logfilesize : 0;
    return ReadOpen(file.get(), static_cast<std::uint64_t>(std::max<LONGLONG>(size, 0)));
}

Result<FitsContent> ReadFitsMemory(const void* data, std::size_t size) {
    if (!LooksLikeFits(static_cast<const char*>(data), size))
        return Problem{
            "Plik FITS jest uszkodzony lub niepełny: brak poprawnego słowa kluczowego "
            "SIMPLE na początku."};
    // cfitsio reads a memory file in whole blocks of 2880 bytes, also past the end of a file whose
    // size is not a multiple of that: it gets a copy padded with zeros to the next block, and the
    // file's own size, so that nothing is read outside the copy and a cut file is still one.
    // Opened read-only, cfitsio never writes into the copy nor moves it.
    constexpr std::size_t kBlock = 2880;
    std::vector<char> padded((size / kBlock + 1) * kBlock, '\0');
    std::memcpy(padded.data(), data, size);
    void* buffer = padded.data();
    std::size_t length = size;
    fitsfile* opened = nullptr;
    int status = 0;
    fits_open_memfile(&opened, "widmo.fits", READONLY, &buffer, &length, 0, nullptr, &status);
    if (status != 0) return OpenFailed(opened, status);
    const FitsFile file(opened);
    return ReadOpen(file.get(), size);
}

}  // namespace measure
