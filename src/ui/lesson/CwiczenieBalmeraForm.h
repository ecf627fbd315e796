#pragma once

#include <vector>

#include "measure/Balmer.h"
#include "ui/lesson/CwiczenieBalmeraFormUi.h"
#include "ui/lesson/LessonPicture.h"

class TGlownaForma;

// "Ćwiczenie: seria Balmera": the pupil types the measured wavelengths of hydrogen's lines (nm,
// decimal comma or point), has them sent from the grating window, or takes them from the peaks of
// the measured-spectrum window's calibrated spectrum; the window suggests the
// upper levels n (editable), fits 1/λ = R (1/2² − 1/n²) by least squares through the origin and
// with an intercept, shows R with its standard uncertainty against R_H and R∞, the plot of 1/λ
// against 1/4 − 1/n² with the line and the residuals, and predicts the next lines and the series
// limit. Wavelengths measured in air are turned into vacuum ones first. Enter in a field
// computes; F1 opens its help. Not modal; it lives as long as the main window. Its controls are
// TCwiczenieBalmeraFormUi, a public base.
class TCwiczenieBalmeraForm : public ui::TExerciseWindow, public TCwiczenieBalmeraFormUi {
    Q_OBJECT

public:
    explicit TCwiczenieBalmeraForm(TGlownaForma* mainWindow);
    ~TCwiczenieBalmeraForm() override;

    // "Oblicz": reads the fields, suggests the levels unless the user typed them, and fits.
    void ObliczClick();
    // Wavelengths from elsewhere (the grating window): typed into the field and fitted, the
    // levels suggested afresh.
    void SetWavelengths(const std::vector<double>& nm, bool air);
    // "Z widma zmierzonego": the peaks of the measured-spectrum window's calibrated spectrum that
    // lie near the Balmer lines n = 3 … 8, fitted as measured in air; the status line says which
    // lines were found and which not, or that there is no calibrated spectrum.
    void ZWidmaClick();
    const measure::BalmerFit& Fit() const { return fit_; }

private:
    // The building of the window: its controls in the order Tab visits them, their layout, and
    // the wiring of each to its handler.
    void MakeFields();
    void MakeResults();
    void LayOut();
    void Wire();

    // The fit shown: the table, the result, the fit with an intercept, the next lines.
    void ShowFit();
    void ShowTable();
    QString ResultText() const;
    QString InterceptText() const;
    QString PredictionText() const;
    void Draw(QPainter& painter, int width, int height) const;
    QString TableText(bool csv) const;

    measure::BalmerFit fit_;
    bool levelsTyped_ = false;
};

extern TCwiczenieBalmeraForm* CwiczenieBalmeraForm;

// The "Ćwiczenie: seria Balmera" command: makes the window on first use, shows and raises it.
void ShowBalmerWindow(TGlownaForma* mainWindow);

constexpr int BalmerHelpTopic = 41;
