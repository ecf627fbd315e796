#include "view/Navigation.h"

#include "render/Mapping.h"

namespace view {

namespace {

using Real = long double;

// Raises the lower end to `lo` and lowers the upper end to `hi`, each on its own.
void HoldTo(TRange& range, double lo, double hi) {
    if (range.Lo < lo) range.Lo = lo;
    if (range.Hi > hi) range.Hi = hi;
}

// The clamps every zoom ends with: the full range, then in rainbow mode the band.
void HoldToLimits(TRange& range, const TNavigationView& view) {
    HoldTo(range, view.FullLo, view.FullHi);
    if (!view.SpectrumMode) {
        const TRange band = VisibleBand(view.Angstroms);
        HoldTo(range, band.Lo, band.Hi);
    }
}

// The clamps raise the lower end and lower the upper end each on its own; when the zoomed range
// lies wholly beyond a limit they would cross, and the view would come out empty or reversed.
// Such a zoom has nowhere to go inside the limits, so the view stays as it was.
TRange NonEmptyOr(const TRange& range, const TNavigationView& view) {
    if (range.Lo < range.Hi) return range;
    return {view.ViewLo, view.ViewHi};
}

// Half the span about the middle, moved by `shift`.
TRange HalveAbout(const TNavigationView& view, double zoomFactor, double shift) {
    const double d = (static_cast<Real>(view.ViewHi) - view.ViewLo) * zoomFactor * 0.125L;
    TRange range;
    range.Lo = static_cast<Real>(view.ViewLo) + d + shift;
    range.Hi = static_cast<Real>(view.ViewHi) - d + shift;
    return range;
}

// Linear position in pixels of the scale point drawn at client x.
Real LinearPosition(const TZoomInInput& input, double x) {
    if (!input.LogScale) return x;
    const double fraction = static_cast<Real>(x) / input.ClientWidth;
    return static_cast<Real>(input.ClientWidth) * render::ScaleInverse(fraction, input.LogKind);
}

}  // namespace

TRange VisibleBand(bool angstroms) {
    TRange band{380.0, 780.0};
    if (angstroms) {
        band.Lo *= 10;
        band.Hi *= 10;
    }
    return band;
}

TRange ZoomOut(const TNavigationView& view, double zoomFactor) {
    const double d = (static_cast<Real>(view.ViewHi) - view.ViewLo) * zoomFactor * 0.25L;
    TRange range;
    range.Lo = view.ViewLo - d;
    range.Hi = view.ViewHi + d;
    HoldToLimits(range, view);
    return NonEmptyOr(range, view);
}

TZoomInResult ZoomIn(const TZoomInInput& input) {
    const TNavigationView& view = input.View;
    TZoomInResult result;
    result.View = {view.ViewLo, view.ViewHi};
    const Real span = static_cast<Real>(view.ViewHi) - view.ViewLo;
    if (!(span >= kNarrowestZoomableSpan)) {
        result.Outcome = TZoomInOutcome::ViewTooNarrow;
        return result;
    }
    result.Repaints = true;
    const double upp = span / input.ClientWidth;

    if (!input.SelectionReady) {
        result.Outcome = TZoomInOutcome::AboutMiddle;
        result.View = HalveAbout(view, input.ZoomFactor, 0.0);
        HoldTo(result.View, view.FullLo, view.FullHi);
        result.View = NonEmptyOr(result.View, view);
        return result;
    }

    result.DropsSelection = true;
    double a = LinearPosition(input, input.SelStartX) * upp + view.ViewLo;
    double b = view.ViewHi -
               (input.ClientWidth - LinearPosition(input, input.SelEndX)) * static_cast<Real>(upp);
    if (a < view.FullLo) a = view.FullLo;
    if (b > view.FullHi) b = view.FullHi;

    if (b == a || static_cast<Real>(b) - a < kClickSelectionWidth) {
        result.Outcome = TZoomInOutcome::AboutClick;
        // The pixel position of the click, even on a logarithmic axis.
        const double shift = (static_cast<Real>(input.SelStartX) - kClickZoomCentre) * upp;
        result.View = HalveAbout(view, input.ZoomFactor, shift);
        HoldToLimits(result.View, view);
        result.View = NonEmptyOr(result.View, view);
    } else if (static_cast<Real>(b) - a < kNarrowestSelection) {
        result.Outcome = TZoomInOutcome::SelectionTooNarrow;
    } else {
        result.Outcome = TZoomInOutcome::ToSelection;
        result.View = {a, b};
        if (!view.SpectrumMode) {
            const TRange band = VisibleBand(view.Angstroms);
            HoldTo(result.View, band.Lo, band.Hi);
            result.View = NonEmptyOr(result.View, view);
        }
    }
    return result;
}

const char* ZoomInWarning(TZoomInOutcome outcome) {
    switch (outcome) {
        case TZoomInOutcome::ViewTooNarrow:
            return "Dalsze powiększanie jest bezcelowe, a wręcz niebezpieczne dla stabilności "
                   "programu.";
        case TZoomInOutcome::SelectionTooNarrow:
            return "Powiększenie do tak małego zakresu mogłoby okazać się niebezpieczne dla "
                   "stabilności programu.";
        default:
            return nullptr;
    }
}

TScrollResult ScrollLeft(const TNavigationView& view, double scrollStep) {
    const double limit = view.SpectrumMode ? view.FullLo : VisibleBand(view.Angstroms).Lo;
    const double step = (static_cast<Real>(view.ViewHi) - view.ViewLo) * scrollStep;
    TScrollResult result;
    if (static_cast<Real>(view.ViewLo) - step > limit) {
        result.View.Lo = static_cast<Real>(view.ViewLo) - step;
        result.View.Hi = static_cast<Real>(view.ViewHi) - step;
    } else {
        result.View.Lo = limit;
        result.View.Hi = limit + static_cast<Real>(step) / scrollStep;
        result.Beep = true;
    }
    return result;
}

TScrollResult ScrollRight(const TNavigationView& view, double scrollStep) {
    const double limit = view.SpectrumMode ? view.FullHi : VisibleBand(view.Angstroms).Hi;
    const double step = (static_cast<Real>(view.ViewHi) - view.ViewLo) * scrollStep;
    TScrollResult result;
    if (static_cast<Real>(view.ViewHi) + step < limit) {
        result.View.Lo = static_cast<Real>(view.ViewLo) + step;
        result.View.Hi = static_cast<Real>(view.ViewHi) + step;
    } else {
        result.View.Hi = limit;
        result.View.Lo = limit - static_cast<Real>(step) / scrollStep;
        result.Beep = true;
    }
    return result;
}

double SelectionPointAt(int x) { return x < 0 ? 0.0 : x; }

TSelectionEnds OrderSelection(double startX, double endX) {
    if (startX > endX) return {endX, startX};
    return {startX, endX};
}

}  // namespace view
