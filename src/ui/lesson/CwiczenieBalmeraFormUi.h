#pragma once

#include "ui/lesson/LessonPicture.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The Balmer exercise's controls, as a form designer would list them, in the order they are made:
// each with what it is for the pupil and the handler of TCwiczenieBalmeraForm it runs (→). The
// picture, its three buttons and the status line come from the exercises' shared part
// (ui::TLessonPictureUi). The window makes them and holds them (a public base, so that the tests
// reach them as the window's own).
struct TCwiczenieBalmeraFormUi : ui::TLessonPictureUi {
    // --- The fields ---
    QLineEdit* DlugosciEdit = nullptr;  // the wavelengths, nm; Enter → ObliczClick
    QLineEdit* PoziomyEdit = nullptr;   // the upper levels n, suggested; Enter → ObliczClick
    QRadioButton* PowietrzeButton = nullptr;  // "w powietrzu" (pair) → ObliczClick when typed
    QRadioButton* ProzniaButton = nullptr;    // "w próżni" (pair)
    QPushButton* ObliczButton = nullptr;      // "Oblicz" → ObliczClick
    QPushButton* ZWidmaButton = nullptr;      // "Z widma zmierzonego" → ZWidmaClick
    QLabel* DlugosciLabel = nullptr;          // "Długości fal [nm]:", the buddy of DlugosciEdit
    QLabel* PoziomyLabel = nullptr;           // "Poziomy górne n:", the buddy of PoziomyEdit

    // --- The fit ---
    QTableWidget* TabelaTable = nullptr;   // λ, n, λ in vacuum, x, 1/λ and the residual a line
    QLabel* WynikLabel = nullptr;          // R ± u(R), the differences from R_H and R∞
    QLabel* WyrazWolnyLabel = nullptr;     // the fit with an intercept
    QLabel* PrzewidywanieLabel = nullptr;  // the next lines and the limit
    QPushButton* KopiujTabeleButton = nullptr;  // "Kopiuj tabelę" with the result → clipboard
};
