// The measured-spectrum window's intensity corrections: dark and flat frames under the band,
// the instrument's response, and the FITS for the databases. The computations are the core's
// (measure/DarkFlat, measure/Response, measure/FitsWriter); this is their glue to the window.

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>

#include "measure/DarkFlat.h"
#include "platform/WindowPlacement.h"
#include "ui/measure/CharakterystykaForm.h"
#include "ui/measure/WidmoZmierzoneForm.h"

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

std::string Plain(const QString& text) { return text.toStdString(); }

}  // namespace

measure::Result<std::optional<measure::Frame>> TWidmoZmierzoneForm::CorrectFrame(
    const measure::Measurement& measurement, const std::optional<TFrameFile>& dark,
    const std::optional<TFrameFile>& flat) const {
    if (!measurement.IsTwoDimensional() || (!dark && !flat)) return std::optional<measure::Frame>();
    measure::Result<measure::CorrectedFrame> corrected =
        measure::ApplyDarkFlat(measure::MeasurementFrame(measurement),
                               dark ? &dark->Frame : nullptr, flat ? &flat->Frame : nullptr);
    if (!corrected)
        return measure::Problem{corrected.Message() +
                                " Zmień klatki w oknie „Charakterystyka przyrządu”."};
    return std::optional<measure::Frame>(std::move(corrected.Value().frame));
}

measure::Result<measure::Spectrum> TWidmoZmierzoneForm::ProfileOf(
    const measure::Measurement& measurement, const std::optional<measure::Frame>& corrected,
    const measure::Band& band) const {
    if (corrected) return measure::CorrectedProfile(*corrected, measurement, band);
    return measure::MeasurementProfile(measurement, band);
}

bool TWidmoZmierzoneForm::ApplyFrames(std::optional<TFrameFile> dark,
                                      std::optional<TFrameFile> flat) {
    if (hasData_ && measurement_.IsTwoDimensional()) {
        measure::Result<std::optional<measure::Frame>> frame =
            CorrectFrame(measurement_, dark, flat);
        if (!frame) {
            Refuse(QString::fromStdString(frame.Message()));
            return false;
        }
        measure::Result<measure::Spectrum> taken =
            ProfileOf(measurement_, frame.Value(), lastBand_);
        if (!taken) {
            Refuse(QString::fromStdString(taken.Message()));
            return false;
        }
        corrected_ = std::move(frame).Value();
        profile_ = std::move(taken).Value();
    }
    dark_ = std::move(dark);
    flat_ = std::move(flat);
    if (hasData_ && measurement_.IsTwoDimensional()) {
        RefitAfterBandChange();
        Repaint();
    } else {
        CorrectionsChanged();
    }
    return true;
}

bool TWidmoZmierzoneForm::SetDark(std::optional<TFrameFile> dark) {
    return ApplyFrames(std::move(dark), flat_);
}

bool TWidmoZmierzoneForm::SetFlat(std::optional<TFrameFile> flat) {
    return ApplyFrames(dark_, std::move(flat));
}

void TWidmoZmierzoneForm::SetResponse(std::optional<measure::Response> response,
                                      const QString& name) {
    response_ = std::move(response);
    responseName_ = response_ ? name : QString();
    CorrectionsChanged();
}

std::optional<measure::Spectrum> TWidmoZmierzoneForm::OutputSpectrum() const {
    std::optional<measure::Spectrum> spectrum = Calibrated();
    if (!spectrum || !response_) return spectrum;
    measure::Spectrum kept = measure::ApplyResponse(*spectrum, *response_).Kept();
    // A response that covers nothing of the spectrum leaves nothing to give out.
    if (kept.Size() < measure::kMinPoints) return std::nullopt;
    return kept;
}

