// The window's drawing: the scale, the element spectrum, the rainbow, the element's extent and
// the scroll buttons that follow every picture.
#include <QCheckBox>
#include <QFrame>
#include <QSlider>

#include "platform/Dialogs.h"
#include "platform/widgets/DescriptionLabel.h"
#include "platform/widgets/LeverSwitch.h"
#include "platform/widgets/RepeatButton.h"
#include "render/Mapping.h"
#include "render/Picture.h"
#include "ui/NavigatedView.h"
#include "ui/main/GlownaForma.h"
#include "view/ScrollState.h"

namespace {

// Shown on the status line after an element picture that has no lines in it, where a picture that
// has lines shows "OK." instead.
const char* const kNoLinesStatus =
    "Brak linii do wyświetlenia przy takim wyborze typu linii i zakresu spektrum.";
// Goes to the description box in that same case, in place of kLinesDescription.
const char* const kNoLinesDescription =
    "Brak linii do wyświetlenia przy takim wyborze typu linii i zakresu spektrum.  Spróbuj "
    "zwiększyć zakres (czyli zmniejszyć spektrum) lub wybrać więcej typów linii pierwiastka.";
const char* const kLinesDescription =
    "Najedź na jedną z widocznych linii spektralnych w celu uzyskania dalszych informacji";

}  // namespace

bool TGlownaForma::Angstroms() const { return options_.Values().Angstroms; }

// The visible range comes from State, the width from the client area, and the choice and kind of
// logarithmic axis from the options.
render::TAxisView TGlownaForma::AxisView() const {
    const state::TOptionValues& options = options_.Values();
    return {State.ViewLo, State.ViewHi, ClientWidth(), options.LogAxis, options.LogKind()};
}

render::TPictureSettings TGlownaForma::PictureSettings() const {
    // Every renderer reads the controls without giving events a turn in between, so a snapshot
    // taken when a picture starts holds what each step of it would have read.
    render::TPictureSettings settings;
    settings.ElementNo = State.ElementNo;
    // One flag for each ion-stage check box, in order from CheckBox1 to CheckBox5.
    settings.Stages.Ticked = {CheckBox1->isChecked(), CheckBox2->isChecked(),
                              CheckBox3->isChecked(), CheckBox4->isChecked(),
                              CheckBox5->isChecked()};
    settings.View = AxisView();
    settings.Angstroms = Angstroms();
    settings.UnitSuffix = QString::fromStdString(State.UnitSuffix);
    // The slider runs from 0 to 100 and starts at 50.
    settings.Exposure = TrackBar2->value();
    settings.ColourOn = RxSwitch1->isStateOn();
    settings.DarkerEdges = options_.Values().DarkerEdges;
    settings.ScaleColor = render::FromQColor(options_.Values().ScaleColor);
    return settings;
}

// Runs from the bottom of the tool bar down to the top of the scale band. With the tool bar 66
// high, Panel1 at y 198 and a scale band h high, the spectrum takes rows 66 to 198 - h.
render::TBand TGlownaForma::SpectrumBand() const {
    return {SpeedBar->height(), Panel1->y() - State.ScaleBandHeight};
}

// The scale band lies directly on top of the bottom panel.
render::TBand TGlownaForma::ScaleBand() const {
    return {Panel1->y() - State.ScaleBandHeight, Panel1->y()};
}

// Paints only the scale and leaves shownPicture_ as it was.
void TGlownaForma::DrawScale() {
    render::PaintScale(Canvas(), PictureSettings(), ScaleBand(), width());
}

void TGlownaForma::DrawElementSpectrum() {
    const render::TPictureSettings settings = PictureSettings();
    // Records the settings of the picture on screen. The saved and printed page takes its caption
    // colour from them.
    shownPicture_ = settings;
    render::PaintScale(Canvas(), settings, ScaleBand(), width());
    render::TElementPass pass;
    // When the catalogue read fails, the scale stays painted and the status, description and
    // scroll buttons keep what they showed before.
    if (!catalogue_.ReadElementPicture(settings, State.Columns, pass)) return;
    render::PaintColumns(Canvas(), pass.Colours, SpectrumBand());
    const bool any = pass.Summary.AnyLines();
    SetStatusText(any ? QStringLiteral("OK.") : QString::fromUtf8(kNoLinesStatus));
    RxLabel1->setText(QString::fromUtf8(any ? kLinesDescription : kNoLinesDescription));
    catalogue_.NoteReload();
    UpdateScrollButtons();
}

void TGlownaForma::DrawRainbow() {
    const render::TPictureSettings settings = PictureSettings();
    shownPicture_ = settings;
    render::PaintScale(Canvas(), settings, ScaleBand(), width());
    // The rainbow leaves the status line and the description box as they were.
    render::PaintColumns(Canvas(), render::RainbowColours(settings), SpectrumBand());
    UpdateScrollButtons();
}

void TGlownaForma::LoadElementExtent() {
    const std::optional<render::TExtent> full =
        catalogue_.ReadElementExtent(State.ElementNo, Angstroms());
    // With no extent read, the navigator keeps its previous full range.
    if (!full) return;
    navigator_.SetFullRange({full->FullLo, full->FullHi});
}

void TGlownaForma::UpdateScrollButtons() { navigation_->UpdateScrollButtons(Angstroms()); }
