/*
 * Finds catalogue lines near a typed wavelength and shows them in a sortable table. SzukajClick
 * reads the wavelength, tolerance and ticked ionisation stages, feeds every catalogue record
 * through view::TLineSearch, ranks the finds and hands them to TFoundLinesModel.
 * fieldsInAngstroms_ records the unit the fields' text is in, and FollowUnit moves both the fields
 * and the model to the options' unit; it runs on every options change, before each search and on
 * each showing. Clicking a header reorders the model so the selection follows its lines, and Enter
 * or a double-click sends a line to the main picture. ShowFindLineWindow makes the single window
 * when the global pointer is null, and the destructor resets that pointer.
 */
#include "ui/find/ZnajdzLinieForm.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <tuple>

#include "catalog/WholeCatalogue.h"
#include "platform/Application.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/WindowPlacement.h"
#include "ui/CatalogueAccess.h"
#include "ui/Controls.h"
#include "ui/Help.h"
#include "view/CopyTexts.h"
#include "view/Inspector.h"
#include "view/LineLevels.h"

// The one finder window. ShowFindLineWindow creates it when this is null, and the destructor nulls
// it so that a later call builds a new one.
TZnajdzLinieForm* ZnajdzLinieForm = nullptr;

namespace {

// The system's decimal separator, used only in the example numbers of the error messages so that
// they are written as the system writes numbers.
QString SystemSeparator() { return QLocale::system().decimalPoint(); }

// The unit's name with the whitespace around it removed, for the labels after both fields.
QString UnitText(bool angstroms) {
    return QString::fromStdString(angstroms ? state::kUnitAngstroms : state::kUnitNanometres)
        .trimmed();
}

// The tolerance the finder offers: half a nanometre, which is five ångströms.
double DefaultTolerance(bool angstroms) { return angstroms ? 5.0 : 0.5; }

// A message beside a field: what is wrong with it, in red.
QLabel* MessageLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Wrapped in a narrow window rather than widening it.
    label->setWordWrap(true);
    // The red goes through the palette's WindowText role, the role a QLabel draws its text with.
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
    label->setPalette(colours);
    return label;
}

// The count is passed as qulonglong, a type QString::arg takes whatever the width of size_t.
QString CopiedRowsText(std::size_t count) {
    return QString::fromUtf8("Skopiowano do schowka wierszy: %1.")
        .arg(static_cast<qulonglong>(count));
}

}  // namespace

// The table's rows: the lines of the last search, their texts made as the rows are shown.
class TFoundLinesModel : public QAbstractTableModel {
public:
    // Used both as the header index and as the kTexts index. SortByColumn casts a column number
    // straight to view::TFoundColumn, so this order must match that enum. ColumnCount, kept last,
    // counts the columns.
    enum Column {
        ElementColumn,
        StageColumn,
        WavelengthColumn,
        MediumColumn,
        IntensityColumn,
        DistanceColumn,
        CodesColumn,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    // A full reset: views drop their selection and current index. ShowResults calls this for every
    // search and every clear.
    void SetLines(std::vector<view::TFoundLine> lines, bool angstroms) {
        beginResetModel();
        lines_ = std::move(lines);
        angstroms_ = angstroms;
        endResetModel();
    }
    const std::vector<view::TFoundLine>& Lines() const { return lines_; }
    bool Angstroms() const { return angstroms_; }

    // The same lines in the other unit: the wavelength taken again from the catalogue's value,
    // the distance converted. The rows keep their order and the selection.
    void ConvertUnit(bool angstroms) {
        // The factor below assumes the unit really flips. Called with the same unit, it would
        // scale the distances a second time.
        if (angstroms == angstroms_) return;
        // For example, a distance of 0.3 nm becomes 3 Å, and 4 Å becomes 0.4 nm.
        const double factor = angstroms ? 10.0 : 0.1;
        for (view::TFoundLine& line : lines_) {
            line.Wavelength = view::InDisplayUnit(line.WavelengthAngstroms, angstroms);
            line.Distance *= factor;
        }
        angstroms_ = angstroms;
        // With no rows, index(-1, …) would be invalid, so no signal is sent.
        if (!lines_.empty()) {
            emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        }
    }

