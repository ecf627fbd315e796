// Faults seen on a desktop with a window manager: start-up boxes over the splash, the program's
// end with the help open, the element lists' rows, help from the options dialog, the splash
// label, a catalogue that is not a regular file, and the arrow keys in the number box. Where the
// window manager decides, the tests check the flags, owners and modality it decides by.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <new>
#include <thread>

#include "app/Splash.h"
#include "app/StartUp.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FileAccess.h"
#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/Windows.h"
#include "ui/Help.h"
#include "ui/HelpWindow.h"
#include "ui/options/OpcjeForm.h"

using namespace Qt::StringLiterals;

namespace {

// What a start-up box looked like while it was open.
struct SeenBox {
    // Compared with the expected caption of each data row.
    QString caption;
    // Whether the box had WindowStaysOnTopHint set at the moment it was first seen.
    bool onTop = false;
    // Checked against the splash only when splashShown is true.
    QWidget* owner = nullptr;
    bool splashShown = false;
    // What QTest::qWaitForWindowActive returned for the box, so false means it never got activated
    // within that call's timeout.
    bool active = false;
};

// Watches for message boxes while the program runs and closes each with OK, noting how it stood.
class BoxWatcher : public QObject {
public:
    // A zero-interval timer fires on every pass of whatever event loop is running, including the
    // nested loop a modal box runs. Each box opened during start-up is therefore seen while it is
    // still open.
    BoxWatcher() {
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, &BoxWatcher::Look);
        timer_.start();
    }

    // One entry per distinct box, in the order the boxes appeared.
    QList<SeenBox> boxes;

private:
    // Only the active modal widget is examined. Anything that is not a visible QMessageBox, or is
    // the box already handled, is skipped, so each box is recorded once and then closed with OK.
    void Look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == handled_) return;
        // Set before the wait below, because qWaitForWindowActive spins the event loop. The timer
        // can call Look again inside it, and the nested call must return at once rather than
        // record the same box twice.
        handled_ = box;
        SeenBox seen;
        seen.caption = box->windowTitle();
        seen.onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        seen.owner = box->parentWidget();
        seen.splashShown = SplashForm && SplashForm->isVisible();
        seen.active = QTest::qWaitForWindowActive(box);
        boxes << seen;
        box->button(QMessageBox::Ok)->click();
    }

    QTimer timer_;
    // A QPointer clears itself when its box is destroyed, so a later box at the same address is
    // not mistaken for the handled one.
    QPointer<QMessageBox> handled_;
};

// Writes `records` lines of 59 spaces plus a newline, 60 bytes each, with the second character a
// digit cycling 0…9. For example, 99 records make 5940 bytes. Binary mode keeps '\n' a single
// byte.
void WriteRecords(const QString& path, int records) {
    std::ofstream out(path.toStdString(), std::ios::binary);
    for (int r = 0; r < records; ++r) {
        std::string record(59, ' ');
        record[1] = static_cast<char>('0' + r % 10);
        out << record << '\n';
    }
}

}  // namespace

class DesktopFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpBoxesStandOverTheSplash_data();
    void startUpBoxesStandOverTheSplash();
    void splashLabelHoldsItsWholeText();
    void catalogueThatIsNotARegularFileIsRefused_data();
    void catalogueThatIsNotARegularFileIsRefused();
    void elementListsOpenWithTheirRows_data();
    void elementListsOpenWithTheirRows();
    void upAndDownStepTheAtomicNumber();
    void helpFromTheOptionsDialogCanBeUsedWhileItIsOpen();
    // Last: it runs the program's message loop to its end.
    void closingTheMainWindowEndsTheProgramWithTheHelpOpen_data();
    void closingTheMainWindowEndsTheProgramWithTheHelpOpen();

private:
    // One temporary folder for the whole run. init makes it the current directory, so the program
    // finds catalog.dat there, and cleanup removes that entry between tests.
    QTemporaryDir dir_;
    QString previousDir_;
    // Filled by the terminate hook, so an exit request is recorded instead of ending the test
    // process.
    std::vector<int> exitCodes_;
};

void DesktopFaultsTest::init() {
    QVERIFY(dir_.isValid());
    previousDir_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    exitCodes_.clear();
    platform::SetTerminateHook([this](int code) { exitCodes_.push_back(code); });
    // Help pages come from the source tree, so the help window can load real topic files.
    platform::SetHelpFile(QStringLiteral(TARNEVIK_SOURCE_DIR "/help/index.html"));
}

