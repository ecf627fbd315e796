/*
 * Paints a measured plot onto a canvas. It fills a black ground and, when there is data, draws the
 * curve one column at a time, then the numbered points as dashed vertical marks, then short marks
 * at the match columns, and finally the scale. CurveRow maps a value, taken as a fraction of the
 * plot's top value, onto the curve's rows, and PaintCurve uses it for each column's low, high and
 * middle. The scale is painted last, so its labels lie over anything above it.
 */
#include "render/MeasuredPlot.h"

#include <algorithm>
#include <cmath>

namespace render {

int CurveRow(double value, double top, int rowTop, int rowBottom) {
    double fraction = top > 0.0 ? value / top : 0.0;
    if (!std::isfinite(fraction)) fraction = 0.0;
    fraction = std::clamp(fraction, 0.0, 1.0);
    // Rows run from rowTop (at value top) down to rowBottom - 1 (at 0 or below). With top 100,
    // rowTop 10 and rowBottom 110, a value of 50 gives fraction 0.5, lround(49.5) = 50, and row
    // 109 - 50 = 59. A top of 0 or less puts every value on the bottom row.
    return rowBottom - 1 - static_cast<int>(std::lround(fraction * (rowBottom - rowTop - 1)));
}

void PaintCurve(TCanvas& canvas, const std::vector<TPlotColumn>& columns, double top, int rowTop,
                int rowBottom, TColor colour, TColor flaggedColour) {
    int lastRow = -1;
    for (int x = 0; x < static_cast<int>(columns.size()); ++x) {
        const TPlotColumn& column = columns[static_cast<std::size_t>(x)];
        if (!column.Any) {
            lastRow = -1;
            continue;
        }
        int high = CurveRow(column.High, top, rowTop, rowBottom);
        int low = CurveRow(column.Low, top, rowTop, rowBottom);
        // Stretching the stroke to the previous column's middle row joins the columns without
        // gaps. An empty column resets lastRow, so no join crosses a gap.
        if (lastRow >= 0) {
            high = std::min(high, lastRow);
            low = std::max(low, lastRow);
        }
        canvas.Pen.Color = column.Saturated ? flaggedColour : colour;
        canvas.MoveTo(x, high);
        // LineTo stops short of its end point, so the +1 makes the stroke include the low row.
        canvas.LineTo(x, low + 1);
        lastRow = CurveRow((column.Low + column.High) / 2.0, top, rowTop, rowBottom);
    }
}

namespace {

// The points: a mark down the plot and the point's number at its top.
void PaintPoints(TCanvas& canvas, const TMeasuredPlot& plot) {
    const TTextRun texts(canvas);
    for (std::size_t i = 0; i < plot.Points.size(); ++i) {
        const int x = plot.Points[i].Column;
        // A negative column marks a point outside the plot.
        if (x < 0) continue;
        const TColor colour = plot.Points[i].Chosen ? plot.ChosenColour : plot.PointColour;
        canvas.Pen.Color = colour;
        // Dashes are 2 pixels long every 4 pixels, starting 14 below the top to leave room for the
        // number.
        for (int y = plot.PlotTop + 14; y < plot.PlotBottom; y += 4) {
            canvas.MoveTo(x, y);
            canvas.LineTo(x, y + 2);
        }
        canvas.Font.Color = colour;
        canvas.Brush.Color = clBlack;
        const QString label = QString::number(i + 1);
        canvas.TextOut(std::clamp(x - canvas.TextWidth(label) / 2, 0, plot.Width - 8), plot.PlotTop,
                       label);
    }
}

// The axis, a tick at every round value (longer where labelled), the labels centred under their
// ticks where they do not run into the one before, and the unit at the right.
void PaintScale(TCanvas& canvas, const TMeasuredPlot& plot) {
    const int width = plot.Width;
    const int top = plot.ScaleTop;
    canvas.Pen.Color = plot.ScaleColour;
    canvas.MoveTo(0, top);
    canvas.LineTo(width, top);
    canvas.Font.Color = plot.ScaleColour;
    canvas.Brush.Color = clBlack;
    const TTextRun texts(canvas);
    // The room per label is the width of a sample label plus 16 pixels, and it is passed to
    // AxisTicks along with the width.
    const int labelRoom = canvas.TextWidth(QStringLiteral("0000.00")) + 16;
    // Starting far to the left guarantees that the first label is drawn.
    int lastLabelEnd = -1000;
    const TPlotScale& scale = plot.Scale;
    for (const TAxisTick& tick : AxisTicks(scale.Lo, scale.Hi, width, labelRoom, scale.Column)) {
        canvas.MoveTo(tick.Column, top);
        canvas.LineTo(tick.Column, top + (tick.Labelled ? 7 : 4));
        if (!tick.Labelled) continue;
        const QString text = scale.Format(tick.Value);
        const int w = canvas.TextWidth(text);
        const int left = std::clamp(tick.Column - w / 2, 0, width - w);
        // A label that would start within 4 pixels of the previous label's end is skipped; its
        // tick stays.
        if (left <= lastLabelEnd + 4) continue;
        canvas.TextOut(left, top + 9, text);
        lastLabelEnd = left + w;
    }
    const QString suffix = QLatin1Char(' ') + scale.Unit;
    // The unit sits at the right edge, raised above the bottom by the width of an M plus 6 pixels.
    canvas.TextOut(width - canvas.TextWidth(suffix),
                   plot.Height - canvas.TextWidth(QStringLiteral("M")) - 6, suffix);
}

}  // namespace

void PaintMeasuredPlot(TCanvas& canvas, const TMeasuredPlot& plot) {
    // The pen mode and width are set here because the canvas may carry other settings from earlier
    // drawing.
    canvas.Pen.Mode = pmCopy;
    canvas.Pen.Width = 1;
    canvas.Brush.Color = clBlack;
    canvas.Pen.Color = clBlack;
    canvas.Rectangle(0, 0, plot.Width, plot.Height);
    // Without data, only the black ground is drawn.
    if (!plot.HasData) return;
    PaintCurve(canvas, plot.Columns, plot.Top, plot.PlotTop, plot.PlotBottom, plot.CurveColour,
               plot.SaturatedColour);
    PaintPoints(canvas, plot);
    canvas.Pen.Color = plot.MatchColour;
    for (const int x : plot.MatchColumns) {
        if (x < 0) continue;
        canvas.MoveTo(x, plot.PlotTop);
        canvas.LineTo(x, plot.PlotTop + 12);
    }
    PaintScale(canvas, plot);
}

}  // namespace render
