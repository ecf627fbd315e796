#pragma once

#include "measure/Colour.h"
#include "ui/lesson/BarwaSwiatlaFormUi.h"
#include "ui/lesson/LessonPicture.h"

class TGlownaForma;

// "Ćwiczenie: barwa światła": the colour of a light source from its spectrum — the calibrated
// spectrum of the measured-spectrum window, a black body at a typed temperature, or one of the
// classroom's sources with a known continuous spectrum (a bulb, a halogen lamp, illuminant A,
// daylight D65). It shows the CIE 1931 chromaticity (x, y) for the 2° observer, the correlated
// colour temperature with Duv (or that the light is not near the Planckian locus), a swatch of
// the colour, and the point on the chromaticity diagram with the Planckian locus; it says when
// the spectrum covers too little of 380–780 nm. Enter computes; F1 opens its help. Its controls
// are TBarwaSwiatlaFormUi, a public base.
class TBarwaSwiatlaForm : public ui::TExerciseWindow, public TBarwaSwiatlaFormUi {
    Q_OBJECT

public:
    explicit TBarwaSwiatlaForm(TGlownaForma* mainWindow);
    ~TBarwaSwiatlaForm() override;

    void ObliczClick();
    const measure::SourceColour& Result() const { return colour_; }

private:
    // The building of the window: its controls in the order Tab visits them, their layout, and
    // the wiring of each to its handler.
    void MakeControls();
    void LayOut();
    void Wire();

    void SourceChanged();
    void Show(const measure::SourceColour& colour, const QString& name);
    void Draw(QPainter& painter, int width, int height) const;

    measure::SourceColour colour_;
    QString name_;
};

extern TBarwaSwiatlaForm* BarwaSwiatlaForm;

void ShowColourWindow(TGlownaForma* mainWindow);

constexpr int ColourHelpTopic = 43;