// Hooks and the colour override go back to their defaults so one test's fault cannot reach the
// next. The catalogue is removed in both forms, as a directory and as a file, since tests create
// either.
void DesktopFaultsTest::cleanup() {
    platform::SetTerminateHook({});
    platform::SetMessageBoxHook({});
    platform::SetReadFaultHook({});
    platform::SetDisplayColorCountOverride(0);
    HelpWindow().hide();
    QDir(dir_.filePath(u"catalog.dat"_s)).removeRecursively();
    QFile::remove(dir_.filePath(u"catalog.dat"_s));
    QDir::setCurrent(previousDir_);
}

// Each row names how the catalogue is spoiled and the caption of the one box start-up must show
// for it.
void DesktopFaultsTest::startUpBoxesStandOverTheSplash_data() {
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("caption");
    QTest::newRow("missing catalogue") << u"missing"_s << u"GetLastError"_s;
    QTest::newRow("directory of that name") << u"directory"_s << u"GetLastError"_s;
    QTest::newRow("unreadable catalogue") << u"unreadable"_s << u"GetLastError"_s;
    QTest::newRow("failure inside the scan") << u"fault"_s << u"File Error"_s;
    QTest::newRow("low colour") << u"low colour"_s << u"Uwaga!"_s;
}

// "missing" does nothing, relying on cleanup having removed any catalogue. The other setups create
// a directory, an unreadable file, a read that throws, or a 256-colour display.
void DesktopFaultsTest::startUpBoxesStandOverTheSplash() {
    QFETCH(QString, setUp);
    QFETCH(QString, caption);
    const QString catalogue = dir_.filePath(u"catalog.dat"_s);
    if (setUp == u"directory"_s) {
        QVERIFY(QDir().mkdir(catalogue));
    } else if (setUp == u"unreadable"_s) {
        WriteRecords(catalogue, 99);
        QFile::setPermissions(catalogue, QFileDevice::Permissions());
        // A user who can still read a file with no permissions (a privileged account can) would
        // not get the failure, so the row is skipped.
        if (::access(catalogue.toLocal8Bit().constData(), R_OK) == 0)
            QSKIP("the file stays readable for this user");
    } else if (setUp == u"fault"_s) {
        WriteRecords(catalogue, 30);
        // With this hook, every read during the scan throws std::bad_alloc instead of returning
        // data.
        platform::SetReadFaultHook([] { throw std::bad_alloc(); });
    } else if (setUp == u"low colour"_s) {
        WriteRecords(catalogue, 99);
        platform::SetDisplayColorCountOverride(256);
    }

    // Created before start-up so its timer is already running when start-up opens its box and
    // enters the box's loop.
    BoxWatcher watcher;
    app::ProgramWindows windows;
    app::CreateProgramWindows(windows, false);

    QCOMPARE(watcher.boxes.size(), 1);
    const SeenBox& box = watcher.boxes.front();
    QCOMPARE(box.caption, caption);
    QVERIFY2(box.onTop, "a box under the stay-on-top splash cannot be seen");
    // The owner is only meaningful while the splash is up; a box shown after the splash has gone
    // may have another parent.
    if (box.splashShown) QCOMPARE(box.owner, static_cast<QWidget*>(windows.splash.get()));
    QVERIFY2(box.active, "the box must have the focus");
}

void DesktopFaultsTest::splashLabelHoldsItsWholeText() {
    WriteRecords(dir_.filePath(u"catalog.dat"_s), 99);
    testing_support::PlatformHooks hooks;
    app::ProgramWindows windows;
    QVERIFY(app::CreateProgramWindows(windows, false));
    const QLabel* label = windows.splash->Label1;
    QCOMPARE(label->text(), u"Skanowanie pliku z danymi..."_s);
    // The label sits at (96, 164). Its size must hold the full text as the label's own font
    // measures it, one line high.
    QCOMPARE(label->pos(), QPoint(96, 164));
    QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
             "the label cuts its last dot");
    QVERIFY(label->height() >= label->fontMetrics().height());
}

// The errno each kind of entry should produce. The expected box text is built from SystemErrorText
// of that value.
void DesktopFaultsTest::catalogueThatIsNotARegularFileIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("error");
    QTest::newRow("FIFO") << u"fifo"_s << ESPIPE;
    QTest::newRow("directory") << u"directory"_s << EISDIR;
}