    // Puts the lines into a new order, the selection and the current row following their lines.
    void Reorder(std::vector<view::TFoundLine> ordered) {
        // Sent before anything changes, so that views save their persistent indexes against the
        // old rows.
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        // Where each line went: lines that agree in everything are told apart by their order,
        // which the sort keeps.
        std::map<LineKey, std::deque<int>> newRows;
        // Example: two identical lines at old rows 2 and 5, placed at rows 0 and 3 in the new
        // order. Their key's deque holds 0 then 3, so old row 2 maps to 0 and old row 5 maps to 3.
        for (std::size_t row = 0; row < ordered.size(); ++row) {
            newRows[Key(ordered[row])].push_back(static_cast<int>(row));
        }
        // -1 marks an old row with no place in the new order; its persistent indexes become
        // invalid.
        std::vector<int> moved(lines_.size(), -1);
        for (std::size_t row = 0; row < lines_.size(); ++row) {
            std::deque<int>& rows = newRows[Key(lines_[row])];
            if (!rows.empty()) {
                moved[row] = rows.front();
                rows.pop_front();
            }
        }
        // The selection and the current index live in these persistent indexes, so remapping them
        // keeps both on the same lines.
        QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex& old : from) {
            const int row = old.row() >= 0 && old.row() < static_cast<int>(moved.size())
                                ? moved[static_cast<std::size_t>(old.row())]
                                : -1;
            to.append(row < 0 ? QModelIndex() : index(row, old.column()));
        }
        // The new lines go in before the indexes move and before layoutChanged, so that the views
        // read the new rows with the selection already following.
        lines_ = std::move(ordered);
        changePersistentIndexList(from, to);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat table: any valid parent has no children.
        return parent.isValid() ? 0 : static_cast<int>(lines_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : ColumnCount;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        if (role == Qt::TextAlignmentRole) {
            // The number columns are aligned right and the text columns left.
            const bool number = index.column() == WavelengthColumn ||
                                index.column() == IntensityColumn ||
                                index.column() == DistanceColumn;
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (number ? Qt::AlignRight : Qt::AlignLeft));
        }
        // Roles other than display, tooltip and alignment get nothing.
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
        const view::TFoundLine& line = lines_[static_cast<std::size_t>(index.row())];
        // The tip names the line's transition after the cell's text.
        if (role == Qt::ToolTipRole && transition_)
            return data(index, Qt::DisplayRole).toString() + QLatin1Char('\n') + transition_(line);
        // The texts for all seven columns are built on each call, although one cell needs just one
        // of them.
        const view::TFoundLineTexts texts = view::FoundLineTexts(line, angstroms_);
        // The cells' texts in the columns' order.
        static constexpr QString view::TFoundLineTexts::*kTexts[ColumnCount] = {
            &view::TFoundLineTexts::Element,    &view::TFoundLineTexts::Stage,
            &view::TFoundLineTexts::Wavelength, &view::TFoundLineTexts::Medium,
            &view::TFoundLineTexts::Intensity,  &view::TFoundLineTexts::Distance,
            &view::TFoundLineTexts::Codes};
        if (index.column() < 0 || index.column() >= ColumnCount) return {};
        return texts.*kTexts[index.column()];
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        // Header captions in the Column order.
        static constexpr const char* kHeaders[ColumnCount] = {
            "Pierwiastek", "Stopień", "Długość fali", "Ośrodek", "Natężenie", "Odległość", "Opis"};
        if (section < 0 || section >= ColumnCount) return {};
        return QString::fromUtf8(kHeaders[section]);
    }

    // The text of a line's transition, for the cells' tips.
    void SetTransitionText(std::function<QString(const view::TFoundLine&)> transition) {
        transition_ = std::move(transition);
    }

private:
    using LineKey = std::tuple<int, char, double, char, double, std::string, bool>;
    static LineKey Key(const view::TFoundLine& line) {
        return {line.Element,   line.Stage, line.WavelengthAngstroms, line.Medium,
                line.Intensity, line.Codes, line.Persistent};
    }

    std::vector<view::TFoundLine> lines_;
    // The unit that Wavelength and Distance in lines_ are in; FoundLineTexts and copying format
    // with it.
    bool angstroms_ = false;
    std::function<QString(const view::TFoundLine&)> transition_;
};

