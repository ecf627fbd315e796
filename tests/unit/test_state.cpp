/*
 * Checks the starting values of the spectrum state and of the option values, the reset of a column
 * record, the element name and symbol lists with their lookup tables, and when the options object
 * emits its change signal. Starting values are checked from a table, so that each field passes or
 * fails under its own test name. The other checks are plain tests against freshly constructed
 * objects.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "state/Options.h"
#include "state/SpectrumState.h"

namespace {

// The state a run starts from, one row per field: the field, its value at the start, and how to
// read it from a state (booleans read as 0 and 1).
struct StateDefault {
    // The instantiation below uses this as the test name suffix, so it must stay a valid
    // identifier with no blanks or punctuation.
    const char* field;
    double value;
    // Reads the field as a double so that integer, boolean and floating fields all compare through
    // one table. A captureless lambda converts to this plain function pointer.
    double (*read)(const state::TSpectrumState&);
};

const StateDefault kStateDefaults[] = {
    {"ElementNo", 1, [](const state::TSpectrumState& s) { return double(s.ElementNo); }},
    {"ScaleBandHeight", 32,
     [](const state::TSpectrumState& s) { return double(s.ScaleBandHeight); }},
    {"ScrollStep", 0.1, [](const state::TSpectrumState& s) { return s.ScrollStep; }},
    {"ZoomFactor", 2.0, [](const state::TSpectrumState& s) { return s.ZoomFactor; }},
    {"ViewLo", 380.0, [](const state::TSpectrumState& s) { return s.ViewLo; }},
    {"ViewHi", 780.0, [](const state::TSpectrumState& s) { return s.ViewHi; }},
    {"FullLo", 380.0, [](const state::TSpectrumState& s) { return s.FullLo; }},
    {"FullHi", 780.0, [](const state::TSpectrumState& s) { return s.FullHi; }},
    {"SelStartX", 0.0, [](const state::TSpectrumState& s) { return s.SelStartX; }},
    {"SelEndX", 0.0, [](const state::TSpectrumState& s) { return s.SelEndX; }},
    {"SelectionReady", 0, [](const state::TSpectrumState& s) { return double(s.SelectionReady); }},
    {"Selecting", 0, [](const state::TSpectrumState& s) { return double(s.Selecting); }},
    {"SpectrumMode", 0, [](const state::TSpectrumState& s) { return double(s.SpectrumMode); }},
    {"MonoWarningShown", 0,
     [](const state::TSpectrumState& s) { return double(s.MonoWarningShown); }},
};

class SpectrumStateDefault : public testing::TestWithParam<StateDefault> {};

TEST_P(SpectrumStateDefault, StartsFromItsDefault) {
    const state::TSpectrumState s;
    // Compares within four units in the last place rather than bit for bit.
    EXPECT_DOUBLE_EQ(GetParam().read(s), GetParam().value);
}

// The name generator turns each row into a test named after its field, for example
// Table/SpectrumStateDefault.StartsFromItsDefault/ZoomFactor.
INSTANTIATE_TEST_SUITE_P(Table, SpectrumStateDefault, testing::ValuesIn(kStateDefaults),
                         [](const testing::TestParamInfo<StateDefault>& row) {
                             return std::string(row.param.field);
                         });

TEST(SpectrumState, StartsInNanometresWithAnEmptyIndexAndEmptyColumns) {
    const state::TSpectrumState s;
    EXPECT_EQ(s.UnitSuffix, " nm");
    // Every entry of the element index and every column must start zeroed, with the medium a blank
    // rather than a null character.
    for (std::int32_t entry : s.ElementIndex) EXPECT_EQ(entry, 0);
    for (const state::TLinia& column : s.Columns) {
        EXPECT_EQ(column.IntensitySum, 0);
        EXPECT_EQ(column.Count, 0);
        EXPECT_EQ(column.Medium, ' ');
    }
}

TEST(TLinia, ResetClearsEveryField) {
    // Every field is set to something other than its reset value, so each check below fails if
    // Reset leaves that field alone.
    state::TLinia column{3, 40, 77, 656.28, " H  ", 'A', '2'};
    column.Reset();
    EXPECT_EQ(column.Count, 0);
    EXPECT_EQ(column.IntensitySum, 0);
    EXPECT_EQ(column.Brightness, 0);
    EXPECT_EQ(column.Wavelength, 0.0);
    EXPECT_EQ(column.Codes, "");
    EXPECT_EQ(column.Medium, ' ');
    EXPECT_EQ(column.Stage, ' ');
}

TEST(ElementVocabulary, ListsEveryElementOnceInItsFixedOrder) {
    for (const auto* list : {&state::kElementNames, &state::kElementSymbols}) {
        std::set<int> numbers;
        // Both lists get the same checks. A set of 99 distinct numbers whose smallest is 1 and
        // largest is 99 means every atomic number from 1 to 99 occurs. The spot checks below then
        // pin the first, a middle and the last entry of the list's order.
        for (const auto& entry : *list) numbers.insert(entry.atomicNumber);
        EXPECT_EQ(numbers.size(), 99u);
        EXPECT_EQ(*numbers.begin(), 1);
        EXPECT_EQ(*numbers.rbegin(), 99);
    }
    EXPECT_STREQ(state::kElementNames[0].text, "Aktyn");
    EXPECT_STREQ(state::kElementNames[51].text, "Miedź");
    EXPECT_STREQ(state::kElementNames[98].text, "Żelazo");
    EXPECT_STREQ(state::kElementSymbols[0].text, "Ac");
    EXPECT_STREQ(state::kElementSymbols[98].text, "Zr");
}

TEST(LookupTables, MatchTheListsAndInvertEachOther) {
    const state::TSpectrumState s;
    EXPECT_EQ(s.NameToElement[0], 88);     // Aktyn
    EXPECT_EQ(s.ElementToName[0], 95);     // Wodór
    EXPECT_EQ(s.SymbolToElement[77], 20);  // Sc
    EXPECT_EQ(s.ElementToSymbol[33], 78);  // Se
    // Each of the 99 positions must come back to itself after a round trip through a table and its
    // inverse.
    for (int p = 0; p < 99; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(s.ElementToName[s.NameToElement[p]], p);
        EXPECT_EQ(s.ElementToSymbol[s.SymbolToElement[p]], p);
    }
}

}  // namespace

TEST(Options, StartWithTheDialogsDefaults) {
    const state::TOptionValues values;
    EXPECT_TRUE(values.DarkerEdges);
    EXPECT_TRUE(values.AutoRepaint);
    EXPECT_EQ(values.ScaleColor, QColor(Qt::yellow));
    EXPECT_FALSE(values.Angstroms);
    EXPECT_FALSE(values.LogAxis);
    // LogKind reads 1 while the natural logarithm is not chosen; the test below sees 2 once it is.
    EXPECT_EQ(values.LogKind(), 1);
    EXPECT_TRUE(values.ColourPicture);
}

TEST(Options, TellOfAChangeOnceAndOnlyWhenSomethingDiffers) {
    state::TOptions options;
    std::vector<std::pair<state::TOptionValues, state::TOptionValues>> told;
    QObject::connect(&options, &state::TOptions::changed,
                     [&told](const state::TOptionValues& now, const state::TOptionValues& before) {
                         told.emplace_back(now, before);
                     });
    // Both calls set values the options already hold, so neither may emit changed.
    options.SetAngstroms(false);
    options.Set(state::TOptionValues{});
    EXPECT_TRUE(told.empty());

    // The signal carries the new values first and the previous ones second, and afterwards
    // Values() must match the new ones.
    options.SetLogAxis(true, true);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].first.LogAxis);
    EXPECT_EQ(told[0].first.LogKind(), 2);
    EXPECT_FALSE(told[0].second.LogAxis);
    EXPECT_EQ(options.Values(), told[0].first);

    // Turning the axis linear keeps the logarithm's kind for the next time.
    options.SetLogAxis(false, options.Values().NaturalLog);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(options.Values().LogKind(), 2);
}
