/*
 * Runs the program's start-up against catalogue files written into a temporary folder, which is
 * made current for each test. It checks the windows start-up creates, the splash and the status
 * line during the scan, and the message boxes and exit codes on each way out. Platform hooks
 * record every message box and exit request and hand back queued answers, so no dialog really
 * waits and no process really ends. Display colour count, file reads and the catalogue search
 * places are overridden per test, and cleanup resets each one before the previous current folder
 * is restored.
 */
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <fstream>
#include <new>
#include <stdexcept>

#include "app/Splash.h"
#include "app/StartUp.h"
#include "catalog/Reader.h"
#include "platform/Dialogs.h"
#include "platform/FileAccess.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "ui/main/GlownaForma.h"

using testing_support::PlatformHooks;

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void createsTheWindowsInOrderAndEndsWithTheMainWindowEnabled();
    void splashIsShownWhileTheCatalogueIsScanned();
    void lowColourWithoutArgumentsOnlyOffersOkAndEnds();
    void lowColourWithArguments_data();
    void lowColourWithArguments();
    void missingCatalogueShowsTheSystemTextAndEnds();
    void missingEverywhereNamesThePlacesLooked();
    void dataFolderIsBesideTheProgramsFolder();
    void catalogueIsTakenFromTheFirstPlaceThatHasOne_data();
    void catalogueIsTakenFromTheFirstPlaceThatHasOne();
    void failureInsideTheScanIsReportedAndStartUpGoesOn();
    void failureThatEscapesIsShownAndEndsWithCodeOne();

private:
    void WriteCatalogue(int records);
    // The main window start-up made, as a person meets it.
    testing_support::MainWindowDriver Main() const {
        return testing_support::MainWindowDriver(*windows_.main);
    }
    static void WriteCatalogueAt(const QString& path, int records);

    QTemporaryDir dir_;
    // Folder that was current before init, restored last in cleanup.
    QString previousDir_;
    std::unique_ptr<PlatformHooks> hooks_;
    // Reset in both init and cleanup, so no window from one test survives into the next.
    app::ProgramWindows windows_;
};

void StartUpTest::init() {
    QVERIFY(dir_.isValid());
    previousDir_ = QDir::currentPath();
    // From here on relative paths resolve inside the temporary folder, including the plain
    // catalog.dat that start-up looks for first.
    QDir::setCurrent(dir_.path());
    hooks_ = std::make_unique<PlatformHooks>();
    windows_ = app::ProgramWindows{};
}

void StartUpTest::cleanup() {
    windows_ = app::ProgramWindows{};
    hooks_.reset();
    platform::SetReadFaultHook({});
    // Points the search back at the plain relative file name, which undoes tests that located the
    // catalogue among installed places.
    catalog::LocateCatalogue({catalog::kCatalogFileName});
    QFile::remove(dir_.filePath(QStringLiteral("catalog.dat")));
    QDir::setCurrent(previousDir_);
}

void StartUpTest::WriteCatalogue(int records) {
    WriteCatalogueAt(dir_.filePath(QStringLiteral("catalog.dat")), records);
}

// Each record is 59 spaces with the digit r mod 10 at the second position, then a newline: 60
// bytes per record, so 99 records make 5940 bytes.
void StartUpTest::WriteCatalogueAt(const QString& path, int records) {
    std::ofstream out(path.toStdString(), std::ios::binary);
    for (int r = 0; r < records; ++r) {
        std::string record(59, ' ');
        record[1] = static_cast<char>('0' + r % 10);
        out << record << '\n';
    }
}