// Make* create the widgets, LayOut places them and Wire connects them. The later steps use the
// pointers the Make functions set, so this order is needed.
TZnajdzLinieForm::TZnajdzLinieForm(const ui::TWindowContext& context)
    : QWidget(context.MainWindow, Qt::Window), context_(context) {
    ui::SetUpWindow(this, "ZnajdzLinieForm", "Znajdź linię", FindLineHelpTopic);
    setWindowIcon(context.MainWindow->windowIcon());

    MakeFields();
    MakeStagesAndButtons();
    MakeTable();
    LayOut();
    Wire();

    // Every later reading and conversion of the fields' text is done in this unit.
    fieldsInAngstroms_ = UnitIsAngstroms();
    // 0.5 in nanometres, or the same width as 5 in ångströms.
    ToleranceEdit->setText(platform::FloatToStr(DefaultTolerance(fieldsInAngstroms_)));
    WavelengthUnit->setText(UnitText(fieldsInAngstroms_));
    ToleranceUnit->setText(UnitText(fieldsInAngstroms_));
    setTabOrder(WavelengthEdit, ToleranceEdit);
    resize(kWidth, kHeight);

    // The unit changes in the main window: by its unit button, or by the options dialog's OK.
    connect(context_.Options, &state::TOptions::changed, this, &TZnajdzLinieForm::FollowUnit);
}

// --- Building the window ---

void TZnajdzLinieForm::MakeFields() {
    // Both number fields share one fixed width of 90 pixels.
    const auto edit = [this](const char* name) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QLatin1String(name));
        field->setFixedWidth(90);
        return field;
    };
    WavelengthEdit = edit("WavelengthEdit");
    WavelengthUnit = new QLabel(this);
    WavelengthUnit->setObjectName(QStringLiteral("WavelengthUnit"));
    WavelengthMessage = MessageLabel(this, "WavelengthMessage");
    ToleranceEdit = edit("ToleranceEdit");
    ToleranceUnit = new QLabel(this);
    ToleranceUnit->setObjectName(QStringLiteral("ToleranceUnit"));
    ToleranceMessage = MessageLabel(this, "ToleranceMessage");

    // The '&' gives an Alt shortcut, and the buddy passes the focus to the field.
    WavelengthLabel = new QLabel(QString::fromUtf8("&Długość fali:"), this);
    WavelengthLabel->setBuddy(WavelengthEdit);
    ToleranceLabel = new QLabel(QString::fromUtf8("&Tolerancja (±):"), this);
    ToleranceLabel->setBuddy(ToleranceEdit);
}

void TZnajdzLinieForm::MakeStagesAndButtons() {
    StageGroup = new QGroupBox(QStringLiteral("Stopnie jonizacji"), this);
    StageGroup->setObjectName(QStringLiteral("StageGroup"));
    for (std::size_t i = 0; i < StageBoxes.size(); ++i) {
        // i = 0 gives stage '1' and the name StageBox1; SzukajClick copies the boxes into
        // query.Stages.Ticked by the same index.
        const char stage = static_cast<char>('1' + i);
        QCheckBox* box = new QCheckBox(view::StageNumeral(stage), StageGroup);
        box->setObjectName(QStringLiteral("StageBox%1").arg(i + 1));
        box->setToolTip(QString::fromUtf8(view::StageWord(stage)));
        // Every stage is ticked at the start, so a first search covers them all.
        box->setChecked(true);
        StageBoxes[i] = box;
    }
    StageMessage = MessageLabel(this, "StageMessage");

    SzukajButton = new QPushButton(QStringLiteral("Szukaj"), this);
    SzukajButton->setObjectName(QStringLiteral("SzukajButton"));
    KopiujWynikiButton = new QPushButton(QStringLiteral("Kopiuj wyniki"), this);
    KopiujWynikiButton->setObjectName(QStringLiteral("KopiujWynikiButton"));
    // Enabled by ShowResults only while the table has rows.
    KopiujWynikiButton->setEnabled(false);
}

