#pragma once

#include <vector>

#include "measure/Grating.h"
#include "ui/lesson/LessonPicture.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TGlownaForma;

// "Ćwiczenie: siatka dyfrakcyjna": the grating equation mλ = d sin θ. The pupil gives the grating
// (lines per mm or its period in µm), the order, the precision of one reading of the goniometer
// and the angles of the lines (the deflection itself, the readings on both sides, or the reading
// of the line and of the zero order; decimal comma or point); the window lists each line's
// wavelength with the uncertainty the reading precision gives it, says which angles are
// impossible, and sends the wavelengths to the Balmer exercise. Enter in a field computes; F1
// opens its help.
class TSiatkaDyfrakcyjnaForm : public ui::TExerciseWindow {
    Q_OBJECT

public:
    explicit TSiatkaDyfrakcyjnaForm(TGlownaForma* mainWindow);
    ~TSiatkaDyfrakcyjnaForm() override;

    QComboBox* SiatkaList = nullptr;  // lines per mm, or the period in µm
    QLineEdit* SiatkaEdit = nullptr;
    QSpinBox* RzadSpin = nullptr;
    QLineEdit* NiepewnoscEdit = nullptr;  // one reading, degrees
    QComboBox* OdczytList = nullptr;      // how the angles were read (measure::AngleReading)
    QLineEdit* KatyEdit = nullptr;        // the angles (or the first readings)
    QLabel* DrugieLabel = nullptr;
    QLineEdit* DrugieEdit = nullptr;  // the other side's readings, or the zero order's
    QPushButton* ObliczButton = nullptr;
    QTableWidget* TabelaTable = nullptr;
    QPushButton* WyslijButton = nullptr;  // to the Balmer exercise
    QPushButton* KopiujTabeleButton = nullptr;
    QLabel* StatusLine = nullptr;

    void ObliczClick();
    // The wavelengths of the lines computed, in nm (in air: a grating in a room).
    std::vector<double> Wavelengths() const;

signals:
    // "Wyślij do serii Balmera": the wavelengths, in air.
    void sendToBalmer(const std::vector<double>& nm);

private:
    void ReadingChanged();
    QString TableText(bool csv) const;

    std::vector<measure::GratingLine> lines_;
};

extern TSiatkaDyfrakcyjnaForm* SiatkaDyfrakcyjnaForm;

void ShowGratingWindow(TGlownaForma* mainWindow);

constexpr int GratingHelpTopic = 42;
