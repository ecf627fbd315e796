#pragma once

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace ui {
class TSpectrumView;
}  // namespace ui

// The comparison window's controls, as a form designer would list them, row by row as they stand
// and in the order Tab visits them: each with what it is for the person and the handler of
// TPorownanieForm it runs (→). The window makes them and holds them (a public base, so that the
// tests reach them as the window's own). The strips' rows of controls are not here: they come
// and go with the strips (TComparisonStrip, TMeasuredStrip).
struct TPorownanieFormUi {
    // --- The view's row ---
    QPushButton* WidzialneButton = nullptr;  // "Widmo widzialne" (pair) → ShowVisibleBand
    QPushButton* PelneButton = nullptr;  // "Pełny zakres" of all strips (pair) → ShowFullRange
    QPushButton* PowiekszButton = nullptr;  // "Powiększ" → ZoomIn
    QPushButton* ZmniejszButton = nullptr;  // "Zmniejsz" → ZoomOut
    QPushButton* LewoButton = nullptr;      // "◀", repeats → ScrollLeft
    QPushButton* PrawoButton = nullptr;     // "▶", repeats → ScrollRight
    QPushButton* KopiujButton = nullptr;    // "Kopiuj obraz" → CopyImage
    QPushButton* ZapiszButton = nullptr;    // "Zapisz obraz…": PNG, SVG or PDF → SavePicture
    QPushButton* DrukujButton = nullptr;    // "Drukuj…" → PrintPicture
    QPushButton* WyczyscButton = nullptr;   // "Wyczyść": afresh from the main window → Clear

    // --- The picture's row ---
    QRadioButton* EmisjaButton = nullptr;     // "Emisja" (pair) → Repaint
    QRadioButton* AbsorpcjaButton = nullptr;  // "Absorpcja" (pair): enables GazCombo, WszystkieBox
    // In absorption: which lines the gas absorbs, by the lower level of each line (a cold gas
    // from the ground level only, a warm one up to a few eV), or, for a star's photosphere, its
    // strongest lines. → Repaint
    QComboBox* GazCombo = nullptr;
    QCheckBox* KolorBox = nullptr;  // "Kolory", the colour switch; enables KrawedzieBox → Repaint
    QCheckBox* KrawedzieBox = nullptr;    // "Ciemniejsze brzegi" (edges of visibility) → Repaint
    QLabel* NaswietlenieLabel = nullptr;  // "Naświetlenie:", the buddy of the slider
    QSlider* NaswietlenieSlider = nullptr;  // the exposure of every strip → Repaint

    // --- Which lines the strips show ---
    // In absorption: every line, as the negative of the emission picture, instead of the lines a
    // cool gas absorbs; disables GazCombo. → Repaint
    QCheckBox* WszystkieBox = nullptr;
    // "tylko linie silniejsze niż … % najsilniejszej", per element and stage. → Repaint
    QCheckBox* SilniejszeBox = nullptr;
    QSpinBox* ProcentSpin = nullptr;        // the percentage → Repaint while SilniejszeBox is on
    QLabel* NajsilniejszejLabel = nullptr;  // "najsilniejszej", after the percentage
    QPushButton* ZrodlaButton = nullptr;    // "Źródła światła", opens ZrodlaMenu
    QMenu* ZrodlaMenu = nullptr;            // one item a light source → ApplyLightSource

    // --- The stack ---
    QPushButton* DodajButton = nullptr;  // "Dodaj pierwiastek", under the strips → AddStrip
    ui::TSpectrumView* Picture =
        nullptr;                     // labels, strips, scale; pointer → StackMouseDown/Move/Up
    QGroupBox* OpisGroup = nullptr;  // "Opis linii spektralnych"
    QLabel* OpisLabel = nullptr;     // the line under the pointer
    QLabel* StatusLine = nullptr;    // what a drawing or a command says, the pointer's place
};
