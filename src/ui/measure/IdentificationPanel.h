#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "catalog/Record.h"
#include "measure/Identify.h"
#include "measure/Peaks.h"
#include "measure/Spectrum.h"

namespace catalog {
class TLevelTable;
}

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ui {

class TCatalogueAccess;

// The identification panel's controls, each with what it is for the person and the handler of
// TIdentificationPanel it runs (→); named (objectName) as the tests find them.
struct TIdentificationPanelUi {
    // --- The peaks ---
    QTableWidget* PikiTable = nullptr;      // λ [nm], height, width; a typed λ → PeaksFromTable
    QPushButton* DodajPikButton = nullptr;  // "Dodaj pik": a row to type a wavelength into
    QPushButton* UsunPikButton = nullptr;   // "Usuń pik": the selected peaks → RemovePeaks
    QLineEdit* ListaEdit = nullptr;         // "404,7; 435,8; …" → TypeList
    QPushButton* WpiszListeButton = nullptr;  // "Wpisz listę": replaces the peaks → TypeList
    // A typed list: the classroom's light sources weigh first (checked), or every element alike.
    QCheckBox* ZrodlaCheckBox = nullptr;
    QDoubleSpinBox* ProgSpin = nullptr;        // threshold, × noise
    QPushButton* ZnajdzPikiButton = nullptr;   // "Znajdź piki" with the threshold → FindPeaks
    QDoubleSpinBox* TolerancjaSpin = nullptr;  // nm; 0 shows "auto" → ShowTolerance
    QLabel* TolerancjaLabel = nullptr;         // the automatic tolerance

    // --- The results ---
    QPushButton* RozpoznajButton = nullptr;  // "Rozpoznaj" → Identify
    // The ranking, each row's verdict and reason last; a row chosen → ShowSelected, Enter or a
    // double-click → AddSelectedToComparison
    QTableWidget* WynikiTable = nullptr;
    QTableWidget* LinieTable = nullptr;         // the selected candidate's lines, peak by peak
    QPushButton* KopiujWynikiButton = nullptr;  // "Kopiuj wyniki": ranking and lines as text
    QLabel* OpisLabel = nullptr;  // the declared elements with their verdicts, or what went wrong
};

// Which elements a calibrated spectrum shows: its peaks (found in the profile, added, removed or
// typed as a list), the threshold and the tolerance, "Rozpoznaj", the ranking, and the lines of
// the selected candidate peak by peak. A window that shows a measured spectrum embeds it and
// gives it the spectrum; the panel reads the catalogue through the reading it was given.
class TIdentificationPanel : public QWidget, public TIdentificationPanelUi {
    Q_OBJECT
public:
    // Hands every record of every element to `take`; false when the reading did not finish (its
    // failure already reported).
    using TReadEveryElement =
        std::function<bool(const std::function<void(int, const catalog::TCatalogRecord&)>& take)>;

    TIdentificationPanel(TReadEveryElement readEveryElement, QWidget* parent = nullptr);
    // Reads through the program's catalogue access (its failure boxes over this panel).
    TIdentificationPanel(TCatalogueAccess& catalogue, QWidget* parent = nullptr);

    // A calibrated spectrum (nm, increasing) and the calibration's RMS in nm: its peaks are found
    // at once with the panel's threshold; the results are cleared.
    void SetSpectrum(const measure::Spectrum& nanometres, double calibrationRms);
    // Adds a peak at a wavelength (a click on the profile): it snaps to no sample, as typed.
    void AddPeak(double nm);

    const measure::PeakSearch& Peaks() const { return search_; }
    const measure::Identification& Result() const { return result_; }
    // The lines of the selected candidate (empty when none is selected).
    std::vector<measure::PeakMatch> SelectedMatches() const;
    // The ranking and the per-peak table as the copy puts them: tab-separated text and CSV.
    QString ResultsText() const;
    QString ResultsCsv() const;

signals:
    // Enter or a double-click on a ranking row: that element with its stages ticked.
    void addToComparison(int elementNo, std::array<bool, 5> stages);
    // The selected candidate changed (or the ranking it was chosen from): its lines, to be marked
    // over the profile; empty when none is selected.
    void selectedLinesChanged(const std::vector<measure::PeakMatch>& lines);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the controls (TIdentificationPanelUi), lays them out and connects them.
    void Build();
    void ConnectControls();
    void FindPeaks();
    void ShowPeaks();
    void PeaksFromTable();
    void TypeList();
    void RemovePeaks();
    void Identify();
    void ShowResult();
    void ShowSelected();
    void AddSelectedToComparison();
    void ShowTolerance();

    TReadEveryElement read_;
    measure::Spectrum spectrum_;
    bool hasSpectrum_ = false;
    double rms_ = 0.0;
    measure::PeakSearch search_;
    std::function<const catalog::TLevelTable*()> levels_;  // levels.dat, when there is one
    measure::Identification result_;
    bool filling_ = false;
};

}  // namespace ui
