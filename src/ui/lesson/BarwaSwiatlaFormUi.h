#pragma once

#include "ui/lesson/LessonPicture.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The colour exercise's controls, as a form designer would list them, in the order they are made:
// each with what it is for the pupil and the handler of TBarwaSwiatlaForm it runs (→). The
// chromaticity diagram, its three buttons and the status line come from the exercises' shared
// part (ui::TLessonPictureUi). The window makes them and holds them (a public base, so that the
// tests reach them as the window's own).
struct TBarwaSwiatlaFormUi : ui::TLessonPictureUi {
    // --- The source ---
    QComboBox* ZrodloList = nullptr;       // the light source → SourceChanged
    QLineEdit* TemperaturaEdit = nullptr;  // the black body's temperature, K; Enter → ObliczClick
    QPushButton* ObliczButton = nullptr;   // "Oblicz" → ObliczClick

    // --- The colour ---
    QLabel* WynikLabel = nullptr;   // x, y, CCT, Duv
    QLabel* UwagaLabel = nullptr;   // coverage, far from the locus, outside the screen's colours
    QLabel* ProbkaLabel = nullptr;  // the swatch, in its brightest form
    QPushButton* KopiujWynikButton = nullptr;  // "Kopiuj wynik" → clipboard
    QLabel* ZrodloLabel = nullptr;             // "Źródło światła:", the buddy of ZrodloList
    QLabel* TemperaturaLabel = nullptr;        // "Temperatura [K]:", the buddy of TemperaturaEdit
};