void TZnajdzLinieForm::MakeTable() {
    model_ = new TFoundLinesModel(this);
    ResultTable = new QTableView(this);
    ResultTable->setObjectName(QStringLiteral("ResultTable"));
    ResultTable->setModel(model_);
    // Whole rows are selected, which CopySelectedRows reads through selectedRows.
    ResultTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    ResultTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ResultTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ResultTable->setAlternatingRowColors(true);
    ResultTable->setWordWrap(false);
    ResultTable->verticalHeader()->hide();
    ResultTable->verticalHeader()->setDefaultSectionSize(18);
    ResultTable->horizontalHeader()->setStretchLastSection(true);
    ResultTable->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Each column wide enough for its header with the sort mark beside it.
    QHeaderView* header = ResultTable->horizontalHeader();
    // The indicator is shown only while the widths are measured, then hidden until SortByColumn
    // sorts a column.
    header->setSortIndicatorShown(true);
    const int widths[] = {110, 48, 100, 66, 62, 84};
    // Only the first six columns get a width; the seventh, Opis, stretches to the edge.
    for (int column = 0; column < 6; ++column) {
        ResultTable->setColumnWidth(column,
                                    std::max(widths[column], header->sectionSizeHint(column)));
    }
    header->setSortIndicatorShown(false);
    // A header click runs SortByColumn (connected in Wire).
    ResultTable->horizontalHeader()->setSectionsClickable(true);

    StatusLine = new QLabel(this);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    StatusLine->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusLine->setMinimumHeight(19);
}

void TZnajdzLinieForm::LayOut() {
    auto* stageRow = new QHBoxLayout(StageGroup);
    for (QCheckBox* box : StageBoxes) stageRow->addWidget(box);
    stageRow->addStretch(1);

    auto* fields = new QGridLayout;
    // Label, field, unit and message, one row for each field.
    QWidget* const rows[2][4] = {
        {WavelengthLabel, WavelengthEdit, WavelengthUnit, WavelengthMessage},
        {ToleranceLabel, ToleranceEdit, ToleranceUnit, ToleranceMessage}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column)
            fields->addWidget(rows[row][column], row, column);
    }
    // The message column takes the spare width, so long messages wrap there.
    fields->setColumnStretch(3, 1);
    // The buttons at the right of the fields, so that the window can be narrow beside the main
    // window on a small screen.
    fields->addWidget(SzukajButton, 0, 4);
    fields->addWidget(KopiujWynikiButton, 1, 4);

    auto* stages = new QHBoxLayout;
    stages->addWidget(StageGroup);
    stages->addWidget(StageMessage, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 4);
    layout->setSpacing(6);
    layout->addLayout(fields);
    layout->addLayout(stages);
    // The table takes all the height left over.
    layout->addWidget(ResultTable, 1);
    layout->addWidget(StatusLine);
}

void TZnajdzLinieForm::Wire() {
    for (QLineEdit* field : {WavelengthEdit, ToleranceEdit})
        connect(field, &QLineEdit::returnPressed, this, &TZnajdzLinieForm::SzukajClick);
    connect(SzukajButton, &QPushButton::clicked, this, &TZnajdzLinieForm::SzukajClick);
    connect(KopiujWynikiButton, &QPushButton::clicked, this, &TZnajdzLinieForm::KopiujWynikiClick);
    ui::TCatalogueAccess* catalogue = context_.Catalogue;
    // The lambda holds the catalogue pointer rather than the window, and reads the levels afresh
    // for each tooltip.
    model_->SetTransitionText([catalogue](const view::TFoundLine& line) {
        return view::TransitionLine(catalogue->Levels(), line.Element, line.Stage,
                                    line.WavelengthAngstroms);
    });
    connect(ResultTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TZnajdzLinieForm::SortByColumn);
    // Enter, Ctrl+C and Down in the table and the fields (eventFilter).
    ResultTable->installEventFilter(this);
    WavelengthEdit->installEventFilter(this);
    ToleranceEdit->installEventFilter(this);
    connect(ResultTable, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { ShowLine(index.row()); });
}

TZnajdzLinieForm::~TZnajdzLinieForm() {
    // The pointer is cleared only when it names this window.
    if (ZnajdzLinieForm == this) ZnajdzLinieForm = nullptr;
}

