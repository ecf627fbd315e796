#pragma once

#include "measure/Colour.h"
#include "ui/lesson/LessonPicture.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TGlownaForma;

// "Ćwiczenie: barwa światła": the colour of a light source from its spectrum — the calibrated
// spectrum of the measured-spectrum window, a black body at a typed temperature, or one of the
// classroom's sources with a known continuous spectrum (a bulb, a halogen lamp, illuminant A,
// daylight D65). It shows the CIE 1931 chromaticity (x, y) for the 2° observer, the correlated
// colour temperature with Duv (or that the light is not near the Planckian locus), a swatch of
// the colour, and the point on the chromaticity diagram with the Planckian locus; it says when
// the spectrum covers too little of 380–780 nm. Enter computes; F1 opens its help.
class TBarwaSwiatlaForm : public ui::TExerciseWindow {
    Q_OBJECT

public:
    explicit TBarwaSwiatlaForm(TGlownaForma* mainWindow);
    ~TBarwaSwiatlaForm() override;

    QComboBox* ZrodloList = nullptr;
    QLineEdit* TemperaturaEdit = nullptr;  // the black body's temperature, K
    QPushButton* ObliczButton = nullptr;
    QLabel* WynikLabel = nullptr;   // x, y, CCT, Duv
    QLabel* UwagaLabel = nullptr;   // coverage, far from the locus
    QLabel* ProbkaLabel = nullptr;  // the swatch
    ui::TLessonPicture* WykresPicture = nullptr;
    QPushButton* KopiujWynikButton = nullptr;
    QPushButton* KopiujObrazButton = nullptr;
    QPushButton* ZapiszObrazButton = nullptr;
    QPushButton* DrukujButton = nullptr;
    QLabel* StatusLine = nullptr;

    void ObliczClick();
    const measure::SourceColour& Result() const { return colour_; }

private:
    void SourceChanged();
    void Show(const measure::SourceColour& colour, const QString& name);
    void Draw(QPainter& painter, int width, int height) const;

    measure::SourceColour colour_;
    QString name_;
};

extern TBarwaSwiatlaForm* BarwaSwiatlaForm;

void ShowColourWindow(TGlownaForma* mainWindow);

constexpr int ColourHelpTopic = 43;
