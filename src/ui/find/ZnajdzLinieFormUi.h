#pragma once

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The finder's controls, as a form designer would list them, in the order they are made: each
// with what it is for the person and the handler of TZnajdzLinieForm it runs (→). The window
// makes them and holds them (a public base, so that the tests reach them as the window's own).
// A message beside a field or the stages says, in red, what is wrong with it.
struct TZnajdzLinieFormUi {
    // --- The fields ---
    QLineEdit* WavelengthEdit = nullptr;  // the wavelength seen; Enter → SzukajClick, Down → table
    QLabel* WavelengthUnit = nullptr;     // "nm" or "Å", the display unit
    QLabel* WavelengthMessage = nullptr;  // what is wrong with the wavelength
    QLineEdit* ToleranceEdit = nullptr;   // ± around it; Enter → SzukajClick, Down → table
    QLabel* ToleranceUnit = nullptr;      // "nm" or "Å"
    QLabel* ToleranceMessage = nullptr;   // what is wrong with the tolerance
    QLabel* WavelengthLabel = nullptr;    // "&Długość fali:", the buddy of WavelengthEdit
    QLabel* ToleranceLabel = nullptr;     // "&Tolerancja (±):", the buddy of ToleranceEdit

    // --- The stages ---
    QGroupBox* StageGroup = nullptr;         // "Stopnie jonizacji"
    std::array<QCheckBox*, 5> StageBoxes{};  // stages I .. V, all ticked at first
    QLabel* StageMessage = nullptr;          // when no stage is ticked

    // --- The buttons at the right of the fields ---
    QPushButton* SzukajButton = nullptr;        // "Szukaj" → SzukajClick
    QPushButton* KopiujWynikiButton = nullptr;  // "Kopiuj wyniki", once found → KopiujWynikiClick

    // --- The results ---
    // The lines found: header click → SortByColumn, double-click or Enter → ShowLine, Ctrl+C →
    // CopySelectedRows.
    QTableView* ResultTable = nullptr;
    QLabel* StatusLine = nullptr;  // how many lines were found, what was copied or shown
};
