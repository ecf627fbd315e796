/*
 * Qt Test suite that drives the find-line window through its real controls and checks both the
 * window and its effect on the main window. Most tests share a small catalogue written once in
 * initTestCase; three use the full catalogue and skip when it is absent. Each test calls Open,
 * which starts a program on a catalogue folder, shows the main window and opens the finder.
 * cleanup then tears the drivers and the program down and clears the help and read-fault hooks.
 * The platform hooks record message boxes and exit codes, so most tests end by asserting that no
 * box appeared.
 */
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <new>

#include "platform/Clipboard.h"
#include "platform/FileAccess.h"
#include "platform/WindowPlacement.h"
#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/Windows.h"
#include "ui/Help.h"
#include "ui/find/ZnajdzLinieForm.h"
#include "view/CopyTexts.h"
#include "view/LineSearch.h"

using namespace Qt::StringLiterals;
using testing_support::FixtureLine;

// The "Znajdź linię" window, driven through its real controls, and what it does to the main
// window.
class FindLineTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests; the catalogue it writes lives in catalogue_ for the whole run.
    void initTestCase();
    // Runs after every test, including failed ones, so each test starts with no program, window or
    // hooks left over.
    void cleanup();

    void opensWithItsCaptionIconAndDefaults();
    void heliumD3ComesFirstOnTheFullCatalogue();
    void bothSodiumDLinesOnTheFullCatalogue();
    void sodiumDLinesComeFirstOnTheFullCatalogue();
    void findsAndWritesTheRows();
    void aClickOnAHeaderSortsByThatColumn();
    void ctrlCCopiesTheSelectedRowsAndTheButtonTheWholeTable();
    void theKeyboardAloneSearchesAndShowsALine();
    void doubleClickShowsTheLineInTheMainWindow();
    void enterOnARowDoesTheSame();
    void showingALineBringsTheMainWindowForwardAndDescribesTheLine();
    void opensBesideTheMainWindowClearOfItsSpectrum();
    void goesNearTheMainWindowOnAnyScreen_data();
    void goesNearTheMainWindowOnAnyScreen();
    void eitherSeparatorAndATypedUnitAreTakenWhateverTheLocale();
    void wrongInputIsNamedBesideItsFieldAndNothingIsRead_data();
    void wrongInputIsNamedBesideItsFieldAndNothingIsRead();
    void followsTheUnitOfTheMainWindow();
    void theTableFollowsTheUnitButton();
    void aCatalogueChangedSinceTheScanIsSearchedAsItIsNow();
    void vanishedCatalogueEndsTheProgram();
    void failureInsideTheReadingIsReported();
    void f1OpensItsHelpTopic();

private:
    // Must run before any helper below, since they all go through finder_ and form_, which stay
    // empty until this succeeds.
    void Open(const std::string& folder);
    // Every stage is ticked by default; tests pass a mask to search only some stages or none.
    void Search(const QString& wavelength, const QString& tolerance = {},
                std::array<bool, 5> stages = {true, true, true, true, true}) {
        finder_->Search(wavelength, tolerance, stages);
    }
    QString Cell(int row, int column) const { return finder_->Cell(row, column); }
    // The display unit, switched in the main window's options.
    void UseUnit(int unit) { form_->SetOptions(testing_support::OptionsChoice().Units(unit)); }
    // Looked up by object name on each call, so it stays correct across Open calls that create a
    // new window.
    QTableView* Table() const { return finder_->Control<QTableView>(u"ResultTable"_s); }
    // Clicks the header of a column of the table.
    void ClickHeader(int column) {
        // sectionViewportPosition gives the section's place in the viewport's coordinates, so the
        // click lands on the middle of that column's header even if the header is scrolled.
        QHeaderView* header = Table()->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    // Clicks a row's wavelength cell, holding the modifiers.
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        // Column 2 is the wavelength column; clicking its cell centre selects the row the same way
        // a user would.
        const QRect cell = Table()->visualRect(Table()->model()->index(row, 2));
        QTest::mouseClick(Table()->viewport(), Qt::LeftButton, modifiers, cell.center());
    }
    // The rows the table has selected, in the table's order.
    QList<int> SelectedRows() const {
        QList<int> rows;
        // selectedRows lists rows in selection order, not table order.
        for (const QModelIndex& index : Table()->selectionModel()->selectedRows())
            rows.append(index.row());
        // Sorted so comparisons do not depend on the order in which rows were clicked.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // The elements and catalogue wavelengths of the table's rows, top to bottom.
    QList<QPair<int, double>> RowLines() const {
        QList<QPair<int, double>> rows;
        // Pairs of atomic number and wavelength in ångströms do not change with the display unit,
        // so they identify a line whichever unit is shown. The order follows the table's current
        // sort.
        for (const auto& line : finder_->Lines())
            rows.append({line.Element, line.WavelengthAngstroms});
        return rows;
    }

    // Shared by all tests; only the program and the drivers are rebuilt per test.
    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    std::unique_ptr<testing_support::ProgramOnCatalogue> program_;
    // Points into program_, so it is valid only between Open and the reset of program_.
    testing_support::PlatformHooks* hooks_ = nullptr;
    std::unique_ptr<testing_support::MainWindowDriver> form_;
    std::unique_ptr<testing_support::FindLineDriver> finder_;
};

void FindLineTest::initTestCase() {
    // Each fixture line gives symbol, stage, wavelength in ångströms and intensity, sometimes with
    // a code and a trailing character. Worked example: a search for 589.3 ± 0.5 nm covers
    // 5888–5898 Å, which catches the two sodium lines (3.05 and 2.924 Å away) and iron at 5891.2
    // (1.8 Å), but not helium at 5875.6148. The iron line is the only one with 'V', and it is the
    // one whose medium cell reads "próżnia".
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(std::vector<FixtureLine>{
        {"H", 1, 6562.79, 180},
        {"He", 1, 4471.48, 200},
        {"He", 1, 5875.6148, 500, "h"},
        {"Na", 1, 3302.37, 90},
        {"Na", 1, 5889.95, 1000},
        {"Na", 1, 5895.924, 500},
        {"Na", 1, 8183.26, 200},
        {"Fe", 2, 4000.0, 10},
        {"Fe", 2, 5891.2, 40, "", 'V'},
        {"Fe", 2, 7000.0, 10},
    });
}