void StartUpTest::createsTheWindowsInOrderAndEndsWithTheMainWindowEnabled() {
    WriteCatalogue(99);
    QVERIFY(app::CreateProgramWindows(windows_, false));

    QCOMPARE(windows_.creationOrder,
             (QStringList{"GlownaForma", "OProgramie", "OpcjeForm", "SplashForm"}));
    QVERIFY(hooks_->boxes.isEmpty());
    QVERIFY(hooks_->exitCodes.empty());
    QVERIFY(windows_.splash);
    QVERIFY(!windows_.splash->isVisible());
    // After a full scan the splash is hidden with its bar at 100, and the build label ends at x
    // 300, where geometry().right() is 299.
    QCOMPARE(windows_.splash->ProgressBar1->value(), 100);
    QCOMPARE(windows_.splash->Label2->text(), QStringLiteral("Build 1.0.4.130"));
    QCOMPARE(windows_.splash->Label2->geometry().right() + 1, 300);
    QVERIFY(Main().Window().isEnabled());
    QVERIFY(!Main().Window().isVisible());  // the message loop shows it
    QCOMPARE(Main().Status(), QStringLiteral("OK."));
    // With 99 records, entry n for n up to 99 holds n minus one, and entry 100 equals the number
    // of records, as it does in every test here.
    QCOMPARE(Main().IndexEntry(1), 0);
    QCOMPARE(Main().IndexEntry(99), 98);
    QCOMPARE(Main().IndexEntry(100), 99);
}

void StartUpTest::splashIsShownWhileTheCatalogueIsScanned() {
    WriteCatalogue(40);
    bool shownDuringScan = true;
    bool mainEnabledDuringScan = false;
    QString statusDuringScan;
    // The hook runs at each catalogue read, so the flags see the state mid-scan. shownDuringScan
    // starts true and can only be cleared, and mainEnabledDuringScan starts false and can only be
    // set, so one bad read fails the test; the status keeps the last read's text.
    platform::SetReadFaultHook([&] {
        shownDuringScan = shownDuringScan && SplashForm && SplashForm->isVisible();
        mainEnabledDuringScan = mainEnabledDuringScan || GlownaForma->isEnabled();
        statusDuringScan = testing_support::MainWindowDriver(*GlownaForma).Status();
    });
    QVERIFY(app::CreateProgramWindows(windows_, false));
    QVERIFY(shownDuringScan);
    QVERIFY(!mainEnabledDuringScan);
    QCOMPARE(statusDuringScan, QStringLiteral("Skanowanie pliku z danymi..."));
}

void StartUpTest::lowColourWithoutArgumentsOnlyOffersOkAndEnds() {
    WriteCatalogue(99);
    // 256 colours counts as low colour. With the second argument false the warning offers only OK,
    // and start-up stops before the scan, so the status stays empty and no index entry is filled.
    platform::SetDisplayColorCountOverride(256);
    QVERIFY(!app::CreateProgramWindows(windows_, false));

    QCOMPARE(hooks_->boxes.size(), 1);
    const platform::MessageBoxRequest& box = hooks_->boxes.front();
    QCOMPARE(box.caption, QStringLiteral("Uwaga!"));
    QCOMPARE(box.buttons, platform::Buttons::Ok);
    QCOMPARE(box.icon, platform::Icon::Warning);
    QCOMPARE(box.text,
             QString::fromUtf8(
                 "Twój komputer pracuje w trybie 256 lub 16 kolorów.  Tarnevik wymaga trybu "
                 "TrueColor lub co najmniej HighColor (65536 kolorów) dla poprawnego wyświetlania "
                 "wszystkich elementów.  Wciśnij 'OK' by zakończyć program w celu zmiany "
                 "ustawień trybu grafiki."));
    QCOMPARE(hooks_->exitCodes, std::vector<int>{1});
    QVERIFY(!Main().Window().isEnabled());
    QVERIFY(Main().Status().isEmpty());  // the scan never ran
    QCOMPARE(Main().IndexEntry(100), 0);
}

void StartUpTest::lowColourWithArguments_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("OK ends") << int(platform::Result::Ok) << false;
    QTest::newRow("Anuluj goes on") << int(platform::Result::Cancel) << true;
}

