/*
 * Turns a measured spectrum, or a typed list of wavelengths, into peaks, matches them against the
 * catalogue's lines, and shows the ranked elements and the chosen element's lines. SetSpectrum
 * stores the spectrum and calls FindPeaks. FindPeaks or TypeList fill search_, and ShowPeaks
 * mirrors search_ into PikiTable. Edits in that table flow back through PeaksFromTable; filling_
 * keeps the panel's own writes from being read back as edits. Identify reads the catalogue through
 * read_ into a LineTable and runs measure::Identify into result_. ShowResult fills WynikiTable and
 * selects its first row, and ShowSelected fills LinieTable and emits selectedLinesChanged.
 * Double-click or Enter on the ranking emits addToComparison.
 */
#include "ui/measure/IdentificationPanel.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "measure/Calibration.h"
#include "measure/ReferenceLines.h"
#include "platform/Clipboard.h"
#include "ui/CatalogueAccess.h"
#include "ui/lesson/LessonPicture.h"
#include "ui/levels/PoziomyForm.h"
#include "view/LightSources.h"
#include "view/LineLevels.h"
#include "view/LineSearch.h"

namespace ui {
namespace {

// Bridges the measure library's std::string texts (names, notes, verdicts) to Qt.
QString Text(const std::string& text) { return QString::fromStdString(text); }
// Every number the panel shows goes through here, and PeaksFromTable compares a cell's text with
// this exact output. Changing the format changes which edited rows still match their found peak.
QString Number(double value, int decimals) {
    return WithDecimalComma(measure::FormatNumber(value, decimals));
}

// Tables start empty with one column per title, have no row numbers, and select whole rows; the
// name becomes the objectName.
QTableWidget* MakeTable(QWidget* parent, const QStringList& titles, const char* name) {
    auto* table = new QTableWidget(0, static_cast<int>(titles.size()), parent);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels(titles);
    table->verticalHeader()->setVisible(false);
    // Each column as wide as its texts, the last one taking the rest (and no more: a last column
    // sized to its contents as well leaves a needless scroll bar).
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(static_cast<int>(titles.size()) - 1,
                                                    QHeaderView::Stretch);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    return table;
}

// Cells are read-only unless asked otherwise; only the peak table's wavelength column is made
// editable, by ShowPeaks and "Dodaj pik".
QTableWidgetItem* Cell(const QString& text, bool editable = false) {
    auto* item = new QTableWidgetItem(text);
    if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// The peaks: their table, a peak added or removed, a typed list and how it weighs.
void MakePeakControls(QWidget* w, TIdentificationPanelUi& ui) {
    ui.PikiTable = MakeTable(
        w, {QStringLiteral("λ [nm]"), QStringLiteral("Wysokość"), QStringLiteral("Szerokość [nm]")},
        "PikiTable");
    ui.DodajPikButton = new QPushButton(QStringLiteral("Dodaj pik"), w);
    ui.DodajPikButton->setObjectName(QStringLiteral("DodajPikButton"));
    ui.UsunPikButton = new QPushButton(QStringLiteral("Usuń pik"), w);
    ui.UsunPikButton->setObjectName(QStringLiteral("UsunPikButton"));
    ui.ListaEdit = new QLineEdit(w);
    ui.ListaEdit->setObjectName(QStringLiteral("ListaEdit"));
    // The placeholder shows the accepted list form: wavelengths in nm separated by semicolons.
    ui.ListaEdit->setPlaceholderText(QStringLiteral("404,7; 435,8; 546,1; 577,0; 579,1"));
    ui.WpiszListeButton = new QPushButton(QStringLiteral("Wpisz listę"), w);
    ui.WpiszListeButton->setObjectName(QStringLiteral("WpiszListeButton"));
    ui.ZrodlaCheckBox =
        new QCheckBox(QStringLiteral("Lista: najpierw lampy i źródła światła z pokazu"), w);
    ui.ZrodlaCheckBox->setObjectName(QStringLiteral("ZrodlaCheckBox"));
    // Checked from the start, so Identify passes view::LightSourceStages() as favoured unless the
    // user clears it.
    ui.ZrodlaCheckBox->setChecked(true);
    ui.ZrodlaCheckBox->setToolTip(
        QStringLiteral("Wpisana lista nie ma wysokości pików: pierwiastki lamp spod przycisku "
                       "„Źródła światła” okna „Porównanie widm” (neon, rtęć, sód, wodór, hel, "
                       "gazy szlachetne) są wtedy uznawane przy słabszych dowodach. Odznacz, by "
                       "wszystkie ważyły tyle samo."));
}

// The threshold the peaks are found with, and the tolerance of a match.
void MakeSettingControls(QWidget* w, TIdentificationPanelUi& ui) {
    // The peak threshold, in multiples of the noise (1 to 100, 5 by default); FindPeaks reads it
    // into PeakSettings.threshold.
    ui.ProgSpin = new QDoubleSpinBox(w);
    ui.ProgSpin->setObjectName(QStringLiteral("ProgSpin"));
    ui.ProgSpin->setRange(1.0, 100.0);
    ui.ProgSpin->setDecimals(1);
    ui.ProgSpin->setSingleStep(0.5);
    ui.ProgSpin->setValue(5.0);
    ui.ProgSpin->setSuffix(QStringLiteral(" × szum"));
    ui.ZnajdzPikiButton = new QPushButton(QStringLiteral("Znajdź piki"), w);
    ui.ZnajdzPikiButton->setObjectName(QStringLiteral("ZnajdzPikiButton"));
    ui.TolerancjaSpin = new QDoubleSpinBox(w);
    ui.TolerancjaSpin->setObjectName(QStringLiteral("TolerancjaSpin"));
    // Zero is the minimum and shows as "auto"; Identify passes 0 on as settings.tolerance, and
    // ShowTolerance then shows the tolerance that will be computed.
    ui.TolerancjaSpin->setRange(0.0, 20.0);
    ui.TolerancjaSpin->setDecimals(2);
    ui.TolerancjaSpin->setSingleStep(0.05);
    // The unit stands in the label, so that a number typed over "auto" is only the number.
    ui.TolerancjaSpin->setSpecialValueText(QStringLiteral("auto"));
    // Holds "(podana)" or the automatic tolerance; ShowTolerance writes it.
    ui.TolerancjaLabel = new QLabel(w);
    ui.TolerancjaLabel->setObjectName(QStringLiteral("TolerancjaLabel"));
}

// "Rozpoznaj", the copy of the results, the ranking, the chosen candidate's lines, the verdicts.
void MakeResultControls(QWidget* w, TIdentificationPanelUi& ui) {
    ui.RozpoznajButton = new QPushButton(QStringLiteral("Rozpoznaj"), w);
    ui.RozpoznajButton->setObjectName(QStringLiteral("RozpoznajButton"));
    ui.KopiujWynikiButton = new QPushButton(QStringLiteral("Kopiuj wyniki"), w);
    ui.KopiujWynikiButton->setObjectName(QStringLiteral("KopiujWynikiButton"));
    // Seven columns, filled by ShowResult in this order.
    ui.WynikiTable =
        MakeTable(w,
                  {QStringLiteral("Pierwiastek"), QStringLiteral("Stopnie"),
                   QStringLiteral("Linie"), QStringLiteral("Szansa"), QStringLiteral("Wynik"),
                   QStringLiteral("Runda"), QStringLiteral("Wniosek")},
                  "WynikiTable");
    // One candidate at a time, so SelectedMatches and AddSelectedToComparison refer to a single
    // ranking row.
    ui.WynikiTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // Routes the ranking's key presses to this panel's eventFilter, which turns Enter into "add to
    // comparison".
    ui.WynikiTable->installEventFilter(w);
    ui.LinieTable = MakeTable(
        w,
        {QStringLiteral("Pik [nm]"), QStringLiteral("Linia [nm]"), QStringLiteral("Pierwiastek"),
         QStringLiteral("Stopień"), QStringLiteral("Natężenie"), QStringLiteral("Odległość [nm]")},
        "LinieTable");
    // The element's name takes the room left; the distance is as wide as its heading.
    ui.LinieTable->horizontalHeader()->setSectionResizeMode(5, QHeaderView::ResizeToContents);
    // MakeTable gave column 5 the stretch; the line above takes it back, so only the element
    // column stretches.
    ui.LinieTable->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    ui.OpisLabel = new QLabel(w);
    ui.OpisLabel->setObjectName(QStringLiteral("OpisLabel"));
    // Wraps because Identify writes several lines here, one per note and candidate.
    ui.OpisLabel->setWordWrap(true);
}

// The peaks and their settings beside the ranking; the chosen element's lines, with six columns,
// below both.
void LayOutPanel(QWidget* w, TIdentificationPanelUi& ui) {
    // Left column: the peak table spanning two grid columns, the button pairs below it, and the
    // settings grid nested in row 5.
    auto* peaks = new QGridLayout;
    peaks->addWidget(new QLabel(QStringLiteral("Piki:"), w), 0, 0, 1, 2);
    peaks->addWidget(ui.PikiTable, 1, 0, 1, 2);
    peaks->addWidget(ui.DodajPikButton, 2, 0);
    peaks->addWidget(ui.UsunPikButton, 2, 1);
    peaks->addWidget(ui.ListaEdit, 3, 0);
    peaks->addWidget(ui.WpiszListeButton, 3, 1);
    peaks->addWidget(ui.ZrodlaCheckBox, 4, 0, 1, 2);
    auto* thresholdLabel = new QLabel(QStringLiteral("Próg:"), w);
    thresholdLabel->setBuddy(ui.ProgSpin);
    auto* toleranceLabel = new QLabel(QStringLiteral("Tolerancja [nm]:"), w);
    toleranceLabel->setBuddy(ui.TolerancjaSpin);
    auto* settings = new QGridLayout;
    settings->addWidget(thresholdLabel, 0, 0);
    settings->addWidget(ui.ProgSpin, 0, 1);
    settings->addWidget(ui.ZnajdzPikiButton, 0, 2);
    settings->addWidget(toleranceLabel, 1, 0);
    settings->addWidget(ui.TolerancjaSpin, 1, 1);
    settings->addWidget(ui.TolerancjaLabel, 1, 2);
    peaks->addLayout(settings, 5, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ui.RozpoznajButton);
    buttons->addWidget(ui.KopiujWynikiButton);
    buttons->addStretch(1);
    auto* results = new QVBoxLayout;
    results->addLayout(buttons);
    results->addWidget(ui.WynikiTable, 1);

    auto* columns = new QHBoxLayout;
    // Peaks and ranking share the width 2:3; the top part and the lines table share the height
    // 3:2.
    columns->addLayout(peaks, 2);
    columns->addLayout(results, 3);
    auto* layout = new QVBoxLayout(w);
    // No margins of its own, so the panel's edges are those of whatever holds it.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(columns, 3);
    layout->addWidget(new QLabel(QStringLiteral("Linie wybranego pierwiastka:"), w));
    layout->addWidget(ui.LinieTable, 2);
    layout->addWidget(ui.OpisLabel);
}

}  // namespace

// With a bare reader there is no levels_, so ShowSelected's tips get no level data and no click
// handler is connected to LinieTable.
TIdentificationPanel::TIdentificationPanel(TReadEveryElement readEveryElement, QWidget* parent)
    : QWidget(parent), read_(std::move(readEveryElement)) {
    Build();
}

TIdentificationPanel::TIdentificationPanel(TCatalogueAccess& catalogue, QWidget* parent)
    : QWidget(parent) {
    // Reading counts as successful only when the catalogue reports the whole read Done. The
    // catalogue is captured by reference and must outlive the panel.
    read_ = [this,
             &catalogue](const std::function<void(int, const catalog::TCatalogRecord&)>& take) {
        return catalogue.ReadEveryElement(take, window()) == TCatalogueAccess::TWholeRead::Done;
    };
    // Levels are asked for at each ShowSelected, not stored.
    levels_ = [&catalogue] { return catalogue.Levels(); };
    Build();
    // A line of the table names its transition in its tip, and a click shows it on the level
    // diagram.
    connect(LinieTable, &QTableWidget::cellClicked, this, [this](int row, int) {
        // Rereads the same match list ShowSelected filled LinieTable from, so a row of the table
        // is the same index in the list.
        const std::vector<measure::PeakMatch> matches = SelectedMatches();
        if (row < 0 || row >= static_cast<int>(matches.size())) return;
        const measure::PeakMatch& m = matches[static_cast<std::size_t>(row)];
        // The stage goes as a digit character (stage 2 → '2'). The line goes from nm to ångström:
        // 656.28 nm → 6562.8.
        ShowLineOnLevelDiagram(m.element, static_cast<char>('0' + m.stage), m.line * 10.0, false);
    });
}

// The controls must exist before LayOutPanel and ConnectControls use their pointers. Copy stays
// off until a ranking exists, and ShowTolerance fills its label once at the start.
void TIdentificationPanel::Build() {
    setObjectName(QStringLiteral("IdentificationPanel"));
    MakePeakControls(this, *this);
    MakeSettingControls(this, *this);
    MakeResultControls(this, *this);
    LayOutPanel(this, *this);
    ConnectControls();
    KopiujWynikiButton->setEnabled(false);
    ShowTolerance();
}

void TIdentificationPanel::ConnectControls() {
    // Appends an empty row with only the wavelength editable and opens its editor. filling_ stops
    // the setItem calls from rebuilding search_ mid-fill; the typed value arrives later through
    // itemChanged.
    connect(DodajPikButton, &QPushButton::clicked, this, [this] {
        const int row = PikiTable->rowCount();
        PikiTable->insertRow(row);
        filling_ = true;
        PikiTable->setItem(row, 0, Cell(QString(), true));
        PikiTable->setItem(row, 1, Cell(QString()));
        PikiTable->setItem(row, 2, Cell(QString()));
        filling_ = false;
        PikiTable->setCurrentCell(row, 0);
        PikiTable->editItem(PikiTable->item(row, 0));
    });
    connect(UsunPikButton, &QPushButton::clicked, this, [this] { RemovePeaks(); });
    connect(WpiszListeButton, &QPushButton::clicked, this, [this] { TypeList(); });
    connect(ListaEdit, &QLineEdit::returnPressed, this, [this] { TypeList(); });
    connect(ZnajdzPikiButton, &QPushButton::clicked, this, [this] { FindPeaks(); });
    connect(TolerancjaSpin, &QDoubleSpinBox::valueChanged, this, [this] { ShowTolerance(); });
    // Only user edits rebuild the peaks; ShowPeaks and "Dodaj pik" set filling_ around their
    // writes.
    connect(PikiTable, &QTableWidget::itemChanged, this, [this] {
        if (!filling_) PeaksFromTable();
    });
    connect(RozpoznajButton, &QPushButton::clicked, this, [this] { Identify(); });
    // Puts the results on the clipboard as plain text and as CSV together.
    connect(KopiujWynikiButton, &QPushButton::clicked, this,
            [this] { platform::CopyTable(ResultsText(), ResultsCsv()); });
    connect(WynikiTable, &QTableWidget::itemSelectionChanged, this, [this] { ShowSelected(); });
    connect(WynikiTable, &QTableWidget::cellDoubleClicked, this,
            [this] { AddSelectedToComparison(); });
}

// A spectrum shorter than measure::kMinPoints is kept but treated as absent, and a non-finite RMS
// becomes 0. Peaks are found again, which discards typed or edited peaks and any ranking.
void TIdentificationPanel::SetSpectrum(const measure::Spectrum& nanometres, double calibrationRms) {
    spectrum_ = nanometres;
    hasSpectrum_ = nanometres.Size() >= measure::kMinPoints;
    rms_ = std::isfinite(calibrationRms) ? calibrationRms : 0.0;
    FindPeaks();
}

void TIdentificationPanel::FindPeaks() {
    // The old ranking belongs to the old peaks, so it is dropped before the peaks change.
    result_ = {};
    if (hasSpectrum_) {
        measure::PeakSettings settings;
        settings.threshold = ProgSpin->value();
        // The search also supplies the resolution that ShowTolerance uses for the automatic
        // tolerance.
        search_ = measure::FindPeaks(spectrum_, settings);
        OpisLabel->setText(QStringLiteral("Znaleziono pików: %1 (szum %2, próg %3).")
                               .arg(search_.peaks.size())
                               .arg(Number(search_.noise, 3), Number(search_.threshold, 3)));
    } else {
        search_ = {};
        OpisLabel->clear();
    }
    ShowPeaks();
    ShowResult();
}

// Rejects NaN, infinity, zero and negatives (the negated comparison also catches NaN). The new
// peak has height 1 and width 0, so the table shows dashes for it. The order stays ascending, and
// the ranking is left as it is.
void TIdentificationPanel::AddPeak(double nm) {
    if (!std::isfinite(nm) || !(nm > 0.0)) return;
    search_.peaks.push_back({nm, 1.0, 0.0, false});
    std::sort(
        search_.peaks.begin(), search_.peaks.end(),
        [](const measure::Peak& a, const measure::Peak& b) { return a.wavelength < b.wavelength; });
    ShowPeaks();
}

void TIdentificationPanel::ShowPeaks() {
    filling_ = true;
    // Resizing first drops rows beyond the peaks; each remaining row gets fresh items.
    PikiTable->setRowCount(static_cast<int>(search_.peaks.size()));
    for (std::size_t i = 0; i < search_.peaks.size(); ++i) {
        const measure::Peak& peak = search_.peaks[i];
        const int row = static_cast<int>(i);
        PikiTable->setItem(row, 0, Cell(Number(peak.wavelength, 3), true));
        PikiTable->setItem(row, 1,
                           Cell(peak.width > 0.0 ? Number(peak.height, 1) : QStringLiteral("—")));
        QString width = peak.width > 0.0 ? Number(peak.width, 2) : QStringLiteral("—");
        if (peak.band) width += QStringLiteral(" (pasmo)");
        PikiTable->setItem(row, 2, Cell(width));
    }
    filling_ = false;
    ShowTolerance();
}

void TIdentificationPanel::PeaksFromTable() {
    // The wavelengths as the table holds them now; a row that is not a wavelength is left out
    // and said so.
    std::vector<measure::Peak> peaks;
    QString problem;
    for (int row = 0; row < PikiTable->rowCount(); ++row) {
        const QTableWidgetItem* item = PikiTable->item(row, 0);
        // Empty rows are skipped silently, for example the fresh row from "Dodaj pik" before
        // anything is typed.
        const QString text = item ? item->text().trimmed() : QString();
        if (text.isEmpty()) continue;
        const auto parsed = measure::ParseWavelengthList(text.toStdString());
        // A cell must hold exactly one wavelength; a list such as "404,7; 435,8" in one cell is
        // refused. Only the last refused row is reported.
        if (!parsed || parsed->size() != 1) {
            problem = QStringLiteral("Wiersz %1: „%2” nie jest długością fali w nm.")
                          .arg(row + 1)
                          .arg(text);
            continue;
        }
        const double nm = parsed->front();
        // A found peak keeps its height and width only while its cell holds exactly the text
        // Number gave it. Retyping the value with fewer decimals makes a bare peak of height 1 and
        // width 0.
        const auto same =
            std::find_if(search_.peaks.begin(), search_.peaks.end(),
                         [&](const measure::Peak& p) { return Number(p.wavelength, 3) == text; });
        peaks.push_back(same != search_.peaks.end() ? *same : measure::Peak{nm, 1.0, 0.0, false});
    }
    search_.peaks = std::move(peaks);
    std::sort(
        search_.peaks.begin(), search_.peaks.end(),
        [](const measure::Peak& a, const measure::Peak& b) { return a.wavelength < b.wavelength; });
    // Without a problem, OpisLabel keeps whatever it said before.
    if (!problem.isEmpty()) OpisLabel->setText(problem);
    ShowTolerance();
}

void TIdentificationPanel::TypeList() {
    // A list that does not parse changes nothing but the message.
    const auto parsed = measure::ParseWavelengthList(ListaEdit->text().toStdString());
    if (!parsed) {
        OpisLabel->setText(QStringLiteral("Lista długości fal: ") + Text(parsed.Message()) +
                           QLatin1Char('.'));
        return;
    }
    // Typed peaks stand on their own: no profile tells where the spectrum shows nothing.
    hasSpectrum_ = false;
    // With the spectrum gone, Identify takes its range from TypedRange and ShowTolerance uses
    // width 0.
    spectrum_ = {};
    search_ = measure::TypedPeaks(parsed.Value());
    result_ = {};
    OpisLabel->setText(QStringLiteral("Wpisano pików: %1.").arg(search_.peaks.size()));
    ShowPeaks();
    ShowResult();
}

// Removes the selected rows, or the current row when nothing is selected. The ranking is not
// cleared.
void TIdentificationPanel::RemovePeaks() {
    std::vector<int> rows;
    for (const QModelIndex& index : PikiTable->selectionModel()->selectedRows())
        rows.push_back(index.row());
    if (rows.empty() && PikiTable->currentRow() >= 0) rows.push_back(PikiTable->currentRow());
    // Highest rows are erased first so earlier indices stay valid: rows 1 and 3 erase 3, then 1.
    std::sort(rows.rbegin(), rows.rend());
    for (const int row : rows)
        if (row >= 0 && row < static_cast<int>(search_.peaks.size()))
            search_.peaks.erase(search_.peaks.begin() + row);
    ShowPeaks();
}

// A typed tolerance above 0 is shown as given. Otherwise it comes from the calibration RMS and the
// search's resolution, where typed peaks have no resolution and count as width 0.
void TIdentificationPanel::ShowTolerance() {
    if (TolerancjaSpin->value() > 0.0) {
        TolerancjaLabel->setText(QStringLiteral("(podana)"));
        return;
    }
    const double width = hasSpectrum_ ? search_.resolution : 0.0;
    TolerancjaLabel->setText(
        QStringLiteral("auto: %1 nm").arg(Number(measure::MatchTolerance(rms_, width), 2)));
}

void TIdentificationPanel::Identify() {
    // With no peaks, the old ranking stays on screen and only the message changes.
    if (search_.peaks.empty()) {
        OpisLabel->setText(QStringLiteral("Brak pików do rozpoznania."));
        return;
    }
    measure::LineTable table;
    if (hasSpectrum_) {
        // The spectrum's first and last x give the range, so it is expected in ascending order.
        table.low = spectrum_.x.front();
        table.high = spectrum_.x.back();
    } else {
        std::tie(table.low, table.high) = measure::TypedRange(search_);
    }
    // An empty reader counts as a failed read, like an incomplete one; each record read is handed
    // to TakeLine for this table.
    const bool read = read_ && read_([&table](int element, const catalog::TCatalogRecord& r) {
                          measure::TakeLine(table, element, r);
                      });
    if (!read) {
        OpisLabel->setText(QStringLiteral("Nie udało się odczytać katalogu linii."));
        return;
    }
    // Sorting runs once after all records are taken, not per record.
    measure::SortLineTable(table);
    measure::IdentifySettings settings;
    settings.calibrationRms = rms_;
    settings.tolerance = TolerancjaSpin->value();
    // Favoured stages apply only with the box checked, so clearing it makes every element weigh
    // the same.
    if (ZrodlaCheckBox->isChecked()) settings.favoured = view::LightSourceStages();
    result_ = measure::Identify(table, search_, settings);
    ShowResult();
    QStringList lines;
    for (const std::string& note : result_.notes) lines << Text(note);
    bool any = false;
    for (const measure::Candidate& c : result_.ranking) {
        // Candidates with round 0 get no description; if all are round 0, the closing sentence
        // says no element stands out.
        if (c.round == 0) continue;
        lines << Text(measure::DescribeCandidate(c));
        any = true;
    }
    if (!any)
        lines << QStringLiteral(
            "Nie stwierdzono żadnego pierwiastka: żaden nie wyróżnia się ponad przypadek.");
    // Notes come first, then one line per described candidate.
    OpisLabel->setText(lines.join(QLatin1Char('\n')));
}

void TIdentificationPanel::ShowResult() {
    WynikiTable->setRowCount(static_cast<int>(result_.ranking.size()));
    for (std::size_t i = 0; i < result_.ranking.size(); ++i) {
        const measure::Candidate& c = result_.ranking[i];
        const int row = static_cast<int>(i);
        WynikiTable->setItem(row, 0, Cell(view::ElementText(c.element)));
        WynikiTable->setItem(row, 1, Cell(Text(measure::StageText(c.stages))));
        WynikiTable->setItem(row, 2, Cell(QStringLiteral("%1 z %2").arg(c.found).arg(c.expected)));
        WynikiTable->setItem(row, 3, Cell(WithDecimalComma(measure::ChanceText(c.chance))));
        WynikiTable->setItem(row, 4, Cell(Number(c.score, 2)));
        // Round 0 is shown as a dash, matching Identify's "not found" case.
        WynikiTable->setItem(row, 5,
                             Cell(c.round > 0 ? QString::number(c.round) : QStringLiteral("—")));
        WynikiTable->setItem(
            row, 6,
            Cell(Text(measure::VerdictText(c.verdict)) + QStringLiteral(" — ") + Text(c.reason)));
    }
    // Copying is offered only when there is a ranking to copy.
    KopiujWynikiButton->setEnabled(!result_.ranking.empty());
    // The first candidate chosen; its lines shown once, whether the selection moved or not.
    if (!result_.ranking.empty()) {
        // With signals blocked, selecting row 0 does not run ShowSelected itself, so the call
        // below runs exactly once, even when row 0 was already selected and no signal would come.
        const QSignalBlocker quiet(WynikiTable);
        WynikiTable->selectRow(0);
    }
    ShowSelected();
}

// Empty unless the current row is inside the ranking and some row is selected; a cleared ranking
// or a lost selection yields no lines. The list is returned as a copy.
std::vector<measure::PeakMatch> TIdentificationPanel::SelectedMatches() const {
    const int row = WynikiTable->currentRow();
    if (row < 0 || row >= static_cast<int>(result_.ranking.size()) ||
        WynikiTable->selectionModel()->selectedRows().isEmpty())
        return {};
    return result_.ranking[static_cast<std::size_t>(row)].matches;
}

// Emits even an empty list, so whatever shows the lines clears with the table.
void TIdentificationPanel::ShowSelected() {
    const std::vector<measure::PeakMatch> matches = SelectedMatches();
    LinieTable->setRowCount(static_cast<int>(matches.size()));
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const measure::PeakMatch& m = matches[i];
        const int row = static_cast<int>(i);
        LinieTable->setItem(row, 0, Cell(Number(m.peak, 3)));
        LinieTable->setItem(row, 1, Cell(Number(m.line, 4)));
        LinieTable->setItem(row, 2, Cell(Text(measure::ElementSymbol(m.element))));
        // Stage n is bit n−1 of a stage mask: stage 1 → 1, stage 3 → 4.
        LinieTable->setItem(row, 3, Cell(Text(measure::StageText(1u << (m.stage - 1)))));
        LinieTable->setItem(row, 4, Cell(Number(m.intensity, 1)));
        LinieTable->setItem(row, 5, Cell(Number(m.distance, 3)));
        // The transition text goes on every cell of the row as its tip; without levels_, null is
        // passed.
        const QString transition =
            view::TransitionLine(levels_ ? levels_() : nullptr, m.element,
                                 static_cast<char>('0' + m.stage), m.line * 10.0);
        for (int column = 0; column < LinieTable->columnCount(); ++column)
            if (QTableWidgetItem* item = LinieTable->item(row, column))
                item->setToolTip(transition);
    }
    emit selectedLinesChanged(matches);
}

// Uses the current row even without a selection. Bit s of the mask becomes stages[s]: mask 5 →
// stages[0] and stages[2] set.
void TIdentificationPanel::AddSelectedToComparison() {
    const int row = WynikiTable->currentRow();
    if (row < 0 || row >= static_cast<int>(result_.ranking.size())) return;
    const measure::Candidate& c = result_.ranking[static_cast<std::size_t>(row)];
    std::array<bool, 5> stages{};
    for (std::size_t s = 0; s < stages.size(); ++s) stages[s] = (c.stages & (1u << s)) != 0;
    emit addToComparison(c.element, stages);
}

// Return and Enter on the ranking are consumed after adding the candidate; all other events go on
// as usual.
bool TIdentificationPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == WynikiTable && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            AddSelectedToComparison();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString TIdentificationPanel::ResultsText() const {
    // The plain text gets the same comma conversion as the screen.
    return WithDecimalComma(measure::IdentificationText(result_));
}

QString TIdentificationPanel::ResultsCsv() const {
    // The CSV text is passed on as the library made it, without that conversion.
    return Text(measure::IdentificationCsv(result_));
}

}  // namespace ui
