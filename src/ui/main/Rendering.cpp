// The window's drawing: the scale, the element spectrum, the rainbow, the element's extent and
// the scroll buttons that follow every picture.
#include <QCheckBox>
#include <QFrame>
#include <QSlider>
#include <memory>

#include "catalog/Reader.h"
#include "platform/Dialogs.h"
#include "platform/widgets/DescriptionLabel.h"
#include "platform/widgets/LeverSwitch.h"
#include "platform/widgets/RepeatButton.h"
#include "render/Mapping.h"
#include "render/ScaleTicks.h"
#include "render/ScrollState.h"
#include "render/Spectrum.h"
#include "render/SpectrumColor.h"
#include "ui/main/GlownaForma.h"
#include "ui/options/OpcjeForm.h"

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

TGlownaForma::ElementRead TGlownaForma::ReadElementRecords(
    const std::function<void(const catalog::TCatalogRecord&)>& take) {
    if (!ReloadCatalogueIfChanged()) return ElementRead::Ended;
    catalog::CatalogReader reader;
    try {
        const catalog::RecordRange range =
            catalog::ElementRecordRange(State.ElementIndex, State.ElementNo);
        if (reader.Open() != catalog::ReadStatus::Ok ||
            reader.SeekToRecord(range.first) != catalog::ReadStatus::Ok) {
            ReportFileError();
            platform::Terminate(1);
            return ElementRead::Ended;
        }
        auto record = std::make_unique<catalog::TCatalogRecord>();
        for (std::int32_t n = 0; n < range.Count(); ++n) {
            std::size_t got = 0;
            if (reader.Read(*record, &got) != catalog::ReadStatus::Ok) {
                ReportFileError();
                platform::Terminate(1);
                return ElementRead::Ended;
            }
            // A file cut short since the scan has no more records for this element; counting the
            // buffer again would invent lines.
            if (got < catalog::TCatalogRecord::kSize) break;
            take(*record);
        }
        reader.Close();
        return ElementRead::Done;
    } catch (const std::exception&) {
        reader.Close();
        return ElementRead::Failed;
    }
}

void TGlownaForma::DrawScale() {
    const QString unit = QString::fromStdString(State.UnitSuffix);
    render::TScaleInput input;
    input.ViewLo = State.ViewLo;
    input.ViewHi = State.ViewHi;
    input.ClientWidth = ClientWidth();
    input.OuterWidth = width();
    input.LogScale = State.LogScale;
    input.LogKind = State.LogKind;
    input.PanelTop = Panel1->y();
    input.BandHeight = State.ScaleBandHeight;
    input.UnitSuffix = unit;
    const render::TScaleLayout layout =
        render::LayOutScale(input, [this](const QString& text) { return Canvas.TextWidth(text); });

    Canvas.Brush.Color = render::clBlack;
    Canvas.Pen.Color = render::clBlack;
    Canvas.Rectangle(0, layout.BandTop, layout.BandRight, layout.BandBottom);
    const render::TColor colour = OpcjeForm ? OpcjeForm->ScaleColor() : render::clYellow;
    Canvas.Font.Color = colour;
    Canvas.Pen.Color = colour;
    Canvas.TextOut(layout.UnitX, layout.UnitY, unit);
    Canvas.MoveTo(0, layout.AxisY);
    Canvas.LineTo(layout.AxisEndX, layout.AxisY);
    for (const render::TScaleTick& tick : layout.Ticks) {
        Canvas.MoveTo(tick.X, tick.YTop);
        Canvas.LineTo(tick.X, tick.YEnd);
        if (tick.Labelled) Canvas.TextOut(tick.Label.X, tick.Label.Y, tick.Label.Text);
    }
}

void TGlownaForma::DrawColumn(int x, render::TColor colour) {
    Canvas.Pen.Color = colour;
    Canvas.MoveTo(x, SpeedBar->height());
    Canvas.LineTo(x, Panel1->y() - State.ScaleBandHeight);
}

