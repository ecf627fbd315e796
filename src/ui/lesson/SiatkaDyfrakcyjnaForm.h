#pragma once

#include <vector>

#include "measure/Grating.h"
#include "ui/lesson/LessonPicture.h"
#include "ui/lesson/SiatkaDyfrakcyjnaFormUi.h"

class TGlownaForma;

// "Ćwiczenie: siatka dyfrakcyjna": the grating equation mλ = d sin θ. The pupil gives the grating
// (lines per mm or its period in µm), the order, the precision of one reading of the goniometer
// and the angles of the lines (the deflection itself, the readings on both sides, or the reading
// of the line and of the zero order; decimal comma or point); the window lists each line's
// wavelength with the uncertainty the reading precision gives it, says which angles are
// impossible, and sends the wavelengths to the Balmer exercise. Enter in a field computes; F1
// opens its help. Its controls are TSiatkaDyfrakcyjnaFormUi, a public base.
class TSiatkaDyfrakcyjnaForm : public ui::TExerciseWindow, public TSiatkaDyfrakcyjnaFormUi {
    Q_OBJECT

public:
    explicit TSiatkaDyfrakcyjnaForm(TGlownaForma* mainWindow);
    ~TSiatkaDyfrakcyjnaForm() override;

    void ObliczClick();
    // The wavelengths of the lines computed, in nm (in air: a grating in a room).
    std::vector<double> Wavelengths() const;

signals:
    // "Wyślij do serii Balmera": the wavelengths, in air.
    void sendToBalmer(const std::vector<double>& nm);

private:
    // The building of the window: its controls in the order Tab visits them, their layout, and
    // the wiring of each to its handler.
    void MakeFields();
    void MakeResults();
    void LayOut();
    void Wire();

    void ReadingChanged();
    // The lines of these readings into the table and lines_; how many have a wavelength.
    int ListLines(double period, measure::AngleReading reading, const std::vector<double>& first,
                  const std::vector<double>& second, double uncertainty);
    QString TableText(bool csv) const;

    std::vector<measure::GratingLine> lines_;
};

extern TSiatkaDyfrakcyjnaForm* SiatkaDyfrakcyjnaForm;

void ShowGratingWindow(TGlownaForma* mainWindow);

constexpr int GratingHelpTopic = 42;
