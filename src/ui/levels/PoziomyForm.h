#pragma once

#include "render/LevelDiagram.h"
#include "render/PicturePage.h"
#include "ui/lesson/LessonPicture.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class TGlownaForma;

namespace ui {
class TSpectrumView;
}

// "Poziomy energetyczne": the level diagram of an element in one ionisation stage — its levels
// as strokes on an energy axis in eV up to the ionisation limit, the lines of a wavelength range
// as arrows between them in the colours of their wavelengths (render::LayOutLevelDiagram). The
// pointer over an arrow names the line; a click on an arrow, or on a line in the comparison
// window or the measured window's peak table, highlights it. The levels come from levels.dat
// beside the catalogue; without it the window says that it has nothing to show. F1 opens its
// help, Esc closes it.
class TPoziomyForm : public ui::TExerciseWindow {
    Q_OBJECT

public:
    explicit TPoziomyForm(TGlownaForma* mainWindow);
    ~TPoziomyForm() override;

    QComboBox* PierwiastekCombo = nullptr;  // the element, by atomic number
    QComboBox* StopienCombo = nullptr;      // I .. V
    QDoubleSpinBox* OdSpin = nullptr;       // the range's ends in nm
    QDoubleSpinBox* DoSpin = nullptr;
    ui::TSpectrumView* Picture = nullptr;
    QLabel* OpisLabel = nullptr;  // the line under the pointer or highlighted
    QLabel* StatusLine = nullptr;
    QPushButton* KopiujButton = nullptr;
    QPushButton* ZapiszButton = nullptr;

    // Shows the spectrum of `elementNo` in `stage` ('1'..'5') with the line at `wavelengthA`
    // highlighted; the range moves to hold the line when it lies outside.
    void ShowLine(int elementNo, char stage, double wavelengthA, bool absorption);
    const render::TLevelDiagram& Diagram() const { return diagram_; }

private:
    void Redraw();
    void PointerMoved(int x, int y);
    void PointerPressed(int x, int y);
    QString Caption() const;
    render::TPicturePage PicturePage();

    TGlownaForma* main_ = nullptr;
    render::TLevelDiagram diagram_;
    double highlightA_ = 0.0;
    bool absorption_ = false;
};

extern TPoziomyForm* PoziomyForm;

void ShowLevelsWindow(TGlownaForma* mainWindow);

// A line clicked in another window: shown on the level diagram when the window is open.
void ShowLineOnLevelDiagram(int elementNo, char stage, double wavelengthA, bool absorption);

constexpr int LevelsHelpTopic = 48;
