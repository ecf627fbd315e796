/*
 * Writes two kinds of level text: the inspector's level and transition texts in Polish with a
 * decimal comma, and the tab-separated rows of the levels table with a point. Energies are held in
 * cm⁻¹ and are divided by catalog::kCm1PerEv wherever they are written in eV.
 */
#include "view/LineLevels.h"

#include <cmath>
#include <cstdio>

#include "measure/Spectrum.h"

namespace view {
namespace {

QString Ev(double cm1) {
    // Fixed 3 decimals, with the point turned into a comma.
    return QString::number(cm1 / catalog::kCm1PerEv, 'f', 3)
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

std::string Fixed(double value, int decimals) {
    char buffer[64];
    // "%.*f" takes the number of decimals from the argument; 64 bytes bound the written text.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

}  // namespace

QString LevelText(const catalog::TLevel& level) {
    // An empty term is shown as "?", and the J part is left out when J is empty.
    QString text = level.Term.empty() ? QStringLiteral("?") : QString::fromStdString(level.Term);
    if (!level.J.empty()) text += QStringLiteral(", J = ") + QString::fromStdString(level.J);
    return text + QStringLiteral(" (") + Ev(level.Cm1) + QStringLiteral(" eV)");
}

QString TransitionText(const catalog::TLineLevels& levels) {
    return QString::fromUtf8("przejście ") + LevelText(levels.Lower) + QString::fromUtf8(" → ") +
           LevelText(levels.Upper);
}

QString TransitionLine(const catalog::TLevelTable* table, std::int32_t elementNo, char stage,
                       double wavelengthA) {
    if (!table) return QString::fromUtf8("brak danych o poziomach (plik levels.dat)");
    // A table that has no match for this element, stage and wavelength gives the "not known" text
    // rather than an empty one.
    if (const catalog::TLineLevels* levels = table->Find(elementNo, stage, wavelengthA))
        return TransitionText(*levels);
    return QString::fromUtf8("poziomy tej linii nie są znane");
}

std::string LevelsTableHeader() {
    return "wavelength_nm\tlower_eV\tupper_eV\tlower_term\tupper_term\tlower_J\tupper_J\n";
}

std::string LevelsTableRow(double wavelengthNm, const catalog::TLineLevels* levels) {
    std::string row = Fixed(wavelengthNm, 5);
    // Without levels the row still has six tabs, so it keeps the header's seven columns.
    if (!levels) return row + "\t\t\t\t\t\t\n";
    row += '\t' + Fixed(levels->Lower.Cm1 / catalog::kCm1PerEv, 4);
    row += '\t' + Fixed(levels->Upper.Cm1 / catalog::kCm1PerEv, 4);
    row += '\t' + levels->Lower.Term + '\t' + levels->Upper.Term;
    row += '\t' + levels->Lower.J + '\t' + levels->Upper.J + '\n';
    return row;
}

QString WithoutLevelsText(std::int32_t count) {
    // A count of 0 or less gives an empty text, so there is no note. A positive count takes the
    // Polish noun form from CountWithNoun.
    if (count <= 0) return {};
    return QString::fromUtf8("bez danych o poziomach: pominięto ") +
           QString::fromStdString(
               measure::CountWithNoun(static_cast<std::size_t>(count), "linię", "linie", "linii"));
}

}  // namespace view