// Drivers go before the program they refer to: finder driver first, then main-window driver, then
// the program.
void FindLineTest::cleanup() {
    finder_.reset();
    form_.reset();
    program_.reset();
    // Clearing the hooks matters because tests install lambdas that capture their own locals by
    // reference (reads, topic). Left in place, those hooks would touch dead stack variables.
    SetHelpHook({});
    platform::SetReadFaultHook({});
    QVERIFY(!testing_support::FindLineDriver::Finder());  // it goes with the main window
}

// Starts a program on the given catalogue folder and opens the finder from the main window's
// command.
void FindLineTest::Open(const std::string& folder) {
    program_ = std::make_unique<testing_support::ProgramOnCatalogue>(folder);
    hooks_ = &program_->hooks;
    form_ = std::make_unique<testing_support::MainWindowDriver>(*program_->windows.main);
    // The main window must be shown before the command that opens the finder.
    QVERIFY(form_->Show());
    form_->OpenFindLine();
    // The finder driver is built only once the window exists.
    QVERIFY(testing_support::FindLineDriver::Finder());
    finder_ = std::make_unique<testing_support::FindLineDriver>();
    // Waiting for exposure gives the window real geometry, so later clicks and placement checks
    // work on a mapped window.
    QVERIFY(QTest::qWaitForWindowExposed(&finder_->Window()));
}

void FindLineTest::opensWithItsCaptionIconAndDefaults() {
    Open(catalogue_->Folder());
    QCOMPARE(finder_->Window().windowTitle(), u"Znajdź linię"_s);
    QVERIFY(!finder_->Window().isModal());
    QCOMPARE(finder_->Window().windowIcon().cacheKey(), form_->Window().windowIcon().cacheKey());
    QCOMPARE(finder_->Text(u"ToleranceEdit"_s), u"0.5"_s);
    QCOMPARE(finder_->Text(u"WavelengthUnit"_s), u"nm"_s);
    QCOMPARE(finder_->Text(u"ToleranceUnit"_s), u"nm"_s);
    // All five stage boxes start ticked; stages are numbered from 1.
    for (int stage = 1; stage <= 5; ++stage) QVERIFY(finder_->IsTicked(stage));
    QCOMPARE(finder_->StageText(4), u"IV"_s);
    QVERIFY(finder_->Text(u"StatusLine"_s).isEmpty());
    QCOMPARE(finder_->Header(6), u"Opis"_s);

    // The command again brings the same window forward.
    form_->OpenFindLine();
    // Finder() still returns the same window object, so no second finder was created.
    QCOMPARE(testing_support::FindLineDriver::Finder(), &finder_->Window());
}

void FindLineTest::heliumD3ComesFirstOnTheFullCatalogue() {
    // An empty path means the full line list is not available, and the test is skipped rather than
    // failed.
    const std::string& full = testing_support::FullCatalogue();
    if (full.empty()) QSKIP(testing_support::kNoLineList);
    // Open takes a folder, so the full catalogue's containing directory is passed.
    Open(QFileInfo(QString::fromStdString(full)).absolutePath().toStdString());

    Search(u"587.56"_s, u"0.5"_s, {true, false, false, false, false});
    const auto& lines = finder_->Lines();
    QVERIFY(lines.size() > 3);
    QCOMPARE(lines[0].Element, 2);
    QCOMPARE(lines[0].Stage, '1');
    QCOMPARE(lines[0].WavelengthAngstroms, 5875.6148);
    QCOMPARE(Cell(0, 0), u"Hel (He)"_s);
    QCOMPARE(Cell(0, 1), u"I"_s);
    QCOMPARE(Cell(0, 2), u"587.56148 nm"_s);
    QCOMPARE(Cell(0, 3), u"powietrze"_s);
    // 5875.6148 Å minus 5875.6 Å is 0.0148 Å, written as 0.00148 nm.
    QCOMPARE(Cell(0, 5), u"0.00148 nm"_s);
    // In the finder's order: the more relevant first, and of equal relevance the nearer.
    for (std::size_t row = 0; row < lines.size(); ++row) {
        QCOMPARE(lines[row].Stage, '1');
        QVERIFY(lines[row].Distance <= 0.5);
        if (row == 0) continue;
        const int before = view::Relevance(lines[row - 1]), now = view::Relevance(lines[row]);
        QVERIFY(before >= now);
        if (before == now) QVERIFY(lines[row - 1].Distance <= lines[row].Distance);
    }
    QCOMPARE(finder_->RowCount(), static_cast<int>(lines.size()));
    QCOMPARE(finder_->Text(u"StatusLine"_s), view::FoundCountText(static_cast<int>(lines.size())));
    QVERIFY(hooks_->boxes.isEmpty());
}

void FindLineTest::bothSodiumDLinesOnTheFullCatalogue() {
    const std::string& full = testing_support::FullCatalogue();
    if (full.empty()) QSKIP(testing_support::kNoLineList);
    Open(QFileInfo(QString::fromStdString(full)).absolutePath().toStdString());

    Search(u"589.3"_s, u"0.5"_s);
    const int d1 = finder_->RowOf(11, 5895.924);
    const int d2 = finder_->RowOf(11, 5889.95);
    QVERIFY(d1 >= 0);
    QVERIFY(d2 >= 0);
    // 589.5924 − 589.3 = 0.2924 nm, and 589.3 − 588.995 = 0.305 nm, so D1 is nearer and must come
    // first.
    QVERIFY(d1 < d2);  // 0.2924 nm away against 0.305
    QCOMPARE(Cell(d2, 0), u"Sód (Na)"_s);
    QCOMPARE(Cell(d2, 2), u"588.995 nm"_s);
    QCOMPARE(Cell(d2, 4), u"1000"_s);
    QCOMPARE(Cell(d1, 2), u"589.5924 nm"_s);
    QCOMPARE(Cell(d1, 4), u"500"_s);
}

