#pragma once

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// The grating exercise's controls, as a form designer would list them, in the order they are
// made: each with what it is for the pupil and the handler of TSiatkaDyfrakcyjnaForm it runs (→).
// Enter in any of the fields → ObliczClick. The window makes them and holds them (a public base,
// so that the tests reach them as the window's own).
struct TSiatkaDyfrakcyjnaFormUi {
    // --- The grating and the readings ---
    QComboBox* SiatkaList = nullptr;      // lines per mm, or the period in µm
    QLineEdit* SiatkaEdit = nullptr;      // the grating's number in that form
    QSpinBox* RzadSpin = nullptr;         // the order m
    QLineEdit* NiepewnoscEdit = nullptr;  // the precision of one reading, degrees
    QComboBox* OdczytList = nullptr;      // how the angles were read → ReadingChanged
    QLineEdit* KatyEdit = nullptr;        // the angles (or the first readings)
    QLabel* DrugieLabel = nullptr;        // what DrugieEdit holds, by the way of reading
    QLineEdit* DrugieEdit = nullptr;      // the other side's readings, or the zero order's
    QPushButton* ObliczButton = nullptr;  // "Oblicz" → ObliczClick

    // --- The lines ---
    QTableWidget* TabelaTable = nullptr;        // θ, u(θ), λ, u(λ) and the remarks a line
    QPushButton* WyslijButton = nullptr;        // "Wyślij do serii Balmera" → sendToBalmer
    QPushButton* KopiujTabeleButton = nullptr;  // "Kopiuj tabelę" → clipboard
    QLabel* StatusLine = nullptr;               // what the window and its commands say
};
