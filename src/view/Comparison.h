#pragma once

#include <QString>
#include <vector>

#include "render/Picture.h"
#include "render/Spectrum.h"
#include "view/Navigation.h"

// The comparison of several elements' spectra, one strip each over a common scale: where the
// strips lie in the stack, what their labels say and the common full range. Plain data in and
// out; the comparison window reads its controls and the catalogue and draws what comes back.
namespace view {

// The most strips a stack holds.
constexpr int kMostStrips = 8;

// Where things lie in a stack of strips: for each strip a label row and under it the strip's
// band; under the last strip the scale. Rows count from 0 at the top of the stack's picture.
struct TStackLayout {
    static constexpr int kWidth = 632;  // pixel columns of every strip and of the scale
    static constexpr int kLabelHeight = 16;
    static constexpr int kStripHeight = 40;
    static constexpr int kPitch = kLabelHeight + kStripHeight;
    static constexpr int kScaleHeight = 32;

    int Strips = 1;

    // Rows of the whole picture.
    int Height() const { return Strips * kPitch + kScaleHeight; }
    // First row of strip i's label row.
    int LabelTop(int strip) const { return strip * kPitch; }
    // The rows of strip i's columns.
    render::TBand StripBand(int strip) const;
    // The scale's rows; its top row is the axis, which carries the selection mark.
    render::TBand ScaleBand() const;
    // The strip whose columns lie at row y; -1 over a label row, the scale or outside.
    int StripAt(int y) const;
};

// The view a "full range" of the stack shows: the lowest FullLo and the highest FullHi of the
// strips' extents (each as render::TExtentAccumulator gives it). An extent that is empty or
// reversed (FullLo not below FullHi, as an element without lines gives) has no range to add and
// is passed over; when every extent is such, the first is taken as it is, as the main window
// would take it. No extents give {0, 0}.
TRange UnionOfExtents(const std::vector<render::TExtent>& extents);

// A strip's label: the element's name and symbol and the ticked stages in roman numerals,
// "Sód (Na) I II"; "Sód (Na) —" when no stage is ticked.
QString StripLabel(int atomicNumber, const render::TStageSelection& stages);

// How one strip's picture went, for the status line.
struct TStripOutcome {
    int ElementNo = 0;
    bool AnyStage = false;  // at least one of its stage boxes is ticked
    bool AnyLines = false;  // its picture shows at least one line
};

// The status line after the stack is drawn: "OK." when every strip shows lines; otherwise what
// each strip without lines lacks, the strips without a ticked stage named first:
// "Nie zaznaczono żadnego stopnia jonizacji: Sód (Na), Hel (He)." and "Brak linii do
// wyświetlenia w tym zakresie: Neon (Ne).", both, when both occur, separated by a blank.
QString StackStatusText(const std::vector<TStripOutcome>& strips);

}  // namespace view
