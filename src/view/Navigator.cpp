/*
 * The navigator's steps copy the picture range it refers to into a TNavigationView, hand it to the
 * plain-number arithmetic of view/Navigation.h, write the view that comes back into the range and
 * return a TNavigatorStep for the window to act on. The range belongs to the window, so every
 * change here is a change to the window's own state. The selection runs through three calls:
 * BeginSelection records the press, EndSelection puts the ends in order and marks the selection
 * ready, and the next ZoomIn uses it and drops it where its outcome says so.
 */
#include "view/Navigator.h"

#include "state/Numbers.h"
#include "view/LineSearch.h"

namespace view {

// The unit is not held in the range, so the caller gives it; it decides which visible band rainbow
// mode is held to.
TNavigationView TNavigator::NavigationView(bool angstroms) const {
    TNavigationView current;
    current.ViewLo = range_.ViewLo;
    current.ViewHi = range_.ViewHi;
    current.FullLo = range_.FullLo;
    current.FullHi = range_.FullHi;
    current.SpectrumMode = range_.SpectrumMode;
    current.Angstroms = angstroms;
    return current;
}

void TNavigator::SetView(const TRange& view) {
    range_.ViewLo = view.Lo;
    range_.ViewHi = view.Hi;
}

void TNavigator::SetFullRange(const TRange& full) {
    range_.FullLo = full.Lo;
    range_.FullHi = full.Hi;
}

void TNavigator::ShowFullRange() { SetView(FullRange()); }

void TNavigator::ShowVisibleBand(bool angstroms) { SetView(VisibleBand(angstroms)); }

void TNavigator::ShowAround(double centre, double halfWidth, bool angstroms) {
    SetView(ViewAroundLine(NavigationView(angstroms), centre, halfWidth));
}

// Only the wavelengths are scaled; the selection ends are pixel columns and stay. With factor 10,
// a view of 380..780 nm becomes 3800..7800 Å.
void TNavigator::ConvertUnits(double factor) {
    range_.ViewLo *= factor;
    range_.ViewHi *= factor;
    range_.FullLo *= factor;
    range_.FullHi *= factor;
}

TNavigatorStep TNavigator::ZoomIn(const TNavigatorSettings& settings) {
    TZoomInInput input;
    input.View = NavigationView(settings.Angstroms);
    input.ZoomFactor = settings.ZoomFactor;
    input.ClientWidth = settings.Width;
    input.LogScale = settings.LogScale;
    input.LogKind = settings.LogKind;
    input.SelectionReady = range_.SelectionReady;
    input.SelStartX = range_.SelStartX;
    input.SelEndX = range_.SelEndX;
    const TZoomInResult result = view::ZoomIn(input);

    TNavigatorStep step;
    step.Warning = ZoomInWarning(result.Outcome);
    // This returns before SetView, so the view and any ready selection are left alone and Repaint
    // stays false. A SelectionTooNarrow outcome still passes this point: its view is the old one,
    // but the selection is dropped and a repaint is asked for.
    if (result.Outcome == TZoomInOutcome::ViewTooNarrow) return step;
    SetView(result.View);
    if (result.DropsSelection) range_.SelectionReady = false;
    step.Repaint = result.Repaints;
    return step;
}

// Zoom out brings no warning and always repaints, even when the limits leave the view as it was.
TNavigatorStep TNavigator::ZoomOut(const TNavigatorSettings& settings) {
    SetView(view::ZoomOut(NavigationView(settings.Angstroms), settings.ZoomFactor));
    TNavigatorStep step;
    step.Repaint = true;
    return step;
}

namespace {

// Both scrolls end the same way: the new view is stored, the beep is passed on and the picture is
// always repainted.
TNavigatorStep Scrolled(TNavigator& navigator, const TScrollResult& result) {
    navigator.SetView(result.View);
    TNavigatorStep step;
    step.Beep = result.Beep;
    step.Repaint = true;
    return step;
}

}  // namespace

TNavigatorStep TNavigator::ScrollLeft(const TNavigatorSettings& settings) {
    return Scrolled(*this,
                    view::ScrollLeft(NavigationView(settings.Angstroms), settings.ScrollStep));
}

TNavigatorStep TNavigator::ScrollRight(const TNavigatorSettings& settings) {
    return Scrolled(*this,
                    view::ScrollRight(NavigationView(settings.Angstroms), settings.ScrollStep));
}

TScrollButtons TNavigator::ScrollButtons(bool angstroms) const {
    return ScrollButtonsFor(range_.ViewLo, range_.ViewHi, range_.FullLo, range_.FullHi,
                            range_.SpectrumMode, angstroms);
}

// A press left of the window starts the selection at column 0.
int TNavigator::BeginSelection(int x) {
    range_.SelectionReady = false;
    range_.Selecting = true;
    range_.SelStartX = SelectionPointAt(x);
    return state::TruncToInt32(range_.SelStartX);
}

// Columns 0 and `width` themselves do not follow, and nothing follows outside a press and its
// release.
bool TNavigator::SelectionFollows(int x, int width) const {
    return x > 0 && x < width && range_.Selecting;
}

// The column is taken before the ends are ordered, so it is the release column. Pressing at 400
// and releasing at 150 returns 150 and stores 150..400.
int TNavigator::EndSelection(int x) {
    range_.SelEndX = SelectionPointAt(x);
    const int column = state::TruncToInt32(range_.SelEndX);
    const TSelectionEnds ends = OrderSelection(range_.SelStartX, range_.SelEndX);
    range_.SelStartX = ends.StartX;
    range_.SelEndX = ends.EndX;
    range_.Selecting = false;
    range_.SelectionReady = true;
    return column;
}

void TNavigator::ClearSelection() {
    range_.Selecting = false;
    range_.SelectionReady = false;
    range_.SelStartX = range_.SelEndX = 0.0;
}

}  // namespace view