measure::SpectrumFacts TWidmoZmierzoneForm::FactsForSaving() const {
    measure::SpectrumFacts facts = measure::FactsOf(measurement_, Plain(OutputBaseName()));
    std::size_t points = 0;
    for (const TPoint& point : calibration_.Points) points += point.HasWavelength() ? 1 : 0;
    measure::NoteCalibration(facts, fit_ ? &*fit_ : nullptr, points, wavelengthAxis_);
    if (measurement_.IsTwoDimensional()) {
        if (dark_) facts.history.push_back("Dark frame subtracted: " + Plain(dark_->Name));
        if (flat_)
            facts.history.push_back("Divided by the normalised flat frame: " + Plain(flat_->Name));
    }
    if (response_) {
        facts.unit = "relative";
        std::string step = "Divided by the instrument response";
        if (!responseName_.isEmpty()) step += ": " + Plain(responseName_);
        if (response_->kelvin > 0.0)
            step += " (lamp " + measure::FormatNumber(response_->kelvin, 0) + " K)";
        facts.history.push_back(step);
        facts.history.push_back("Samples where the response is under 5% of its peak left out");
    }
    return facts;
}

void TWidmoZmierzoneForm::SaveFits() {
    const std::optional<measure::Spectrum> spectrum = OutputSpectrum();
    if (!spectrum) return;
    const measure::Result<std::string> bytes =
        measure::FitsSpectrumBytes(*spectrum, FactsForSaving());
    if (!bytes) {
        Refuse(QString::fromStdString(bytes.Message()));
        return;
    }
    SaveOutput(Utf8("Zapisz jako FITS"), OutputBaseName() + QStringLiteral("-nm.fits"),
               Utf8("Pliki FITS (*.fits *.fit *.fts);;Wszystkie pliki (*)"), bytes.Value());
}

measure::Result<measure::Spectrum> TWidmoZmierzoneForm::CalibratedLike(
    const measure::Measurement& other) const {
    if (other.IsTwoDimensional()) {
        if (!hasData_ || !measurement_.IsTwoDimensional() || !fit_)
            return measure::Problem{
                "Nagranie lampy jest obrazem: najpierw otwórz w oknie „Widmo zmierzone” "
                "zdjęcie lampy spektralnej z tego samego przyrządu, wskaż pasmo i skalibruj "
                "je; nagranie lampy zostanie wzięte wzdłuż tego samego pasma i tą samą skalą."};
        measure::Result<std::optional<measure::Frame>> frame = CorrectFrame(other, dark_, flat_);
        if (!frame) return measure::Problem{frame.Message()};
        measure::Result<measure::Spectrum> taken = ProfileOf(other, frame.Value(), lastBand_);
        if (!taken) return taken;
        return measure::CalibratedSpectrum(taken.Value(), &*fit_);
    }
    measure::Spectrum spectrum = other.spectrum;
    if (spectrum.unit == measure::AxisUnit::Unknown) spectrum.unit = other.suggested;
    if (measure::IsWavelengthUnit(spectrum.unit))
        return measure::CalibratedSpectrum(spectrum, nullptr);
    if (!fit_ || wavelengthAxis_)
        return measure::Problem{
            "Widmo lampy ma oś w pikselach: najpierw skalibruj w oknie „Widmo zmierzone” "
            "widmo lampy spektralnej z tego samego przyrządu."};
    return measure::CalibratedSpectrum(spectrum, &*fit_);
}

void TWidmoZmierzoneForm::ShowCharacteristicWindow() {
    if (!charakterystyka_) {
        charakterystyka_ = new TCharakterystykaForm(this);
        // Beside this window, inside the screen, the window manager's frame counted.
        charakterystyka_->adjustSize();
        if (const QScreen* shown = screen())
            charakterystyka_->move(platform::BesideWindow(frameGeometry(),
                                                          charakterystyka_->size() + QSize(16, 48),
                                                          shown->availableGeometry()));
    }
    charakterystyka_->Refresh();
    charakterystyka_->show();
    charakterystyka_->raise();
    charakterystyka_->activateWindow();
}

void TWidmoZmierzoneForm::CorrectionsChanged() {
    if (charakterystyka_) charakterystyka_->Refresh();
}
