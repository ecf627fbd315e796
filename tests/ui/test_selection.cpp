/*
 * Drives the main window through a fresh program for each test, built on a small fixture
 * catalogue. It checks how the element is chosen: by the number box, the up-down arrows, the name
 * list and the symbol list. The catalogue is written once for the whole case, while each test gets
 * its own program and window driver, which cleanup tears down driver first. Besides the element
 * shown, the tests pin what a pick does to the view range, to catalogue reads and to repaints of
 * the drawing area.
 */
#include <QComboBox>
#include <QToolButton>
#include <QtTest>

#include "platform/FileAccess.h"
#include "platform/widgets/UpDown.h"
#include "state/Elements.h"
#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/PaintCounter.h"
#include "support/Windows.h"

using namespace Qt::StringLiterals;
using testing_support::FixtureLine;

// Choosing the element by number, name and symbol.
class SelectionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void numberBoxIsClampedAndCorrected_data();
    void numberBoxIsClampedAndCorrected();
    void upDownStopsAtTheEnds();
    void listsKeepInStep_data();
    void listsKeepInStep();
    void pickingTheElementShownDoesNothing();
    void viewIsResetByUnitAndRangeButton();
    void repaintsOnlyInElementModeWithAutoRepaint();

private:
    void CheckShows(int z, const QString& name, const QString& symbol);

    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    std::unique_ptr<testing_support::ProgramOnCatalogue> program_;
    std::unique_ptr<testing_support::MainWindowDriver> window_;
};

void SelectionTest::initTestCase() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(std::vector<FixtureLine>{
        {"H", 1, 6562.79, 180},
        {"N", 1, 4000.0, 10},
        {"N", 2, 7000.0, 10},
        {"Sc", 1, 3911.81, 100},
    });
}

void SelectionTest::init() {
    program_ = std::make_unique<testing_support::ProgramOnCatalogue>(catalogue_->Folder());
    window_ = std::make_unique<testing_support::MainWindowDriver>(*program_->windows.main);
    QVERIFY(window_->Show());
}

void SelectionTest::cleanup() {
    // The driver wraps the program's main window, so it goes first; the read hook is cleared
    // because a test's hook can capture a local counter by reference, and that counter is gone
    // once the test ends.
    window_.reset();
    program_.reset();
    platform::SetReadFaultHook({});
}

void SelectionTest::CheckShows(int z, const QString& name, const QString& symbol) {
    QCOMPARE(window_->Element(), z);
    QCOMPARE(window_->Text(u"ComboBox1"_s), name);
    QCOMPARE(window_->Text(u"ComboBox2"_s), symbol);
}

void SelectionTest::numberBoxIsClampedAndCorrected_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("element");
    // Every row starts from 34. Text with no leading number, zero or a negative value falls back
    // to 1 and is rewritten in the box, while 7x keeps its text and still selects 7 from its
    // leading digits.
    QTest::newRow("empty") << QString() << u"1"_s << 1;
    QTest::newRow("0") << u"0"_s << u"1"_s << 1;
    QTest::newRow("-5") << u"-5"_s << u"1"_s << 1;
    QTest::newRow("7x") << u"7x"_s << u"7x"_s << 7;
    QTest::newRow("21") << u"21"_s << u"21"_s << 21;
    QTest::newRow("x") << u"x"_s << u"1"_s << 1;
}

void SelectionTest::numberBoxIsClampedAndCorrected() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, element);
    window_->TypeNumber(u"34"_s);
    // As pasted over the whole text (one change), or the whole text deleted.
    window_->TypeNumber(typed);
    QCOMPARE(window_->Text(u"Edit1"_s), shown);
    QCOMPARE(window_->Element(), element);
    // ElementToList maps the element number minus one to an index into the given table, so the
    // expected name and symbol come from the element tables; the two checks below also pin two of
    // them literally.
    const auto name = state::kElementNames[std::size_t(
        state::ElementToList(state::kElementNames)[std::size_t(element - 1)])];
    const auto symbol = state::kElementSymbols[std::size_t(
        state::ElementToList(state::kElementSymbols)[std::size_t(element - 1)])];
    QCOMPARE(window_->Text(u"ComboBox1"_s), QString::fromUtf8(name.text));
    QCOMPARE(window_->Text(u"ComboBox2"_s), QString::fromUtf8(symbol.text));
    if (element == 7) CheckShows(7, u"Azot"_s, u"N"_s);
    if (element == 1) CheckShows(1, u"Wodór"_s, u"H"_s);
}

