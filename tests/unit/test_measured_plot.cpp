#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "view/MeasuredPlot.h"

namespace {

measure::Spectrum Line(std::vector<double> x, std::vector<double> y) {
    measure::Spectrum s;
    s.x = std::move(x);
    s.y = std::move(y);
    s.unit = measure::AxisUnit::Pixel;
    return s;
}

}  // namespace

TEST(MeasuredPlot, ColumnsOfPositions) {
    const view::TPlotAxis axis{100.0, 200.0, 100};
    EXPECT_EQ(view::ColumnIndex(axis, 100.0), 0);
    EXPECT_EQ(view::ColumnIndex(axis, 150.5), 50);
    EXPECT_EQ(view::ColumnIndex(axis, 199.99), 99);
    EXPECT_EQ(view::ColumnIndex(axis, 200.0), -1);
    EXPECT_EQ(view::ColumnIndex(axis, 99.9), -1);
    EXPECT_EQ(view::ColumnIndex(axis, std::nan("")), -1);
    EXPECT_EQ(view::ColumnIndex(axis, std::numeric_limits<double>::infinity()), -1);
    EXPECT_DOUBLE_EQ(axis.PositionAt(50.0), 150.0);
    // A view of no span, or of no columns, places nothing.
    for (const view::TPlotAxis bad :
         {view::TPlotAxis{5.0, 5.0, 100}, view::TPlotAxis{0.0, 1.0, 0},
          view::TPlotAxis{0.0, std::nan(""), 100}, view::TPlotAxis{-1e308, 1e308, 100}}) {
        EXPECT_FALSE(bad.Valid());
        EXPECT_EQ(view::ColumnIndex(bad, 5.0), -1);
    }
}

TEST(MeasuredPlot, ProfileColumnsHoldTheirSamplesAndJoinTheGaps) {
    // Many samples a column: the lowest and the highest.
    const measure::Spectrum dense = Line({0, 1, 2, 3, 4, 5, 6, 7}, {1, 9, 2, 8, 3, 7, 4, 6});
    const auto columns = view::ProfileColumns(dense, {0.0, 8.0, 2});
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_TRUE(columns[0].Any);
    EXPECT_DOUBLE_EQ(columns[0].Low, 1.0);
    EXPECT_DOUBLE_EQ(columns[0].High, 9.0);
    EXPECT_DOUBLE_EQ(columns[1].High, 7.0);

    // Samples far apart: the columns between them on the straight line.
    measure::Spectrum sparse = Line({0, 10}, {0, 100});
    sparse.saturated = {0, 1};
    const auto line = view::ProfileColumns(sparse, {0.0, 10.0, 10});
    for (int c = 0; c < 10; ++c) {
        ASSERT_TRUE(line[static_cast<std::size_t>(c)].Any) << c;
        EXPECT_NEAR(line[static_cast<std::size_t>(c)].High, 10.0 * (c + 0.5), 1e-9) << c;
    }
    EXPECT_FALSE(line[5].Saturated);
    // Outside the samples nothing is drawn.
    const auto wide = view::ProfileColumns(sparse, {-10.0, 20.0, 30});
    EXPECT_FALSE(wide[0].Any);
    EXPECT_FALSE(wide[29].Any);
    EXPECT_TRUE(wide[15].Any);
    EXPECT_EQ(view::ProfileColumns(Line({}, {}), {0.0, 1.0, 4}).size(), 4u);
}

TEST(MeasuredPlot, ProfileTop) {
    EXPECT_DOUBLE_EQ(view::ProfileTop(Line({0, 1, 2}, {3, 8, 1})), 8.0);
    EXPECT_DOUBLE_EQ(view::ProfileTop(Line({0, 1}, {-3, 0})), 1.0);
    EXPECT_DOUBLE_EQ(view::ProfileTop(Line({}, {})), 1.0);
}

TEST(MeasuredPlot, RoundSteps) {
    const struct {
        double span;
        int parts;
        double step;
    } cases[] = {{100.0, 10, 10.0}, {100.0, 8, 20.0},  {400.0, 6, 100.0},
                 {1.0, 3, 0.5},     {999.0, 5, 200.0}, {0.0, 5, 1.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(view::RoundStep(c.span, c.parts), c.step) << c.span;
}

TEST(MeasuredPlot, ScaleTicksOnALinearAndABentAxis) {
    const view::TPlotAxis axis{400.0, 700.0, 600};
    const auto ticks =
        view::ScaleTicks(400.0, 700.0, 600, 100, [&](double v) { return axis.ColumnOf(v); });
    ASSERT_FALSE(ticks.empty());
    int labelled = 0;
    for (const auto& tick : ticks) {
        EXPECT_EQ(tick.Column, view::ColumnIndex(axis, tick.Value));
        if (tick.Labelled) {
            ++labelled;
            EXPECT_DOUBLE_EQ(std::fmod(tick.Value, 50.0), 0.0) << tick.Value;
        }
    }
    EXPECT_EQ(labelled, 6);  // 400, 450, …, 650 (700 is past the last column)
    // A bent axis: the column the mapping gives; values off it are left out.
    const auto bent = view::ScaleTicks(400.0, 700.0, 600, 100, [](double v) {
        return v > 650.0 ? std::nan("") : (v - 400.0) * (v - 400.0) / 150.0;
    });
    for (const auto& tick : bent) {
        EXPECT_LE(tick.Value, 650.0);
        EXPECT_EQ(tick.Column, static_cast<int>(std::floor((tick.Value - 400.0) *
                                                           (tick.Value - 400.0) / 150.0)));
    }
    // Nothing for an empty or unreal range.
    EXPECT_TRUE(view::ScaleTicks(5.0, 5.0, 600, 100, [](double v) { return v; }).empty());
    EXPECT_TRUE(view::ScaleTicks(0.0, std::nan(""), 600, 100, [](double v) { return v; }).empty());
    EXPECT_TRUE(view::ScaleTicks(0.0, 1e300, 600, 100, [](double v) { return v; }).size() < 20000);
}
