// Moving about the spectrum: the visible-band and full-range buttons, zoom in and out, the scroll
// buttons, and the range selection dragged with the mouse over the scale's axis.
#include "render/Navigation.h"

#include <QFrame>
#include <QSlider>
#include <utility>

#include "platform/Dialogs.h"
#include "state/Numbers.h"
#include "ui/main/GlownaForma.h"
#include "ui/options/OpcjeForm.h"

namespace {

const char* const kViewTooNarrowText =
    "Dalsze powiększanie jest bezcelowe, a wręcz niebezpieczne dla stabilności programu.";
const char* const kSelectionTooNarrowText =
    "Powiększenie do tak małego zakresu mogłoby okazać się niebezpieczne dla stabilności "
    "programu.";

}  // namespace

// Copies the view and full range, the mode and the unit flag into the input that the render
// navigation functions take.
render::TNavigationView TGlownaForma::NavigationView() const {
    render::TNavigationView view;
    view.ViewLo = State.ViewLo;
    view.ViewHi = State.ViewHi;
    view.FullLo = State.FullLo;
    view.FullHi = State.FullHi;
    view.SpectrumMode = State.SpectrumMode;
    view.Angstroms = Angstroms();
    return view;
}

void TGlownaForma::SetView(const render::TRange& view) {
    State.ViewLo = view.Lo;
    State.ViewHi = view.Hi;
}

// The mark lies on the scale's axis line, ScaleBandHeight rows above the bottom panel; with the
// panel at y = 300 and a band 40 rows high, that is row 260.
int TGlownaForma::SelectionMarkRow() const { return Panel1->y() - State.ScaleBandHeight; }

void TGlownaForma::BitBtn5Click() {
    State.SpectrumMode = true;
    LoadElementExtent();
    SetVisibleBand();
    TrackBar2->setVisible(true);
    Repaint();
}

// LoadElementExtent must run first, because it sets the FullLo and FullHi values that are then
// copied into the view.
void TGlownaForma::BitBtn6Click() {
    State.SpectrumMode = true;
    LoadElementExtent();
    State.ViewLo = State.FullLo;
    State.ViewHi = State.FullHi;
    TrackBar2->setVisible(true);
    Repaint();
}

void TGlownaForma::PowiekszClick() {
    render::TZoomInInput input;
    input.View = NavigationView();
    input.ZoomFactor = State.ZoomFactor;
    input.ClientWidth = ClientWidth();
    input.LogScale = State.LogScale;
    input.LogKind = State.LogKind;
    input.SelectionReady = State.SelectionReady;
    input.SelStartX = State.SelStartX;
    input.SelEndX = State.SelEndX;
    const render::TZoomInResult result = render::ZoomIn(input);

    // A view that is already too narrow is left unchanged, with only the warning shown.
    if (result.Outcome == render::TZoomInOutcome::ViewTooNarrow) {
        platform::MessageBox(QStringLiteral("Uwaga"), QString::fromUtf8(kViewTooNarrowText),
                             platform::Buttons::Ok, platform::Icon::Information, this);
        return;
    }
    // A selection that is too narrow still falls through, so the warning is followed by the
    // result's view being applied.
    if (result.Outcome == render::TZoomInOutcome::SelectionTooNarrow) {
        platform::MessageBox(QStringLiteral("Uwaga"), QString::fromUtf8(kSelectionTooNarrowText),
                             platform::Buttons::Ok, platform::Icon::Information, this);
    }
    SetView(result.View);
    // The selection is dropped and the window repainted only when the zoom result asks for it.
    if (result.DropsSelection) State.SelectionReady = false;
    if (result.Repaints) Repaint();
}

void TGlownaForma::ZmniejszClick() {
    SetView(render::ZoomOut(NavigationView(), State.ZoomFactor));
    Repaint();
}

void TGlownaForma::ScLeftButtonClick() {
    const render::TScrollResult result = render::ScrollLeft(NavigationView(), State.ScrollStep);
    SetView(result.View);
    // A beep marks a scroll that hit the end of the range, and the returned view is applied and
    // repainted as well.
    if (result.Beep) platform::Beep();
    Repaint();
}

void TGlownaForma::ScRightButtonClick() {
    const render::TScrollResult result = render::ScrollRight(NavigationView(), State.ScrollStep);
    SetView(result.View);
    if (result.Beep) platform::Beep();
    Repaint();
}

void TGlownaForma::FormMouseDown(int x, int) {
    // The old mark goes with the scale band it lies on.
    if (State.SelectionReady) DrawScale();
    State.SelectionReady = false;
    State.Selecting = true;
    State.SelStartX = render::SelectionPointAt(x);

    // An inverting pen: drawn twice over the same pixels the mark is gone again, so it can
    // follow the pointer.
    Canvas.Pen.Color = render::clPurple;
    Canvas.Pen.Mode = render::pmNot;
    Canvas.Pen.Width = 1;
    // The start point is truncated to a whole column to place the pen on the mark's row.
    Canvas.MoveTo(state::TruncToInt32(State.SelStartX), SelectionMarkRow());
    PresentCanvas();
}

void TGlownaForma::ExtendSelectionMark(int x) {
    // Pointer positions at the edges or outside the client width are ignored, and so is any motion
    // while no drag is in progress.
    if (x <= 0 || x >= ClientWidth() || !State.Selecting) return;
    Canvas.LineTo(x, SelectionMarkRow());
    PresentCanvas();
}

void TGlownaForma::FormMouseUp(int x, int) {
    State.SelEndX = render::SelectionPointAt(x);
    Canvas.LineTo(state::TruncToInt32(State.SelEndX), SelectionMarkRow());
    // The ends are stored as OrderSelection returns them, whichever way the drag went.
    const render::TSelectionEnds ends = render::OrderSelection(State.SelStartX, State.SelEndX);
    State.SelStartX = ends.StartX;
    State.SelEndX = ends.EndX;
    State.Selecting = false;
    State.SelectionReady = true;
    // The pen goes back to copy mode so that later drawing on the canvas is not inverted.
    Canvas.Pen.Mode = render::pmCopy;
    PresentCanvas();
}
