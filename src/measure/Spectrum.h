#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A measured spectrum as the readers give it and the calibration takes it: plain values, no
// widget, no file.
namespace measure {

// The unit of a spectrum's first column (its axis).
enum class AxisUnit {
    Unknown,     // the file does not say: the caller asks, suggesting nanometres
    Nanometre,   // nm
    Angstrom,    // Å
    Micrometre,  // µm
    Pixel,       // a pixel position or sample number: the axis needs a calibration
};

// The unit's short name as the program writes it: "nm", "Å", "µm", "px"; "?" when unknown.
const char* UnitName(AxisUnit unit);
// Whether the unit is one of wavelength (nm, Å, µm).
bool IsWavelengthUnit(AxisUnit unit);
// A value of the axis in nanometres (a wavelength unit only; others are returned as they are).
double ToNanometres(double value, AxisUnit unit);

// A one-dimensional spectrum: `x` strictly increasing, `y` the intensity at each x. Where the
// source can tell, `saturated` flags the samples that met the sensor's ceiling (empty: none known).
struct Spectrum {
    std::vector<double> x;
    std::vector<double> y;
    std::vector<std::uint8_t> saturated;
    AxisUnit unit = AxisUnit::Unknown;

    std::size_t Size() const { return x.size(); }
    bool IsSaturated(std::size_t i) const { return i < saturated.size() && saturated[i] != 0; }
    // How many samples are flagged as saturated.
    std::size_t SaturatedCount() const;
};

// The position a share `f` (0 to 1) of the way from `a` to `b`, never past either however far
// apart they are.
double PositionBetween(double a, double b, double f);
// The centre of positions x[from..to] weighted by how far each y stands above `level` (samples at
// or below it count for nothing), never past x[from] or x[to] whatever the numbers; `fallback`
// when no sample stands above the level.
double CentreAbove(const std::vector<double>& x, const std::vector<double>& y, std::size_t from,
                   std::size_t to, double level, double fallback);

// A two-dimensional frame of numbers (a FITS image): row by row from the top, `width` values a
// row, as floats, or as doubles (`wideValues`, and `values` empty) when the file holds doubles or
// values beyond the range of floats. Values at or above `ceiling` are saturated (no ceiling: none
// are).
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<float> values;
    std::vector<double> wideValues;
    std::optional<double> ceiling;

    double At(int x, int y) const {
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x);
        return wideValues.empty() ? static_cast<double>(values[i]) : wideValues[i];
    }
    // How many values it holds (width × height when read).
    std::size_t Count() const { return wideValues.empty() ? values.size() : wideValues.size(); }
};

// What went wrong, in Polish, for the user: names the line, sample or field concerned.
struct Problem {
    std::string message;
};

// A value or a problem.
template <typename T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose
    Result(Problem problem) : problem_(std::move(problem)) {}

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }
    const T& Value() const& { return *value_; }
    T& Value() & { return *value_; }
    T&& Value() && { return std::move(*value_); }
    const T* operator->() const { return &*value_; }
    T* operator->() { return &*value_; }
    const std::string& Message() const { return problem_.message; }

private:
    std::optional<T> value_;
    Problem problem_;
};

// The most data rows a text file may hold, and the largest picture (in pixels) a photo or frame
// may have: both refused beyond, before the data is taken in.
inline constexpr std::size_t kMaxRows = 10'000'000;
inline constexpr std::uint64_t kMaxPixels = 100'000'000;
// The fewest points a spectrum must have.
inline constexpr std::size_t kMinPoints = 3;

// Text from a file quoted for a message: at most 40 characters, control bytes and bytes that are
// not UTF-8 written as \xNN, "…" where it was cut.
std::string QuoteForMessage(std::string_view text);
// The same without the quotation marks.
std::string EscapeForMessage(std::string_view text);

// "1 wiersz", "3 wiersze", "12 wierszy": a count with the Polish noun form it takes.
std::string CountWithNoun(std::size_t count, const char* one, const char* few, const char* many);

}  // namespace measure
