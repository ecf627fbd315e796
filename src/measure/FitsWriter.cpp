/*
 * Turns a spectrum in nanometres, with what is known of it, into the bytes of a one-dimensional
 * FITS file, and turns the same facts into CSV comment lines. The spectrum first passes through
 * ToLinearAxis, since the header's CRVAL1 and CDELT1 can only describe equal steps. Its values are
 * then written as floats into a file that cfitsio builds in a buffer owned by MemoryFits. FactsOf
 * and NoteCalibration fill a SpectrumFacts, which both FitsSpectrumBytes and FactsComments read,
 * so the header and the CSV tell the same facts.
 */
#include "measure/FitsWriter.h"

#include <fitsio.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "measure/Calibration.h"

namespace measure {
namespace {

// The steps of an even axis may differ by this share of a step (the rounding of a file's
// numbers) and still count as even.
constexpr double kEvenTolerance = 1e-3;
// The text a HISTORY card holds.
constexpr std::size_t kHistoryWidth = 70;

// A FITS file in memory, closed (and its buffer freed) however the writing ends.
class MemoryFits {
public:
    MemoryFits() {
        size_ = 2880 * 4;
        // Four FITS blocks of 2880 bytes to start with; cfitsio grows the buffer itself through
        // realloc, in steps of sixteen blocks.
        buffer_ = std::malloc(size_);
    }
    ~MemoryFits() {
        // Closing must come before the free, because closing flushes the file into the buffer and
        // may reallocate it.
        Close();
        std::free(buffer_);
    }
    // cfitsio keeps the addresses of buffer_ and size_ and updates them when it reallocates, so a
    // copy would hold a stale pointer.
    MemoryFits(const MemoryFits&) = delete;
    MemoryFits& operator=(const MemoryFits&) = delete;

