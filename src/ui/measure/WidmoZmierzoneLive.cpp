// The measured-spectrum window's side of the live spectrometer: the live profile taken as the
// window's spectrum, its calibration kept.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "measure/Spectrum.h"
#include "ui/measure/BandPicture.h"
#include "ui/measure/IdentificationPanel.h"
#include "ui/measure/WidmoZmierzoneForm.h"

void TWidmoZmierzoneForm::ShowLive(const measure::Spectrum& profile, const QString& name,
                                   bool peaks, bool identify) {
    if (profile.Size() < measure::kMinPoints) return;
    // Points on a pixel axis stay on the band; those of a wavelength axis mean nothing here.
    const bool keepPoints = hasData_ && !wavelengthAxis_;
    const bool sameAxis = keepPoints && !measurement_.IsTwoDimensional() &&
                          profile_.unit == measure::AxisUnit::Pixel &&
                          profile_.Size() == profile.Size();
    measurement_ = measure::Measurement();
    measurement_.spectrum = profile;
    measurement_.format = "na żywo";
    hasData_ = true;
    name_ = name;
    path_.clear();
    profile_ = profile;
    wavelengthAxis_ = false;
    if (!keepPoints) {
        calibration_.Points.clear();
        calibration_.Selected = -1;
    }
    if (ZdjeciePicture->HasImage()) ZdjeciePicture->Clear();
    ZdjecieGroup->setVisible(false);
    if (!sameAxis) {
        // Another source or band: nothing found on the old spectrum stays on screen.
        if (identified_) RozpoznaniePanel->SetSpectrum(measure::Spectrum{}, 0.0);
        identified_.reset();
        navigator_.SetFullRange({profile_.x.front(), profile_.x.back()});
        navigator_.ShowFullRange();
        navigator_.ClearSelection();
        StatusLine->setText(calibration_.Points.empty()
                                ? QStringLiteral("Kliknij przy szczytach znanych linii, żeby "
                                                 "dodać punkty kalibracji (2–6).")
                                : QString());
    }
    ZrodloLabel->setText(name_ + QStringLiteral(" — na żywo, ") +
                         QString::fromStdString(measure::CountWithNoun(profile_.Size(), "punkt",
                                                                       "punkty", "punktów")) +
                         QStringLiteral(", px"));
    // The fit follows the new profile; the identification only when asked (it reads the whole
    // catalogue).
    liveQuiet_ = !peaks && !identify;
    RefitAfterBandChange();
    liveQuiet_ = false;
    if (identify && fit_) RozpoznaniePanel->RozpoznajButton->click();
    Repaint();
}
