#pragma once

#include <QString>
#include <array>

#include "measure/Spectrum.h"
#include "render/Mapping.h"
#include "render/Picture.h"
#include "state/SpectrumState.h"

// The user's own measured spectrum as a strip of the comparison: its column table over a view,
// the columns' colours through the element picture's colours, the rows of its profile's curve and
// the texts that go with it. Plain data in and out; the comparison window draws what comes back.
namespace view {

// What one pixel column of the measured strip shows.
struct TMeasuredColumn {
    bool Covered = false;  // the profile reaches into the column's span of wavelengths
    double Value = 0.0;    // the measured value there: the strongest sample inside the span, or
                           // the profile between its samples at the span's middle when none lies
                           // inside (a view zoomed in past the samples)
    double Level = 0.0;    // Value over the profile's strongest point, 0..1 (below 0 counts 0)
};

using TMeasuredColumns = std::array<TMeasuredColumn, state::kColumnCount>;

// The column table of a profile (`nanometres`: x in nm increasing, y the intensities) over
// `view`, whose ends are in the display unit (ångströms when `angstroms`). Column x spans the
// wavelengths from render::PointerWavelength(view, x) up to that of x + 1, on the linear or the
// logarithmic axis. Columns from the view's width on, a degenerate or reversed view, an empty
// profile and samples that are not finite give nothing. The strongest point is that of the whole
// profile, so a zoom or a scroll does not change a column's level.
TMeasuredColumns MeasuredColumns(const measure::Spectrum& nanometres, const render::TAxisView& view,
                                 bool angstroms);

// A column's brightness as the element picture's colours take it: 100 · Level, 0 when the column
// is not covered.
double MeasuredBrightness(const TMeasuredColumn& column);

// The stroke colours of the measured strip: render::ElementColumnColour of each column's
// wavelength at its brightness (black where it is 0), as an element strip's lines are coloured.
render::TColumnColours MeasuredColumnColours(const render::TPictureSettings& settings,
                                             const TMeasuredColumns& columns);

// The row of the profile's curve in column x's `band`: the level 1 one row under the band's top,
// the level 0 one row over its bottom, so the band's first and last rows keep the column's colour.
// A band of fewer than three rows gives its top row.
int MeasuredCurveRow(const TMeasuredColumn& column, render::TBand band);

// The strip's label: "Twoje widmo: <file name>".
QString MeasuredStripLabel(const QString& fileName);

// The description of the measured strip under the pointer at `wavelength` (display unit, with
// its unit text): "Twoje widmo, 546.074 nm: zmierzono 1234.5 (78% najsilniejszego punktu)"; where
// the profile does not reach, "Twoje widmo nie sięga 300.000 nm.". Numbers with the system's
// decimal separator, the value to 5 significant digits without trailing zeros.
QString MeasuredPointerText(double wavelength, const QString& unitSuffix,
                            const TMeasuredColumn& column);

}  // namespace view
