#pragma once

#include <QWidget>
#include <array>
#include <vector>

#include "ui/find/ZnajdzLinieFormUi.h"
#include "view/LineSearch.h"

class QLabel;
class QLineEdit;
class TGlownaForma;
class TFoundLinesModel;

// "Znajdź linię": which element made a line seen at some wavelength. The person types the
// wavelength and a tolerance in the display unit and ticks the stages; "Szukaj" (or Enter in a
// field) reads the whole catalogue and lists every line within the tolerance, the lines a lamp or
// a flame shows first (view::RankByRelevance). A click on a column's header sorts by that column,
// a second click the other way. Down in a field goes to the first row; double-click or Enter on
// a row shows that line in the main window. Ctrl+C in the table copies the selected rows,
// "Kopiuj wyniki" the whole table, as text and as comma-separated values. The table always
// shows the last search in the display unit, and is emptied when a search is refused. Not
// modal; it lives as long as the main window. Its controls are TZnajdzLinieFormUi, a public base.
class TZnajdzLinieForm : public QWidget, public TZnajdzLinieFormUi {
    Q_OBJECT

public:
    explicit TZnajdzLinieForm(TGlownaForma* mainWindow);
    ~TZnajdzLinieForm() override;

    // "Szukaj": checks the fields and, when they are right, searches the catalogue.
    void SzukajClick();
    // Shows the line of the table's row in the main window: its element picked in the name
    // list, its stage ticked, Start, the view zoomed to two tolerances either side of it and the
    // line described in the description box; then brings the main window to the front and
    // makes it active. The finder stays open.
    void ShowLine(int row);

    // Its size when the screen has room for it, and the least it is made for a place beside the
    // main window (without its frame).
    static constexpr int kWidth = 700;
    static constexpr int kHeight = 420;
    static constexpr int kSmallestWidth = 300;
    static constexpr int kSmallestHeight = 240;
    // Puts the window beside the main window, inside the screen's free area: whole where it
    // fits, made smaller down to what its controls need where that fits, otherwise as small as
    // that against the edge of the screen where it covers the least of the main window
    // (platform::NearWindow).
    void PlaceBesideMainWindow();

    // Sorts the table by one of its columns (0..6), as a click on the header does: a column
    // not sorted by yet ascending, the same column again the other way.
    void SortByColumn(int column);
    // Ctrl+C: the selected rows, all columns, without the header.
    void CopySelectedRows();
    // "Kopiuj wyniki": the whole table with its header.
    void KopiujWynikiClick();

    // Brings the fields and the table to the display unit when it changed since they were last
    // shown: numbers that read well are converted, the unit labels follow, and the table's
    // rows are written in the new unit. Runs when the unit changes, whenever the window is
    // shown or activated, and before every search.
    void FollowUnit();

    // The lines of the last search, in the table's order.
    const std::vector<view::TFoundLine>& Lines() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The building of the window: its controls in the order Tab visits them, their layout, and
    // the wiring of each to its handler.
    void MakeFields();
    void MakeStagesAndButtons();
    void MakeTable();
    void LayOut();
    void Wire();

    // Whether the unit option is ångströms now.
    bool UnitIsAngstroms() const;
    // Reads one field, showing its message beside it; false when the field is wrong.
    bool ReadField(QLineEdit* edit, QLabel* message, bool isTolerance, double& value);
    // Shows these lines in the table in the finder's order, the first row current.
    void ShowResults(std::vector<view::TFoundLine> lines, bool angstroms);
    // Empties the table and the status line: what they showed no longer answers the fields.
    void ClearResults();
    // Puts rows on the clipboard and says so in the status line.
    void CopyRows(const std::vector<view::TFoundLine>& lines, bool header);

    TGlownaForma* main_ = nullptr;
    TFoundLinesModel* model_ = nullptr;
    bool fieldsInAngstroms_ = false;
    // The query of the lines shown, for showing one of them later in whatever unit is then on.
    double searchTolerance_ = 0.0;
    bool searchInAngstroms_ = false;
    // The column the table is sorted by (-1 while in the finder's order), and which way.
    int sortColumn_ = -1;
    bool sortDescending_ = false;
};

// The finder, once it has been opened; null before and after the main window's life.
extern TZnajdzLinieForm* ZnajdzLinieForm;

// The "Znajdź linię…" command: makes the finder on first use, shows it and brings it to the front.
void ShowFindLineWindow(TGlownaForma* mainWindow);

// The help topic of the finder.
constexpr int FindLineHelpTopic = 12;
