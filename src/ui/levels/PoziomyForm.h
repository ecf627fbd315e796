#pragma once

#include "render/LevelDiagram.h"
#include "render/PicturePage.h"
#include "ui/lesson/LessonPicture.h"
#include "ui/levels/PoziomyFormUi.h"

class TGlownaForma;

// "Poziomy energetyczne": the level diagram of an element in one ionisation stage — its levels
// as strokes on an energy axis in eV up to the ionisation limit, the lines of a wavelength range
// as arrows between them in the colours of their wavelengths (render::LayOutLevelDiagram). The
// pointer over an arrow names the line; a click on an arrow, or on a line in the comparison
// window or the measured window's peak table, highlights it. The levels come from levels.dat
// beside the catalogue; without it the window says that it has nothing to show. F1 opens its
// help, Esc closes it. Its controls are TPoziomyFormUi, a public base.
class TPoziomyForm : public ui::TExerciseWindow, public TPoziomyFormUi {
    Q_OBJECT

public:
    explicit TPoziomyForm(TGlownaForma* mainWindow);
    ~TPoziomyForm() override;

    // Shows the spectrum of `elementNo` in `stage` ('1'..'5') with the line at `wavelengthA`
    // highlighted; the range moves to hold the line when it lies outside.
    void ShowLine(int elementNo, char stage, double wavelengthA, bool absorption);
    const render::TLevelDiagram& Diagram() const { return diagram_; }

private:
    // The building of the window: its controls in the order Tab visits them, their layout, and
    // the wiring of each to its handler.
    void MakeControls();
    void LayOut();
    void Wire();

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