void TGlownaForma::DrawElementSpectrum() {
    DrawScale();
    const render::TAxisView view = AxisView();
    const bool angstroms = Angstroms();
    render::TStageSelection stages;
    stages.Ticked = {CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked(),
                     CheckBox4->isChecked(), CheckBox5->isChecked()};
    render::TColumnAccumulator columns(State.Columns, view, stages, angstroms);
    const render::TSpectrumColor spectrum;

    switch (ReadElementRecords([&columns](const catalog::TCatalogRecord& r) { columns.Add(r); })) {
        case ElementRead::Done:
            break;
        case ElementRead::Ended:
            return;
        case ElementRead::Failed:
            platform::MessageBox(QStringLiteral("File Error"),
                                 QString::fromUtf8(kSpectrumFailureText),
                                 platform::Buttons::OkCancel, platform::Icon::None, this);
            platform::Terminate(1);
            return;
    }

    const render::TBrightnessSummary summary =
        render::ComputeBrightness(State.Columns, TrackBar2->value());
    const double pxPerUnit = columns.PxPerUnitOfPass();
    for (int x = 0; x < state::kColumnCount; ++x) {
        const state::TLinia& column = State.Columns[x];
        render::TColor colour = render::clBlack;
        if (column.Brightness != 0) {
            const render::TColourWavelength at =
                render::ElementColumnWavelength(view, pxPerUnit, x, angstroms);
            int r = 0, g = 0, b = 0;
            render::WavelengthToColor(spectrum, r, g, b, column.Brightness, at.Wavelength,
                                      at.ViewLo, at.ViewHi, RxSwitch1->isStateOn(),
                                      OpcjeForm->DarkerEdges());
            colour = render::StrokeColour(r, g, b);
        }
        DrawColumn(x, colour);
    }

    if (summary.AnyLines()) {
        SetStatusText(QStringLiteral("OK."));
        RxLabel1->setText(QString::fromUtf8(kLinesDescription));
    } else {
        SetStatusText(QString::fromUtf8(kNoLinesStatus));
        RxLabel1->setText(QString::fromUtf8(kNoLinesDescription));
    }
    NoteCatalogueReload();
    UpdateScrollButtons();
}

void TGlownaForma::DrawRainbow() {
    DrawScale();
    const render::TSpectrumColor spectrum;
    const render::TAxisView view = AxisView();
    const bool angstroms = Angstroms();
    for (int x = 0; x < state::kColumnCount; ++x) {
        const render::TColourWavelength at = render::RainbowColumnWavelength(view, x, angstroms);
        int r = 0, g = 0, b = 0;
        render::WavelengthToColor(spectrum, r, g, b, 100.0, at.Wavelength, at.ViewLo, at.ViewHi,
                                  RxSwitch1->isStateOn(), OpcjeForm->DarkerEdges());
        DrawColumn(x, render::StrokeColour(r, g, b));
    }
    UpdateScrollButtons();
}

void TGlownaForma::LoadElementExtent() {
    render::TExtentAccumulator extent;
    switch (ReadElementRecords([&extent](const catalog::TCatalogRecord& r) { extent.Add(r); })) {
        case ElementRead::Done:
            break;
        case ElementRead::Ended:
            return;
        case ElementRead::Failed:
            // The extent goes on with what was found so far.
            platform::MessageBox(QStringLiteral("File Error"),
                                 QString::fromUtf8(kExtentFailureText), platform::Buttons::Ok,
                                 platform::Icon::Information, this);
            break;
    }
    const render::TExtent full = extent.Finish(Angstroms());
    State.FullLo = full.FullLo;
    State.FullHi = full.FullHi;
}

void TGlownaForma::UpdateScrollButtons() {
    const render::TScrollButtons buttons = render::ScrollButtonsFor(
        State.ViewLo, State.ViewHi, State.FullLo, State.FullHi, State.SpectrumMode, Angstroms());
    ScRightButton->setEnabled(buttons.RightEnabled);
    ScLeftButton->setEnabled(buttons.LeftEnabled);
}
