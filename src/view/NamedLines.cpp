/*
 * Names well-known lines, such as the Balmer series, sodium's D lines and the Fraunhofer letters,
 * from a fixed table of 19 entries. FindNamedLine picks the nearest entry of the same element and
 * stage within kNamedLineTolerance. NamedLineText, LineNameText, ColumnLineName, NameSuffix and
 * LineNotesWithName build texts from that match, and FraunhoferMarks places each distinct letter
 * that falls in the view.
 */
#include "view/NamedLines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "view/Inspector.h"

namespace view {

namespace {

// Wavelengths in nm: in air from 200 nm on, in vacuum below (Lyman α).
constexpr std::array<TNamedLine, 19> kNamedLines{{
    // Hydrogen: the Balmer series, Lyman α and Paschen α.
    {656.281, 1, '1', "Hα", "C"},
    {486.133, 1, '1', "Hβ", "F"},
    {434.047, 1, '1', "Hγ", "G′"},
    {410.174, 1, '1', "Hδ", "h"},
    {397.007, 1, '1', "Hε", ""},
    {121.567, 1, '1', "Lyman α", ""},
    {1875.101, 1, '1', "Paschen α", ""},
    // Sodium's D lines and helium's D3.
    {589.592, 11, '1', "D1", "D1"},
    {588.995, 11, '1', "D2", "D2"},
    {587.562, 2, '1', "D3", "D3"},
    // Ionised calcium's H and K.
    {396.847, 20, '2', "H", "H"},
    {393.366, 20, '2', "K", "K"},
    // The b group: magnesium's triplet and the iron line between its two shorter members.
    {518.362, 12, '1', "b1", "b1"},
    {517.270, 12, '1', "b2", "b2"},
    {516.891, 26, '1', "b3", "b3"},
    {516.733, 12, '1', "b4", "b4"},
    // Iron and calcium lines of the Sun.
    {527.039, 26, '1', "E", "E"},
    {430.790, 26, '1', "G", "G"},
    {430.774, 20, '1', "G", "G"},
}};

}  // namespace

const TNamedLine* FindNamedLine(int element, char stage, double nanometres) {
    if (!std::isfinite(nanometres)) return nullptr;
    const TNamedLine* nearest = nullptr;
    // Starting from the tolerance means only entries within it can match, and a distance exactly
    // equal to it still counts. With <=, a later entry that is equally near replaces an earlier
    // one.
    double nearestDistance = kNamedLineTolerance;
    for (const TNamedLine& line : kNamedLines) {
        if (line.Element != element || line.Stage != stage) continue;
        const double distance = std::fabs(line.Nanometres - nanometres);
        if (distance <= nearestDistance) {
            nearest = &line;
            nearestDistance = distance;
        }
    }
    return nearest;
}

QString NamedLineText(const TNamedLine& line) {
    const QString name = QString::fromUtf8(line.Name);
    if (line.Letter[0] == '\0') return name;
    // When the name is the letter itself, as for "D1", the letter is not repeated. Otherwise the
    // result reads like "Hα (linia C Fraunhofera)".
    if (std::strcmp(line.Name, line.Letter) == 0)
        return name + QString::fromUtf8(" (linia Fraunhofera)");
    return name + QString::fromUtf8(" (linia ") + QString::fromUtf8(line.Letter) +
           QString::fromUtf8(" Fraunhofera)");
}

QString LineNameText(int element, char stage, double wavelength, bool angstroms) {
    // The table holds nanometres, so an ångström value is scaled by 0.1 before matching.
    const double nanometres = angstroms ? wavelength * 0.1 : wavelength;
    const TNamedLine* line = FindNamedLine(element, stage, nanometres);
    return line ? NamedLineText(*line) : QString();
}

QString ColumnLineName(int element, const state::TLinia& column, bool angstroms) {
    // A column with an intensity sum of 0 gets no name, whatever its wavelength.
    if (column.IntensitySum == 0) return {};
    return LineNameText(element, column.Stage, column.Wavelength, angstroms);
}

QString NameSuffix(int element, const state::TLinia& column, bool angstroms) {
    const QString name = ColumnLineName(element, column, angstroms);
    return name.isEmpty() ? QString() : QString::fromUtf8(" — ") + name;
}

QString LineNotesWithName(const std::string& codes, bool persistent, int element, char stage,
                          double wavelength, bool angstroms) {
    QStringList notes = LineNoteWords(codes, persistent);
    const QString name = LineNameText(element, stage, wavelength, angstroms);
    if (!name.isEmpty()) notes << name;
    return notes.join(QStringLiteral(", "));
}

std::vector<TLetterMark> FraunhoferMarks(int element, const std::array<bool, 5>& stages,
                                         const render::TAxisView& view, bool angstroms) {
    std::vector<TLetterMark> marks;
    const double pxPerUnit = render::PxPerUnit(view);
    if (!(pxPerUnit > 0.0)) return marks;
    for (const TNamedLine& line : kNamedLines) {
        const int stage = line.Stage - '1';
        // An entry is skipped if its stage is not ticked, if its element differs, or if it has no
        // letter.
        if (line.Element != element || line.Letter[0] == '\0' || stage < 0 || stage >= 5 ||
            !stages[static_cast<std::size_t>(stage)])
            continue;
        const double wavelength = angstroms ? line.Nanometres * 10.0 : line.Nanometres;
        // The strict inequalities leave out a line lying exactly on either edge of the view.
        if (!(wavelength > view.ViewLo && wavelength < view.ViewHi)) continue;
        const QString letter = QString::fromUtf8(line.Letter);
        // Only the first table entry with a given letter is marked.
        if (std::any_of(marks.begin(), marks.end(),
                        [&](const TLetterMark& mark) { return mark.Letter == letter; }))
            continue;
        marks.push_back({render::LineColumn(view, pxPerUnit, wavelength), letter});
    }
    // std::sort is not stable, so marks in the same column come out in no set order.
    std::sort(marks.begin(), marks.end(),
              [](const TLetterMark& a, const TLetterMark& b) { return a.Column < b.Column; });
    return marks;
}

}  // namespace view
