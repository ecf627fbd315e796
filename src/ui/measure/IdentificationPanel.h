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

// Which elements a calibrated spectrum shows: its peaks (found in the profile, added, removed or
// typed as a list), the threshold and the tolerance, "Rozpoznaj", the ranking, and the lines of
// the selected candidate peak by peak. A window that shows a measured spectrum embeds it and
// gives it the spectrum; the panel reads the catalogue through the reading it was given.
class TIdentificationPanel : public QWidget {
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

    QTableWidget* PikiTable = nullptr;        // λ [nm], height, width
    QPushButton* DodajPikButton = nullptr;    // adds a row to type a wavelength into
    QPushButton* UsunPikButton = nullptr;     // removes the selected peaks
    QLineEdit* ListaEdit = nullptr;           // "404,7; 435,8; …"
    QPushButton* WpiszListeButton = nullptr;  // the typed list replaces the peaks
    // A typed list: the classroom's light sources weigh first (checked), or every element alike.
    QCheckBox* ZrodlaCheckBox = nullptr;
    QDoubleSpinBox* ProgSpin = nullptr;        // threshold, × noise
    QPushButton* ZnajdzPikiButton = nullptr;   // finds the peaks again with the threshold
    QDoubleSpinBox* TolerancjaSpin = nullptr;  // nm; 0 shows "auto"
    QLabel* TolerancjaLabel = nullptr;         // the automatic tolerance
    QPushButton* RozpoznajButton = nullptr;
    QTableWidget* WynikiTable = nullptr;  // the ranking, each row's verdict and reason last
    QTableWidget* LinieTable = nullptr;   // the selected candidate's lines, peak by peak
    QPushButton* KopiujWynikiButton = nullptr;
    QLabel* OpisLabel = nullptr;  // the declared elements with their verdicts, or what went wrong

signals:
    // Enter or a double-click on a ranking row: that element with its stages ticked.
    void addToComparison(int elementNo, std::array<bool, 5> stages);
    // The selected candidate changed (or the ranking it was chosen from): its lines, to be marked
    // over the profile; empty when none is selected.
    void selectedLinesChanged(const std::vector<measure::PeakMatch>& lines);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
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