void FindLineTest::sodiumDLinesComeFirstOnTheFullCatalogue() {
    const std::string& full = testing_support::FullCatalogue();
    if (full.empty()) QSKIP(testing_support::kNoLineList);
    Open(QFileInfo(QString::fromStdString(full)).absolutePath().toStdString());

    // What a flame shows at 589.3 nm: the two D lines of sodium at the top, the nearer first.
    Search(u"589.3"_s, u"0.5"_s);
    QVERIFY(finder_->RowCount() > 8);
    QCOMPARE(finder_->RowOf(11, 5895.924), 0);
    QCOMPARE(finder_->RowOf(11, 5889.95), 1);
    QCOMPARE(Cell(0, 0), u"Sód (Na)"_s);
    QCOMPARE(Cell(0, 2), u"589.5924 nm"_s);
    QCOMPARE(Cell(1, 0), u"Sód (Na)"_s);
    QCOMPARE(Cell(1, 2), u"588.995 nm"_s);
    QVERIFY(Cell(0, 6).startsWith(u"linia trwała"_s));
    QVERIFY(Cell(1, 6).startsWith(u"linia trwała"_s));
    // Every other line within the tolerance is nearer than both, yet comes after them.
    QVERIFY(finder_->Lines()[2].Distance < finder_->Lines()[0].Distance);
    // After a search the current row is the first one.
    QCOMPARE(Table()->currentIndex().row(), 0);
    QVERIFY(hooks_->boxes.isEmpty());
}

void FindLineTest::findsAndWritesTheRows() {
    Open(catalogue_->Folder());
    Search(u"589.3"_s);
    QCOMPARE(finder_->RowCount(), 3);
    // Sodium's lines are strong among sodium's, as the nearer iron II line is among iron II's;
    // the neutral atom's come first.
    const QStringList expected[] = {
        {u"Sód (Na)"_s, u"I"_s, u"589.5924 nm"_s, u"powietrze"_s, u"500"_s, u"0.29240 nm"_s,
         u"D1 (linia Fraunhofera)"_s},
        {u"Sód (Na)"_s, u"I"_s, u"588.995 nm"_s, u"powietrze"_s, u"1000"_s, u"0.30500 nm"_s,
         u"D2 (linia Fraunhofera)"_s},
        {u"Żelazo (Fe)"_s, u"II"_s, u"589.12 nm"_s, u"próżnia"_s, u"40"_s, u"0.18000 nm"_s, {}},
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 7; ++column) {
            QCOMPARE(Cell(row, column), expected[row][column]);
        }
    }
    // The status text changes form with the count: "3 linie" here, "1 linię" and "Nie znaleziono"
    // below.
    QCOMPARE(finder_->Text(u"StatusLine"_s), u"Znaleziono 3 linie."_s);

    // The codes in Polish words.
    Search(u"587.56"_s);
    QCOMPARE(finder_->RowCount(), 1);
    QCOMPARE(Cell(0, 6), u"rozmyta, D3 (linia Fraunhofera)"_s);
    QCOMPARE(finder_->Text(u"StatusLine"_s), u"Znaleziono 1 linię."_s);

    // 300 ± 0.5 nm is 2995–3005 Å; the nearest fixture line, 3302.37 Å, is outside that range, so
    // the table is empty.
    Search(u"300"_s);
    QCOMPARE(finder_->RowCount(), 0);
    QCOMPARE(finder_->Text(u"StatusLine"_s), u"Nie znaleziono żadnej linii."_s);
    // With no rows, copying all results is disabled.
    QVERIFY(!finder_->Control(u"KopiujWynikiButton"_s)->isEnabled());
    QVERIFY(hooks_->boxes.isEmpty());
}

void FindLineTest::aClickOnAHeaderSortsByThatColumn() {
    Open(catalogue_->Folder());
    Search(u"589.3"_s);
    // Element numbers 11 and 26 are sodium and iron; the wavelengths are in ångströms.
    const QPair<int, double> d1{11, 5895.924}, d2{11, 5889.95}, iron{26, 5891.2};
    QCOMPARE(RowLines(), (QList<QPair<int, double>>{d1, d2, iron}));
    // A fresh search shows no sort mark; rows are in the finder's relevance order.
    QVERIFY(!Table()->horizontalHeader()->isSortIndicatorShown());
    ClickRow(1);  // D2 selected: the selection goes with its line
    QCOMPARE(SelectedRows(), QList<int>{1});

    // Each click and what should follow. A first click on a column sorts ascending and a repeated
    // click reverses it. d2Row tracks where the selected D2 line has moved. Worked example: by
    // intensity ascending, iron 40, D1 500, D2 1000, so D2 lands on row 2.
    const struct {
        int column;
        QList<QPair<int, double>> order;
        Qt::SortOrder way;
        int d2Row;
    } clicks[] = {
        {4, {iron, d1, d2}, Qt::AscendingOrder, 2},   // Natężenie
        {4, {d2, d1, iron}, Qt::DescendingOrder, 0},  // the same again: the other way
        {2, {d2, iron, d1}, Qt::AscendingOrder, 0},   // Długość fali
        {5, {iron, d1, d2}, Qt::AscendingOrder, 2},   // Odległość
        {0, {d1, d2, iron}, Qt::AscendingOrder, 1},   // Pierwiastek: sodium 11 before iron 26
        {0, {iron, d1, d2}, Qt::DescendingOrder, 2},
    };
    for (const auto& click : clicks) {
        ClickHeader(click.column);
        QCOMPARE(RowLines(), click.order);
        QVERIFY(Table()->horizontalHeader()->isSortIndicatorShown());
        QCOMPARE(Table()->horizontalHeader()->sortIndicatorSection(), click.column);
        QCOMPARE(Table()->horizontalHeader()->sortIndicatorOrder(), click.way);
        // The header's text is not cut by the mark.
        QVERIFY(Table()->columnWidth(click.column) >=
                Table()->horizontalHeader()->sectionSizeHint(click.column));
        QCOMPARE(SelectedRows(), QList<int>{click.d2Row});
        QCOMPARE(Table()->currentIndex().row(), click.d2Row);
        // The cells follow their lines.
        QCOMPARE(Cell(click.d2Row, 2), u"588.995 nm"_s);
        QCOMPARE(Cell(click.d2Row, 4), u"1000"_s);
    }
    // A sorted row still shows its own line.
    finder_->DoubleClickRow(0);
    QCOMPARE(form_->Element(), 26);

    // A new search comes in the finder's order again.
    Search(u"589.3"_s);
    // The new search drops the sort and returns to the relevance order.
    QCOMPARE(RowLines(), (QList<QPair<int, double>>{d1, d2, iron}));
    QVERIFY(!Table()->horizontalHeader()->isSortIndicatorShown());
}

