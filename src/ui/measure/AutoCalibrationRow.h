#pragma once

#include <QWidget>
#include <vector>

#include "measure/AutoCalibration.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace ui {

class TCatalogueAccess;

// "Kalibruj automatycznie" with the choice of the lamp ("nie wiem", the usual lamps, the light
// sources that are lamps) and the sentence on how sure the result is. The measured-spectrum
// window embeds it and puts the scale it finds into its calibration points.
class TAutoCalibrationRow : public QWidget {
    Q_OBJECT
public:
    TAutoCalibrationRow(TCatalogueAccess& catalogue, QWidget* parent = nullptr);

    QComboBox* LampaList = nullptr;         // the lamp
    QPushButton* KalibrujButton = nullptr;  // "Kalibruj automatycznie"
    QLabel* PewnoscLabel = nullptr;         // what was found and how sure, or why nothing

    // The chosen lamp; no elements for "nie wiem".
    measure::Lamp ChosenLamp() const;
    // Finds the scale of `profile` (pixels, or the file's own nm when `ownAxis`) from the chosen
    // lamp's lines read through the catalogue access; the sentence is shown.
    measure::AutoCalibrationResult Calibrate(const measure::Spectrum& profile, bool ownAxis);

private:
    TCatalogueAccess& catalogue_;
    std::vector<measure::Lamp> lamps_;  // by the list's rows after "nie wiem"
};

}  // namespace ui