const std::vector<view::TFoundLine>& TZnajdzLinieForm::Lines() const { return model_->Lines(); }

bool TZnajdzLinieForm::UnitIsAngstroms() const { return context_.Options->Values().Angstroms; }

void TZnajdzLinieForm::FollowUnit() {
    const bool angstroms = UnitIsAngstroms();
    // If the unit is unchanged, nothing happens, so that repeated calls never convert twice.
    if (angstroms == fieldsInAngstroms_) return;
    const double factor = angstroms ? 10.0 : 0.1;
    for (QLineEdit* field : {WavelengthEdit, ToleranceEdit}) {
        // Example: "587.56" read in nanometres becomes 5875.6 Å.
        const view::TFieldNumber number =
            view::ReadFieldNumber(field->text(), true, fieldsInAngstroms_);
        // A field that does not read as a number keeps its text as typed.
        if (number.Problem == view::TFieldProblem::None) {
            field->setText(platform::FloatToStr(number.Value * factor));
        }
    }
    fieldsInAngstroms_ = angstroms;
    WavelengthUnit->setText(UnitText(angstroms));
    ToleranceUnit->setText(UnitText(angstroms));
    // The table follows too, so the fields and the rows always share one unit.
    model_->ConvertUnit(angstroms);
}

bool TZnajdzLinieForm::ReadField(QLineEdit* edit, QLabel* message, bool isTolerance,
                                 double& value) {
    const QString separator = SystemSeparator();
    // The text is read in fieldsInAngstroms_. The second argument is true for the wavelength and
    // false for the tolerance, so only the tolerance can end with the Zero problem.
    const view::TFieldNumber number =
        view::ReadFieldNumber(edit->text(), !isTolerance, fieldsInAngstroms_);
    QString text;
    switch (number.Problem) {
        case view::TFieldProblem::None:
            break;
        case view::TFieldProblem::Empty:
            text = isTolerance ? QString::fromUtf8("Wpisz tolerancję.")
                               : QString::fromUtf8("Wpisz długość fali.");
            break;
        case view::TFieldProblem::NotANumber:
            // The example uses the system separator, e.g. "587,56" where the comma is the decimal
            // sign.
            text = QString::fromUtf8("To nie jest liczba; wpisz np. %1.")
                       .arg(isTolerance ? QStringLiteral("0") + separator + QStringLiteral("5")
                                        : QStringLiteral("587") + separator + QStringLiteral("56"));
            break;
        case view::TFieldProblem::Negative:
            text = isTolerance ? QString::fromUtf8("Tolerancja nie może być ujemna.")
                               : QString::fromUtf8("Długość fali nie może być ujemna.");
            break;
        case view::TFieldProblem::Zero:
            text = QString::fromUtf8("Tolerancja musi być większa od zera.");
            break;
    }
    // An empty text clears an earlier message once the field reads well.
    message->setText(text);
    // The value is written even when there is a problem; callers use it only when the result is
    // true.
    value = number.Value;
    return number.Problem == view::TFieldProblem::None;
}