void FindLineTest::ctrlCCopiesTheSelectedRowsAndTheButtonTheWholeTable() {
    Open(catalogue_->Folder());
    auto* copyAll = finder_->Control<QPushButton>(u"KopiujWynikiButton"_s);
    QCOMPARE(copyAll->text(), u"Kopiuj wyniki"_s);
    QVERIFY(!copyAll->isEnabled());  // nothing to copy yet
    Search(u"589.3"_s);
    QVERIFY(copyAll->isEnabled());
    // Cleared so that a leftover clipboard from an earlier test cannot satisfy the comparisons.
    QGuiApplication::clipboard()->clear();

    // The first and the last row, all their columns, without the header.
    ClickRow(0);
    ClickRow(2, Qt::ControlModifier);
    QCOMPARE(SelectedRows(), (QList<int>{0, 2}));
    Table()->setFocus();
    QTest::keyClick(Table(), Qt::Key_C, Qt::ControlModifier);
    const auto& lines = finder_->Lines();
    // FoundLinesTable builds the expected text and CSV from the same lines. In this file the third
    // flag is true only where a header row is expected; the second is true only in the test that
    // shows ångströms.
    const view::TLineTable chosen = view::FoundLinesTable({lines[0], lines[2]}, false, false);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(copied->text(), chosen.Text);
    // The CSV form travels under its own MIME type and is compared as UTF-8.
    QCOMPARE(QString::fromUtf8(copied->data(QString::fromLatin1(platform::kCsvMimeType))),
             chosen.Csv);
    const QStringList rows = copied->text().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 2);
    QVERIFY2(rows[0].startsWith(u"Sód (Na)\tI\t589"_s), qPrintable(rows[0]));
    QVERIFY2(rows[1].startsWith(u"Żelazo (Fe)\tII\t589"_s), qPrintable(rows[1]));
    QCOMPARE(rows[0].count(u'\t'), 6);  // seven columns
    QVERIFY(rows[1].contains(u"próżnia"_s));
    QCOMPARE(finder_->Text(u"StatusLine"_s), u"Skopiowano do schowka wierszy: 2."_s);

    // "Kopiuj wyniki": every row, with the header, in the table's order as sorted now.
    ClickHeader(2);
    QTest::mouseClick(copyAll, Qt::LeftButton);
    const view::TLineTable whole = view::FoundLinesTable(finder_->Lines(), false, true);
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->text(), whole.Text);
    QCOMPARE(QString::fromUtf8(QGuiApplication::clipboard()->mimeData()->data(
                 QString::fromLatin1(platform::kCsvMimeType))),
             whole.Csv);
    const QStringList all = whole.Text.split(u'\n', Qt::SkipEmptyParts);
    // One header line plus three rows.
    QCOMPARE(all.size(), 4);
    QVERIFY2(all[1].startsWith(u"Sód (Na)\tI\t588"_s), qPrintable(all[1]));
    // The CSV form separates lines with CRLF and has the same four lines.
    QCOMPARE(whole.Csv.split(u"\r\n"_s, Qt::SkipEmptyParts).size(), 4);
    QCOMPARE(finder_->Text(u"StatusLine"_s), u"Skopiowano do schowka wierszy: 3."_s);
    QVERIFY(hooks_->boxes.isEmpty());
}

void FindLineTest::theKeyboardAloneSearchesAndShowsALine() {
    Open(catalogue_->Folder());
    auto* wavelength = finder_->Control<QLineEdit>(u"WavelengthEdit"_s);
    auto* tolerance = finder_->Control<QLineEdit>(u"ToleranceEdit"_s);
    // Down with nothing found yet stays in the field.
    QTest::keyClick(wavelength, Qt::Key_Down);
    QCOMPARE(finder_->Window().focusWidget(), wavelength);

    // Enter in either field searches.
    finder_->Type(u"WavelengthEdit"_s, u"589.3"_s);
    QTest::keyClick(wavelength, Qt::Key_Return);
    QCOMPARE(finder_->RowCount(), 3);
    QCOMPARE(finder_->Text(u"StatusLine"_s), u"Znaleziono 3 linie."_s);
    // 0.25 nm is 2.5 Å. Only iron, 1.8 Å from 5893 Å, is inside; the sodium lines at 2.924 and
    // 3.05 Å are not.
    finder_->Type(u"ToleranceEdit"_s, u"0.25"_s);
    QTest::keyClick(tolerance, Qt::Key_Enter);
    QCOMPARE(finder_->RowCount(), 1);
    QCOMPARE(Cell(0, 0), u"Żelazo (Fe)"_s);
    // 0.4 nm is 4 Å, which takes all three lines back in.
    finder_->Type(u"ToleranceEdit"_s, u"0.4"_s);
    QTest::keyClick(tolerance, Qt::Key_Return);
    QCOMPARE(finder_->RowCount(), 3);

    // Down goes into the results, on the first row, whatever row was current.
    ClickRow(2);
    QCOMPARE(Table()->currentIndex().row(), 2);
    tolerance->setFocus();
    QTest::keyClick(tolerance, Qt::Key_Down);
    QCOMPARE(finder_->Window().focusWidget(), Table());
    QCOMPARE(Table()->currentIndex().row(), 0);
    QCOMPARE(SelectedRows(), QList<int>{0});

    // Down once more moves along the table, and Enter shows the line of the row.
    QTest::keyClick(Table(), Qt::Key_Down);
    QCOMPARE(SelectedRows(), QList<int>{1});
    QTest::keyClick(Table(), Qt::Key_Return);
    QCOMPARE(form_->Element(), 11);
    QVERIFY(form_->ElementMode());
    QVERIFY(qAbs(form_->View().lo - (588.995 - 0.8)) < 1e-9);
    QVERIFY(qAbs(form_->View().hi - (588.995 + 0.8)) < 1e-9);
    QVERIFY(hooks_->boxes.isEmpty());
}