void DesktopFaultsTest::catalogueThatIsNotARegularFileIsRefused() {
    QFETCH(QString, kind);
    QFETCH(int, error);
    const QByteArray path = dir_.filePath(u"catalog.dat"_s).toLocal8Bit();
    if (kind == u"fifo"_s) {
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    } else {
        QVERIFY(QDir().mkdir(QString::fromLocal8Bit(path)));
    }

    // An open that waits for a writer to the FIFO would hang the test; a watcher lets it go after
    // a long while, by opening the other end, and notes that it had to.
    std::mutex mutex;
    std::condition_variable startUpEnded;
    bool ended = false;
    bool hadToRelease = false;
    // Waits up to 30 s for start-up to end. wait_for with a predicate returns true as soon as
    // `ended` is seen, and then the thread does nothing. Otherwise it opens the FIFO's write end
    // without blocking, which lets an open that waits for a writer return. That non-blocking open
    // can fail when no reader is waiting, hence the check on `writer`.
    std::thread watcher([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (startUpEnded.wait_for(lock, std::chrono::seconds(30), [&] { return ended; })) return;
        hadToRelease = true;
        const int writer = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    });
    testing_support::PlatformHooks hooks;
    app::ProgramWindows windows;
    const bool completed = app::CreateProgramWindows(windows, false);
    {
        std::lock_guard<std::mutex> lock(mutex);
        ended = true;
    }
    startUpEnded.notify_one();
    watcher.join();

    QVERIFY2(!hadToRelease, "start-up waited for a writer to the catalogue");

    // A refused catalogue means a failed start-up: exactly one box, one exit request with code 1,
    // and a disabled main window.
    QVERIFY(!completed);
    QCOMPARE(hooks.boxes.size(), 1);
    QCOMPARE(hooks.boxes.front().caption, u"GetLastError"_s);
    // The system's text and the entry it is about.
    QCOMPARE(hooks.boxes.front().text, QString::fromStdString(platform::SystemErrorText(error)) +
                                           u"\nPlik z danymi: "_s +
                                           dir_.filePath(u"catalog.dat"_s));
    QCOMPARE(hooks.exitCodes, std::vector<int>{1});
    QVERIFY(!windows.main->isEnabled());
}

// Object name of each combo box and how many of its rows must be fully visible when the list
// opens.
void DesktopFaultsTest::elementListsOpenWithTheirRows_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("rows");
    QTest::newRow("names") << u"ComboBox1"_s << 10;
    QTest::newRow("symbols") << u"ComboBox2"_s << 8;
}

void DesktopFaultsTest::elementListsOpenWithTheirRows() {
    QFETCH(QString, list);
    QFETCH(int, rows);
    testing_support::PlatformHooks hooks;
    testing_support::ProgramWindows windows;
    windows.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows.main.get()));
    auto* combo = windows.main->findChild<QComboBox*>(list);
    QVERIFY(combo);
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    // A row counts only when its whole visual rectangle lies inside the viewport, so a half-shown
    // last row does not count.
    int shown = 0;
    for (int row = 0; row < combo->count(); ++row) {
        const QRect item = view->visualRect(view->model()->index(row, 0));
        if (view->viewport()->rect().contains(item)) ++shown;
    }
    QCOMPARE(shown, rows);
    // The list opens below the box, not over it.
    QVERIFY(view->mapToGlobal(QPoint(0, 0)).y() >=
            combo->mapToGlobal(QPoint(0, combo->height())).y() - 1);
    combo->hidePopup();
}

// Three catalogue entries. From 1, Up gives 2 (He); two Downs go to 1 and stay there; from a typed
// 99, Up stays at 99.
void DesktopFaultsTest::upAndDownStepTheAtomicNumber() {
    const testing_support::CatalogueFile catalogue({
        {"H", 1, 6562.79, 180, "P"},
        {"He", 1, 5875.62, 500, ""},
        {"Es", 1, 4000.0, 10, ""},
    });
    testing_support::ProgramOnCatalogue program(catalogue.Folder());
    testing_support::MainWindowDriver form(*program.windows.main);
    QVERIFY(form.ShowActive());

    form.PressKey(u"Edit1"_s, Qt::Key_Up);
    QCOMPARE(form.Text(u"Edit1"_s), u"2"_s);
    QCOMPARE(form.Element(), 2);
    QCOMPARE(form.Text(u"ComboBox2"_s), u"He"_s);
    form.PressKey(u"Edit1"_s, Qt::Key_Down);
    form.PressKey(u"Edit1"_s, Qt::Key_Down);
    QCOMPARE(form.Text(u"Edit1"_s), u"1"_s);  // no wrap-around below 1
    QCOMPARE(form.Element(), 1);

    form.TypeNumber(u"99"_s);
    form.PressKey(u"Edit1"_s, Qt::Key_Up);
    QCOMPARE(form.Text(u"Edit1"_s), u"99"_s);  // nor above 99
    QCOMPARE(form.Element(), 99);
    // None of these steps may raise a message box.
    QVERIFY(program.hooks.boxes.isEmpty());
}

