// Moving about the spectrum: the visible-band and full-range buttons, zoom in and out, the scroll
// buttons, and the range selection dragged with the mouse over the scale's axis.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QSlider>
#include <utility>

#include "platform/Dialogs.h"
#include "state/Elements.h"
#include "state/Numbers.h"
#include "ui/main/GlownaForma.h"
#include "ui/options/OpcjeForm.h"
#include "view/LineSearch.h"
#include "view/Navigation.h"

view::TNavigationView TGlownaForma::NavigationView() const {
    view::TNavigationView current;
    current.ViewLo = State.ViewLo;
    current.ViewHi = State.ViewHi;
    current.FullLo = State.FullLo;
    current.FullHi = State.FullHi;
    current.SpectrumMode = State.SpectrumMode;
    current.Angstroms = Angstroms();
    return current;
}

void TGlownaForma::SetView(const view::TRange& range) {
    State.ViewLo = range.Lo;
    State.ViewHi = range.Hi;
}

void TGlownaForma::ShowLine(int element, int stage, double centre, double halfWidth) {
    if (element < 1 || element > state::kElementCount) return;
    // The element, picked in the name list.
    ComboBox1->setCurrentIndex(State.ElementToName[static_cast<std::size_t>(element - 1)]);
    ComboBox1Change();
    // Its stage, ticked as a click on the box ticks it.
    QCheckBox* const boxes[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5};
    if (stage >= 1 && stage <= 5 && !boxes[stage - 1]->isChecked()) boxes[stage - 1]->click();
    // Start draws the element.
    BitBtn1Click();
    if (!State.SpectrumMode) return;
    SetView(view::ViewAroundLine(NavigationView(), centre, halfWidth));
    Repaint();
}

int TGlownaForma::SelectionMarkRow() const { return Panel1->y() - State.ScaleBandHeight; }

void TGlownaForma::BitBtn5Click() {
    State.SpectrumMode = true;
    LoadElementExtent();
    SetVisibleBand();
    TrackBar2->setVisible(true);
    Repaint();
}

void TGlownaForma::BitBtn6Click() {
    State.SpectrumMode = true;
    LoadElementExtent();
    State.ViewLo = State.FullLo;
    State.ViewHi = State.FullHi;
    TrackBar2->setVisible(true);
    Repaint();
}

void TGlownaForma::PowiekszClick() {
    view::TZoomInInput input;
    input.View = NavigationView();
    input.ZoomFactor = State.ZoomFactor;
    input.ClientWidth = ClientWidth();
    input.LogScale = State.LogScale;
    input.LogKind = State.LogKind;
    input.SelectionReady = State.SelectionReady;
    input.SelStartX = State.SelStartX;
    input.SelEndX = State.SelEndX;
    const view::TZoomInResult result = view::ZoomIn(input);

    if (const char* warning = view::ZoomInWarning(result.Outcome)) {
        platform::MessageBox(QStringLiteral("Uwaga"), QString::fromUtf8(warning),
                             platform::Buttons::Ok, platform::Icon::Information, this);
    }
    if (result.Outcome == view::TZoomInOutcome::ViewTooNarrow) return;
    SetView(result.View);
    if (result.DropsSelection) State.SelectionReady = false;
    if (result.Repaints) Repaint();
}

void TGlownaForma::ZmniejszClick() {
    SetView(view::ZoomOut(NavigationView(), State.ZoomFactor));
    Repaint();
}

void TGlownaForma::ScLeftButtonClick() {
    const view::TScrollResult result = view::ScrollLeft(NavigationView(), State.ScrollStep);
    SetView(result.View);
    if (result.Beep) platform::Beep();
    Repaint();
}

void TGlownaForma::ScRightButtonClick() {
    const view::TScrollResult result = view::ScrollRight(NavigationView(), State.ScrollStep);
    SetView(result.View);
    if (result.Beep) platform::Beep();
    Repaint();
}

void TGlownaForma::FormMouseDown(int x, int) {
    // The old mark goes with the scale band it lies on.
    if (State.SelectionReady) DrawScale();
    State.SelectionReady = false;
    State.Selecting = true;
    State.SelStartX = view::SelectionPointAt(x);

    // An inverting pen: drawn twice over the same pixels the mark is gone again, so it can
    // follow the pointer.
    Canvas.Pen.Color = render::clPurple;
    Canvas.Pen.Mode = render::pmNot;
    Canvas.Pen.Width = 1;
    Canvas.MoveTo(state::TruncToInt32(State.SelStartX), SelectionMarkRow());
    PresentCanvas();
}

void TGlownaForma::ExtendSelectionMark(int x) {
    if (x <= 0 || x >= ClientWidth() || !State.Selecting) return;
    Canvas.LineTo(x, SelectionMarkRow());
    PresentCanvas();
}

void TGlownaForma::FormMouseUp(int x, int) {
    State.SelEndX = view::SelectionPointAt(x);
    Canvas.LineTo(state::TruncToInt32(State.SelEndX), SelectionMarkRow());
    const view::TSelectionEnds ends = view::OrderSelection(State.SelStartX, State.SelEndX);
    State.SelStartX = ends.StartX;
    State.SelEndX = ends.EndX;
    State.Selecting = false;
    State.SelectionReady = true;
    Canvas.Pen.Mode = render::pmCopy;
    PresentCanvas();
}
