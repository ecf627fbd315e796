#include <gtest/gtest.h>

#include <set>
#include <string>

#include "state/SpectrumState.h"

namespace {

TEST(SpectrumState, StartsFromTheDefaults) {
    const state::TSpectrumState s;
    EXPECT_EQ(s.ElementNo, 1);
    EXPECT_EQ(s.ScaleBandHeight, 32);
    EXPECT_DOUBLE_EQ(s.ScrollStep, 0.1);
    EXPECT_DOUBLE_EQ(s.ZoomFactor, 2.0);
    EXPECT_DOUBLE_EQ(s.ViewLo, 380.0);
    EXPECT_DOUBLE_EQ(s.ViewHi, 780.0);
    EXPECT_DOUBLE_EQ(s.FullLo, 380.0);
    EXPECT_DOUBLE_EQ(s.FullHi, 780.0);
    EXPECT_DOUBLE_EQ(s.SelStartX, 0.0);
    EXPECT_DOUBLE_EQ(s.SelEndX, 0.0);
    EXPECT_FALSE(s.SelectionReady);
    EXPECT_FALSE(s.Selecting);
    EXPECT_FALSE(s.SpectrumMode);
    EXPECT_FALSE(s.MonoWarningShown);
    EXPECT_FALSE(s.LogScale);
    EXPECT_EQ(s.LogKind, 1);
    EXPECT_EQ(s.UnitSuffix, " nm");
    for (std::int32_t entry : s.ElementIndex) EXPECT_EQ(entry, 0);
    for (const state::TLinia& column : s.Columns) {
        EXPECT_EQ(column.IntensitySum, 0);
        EXPECT_EQ(column.Count, 0);
        EXPECT_EQ(column.Medium, ' ');
    }
}

TEST(TLinia, ResetClearsEveryField) {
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
    for (int p = 0; p < 99; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(s.ElementToName[s.NameToElement[p]], p);
        EXPECT_EQ(s.ElementToSymbol[s.SymbolToElement[p]], p);
    }
}

}  // namespace
