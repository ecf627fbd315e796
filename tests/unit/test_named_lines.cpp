/*
 * Checks the names given to known catalogue lines. FindNamedLine takes an element number, an
 * ionisation stage character ('1' for the neutral atom, '2' for the singly ionised one) and a
 * wavelength in nanometres. It returns a table entry within a fixed tolerance, or null, and
 * NamedLineText formats that entry. The helpers that label columns, notes, finder rows, copied
 * tables and Fraunhofer letter marks are checked against the same names. Each takes a flag that
 * marks its wavelength as ångströms, ten times the nanometre value.
 */
#include <gtest/gtest.h>

#include <QString>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "render/Mapping.h"
#include "state/SpectrumState.h"
#include "view/CopyTexts.h"
#include "view/LineSearch.h"
#include "view/NamedLines.h"

namespace {

// One expected name: element number, stage character, a wavelength in nanometres and the exact
// text FindNamedLine's entry must format to.
struct NameCase {
    int element;
    char stage;
    double nanometres;  // a catalogue line's wavelength
    const char* text;   // what our windows write
};

// Every name of the table, found from a wavelength as the catalogue gives it (air above 200 nm).
const NameCase kNames[] = {
    {1, '1', 656.2852, "Hα (linia C Fraunhofera)"},
    {1, '1', 656.2711, "Hα (linia C Fraunhofera)"},
    {1, '1', 486.1362, "Hβ (linia F Fraunhofera)"},
    {1, '1', 434.0462, "Hγ (linia G′ Fraunhofera)"},
    {1, '1', 410.174, "Hδ (linia h Fraunhofera)"},
    {1, '1', 397.0072, "Hε"},
    {1, '1', 121.5668, "Lyman α"},
    {1, '1', 1875.101, "Paschen α"},
    {11, '1', 589.5924, "D1 (linia Fraunhofera)"},
    {11, '1', 588.995, "D2 (linia Fraunhofera)"},
    {2, '1', 587.5615, "D3 (linia Fraunhofera)"},
    {20, '2', 396.8467, "H (linia Fraunhofera)"},
    {20, '2', 393.3661, "K (linia Fraunhofera)"},
    {12, '1', 518.3604, "b1 (linia Fraunhofera)"},
    {12, '1', 517.2684, "b2 (linia Fraunhofera)"},
    {26, '1', 516.891, "b3 (linia Fraunhofera)"},
    {12, '1', 516.7322, "b4 (linia Fraunhofera)"},
    {26, '1', 527.0356, "E (linia Fraunhofera)"},
    {26, '1', 430.7902, "G (linia Fraunhofera)"},
    {20, '1', 430.7741, "G (linia Fraunhofera)"},
};

TEST(NamedLines, EveryNameOfTheTable) {
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.text);
        const view::TNamedLine* line = view::FindNamedLine(c.element, c.stage, c.nanometres);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(view::NamedLineText(*line), QString::fromUtf8(c.text));
        // The same in ångströms.
        EXPECT_EQ(view::LineNameText(c.element, c.stage, c.nanometres * 10.0, true),
                  QString::fromUtf8(c.text));
    }
}

TEST(NamedLines, OnlyTheSameElementAndStageWithinTheTolerance) {
    struct Case {
        int element;
        char stage;
        double nanometres;
    };
    // Hα lies at 656.281 nm, so 0.061 nm below or 0.059 nm above is refused, while 0.049 nm from
    // D2 is accepted below. The tolerance therefore lies between 0.049 and 0.059 nm. Element
    // numbers 0 and 100 and non-finite wavelengths never match.
    const Case unnamed[] = {
        {1, '1', 656.22},     // 0.061 nm short of Hα
        {1, '1', 656.34},     // 0.059 nm beyond it
        {1, '2', 656.281},    // not hydrogen's neutral atom
        {2, '1', 656.281},    // another element
        {11, '2', 589.592},   // sodium II
        {11, '1', 568.8205},  // a sodium line without a name
        {20, '1', 393.366},   // K is ionised calcium's
        {26, '1', 518.362},   // b1 is magnesium's
        {0, '1', 656.281},
        {100, '1', 656.281},
        {1, '1', std::numeric_limits<double>::quiet_NaN()},
        {1, '1', std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : unnamed) {
        SCOPED_TRACE(c.nanometres);
        EXPECT_EQ(view::FindNamedLine(c.element, c.stage, c.nanometres), nullptr);
    }
    // At the tolerance itself the name is still given.
    EXPECT_NE(view::FindNamedLine(11, '1', 588.995 + 0.049), nullptr);
    // Between D1 and D2 the nearer wins.
    EXPECT_EQ(QString::fromUtf8(view::FindNamedLine(11, '1', 589.0)->Name), QStringLiteral("D2"));
}

TEST(NamedLines, AColumnIsNamedByItsFirstLine) {
    state::TLinia column;
    // A default TLinia holds no lines and gets an empty name.
    EXPECT_TRUE(view::ColumnLineName(1, column, false).isEmpty());  // no lines
    column.Count = 3;
    column.IntensitySum = 300;
    column.Wavelength = 6562.711;
    column.Stage = '1';
    // The column's wavelength, 6562.711, is in ångströms because the last argument is true; it is
    // Hα's 656.2711 nm. NameSuffix puts the name after a dash separator.
    EXPECT_EQ(view::ColumnLineName(1, column, true), QString::fromUtf8("Hα (linia C Fraunhofera)"));
    EXPECT_EQ(view::NameSuffix(1, column, true), QString::fromUtf8(" — Hα (linia C Fraunhofera)"));
    EXPECT_TRUE(view::NameSuffix(1, column, false).isEmpty());  // 6562 nm has no name
}

TEST(NamedLines, NotesEndWithTheName) {
    // With blank codes the persistence note comes first and the name follows after a comma. With
    // no name only the note is left, and with no persistence only the name. 3970.072 Å is Hε's
    // 397.0072 nm.
    EXPECT_EQ(view::LineNotesWithName("    ", true, 11, '1', 588.995, false),
              QString::fromUtf8("linia trwała, D2 (linia Fraunhofera)"));
    EXPECT_EQ(view::LineNotesWithName("    ", false, 1, '1', 3970.072, true),
              QString::fromUtf8("Hε"));
    EXPECT_EQ(view::LineNotesWithName("    ", true, 11, '1', 330.237, false),
              QString::fromUtf8("linia trwała"));
}

TEST(NamedLines, TheFindersRowsAndTheCopiedListNameTheirLines) {
    view::TFoundLine helium;
    helium.Element = 2;
    helium.Stage = '1';
    helium.Wavelength = 587.56148;
    helium.WavelengthAngstroms = 5875.6148;
    helium.Medium = 'A';
    helium.Intensity = 500;
    helium.Codes = "    ";
    helium.Persistent = true;
    // FoundLineTexts adds the name to the codes text after the persistence note, and
    // FoundLinesTable's text ends that row with a tab and the same text.
    EXPECT_EQ(view::FoundLineTexts(helium, false).Codes,
              QString::fromUtf8("linia trwała, D3 (linia Fraunhofera)"));
    EXPECT_TRUE(view::FoundLinesTable({helium}, true, false, QStringLiteral("."))
                    .Text.endsWith(QString::fromUtf8("\tlinia trwała, D3 (linia Fraunhofera)\n")));

    view::TListedLine k;
    k.Stage = '2';
    k.Wavelength = 3933.6614;  // in ångströms
    k.Medium = 'A';
    k.Intensity = 1000;
    k.Codes = "    ";
    // Calcium's K line, given in ångströms with stage '2', ends the text row after a tab and the
    // CSV row after a comma with a CRLF line end.
    const view::TLineTable table = view::LineTable(20, {k}, true, QStringLiteral("."));
    EXPECT_TRUE(table.Text.endsWith(QString::fromUtf8("\tK (linia Fraunhofera)\n")));
    EXPECT_TRUE(table.Csv.endsWith(QString::fromUtf8(",K (linia Fraunhofera)\r\n")));
}

}  // namespace

