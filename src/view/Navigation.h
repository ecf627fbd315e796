#pragma once

// Zoom, scroll and the range selection on plain numbers: the window hands in its view and the
// selection, and applies the range, the messages and the beep that come back.
//
// Every zoom ends by holding the view to its limits, each end on its own. A zoomed range that lies
// wholly beyond a limit (cobalt's lines end at 421 nm, so halving the visible band about 580 nm
// gives 480..680 against a full range that stops at 421) would come out empty or reversed; such
// a zoom leaves the view as it was.
//
// All wavelengths are in the display unit (nanometres or ångströms), and so are the thresholds
// 0.001, 1e-6 and 0.0005. Expressions are evaluated in long double and rounded to double where a
// value is held, as in the mapping (render/Mapping.h).
namespace view {

struct TRange {
    double Lo = 0.0;
    double Hi = 0.0;
};

// The visible band, 380..780 nm or 3800..7800 Å: the rainbow's limits.
TRange VisibleBand(bool angstroms);

// What the zoom and scroll commands read of the window.
struct TNavigationView {
    double ViewLo = 380.0;
    double ViewHi = 780.0;
    double FullLo = 380.0;  // the element's full range
    double FullHi = 780.0;
    // True: the element spectrum, held to FullLo..FullHi. False: the rainbow, held (where a
    // command says so) to the visible band as well.
    bool SpectrumMode = false;
    bool Angstroms = false;  // the unit option: which visible band
};

// Zoom out: d = span · zoomFactor · 0.25 is taken off ViewLo and added to ViewHi; ViewLo is
// raised to FullLo and ViewHi lowered to FullHi, and in rainbow mode then both are held to the
// visible band. No message, whatever the view.
TRange ZoomOut(const TNavigationView& view, double zoomFactor);

// Column about which a plain click zooms: fixed, not the middle of the drawing width.
constexpr int kClickZoomCentre = 320;

struct TZoomInInput {
    TNavigationView View;
    double ZoomFactor = 2.0;
    int ClientWidth = 632;
    bool LogScale = false;
    int LogKind = 1;
    // The finished range selection, in client pixels (SelStartX ≤ SelEndX).
    bool SelectionReady = false;
    double SelStartX = 0.0;
    double SelEndX = 0.0;
};

enum class TZoomInOutcome {
    // The span is under 0.001: the first warning; nothing changes and nothing is repainted.
    ViewTooNarrow,
    // No selection: half the span about the middle, held to the full range only.
    AboutMiddle,
    // A selection under 1e-6 wide after it is held to the full range (a click without a drag,
    // or a selection wholly outside the full range): half the span about the clicked column,
    // shifted by (SelStartX − 320) · upp, held to the full range and in rainbow mode to the band.
    AboutClick,
    // A selection from 1e-6 up to, not including, 0.0005 wide: the second warning; the view
    // stays, the selection is dropped and the window repaints.
    SelectionTooNarrow,
    // The view becomes the selection, in rainbow mode held to the band.
    ToSelection,
};

struct TZoomInResult {
    TZoomInOutcome Outcome = TZoomInOutcome::ViewTooNarrow;
    TRange View;                  // the view after the command (the old one when it stays)
    bool DropsSelection = false;  // SelectionReady becomes false
    bool Repaints = false;
};

// Zoom in. upp = span / ClientWidth. A ready selection is mapped to wavelengths first:
//   linear axis:      a = SelStartX · upp + ViewLo,  b = ViewHi − (CW − SelEndX) · upp;
//   logarithmic axis: a = CW · ScaleInverse(SelStartX / CW) · upp + ViewLo,
//                     b = ViewHi − (CW − CW · ScaleInverse(SelEndX / CW)) · upp;
// then a is raised to FullLo and b lowered to FullHi, and the outcome follows b − a.
TZoomInResult ZoomIn(const TZoomInInput& input);

// The message box text an outcome of zoom in brings, UTF-8, shown with the caption "Uwaga": the
// first warning for ViewTooNarrow, the second for SelectionTooNarrow; nullptr for the others.
const char* ZoomInWarning(TZoomInOutcome outcome);

// The span under which zoom in refuses to go on.
constexpr double kNarrowestZoomableSpan = 0.001;
// A selection narrower than this is a click.
constexpr double kClickSelectionWidth = 1e-6;
// A selection narrower than this (and not a click) is refused.
constexpr double kNarrowestSelection = 0.0005;

struct TScrollResult {
    TRange View;
    bool Beep = false;  // the view met its limit
};

// Scroll by step = span · scrollStep towards shorter wavelengths. The limit is FullLo in element
// mode and the band's lower end in rainbow mode. While ViewLo − step stays above the limit both
// ends move by step; otherwise (equality included) the view is put against the limit with the
// old span, limit .. limit + step / scrollStep, and the beep sounds.
TScrollResult ScrollLeft(const TNavigationView& view, double scrollStep);

// The mirror image: the limit is FullHi or the band's upper end, the view moves while
// ViewHi + step stays below it, and otherwise becomes limit − step / scrollStep .. limit.
TScrollResult ScrollRight(const TNavigationView& view, double scrollStep);

// The range selection's ends in client pixels.
struct TSelectionEnds {
    double StartX = 0.0;
    double EndX = 0.0;
};

// A selection end at client x: x, or 0 left of the window. Right of the window x is kept, so a
// selection can reach beyond ViewHi.
double SelectionPointAt(int x);

// The ends in order, the smaller first: a drag from right to left selects the same range.
TSelectionEnds OrderSelection(double startX, double endX);

}  // namespace view
