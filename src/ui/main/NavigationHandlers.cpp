// Moving about the spectrum: the visible-band and full-range buttons, zoom in and out, the scroll
// buttons, and the range selection dragged with the mouse over the scale's axis.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QSlider>

#include "state/Elements.h"
#include "ui/NavigatedView.h"
#include "ui/main/GlownaForma.h"
#include "view/LineSearch.h"
#include "view/Navigation.h"

view::TNavigatorSettings TGlownaForma::NavigatorSettings() const {
    view::TNavigatorSettings settings;
    settings.Angstroms = Angstroms();
    settings.Width = ClientWidth();
    settings.LogScale = options_.Values().LogAxis;
    settings.LogKind = options_.Values().LogKind();
    settings.ZoomFactor = State.ZoomFactor;
    settings.ScrollStep = State.ScrollStep;
    return settings;
}

void TGlownaForma::ShowLine(int element, int stage, double centre, double halfWidth) {
    if (element < 1 || element > state::kElementCount) return;
    SelectElementFromList(element);
    // Its stage is ticked; the other boxes stay as they are.
    QCheckBox* const boxes[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5};
    if (stage >= 1 && stage <= 5) boxes[stage - 1]->setChecked(true);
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

void TGlownaForma::FormMouseDown(int x, int) {
    // The old mark goes with the scale band it lies on.
    if (State.SelectionReady) DrawScale();
    navigation_->BeginSelection(x, SelectionMarkRow());
}

void TGlownaForma::FormMouseUp(int x, int) { navigation_->EndSelection(x, SelectionMarkRow()); }
