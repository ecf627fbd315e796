#pragma once

#include <QString>
#include <array>
#include <string>
#include <vector>

#include "render/Mapping.h"
#include "state/SpectrumState.h"

// The names textbooks give to a few lines: hydrogen's series lines, the sodium D lines, helium's
// D3, and the letters Fraunhofer gave the dark lines of the Sun. A fixed table of facts; a
// catalogue line takes a name when its element and stage match and its wavelength lies within
// kNamedLineTolerance of the table's.
namespace view {

// How far (nm) a catalogue line may lie from a named wavelength and still take its name.
constexpr double kNamedLineTolerance = 0.05;

struct TNamedLine {
    double Nanometres = 0.0;  // in air above 200 nm, in vacuum below, as the catalogue holds them
    int Element = 0;          // atomic number
    char Stage = '1';         // '1'..'5'
    const char* Name = "";    // "Hα", "D1", "b1" (UTF-8)
    const char* Letter = "";  // Fraunhofer's letter (UTF-8), empty when the line has none
};

// The nearest named line of that element and stage within the tolerance of `nanometres`; null
// when none is. Any wavelength that is not finite has no name.
const TNamedLine* FindNamedLine(int element, char stage, double nanometres);

// The name as our windows write it: "Hα (linia C Fraunhofera)", "D2 (linia Fraunhofera)" (the
// name is the letter), "Lyman α" (no letter).
QString NamedLineText(const TNamedLine& line);

// The text of the line at `wavelength` (display unit: ångströms when `angstroms`), or an empty
// text when it has no name.
QString LineNameText(int element, char stage, double wavelength, bool angstroms);

// The name of the first line of a column of the column table (its wavelength and stage), empty
// for a column without lines or without a name.
QString ColumnLineName(int element, const state::TLinia& column, bool angstroms);

// What follows the element's name in a window's line description: " — Hα (linia C Fraunhofera)"
// for a column whose first line has a name, nothing otherwise.
QString NameSuffix(int element, const state::TLinia& column, bool angstroms);

// The notes of a line in a table or a copied list: its notes (view::LineNoteWords: "linia
// trwała" and the code letters in words) and after them its name, joined by ", ". The wavelength
// is in the display unit (ångströms when `angstroms`).
QString LineNotesWithName(const std::string& codes, bool persistent, int element, char stage,
                          double wavelength, bool angstroms);

// A Fraunhofer letter where its line lies in a picture: the pixel column and the letter.
struct TLetterMark {
    int Column = 0;
    QString Letter;
};

// The Fraunhofer letters of an element's lines of the ticked `stages` (I .. V) that lie inside
// `view` (its ends in the display unit, ångströms when `angstroms`), at their columns, left to
// right. A letter shared by two lines of one element is given once, at the first.
std::vector<TLetterMark> FraunhoferMarks(int element, const std::array<bool, 5>& stages,
                                         const render::TAxisView& view, bool angstroms);

}  // namespace view
