/*
 * Checks the element-spectrum pass: catalogue records are first accumulated into a table of
 * per-pixel columns for an axis view, and brightness is then derived from that table and an
 * exposure. The Pass helper runs both steps in that order, since the brightness summary reads sums
 * the accumulation leaves behind. Most cases use a 632-pixel view from 380 to 780 nm, so one
 * nanometre spans 632 / 400 = 1.58 pixels. A record of 5000.0 A therefore reads 500 nm and lands
 * in column trunc(120 × 1.58) = trunc(189.6) = 189, which is why 189 recurs below. Likewise 4500 A
 * gives trunc(110.6) = 110 and 6000 A gives trunc(347.6) = 347.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalog/Record.h"
#include "render/Spectrum.h"
#include "support/Records.h"

namespace {

using catalog::TCatalogRecord;
using render::ColumnTable;

// One catalogue record as the file holds it: blanks, with the fields written right-aligned.
TCatalogRecord Record(char stage, const char* intensity, const char* angstroms,
                      const char* codes = "    ", char medium = 'A') {
    // The wrapper takes the intensity before the wavelength but passes the wavelength first, so
    // keep this swap if either signature changes.
    return testing_support::CatalogueRecord(stage, angstroms, intensity, codes, medium);
}

// Defaults give the linear 380 to 780 nm view over 632 pixels; kind is only read when log is true,
// with 1 giving the decimal axis and 2 the natural one in the cases below.
render::TAxisView View(double lo = 380.0, double hi = 780.0, bool log = false, int kind = 1) {
    render::TAxisView view;
    view.ViewLo = lo;
    view.ViewHi = hi;
    view.Width = 632;
    view.LogScale = log;
    view.LogKind = kind;
    return view;
}

// Ticked[0] stands for stage '1' and Ticked[4] for stage '5', as the one-stage loop in
// IgnoresUntickedAndUnknownStages confirms.
render::TStageSelection Stages(bool s1, bool s2 = false, bool s3 = false, bool s4 = false,
                               bool s5 = false) {
    render::TStageSelection stages;
    stages.Ticked = {s1, s2, s3, s4, s5};
    return stages;
}

const render::TStageSelection kAllStages = Stages(true, true, true, true, true);

// Runs one full pass in the order the code needs: columns first, then the brightness summary
// computed from them.
struct Pass {
    // Value-initialised so no column carries leftovers, although AccumulateColumns resets every
    // column anyway.
    ColumnTable columns{};
    render::TBrightnessSummary summary;

    Pass(const std::vector<TCatalogRecord>& records, int exposure,
         const render::TAxisView& view = View(), const render::TStageSelection& stages = kAllStages,
         bool angstroms = false) {
        render::AccumulateColumns(columns, records, view, stages, angstroms);
        summary = render::ComputeBrightness(columns, exposure);
    }

    // Columns with lines, as (column, brightness).
    std::vector<std::pair<int, int>> Lit() const {
        // A nonzero sum marks a column with lines, because even a missing or tiny intensity counts
        // as one (see CountsMissingOrSmallIntensitiesAsOne), so no kept line leaves a sum of zero.
        std::vector<std::pair<int, int>> lit;
        for (int x = 0; x < state::kColumnCount; ++x) {
            if (columns[static_cast<std::size_t>(x)].IntensitySum != 0) {
                lit.emplace_back(x, columns[static_cast<std::size_t>(x)].Brightness);
            }
        }
        return lit;
    }
};

using Lit = std::vector<std::pair<int, int>>;

TEST(ElementSpectrum, TurnsTheWorkedExamplesIntoBrightness) {
    struct Case {
        const char* name;
        std::vector<TCatalogRecord> records;
        int average;
        Lit lit;
    };
    const Case cases[] = {
        // A single line of intensity 100: avg (1 + 100) div 2 = 50, k = 3, trunc(99.8) = 99.
        {"one line", {Record('1', "100", "5000.0")}, 50, {{189, 99}}},
        // Sums 100, 10 and 1000: avg (1 + 1110) div 4 = 277.
        {"three columns",
         {Record('1', "100", "4500.0"), Record('1', "10", "5000.0"), Record('1', "1000", "6000.0")},
         277,
         {{110, 59}, {189, 23}, {347, 114}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Exposure 50 is the same in every case, so only the records change the average and the
        // brightness.
        const Pass pass(c.records, 50);
        EXPECT_EQ(pass.summary.Average, c.average);
        EXPECT_EQ(pass.summary.LineColumns, static_cast<int>(c.lit.size()));
        EXPECT_TRUE(pass.summary.AnyLines());
        EXPECT_EQ(pass.Lit(), c.lit);
    }
}

TEST(ElementSpectrum, SumsTwoLinesOfOneColumnInFileOrder) {
    const Pass pass(
        {Record('1', "2.5", "5000.0", " H  ", 'A'), Record('2', "2.5", "5001.0", "B W ", ' ')}, 50);
    // 5000 A and 5001 A read as 500.0 and 500.1 nm, which give 189.6 and 189.758 pixels, so both
    // truncate to column 189.
    const state::TLinia& column = pass.columns[189];
    EXPECT_EQ(column.Count, 2);
    EXPECT_EQ(column.IntensitySum, 4);    // trunc(0 + 2.5) = 2, then trunc(2 + 2.5) = 4
    EXPECT_EQ(column.Wavelength, 500.0);  // the first line's
    EXPECT_EQ(column.Codes, "B W ");      // the second line's, untrimmed
    EXPECT_EQ(column.Medium, ' ');
    EXPECT_EQ(column.Stage, '2');
    EXPECT_EQ(pass.Lit().size(), 1u);
}

TEST(ElementSpectrum, KeepsOnlyLinesStrictlyInsideTheView) {
    struct Case {
        const char* name;
        bool angstroms;
        double lo, hi;
    };
    const Case cases[] = {{"nm", false, 380.0, 780.0}, {"A", true, 3800.0, 7800.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines exactly on the view limits are dropped in both units; with no lines at all, the
        // average still comes out as 1, never 0.
        const Pass atLimits({Record('1', "100", "3800.0"), Record('1', "100", "7800.0")}, 50,
                            View(c.lo, c.hi), kAllStages, c.angstroms);
        EXPECT_TRUE(atLimits.Lit().empty());
        EXPECT_FALSE(atLimits.summary.AnyLines());
        EXPECT_EQ(atLimits.summary.Average, 1);

        // Just inside both limits: the first and the last column (W − 1 = 631).
        const Pass inside({Record('1', "100", "3800.1"), Record('1', "100", "7799.9")}, 50,
                          View(c.lo, c.hi), kAllStages, c.angstroms);
        ASSERT_EQ(inside.Lit().size(), 2u);
        EXPECT_EQ(inside.Lit()[0].first, 0);
        EXPECT_EQ(inside.Lit()[1].first, 631);
    }
}

TEST(ElementSpectrum, IgnoresUntickedAndUnknownStages) {
    // The stage-2 line would have lowered the average; unticked, it counts nowhere.
    const Pass pass(
        {Record('1', "100", "5000.0"), Record('2', "1000", "6000.0"), Record('0', "1000", "6000.0"),
         Record('6', "1000", "6000.0"), Record(' ', "1000", "6000.0")},
        50, View(), Stages(true, false, true, true, true));
    // Stages '0', '6' and blank match no tick box and are dropped like the unticked stage 2,
    // leaving only the 5000 A line from the one-line worked example.
    EXPECT_EQ(pass.Lit(), (Lit{{189, 99}}));
    EXPECT_EQ(pass.summary.Average, 50);

    for (int stage = 0; stage < 5; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage + 1));
        render::TStageSelection only;
        only.Ticked[static_cast<std::size_t>(stage)] = true;
        std::vector<TCatalogRecord> records;
        for (char s = '1'; s <= '5'; ++s) records.push_back(Record(s, "10", "5000.0"));
        const Pass one(records, 50, View(), only);
        EXPECT_EQ(one.columns[189].Count, 1);
        EXPECT_EQ(one.columns[189].Stage, static_cast<char>('1' + stage));
    }
}

TEST(ElementSpectrum, PutsHAlphaInItsColumnOnEveryAxisInBothUnits) {
    struct Case {
        const char* name;
        bool log;
        int kind;
        int column;
    };
    const Case cases[] = {
        {"linear", false, 1, 436}, {"decimal", true, 1, 544}, {"natural", true, 2, 508}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Pass nm({Record('1', "500", "6562.79")}, 50, View(380, 780, c.log, c.kind));
        EXPECT_EQ(nm.Lit(), (Lit{{c.column, 99}}));
        EXPECT_DOUBLE_EQ(nm.columns[static_cast<std::size_t>(c.column)].Wavelength, 656.279);

        const Pass a({Record('1', "500", "6562.79")}, 50, View(3800, 7800, c.log, c.kind),
                     kAllStages, true);
        EXPECT_EQ(a.Lit(), (Lit{{c.column, 99}}));
        // With angstroms set, the column keeps the wavelength in angstroms as the file holds it,
        // so this compares exactly rather than with a tolerance.
        EXPECT_EQ(a.columns[static_cast<std::size_t>(c.column)].Wavelength, 6562.79);
    }
}

TEST(ElementSpectrum, BendsTheWholeLinearPixelOnTheLogarithmicAxis) {
    // 380.7 nm and 381.2 nm lie at 1.106 and 1.896 linear pixels: cut to pixel 1, both bend to
    // column 4, although bending the uncut positions would part them (columns 4 and 7).
    for (int kind : {1, 2}) {
        SCOPED_TRACE("LogKind " + std::to_string(kind));
        const Pass pass({Record('1', "10", "3807.0"), Record('1', "10", "3812.0")}, 50,
                        View(380, 780, true, kind));
        ASSERT_EQ(pass.Lit().size(), 1u);
        EXPECT_EQ(pass.columns[static_cast<std::size_t>(pass.Lit()[0].first)].Count, 2);
    }
    const Pass decimal({Record('1', "10", "3807.0")}, 50, View(380, 780, true, 1));
    // The decimal bend of linear pixel 1 is column 4.
    EXPECT_EQ(decimal.Lit()[0].first, 4);
}

TEST(ElementSpectrum, ScalesBrightnessWithTheExposure) {
    const std::vector<TCatalogRecord> records = {
        Record('1', "100", "4500.0"), Record('1', "10", "5000.0"), Record('1', "1000", "6000.0")};
    struct Case {
        int exposure;
        Lit lit;
    };
    const Case cases[] = {
        {0, {{110, 0}, {189, 0}, {347, 0}}},         // all black, yet the lines are there
        {100, {{110, 130}, {189, 53}, {347, 243}}},  // k = 200 / 277, m = 120
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("exposure " + std::to_string(c.exposure));
        const Pass pass(records, c.exposure);
        EXPECT_EQ(pass.Lit(), c.lit);
        EXPECT_TRUE(pass.summary.AnyLines());
        EXPECT_EQ(pass.columns[347].Count, 1);
    }
}

TEST(ElementSpectrum, CountsMissingOrSmallIntensitiesAsOne) {
    // The empty field, zero, fractions below one, a negative value and text each add 1 to the sum.
    const char* fields[] = {"", "0", "0.5", "-3", "abc", "0.999"};
    for (const char* field : fields) {
        SCOPED_TRACE(std::string("intensity \"") + field + "\"");
        const Pass pass({Record('1', field, "5000.0")}, 50);
        EXPECT_EQ(pass.columns[189].IntensitySum, 1);
        EXPECT_EQ(pass.summary.Average, 1);
    }
    // A wavelength field without a number reads 0 and lies outside any view of positive limits.
    const Pass noWavelength({Record('1', "100", "")}, 50, View(0.5, 780));
    EXPECT_TRUE(noWavelength.Lit().empty());
}

TEST(ElementSpectrum, SaturatesSumsAtTheLargest32BitValue) {
    // Fifteen lines of 1.5e8 in one column pass 2^31 − 1; "1e999" reads as infinity.
    std::vector<TCatalogRecord> heavy(15, Record('1', "1.5e8", "5000.0"));
    heavy.push_back(Record('1', "1e999", "6000.0"));
    heavy.push_back(Record('1', "1e999", "6000.0"));
    heavy.push_back(Record('1', "100", "4500.0"));
    const Pass pass(heavy, 50);
    // The stage-1 lines of 4500 A go to column 110 and stay unsaturated, so column 110 shows the
    // brightness of an ordinary sum next to two saturated ones.
    EXPECT_EQ(pass.columns[189].IntensitySum, INT_MAX);
    EXPECT_EQ(pass.columns[189].Count, 15);
    EXPECT_EQ(pass.columns[347].IntensitySum, INT_MAX);
    EXPECT_EQ(pass.columns[347].Count, 2);
    // The total behind the average saturates too: INT_MAX div 4.
    EXPECT_EQ(pass.summary.Average, INT_MAX / 4);
    // S + 1 is formed without overflow: trunc(log10(2^31 · 150 / 536870911 + 11) · 60 − 50).
    EXPECT_EQ(pass.columns[189].Brightness, 117);
    EXPECT_EQ(pass.columns[347].Brightness, 117);
    EXPECT_EQ(pass.columns[110].Brightness, 12);
}

TEST(ElementSpectrum, StartsEveryPassFromResetColumns) {
    ColumnTable columns{};
    // Column 5 holds no line in this pass, so anything left there would be stale data from before.
    columns[5].Count = 7;
    columns[5].IntensitySum = 70;
    columns[5].Brightness = 12;
    columns[5].Codes = "XXXX";
    render::AccumulateColumns(columns, {Record('1', "100", "5000.0")}, View(), kAllStages, false);
    EXPECT_EQ(columns[5].Count, 0);
    EXPECT_EQ(columns[5].IntensitySum, 0);
    EXPECT_EQ(columns[5].Brightness, 0);
    EXPECT_EQ(columns[5].Codes, "");
    EXPECT_EQ(columns[189].Count, 1);
}

TEST(ElementSpectrum, FeedsRecordsOneByOne) {
    ColumnTable columns{};
    render::TColumnAccumulator accumulator(columns, View(), kAllStages, false);
    // 632 pixels over 400 nm gives 1.58 pixels per nanometre.
    EXPECT_DOUBLE_EQ(accumulator.PxPerUnitOfPass(), 1.58);
    EXPECT_TRUE(accumulator.Add(Record('1', "100", "5000.0")));
    // 3000 A is 300 nm, below the view; stage '7' is no stage at all; Add reports either case as
    // false and changes nothing.
    EXPECT_FALSE(accumulator.Add(Record('1', "100", "3000.0")));
    EXPECT_FALSE(accumulator.Add(Record('7', "100", "5000.0")));
    TCatalogRecord nul = Record('1', "3", "5000.0", "B HH");
    // A NUL inside the codes field ends the stored codes there, so "B HH" is kept as "B"; the 100
    // and 3 of the two kept lines make the sum of 103.
    nul.bytes[TCatalogRecord::kCodes + 1] = '\0';
    EXPECT_TRUE(accumulator.Add(nul));
    EXPECT_EQ(columns[189].Count, 2);
    EXPECT_EQ(columns[189].IntensitySum, 103);
    EXPECT_EQ(columns[189].Codes, "B");
}

TEST(ElementSpectrum, KeepsNothingInAViewWithoutSpan) {
    for (bool log : {false, true}) {
        SCOPED_TRACE(log ? "log" : "linear");
        // A view whose limits are equal has no span, so no wavelength can lie strictly inside it,
        // on either axis.
        const Pass pass({Record('1', "100", "5000.0")}, 50, View(500, 500, log));
        EXPECT_TRUE(pass.Lit().empty());
        EXPECT_FALSE(pass.summary.AnyLines());
    }
}

}  // namespace
