#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QtTest>
#include <cerrno>
#include <new>

#include "platform/FileAccess.h"
#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/Windows.h"
#include "ui/Help.h"
#include "view/LineSearch.h"

using namespace Qt::StringLiterals;
using testing_support::FixtureLine;

// The "Znajdź linię" window, driven through its real controls, and what it does to the main
// window.
class FindLineTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void opensWithItsCaptionIconAndDefaults();
    void heliumD3ComesFirstOnTheFullCatalogue();
    void bothSodiumDLinesOnTheFullCatalogue();
    void findsAndWritesTheRows();
    void doubleClickShowsTheLineInTheMainWindow();
    void enterOnARowDoesTheSame();
    void eitherSeparatorAndATypedUnitAreTakenWhateverTheLocale();
    void wrongInputIsNamedBesideItsFieldAndNothingIsRead_data();
    void wrongInputIsNamedBesideItsFieldAndNothingIsRead();
    void followsTheUnitOfTheMainWindow();
    void aCatalogueChangedSinceTheScanIsSearchedAsItIsNow();
    void vanishedCatalogueEndsTheProgram();
    void failureInsideTheReadingIsReported();
    void f1OpensItsHelpTopic();

private:
    void Open(const std::string& folder);
    void Search(const QString& wavelength, const QString& tolerance = {},
                std::array<bool, 5> stages = {true, true, true, true, true}) {
        finder_->Search(wavelength, tolerance, stages);
    }
    QString Cell(int row, int column) const { return finder_->Cell(row, column); }
    // The display unit, switched in the main window's options.
    void UseUnit(int unit) { form_->SetOptions(testing_support::OptionsChoice().Units(unit)); }

    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    std::unique_ptr<testing_support::ProgramOnCatalogue> program_;
    testing_support::PlatformHooks* hooks_ = nullptr;
    std::unique_ptr<testing_support::MainWindowDriver> form_;
    std::unique_ptr<testing_support::FindLineDriver> finder_;
};