void TZnajdzLinieForm::SzukajClick() {
    // Brings the fields to the options' unit first, so that they are read in the unit the labels
    // show.
    FollowUnit();
    double wavelength = 0.0, tolerance = 0.0;
    // Both fields are read before any return, so that each shows its own message at once.
    const bool wavelengthRight = ReadField(WavelengthEdit, WavelengthMessage, false, wavelength);
    const bool toleranceRight = ReadField(ToleranceEdit, ToleranceMessage, true, tolerance);
    view::TLineQuery query;
    bool anyStage = false;
    for (std::size_t i = 0; i < StageBoxes.size(); ++i) {
        query.Stages.Ticked[i] = StageBoxes[i]->isChecked();
        anyStage = anyStage || query.Stages.Ticked[i];
    }
    StageMessage->setText(anyStage ? QString()
                                   : QString::fromUtf8("Zaznacz co najmniej jeden stopień."));
    // Any problem clears the old results, so that they are not taken for answers to this query.
    if (!wavelengthRight || !toleranceRight || !anyStage) {
        ClearResults();
        return;
    }

    query.Wavelength = wavelength;
    query.Tolerance = tolerance;
    query.Angstroms = fieldsInAngstroms_;
    // Through the index of the catalogue as it is now, as every other reader of it does.
    if (!context_.Catalogue->ReloadIfChanged()) {
        ClearResults();
        return;
    }
    view::TLineSearch search(query);
    const ui::TCatalogueAccess::TWholeRead read = context_.Catalogue->ReadEveryElement(
        [&search](int element, const catalog::TCatalogRecord& record) {
            search.Add(element, record);
        },
        this);
    // Ended empties the table with no message; Failed leaves it empty and says so in the status
    // line.
    if (read == ui::TCatalogueAccess::TWholeRead::Ended) {
        ClearResults();
        return;
    }
    if (read == ui::TCatalogueAccess::TWholeRead::Failed) {
        ShowResults({}, query.Angstroms);
        StatusLine->setText(QString::fromUtf8("Przeszukanie katalogu linii nie powiodło się."));
        return;
    }

    ShowResults(view::RankByRelevance(search.Finish()), query.Angstroms);
    // Kept only after a finished search: ShowLine widens the main picture by this tolerance, in
    // this unit.
    searchTolerance_ = tolerance;
    searchInAngstroms_ = query.Angstroms;
    StatusLine->setText(view::FoundCountText(model_->rowCount()));
}

void TZnajdzLinieForm::ShowResults(std::vector<view::TFoundLine> lines, bool angstroms) {
    model_->SetLines(std::move(lines), angstroms);
    // New rows come in ranked order, so no column counts as sorted and the indicator is hidden.
    sortColumn_ = -1;
    sortDescending_ = false;
    ResultTable->horizontalHeader()->setSortIndicatorShown(false);
    KopiujWynikiButton->setEnabled(model_->rowCount() > 0);
    if (model_->rowCount() > 0) {
        // The first row becomes current, so Enter shows the best match at once.
        ResultTable->setCurrentIndex(model_->index(0, 0));
        ResultTable->scrollToTop();
    }
}

void TZnajdzLinieForm::ClearResults() {
    // An empty result in the fields' unit keeps the model's unit in step with them.
    ShowResults({}, fieldsInAngstroms_);
    StatusLine->clear();
}

