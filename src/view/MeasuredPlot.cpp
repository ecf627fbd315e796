/*
 * Maps a measured profile onto the plot's pixel columns. TPlotAxis converts between positions and
 * fractional columns, and ColumnIndex floors a position to a whole column. ProfileColumns uses
 * both: it first drops each sample into its column, then adds the straight-line value at each
 * column's middle, so columns between samples are filled. ProfileTop gives the height the plot
 * scales to.
 */
#include "view/MeasuredPlot.h"

#include <algorithm>
#include <cmath>

namespace view {

bool TPlotAxis::Valid() const {
    // The finite span test rejects ends whose difference overflows, such as −1e308 and 1e308.
    return std::isfinite(Lo) && std::isfinite(Hi) && Hi > Lo && std::isfinite(Hi - Lo) && Width > 0;
}

double TPlotAxis::ColumnOf(double x) const {
    if (!Valid()) return std::nan("");
    // With Lo 400, Hi 700 and Width 600, x = 550 gives column 300.
    return (x - Lo) / (Hi - Lo) * Width;
}

double TPlotAxis::PositionAt(double column) const {
    if (!Valid()) return Lo;
    return Lo + column * (Hi - Lo) / Width;
}

int ColumnIndex(const TPlotAxis& axis, double x) {
    const double column = std::floor(axis.ColumnOf(x));
    // The negated test also rejects the NaN that an invalid axis or a NaN position gives.
    if (!(column >= 0.0) || column >= axis.Width) return -1;
    return static_cast<int>(column);
}

namespace {

void Take(TPlotColumn& column, double value, bool saturated) {
    // The first value sets both Low and High, so a column's range starts from real data rather
    // than from 0.
    if (!column.Any) {
        column.Any = true;
        column.Low = column.High = value;
    } else {
        column.Low = std::min(column.Low, value);
        column.High = std::max(column.High, value);
    }
    column.Saturated = column.Saturated || saturated;
}

}  // namespace

std::vector<TPlotColumn> ProfileColumns(const measure::Spectrum& profile, const TPlotAxis& axis) {
    // The columns are sized before the validity test, so an invalid axis or an empty profile still
    // yields Width empty columns.
    std::vector<TPlotColumn> columns(static_cast<std::size_t>(std::max(axis.Width, 0)));
    const std::size_t n = std::min(profile.x.size(), profile.y.size());
    if (!axis.Valid() || n == 0) return columns;
    // Samples by column.
    for (std::size_t i = 0; i < n; ++i) {
        const int c = ColumnIndex(axis, profile.x[i]);
        if (c >= 0)
            Take(columns[static_cast<std::size_t>(c)], profile.y[i], profile.IsSaturated(i));
    }
    // Columns between two samples: the straight line between them at the column's middle, and
    // the column of a sample reaches toward its neighbours so that the curve has no gaps.
    for (int c = 0; c < axis.Width; ++c) {
        TPlotColumn& column = columns[static_cast<std::size_t>(c)];
        const double middle = axis.PositionAt(c + 0.5);
        // upper_bound assumes x ascends over its first n samples.
        const auto after = std::upper_bound(
            profile.x.begin(), profile.x.begin() + static_cast<std::ptrdiff_t>(n), middle);
        // Middles before the first sample, or at or after the last, have no pair of samples around
        // them and stay as sampled.
        if (after == profile.x.begin() ||
            after == profile.x.begin() + static_cast<std::ptrdiff_t>(n))
            continue;
        const std::size_t right = static_cast<std::size_t>(after - profile.x.begin());
        const std::size_t left = right - 1;
        const double span = profile.x[right] - profile.x[left];
        // Equal x values would divide by zero, so they take the left sample. Samples at 0 and 10
        // with values 2 and 4 give 3 at middle 5.
        const double t = span > 0.0 ? (middle - profile.x[left]) / span : 0.0;
        const double value = profile.y[left] + t * (profile.y[right] - profile.y[left]);
        Take(column, value, false);
    }
    return columns;
}

double ProfileTop(const measure::Spectrum& profile) {
    double top = 0.0;
    for (double y : profile.y) {
        if (std::isfinite(y)) top = std::max(top, y);
    }
    return top > 0.0 ? top : 1.0;
}

}  // namespace view
