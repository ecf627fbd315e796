/*
 * Checks and runs the --auto calibration. CheckAutoRequest must accept the lamp and range texts
 * first, because AutoCalibrateProfile parses them again and takes their values unchecked. The
 * profile is converted to nm when it has its own axis. The catalogue's lines in the resulting
 * search range are then read, and the fitted calibration is applied to give the spectrum in nm,
 * its RMS and a description of the fit.
 */
#include "AutoScale.h"

#include "SpectrumTool.h"
#include "catalog/Index.h"
#include "catalog/Reader.h"
#include "measure/AutoCalibration.h"
#include "measure/Calibration.h"
#include "platform/FileAccess.h"
#include "platform/Messages.h"

namespace spectrum_tool {

std::optional<std::string> CheckAutoRequest(const AutoRequest& request) {
    if (request.lamp) {
        const auto lamp = measure::ParseLamp(*request.lamp);
        if (!lamp) return "--lamp: " + lamp.Message();
    }
    if (request.range) {
        const auto range = measure::ParseRange(*request.range);
        if (!range) return "--range: " + range.Message();
    }
    return std::nullopt;
}

bool ReadCatalogueLines(const std::string& path, double low, double high,
                        measure::LineTable& table) {
    catalog::CatalogReader reader(path);
    state::ElementIndexArray index{};
    std::uint32_t size = 0;
    // ReadLineTable takes the index that this scan fills. A status other than Ok from either step
    // gives false.
    if (catalog::ScanCatalogue(reader, index, size, [] {}) != catalog::ReadStatus::Ok) return false;
    reader.Close();
    return measure::ReadLineTable(reader, index, low, high, table) == catalog::ReadStatus::Ok;
}

int AutoCalibrateProfile(const AutoRequest& request, const std::string& fileName,
                         const measure::Spectrum& profile, measure::AxisUnit unit,
                         std::ostream& err, measure::Spectrum& result, double& rms,
                         std::string& fit) {
    measure::AutoCalibrationSettings settings;
    // Value() is taken without a check, relying on CheckAutoRequest having accepted the text.
    if (request.lamp) settings.lamp = measure::ParseLamp(*request.lamp).Value();
    if (request.range) {
        const auto range = measure::ParseRange(*request.range).Value();
        settings.low = range.first;
        settings.high = range.second;
    }
    // A wavelength axis of the file's own is in nm first, then only a prior.
    settings.ownAxis = unit != measure::AxisUnit::Pixel;
    // A profile with its own axis is first converted with no calibration (nullptr), and that axis
    // is then used for the range, the fit and the result. A pixel profile is used as it is.
    const measure::Spectrum axis =
        settings.ownAxis ? measure::CalibratedSpectrum(profile, nullptr) : profile;
    // The range comes from the axis's first and last x, so the profile must not be empty.
    const auto [low, high] = measure::AutoCalibrationRange(settings, axis.x.front(), axis.x.back());
    measure::LineTable table;
    if (!ReadCatalogueLines(request.catalogue, low, high, table)) {
        err << "tarnevik-spectrum: " << platform::ShownName(request.catalogue)
            << ": nie można odczytać katalogu linii: "
            << platform::SystemReason(platform::GetLastError()) << "\n";
        return kBadFile;
    }
    const measure::AutoCalibrationResult found = measure::AutoCalibrate(axis, table, settings);
    if (!found.calibrated) {
        err << "tarnevik-spectrum: " << fileName << ": nie można skalibrować automatycznie. "
            << found.message << "\n";
        return kBadFile;
    }
    // The calibration is applied to the same axis it was fitted on.
    result = measure::CalibratedSpectrum(axis, &found.calibration);
    rms = found.rmsNm;
    fit = measure::DescribeAutoCalibration(found, settings.ownAxis ? "λ w pliku [nm]" : "piksel");
    return kDone;
}

}  // namespace spectrum_tool
