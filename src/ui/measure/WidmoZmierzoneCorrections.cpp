// The measured-spectrum window's intensity corrections: dark and flat frames under the band and
// the instrument's response, as the "Charakterystyka przyrządu" window sets them, and another
// recording of the same instrument taken as this one. The computations are the core's
// (measure/DarkFlat, measure/Response); this is their glue to the window. What the corrections
// give out (the spectrum divided, its facts, the FITS) is with the window's other output.

#include "measure/DarkFlat.h"
#include "ui/measure/WidmoZmierzoneForm.h"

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

void TWidmoZmierzoneForm::CorrectionsChanged() { emit correctionsChanged(); }
