/*
 * Decides which catalogue lines a picture shows, sums them into the fixed table of pixel columns,
 * turns those sums into brightness levels, and finds an element's wavelength extent. ShownLine is
 * the single filter; TColumnAccumulator resets the table when built and then takes records one by
 * one through Add, caching the logarithmic column of each linear pixel for the pass.
 * ComputeBrightness reads the IntensitySum left by a finished pass, so it must run after the
 * accumulation. TExtentAccumulator keeps only a running minimum and maximum, which Finish converts
 * and widens.
 */
#include "render/Spectrum.h"

#include <cmath>

#include "state/Numbers.h"

namespace render {

namespace {
using Real = long double;
}  // namespace

// The range test comes first, so stage - '1' always indexes 0..4 of Ticked.
bool TStageSelection::Keeps(char stage) const {
    if (stage < '1' || stage > '5') return false;
    return Ticked[static_cast<std::size_t>(stage - '1')];
}

TColumnAccumulator::TColumnAccumulator(ColumnTable& columns, const TAxisView& view,
                                       const TStageSelection& stages, bool angstroms)
    : columns_(columns),
      view_(view),
      pxPerUnit_(PxPerUnit(view)),
      degenerate_(IsDegenerate(view)),
      stages_(stages),
      angstroms_(angstroms) {
    for (auto& column : columns_) column.Reset();
    // INT32_MIN marks a linear pixel whose bent column has not been asked for yet in this pass.
    bent_.fill(kNotYetBent);
}

std::optional<TShownLine> ShownLine(const catalog::TCatalogRecord& record,
                                    const TStageSelection& stages, const TAxisView& view,
                                    bool angstroms) {
    if (!stages.Keeps(record.Stage())) return std::nullopt;
    TShownLine line;
    line.Wavelength = record.Wavelength();
    // For example, 5000 Å becomes 500 nm.
    if (!angstroms) line.Wavelength = line.Wavelength * 0.1L;
    // Written as a negated comparison, so a NaN wavelength is also dropped.
    if (!(view.ViewLo < line.Wavelength && line.Wavelength < view.ViewHi)) return std::nullopt;
    // The intensity only of a line that is shown.
    line.Intensity = record.Intensity();
    if (!(line.Intensity >= 1.0)) line.Intensity = 1.0;
    return line;
}

int TColumnAccumulator::Column(double wavelength) {
    // LineColumn, with what it asks of the view for every line asked once for the pass.
    if (degenerate_) return 0;
    // Truncation toward zero: with ViewLo 400, pxPerUnit 1.6 and a line at 401.7 nm, 1.7 · 1.6 =
    // 2.72 gives pixel 2.
    const int p =
        state::TruncToInt32Fast((static_cast<Real>(wavelength) - view_.ViewLo) * pxPerUnit_);
    if (!view_.LogScale) return p;
    // bent_ holds pixels 0..640; a pixel outside that range is bent again on every call instead of
    // cached.
    if (p < 0 || p >= static_cast<int>(bent_.size())) return BentColumn(view_, p);
    std::int32_t& x = bent_[static_cast<std::size_t>(p)];
    if (x == kNotYetBent) x = BentColumn(view_, p);
    return x;
}

bool TColumnAccumulator::Add(const catalog::TCatalogRecord& record) {
    const std::optional<TShownLine> line = ShownLine(record, stages_, view_, angstroms_);
    if (!line) return false;
    const double wavelength = line->Wavelength;

    const int x = Column(wavelength);
    // A column index outside 0..639 drops the line, and Add reports false.
    if (x < 0 || x >= state::kColumnCount) return false;

    state::TLinia& column = columns_[static_cast<std::size_t>(x)];
    // Medium, Stage and Codes are overwritten by every line, so they describe the column's last
    // line, while Wavelength keeps the first.
    column.Medium = record.Medium();
    column.Stage = record.Stage();
    // TruncToInt32 stops at the 32-bit limit, so a heavy column saturates instead of wrapping.
    column.IntensitySum =
        state::TruncToInt32Fast(static_cast<Real>(column.IntensitySum) + line->Intensity);
    // Into the text's own room (four characters fit in any string), so nothing is allocated.
    const std::string_view codes = record.CodesView();
    column.Codes.assign(codes.data(), codes.size());
    column.Count = state::SaturatingAdd(column.Count, 1);
    if (column.Count == 1) column.Wavelength = wavelength;
    return true;
}

void AccumulateColumns(ColumnTable& columns, const std::vector<catalog::TCatalogRecord>& records,
                       const TAxisView& view, const TStageSelection& stages, bool angstroms) {
    TColumnAccumulator accumulator(columns, view, stages, angstroms);
    // The kept-or-dropped result of Add is not needed for the sums.
    for (const auto& record : records) accumulator.Add(record);
}

TBrightnessSummary ComputeBrightness(ColumnTable& columns, int exposure) {
    // Starting both at 1 keeps the divisor above zero; an empty table gives average 1 / 1 = 1.
    // Columns with sums 10 and 20 give n 3 and sum 31, average 10.
    std::int32_t n = 1;
    std::int32_t sum = 1;
    for (const auto& column : columns) {
        if (column.IntensitySum == 0) continue;
        n = state::SaturatingAdd(n, 1);
        sum = state::SaturatingAdd(sum, column.IntensitySum);
    }
    const std::int32_t average = sum / n;

    const double k = (static_cast<Real>(exposure) + 100.0L) / average;
    const double m = static_cast<Real>(exposure) * 1.2L;
    for (auto& column : columns) {
        if (column.IntensitySum == 0) continue;
        const Real s = column.IntensitySum;
        // With exposure 50, average 10 and S 10: k 15 and m 60, so log10(11 · 15 + 11) =
        // log10(176) ≈ 2.2455, times 60 ≈ 134.73, minus 50 ≈ 84.73, and truncation gives 84.
        column.Brightness = state::TruncToInt32(std::log10((s + 1.0L) * k + 11.0L) * m - exposure);
    }

    TBrightnessSummary summary;
    // n counted one extra from its start, so it is taken back here.
    summary.LineColumns = n - 1;
    summary.Average = average;
    return summary;
}

void TExtentAccumulator::AddWavelength(double angstroms) {
    // On the first call the minimum is set; the test below then fails, so the else branch also
    // gives a positive value to the maximum.
    if (min_ == 0.0) min_ = angstroms;
    if (angstroms < min_) {
        min_ = angstroms;
    } else if (angstroms > max_) {
        max_ = angstroms;
    }
}

// For 4000 and 7000 Å in nanometres: 400 and 700, span 300, a margin of 7.5 on each side, FullLo
// 392.5 and FullHi 707.5.
TExtent TExtentAccumulator::Finish(bool angstroms) const {
    double lo = min_;
    double hi = max_;
    if (!angstroms) {
        lo = lo * 0.1L;
        hi = hi * 0.1L;
    }
    TExtent extent;
    extent.FullLo = lo;
    extent.FullHi = hi;
    double span = extent.FullHi - extent.FullLo;
    // A single line at 500 nm has span 0, which becomes 5, giving 499.875..500.125.
    if (span < 5.0) span = 5.0;
    extent.FullHi = extent.FullHi + 0.025L * span;
    extent.FullLo = extent.FullLo - 0.025L * span;
    if (extent.FullLo < 2.0) extent.FullLo = 2.0;
    return extent;
}

TExtent ComputeExtent(const std::vector<catalog::TCatalogRecord>& records, bool angstroms) {
    TExtentAccumulator accumulator;
    for (const auto& record : records) accumulator.Add(record);
    return accumulator.Finish(angstroms);
}

}  // namespace render
