#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "state/SpectrumState.h"

// The texts the line inspector shows for the pixel column under the pointer: the wavelength in
// the status line and the description of the column's lines. Plain functions of a column
// summary; the window decides when to show them.
namespace view {

// True when catalogue lines fell into the column (its IntensitySum is not 0).
bool HoldsLines(const state::TLinia& column);

// The word for an ionisation stage '1'..'5' ("niezjonizowanego" .. "poczwórnie
// zjonizowanego"), UTF-8; empty for any other character.
const char* StageWord(char stage);

// The text for an upper-case code letter of the catalogue (B, C, D, H, L, P, R, S, W), UTF-8;
// nullptr for any other character, lower-case letters and blanks included.
const char* CodeText(char code);

// The code letters of a line's code field in words, in the order of the characters: only the
// characters from the second to the last but one are looked at, and each recognised letter gives
// its CodeText (a letter that occurs twice is spelled out twice). Empty when none is recognised.
QStringList CodeWords(const std::string& codes);

// The Polish text for an upper-case code letter of the catalogue, as our own windows and copies
// spell it ("rozmyta" for H, "zaburzona przez bliską linię" for P, ...), UTF-8; nullptr for any
// other character. The line inspector of the main window keeps CodeText.
const char* PolishCodeText(char code);

// CodeWords in Polish: the same characters looked at, each recognised letter's PolishCodeText.
QStringList PolishCodeWords(const std::string& codes);

// What our own windows and copies say about a line beyond its numbers: "linia trwała" for a line
// the catalogue marks as persistent, then PolishCodeWords of its code field.
QStringList LineNoteWords(const std::string& codes, bool persistent);

// "linia trwała": the words for a persistent line.
QString PersistentLineText();

// The description of a column with lines, lines separated by "\n":
// - one line: "1 linia spektralna pierwiastka <stage word> o względnym natężeniu <sum>", then
//   "Długość fali tej linii w powietrzu|próżni wynosi <wavelength><unit>", then, when a code
//   letter is recognised, "Dodatkowe informacje:" and one text per letter, each line ended;
// - 2..4 lines (any count other than 1 below 5): "<count> linie spektralne o względnej sumie
//   natężeń <sum>"; 5 or more: "<count> linii spektralnych o względnej sumie natężeń <sum>";
//   both followed by the invitation to zoom in, without a line end.
// Only the code characters from the second to the last but one are looked at. The wavelength is
// written by the general conversion (platform::FloatToStr) with `decimalSeparator`.
QString LineDescription(const state::TLinia& column, const QString& unitSuffix,
                        const QString& decimalSeparator);
// The same with the system's decimal separator.
QString LineDescription(const state::TLinia& column, const QString& unitSuffix);

// LineDescription with the code letters in Polish (PolishCodeWords), for our own windows.
QString PolishLineDescription(const state::TLinia& column, const QString& unitSuffix,
                              const QString& decimalSeparator);
QString PolishLineDescription(const state::TLinia& column, const QString& unitSuffix);

// The status line for the pointer's wavelength: fixed, 7 significant digits and 3 decimals
// ("580.000"), followed by the unit text.
QString PointerText(double wavelength, const QString& unitSuffix, const QString& decimalSeparator);
QString PointerText(double wavelength, const QString& unitSuffix);

}  // namespace view
