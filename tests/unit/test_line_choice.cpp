#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "catalog/ElementRecords.h"
#include "catalog/Record.h"
#include "render/LineChoice.h"
#include "render/Picture.h"
#include "support/Records.h"

namespace {

using catalog::TCatalogRecord;

TCatalogRecord Line(char stage, const char* angstroms, const char* intensity,
                    bool persistent = false) {
    TCatalogRecord record = testing_support::CatalogueRecord(stage, angstroms, intensity, nullptr);
    if (persistent) record.bytes[TCatalogRecord::kPersistent] = TCatalogRecord::kPersistentMark;
    return record;
}

render::TStageSelection Stages(std::array<bool, 5> ticked) {
    render::TStageSelection stages;
    stages.Ticked = ticked;
    return stages;
}

// The wavelengths (Å, as written) of the lines a picture shows with the choice: those the filter
// keeps, after it learnt them all, and ShownLine lets through.
std::set<std::string> Kept(const std::vector<TCatalogRecord>& records,
                           const render::TLineChoice& choice, const render::TStageSelection& stages,
                           const render::TAxisView& view = {}) {
    render::TLineChoiceFilter filter(choice, stages, view, false);
    for (const TCatalogRecord& record : records) filter.Learn(record);
    filter.Finish();
    std::set<std::string> kept;
    for (const TCatalogRecord& record : records) {
        if (filter.Keeps(record) && render::ShownLine(record, stages, view, false))
            kept.insert(std::to_string(record.Wavelength()).substr(0, 6));
    }
    return kept;
}

// A made-up neon: a few strong red lines, a cluster of weak blue ones, and an ion.
const std::vector<TCatalogRecord> kNeonLike = {
    Line('1', "4704.39", "150"),
    Line('1', "4708.86", "120"),
    Line('1', "4712.06", "150"),
    Line('1', "4715.34", "150"),
    Line('1', "5852.49", "200", true),
    Line('1', "6402.25", "200", true),
    Line('1', "6929.47", "1000", true),
    Line('1', "8377.61", "1000", true),  // out of the visible band: still the strongest
    Line('2', "3694.21", "1000"),
    Line('2', "4409.30", "100"),
};

TEST(StrongLines, KeepPerStageTheLinesOfAtLeastTheShareOfTheStrongestInTheCatalogue) {
    struct Case {
        int percent;
        std::set<std::string> kept;
    };
    const Case cases[] = {
        {20, {"5852.4", "6402.2", "6929.4"}},  // the blue cluster is gone
        {15, {"4704.3", "4712.0", "4715.3", "5852.4", "6402.2", "6929.4"}},
        {100, {"6929.4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        render::TLineChoice choice;
        choice.StrongerThanPercent = c.percent;
        EXPECT_EQ(Kept(kNeonLike, choice, Stages({true, false, false, false, false})), c.kept);
    }
    // The ion compares with its own strongest line (out of view), not with the atom's.
    render::TLineChoice choice;
    choice.StrongerThanPercent = 10;
    EXPECT_EQ(Kept(kNeonLike, choice, Stages({false, true, false, false, false})),
              (std::set<std::string>{"4409.3"}));
    choice.StrongerThanPercent = 11;
    EXPECT_TRUE(Kept(kNeonLike, choice, Stages({false, true, false, false, false})).empty());
}

TEST(AbsorbingLines, PersistentLinesInViewElseTheStrongestOfTheStageInView) {
    render::TLineChoice choice;
    choice.AbsorbingOnly = true;
    // A made-up sodium: the resonance pair is persistent, the rest is not.
    const std::vector<TCatalogRecord> sodium = {
        Line('1', "5682.63", "4"),         Line('1', "5889.95", "1000", true),
        Line('1', "5895.92", "500", true), Line('1', "6160.75", "3"),
        Line('1', "3302.37", "15", true),  // persistent, not in view
        Line('2', "4000.00", "40"),        Line('2', "5000.00", "20"),
        Line('2', "6000.00", "19"),
    };
    EXPECT_EQ(Kept(sodium, choice, Stages({true, false, false, false, false})),
              (std::set<std::string>{"5889.9", "5895.9"}));
    // The ion has no persistent line: its lines of at least half of its strongest in view.
    EXPECT_EQ(Kept(sodium, choice, Stages({false, true, false, false, false})),
              (std::set<std::string>{"4000.0", "5000.0"}));
    // In a view without the pair, the atom's strongest in that view.
    render::TAxisView red;
    red.ViewLo = 600;
    red.ViewHi = 700;
    EXPECT_EQ(Kept(sodium, choice, Stages({true, false, false, false, false}), red),
              (std::set<std::string>{"6160.7"}));
}

catalog::TRecordSource ListSource(const std::vector<TCatalogRecord>& records, int* readings) {
    return [records, readings](int, const catalog::TRecordSink& take) {
        ++*readings;
        for (const TCatalogRecord& record : records) take(record);
        return catalog::ReadOutcome::Done;
    };
}

TEST(LineChoice, APictureWithoutAChoiceIsReadOnceAndKeepsEveryLine) {
    render::TPictureSettings settings;
    settings.Stages = Stages({true, false, false, false, false});
    int readings = 0;
    render::ColumnTable all{};
    render::ComputeElementPicture(settings, ListSource(kNeonLike, &readings), all);
    EXPECT_EQ(readings, 1);

    settings.Choice.StrongerThanPercent = 20;
    render::ColumnTable strong{};
    const render::TElementPass pass =
        render::ComputeElementPicture(settings, ListSource(kNeonLike, &readings), strong);
    EXPECT_EQ(readings, 3);
    EXPECT_TRUE(pass.Summary.AnyLines());
    int allLines = 0, strongLines = 0;
    for (std::size_t x = 0; x < all.size(); ++x) {
        allLines += all[x].Count;
        strongLines += strong[x].Count;
    }
    EXPECT_EQ(allLines, 7);
    EXPECT_EQ(strongLines, 3);
}

TEST(LineChoice, ARecordOfNoStageOrNoIntensityIsNeverKept) {
    render::TLineChoice choice;
    choice.StrongerThanPercent = 1;
    const std::vector<TCatalogRecord> records = {Line('1', "5000", "10"), Line('1', "5100", ""),
                                                 Line('7', "5200", "10")};
    EXPECT_EQ(Kept(records, choice, Stages({true, true, true, true, true})),
              (std::set<std::string>{"5000.0"}));
}

}  // namespace
