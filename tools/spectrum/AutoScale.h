#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "measure/Identify.h"
#include "measure/Spectrum.h"

// tarnevik-spectrum's --auto: the scale of a lamp's profile found from the pattern of its peaks
// (measure/AutoCalibration.h), the lamp and the range as the options give them.
namespace spectrum_tool {

struct AutoRequest {
    std::optional<std::string> lamp;   // --lamp: "Hg,Ar"; none: every usual lamp
    std::optional<std::string> range;  // --range: "350-750" nm
    std::string catalogue;             // the catalogue's path
};

// A problem text when --lamp or --range is wrong.
std::optional<std::string> CheckAutoRequest(const AutoRequest& request);

// The lines of the catalogue at `path` between `low` and `high` nm in one pass; false when it
// cannot be read (the system's last error left for the caller to report).
bool ReadCatalogueLines(const std::string& path, double low, double high,
                        measure::LineTable& table);

// Calibrates `profile` (its axis in `unit`: pixels, or a wavelength axis of the file's own, which
// is then only a rough prior) from its lamp's pattern: the spectrum in nm in `result`, the RMS in
// `rms`, the lamp, the lines and the fit described in `fit`. Returns kDone, or kBadFile with the
// problem already written on `err` (named by `fileName`).
int AutoCalibrateProfile(const AutoRequest& request, const std::string& fileName,
                         const measure::Spectrum& profile, measure::AxisUnit unit,
                         std::ostream& err, measure::Spectrum& result, double& rms,
                         std::string& fit);

}  // namespace spectrum_tool
