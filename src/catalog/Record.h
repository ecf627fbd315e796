#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace catalog {

// One record of catalog.dat: 60 bytes, of which only these fields are read.
struct TCatalogRecord {
    static constexpr std::size_t kSize = 60;
    static constexpr std::size_t kElementKey = 1;
    static constexpr std::size_t kStage = 4;
    static constexpr std::size_t kIntensity = 6, kIntensityLength = 6;
    static constexpr std::size_t kCodes = 12, kCodesLength = 4;
    static constexpr std::size_t kWavelength = 17, kWavelengthLength = 10;
    static constexpr std::size_t kMedium = 28;

    std::array<char, kSize> bytes{};

    char ElementKey() const { return bytes[kElementKey]; }
    char Stage() const { return bytes[kStage]; }
    char Medium() const { return bytes[kMedium]; }
    // Relative intensity, converted within its 6 bytes.
    double Intensity() const;
    // Wavelength in ångströms, converted within its 10 bytes.
    double Wavelength() const;
    // The 4 code characters, up to a NUL byte should one occur among them.
    std::string Codes() const { return std::string(CodesView()); }
    // The same characters, in the record's own bytes.
    std::string_view CodesView() const;
};

// File name of the catalogue, looked up in the current directory.
inline constexpr const char* kCatalogFileName = "catalog.dat";

}  // namespace catalog