void SelectionTest::upDownStopsAtTheEnds() {
    auto* arrows = window_->Control<platform::UpDown>(u"UpDown1"_s);
    QToolButton* up = arrows->UpButton();
    QToolButton* down = arrows->DownButton();
    // At element 1 the down arrow leaves the box at 1, and two ups reach 3; after typing 98, two
    // ups stop at 99 and one down gives 98 again.
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(window_->Text(u"Edit1"_s), u"1"_s);
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(window_->Text(u"Edit1"_s), u"3"_s);
    CheckShows(3, u"Lit"_s, u"Li"_s);
    window_->TypeNumber(u"98"_s);
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(window_->Text(u"Edit1"_s), u"99"_s);
    CheckShows(99, u"Einstein"_s, u"Es"_s);
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(window_->Text(u"Edit1"_s), u"98"_s);
}

void SelectionTest::listsKeepInStep_data() {
    QTest::addColumn<bool>("byName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("other");
    // Each row types into one list and expects the number box and the other list to follow: Skand
    // and Sc both mean 21, Se means 34.
    QTest::newRow("Skand") << true << u"Skand"_s << u"21"_s << u"Sc"_s;
    QTest::newRow("Sc") << false << u"Sc"_s << u"21"_s << u"Skand"_s;
    QTest::newRow("Se") << false << u"Se"_s << u"34"_s << u"Selen"_s;
}

void SelectionTest::listsKeepInStep() {
    QFETCH(bool, byName);
    QFETCH(QString, typed);
    QFETCH(QString, number);
    QFETCH(QString, other);
    const QString list = byName ? u"ComboBox1"_s : u"ComboBox2"_s;
    const QString otherList = byName ? u"ComboBox2"_s : u"ComboBox1"_s;
    window_->TypeKeys(list, typed);  // keyboard search picks the entry as a person would
    QCOMPARE(window_->Text(list), typed);
    QCOMPARE(window_->Text(u"Edit1"_s), number);
    QCOMPARE(window_->Text(otherList), other);
    QCOMPARE(window_->Element(), number.toInt());
}

void SelectionTest::pickingTheElementShownDoesNothing() {
    window_->TypeNumber(u"7"_s);
    window_->Start();
    QVERIFY(window_->ElementMode());
    int reads = 0;
    // From here on any catalogue read or repaint is counted; re-picking the name and symbol
    // already shown must leave both counts at zero.
    platform::SetReadFaultHook([&reads] { ++reads; });
    testing_support::PaintCounter paints(window_->DrawingArea());
    window_->PickName(window_->Text(u"ComboBox1"_s));
    window_->PickSymbol(window_->Text(u"ComboBox2"_s));
    QCOMPARE(reads, 0);
    QCOMPARE(paints.paints, 0);
    QCOMPARE(window_->Element(), 7);
}

void SelectionTest::viewIsResetByUnitAndRangeButton() {
    // Zooming the visible 380..780 halves its span around 580 to 480..680, which the unit switch
    // shows as 4800..6800.
    window_->ZoomIn();
    window_->SwitchUnit();
    QCOMPARE(window_->View().lo, 4800.0);
    QCOMPARE(window_->View().hi, 6800.0);
    window_->TypeNumber(u"7"_s);
    QCOMPARE(window_->View().lo, 3800.0);
    QCOMPARE(window_->View().hi, 7800.0);
    QCOMPARE(window_->FullRange().lo, 3925.0);
    QCOMPARE(window_->FullRange().hi, 7075.0);

    // With the full-range button down, a pick moves the view to the new element's full range; for
    // scandium's single line the top is widened by 0.025 × 5, as the last check computes.
    window_->ShowFullRange();
    window_->TypeNumber(u"21"_s);
    QCOMPARE(window_->View().lo, window_->FullRange().lo);
    QCOMPARE(window_->View().hi, window_->FullRange().hi);
    QCOMPARE(window_->FullRange().hi, 3911.81 + 0.025 * 5);
}

void SelectionTest::repaintsOnlyInElementModeWithAutoRepaint() {
    testing_support::PaintCounter paints(window_->DrawingArea());
    window_->ZoomIn();
    const int zoomed = paints.paints;
    window_->TypeNumber(u"7"_s);  // rainbow mode: the view is reset, nothing repainted
    QCOMPARE(paints.paints, zoomed);
    QCOMPARE(window_->View().lo, 380.0);

    // After Start each pick repaints exactly once while auto-repaint is on; with it off the
    // element still changes but nothing is drawn.
    window_->Start();
    const int started = paints.paints;
    window_->TypeNumber(u"21"_s);
    QCOMPARE(paints.paints, started + 1);
    window_->SetOptions(testing_support::OptionsChoice().AutoRepaint(false));
    const int applied = paints.paints;
    window_->TypeNumber(u"1"_s);
    QCOMPARE(paints.paints, applied);
    QCOMPARE(window_->Element(), 1);
}

QTEST_MAIN(SelectionTest)
#include "test_selection.moc"