void DesktopFaultsTest::helpFromTheOptionsDialogCanBeUsedWhileItIsOpen() {
    testing_support::PlatformHooks hooks;
    testing_support::ProgramWindows windows;
    testing_support::MainWindowDriver form(*windows.main);
    QVERIFY(form.ShowActive());

    bool dialogSeen = false;
    bool helpUsable = false;
    bool mainBlocked = false;
    // The zero-delay call is queued before the click, so it runs inside the loop of the dialog
    // that SpeedButton3 opens. It drives F1 and the help window from there, then closes the dialog
    // with BitBtn2 so the click returns.
    QTimer::singleShot(0, &form.Window(), [&] {
        TOpcjeForm* dialog = OpcjeForm;
        dialogSeen = dialog->isVisible();
        if (!dialogSeen) return;
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTest::keyClick(dialog, Qt::Key_F1);
        THelpWindow& help = HelpWindow();
        // The contents button is only tried when F1 opened the help on topic7.html.
        if (help.isVisible() && help.Browser->source().fileName() == u"topic7.html"_s) {
            // A click on the help's contents button gets through the window system to it.
            QTest::mouseClick(
                help.windowHandle(), Qt::LeftButton, {},
                help.ContentsButton->mapTo(&help, help.ContentsButton->rect().center()));
            helpUsable = help.Browser->source().fileName() == u"index.html"_s;
        }
        // The main window waits for the dialog, which stands over it.
        mainBlocked = dialog->windowModality() != Qt::NonModal && dialog->windowHandle() &&
                      (dialog->windowModality() == Qt::ApplicationModal ||
                       dialog->windowHandle()->transientParent() == form.Window().windowHandle());
        dialog->BitBtn2->click();
    });
    form.Click(u"SpeedButton3"_s);

    QVERIFY(dialogSeen);
    QVERIFY2(helpUsable, "the help must take clicks while the options dialog is open");
    QVERIFY(mainBlocked);
    QVERIFY(!OpcjeForm->isVisible());
}

void DesktopFaultsTest::closingTheMainWindowEndsTheProgramWithTheHelpOpen_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("caption close button") << u"caption"_s;
    QTest::newRow("Wyjście, OK") << u"exit"_s;
}

// The close is queued with a zero delay so it happens once QCoreApplication::exec is running.
// lastWindowClosed sets programEnds; if it has not fired after the close, exit(1) ends the loop so
// the test fails instead of hanging. A normal end must return 0.
void DesktopFaultsTest::closingTheMainWindowEndsTheProgramWithTheHelpOpen() {
    QFETCH(QString, how);
    testing_support::PlatformHooks hooks;  // answers the exit question with OK
    testing_support::ProgramWindows windows;
    testing_support::MainWindowDriver form(*windows.main);
    QVERIFY(form.Show());
    ShowHelpTopic(HelpContentsTopic);
    QVERIFY(HelpWindow().isVisible());

    bool programEnds = false;
    const auto connection = connect(qApp, &QGuiApplication::lastWindowClosed, this,
                                    [&programEnds] { programEnds = true; });
    QTimer::singleShot(0, &form.Window(), [&] {
        if (how == u"caption"_s) {
            form.ClickCloseButton();
        } else {
            form.Click(u"RxSpeedButton5"_s);
        }
        // Without the end of the program the loop would run on; it ends here as a failure.
        if (!programEnds) QCoreApplication::exit(1);
    });
    const int code = QCoreApplication::exec();
    // Removed so later closes cannot write to programEnds after this function returns.
    disconnect(connection);

    QVERIFY(!form.Window().isVisible());
    QVERIFY2(programEnds, "closing the main window must end the program");
    QCOMPARE(code, 0);
}

QTEST_MAIN(DesktopFaultsTest)
#include "test_desktop_faults.moc"