void StartUpTest::lowColourWithArguments() {
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    WriteCatalogue(99);
    // 16 colours is also low. With the second argument true the warning adds Cancel, and the
    // queued answer decides: OK ends with code 1 and a disabled window, Cancel goes on to a full
    // start.
    platform::SetDisplayColorCountOverride(16);
    hooks_->Answer({platform::Result(answer)});

    QCOMPARE(app::CreateProgramWindows(windows_, true), goesOn);
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().buttons, platform::Buttons::OkCancel);
    QVERIFY(hooks_->boxes.front().text.endsWith(
        QString::fromUtf8("lub 'Anuluj' by kontynuować pomimo tego (stanowczo nie zalecane!).")));
    QCOMPARE(hooks_->exitCodes.empty(), goesOn);
    QCOMPARE(Main().Window().isEnabled(), goesOn);
    if (goesOn) QCOMPARE(Main().Status(), QStringLiteral("OK."));
}

void StartUpTest::missingCatalogueShowsTheSystemTextAndEnds() {
    QVERIFY(!app::CreateProgramWindows(windows_, false));

    // The box text is the system's own text for ENOENT followed by the path looked at; the same
    // system text is left in the status line.
    const QString noSuchFile = QString::fromStdString(platform::SystemErrorText(ENOENT));
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, QStringLiteral("GetLastError"));
    QCOMPARE(hooks_->boxes.front().text, noSuchFile +
                                             QString::fromUtf8("\nSzukano pliku z danymi: ") +
                                             dir_.filePath(QStringLiteral("catalog.dat")));
    QCOMPARE(hooks_->boxes.front().icon, platform::Icon::Information);
    QCOMPARE(hooks_->boxes.front().buttons, platform::Buttons::Ok);
    QCOMPARE(hooks_->exitCodes, std::vector<int>{1});
    QCOMPARE(Main().Status(), noSuchFile);
    QVERIFY(!Main().Window().isEnabled());
    QVERIFY(!Main().Window().isVisible());
}

void StartUpTest::missingEverywhereNamesThePlacesLooked() {
    const QTemporaryDir prefix;
    const QString programFolder = prefix.filePath(QStringLiteral("bin"));
    // The prefix is empty, so neither place has the file, and the text lists both in search order:
    // the current folder's first, then the installed one after a comma.
    catalog::LocateCatalogue(app::CataloguePlaces(programFolder));
    QVERIFY(!app::CreateProgramWindows(windows_, false));

    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, QStringLiteral("GetLastError"));
    QCOMPARE(hooks_->boxes.front().text,
             QString::fromStdString(platform::SystemErrorText(ENOENT)) +
                 QString::fromUtf8("\nSzukano pliku z danymi: ") +
                 dir_.filePath(QStringLiteral("catalog.dat")) + QStringLiteral(", ") +
                 prefix.filePath(QStringLiteral("share/tarnevik/catalog.dat")));
    QCOMPARE(hooks_->exitCodes, std::vector<int>{1});
}

void StartUpTest::dataFolderIsBesideTheProgramsFolder() {
    // The data folder is found one level up from the program's folder, under share and the
    // program's own folder name; the help file sits in its help subfolder.
    QCOMPARE(app::DataFolder(QStringLiteral("/usr/bin")), QStringLiteral("/usr/share/tarnevik"));
    QCOMPARE(app::HelpFilePath(QStringLiteral("/opt/tv/bin")),
             QStringLiteral("/opt/tv/share/tarnevik/help/index.html"));
    // The build tree has the installed shape: the program in build/src finds build/share.
    QCOMPARE(app::DataFolder(QStringLiteral("/home/ala/tarnevik/build/src")),
             QStringLiteral("/home/ala/tarnevik/build/share/tarnevik"));
    // The relative name comes first, so a catalogue in the current folder wins over the installed
    // one.
    QCOMPARE(app::CataloguePlaces(QStringLiteral("/usr/bin")),
             (std::vector<std::string>{"catalog.dat", "/usr/share/tarnevik/catalog.dat"}));
}

void StartUpTest::catalogueIsTakenFromTheFirstPlaceThatHasOne_data() {
    QTest::addColumn<int>("currentRecords");    // 0: none in the current folder
    QTest::addColumn<int>("installedRecords");  // 0: none installed
    QTest::addColumn<bool>("currentIsAFolder");
    QTest::newRow("installed only") << 0 << 60 << false;
    QTest::newRow("the current folder's wins") << 99 << 60 << false;
    QTest::newRow("current folder only") << 99 << 0 << false;
    // Not passed over for the installed one: reported by its path, as a FIFO of that name is.
    QTest::newRow("a folder named catalog.dat is reported") << 0 << 60 << true;
}