void FindLineTest::doubleClickShowsTheLineInTheMainWindow() {
    Open(catalogue_->Folder());
    // Starting state of the main window: only CheckBox1 is ticked and element mode is off. This
    // lets the loop show that the finder ticks the needed box.
    QVERIFY(form_->IsTicked(u"CheckBox1"_s));
    QVERIFY(!form_->IsTicked(u"CheckBox2"_s));
    QVERIFY(!form_->ElementMode());

    struct Case {
        const char* name;
        int element;
        double angstroms;
        QString stageBox;
        QString nameText, symbolText, numberText;
    };
    // Iron II comes first so that CheckBox2 is ticked by the finder, and the later sodium case can
    // show that this tick is kept.
    const Case cases[] = {
        {"iron II", 26, 5891.2, u"CheckBox2"_s, u"Żelazo"_s, u"Fe"_s, u"26"_s},
        {"sodium D1", 11, 5895.924, u"CheckBox1"_s, u"Sód"_s, u"Na"_s, u"11"_s},
    };
    for (const Case& c : cases) {
        // Lets pending events from the previous pass settle before the next search.
        QTest::qWait(0);
        // The tolerance is 0.4 nm, which still covers both chosen lines (0.18 and 0.2924 nm away).
        Search(u"589.3"_s, u"0.4"_s);
        const int row = finder_->RowOf(c.element, c.angstroms);
        QVERIFY2(row >= 0, c.name);
        finder_->DoubleClickRow(row);

        QCOMPARE(form_->Element(), c.element);
        QCOMPARE(form_->Text(u"ComboBox1"_s), c.nameText);
        QCOMPARE(form_->Text(u"ComboBox2"_s), c.symbolText);
        QCOMPARE(form_->Text(u"Edit1"_s), c.numberText);
        QVERIFY2(form_->IsTicked(c.stageBox), c.name);
        QVERIFY(form_->ElementMode());
        // The view is in nanometres, so the catalogue's ångströms are scaled by 0.1.
        const double centre = c.angstroms * 0.1;
        QVERIFY(qAbs(form_->View().lo - (centre - 0.8)) < 1e-9);
        QVERIFY(qAbs(form_->View().hi - (centre + 0.8)) < 1e-9);
        // The line is drawn in the middle of the new view.
        bool lit = false;
        // Checks five pixel columns around the middle of the drawing area at row 100. Any
        // non-black pixel there counts as the drawn line.
        const int middle = testing_support::area::kWidth / 2;
        for (int x = middle - 2; x <= middle + 2; ++x) {
            lit = lit || form_->Pixel(x, 100) != QColor(Qt::black);
        }
        QVERIFY2(lit, c.name);
        QCOMPARE(form_->Status(), u"OK."_s);
    }
    // Iron's box stays ticked: the finder ticks, it never unticks.
    QVERIFY(form_->IsTicked(u"CheckBox2"_s));
    QVERIFY(hooks_->boxes.isEmpty());
}

void FindLineTest::enterOnARowDoesTheSame() {
    Open(catalogue_->Folder());
    // Worked example in ångströms: the default 0.5 nm tolerance shows as 5. The search 5875 ± 1 Å
    // covers 5874–5876 and catches only helium's 5875.6148.
    UseUnit(1);             // ångströms, in the main window
    form_->OpenFindLine();  // back to the finder, which follows
    QCOMPARE(finder_->Text(u"ToleranceEdit"_s), u"5"_s);
    Search(u"5875"_s, u"1"_s);
    QCOMPARE(finder_->RowCount(), 1);
    finder_->PressKeyOnTable(Qt::Key_Return);
    QCOMPARE(form_->Element(), 2);
    QVERIFY(form_->ElementMode());
    // In ångströms the view bounds are compared exactly, not within a tolerance.
    QCOMPARE(form_->View().lo, 5875.6148 - 2.0);
    QCOMPARE(form_->View().hi, 5875.6148 + 2.0);
}

void FindLineTest::showingALineBringsTheMainWindowForwardAndDescribesTheLine() {
    Open(catalogue_->Folder());
    // Waits for activation so that keyboard focus is really in the finder's wavelength field.
    QVERIFY(QTest::qWaitForWindowActive(&finder_->Window()));
    // The description text before any line is shown, kept to prove that it changes.
    const QString invitation = form_->Description();

    // The keyboard alone: the wavelength, Enter, Down into the results, Enter on the first row.
    auto* wavelength = finder_->Control<QLineEdit>(u"WavelengthEdit"_s);
    QCOMPARE(finder_->Window().focusWidget(), wavelength);
    QTest::keyClicks(wavelength, u"589.3"_s);
    QTest::keyClick(wavelength, Qt::Key_Return);
    QCOMPARE(finder_->RowCount(), 3);
    QTest::keyClick(wavelength, Qt::Key_Down);
    QCOMPARE(finder_->Window().focusWidget(), Table());
    // A copy of the first row's line, used after the main window has taken over.
    const view::TFoundLine first = finder_->Lines().front();
    QTest::keyClick(Table(), Qt::Key_Return);

    // The main window is in front and active, the finder still open beside it.
    QTRY_COMPARE(QApplication::activeWindow(), &form_->Window());
    QVERIFY(finder_->Window().isVisible());
    QCOMPARE(form_->Element(), first.Element);

    // The description box says what the inspector says with the pointer on the line.
    int column = -1;
    // Scans the drawing area for a column whose lines include the shown wavelength. That column is
    // where the pointer would have to be to describe the line.
    for (int x = 1; x < testing_support::area::kWidth && column < 0; ++x) {
        const state::TLinia lines = form_->ColumnLines(x);
        if (lines.Count > 0 && qAbs(lines.Wavelength - first.Wavelength) < 1e-9) column = x;
    }
    QVERIFY(column > 0);
    const QString described = form_->Description();
    QVERIFY2(described.startsWith(u"1 linia spektralna"_s), qPrintable(described));
    QVERIFY(described != invitation);
    // Moving the pointer onto that column must give the same description that showing the line
    // already put there.
    form_->MoveTo(column);
    QCOMPARE(form_->Description(), described);
    QVERIFY(hooks_->boxes.isEmpty());
}