TEST(NamedLines, FraunhoferLettersStandAtTheirLines) {
    // The stage flags are indexed by stage: index 0 ticks the neutral atom and index 1 the singly
    // ionised one.
    constexpr std::array<bool, 5> kI{true, false, false, false, false};
    constexpr std::array<bool, 5> kII{false, true, false, false, false};
    const render::TAxisView visible;  // 380–780 nm over 632 columns
    const double px = render::PxPerUnit(visible);
    struct Case {
        const char* what;
        int element;
        std::array<bool, 5> stages;
        render::TAxisView view;
        bool angstroms;
        std::vector<std::pair<int, const char*>> marks;
    };
    // The same 632 columns, but with ends in ångströms.
    render::TAxisView angstromView = visible;
    angstromView.ViewLo = 3800.0;
    angstromView.ViewHi = 7800.0;
    // The view runs from 600 nm to the default upper end, so only Hα's C lies inside it.
    render::TAxisView red = visible;
    red.ViewLo = 600.0;
    // Each case expects marks in order of wavelength (K at 393 nm before H at 396 nm), each at
    // LineColumn's column for its line. An empty list is expected with no stage ticked, for an
    // element without letters, or for an ångström view read as nanometres.
    const Case cases[] = {
        {"hydrogen, visible",
         1,
         kI,
         visible,
         false,
         {{render::LineColumn(visible, px, 410.174), "h"},
          {render::LineColumn(visible, px, 434.047), "G′"},
          {render::LineColumn(visible, px, 486.133), "F"},
          {render::LineColumn(visible, px, 656.281), "C"}}},
        {"hydrogen in ångströms: the same columns",
         1,
         kI,
         angstromView,
         false,
         {}},  // the view in Å read as nm: nothing lies inside
        {"hydrogen, red part",
         1,
         kI,
         red,
         false,
         {{render::LineColumn(red, render::PxPerUnit(red), 656.281), "C"}}},
        {"ionised calcium: K before H",
         20,
         kII,
         visible,
         false,
         {{render::LineColumn(visible, px, 393.366), "K"},
          {render::LineColumn(visible, px, 396.847), "H"}}},
        {"neutral calcium has G",
         20,
         kI,
         visible,
         false,
         {{render::LineColumn(visible, px, 430.774), "G"}}},
        {"no stage ticked", 1, {}, visible, false, {}},
        {"neon has no letters", 10, kI, visible, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<view::TLetterMark> marks =
            view::FraunhoferMarks(c.element, c.stages, c.view, c.angstroms);
        ASSERT_EQ(marks.size(), c.marks.size());
        for (std::size_t i = 0; i < marks.size(); ++i) {
            EXPECT_EQ(marks[i].Column, c.marks[i].first);
            EXPECT_EQ(marks[i].Letter, QString::fromUtf8(c.marks[i].second));
        }
    }
    // Ångströms: the same columns as nanometres.
    const std::vector<view::TLetterMark> inAngstroms =
        view::FraunhoferMarks(1, kI, angstromView, true);
    ASSERT_EQ(inAngstroms.size(), 4u);
    EXPECT_EQ(inAngstroms.back().Letter, QStringLiteral("C"));
    EXPECT_EQ(inAngstroms.back().Column,
              render::LineColumn(angstromView, render::PxPerUnit(angstromView), 6562.81));
}