void StartUpTest::catalogueIsTakenFromTheFirstPlaceThatHasOne() {
    QFETCH(int, currentRecords);
    QFETCH(int, installedRecords);
    QFETCH(bool, currentIsAFolder);
    const QTemporaryDir prefix;
    // The installed data folder exists in every row, even when no catalogue is written into it.
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("share/tarnevik")));
    if (installedRecords > 0) {
        WriteCatalogueAt(prefix.filePath(QStringLiteral("share/tarnevik/catalog.dat")),
                         installedRecords);
    }
    if (currentRecords > 0) WriteCatalogue(currentRecords);
    if (currentIsAFolder) QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("catalog.dat")));

    catalog::LocateCatalogue(app::CataloguePlaces(prefix.filePath(QStringLiteral("bin"))));
    const bool started = app::CreateProgramWindows(windows_, false);
    if (currentIsAFolder) {
        // The folder is removed before any check, because a failing check returns at once and
        // cleanup removes only a file of that name.
        QVERIFY(QDir(dir_.path()).rmdir(QStringLiteral("catalog.dat")));
        QVERIFY(!started);
        QCOMPARE(hooks_->boxes.size(), 1);
        // A place that exists but cannot be read is reported with the Plik z danymi lead-in and
        // its one path, not with the list of places searched.
        QCOMPARE(hooks_->boxes.front().text,
                 QString::fromStdString(platform::SystemErrorText(EISDIR)) +
                     QStringLiteral("\nPlik z danymi: ") +
                     dir_.filePath(QStringLiteral("catalog.dat")));
        QCOMPARE(hooks_->exitCodes, std::vector<int>{1});
        return;
    }

    QVERIFY(started);
    QVERIFY(hooks_->boxes.isEmpty());
    QVERIFY(windows_.main->isEnabled());
    // The count read back tells which file was used: 99 means the current folder's file, 60 the
    // installed one.
    QCOMPARE(Main().IndexEntry(100), currentRecords > 0 ? currentRecords : installedRecords);
}

void StartUpTest::failureInsideTheScanIsReportedAndStartUpGoesOn() {
    WriteCatalogue(30);
    int reads = 0;
    platform::SetReadFaultHook([&reads] {
        // The twelfth read throws bad_alloc inside the scan; it is reported once as a File Error,
        // and start-up still finishes.
        if (++reads == 12) throw std::bad_alloc();
    });
    QVERIFY(app::CreateProgramWindows(windows_, false));

    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, QStringLiteral("File Error"));
    QCOMPARE(hooks_->boxes.front().text,
             QString::fromUtf8("Nie powiodła się jedna z następujących operacji na pliku z "
                               "danymi: Open, Seek, Read, Close."));
    QCOMPARE(hooks_->boxes.front().icon, platform::Icon::Information);
    QVERIFY(hooks_->exitCodes.empty());
    // Entries before the failing read are filled (entry 11 is 10), entry 12 stays 0, and the count
    // still reaches 30, so only the failed record is skipped.
    QCOMPARE(Main().IndexEntry(11), 10);
    QCOMPARE(Main().IndexEntry(12), 0);
    QCOMPARE(Main().IndexEntry(100), 30);
    QCOMPARE(Main().Status(), QStringLiteral("OK."));
    QVERIFY(Main().Window().isEnabled());
}

void StartUpTest::failureThatEscapesIsShownAndEndsWithCodeOne() {
    // RunGuarded passes the function's result through; an escaping exception instead has its
    // what() text shown in one box, and the result is exit code 1.
    QCOMPARE(app::RunGuarded([] { return 0; }), 0);
    QVERIFY(hooks_->boxes.isEmpty());
    const int code = app::RunGuarded([]() -> int { throw std::runtime_error("Brak obrazu"); });
    QCOMPARE(code, 1);
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().text, QStringLiteral("Brak obrazu"));
}

QTEST_MAIN(StartUpTest)
#include "test_startup.moc"
