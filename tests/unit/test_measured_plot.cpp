#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cmath>
#include <limits>

#include "render/MeasuredPlot.h"
#include "view/MeasuredPlot.h"

namespace {

measure::Spectrum Line(std::vector<double> x, std::vector<double> y) {
    measure::Spectrum s;
    s.x = std::move(x);
    s.y = std::move(y);
    s.unit = measure::AxisUnit::Pixel;
    return s;
}

// A picture of a straight rising profile over pixels 0..631, on an axis of pixels.
render::TMeasuredPlot RisingPlot() {
    measure::Spectrum profile;
    for (int i = 0; i < 632; ++i) {
        profile.x.push_back(i);
        profile.y.push_back(i);
    }
    profile.unit = measure::AxisUnit::Pixel;
    const view::TPlotAxis axis{0.0, 632.0, 632};
    render::TMeasuredPlot plot;
    plot.HasData = true;
    plot.Columns = view::ProfileColumns(profile, axis);
    plot.Top = view::ProfileTop(profile);
    plot.Scale.Lo = axis.Lo;
    plot.Scale.Hi = axis.Hi;
    plot.Scale.Column = [axis](double value) { return axis.ColumnOf(value); };
    plot.Scale.Format = [](double value) { return QString::number(value); };
    plot.Scale.Unit = QStringLiteral("px");
    return plot;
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
        EXPECT_DOUBLE_EQ(render::RoundStep(c.span, c.parts), c.step) << c.span;
}

TEST(MeasuredPlot, ScaleTicksOnALinearAndABentAxis) {
    const view::TPlotAxis axis{400.0, 700.0, 600};
    const auto ticks =
        render::AxisTicks(400.0, 700.0, 600, 100, [&](double v) { return axis.ColumnOf(v); });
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
    const auto bent = render::AxisTicks(400.0, 700.0, 600, 100, [](double v) {
        return v > 650.0 ? std::nan("") : (v - 400.0) * (v - 400.0) / 150.0;
    });
    for (const auto& tick : bent) {
        EXPECT_LE(tick.Value, 650.0);
        EXPECT_EQ(tick.Column, static_cast<int>(std::floor((tick.Value - 400.0) *
                                                           (tick.Value - 400.0) / 150.0)));
    }
    // Nothing for an empty or unreal range.
    EXPECT_TRUE(render::AxisTicks(5.0, 5.0, 600, 100, [](double v) { return v; }).empty());
    EXPECT_TRUE(render::AxisTicks(0.0, std::nan(""), 600, 100, [](double v) { return v; }).empty());
    EXPECT_TRUE(render::AxisTicks(0.0, 1e300, 600, 100, [](double v) { return v; }).size() < 20000);
}

TEST(MeasuredPlotPaint, CurveRowsFromTheBottomToTheTop) {
    EXPECT_EQ(render::CurveRow(0.0, 10.0, 4, 216), 215);
    EXPECT_EQ(render::CurveRow(10.0, 10.0, 4, 216), 4);
    EXPECT_EQ(render::CurveRow(20.0, 10.0, 4, 216), 4);
    EXPECT_EQ(render::CurveRow(-5.0, 10.0, 4, 216), 215);
    EXPECT_EQ(render::CurveRow(std::nan(""), 10.0, 4, 216), 215);
    EXPECT_EQ(render::CurveRow(5.0, 10.0, 4, 216), 215 - 106);
}

TEST(MeasuredPlotPaint, ACurveJoinsItsColumnsAndBreaksWhereNothingIs) {
    render::TCanvas canvas(10, 40);
    std::vector<render::TPlotColumn> columns(4);
    columns[0] = {true, 0.0, 0.0, false};
    columns[1] = {true, 10.0, 10.0, false};  // a step up: joined to the column before
    columns[3] = {true, 10.0, 10.0, true};   // after a gap, flagged
    render::PaintCurve(canvas, columns, 10.0, 0, 21, render::clLime, render::clRed);
    EXPECT_EQ(canvas.Pixels(0, 20), render::clLime);
    EXPECT_EQ(canvas.Pixels(0, 19), render::clBlack);
    EXPECT_EQ(canvas.Pixels(1, 0), render::clLime);
    EXPECT_EQ(canvas.Pixels(1, 20), render::clLime);  // down to the row of column 0
    EXPECT_EQ(canvas.Pixels(2, 10), render::clBlack);
    EXPECT_EQ(canvas.Pixels(3, 0), render::clRed);
    EXPECT_EQ(canvas.Pixels(3, 1), render::clBlack);  // not joined across the gap
}

TEST(MeasuredPlotPaint, WithoutDataThePictureIsBlack) {
    render::TCanvas canvas(632, 256);
    canvas.Brush.Color = render::clWhite;
    canvas.Rectangle(0, 0, 632, 256);
    render::TMeasuredPlot plot;
    render::PaintMeasuredPlot(canvas, plot);
    for (int y : {0, 100, 220, 255})
        for (int x : {0, 300, 631}) EXPECT_EQ(canvas.Pixels(x, y), render::clBlack) << x << y;
}

TEST(MeasuredPlotPaint, TheProfileItsPointsMarksAndScale) {
    // Text needs the application's fonts.
    int argc = 1;
    char name[] = "unit_test_measured_plot";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    render::TCanvas canvas(632, 256);
    render::TMeasuredPlot plot = RisingPlot();
    plot.Points = {{100, false}, {-1, false}, {400, true}};
    plot.MatchColumns = {250, -1};
    render::PaintMeasuredPlot(canvas, plot);
    // The curve: its top at the right, its bottom at the left, in the curve's colour.
    EXPECT_EQ(canvas.Pixels(631, plot.PlotTop), plot.CurveColour);
    EXPECT_EQ(canvas.Pixels(0, plot.PlotBottom - 1), plot.CurveColour);
    EXPECT_EQ(canvas.Pixels(0, plot.PlotTop + 50), render::clBlack);
    // The points' dotted marks (two rows of four, under the number), the chosen one in its own
    // colour.
    EXPECT_EQ(canvas.Pixels(100, plot.PlotTop + 30), plot.PointColour);
    EXPECT_EQ(canvas.Pixels(100, plot.PlotTop + 31), plot.PointColour);
    EXPECT_EQ(canvas.Pixels(100, plot.PlotTop + 32), render::clBlack);
    EXPECT_EQ(canvas.Pixels(400, plot.PlotTop + 34), plot.ChosenColour);
    // The candidate's line: a short mark under the top.
    EXPECT_EQ(canvas.Pixels(250, plot.PlotTop + 6), plot.MatchColour);
    EXPECT_EQ(canvas.Pixels(250, plot.PlotTop + 13), render::clBlack);
    // The scale: its axis, a labelled tick at 0 seven rows long.
    EXPECT_EQ(canvas.Pixels(300, plot.ScaleTop), plot.ScaleColour);
    EXPECT_EQ(canvas.Pixels(0, plot.ScaleTop + 6), plot.ScaleColour);
    EXPECT_EQ(canvas.Pixels(0, plot.ScaleTop + 7), render::clBlack);
    // The unit's text in the scale's colour at the bottom right.
    bool unit = false;
    for (int y = plot.ScaleTop + 9; y < plot.Height; ++y)
        for (int x = 600; x < 632; ++x) unit = unit || canvas.Pixels(x, y) == plot.ScaleColour;
    EXPECT_TRUE(unit);
}
