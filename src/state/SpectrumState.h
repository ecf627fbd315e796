#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "state/Elements.h"

namespace state {

// Number of pixel columns the column table covers: the window's full, fixed width.
constexpr int kColumnCount = 640;

// Summary of the catalogue lines that fell into one pixel column at the last element paint.
struct TLinia {
    std::int32_t Count = 0;
    std::int32_t IntensitySum = 0;  // 0: the column holds no line
    std::int32_t Brightness = 0;    // 0: drawn black
    double Wavelength = 0.0;        // first line of the column, in the display unit
    std::string Codes;              // code field of the last line
    char Medium = ' ';              // 'A' air, anything else vacuum
    char Stage = ' ';               // '1'..'5'

    void Reset() { *this = TLinia{}; }
};

// ElementIndex[k], k = 1..99: record number of the first record of the k-th element group;
// ElementIndex[100]: number of whole records. Entry 0 is not used.
using ElementIndexArray = std::array<std::int32_t, 101>;

// The unit texts; the state always holds the view in the unit its UnitSuffix names.
inline const std::string kUnitNanometres = " nm";
inline const std::string kUnitAngstroms = " \u00C5";

// What one picture's zoom, scroll and range selection work on (view::TNavigator): the view and
// the full range in the display unit, the picture's mode, and the range selection in the
// picture's pixel columns.
struct TPictureRange {
    double SelStartX = 0.0;
    double SelEndX = 0.0;
    bool SelectionReady = false;  // a finished selection waits for the next zoom
    bool Selecting = false;       // the button is held over the picture
    double ViewLo = 380.0;
    double ViewHi = 780.0;
    double FullLo = 380.0;
    double FullHi = 780.0;
    // True: an element picture, held to FullLo..FullHi. False: the rainbow, held to the band.
    bool SpectrumMode = false;
};

// The spectrum window's own fields, with the values every run starts from. The fields of its
// picture's range are those of TPictureRange.
struct TSpectrumState : TPictureRange {
    std::int32_t ElementNo = 1;
    ElementIndexArray ElementIndex{};
    std::int32_t ScaleBandHeight = 32;
    LookupTable SymbolToElement = ListToElement(kElementSymbols);
    LookupTable ElementToSymbol = ElementToList(kElementSymbols);
    LookupTable NameToElement = ListToElement(kElementNames);
    LookupTable ElementToName = ElementToList(kElementNames);
    double ScrollStep = 0.1;
    std::array<TLinia, kColumnCount> Columns{};
    double ZoomFactor = 2.0;
    std::string UnitSuffix = kUnitNanometres;
    bool MonoWarningShown = false;
};

}  // namespace state
