#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalog/ElementRecords.h"

// Lines a user may give a point of the calibration: the strong lines of the lamps people point a
// spectroscope at, read from the catalogue, and the phosphor bands of fluorescent lamps.
namespace measure {

struct ReferenceLine {
    double wavelength = 0.0;  // nm, as the catalogue gives it (air in the visible band)
    int element = 0;          // atomic number; 0 for a phosphor band
    int stage = 0;            // 1 neutral …; 0 for a phosphor band
    double intensity = 0.0;   // relative, within the element and stage only
    bool band = false;        // a phosphor band of a fluorescent lamp, not a line of an element
    std::string label;        // "Hg I 546.074", "luminofor (pasmo) 611"
};

// The elements whose lines are offered, by atomic number: H, He, Ne, Na, Ar, Kr, Xe, Hg.
const std::vector<int>& ReferenceElements();

// Lines of one element nearer than this (nm) are offered as one: no spectroscope in a classroom
// parts them.
constexpr double kBlendNm = 0.1;

// The neutral lines of the reference elements between `lowNm` and `highNm`, each offered once
// (lines nearer than kBlendNm merged at their intensity-weighted mean): per element the
// `perElement` strongest (at least a twentieth of its strongest there), in order of wavelength
// within the element, elements in the order of ReferenceElements(). The catalogue is read through
// `records` (one pass per element); an element whose reading fails is left out.
std::vector<ReferenceLine> ReferenceLines(const catalog::TRecordSource& records,
                                          double lowNm = 380.0, double highNm = 780.0,
                                          std::size_t perElement = 8);

// The line of `lines` nearest to `nm`, when one lies within `within` nm: the line a new point is
// likely on, by the scale its other points give.
std::optional<std::size_t> NearestReference(const std::vector<ReferenceLine>& lines, double nm,
                                            double within);

// The three phosphor bands of a fluorescent lamp (about 487, 542 and 611 nm), labelled as bands.
std::vector<ReferenceLine> PhosphorBands();

// The chemical symbol of an atomic number 1..99 ("?" otherwise).
std::string ElementSymbol(int atomicNumber);

}  // namespace measure
