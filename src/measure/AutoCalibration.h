#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "measure/Calibration.h"
#include "measure/Identify.h"
#include "measure/Peaks.h"
#include "measure/Spectrum.h"

// The wavelength scale of a lamp's spectrum found from the pattern of its peaks alone, the lamp
// named or not: votes of peak and line pairs for a dispersion and a centre, a random sample
// consensus on a quadratic, then matching within a shrinking tolerance with a fit of degree 1–3
// that never turns back. Plain values, no widget.
namespace measure {

// A lamp: the elements whose lines of stages I and II it shows.
struct Lamp {
    std::string name;           // "Hg", "Hg+Ar", "świetlówka"
    std::vector<int> elements;  // atomic numbers
    bool phosphor = false;      // a fluorescent lamp: its phosphor's broad bands are no lines
};

// The lamps tried one by one when none is named: H, He, Ne, Ar, Kr, Xe, Hg, Na, Cd, Zn, Cu,
// Hg+Ar, Ne+Ar and the fluorescent lamp (mercury's lines beside the phosphor's bands).
const std::vector<Lamp>& UsualLamps();

// A lamp from its elements' symbols joined by commas or "+": "Hg,Ar", "Ne+Ar", "hg"; or the
// Polish name of the fluorescent lamp ("świetlówka"). Refused, naming the part, for a symbol no
// element has.
Result<Lamp> ParseLamp(std::string_view text);

// A wavelength range "350-750" (nm, low below high, both above 0).
Result<std::pair<double, double>> ParseRange(std::string_view text);

// What the search may take for granted.
struct AutoCalibrationSettings {
    // The lamp, when the user knows it; empty elements: every usual lamp and some pairs of them.
    Lamp lamp;
    // The wavelengths the spectrum lies within, nm (both 0: anywhere from 250 to 1050 nm).
    double low = 0.0;
    double high = 0.0;
    // The profile's axis is the file's own wavelength axis in nm: a rough scale (tens of nm off,
    // stretched by up to a third), not the truth. Otherwise the axis is in pixels.
    bool ownAxis = false;
    // The dispersion of a pixel axis, nm per pixel (either sign).
    double minDispersion = 0.02;
    double maxDispersion = 5.0;
    // The fewest lines a scale must match.
    int minLines = 5;
    // A second, different scale scoring at least this share of the best makes the answer unsure.
    double ambiguity = 0.8;
    // The share of the lamp's strongest lines in the range that must be found.
    double minFoundShare = 0.5;
};

// A peak matched with a line (or with the blend of lines the spectrum cannot part).
struct AutoMatch {
    double position = 0.0;    // on the profile's axis
    double wavelength = 0.0;  // of the line, nm
    int element = 0;          // of the blend's strongest line
    int stage = 0;
    double height = 0.0;      // of the peak
    double residualNm = 0.0;  // fitted minus the line's wavelength
    double residualPx = 0.0;  // the same in units of the axis
};

// The result: a scale with its matches, or a reason why there is none.
struct AutoCalibrationResult {
    bool calibrated = false;
    // For people, in Polish: what was found and how sure it is, or why nothing was calibrated.
    std::string message;
    Lamp lamp;  // that explains the spectrum best
    Calibration calibration;
    std::vector<AutoMatch> matches;  // by position
    double rmsNm = 0.0;
    double rmsPx = 0.0;
    double score = 0.0;     // of the best scale, 0..1
    double runnerUp = 0.0;  // of the best scale that differs from it
    std::string runnerUpLamp;
    // 1 − runnerUp / score: how clearly the scale beats any other.
    double confidence = 0.0;
    // Other lamps that give the same scale.
    std::vector<std::string> alsoFitting;
    std::size_t peaks = 0;  // line peaks of the profile
};

// The catalogue's range the search needs: the settings' range, or around a file's own axis from
// `axisLow` to `axisHigh` (nm), or 250–1050 nm.
std::pair<double, double> AutoCalibrationRange(const AutoCalibrationSettings& settings,
                                               double axisLow, double axisHigh);

// Finds the scale of `profile` (its axis increasing: pixels, or the file's own nm) from the lines
// of `table` (ReadLineTable over AutoCalibrationRange). Nothing is calibrated when fewer than
// settings.minLines lines match, the lamp's strongest lines are missing, or a different scale
// fits nearly as well.
AutoCalibrationResult AutoCalibrate(const Spectrum& profile, const LineTable& table,
                                    const AutoCalibrationSettings& settings = {});

// The result as lines of text: the lamp, the number of lines, the degree, the RMS in nm and in
// units of the axis, each matched line, how sure; or the reason of the failure.
std::string DescribeAutoCalibration(const AutoCalibrationResult& result, const char* positionName);

// The matches as reference points (position, line's wavelength), for a calibration table, by
// position; at most `most` of them (0: all): the outermost two and the highest peak of each of
// the equal parts between them.
std::vector<ReferencePoint> AutoCalibrationPoints(const AutoCalibrationResult& result,
                                                  std::size_t most = 0);

}  // namespace measure
