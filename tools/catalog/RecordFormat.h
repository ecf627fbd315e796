#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "catalog/Record.h"

// Turning checked emission lines into the 60-byte records of catalog.dat.
//
// A record is also one line of text. Byte positions count from 0:
//   0-1   atomic number, two digits, zero-padded (byte 1 is the element key the program scans)
//   4     stage character '1'..'5' ('0' for a placeholder, which is never drawn)
//   6-11  intensity, right-aligned
//   12-15 codes: a blank, up to two upper-case code letters, blanks
//   16    'P' for a persistent line, else a blank (read by no reader of the spectrum)
//   17-26 wavelength in angstroms, right-aligned
//   28    medium: 'A' air, 'V' vacuum ('-' for a placeholder)
//   30-31 chemical symbol, left-aligned
//   33-35 stage in Roman numerals, left-aligned ('-' for a placeholder)
//   37-58 source, left-aligned
//   59    line feed
// All other bytes are blanks.
namespace catalog_builder {

// Fields of the record that only make the file readable as text.
inline constexpr std::size_t kSymbolField = 30, kSymbolLength = 2;
inline constexpr std::size_t kRomanField = 33, kRomanLength = 3;
inline constexpr std::size_t kSourceField = 37, kSourceLength = 22;

// The line codes an import may carry, in the letters of the source. 'P' (persistent line) is
// not written among the codes: it does not describe the line's shape, and the program reads an
// upper-case P there as "perturbed by a close line" (the source's 'p'). It goes to the record's
// persistent-line byte instead (PersistentMark).
inline constexpr std::string_view kLineCodeLetters = "bcdhlprswP";
inline constexpr std::size_t kMaxWrittenCodes = 2;

// The longest text a numeric field (wavelength, intensity) may be given as. The fields hold 10
// and 6 characters and a double about 17 significant digits; a longer text carries nothing they
// could keep, and rounding it would cost time that grows with its length.
inline constexpr std::size_t kMaxNumberLength = 64;

// One emission line, checked, as it goes into a record.
struct CatalogLine {
    int atomicNumber = 0;          // 1..99
    int stage = 0;                 // 1..5
    std::string wavelength;        // angstroms, plain decimal text as the list gives it
    double wavelengthValue = 0.0;  // the same as a number; the lines of an element sort by it
    char medium = 'A';             // 'A' air, 'V' vacuum
    std::string intensity;         // non-negative decimal text as the list gives it
    std::string codes;             // code letters as the list gives them (from kLineCodeLetters)
    std::string source;            // text of the source field, at most kSourceLength bytes
};

// The 6-byte intensity field for a non-negative decimal text (digits, an optional '.', an
// optional exponent). The text is written as given, right-aligned, when it fits; otherwise the
// value is rounded (half away from zero) to the most precise text that fits: a plain number with
// fewer decimals when that keeps at least as much precision, else the normalised exponent form
// with as many mantissa digits as fit (150000000 -> "1.5e8", 12345678 -> "1.23e7"). Returns an
// empty string for text that is not such a number or is longer than kMaxNumberLength.
std::string FormatIntensity(std::string_view text);

// The 10-byte wavelength field for a plain decimal text (digits with an optional '.'): written
// as given when it fits, otherwise with as many of its decimals as fit, rounded half away from
// zero (10258.16624 -> "10258.1662"). Returns an empty string when the text is not such a number,
// is longer than kMaxNumberLength or its whole part alone does not fit.
std::string FormatWavelength(std::string_view text);

// How the program reads back a numeric field written for a given number.
enum class FieldReadBack {
    Faithful,     // as the number, to within the rounding of the field's last digit
    ReadsAsZero,  // as 0, "no number", although the number is not 0
    Differs,      // as another number
};

// Checks the field that FormatWavelength or FormatIntensity wrote for the decimal text `given`
// against the program's own conversion of the field: the written text must be the given number
// rounded half away from zero at its last digit, and the program must read it as the double
// nearest to that text, which is not 0 unless the number is.
FieldReadBack CheckFieldReadBack(std::string_view given, std::string_view field);

// The 4-byte codes field: a blank, the code letters other than 'P' upper-cased in their order,
// blanks to fill. Letters beyond the second are not written (the import refuses such lines).
std::string FormatCodes(std::string_view codes);

// The record's persistent-line byte for a line's codes: TCatalogRecord::kPersistentMark when
// they hold the source's 'P', a blank otherwise.
char PersistentMark(std::string_view codes);

// "I" .. "V" for stages 1..5, "-" otherwise.
std::string_view RomanStage(int stage);

// The chemical symbol of element 1..99, empty otherwise.
std::string_view ElementSymbol(int atomicNumber);
// The atomic number of a chemical symbol (case-sensitive), 0 when there is none.
int AtomicNumber(std::string_view symbol);

// The record of one line. The line must have been checked (as the import does).
catalog::TCatalogRecord FormatRecord(const CatalogLine& line);

// The record of an element without lines: stage '0', intensity 0, wavelength 0.
catalog::TCatalogRecord PlaceholderRecord(int atomicNumber);

}  // namespace catalog_builder
