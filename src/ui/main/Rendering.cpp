// The window's drawing: the scale, the element spectrum, the rainbow, the element's extent and
// the scroll buttons that follow every picture.
#include <QCheckBox>
#include <QFrame>
#include <QSlider>

#include "catalog/ElementRecords.h"
#include "platform/Dialogs.h"
#include "platform/widgets/DescriptionLabel.h"
#include "platform/widgets/LeverSwitch.h"
#include "platform/widgets/RepeatButton.h"
#include "render/Mapping.h"
#include "render/Picture.h"
#include "ui/main/GlownaForma.h"
#include "ui/options/OpcjeForm.h"
#include "view/ScrollState.h"

namespace {

const char* const kExtentFailureText =
    "Nie powiodła się jedna z następujących operacji na pliku z danymi: Open, Seek, Read, Close.";
const char* const kSpectrumFailureText =
    "Nie powiodła się jedna z następujących operacji na pliku z danymi: Open, Seek, Close.";
const char* const kNoLinesStatus =
    "Brak linii do wyświetlenia przy takim wyborze typu linii i zakresu spektrum.";
const char* const kNoLinesDescription =
    "Brak linii do wyświetlenia przy takim wyborze typu linii i zakresu spektrum.  Spróbuj "
    "zwiększyć zakres (czyli zmniejszyć spektrum) lub wybrać więcej typów linii pierwiastka.";
const char* const kLinesDescription =
    "Najedź na jedną z widocznych linii spektralnych w celu uzyskania dalszych informacji";

}  // namespace

bool TGlownaForma::Angstroms() const { return OpcjeForm && OpcjeForm->ScaleUnits() == 1; }

render::TAxisView TGlownaForma::AxisView() const {
    return {State.ViewLo, State.ViewHi, ClientWidth(), State.LogScale, State.LogKind};
}

render::TPictureSettings TGlownaForma::PictureSettings() const {
    // Every renderer reads the controls without giving events a turn in between, so a snapshot
    // taken when a picture starts holds what each step of it would have read.
    render::TPictureSettings settings;
    settings.ElementNo = State.ElementNo;
    settings.Stages.Ticked = {CheckBox1->isChecked(), CheckBox2->isChecked(),
                              CheckBox3->isChecked(), CheckBox4->isChecked(),
                              CheckBox5->isChecked()};
    settings.View = AxisView();
    settings.Angstroms = Angstroms();
    settings.UnitSuffix = QString::fromStdString(State.UnitSuffix);
    settings.Exposure = TrackBar2->value();
    settings.ColourOn = RxSwitch1->isStateOn();
    if (OpcjeForm) {
        settings.DarkerEdges = OpcjeForm->DarkerEdges();
        settings.ScaleColor = OpcjeForm->ScaleColor();
    }
    return settings;
}

render::TBand TGlownaForma::SpectrumBand() const {
    return {SpeedBar->height(), Panel1->y() - State.ScaleBandHeight};
}

render::TBand TGlownaForma::ScaleBand() const {
    return {Panel1->y() - State.ScaleBandHeight, Panel1->y()};
}

void TGlownaForma::ReportReadFailure(catalog::ReadOutcome outcome, const char* failureText,
                                     platform::Buttons buttons, platform::Icon icon) {
    if (outcome == catalog::ReadOutcome::OsError) {
        ReportFileError();
        platform::Terminate(1);
    } else if (outcome == catalog::ReadOutcome::Failed) {
        platform::MessageBox(QStringLiteral("File Error"), QString::fromUtf8(failureText), buttons,
                             icon, this);
    }
}

void TGlownaForma::DrawScale() {
    render::PaintScale(Canvas, PictureSettings(), ScaleBand(), width());
}

bool TGlownaForma::ReadElementPicture(const render::TPictureSettings& settings,
                                      render::ColumnTable& columns, render::TElementPass& pass) {
    if (!ReloadCatalogueIfChanged()) return false;
    pass = render::ComputeElementPicture(settings, catalog::CatalogueRecords(State.ElementIndex),
                                         columns);
    if (pass.Read == catalog::ReadOutcome::Done) return true;
    ReportReadFailure(pass.Read, kSpectrumFailureText, platform::Buttons::OkCancel,
                      platform::Icon::None);
    // The system's error has ended the program already; any other failure ends it here.
    if (pass.Read == catalog::ReadOutcome::Failed) platform::Terminate(1);
    return false;
}

void TGlownaForma::DrawElementSpectrum() {
    const render::TPictureSettings settings = PictureSettings();
    shownPicture_ = settings;
    render::PaintScale(Canvas, settings, ScaleBand(), width());
    render::TElementPass pass;
    if (!ReadElementPicture(settings, State.Columns, pass)) return;
    render::PaintColumns(Canvas, pass.Colours, SpectrumBand());
    const bool any = pass.Summary.AnyLines();
    SetStatusText(any ? QStringLiteral("OK.") : QString::fromUtf8(kNoLinesStatus));
    RxLabel1->setText(QString::fromUtf8(any ? kLinesDescription : kNoLinesDescription));
    NoteCatalogueReload();
    UpdateScrollButtons();
}

void TGlownaForma::DrawRainbow() {
    const render::TPictureSettings settings = PictureSettings();
    shownPicture_ = settings;
    render::PaintScale(Canvas, settings, ScaleBand(), width());
    render::PaintColumns(Canvas, render::RainbowColours(settings), SpectrumBand());
    UpdateScrollButtons();
}

std::optional<render::TExtent> TGlownaForma::ReadElementExtent(int elementNo) {
    if (!ReloadCatalogueIfChanged()) return std::nullopt;
    render::TExtentAccumulator extent;
    const catalog::ReadOutcome read =
        catalog::ReadElementRecords(State.ElementIndex, elementNo,
                                    [&extent](const catalog::TCatalogRecord& r) { extent.Add(r); });
    ReportReadFailure(read, kExtentFailureText, platform::Buttons::Ok, platform::Icon::Information);
    // After any other failure inside the reading the extent goes on with what was found so far.
    if (read == catalog::ReadOutcome::OsError) return std::nullopt;
    return extent.Finish(Angstroms());
}

void TGlownaForma::LoadElementExtent() {
    const std::optional<render::TExtent> full = ReadElementExtent(State.ElementNo);
    if (!full) return;
    State.FullLo = full->FullLo;
    State.FullHi = full->FullHi;
}

void TGlownaForma::UpdateScrollButtons() {
    const view::TScrollButtons buttons = view::ScrollButtonsFor(
        State.ViewLo, State.ViewHi, State.FullLo, State.FullHi, State.SpectrumMode, Angstroms());
    ScRightButton->setEnabled(buttons.RightEnabled);
    ScLeftButton->setEnabled(buttons.LeftEnabled);
}
