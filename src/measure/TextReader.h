#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "measure/Spectrum.h"

// Two-column spectra written as text: CSV from a spreadsheet or a webcam spectrometer, the
// "Begin Spectral Data" export of fibre spectrometers, columns separated by blanks.
namespace measure {

// What the text reader found besides the numbers.
struct TextSpectrum {
    Spectrum spectrum;  // sorted by x, rows of equal x averaged into one
    // Lines before the data and comment lines that were skipped (blank lines are not counted).
    std::size_t skippedLines = 0;
    // Rows merged into a row of the same x.
    std::size_t mergedRows = 0;
    // The rows were not in increasing order of x and have been sorted.
    bool sorted = false;
    // Columns in a data row; the first two are taken.
    std::size_t columns = 2;
    // "Begin Spectral Data" for the fibre spectrometers' export, otherwise "tekst".
    std::string format = "tekst";
};

// Reads a spectrum from the text of a file.
//
// Columns are separated by a tab, a semicolon, blanks or a comma: a tab or a semicolon when the
// first data row shows one; otherwise the whole file settles between blanks and commas (commas
// separate when any data row has a comma beside a blank, "358.908, 336.615", or a comma and no
// blank, "358.908,336.615"; otherwise they are decimal marks, "358,908 336,615"). With any
// separator but the comma a number may have a decimal comma, as Polish spreadsheets write it. Lines
// before the first row of numbers are the header; lines starting with #, ;, %, ! or // are comments
// anywhere; both are skipped and counted. The unit of the first column comes from the header (nm,
// Å, A, Angstrom, µm, um, px, pixel) when it names one; the "Begin Spectral Data" export is in nm
// unless it says otherwise; otherwise it is Unknown.
//
// Refused, with a message that names the line and column: an empty file, a file without numbers,
// a single column, text where a number belongs, NaN or an infinity, a number too large for a
// double, fewer than 3 distinct points, more than `maxRows` data rows.
Result<TextSpectrum> ReadSpectrumText(std::string_view text, std::size_t maxRows = kMaxRows);

// How the reader splits a data row: what separates columns and whether a comma is a decimal mark.
enum class Separator { Tab, Semicolon, Blanks, Comma };

// Parses one number of a data row: an optional sign, digits with an optional decimal mark ('.',
// or ',' when `decimalComma`), an optional exponent; nothing else. Empty when the token is no
// number of that form, or not a finite double.
std::optional<double> ParseNumber(std::string_view token, bool decimalComma);

}  // namespace measure
