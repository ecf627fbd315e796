#pragma once

#include <vector>

#include "measure/Spectrum.h"
#include "render/MeasuredPlot.h"

// The arithmetic of the measured-spectrum window's picture: which samples fall into which column
// of the profile's plot and where a position stands. Plain numbers, no drawing (render/MeasuredPlot
// paints; the scale's ticks are render::AxisTicks).
namespace view {

// A view of the profile's axis (pixels, or nm for a spectrum with a wavelength axis) over
// `Width` columns: column c covers [Lo + c·(Hi − Lo)/Width, Lo + (c + 1)·(Hi − Lo)/Width).
struct TPlotAxis {
    double Lo = 0.0;
    double Hi = 1.0;
    int Width = 632;

    // Whether the axis has a finite, positive span and at least one column.
    bool Valid() const;
    // The column (fractional) of a position; NaN on an axis that is not valid.
    double ColumnOf(double x) const;
    // The position at the left edge of column c.
    double PositionAt(double column) const;
};

// The column of a position as a whole column, or -1 when it falls outside [0, Width) or is not a
// number.
int ColumnIndex(const TPlotAxis& axis, double x);

// What one column of the plot shows (the painting's own struct, render/MeasuredPlot.h).
using TPlotColumn = render::TPlotColumn;

// The columns of a profile on the axis. Between samples further apart than a column the value is
// interpolated, so the curve is continuous.
std::vector<TPlotColumn> ProfileColumns(const measure::Spectrum& profile, const TPlotAxis& axis);

// The largest sample of a profile (1 for an empty one, or one whose samples are all 0 or less).
double ProfileTop(const measure::Spectrum& profile);

}  // namespace view
