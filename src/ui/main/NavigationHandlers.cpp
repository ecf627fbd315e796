// Moving about the spectrum: the visible-band and full-range buttons, zoom in and out, the scroll
// buttons, and the range selection dragged with the mouse over the scale's axis.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QSlider>

#include "state/Elements.h"
#include "ui/main/GlownaForma.h"
#include "ui/options/OpcjeForm.h"
#include "view/LineSearch.h"
#include "view/Navigation.h"

view::TNavigatorSettings TGlownaForma::NavigatorSettings() const {
    view::TNavigatorSettings settings;
    settings.Angstroms = Angstroms();
    settings.Width = ClientWidth();
    settings.LogScale = State.LogScale;
    settings.LogKind = State.LogKind;
    settings.ZoomFactor = State.ZoomFactor;
    settings.ScrollStep = State.ScrollStep;
    return settings;
}

void TGlownaForma::Carry(const view::TNavigatorStep& step) {
    if (ui::AnnounceStep(step, this)) Repaint();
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
    navigator_.ShowAround(centre, halfWidth, Angstroms());
    Repaint();
    DescribeLineAt(centre);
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
    navigator_.ShowFullRange();
    TrackBar2->setVisible(true);
    Repaint();
}

void TGlownaForma::PowiekszClick() { Carry(navigator_.ZoomIn(NavigatorSettings())); }

void TGlownaForma::ZmniejszClick() { Carry(navigator_.ZoomOut(NavigatorSettings())); }

void TGlownaForma::ScLeftButtonClick() { Carry(navigator_.ScrollLeft(NavigatorSettings())); }

void TGlownaForma::ScRightButtonClick() { Carry(navigator_.ScrollRight(NavigatorSettings())); }

void TGlownaForma::FormMouseDown(int x, int) {
    // The old mark goes with the scale band it lies on.
    if (State.SelectionReady) DrawScale();
    Client->BeginMark(navigator_.BeginSelection(x), SelectionMarkRow());
}

void TGlownaForma::ExtendSelectionMark(int x) {
    if (navigator_.SelectionFollows(x, ClientWidth())) Client->ExtendMark(x, SelectionMarkRow());
}

void TGlownaForma::FormMouseUp(int x, int) {
    Client->EndMark(navigator_.EndSelection(x), SelectionMarkRow());
}