void FindLineTest::opensBesideTheMainWindowClearOfItsSpectrum() {
    Open(catalogue_->Folder());
    const QRect available = form_->Window().screen()->availableGeometry();
    const QRect finder = finder_->Window().frameGeometry();
    QVERIFY2(available.contains(finder), "the finder runs off the screen");
    // The main window's spectrum and scale, from its caption down to the scale's last row.
    const QRect main = form_->Window().frameGeometry();
    // The spectrum and scale band runs from the main frame's top edge down to the global y of the
    // scale row taken here.
    const QPoint scaleEnd = form_->DrawingArea()->mapToGlobal(
        QPoint(testing_support::area::kWidth - 1, testing_support::area::kScaleTop + 31));
    const QRect spectrum(main.topLeft(), QPoint(main.right(), scaleEnd.y()));
    QVERIFY2(!finder.intersects(spectrum), "the finder covers the spectrum");
    // Shown again after a close, it goes beside the main window wherever that went meanwhile.
    finder_->PressKey(Qt::Key_Escape);
    QVERIFY(!finder_->Window().isVisible());
    // Moving the main window to the top-left corner makes "beside" mean to the right or below, as
    // the last check demands.
    form_->Window().move(available.topLeft());
    form_->OpenFindLine();
    QVERIFY(finder_->Window().isVisible());
    QVERIFY(available.contains(finder_->Window().frameGeometry()));
    // Once the main window sits in the corner, the finder must lie further right or further down.
    QVERIFY(finder_->Window().frameGeometry().left() > form_->Window().frameGeometry().left() ||
            finder_->Window().frameGeometry().top() > form_->Window().frameGeometry().top());
}

// Each row gives a screen's available area and the exact rectangle expected. Worked example for
// 1280 × 1024: the main window lands at (319, 287) and ends at row 735. The finder is placed from
// row 744 to row 1023, the screen's last row, so it is 280 high instead of 452.
void FindLineTest::goesNearTheMainWindowOnAnyScreen_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("place");
    // The main window (640 × 449 with its frame, the spectrum and scale its top 220 rows) in the
    // middle of the screen; the finder wants 708 × 452 with a frame and can do with 368 × 272.
    QTest::newRow("1920 x 1080: to the right, made narrower")
        << QRect(0, 0, 1920, 1080) << QRect(1287, 313, 633, 452);
    QTest::newRow("1280 x 1024: below, made lower")
        << QRect(0, 0, 1280, 1024) << QRect(284, 744, 708, 280);
    QTest::newRow("1366 x 768: to the right, as narrow as it goes, against the edge")
        << QRect(0, 0, 1366, 768) << QRect(998, 157, 368, 452);
    QTest::newRow("800 x 600: under the spectrum, against the bottom edge")
        << QRect(0, 0, 800, 600) << QRect(44, 328, 708, 272);
}

void FindLineTest::goesNearTheMainWindowOnAnyScreen() {
    QFETCH(QRect, available);
    QFETCH(QRect, place);
    const QSize mainSize(640, 449);
    // QRect::center rounds down: for (0, 0, 1920, 1080) it is (959, 539), so the main window's
    // top-left is (639, 315).
    const QRect main(available.center() - QPoint(mainSize.width() / 2, mainSize.height() / 2),
                     mainSize);
    const QRect spectrum(main.topLeft(), QSize(main.width(), 220));
    const QRect near =
        platform::NearWindow(main, spectrum, QSize(708, 452), QSize(368, 272), available);
    QCOMPARE(near, place);
    QVERIFY(available.contains(near));
    // Contact with the spectrum is allowed up to 8 columns wide. The 1366 × 768 case uses this:
    // its finder shares x 998–1001, 4 columns, with the spectrum rows.
    QVERIFY(!near.intersects(spectrum) || near.intersected(spectrum).width() <= 8);
}

void FindLineTest::eitherSeparatorAndATypedUnitAreTakenWhateverTheLocale() {
    // The tests run under LC_ALL=C.UTF-8, whose separator is the point; the comma is taken too.
    QCOMPARE(QLocale::system().decimalPoint(), u"."_s);
    Open(catalogue_->Folder());
    const struct {
        QString wavelength, tolerance;
    } cases[] = {
        {u"587,56"_s, u"0,5"_s},     {u"587.56"_s, u"0.5"_s},     {u"587,56 nm"_s, u"5 Å"_s},
        {u"5875,6 Å"_s, u"0,5nm"_s}, {u"0,58756 µm"_s, u"0.5"_s},
    };
    for (const auto& c : cases) {
        Search(c.wavelength, c.tolerance);
        QVERIFY2(finder_->Text(u"WavelengthMessage"_s).isEmpty(), qPrintable(c.wavelength));
        QVERIFY2(finder_->Text(u"ToleranceMessage"_s).isEmpty(), qPrintable(c.tolerance));
        QCOMPARE(finder_->RowCount(), 1);
        QCOMPARE(finder_->Lines()[0].WavelengthAngstroms, 5875.6148);
        QCOMPARE(finder_->Text(u"StatusLine"_s), u"Znaleziono 1 linię."_s);
    }
    // In ångströms a typed unit is converted to the field's unit.
    UseUnit(1);
    form_->OpenFindLine();
    Search(u"587,56 nm"_s, u"5"_s);
    QCOMPARE(finder_->RowCount(), 1);
    // Wavelength is in the unit shown when read, unlike WavelengthAngstroms. Here it holds
    // ångströms; after a switch back to nanometres it is 589.5924 for D1.
    QCOMPARE(finder_->Lines()[0].Wavelength, 5875.6148);
    QVERIFY(hooks_->boxes.isEmpty());
}

void FindLineTest::wrongInputIsNamedBesideItsFieldAndNothingIsRead_data() {
    QTest::addColumn<QString>("wavelength");
    QTest::addColumn<QString>("tolerance");
    QTest::addColumn<QString>("wavelengthMessage");
    QTest::addColumn<QString>("toleranceMessage");
    // Each row gives the inputs and the message expected beside each field; an empty message means
    // that field was accepted.
    QTest::newRow("empty wavelength") << u""_s << u"0.5"_s << u"Wpisz długość fali."_s << u""_s;
    QTest::newRow("wavelength not a number")
        << u"zolta"_s << u"0.5"_s << u"To nie jest liczba; wpisz np. 587.56."_s << u""_s;
    QTest::newRow("wavelength with a unit we do not know")
        << u"587 km"_s << u"0.5"_s << u"To nie jest liczba; wpisz np. 587.56."_s << u""_s;
    // Since a comma is taken as the decimal separator, a number with both comma and point is
    // rejected rather than read as thousands.
    QTest::newRow("group separators")
        << u"1,000.5"_s << u"0.5"_s << u"To nie jest liczba; wpisz np. 587.56."_s << u""_s;
    QTest::newRow("negative wavelength")
        << u"-587"_s << u"0.5"_s << u"Długość fali nie może być ujemna."_s << u""_s;
    QTest::newRow("empty tolerance") << u"587"_s << u""_s << u""_s << u"Wpisz tolerancję."_s;
    QTest::newRow("tolerance not a number")
        << u"587"_s << u"pol"_s << u""_s << u"To nie jest liczba; wpisz np. 0.5."_s;
    QTest::newRow("negative tolerance")
        << u"587"_s << u"-0.5"_s << u""_s << u"Tolerancja nie może być ujemna."_s;
    QTest::newRow("zero tolerance")
        << u"587"_s << u"0"_s << u""_s << u"Tolerancja musi być większa od zera."_s;
    // Both fields are checked in the same search, so both messages appear together.
    QTest::newRow("both wrong") << u""_s << u"0.0"_s << u"Wpisz długość fali."_s
                                << u"Tolerancja musi być większa od zera."_s;
}

