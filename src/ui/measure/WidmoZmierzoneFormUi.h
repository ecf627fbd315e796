#pragma once

class QBoxLayout;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace ui {
class TAutoCalibrationRow;
class TBandPicture;
class TCatalogueAccess;
class TIdentificationPanel;
class TSpectrumView;
}  // namespace ui

// The measured-spectrum window's controls, each with what it is for the person and the handler of
// TWidmoZmierzoneForm it runs (→); named (objectName) as the tests find them. The window makes
// them through BuildMeasuredForm and holds them as its public members.
struct TWidmoZmierzoneFormUi {
    // --- The row of buttons at the top ---
    QPushButton* OtworzButton = nullptr;  // "Otwórz…": a file through the dialog → OpenWithDialog
    QPushButton* WklejButton = nullptr;  // "Wklej": an image or text from the clipboard → Paste
    // "Charakterystyka przyrządu…": dark and flat frames, the instrument's response
    // → characteristicRequested (ShowCharacteristicWindow)
    QPushButton* CharakterystykaButton = nullptr;
    QPushButton* NaZywoButton = nullptr;      // "Na żywo…": the live spectrometer's window
    QPushButton* KopiujButton = nullptr;      // "Kopiuj widmo" → CopySpectrum
    QPushButton* ZapiszButton = nullptr;      // "Zapisz widmo…" → SaveSpectrum
    QPushButton* ZapiszFitsButton = nullptr;  // "Zapisz jako FITS…" → SaveFits
    QPushButton* PokazButton = nullptr;       // "Pokaż w porównaniu" → ShowInComparison
    QLabel* ZrodloLabel = nullptr;            // what was opened and what its reader noted

    // --- "Zdjęcie widma", shown for a photo or frame only ---
    QGroupBox* ZdjecieGroup = nullptr;
    // A photo or frame with its band, which the pointer draws and tilts → BandChanged
    ui::TBandPicture* ZdjeciePicture = nullptr;
    QSpinBox* SzerokoscBox = nullptr;  // the band's width in the picture's pixels → WidthChanged
    QLabel* NasycenieLabel = nullptr;  // saturated samples of the profile

    // --- "Profil widma" ---
    QPushButton* PelneButton = nullptr;     // "Cały profil" → ShowFullRange
    QPushButton* PowiekszButton = nullptr;  // "Powiększ" → TNavigatedView::ZoomIn
    QPushButton* ZmniejszButton = nullptr;  // "Zmniejsz" → TNavigatedView::ZoomOut
    QPushButton* LewoButton = nullptr;      // "◀", repeats → TNavigatedView::ScrollLeft
    QPushButton* PrawoButton = nullptr;     // "▶", repeats → TNavigatedView::ScrollRight
    // The profile and its scale (→ DrawProfile); a click adds a point, a drag moves one or
    // selects a range → ProfilePressed/Moved/Released; Enter and the arrows without a mouse
    ui::TSpectrumView* ProfilPicture = nullptr;

    // --- "Kalibracja (2–6 punktów)" ---
    QTableWidget* PunktyTable = nullptr;  // the calibration points; a row chooses its point
    QComboBox* LinieList = nullptr;       // reference lines and phosphor bands → ReferenceChosen
    QLineEdit* DlugoscEdit = nullptr;  // a wavelength typed for the chosen point → TypedWavelength
    QPushButton* UstawButton = nullptr;  // "Ustaw": the typed wavelength → TypedWavelength
    QPushButton* UsunButton = nullptr;   // "Usuń punkt" → RemovePoint
    // "Poprawka osi": shift, or shift and stretch, of a wavelength axis → ApplyPoints
    QComboBox* KorektaList = nullptr;
    QLabel* DopasowanieLabel = nullptr;  // the fit: degree, residuals, RMS
    // "Kalibruj automatycznie" with the lamp's choice: the scale from the lamp's pattern, its
    // lines put into the points (which the user may still move or remove)
    // → CalibrateAutomatically
    ui::TAutoCalibrationRow* AutoKalibracja = nullptr;

    // --- "Rozpoznawanie pierwiastków" ---
    // The peaks of the calibrated spectrum and the elements they point to; the chosen
    // candidate's lines are marked over the profile (selectedLinesChanged → selectedLines_).
    ui::TIdentificationPanel* RozpoznaniePanel = nullptr;

    QLabel* StatusLine = nullptr;  // what the last action did, or the value under the pointer
};

// What the window's size is reckoned from: the whole window's layout, the row of buttons, the
// scrolled content and its scroll area.
struct TMeasuredFormFrame {
    QVBoxLayout* Layout = nullptr;
    QHBoxLayout* FileRow = nullptr;
    QWidget* Content = nullptr;
    QScrollArea* Scroll = nullptr;
};

// Makes every control of the measured-spectrum window into `ui` as children of `window`, with
// their texts, names and tips, and lays them out: the buttons, the source's line, the photo, the
// profile and the calibration in a column beside the identification (one under the other where
// the window is too narrow), all scrolled, the status line under them. Nothing is connected.
TMeasuredFormFrame BuildMeasuredForm(QWidget* window, TWidmoZmierzoneFormUi& ui,
                                     ui::TCatalogueAccess& catalogue);
