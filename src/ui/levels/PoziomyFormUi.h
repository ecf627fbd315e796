#pragma once

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace ui {
class TSpectrumView;
}  // namespace ui

// The level diagram's controls, as a form designer would list them, in the order they are made:
// each with what it is for the person and the handler of TPoziomyForm it runs (→). The window
// makes them and holds them (a public base, so that the tests reach them as the window's own).
struct TPoziomyFormUi {
    // --- What is shown ---
    QComboBox* PierwiastekCombo = nullptr;  // the element, by atomic number → a new diagram
    QComboBox* StopienCombo = nullptr;      // the stage I .. V → a new diagram
    QDoubleSpinBox* OdSpin = nullptr;       // the lines' range from, nm → Redraw
    QDoubleSpinBox* DoSpin = nullptr;       // to, nm → Redraw

    // --- The diagram ---
    ui::TSpectrumView* Picture = nullptr;  // levels and arrows; pointer → PointerMoved/Pressed
    QLabel* OpisLabel = nullptr;           // the line under the pointer or highlighted
    QLabel* StatusLine = nullptr;          // what the diagram holds, what a command did
    QPushButton* KopiujButton = nullptr;   // "Kopiuj obraz" → clipboard
    QPushButton* ZapiszButton = nullptr;   // "Zapisz obraz…": PNG, SVG or PDF
};