void FindLineTest::wrongInputIsNamedBesideItsFieldAndNothingIsRead() {
    QFETCH(QString, wavelength);
    QFETCH(QString, tolerance);
    QFETCH(QString, wavelengthMessage);
    QFETCH(QString, toleranceMessage);
    Open(catalogue_->Folder());
    // A successful search first, so the test can show that bad input empties its results.
    Search(u"589.3"_s);
    QCOMPARE(finder_->RowCount(), 3);
    const QString status = finder_->Text(u"StatusLine"_s);

    int reads = 0;
    // Counts every catalogue read during the search, so zero proves the input was rejected before
    // the file was touched.
    platform::SetReadFaultHook([&reads] { ++reads; });
    Search(wavelength, tolerance);
    QCOMPARE(finder_->Text(u"WavelengthMessage"_s), wavelengthMessage);
    QCOMPARE(finder_->Text(u"ToleranceMessage"_s), toleranceMessage);
    QCOMPARE(reads, 0);
    // The old rows answered other fields: the table and the status line are emptied.
    QVERIFY(!status.isEmpty());
    QCOMPARE(finder_->RowCount(), 0);
    QVERIFY(finder_->Lines().empty());
    QVERIFY(finder_->Text(u"StatusLine"_s).isEmpty());
    QVERIFY(!finder_->Control(u"KopiujWynikiButton"_s)->isEnabled());
    QVERIFY(hooks_->boxes.isEmpty());

    // Put right, the messages go and the search runs.
    Search(u"589.3"_s, u"0.5"_s);
    QVERIFY(finder_->Text(u"WavelengthMessage"_s).isEmpty());
    QVERIFY(finder_->Text(u"ToleranceMessage"_s).isEmpty());
    // Once the input is valid, the file is read again.
    QVERIFY(reads > 0);

    QCOMPARE(finder_->RowCount(), 3);
    // The same inputs give the same status text as the first search.
    QCOMPARE(finder_->Text(u"StatusLine"_s), status);

    // No stage ticked: said under the stages, nothing is read, and the table is emptied.
    reads = 0;
    Search(u"589.3"_s, u"0.5"_s, {false, false, false, false, false});
    QCOMPARE(finder_->Text(u"StageMessage"_s), u"Zaznacz co najmniej jeden stopień."_s);
    QCOMPARE(reads, 0);
    QCOMPARE(finder_->RowCount(), 0);
    QVERIFY(finder_->Text(u"StatusLine"_s).isEmpty());
}

void FindLineTest::followsTheUnitOfTheMainWindow() {
    Open(catalogue_->Folder());
    // Typed but not searched, to show that a unit change converts the field's text as well.
    finder_->Type(u"WavelengthEdit"_s, u"589.3"_s);
    UseUnit(1);  // ångströms
    finder_->ClickSearch();
    // 589.3 nm in the field becomes 5893 Å, and the default 0.5 nm tolerance becomes 5 Å.
    QCOMPARE(finder_->Text(u"WavelengthEdit"_s), u"5893"_s);
    QCOMPARE(finder_->Text(u"ToleranceEdit"_s), u"5"_s);
    QCOMPARE(finder_->Text(u"WavelengthUnit"_s), u"Å"_s);
    QCOMPARE(finder_->Text(u"ToleranceUnit"_s), u"Å"_s);
    const int d1 = finder_->RowOf(11, 5895.924);
    QCOMPARE(d1, 0);
    QCOMPARE(Cell(d1, 2), u"5895.924 Å"_s);
    // Distances in ångströms use four decimals: 2.924 Å is written 2.9240 Å, against 0.29240 nm in
    // nanometres.
    QCOMPARE(Cell(d1, 5), u"2.9240 Å"_s);

    // Back in nanometres the table is written in nanometres at once, with no new search, and
    // a row found in ångströms is shown in nanometres.
    UseUnit(0);
    QCOMPARE(finder_->Text(u"WavelengthEdit"_s), u"589.3"_s);
    QCOMPARE(finder_->Text(u"WavelengthUnit"_s), u"nm"_s);
    QCOMPARE(finder_->RowOf(11, 5895.924), d1);
    QCOMPARE(Cell(d1, 2), u"589.5924 nm"_s);
    QCOMPARE(Cell(d1, 5), u"0.29240 nm"_s);
    QCOMPARE(finder_->Lines()[d1].Wavelength, 589.5924);
    // The distance is recomputed in nanometres to within 1e-12 of 0.2924, with no new search.
    QVERIFY(qAbs(finder_->Lines()[d1].Distance - 0.2924) < 1e-12);
    finder_->DoubleClickRow(d1);
    QCOMPARE(form_->Element(), 11);
    QVERIFY(qAbs(form_->View().lo - (589.5924 - 1.0)) < 1e-9);
    QVERIFY(qAbs(form_->View().hi - (589.5924 + 1.0)) < 1e-9);
}

