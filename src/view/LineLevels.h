#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "catalog/Levels.h"

// The texts about the levels behind a line: the inspector's line of our own windows (the
// transition named, with energies in eV) and the rows of `tarnevik-spectrum levels`.
namespace view {

// "3s 2S, J = 1/2 (0,000 eV)": configuration and term, J where known, the energy in eV with a
// decimal comma and three decimals.
QString LevelText(const catalog::TLevel& level);

// "przejście 2p6.3s 2S, J = 1/2 (0,000 eV) → 2p6.3p 2P*, J = 3/2 (2,104 eV)".
QString TransitionText(const catalog::TLineLevels& levels);

// The inspector's line for the line of element `elementNo`, `stage` at `wavelengthA` (Å):
// TransitionText when the table knows its levels, else "poziomy tej linii nie są znane", and
// without a table (no levels.dat) "brak danych o poziomach (plik levels.dat)".
QString TransitionLine(const catalog::TLevelTable* table, std::int32_t elementNo, char stage,
                       double wavelengthA);

// The rows of `tarnevik-spectrum levels`, tab-separated, numbers with a dot: the header and one
// line's row (wavelength in nm, lower and upper energy in eV, lower and upper term, lower and
// upper J), its level fields empty when `levels` is null.
std::string LevelsTableHeader();
std::string LevelsTableRow(double wavelengthNm, const catalog::TLineLevels* levels);

// The choices of the absorbing gas: the ground level only, or up to a few eV above it.
struct TGasChoice {
    const char* Text;  // UTF-8, the choice's text
    double LowerLevelUpToEv;
};
inline constexpr TGasChoice kGasChoices[] = {
    {"zimny gaz (poziom podstawowy)", 0.0}, {"ciepły gaz (do 0,5 eV)", 0.5},
    {"ciepły gaz (do 1 eV)", 1.0},          {"ciepły gaz (do 2 eV)", 2.0},
    {"ciepły gaz (do 4 eV)", 4.0},
};

// The absorption's note on what the level rule left out: "bez danych o poziomach: pominięto
// 3 linie" (Polish plurals), empty for none.
QString WithoutLevelsText(std::int32_t count);

}  // namespace view