    fitsfile* Create(int& status) {
        // A failed malloc is reported through cfitsio's own status, so the caller's single status
        // check covers it.
        if (!buffer_) {
            status = MEMORY_ALLOCATION;
            return nullptr;
        }
        fits_create_memfile(&file_, &buffer_, &size_, 2880 * 16, &std::realloc, &status);
        return file_;
    }
    // Closes the file; its bytes then fill the first `length` bytes of the buffer.
    int Close() {
        int status = 0;
        if (file_) fits_close_file(file_, &status);
        file_ = nullptr;
        return status;
    }
    const char* Data() const { return static_cast<const char*>(buffer_); }

private:
    void* buffer_ = nullptr;
    std::size_t size_ = 0;
    fitsfile* file_ = nullptr;
};

Problem WriteFailed(int status) {
    char text[FLEN_STATUS] = {};
    fits_get_errstatus(status, text);
    // Empties cfitsio's message stack, so a later write does not report this failure's messages
    // again.
    fits_clear_errmsg();
    return Problem{"Nie udało się utworzyć pliku FITS: " + std::string(text) + " (kod cfitsio " +
                   std::to_string(status) + ")."};
}

// A number as FITS header text would give it, for the CSV's comments.
std::string Exact(double value) { return FormatNumber(value, 10); }

}  // namespace

std::string FitsText(const std::string& text, std::size_t length) {
    // The Polish letters in UTF-8 and the letters they become.
    static const struct {
        const char* utf8;
        char plain;
    } kPolish[] = {{"\xC4\x85", 'a'}, {"\xC4\x87", 'c'}, {"\xC4\x99", 'e'}, {"\xC5\x82", 'l'},
                   {"\xC5\x84", 'n'}, {"\xC3\xB3", 'o'}, {"\xC5\x9B", 's'}, {"\xC5\xBA", 'z'},
                   {"\xC5\xBC", 'z'}, {"\xC4\x84", 'A'}, {"\xC4\x86", 'C'}, {"\xC4\x98", 'E'},
                   {"\xC5\x81", 'L'}, {"\xC5\x83", 'N'}, {"\xC3\x93", 'O'}, {"\xC5\x9A", 'S'},
                   {"\xC5\xB9", 'Z'}, {"\xC5\xBB", 'Z'}};
    std::string out;
    // Each pass appends exactly one character, so the result never exceeds `length` even when it
    // is cut mid-text.
    for (std::size_t i = 0; i < text.size() && out.size() < length;) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        bool known = false;
        // A Polish letter is two bytes in UTF-8 and becomes one plain letter.
        for (const auto& letter : kPolish)
            if (text.compare(i, 2, letter.utf8) == 0) {
                out += letter.plain;
                i += 2;
                known = true;
                break;
            }
        if (known) continue;
        // Any other byte becomes one '_', and the continuation bytes after it are skipped. A
        // multi-byte character therefore yields a single '_'.
        out += '_';
        // The rest of a UTF-8 sequence goes with its first byte.
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return out;
}

LinearAxisSpectrum ToLinearAxis(const Spectrum& spectrum) {
    LinearAxisSpectrum linear;
    const std::size_t n = spectrum.Size();
    // With fewer than two samples there is no step; start and step stay 0 and y stays empty.
    if (n < 2) return linear;
    linear.start = spectrum.x.front();
    linear.step = (spectrum.x.back() - spectrum.x.front()) / static_cast<double>(n - 1);
    // Example: x = 400, 401, 403 gives step (403 − 400) / 2 = 1.5. Sample 1 lies 0.5 from 401.5,
    // which is more than 0.0015, so the axis is not even.
    bool even = true;
    for (std::size_t i = 0; i < n && even; ++i)
        even = std::abs(spectrum.x[i] - (linear.start + linear.step * static_cast<double>(i))) <=
               kEvenTolerance * linear.step;
    if (even) {
        linear.y = spectrum.y;
        return linear;
    }
    linear.resampled = true;
    linear.y.resize(n);
    // k is the upper end of the bracketing interval [k − 1, k]. It starts at 1 and never passes n
    // − 1, and it only moves forward because the new points increase.
    std::size_t k = 1;
    for (std::size_t i = 0; i < n; ++i) {
        // The last point takes x.back() itself, so rounding in start + step·i cannot place it
        // beyond the data. In the example: i = 1 gives x 401.5, k = 2 and f 0.25; i = 2 gives f 1,
        // which is the last sample.
        const double x =
            i + 1 == n ? spectrum.x.back() : linear.start + linear.step * static_cast<double>(i);
        while (k + 1 < n && spectrum.x[k] < x) ++k;
        const double f = (x - spectrum.x[k - 1]) / (spectrum.x[k] - spectrum.x[k - 1]);
        linear.y[i] = spectrum.y[k - 1] + (spectrum.y[k] - spectrum.y[k - 1]) * f;
    }
    return linear;
}

Result<std::string> FitsSpectrumBytes(const Spectrum& nanometres, const SpectrumFacts& facts) {
    if (nanometres.Size() < kMinPoints)
        return Problem{"Widmo ma za mało punktów, by zapisać je jako FITS."};
    const LinearAxisSpectrum linear = ToLinearAxis(nanometres);
    std::vector<float> values(linear.y.size());
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(linear.y[i]);

    // Every cfitsio call returns at once when status is already non-zero, so one check after the
    // writing catches a failure at any step, Create included.
    MemoryFits memory;
    int status = 0;
    fitsfile* file = memory.Create(status);
    long length = static_cast<long>(values.size());
    fits_create_img(file, FLOAT_IMG, 1, &length, &status);
    // The axis goes into the header in ångströms: 1 nm is 10 Å.
    double crval = linear.start * 10.0;
    double cdelt = linear.step * 10.0;
    double crpix = 1.0;
    // A negative decimals count asks cfitsio for 15 significant digits in free format.
    fits_write_key_dbl(file, "CRVAL1", crval, -15, "wavelength at the reference pixel", &status);
    fits_write_key_dbl(file, "CDELT1", cdelt, -15, "wavelength step per pixel", &status);
    fits_write_key_dbl(file, "CRPIX1", crpix, -15, "reference pixel", &status);
    fits_write_key_str(file, "CTYPE1", "WAVE", "linear wavelength axis", &status);
    fits_write_key_str(file, "CUNIT1", "Angstrom", "unit of the wavelength axis", &status);
    const std::string unit = FitsText(facts.unit);
    fits_write_key_str(file, "BUNIT", unit.c_str(), "unit of the intensity", &status);
    const std::string object = FitsText(facts.object);
    if (!object.empty())
        fits_write_key_str(file, "OBJECT", object.c_str(), "what was recorded", &status);
    const std::string date = FitsText(facts.dateObs);
    if (!date.empty())
        fits_write_key_str(file, "DATE-OBS", date.c_str(), "from the recording", &status);
    if (facts.exposure) {
        double seconds = *facts.exposure;
        fits_write_key_dbl(file, "EXPTIME", seconds, -15, "exposure, seconds", &status);
    }
    fits_write_date(file, &status);
    const std::string origin = "Tarnevik";
    fits_write_key_str(file, "ORIGIN", origin.c_str(), "program that wrote the file", &status);
    // A text longer than a card goes on over the next cards, broken between words.
    const auto history = [&](const std::string& text) {
        // The text is capped at 1000 characters and then cut at the last blank within 70
        // characters. It is cut hard at 70 when there is no blank, or when the only blank is at
        // the very start. Blanks at the start of the rest are dropped.
        std::string rest = FitsText(text, 1000);
        while (!rest.empty()) {
            std::size_t cut = rest.size();
            if (cut > kHistoryWidth) {
                cut = rest.rfind(' ', kHistoryWidth);
                if (cut == std::string::npos || cut == 0) cut = kHistoryWidth;
            }
            fits_write_history(file, rest.substr(0, cut).c_str(), &status);
            rest.erase(0, cut);
            while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
        }
    };
    if (!facts.calibration.empty()) history(facts.calibration);
    if (facts.rmsNm) history("Wavelength calibration RMS " + FormatNumber(*facts.rmsNm, 4) + " nm");
    for (const std::string& step : facts.history) history(step);
    if (linear.resampled)
        history("Resampled by linear interpolation onto a linear axis of " +
                std::to_string(values.size()) + " points");
    fits_write_img(file, TFLOAT, 1, length, values.data(), &status);
    // Written last, after every card and the data, because the checksum covers them.
    fits_write_chksum(file, &status);
    LONGLONG headStart = 0;
    LONGLONG dataStart = 0;
    LONGLONG dataEnd = 0;
    // dataEnd is the byte offset where this HDU's data ends, which is the file's length. It must
    // be read before Close, while the file is still open; the buffer itself may be longer.
    fits_get_hduaddrll(file, &headStart, &dataStart, &dataEnd, &status);
    if (status != 0) return WriteFailed(status);
    status = memory.Close();
    if (status != 0) return WriteFailed(status);
    return std::string(memory.Data(), static_cast<std::size_t>(dataEnd));
}

SpectrumFacts FactsOf(const Measurement& measurement, const std::string& name) {
    SpectrumFacts facts;
    // An empty OBJECT in the header falls back to `name`.
    facts.object = measurement.observation.object.empty() ? name : measurement.observation.object;
    facts.dateObs = measurement.observation.dateObs;
    facts.exposure = measurement.observation.exposure;
    return facts;
}

void NoteCalibration(SpectrumFacts& facts, const Calibration* fit, std::size_t points,
                     bool fileAxis) {
    // Without a fit, the RMS of an earlier call is cleared so that it cannot appear in the header.
    // With a fit, an example result is "Wavelength calibration through 5 reference lines,
    // polynomial of degree 2".
    if (!fit) {
        facts.calibration = "Wavelength axis of the recording, not corrected";
        facts.rmsNm.reset();
        return;
    }
    facts.calibration = (fileAxis ? "Wavelength axis of the recording corrected through "
                                  : "Wavelength calibration through ") +
                        std::to_string(points) + " reference lines, polynomial of degree " +
                        std::to_string(fit->degree);
    facts.rmsNm = fit->rms;
}

// Same facts and order as the FITS header, but the texts go in as given, without FitsText; BUNIT
// is always written.
std::string FactsComments(const SpectrumFacts& facts) {
    std::string text;
    const auto line = [&](const std::string& key, const std::string& value) {
        text += "# " + key + " = " + value + "\n";
    };
    if (!facts.object.empty()) line("OBJECT", facts.object);
    if (!facts.dateObs.empty()) line("DATE-OBS", facts.dateObs);
    if (facts.exposure) line("EXPTIME", Exact(*facts.exposure) + " s");
    line("BUNIT", facts.unit);
    if (!facts.calibration.empty()) line("HISTORY", facts.calibration);
    if (facts.rmsNm)
        line("HISTORY", "Wavelength calibration RMS " + FormatNumber(*facts.rmsNm, 4) + " nm");
    for (const std::string& step : facts.history) line("HISTORY", step);
    return text;
}

}  // namespace measure
