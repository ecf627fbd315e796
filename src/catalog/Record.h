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
    // The persistent-line mark: 'P' for a line the handbook marks as persistent, a blank
    // otherwise. It lies between the codes and the wavelength, in a byte the spectrum's readers
    // never look at, so that a catalogue without it draws the same pictures.
    static constexpr std::size_t kPersistent = 16;
    static constexpr char kPersistentMark = 'P';

    std::array<char, kSize> bytes{};

    char ElementKey() const { return bytes[kElementKey]; }
    char Stage() const { return bytes[kStage]; }
    char Medium() const { return bytes[kMedium]; }
    // True for a line the catalogue marks as persistent (the handbook's strong lines that stay
    // visible at the lowest concentrations). Not a code letter: the code 'P' means "perturbed".
    bool Persistent() const { return bytes[kPersistent] == kPersistentMark; }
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
