#pragma once

#include <functional>
#include <vector>

#include "measure/Spectrum.h"

// The arithmetic of the measured-spectrum window's picture: which samples fall into which column
// of the profile's plot, where a position stands, and the ticks of its scale. Plain numbers, no
// drawing.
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

// What one column of the plot shows: the lowest and the highest sample within it (or the line
// between its neighbours when no sample falls within it), and whether one of them is saturated.
struct TPlotColumn {
    bool Any = false;
    double Low = 0.0;
    double High = 0.0;
    bool Saturated = false;
};

// The columns of a profile on the axis. Between samples further apart than a column the value is
// interpolated, so the curve is continuous.
std::vector<TPlotColumn> ProfileColumns(const measure::Spectrum& profile, const TPlotAxis& axis);

// The largest sample of a profile (1 for an empty one, or one whose samples are all 0 or less).
double ProfileTop(const measure::Spectrum& profile);

// A tick of a scale: its column and the value it is labelled with.
struct TScaleTick {
    int Column = 0;
    double Value = 0.0;
    bool Labelled = false;
};

// A round step (1, 2 or 5 times a power of ten) for `span` divided into about `parts` parts.
double RoundStep(double span, int parts);

// The ticks of the scale between the values `lo` and `hi` shown across the axis, `column` giving
// each value's column (NaN for a value that is not on the axis): every round step a tick, every
// fifth (or second, for a step of 2 or 5 times ten's power) labelled, at most about one label per
// `labelSpacing` columns.
std::vector<TScaleTick> ScaleTicks(double lo, double hi, int width, int labelSpacing,
                                   const std::function<double(double value)>& column);

}  // namespace view
