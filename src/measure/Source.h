#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "measure/Fits.h"
#include "measure/Photo.h"
#include "measure/Spectrum.h"
#include "measure/TextReader.h"

// Any file the user opens as a measured spectrum: told apart by its content, read by the reader
// of its kind. Files are opened for reading only; nothing is ever written to them.
namespace measure {

enum class SourceKind {
    Spectrum,  // one-dimensional: text, a spectrometer's export, a FITS spectrum
    Photo,     // a picture: its band gives the profile
    Frame,     // a two-dimensional FITS image: its band gives the profile
};

struct Measurement {
    SourceKind kind = SourceKind::Spectrum;
    Spectrum spectrum;  // kind Spectrum
    QImage photo;       // kind Photo, upright
    Frame frame;        // kind Frame
    // When the spectrum's unit is Unknown: the unit to suggest to the user.
    AxisUnit suggested = AxisUnit::Nanometre;
    // What the file is: "tekst", "Begin Spectral Data", "FITS", "PNG", "JPEG", …
    std::string format;
    // What the reader did that the user should know, in Polish ("pominięto 12 wierszy
    // nagłówka", …).
    std::vector<std::string> notes;
    // What the file says of the observation (a FITS header); empty for other files.
    Observation observation;

    bool IsTwoDimensional() const { return kind != SourceKind::Spectrum; }
};

// The largest file read as text or held in memory whole. The bytes are counted as they are read,
// whatever size the system reports (a pipe's is 0, a file may grow while it is read).
inline constexpr std::uint64_t kMaxFileBytes = 1024ull * 1024 * 1024;

// What may be opened: the windows open regular files only (a FIFO without a writer would wait
// for ever, a device never ends); the command line may read a pipe, a FIFO or standard input too,
// within the same byte limit.
enum class FileKinds { RegularOnly, StreamsToo };

// Opens a file: FITS by its first bytes, a picture when one of Qt's image readers knows its
// content, otherwise text. Problems name the file's fault in Polish; a file that cannot be opened
// gives the system's reason (in Polish for the common ones).
// More than `maxBytes` of text (or of a pipe) is refused.
Result<Measurement> OpenMeasurement(const QString& path, FileKinds kinds = FileKinds::RegularOnly,
                                    std::uint64_t maxBytes = kMaxFileBytes);
// The same for bytes (a file's content, or data from the clipboard).
Result<Measurement> ReadMeasurement(const QByteArray& bytes);
// Text from the clipboard or elsewhere.
Result<Measurement> MeasurementFromText(std::string_view text);
// A picture from the clipboard.
Result<Measurement> MeasurementFromImage(const QImage& image);

// The profile of a two-dimensional measurement along a band (photo or frame).
Result<Spectrum> MeasurementProfile(const Measurement& measurement, const Band& band);

}  // namespace measure