void FindLineTest::initTestCase() {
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

void FindLineTest::cleanup() {
    finder_.reset();
    form_.reset();
    program_.reset();
    SetHelpHook({});
    platform::SetReadFaultHook({});
    QVERIFY(!testing_support::FindLineDriver::Finder());  // it goes with the main window
}

void FindLineTest::Open(const std::string& folder) {
    program_ = std::make_unique<testing_support::ProgramOnCatalogue>(folder);
    hooks_ = &program_->hooks;
    form_ = std::make_unique<testing_support::MainWindowDriver>(*program_->windows.main);
    QVERIFY(form_->Show());
    form_->OpenFindLine();
    QVERIFY(testing_support::FindLineDriver::Finder());
    finder_ = std::make_unique<testing_support::FindLineDriver>();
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
    for (int stage = 1; stage <= 5; ++stage) QVERIFY(finder_->IsTicked(stage));
    QCOMPARE(finder_->StageText(4), u"IV"_s);
    QVERIFY(finder_->Text(u"StatusLine"_s).isEmpty());
    QCOMPARE(finder_->Header(6), u"Opis"_s);

    // The command again brings the same window forward.
    form_->OpenFindLine();
    QCOMPARE(testing_support::FindLineDriver::Finder(), &finder_->Window());
}

void FindLineTest::heliumD3ComesFirstOnTheFullCatalogue() {
    const std::string& full = testing_support::FullCatalogue();
    if (full.empty()) QSKIP(testing_support::kNoLineList);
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
    QCOMPARE(Cell(0, 5), u"0.00148 nm"_s);
    for (std::size_t row = 0; row < lines.size(); ++row) {
        QCOMPARE(lines[row].Stage, '1');
        QVERIFY(lines[row].Distance <= 0.5);
        if (row > 0) QVERIFY(lines[row - 1].Distance <= lines[row].Distance);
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
    QVERIFY(d1 < d2);  // 0.2924 nm away against 0.305
    QCOMPARE(Cell(d2, 0), u"Sód (Na)"_s);
    QCOMPARE(Cell(d2, 2), u"588.995 nm"_s);
    QCOMPARE(Cell(d2, 4), u"1000"_s);
    QCOMPARE(Cell(d1, 2), u"589.5924 nm"_s);
    QCOMPARE(Cell(d1, 4), u"500"_s);
}

void FindLineTest::findsAndWritesTheRows() {
    Open(catalogue_->Folder());
    Search(u"589.3"_s);
    QCOMPARE(finder_->RowCount(), 3);
    const QStringList expected[] = {
        {u"Żelazo (Fe)"_s, u"II"_s, u"589.12 nm"_s, u"próżnia"_s, u"40"_s, u"0.18000 nm"_s, {}},
        {u"Sód (Na)"_s, u"I"_s, u"589.5924 nm"_s, u"powietrze"_s, u"500"_s, u"0.29240 nm"_s, {}},
        {u"Sód (Na)"_s, u"I"_s, u"588.995 nm"_s, u"powietrze"_s, u"1000"_s, u"0.30500 nm"_s, {}},
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 7; ++column) {
            QCOMPARE(Cell(row, column), expected[row][column]);
        }
    }
    QCOMPARE(finder_->Text(u"StatusLine"_s), u"Znaleziono 3 linie."_s);

    // The codes in Polish words.
    Search(u"587.56"_s);
    QCOMPARE(finder_->RowCount(), 1);
    QCOMPARE(Cell(0, 6), u"rozmyta"_s);
    QCOMPARE(finder_->Text(u"StatusLine"_s), u"Znaleziono 1 linię."_s);

    Search(u"300"_s);
    QCOMPARE(finder_->RowCount(), 0);
    QCOMPARE(finder_->Text(u"StatusLine"_s), u"Nie znaleziono żadnej linii."_s);
    QVERIFY(hooks_->boxes.isEmpty());
}

void FindLineTest::doubleClickShowsTheLineInTheMainWindow() {
    Open(catalogue_->Folder());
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
    const Case cases[] = {
        {"iron II", 26, 5891.2, u"CheckBox2"_s, u"Żelazo"_s, u"Fe"_s, u"26"_s},
        {"sodium D1", 11, 5895.924, u"CheckBox1"_s, u"Sód"_s, u"Na"_s, u"11"_s},
    };
    for (const Case& c : cases) {
        QTest::qWait(0);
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
        const double centre = c.angstroms * 0.1;
        QVERIFY(qAbs(form_->View().lo - (centre - 0.8)) < 1e-9);
        QVERIFY(qAbs(form_->View().hi - (centre + 0.8)) < 1e-9);
        // The line is drawn in the middle of the new view.
        bool lit = false;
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
    UseUnit(1);             // ångströms, in the main window
    form_->OpenFindLine();  // back to the finder, which follows
    QCOMPARE(finder_->Text(u"ToleranceEdit"_s), u"5"_s);
    Search(u"5875"_s, u"1"_s);
    QCOMPARE(finder_->RowCount(), 1);
    finder_->PressKeyOnTable(Qt::Key_Return);
    QCOMPARE(form_->Element(), 2);
    QVERIFY(form_->ElementMode());
    QCOMPARE(form_->View().lo, 5875.6148 - 2.0);
    QCOMPARE(form_->View().hi, 5875.6148 + 2.0);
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
    QCOMPARE(finder_->Lines()[0].Wavelength, 5875.6148);
    QVERIFY(hooks_->boxes.isEmpty());
}

void FindLineTest::wrongInputIsNamedBesideItsFieldAndNothingIsRead_data() {
    QTest::addColumn<QString>("wavelength");
    QTest::addColumn<QString>("tolerance");
    QTest::addColumn<QString>("wavelengthMessage");
    QTest::addColumn<QString>("toleranceMessage");
    QTest::newRow("empty wavelength") << u""_s << u"0.5"_s << u"Wpisz długość fali."_s << u""_s;
    QTest::newRow("wavelength not a number")
        << u"zolta"_s << u"0.5"_s << u"To nie jest liczba; wpisz np. 587.56."_s << u""_s;
    QTest::newRow("wavelength with a unit we do not know")
        << u"587 km"_s << u"0.5"_s << u"To nie jest liczba; wpisz np. 587.56."_s << u""_s;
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
    QTest::newRow("both wrong") << u""_s << u"0.0"_s << u"Wpisz długość fali."_s
                                << u"Tolerancja musi być większa od zera."_s;
}

void FindLineTest::wrongInputIsNamedBesideItsFieldAndNothingIsRead() {
    QFETCH(QString, wavelength);
    QFETCH(QString, tolerance);
    QFETCH(QString, wavelengthMessage);
    QFETCH(QString, toleranceMessage);
    Open(catalogue_->Folder());
    Search(u"589.3"_s);
    QCOMPARE(finder_->RowCount(), 3);
    const QString status = finder_->Text(u"StatusLine"_s);

    int reads = 0;
    platform::SetReadFaultHook([&reads] { ++reads; });
    Search(wavelength, tolerance);
    QCOMPARE(finder_->Text(u"WavelengthMessage"_s), wavelengthMessage);
    QCOMPARE(finder_->Text(u"ToleranceMessage"_s), toleranceMessage);
    QCOMPARE(reads, 0);
    QCOMPARE(finder_->Text(u"StatusLine"_s), status);
    QVERIFY(hooks_->boxes.isEmpty());

    // Put right, the messages go and the search runs.
    Search(u"589.3"_s, u"0.5"_s);
    QVERIFY(finder_->Text(u"WavelengthMessage"_s).isEmpty());
    QVERIFY(finder_->Text(u"ToleranceMessage"_s).isEmpty());
    QVERIFY(reads > 0);

    // No stage ticked: said under the stages, and nothing is read.
    reads = 0;
    Search(u"589.3"_s, u"0.5"_s, {false, false, false, false, false});
    QCOMPARE(finder_->Text(u"StageMessage"_s), u"Zaznacz co najmniej jeden stopień."_s);
    QCOMPARE(reads, 0);
}

void FindLineTest::followsTheUnitOfTheMainWindow() {
    Open(catalogue_->Folder());
    finder_->Type(u"WavelengthEdit"_s, u"589.3"_s);
    UseUnit(1);  // ångströms
    finder_->ClickSearch();
    QCOMPARE(finder_->Text(u"WavelengthEdit"_s), u"5893"_s);
    QCOMPARE(finder_->Text(u"ToleranceEdit"_s), u"5"_s);
    QCOMPARE(finder_->Text(u"WavelengthUnit"_s), u"Å"_s);
    QCOMPARE(finder_->Text(u"ToleranceUnit"_s), u"Å"_s);
    QCOMPARE(Cell(1, 2), u"5895.924 Å"_s);
    QCOMPARE(Cell(1, 5), u"2.9240 Å"_s);

    // Back in nanometres, a row found in ångströms is shown in nanometres.
    UseUnit(0);
    finder_->DoubleClickRow(1);
    QCOMPARE(form_->Element(), 11);
    QVERIFY(qAbs(form_->View().lo - (589.5924 - 1.0)) < 1e-9);
    QVERIFY(qAbs(form_->View().hi - (589.5924 + 1.0)) < 1e-9);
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
    QVERIFY(QFile::remove(QString::fromStdString(own.Path())));
    QVERIFY(QFile::copy(QString::fromStdString(other.File("catalog.dat")),
                        QString::fromStdString(own.Path())));

    Search(u"30.378"_s, u"0.01"_s);
    QCOMPARE(finder_->RowCount(), 1);
    QCOMPARE(Cell(0, 0), u"Hel (He)"_s);
    QCOMPARE(Cell(0, 1), u"II"_s);
    QCOMPARE(Cell(0, 2), u"30.37804 nm"_s);
    QCOMPARE(form_->Status(), u"Plik z danymi zmienił się — wczytano go ponownie."_s);
    QCOMPARE(form_->IndexEntry(2), 1);
    QVERIFY(hooks_->boxes.isEmpty());
    QVERIFY(hooks_->exitCodes.empty());
}

void FindLineTest::vanishedCatalogueEndsTheProgram() {
    const testing_support::CatalogueFile own({{"Na", 1, 5889.95, 1000}});
    Open(own.Folder());
    QVERIFY(QFile::remove(QString::fromStdString(own.Path())));
    Search(u"589.3"_s);
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"GetLastError"_s);
    // The system's text, and where the catalogue was looked for; the status line has the first.
    const QString noSuchFile = QString::fromStdString(platform::SystemErrorText(ENOENT));
    QCOMPARE(hooks_->boxes.front().text, noSuchFile +
                                             QString::fromUtf8("\nSzukano pliku z danymi: ") +
                                             QString::fromStdString(own.Path()));
    QCOMPARE(hooks_->boxes.front().icon, platform::Icon::Information);
    QCOMPARE(hooks_->exitCodes, std::vector<int>{1});
    QCOMPARE(form_->Status(), noSuchFile);
    finder_.reset();
    form_.reset();
    program_.reset();
}

void FindLineTest::failureInsideTheReadingIsReported() {
    Open(catalogue_->Folder());
    int reads = 0;
    platform::SetReadFaultHook([&reads] {
        if (++reads == 3) throw std::bad_alloc();
    });
    Search(u"589.3"_s);
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"File Error"_s);
    QCOMPARE(hooks_->boxes.front().text,
             u"Nie powiodła się jedna z następujących operacji na pliku z danymi: Open, Seek, "
             u"Read, Close."_s);
    QVERIFY(hooks_->exitCodes.empty());
    QCOMPARE(finder_->RowCount(), 0);
    QCOMPARE(finder_->Text(u"StatusLine"_s), u"Przeszukanie katalogu linii nie powiodło się."_s);
}

void FindLineTest::f1OpensItsHelpTopic() {
    Open(catalogue_->Folder());
    int topic = -1;
    SetHelpHook([&topic](int t) { topic = t; });
    finder_->PressKey(Qt::Key_F1);
    QCOMPARE(topic, 12);
    QVERIFY(QFileInfo::exists(QStringLiteral(TARNEVIK_SOURCE_DIR "/help/topic12.html")));
    finder_->PressKey(Qt::Key_Escape);
    QVERIFY(!finder_->Window().isVisible());
    QVERIFY(form_->Window().isVisible());
}

QTEST_MAIN(FindLineTest)
#include "test_find_line.moc"
