#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "measure/FitsWriter.h"
#include "measure/Photo.h"
#include "measure/Response.h"
#include "measure/Source.h"

// tarnevik-spectrum's intensity corrections: dark and flat frames under a photo's band, the
// instrument's response from a lamp and applied to a spectrum, and the FITS for the databases.
namespace spectrum_tool {

struct CorrectionOptions {
    std::optional<std::string> dark;      // --dark FILE
    std::optional<std::string> flat;      // --flat FILE
    std::optional<std::string> response;  // --response FILE
    std::optional<std::string> fits;      // --fits OUT
    std::optional<double> temperature;    // --temperature K (command response)
};

// Whether arguments[i] is one of the options above, read into `options` (i moved past its
// value); `problem` set (in Polish) when its value is wrong.
bool CorrectionOption(const std::vector<std::string>& arguments, std::size_t& i,
                      CorrectionOptions& options, std::string& problem);

// The profile of a two-dimensional measurement along the band with --dark and --flat taken out
// first (as MeasurementProfile without them); what was done added to `facts`. Returns kDone, or
// the exit code of the problem already reported on `err`.
int BandProfileWithFrames(const CorrectionOptions& options, const measure::Measurement& measurement,
                          const measure::Band& band, std::ostream& err, measure::Spectrum& profile,
                          measure::SpectrumFacts& facts);

// --response applied to a spectrum in nm: the samples where the response is too weak left out
// (and counted on `err`), the step added to `facts`. Returns kDone or the exit code reported.
int ApplyResponseOption(const CorrectionOptions& options, measure::Spectrum& nanometres,
                        std::ostream& err, measure::SpectrumFacts& facts);

// --fits: the spectrum written to OUT (never over the file read, `input`). Returns kDone or the
// exit code reported.
int WriteFitsOption(const CorrectionOptions& options, const std::string& input,
                    const measure::Spectrum& nanometres, const measure::SpectrumFacts& facts,
                    std::ostream& err);

// The command response: the response from a lamp's calibrated spectrum as CSV on `out`, what was
// masked on `err`.
int MakeResponseOutput(const CorrectionOptions& options, const measure::Spectrum& lamp,
                       std::ostream& out, std::ostream& err);

}  // namespace spectrum_tool
