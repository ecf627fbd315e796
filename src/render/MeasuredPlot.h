#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "render/Canvas.h"
#include "render/ScaleTicks.h"

// The painting of a plotted profile: the measured-spectrum window's picture (the curve, the
// calibration points' marks, the chosen candidate's lines and the scale) and the curves of the
// instrument's characteristic. The windows say what to draw in plain values; which samples fall
// into which column is view/MeasuredPlot's arithmetic.
namespace render {

// What one column of a plot shows: the lowest and the highest sample within it (or the line
// between its neighbours when no sample falls within it), and whether one of them is flagged
// (saturated, or left out).
struct TPlotColumn {
    bool Any = false;
    double Low = 0.0;
    double High = 0.0;
    bool Saturated = false;
};

// The row of a value on a curve drawn in rows [rowTop, rowBottom): 0 (and anything below it, or
// not a number) on the bottom row, `top` (and above) on the top row.
int CurveRow(double value, double top, int rowTop, int rowBottom);

// A curve column by column: each column a stroke from its highest to its lowest row, joined to
// the column before so that a steep flank stays one line; flagged columns in `flaggedColour`.
// A column with nothing in it breaks the curve.
void PaintCurve(TCanvas& canvas, const std::vector<TPlotColumn>& columns, double top, int rowTop,
                int rowBottom, TColor colour, TColor flaggedColour);

// A scale under a plot: the values from Lo to Hi across the plot, each where Column puts it (NaN
// for a value off the axis), labelled by Format, the unit written at the right.
struct TPlotScale {
    double Lo = 0.0;
    double Hi = 1.0;
    std::function<double(double value)> Column;
    LabelFormat Format;
    QString Unit;
};

// A calibration point's mark: its column (-1 when it is out of view) and whether it is the chosen
// one. Marks are numbered from 1 in their order.
struct TPointMark {
    int Column = -1;
    bool Chosen = false;
};

// Everything the measured-spectrum window's picture shows.
struct TMeasuredPlot {
    // The picture's columns, the plot's rows, the top row of the scale, the picture's height.
    int Width = 632;
    int PlotTop = 4;
    int PlotBottom = 216;
    int ScaleTop = 220;
    int Height = 256;
    // Without a spectrum the picture is black.
    bool HasData = false;
    // The profile column by column, `Top` the value at the plot's top.
    std::vector<TPlotColumn> Columns;
    double Top = 1.0;
    std::vector<TPointMark> Points;
    // The columns of the lines of the candidate chosen in the identification.
    std::vector<int> MatchColumns;
    TPlotScale Scale;

    TColor CurveColour = RGB(120, 230, 120);
    TColor SaturatedColour = RGB(255, 60, 60);
    TColor PointColour = RGB(255, 220, 0);
    TColor ChosenColour = RGB(0, 200, 255);
    TColor MatchColour = RGB(255, 110, 200);
    TColor ScaleColour = clYellow;
};

// Paints the measured-spectrum window's picture over the whole of Width × Height: black, then
// (with data) the curve, the points (a dotted mark down the plot and the number at its top), the
// candidate's lines (a short mark under the top) and the scale with its unit.
void PaintMeasuredPlot(TCanvas& canvas, const TMeasuredPlot& plot);

}  // namespace render
