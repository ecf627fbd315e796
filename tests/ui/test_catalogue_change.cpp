/*
 * Checks how the program handles a catalogue file that changes on disk after it was indexed at
 * start-up. In the parameterised test, the file is replaced or rewritten in place after the
 * program starts, and reading element 26 must rescan the file first: the status reports the reload
 * and the window's index equals a fresh scan. Other tests grow the file to 4 GiB, so the program
 * shows a "File Error" box and exits with code 1. One test holds an exclusive lock on the file
 * from another descriptor, which must change nothing. The last test has start-up refuse a file of
 * 4 GiB or more before reading a byte of it.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/StartUp.h"
#include "catalog/Index.h"
#include "catalog/Reader.h"
#include "platform/FileAccess.h"
#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/Windows.h"

using namespace Qt::StringLiterals;
using testing_support::FixtureLine;

namespace {

namespace fs = std::filesystem;

// Columns that hold lines, as (column, count).
using Lit = QList<QPair<int, int>>;

// Status text expected whenever the program notices that the file differs from the one it indexed.
const QString kReloaded = u"Plik z danymi zmienił się — wczytano go ponownie."_s;

// At start-up: hydrogen, and iron at 500 nm, cobalt with two lines. Iron is record 25.
const std::vector<FixtureLine> kBefore = {
    {"H", 1, 6562.79, 180}, {"Fe", 1, 5000.0, 100}, {"Co", 1, 3453.5, 50}, {"Co", 1, 3500.0, 50}};
// Larger: fifty helium lines in front of iron, which moves to record 74 and to 450 nm; by the
// old index record 25 is a helium line at 402.4 nm.
std::vector<FixtureLine> Larger() {
    // The fourth field is in tenths of a nanometre, as kBefore's 5000.0 is the 500 nm iron line;
    // here iron sits at 4500.0, so 450 nm.
    std::vector<FixtureLine> lines = {{"H", 1, 6562.79, 180}, {"Fe", 1, 4500.0, 100}};
    // Fifty helium lines, 4000.0 to 4049.0, each of weight 10, make the file larger than kBefore.
    for (int i = 0; i < 50; ++i) lines.push_back({"He", 1, 4000.0 + i, 10});
    return lines;
}
// The same size: two hydrogen lines, one cobalt line; iron moves to record 26 and to 450 nm, and
// by the old index record 25 is manganese's placeholder, which has no line.
const std::vector<FixtureLine> kSameSize = {
    {"H", 1, 6562.79, 180}, {"H", 1, 4861.33, 80}, {"Fe", 1, 4500.0, 100}, {"Co", 1, 3453.5, 50}};

// Reads the whole file in binary mode, so the size comparisons below count raw bytes.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Scans every column from 0 up to kColumnCount and keeps only those with at least one line, in
// ascending order, so the result compares directly with a Lit such as {{189, 1}}.
Lit LineColumns(const testing_support::MainWindowDriver& form) {
    Lit columns;
    for (int x = 0; x < state::kColumnCount; ++x) {
        const int count = form.ColumnLines(x).Count;
        if (count > 0) columns.append({x, count});
    }
    return columns;
}

// The element index the window holds.
state::ElementIndexArray IndexOf(const testing_support::MainWindowDriver& form) {
    // Starts zeroed, then copies each entry the driver reports, giving a value that can be
    // compared whole with a freshly scanned index.
    state::ElementIndexArray index{};
    for (std::size_t k = 0; k < index.size(); ++k) index[k] = form.IndexEntry(static_cast<int>(k));
    return index;
}

}  // namespace

// A catalogue that is not the file the program indexed at start-up.
class CatalogueChangeTest : public QObject {
    Q_OBJECT

private slots:
    void aChangedCatalogueIsScannedAgainBeforeTheElementIsRead_data();
    void aChangedCatalogueIsScannedAgainBeforeTheElementIsRead();
    void aCatalogueThatGrewTooLargeEndsTheProgram();
    void anotherProcesssLockOnTheCatalogueEndsNothing();
    void startUpRefusesACatalogueOfFourGiBOrMore_data();
    void startUpRefusesACatalogueOfFourGiBOrMore();
};

// Only the "unchanged" row keeps "OK." and iron's 500 nm line. Every changed file puts iron at 450
// nm, which must be what is drawn.
void CatalogueChangeTest::aChangedCatalogueIsScannedAgainBeforeTheElementIsRead_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("status");
    QTest::addColumn<Lit>("columns");
    // 500 nm is column 189 of the 380 .. 780 nm view, 450 nm column 110.
    QTest::newRow("unchanged") << u"none"_s << u"OK."_s << Lit{{189, 1}};
    QTest::newRow("replaced") << u"replace"_s << kReloaded << Lit{{110, 1}};
    QTest::newRow("rewritten in place, same size") << u"rewrite"_s << kReloaded << Lit{{110, 1}};
    QTest::newRow("rewritten in place, same size, modification time put back")
        << u"rewrite keeping the time"_s << kReloaded << Lit{{110, 1}};
}

void CatalogueChangeTest::aChangedCatalogueIsScannedAgainBeforeTheElementIsRead() {
    QFETCH(QString, change);
    QFETCH(QString, status);
    QFETCH(Lit, columns);

    const testing_support::CatalogueFile catalogue(kBefore);
    // Written well before the program starts, as a catalogue is.
    fs::last_write_time(catalogue.Path(),
                        fs::last_write_time(catalogue.Path()) - std::chrono::hours(1));
    // The program starts after the hour was taken off, so a later plain rewrite gets a newer
    // modification time. The "keeping the time" row puts the old time back.
    testing_support::ProgramOnCatalogue program(catalogue.Folder());
    testing_support::MainWindowDriver form(*program.windows.main);
    // At start-up, entry 26 of the index points at record 25, which is iron in kBefore.
    QCOMPARE(form.IndexEntry(26), 25);

    if (change == u"replace"_s) {
        testing_support::WriteCatalogue(catalogue.Path(), Larger());
    } else if (change == u"rewrite keeping the time"_s) {
        // The same-size catalogue is built in a separate folder so that its bytes can be taken and
        // measured first; the size check proves that only the content differs.
        const testing_support::TempFolder other;
        testing_support::WriteCatalogue(other.File("catalog.dat"), kSameSize);
        const std::string bytes = ReadBytes(other.File("catalog.dat"));
        QCOMPARE(bytes.size(), ReadBytes(catalogue.Path()).size());
        const platform::FileStatus before = platform::GetFileStatus(catalogue.Path());
        // The inode and the modification time, down to nanoseconds, must match, so only the
        // content can reveal the change.
        testing_support::RewriteKeepingModificationTime(catalogue.Path(), bytes);
        const platform::FileStatus after = platform::GetFileStatus(catalogue.Path());
        QCOMPARE(after.inode, before.inode);
        QCOMPARE(after.modifiedSeconds, before.modifiedSeconds);
        QCOMPARE(after.modifiedNanoseconds, before.modifiedNanoseconds);
    } else if (change == u"rewrite"_s) {
        const testing_support::TempFolder other;
        testing_support::WriteCatalogue(other.File("catalog.dat"), kSameSize);
        const std::string bytes = ReadBytes(other.File("catalog.dat"));
        QCOMPARE(bytes.size(), ReadBytes(catalogue.Path()).size());
        const std::uint64_t inode = platform::GetFileStatus(catalogue.Path()).inode;
        // Opening with std::ios::in as well as binary writes over the existing bytes without
        // truncating them, so the file keeps its inode, as the next line checks.
        std::ofstream(catalogue.Path(), std::ios::binary | std::ios::in) << bytes;
        QCOMPARE(platform::GetFileStatus(catalogue.Path()).inode, inode);
    }

    // Typing 26 and pressing Start is the read that must find the file changed.
    QVERIFY(form.Show());
    form.TypeNumber(u"26"_s);
    form.Start();

    QCOMPARE(form.Status(), status);
    QCOMPARE(LineColumns(form), columns);
    // The index is that of the file as it is now.
    state::ElementIndexArray index{};
    // A new scan of the file as it now stands gives the reference index that the window must hold.
    std::uint32_t size = 0;
    catalog::CatalogReader reader(catalogue.Path());
    QCOMPARE(catalog::ScanCatalogue(reader, index, size, {}), catalog::ReadStatus::Ok);
    QVERIFY(IndexOf(form) == index);
    // A changed file is handled quietly: no message box and no exit.
    QVERIFY(program.hooks.boxes.isEmpty());
    QVERIFY(program.hooks.exitCodes.empty());

    // The next picture of the same file says "OK." again.
    form.Start();
    // The file has not changed since the rescan, so this picture reports "OK." again.
    QCOMPARE(form.Status(), u"OK."_s);
    QCOMPARE(LineColumns(form), columns);
}

// After start-up the file is extended to 1 << 32 bytes, exactly 4 GiB. Typing the element number
// alone is enough to produce one File Error box and exit code 1.
void CatalogueChangeTest::aCatalogueThatGrewTooLargeEndsTheProgram() {
    const testing_support::CatalogueFile catalogue(kBefore);
    testing_support::ProgramOnCatalogue program(catalogue.Folder());
    testing_support::MainWindowDriver form(*program.windows.main);
    const int fd = ::open(catalogue.Path().c_str(), O_WRONLY);
    QVERIFY(fd >= 0);
    QCOMPARE(::ftruncate(fd, off_t{1} << 32), 0);
    ::close(fd);

    form.TypeNumber(u"26"_s);

    QCOMPARE(program.hooks.boxes.size(), 1);
    QCOMPARE(program.hooks.boxes.front().caption, u"File Error"_s);
    QVERIFY(program.hooks.boxes.front().text.startsWith(u"Plik z danymi jest za duży"_s));
    QCOMPARE(program.hooks.exitCodes, std::vector<int>{1});
}

void CatalogueChangeTest::anotherProcesssLockOnTheCatalogueEndsNothing() {
    const testing_support::CatalogueFile catalogue(kBefore);
    // An exclusive lock through another open file, as anyone who can read the file may take.
    const int holder = ::open(catalogue.Path().c_str(), O_RDONLY);
    QVERIFY(holder >= 0);
    // LOCK_NB makes the lock attempt fail at once instead of blocking, and 0 means the lock was
    // taken.
    QCOMPARE(::flock(holder, LOCK_EX | LOCK_NB), 0);
    {
        // The program lives inside this block, so it is destroyed while the lock is still held and
        // before holder is closed.
        testing_support::ProgramOnCatalogue program(catalogue.Folder());
        testing_support::MainWindowDriver form(*program.windows.main);
        QCOMPARE(form.IndexEntry(26), 25);
        QVERIFY(form.Show());
        form.TypeNumber(u"26"_s);
        form.Start();
        QCOMPARE(form.Status(), u"OK."_s);
        QCOMPARE(LineColumns(form), (Lit{{189, 1}}));
        QVERIFY(program.hooks.boxes.isEmpty());
        QVERIFY(program.hooks.exitCodes.empty());
    }
    ::close(holder);
}

// Sizes are 4294967296 bytes exactly, 120 bytes more than that, and 12884901949 bytes (3 << 32
// plus 61): all are at or above the limit.
void CatalogueChangeTest::startUpRefusesACatalogueOfFourGiBOrMore_data() {
    QTest::addColumn<qint64>("size");
    QTest::newRow("4 GiB") << (qint64{1} << 32);
    QTest::newRow("4 GiB and two records") << (qint64{1} << 32) + 120;
    QTest::newRow("12 GiB and a bit") << (qint64{3} << 32) + 61;
}

void CatalogueChangeTest::startUpRefusesACatalogueOfFourGiBOrMore() {
    QFETCH(qint64, size);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString previous = QDir::currentPath();
    // The catalogue is created under the relative name catalog.dat in this folder. The previous
    // folder is restored after the block.
    QDir::setCurrent(dir.path());
    {
        // Sparse: it reads as zeros and takes no room on the disk.
        const int fd = ::open("catalog.dat", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::ftruncate(fd, static_cast<off_t>(size)), 0);
        ::close(fd);

        // The hooks exist before the windows are created, so the box and the exit code raised
        // during creation are recorded.
        testing_support::PlatformHooks hooks;
        int reads = 0;
        // Counts every read. Zero reads afterwards shows that the size alone was refused, without
        // touching the sparse content.
        platform::SetReadFaultHook([&reads] { ++reads; });
        app::ProgramWindows windows;
        QVERIFY(!app::CreateProgramWindows(windows, false));
        // The hook is cleared here because the lambda refers to reads, a local that goes out of
        // scope with this block.
        platform::SetReadFaultHook({});

        QCOMPARE(reads, 0);
        QCOMPARE(hooks.boxes.size(), 1);
        QCOMPARE(hooks.boxes.front().caption, u"File Error"_s);
        QCOMPARE(hooks.boxes.front().text,
                 u"Plik z danymi jest za duży: ma 4 GiB lub więcej, a program potrafi odczytać "
                 u"tylko plik mniejszy niż 4 GiB.  Program zostanie zakończony."_s);
        QCOMPARE(hooks.boxes.front().buttons, platform::Buttons::Ok);
        QCOMPARE(hooks.exitCodes, std::vector<int>{1});
        // A refused start leaves the main window disabled and hidden.
        QVERIFY(!windows.main->isEnabled());
        QVERIFY(!windows.main->isVisible());
        // The windows are destroyed here, while the hooks are still alive and before the working
        // folder is put back.
        windows = app::ProgramWindows{};
    }
    QDir::setCurrent(previous);
}

QTEST_MAIN(CatalogueChangeTest)
#include "test_catalogue_change.moc"