void TZnajdzLinieForm::SortByColumn(int column) {
    if (column < 0 || column >= TFoundLinesModel::ColumnCount) return;
    // The first click on a column sorts ascending, the next click on it descending, then ascending
    // again. Clicking another column starts that column ascending.
    sortDescending_ = column == sortColumn_ && !sortDescending_;
    sortColumn_ = column;
    QHeaderView* header = ResultTable->horizontalHeader();
    header->setSortIndicator(column, sortDescending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    header->setSortIndicatorShown(true);
    model_->Reorder(view::SortFoundLines(model_->Lines(), static_cast<view::TFoundColumn>(column),
                                         sortDescending_));
    // Keeps the current line in view after it has moved.
    if (ResultTable->currentIndex().isValid()) ResultTable->scrollTo(ResultTable->currentIndex());
}

void TZnajdzLinieForm::CopyRows(const std::vector<view::TFoundLine>& lines, bool header) {
    // Formatted in the unit the rows are in, both as plain text and as CSV.
    const view::TLineTable table = view::FoundLinesTable(lines, model_->Angstroms(), header);
    platform::CopyTable(table.Text, table.Csv);
    StatusLine->setText(CopiedRowsText(lines.size()));
}

void TZnajdzLinieForm::CopySelectedRows() {
    QModelIndexList rows = ResultTable->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    // Sorted into table order rather than the order the rows were selected in.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<view::TFoundLine> lines;
    lines.reserve(static_cast<std::size_t>(rows.size()));
    for (const QModelIndex& row : rows) {
        lines.push_back(model_->Lines()[static_cast<std::size_t>(row.row())]);
    }
    // Selected rows are copied without the header line, while "Kopiuj wyniki" includes it.
    CopyRows(lines, false);
}

void TZnajdzLinieForm::KopiujWynikiClick() {
    if (model_->rowCount() == 0) return;
    CopyRows(model_->Lines(), true);
}

void TZnajdzLinieForm::ShowLine(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    // A copy of the line, since the main picture's call gets its fields by value.
    const view::TFoundLine line = model_->Lines()[static_cast<std::size_t>(row)];
    // Two tolerances either side of the line, in the unit the window shows now.
    const bool angstroms = UnitIsAngstroms();
    double tolerance = searchTolerance_;
    // Example: a search with 0.5 nm, shown now in ångströms, gives 5 Å, so the picture spans 2 × 5
    // = 10 Å around the line.
    if (angstroms != searchInAngstroms_) tolerance *= angstroms ? 10.0 : 0.1;
    // The stage character is turned into its number: '2' − '0' = 2.
    context_.MainPicture->ShowLine(line.Element, line.Stage - '0',
                                   view::InDisplayUnit(line.WavelengthAngstroms, angstroms),
                                   2 * tolerance);
    // The line is shown there: the main window comes to the front, the finder stays beside it.
    if (context_.MainWindow->isMinimized()) context_.MainWindow->showNormal();
    context_.MainWindow->raise();
    context_.MainWindow->activateWindow();
}

void TZnajdzLinieForm::PlaceBesideMainWindow() {
    const QScreen* screen = context_.MainWindow->screen();
    if (!screen) return;
    // Before the first showing the frame is not known: room for a title bar and borders.
    QSize frame = frameGeometry().size() - size();
    if (frame.isNull()) frame = QSize(8, 32);
    // Made narrower or lower, down to what its controls need, where that lets it stand beside.
    const QSize smallest = minimumSizeHint().expandedTo(QSize(kSmallestWidth, kSmallestHeight));
    // The main window's spectrum and scale, with the caption and tool bar above them, are what
    // the finder keeps clear of first.
    const QRect mainFrame = context_.MainWindow->frameGeometry();
    QRect picture = mainFrame;
    if (const QWidget* client =
            context_.MainWindow->findChild<QWidget*>(QStringLiteral("ClientArea"))) {
        // The scale band's bottom is mapped from the client area to screen coordinates, then
        // clamped inside the main window's frame.
        const int scaleEnd =
            client->mapToGlobal(QPoint(0, context_.MainPicture->ScaleBand().Bottom)).y();
        picture.setBottom(std::max(mainFrame.top(), std::min(mainFrame.bottom(), scaleEnd - 1)));
    }
    // Sizes are passed with the frame added, since NearWindow works in frame rectangles; the
    // resize then removes it again, because resize takes the client size.
    const QRect place = platform::NearWindow(mainFrame, picture, QSize(kWidth, kHeight) + frame,
                                             smallest + frame, screen->availableGeometry());
    resize(place.size() - frame);
    move(place.topLeft());
}

bool TZnajdzLinieForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ResultTable && event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        // With no current row, row() is −1 and ShowLine ignores it. Returning true keeps the key
        // from reaching the table.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ShowLine(ResultTable->currentIndex().row());
            return true;
        }
        if (keyEvent->matches(QKeySequence::Copy)) {
            CopySelectedRows();
            return true;
        }
    } else if ((watched == WavelengthEdit || watched == ToleranceEdit) &&
               event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && model_->rowCount() > 0) {
        // From a field down into the results, on the first row.
        ResultTable->setFocus(Qt::TabFocusReason);
        ResultTable->setCurrentIndex(model_->index(0, 0));
        ResultTable->scrollToTop();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ShowFindLineWindow(const ui::TWindowContext& context) {
    // A new window is made only when none exists; otherwise the same one is shown again.
    if (!ZnajdzLinieForm) ZnajdzLinieForm = new TZnajdzLinieForm(context);
    // Beside the main window, so that a line it shows is not hidden behind the finder; once
    // shown it stays where the user keeps it.
    if (!ZnajdzLinieForm->isVisible()) ZnajdzLinieForm->PlaceBesideMainWindow();
    // Brings the fields and the table to the unit in force before the window appears.
    ZnajdzLinieForm->FollowUnit();
    ZnajdzLinieForm->show();
    ZnajdzLinieForm->raise();
    ZnajdzLinieForm->activateWindow();
    // The focus goes to the wavelength field, so the user can type a new query at once.
    ZnajdzLinieForm->WavelengthEdit->setFocus();
}
