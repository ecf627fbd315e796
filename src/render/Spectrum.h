#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "catalog/Record.h"
#include "render/Mapping.h"
#include "state/SpectrumState.h"

// The computations of the element spectrum and of the element's extent, on plain data. The
// window reads the records from the catalogue one by one and feeds them in file order; nothing
// here reads a file or keeps a record.
namespace render {

using ColumnTable = std::array<state::TLinia, state::kColumnCount>;

// The five stage boxes: Ticked[0] for stage '1' up to Ticked[4] for stage '5'.
struct TStageSelection {
    std::array<bool, 5> Ticked{};

    // True for a stage byte '1'..'5' whose box is ticked; false for any other byte.
    bool Keeps(char stage) const;
};

// A catalogue line as a picture takes it.
struct TShownLine {
    double Wavelength = 0.0;  // in the display unit
    double Intensity = 1.0;   // at least 1
};

// The one rule that decides which lines a picture shows; the column sums use it, and so must
// anything that lists the lines of a picture, so that the two never disagree. A record is shown
// when its stage byte is ticked and its wavelength λ (the wavelength field in ångströms, times
// 0.1 in nanometres) lies strictly inside the view, ViewLo < λ < ViewHi. I is the intensity
// field, taken as 1 when not at least 1 (NaN included). Nothing otherwise.
std::optional<TShownLine> ShownLine(const catalog::TCatalogRecord& record,
                                    const TStageSelection& stages, const TAxisView& view,
                                    bool angstroms);

// One pass of the element spectrum's column sums.
//
// For each record, in file order, kept by ShownLine: its column is LineColumn (the linear
// position cut to a whole pixel before the logarithmic bend); then the column's Medium, Stage,
// IntensitySum = trunc(IntensitySum + I), Codes, Count are set in that order and, for the
// column's first line, Wavelength = λ.
//
// Sums that would leave the 32-bit range stop at its largest value (2147483647) instead of
// wrapping. A column outside the table, which only a broken view could give, drops the line.
class TColumnAccumulator {
public:
    // Starts the pass: resets every column and takes PxPerUnit of the view.
    TColumnAccumulator(ColumnTable& columns, const TAxisView& view, const TStageSelection& stages,
                       bool angstroms);

    // Takes the next record; true when its line was kept and counted.
    bool Add(const catalog::TCatalogRecord& record);

    double PxPerUnitOfPass() const { return pxPerUnit_; }

private:
    // LineColumn of the pass's view, each bent column worked out once per pass.
    int Column(double wavelength);

    static constexpr std::int32_t kNotYetBent = INT32_MIN;

    ColumnTable& columns_;
    TAxisView view_;
    double pxPerUnit_;
    bool degenerate_;
    TStageSelection stages_;
    bool angstroms_;
    // BentColumn of the linear pixels 0..640 as far as lines have asked for them.
    std::array<std::int32_t, state::kColumnCount + 1> bent_;
};

// A whole pass over a list of records.
void AccumulateColumns(ColumnTable& columns, const std::vector<catalog::TCatalogRecord>& records,
                       const TAxisView& view, const TStageSelection& stages, bool angstroms);

struct TBrightnessSummary {
    std::int32_t LineColumns = 0;  // columns whose IntensitySum is not 0
    std::int32_t Average = 1;      // (1 + sum of their sums) div (1 + LineColumns), at least 1

    bool AnyLines() const { return LineColumns > 0; }
};

// Brightness of every column with lines, for the exposure P (0..100): with k = (P + 100) / avg
// and m = P · 1.2, Brightness = trunc(log10((S + 1) · k + 11) · m − P); other columns keep
// theirs (0 after the reset). The total behind the average saturates like the column sums, and
// S + 1 is formed without overflow. Brightness is not limited to 100; it is 0 for P = 0.
TBrightnessSummary ComputeBrightness(ColumnTable& columns, int exposure);

// The element's full range in the display unit, with its margins.
struct TExtent {
    double FullLo = 0.0;
    double FullHi = 0.0;
};

// The element's extent, fed with every record of the element in file order, whatever its stage:
// a running minimum of exactly 0 counts as unset (so a 0 wavelength lets the next record set it
// again), and a step that lowers the minimum does not look at the maximum.
class TExtentAccumulator {
public:
    void Add(const catalog::TCatalogRecord& record) { AddWavelength(record.Wavelength()); }
    void AddWavelength(double angstroms);

    // In nanometres min and max are multiplied by 0.1; then the span (at least 5, only for the
    // margins) widens each side by 2.5 %, and the lower end is raised to 2 when below it. All
    // numbers are in the display unit. No records give FullLo 2 and FullHi 0.125.
    TExtent Finish(bool angstroms) const;

private:
    double min_ = 0.0;
    double max_ = 0.0;
};

TExtent ComputeExtent(const std::vector<catalog::TCatalogRecord>& records, bool angstroms);

}  // namespace render