void FindLineTest::theTableFollowsTheUnitButton() {
    Open(catalogue_->Folder());
    Search(u"589.3"_s);
    // D2 is selected so the test can check that the unit switch keeps the selection.
    ClickRow(1);
    form_->SwitchUnit();  // the main window's unit button: ångströms
    // Row 1 is D2 in relevance order; its 0.305 nm distance is now written as 3.0500 Å.
    QCOMPARE(Cell(1, 2), u"5889.95 Å"_s);
    QCOMPARE(Cell(1, 5), u"3.0500 Å"_s);
    QCOMPARE(Cell(2, 2), u"5891.2 Å"_s);
    QCOMPARE(finder_->Text(u"WavelengthEdit"_s), u"5893"_s);
    QCOMPARE(finder_->Text(u"ToleranceEdit"_s), u"5"_s);
    QCOMPARE(finder_->Text(u"StatusLine"_s), u"Znaleziono 3 linie."_s);
    QCOMPARE(SelectedRows(), QList<int>{1});
    // The copy is in the unit shown.
    QTest::mouseClick(finder_->Control(u"KopiujWynikiButton"_s), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             view::FoundLinesTable(finder_->Lines(), true, true).Text);
    QVERIFY(QGuiApplication::clipboard()->text().contains(u"5889.95"_s));

    // A unit chosen in the options dialog and then cancelled changes nothing.
    form_->SetOptions(testing_support::OptionsChoice().Units(0), false);
    QCOMPARE(Cell(1, 2), u"5889.95 Å"_s);
    QCOMPARE(finder_->Text(u"WavelengthUnit"_s), u"Å"_s);
    form_->SwitchUnit();  // back to nanometres
    QCOMPARE(Cell(1, 2), u"588.995 nm"_s);
    QCOMPARE(Cell(1, 5), u"0.30500 nm"_s);
    QCOMPARE(finder_->Text(u"WavelengthEdit"_s), u"589.3"_s);
}

void FindLineTest::aCatalogueChangedSinceTheScanIsSearchedAsItIsNow() {
    // Two hydrogen lines first; then a catalogue whose second record is a helium II line, which
    // the old index would take for hydrogen's.
    const testing_support::CatalogueFile own({{"H", 1, 6562.79, 180}, {"H", 1, 4861.33, 80}});
    Open(own.Folder());
    form_->TypeNumber(u"1"_s);
    form_->Start();
    QCOMPARE(form_->Status(), u"OK."_s);
    const testing_support::TempFolder other;
    testing_support::WriteCatalogue(other.File("catalog.dat"),
                                    {{"H", 1, 6562.79, 180}, {"He", 2, 303.7804, 100}});
    // Removing and copying puts new content at the same path the program already knows.
    QVERIFY(QFile::remove(QString::fromStdString(own.Path())));
    QVERIFY(QFile::copy(QString::fromStdString(other.File("catalog.dat")),
                        QString::fromStdString(own.Path())));

    // 30.378 nm ± 0.01 nm is 303.78 ± 0.1 Å, which catches only the helium II line at 303.7804 Å.
    Search(u"30.378"_s, u"0.01"_s);
    QCOMPARE(finder_->RowCount(), 1);
    QCOMPARE(Cell(0, 0), u"Hel (He)"_s);
    QCOMPARE(Cell(0, 1), u"II"_s);
    QCOMPARE(Cell(0, 2), u"30.37804 nm"_s);
    // The main window reports that it reread the changed file instead of trusting its old index.
    QCOMPARE(form_->Status(), u"Plik z danymi zmienił się — wczytano go ponownie."_s);
    // After the reread the index has an entry for helium, element 2.
    QCOMPARE(form_->IndexEntry(2), 1);
    QVERIFY(hooks_->boxes.isEmpty());
    // A changed file is handled by rereading it, without ending the program.
    QVERIFY(hooks_->exitCodes.empty());
}

void FindLineTest::vanishedCatalogueEndsTheProgram() {
    const testing_support::CatalogueFile own({{"Na", 1, 5889.95, 1000}});
    Open(own.Folder());
    // The file is removed after Open, so the failure comes during the search itself.
    QVERIFY(QFile::remove(QString::fromStdString(own.Path())));
    Search(u"589.3"_s);
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"GetLastError"_s);
    // The system's text, and where the catalogue was looked for; the status line has the first.
    const QString noSuchFile = QString::fromStdString(platform::SystemErrorText(ENOENT));
    // The box joins the system's text for a missing file with the path that was searched.
    QCOMPARE(hooks_->boxes.front().text, noSuchFile +
                                             QString::fromUtf8("\nSzukano pliku z danymi: ") +
                                             QString::fromStdString(own.Path()));
    QCOMPARE(hooks_->boxes.front().icon, platform::Icon::Information);
    // The hooks record a single exit code of 1 instead of the process ending, which lets the test
    // check it.
    QCOMPARE(hooks_->exitCodes, std::vector<int>{1});
    QCOMPARE(form_->Status(), noSuchFile);
    // Torn down here in the same order as cleanup, which then finds these pointers already empty.
    finder_.reset();
    form_.reset();
    program_.reset();
}

void FindLineTest::failureInsideTheReadingIsReported() {
    Open(catalogue_->Folder());
    int reads = 0;
    // Succeeds on the first two reads and throws on the third, so the failure comes from partway
    // through the reading.
    platform::SetReadFaultHook([&reads] {
        if (++reads == 3) throw std::bad_alloc();
    });
    Search(u"589.3"_s);
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"File Error"_s);
    QCOMPARE(hooks_->boxes.front().text,
             u"Nie powiodła się jedna z następujących operacji na pliku z danymi: Open, Seek, "
             u"Read, Close."_s);
    // Unlike a missing file, a fault inside the reading is reported without an exit code.
    QVERIFY(hooks_->exitCodes.empty());
    QCOMPARE(finder_->RowCount(), 0);
    QCOMPARE(finder_->Text(u"StatusLine"_s), u"Przeszukanie katalogu linii nie powiodło się."_s);
}

void FindLineTest::f1OpensItsHelpTopic() {
    Open(catalogue_->Folder());
    int topic = -1;
    // Captures the topic number the window asks for, in place of opening help.
    SetHelpHook([&topic](int t) { topic = t; });
    finder_->PressKey(Qt::Key_F1);
    QCOMPARE(topic, 12);
    // The topic must also exist as a page in the help folder of the source tree, whose path comes
    // from a build macro.
    QVERIFY(QFileInfo::exists(QStringLiteral(TARNEVIK_SOURCE_DIR "/help/topic12.html")));
    finder_->PressKey(Qt::Key_Escape);
    // Escape hides only the finder; the main window stays visible.
    QVERIFY(!finder_->Window().isVisible());
    QVERIFY(form_->Window().isVisible());
}

// Creates the application object and runs every private slot above as a test. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(FindLineTest)
#include "test_find_line.moc"
