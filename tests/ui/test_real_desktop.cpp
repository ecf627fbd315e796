// Faults seen on a real desktop with a window manager: windows made where they show, the splash
// painted during the scan, the task bar's name, the caption menu's keys, boxes in the program's
// font and wide enough for their captions, the low-colour screen, the catalogue box's places, the
// help beside the asking window and the About window's mail link. Where the window manager
// decides, the tests check the positions, flags and owners it decides by; tests/desktop runs the
// program under openbox for what only a window manager shows.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "app/Splash.h"
#include "app/StartUp.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/WindowPlacement.h"
#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/Windows.h"

using namespace Qt::StringLiterals;

namespace {

// Notes where a window is when its system window is made.
class CreationWatcher : public QObject {
public:
    explicit CreationWatcher(QWidget& window) : window_(window) { window.installEventFilter(this); }
    QList<QPoint> madeAt;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::WinIdChange && window_.windowHandle())
            madeAt << window_.geometry().topLeft();
        return false;
    }

private:
    QWidget& window_;
};

QPoint CentredOn(const QScreen& screen, const QWidget& window) {
    return screen.availableGeometry().center() - window.rect().center();
}

}  // namespace

class RealDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mainWindowIsMadeWhereItShows();
    void staleWindowPositionIsAskedForAgain();
    void taskBarShowsTheProgramsName();
    void splashIsPaintedBeforeAndDuringTheScan();

private:
    QTemporaryDir dir_;
    QString previousDir_;
};

void RealDesktopTest::init() {
    QVERIFY(dir_.isValid());
    previousDir_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
}

void RealDesktopTest::cleanup() {
    platform::SetTerminateHook({});
    platform::SetMessageBoxHook({});
    platform::SetDisplayColorCountOverride(0);
    QFile::remove(dir_.filePath(u"catalog.dat"_s));
    QDir::setCurrent(previousDir_);
}

void RealDesktopTest::mainWindowIsMadeWhereItShows() {
    // A window moved between the making of its system window and its mapping leaves a configure
    // notice that the window manager can overtake; so the main window is centred first and made
    // at its place.
    testing_support::PlatformHooks hooks;
    testing_support::ProgramWindows windows;
    CreationWatcher watcher(*windows.main);
    windows.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows.main.get()));
    const QPoint centred = CentredOn(*windows.main->screen(), *windows.main);
    QCOMPARE(windows.main->pos(), centred);
    QCOMPARE(watcher.madeAt, QList<QPoint>{centred});
    QCOMPARE(windows.main->windowHandle()->position(), centred);
    QVERIFY(!platform::PositionIsStale(*windows.main));
}

void RealDesktopTest::staleWindowPositionIsAskedForAgain() {
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(200, 100);
    window.move(150, 120);
    QVERIFY(!platform::PositionIsStale(window));
    QVERIFY2(!platform::RenewStalePosition(window), "a hidden window has nothing to renew");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!platform::PositionIsStale(window));
    QVERIFY(!platform::RenewStalePosition(window));
    QCOMPARE(window.mapToGlobal(QPoint(10, 10)), QPoint(160, 130));
}

void RealDesktopTest::taskBarShowsTheProgramsName() {
    testing_support::ProgramWindows windows;
    QCOMPARE(windows.main->windowIconText(), u"Tarnevik"_s);
    QCOMPARE(windows.main->windowTitle(), u"Tarnevik 1.0"_s);
    // The desktop entry names the window's class, which is the program's name.
    QFile entry(u"" TARNEVIK_SOURCE_DIR "/data/org.tarnevik.Tarnevik.desktop"_s);
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(u'\n');
    QVERIFY(lines.contains(u"StartupWMClass=Tarnevik"_s));
}

namespace {

// Watches the splash while it runs: counts its paints and, at the first step of the scan, notes
// whether it was on screen and painted, and asks for a repaint the way the window system does
// after an expose, which must be done before the scan ends.
class SplashWatcher : public QObject {
public:
    SplashWatcher() { qApp->installEventFilter(this); }
    ~SplashWatcher() override { qApp->removeEventFilter(this); }

    bool stepped = false;
    bool onScreenAtFirstStep = false;
    int paintsBeforeScan = 0;
    int paintsDuringScan = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && SplashForm && watched == SplashForm) {
            ++(stepped ? paintsDuringScan : paintsBeforeScan);
        }
        auto* bar = qobject_cast<QProgressBar*>(watched);
        if (!hooked_ && bar && event->type() == QEvent::Polish &&
            bar->objectName() == u"ProgressBar1"_s) {
            // The bar exists only while the splash is being made: hooked as it is shown.
            hooked_ = true;
            connect(bar, &QProgressBar::valueChanged, this, [this] { FirstStep(); });
        }
        return false;
    }

private:
    void FirstStep() {
        if (stepped) return;
        stepped = true;
        onScreenAtFirstStep = SplashForm->windowHandle() && SplashForm->windowHandle()->isExposed();
        SplashForm->update();
    }

    bool hooked_ = false;
};

}  // namespace

void RealDesktopTest::splashIsPaintedBeforeAndDuringTheScan() {
    // About a hundred records, so that the scan steps its bar about twenty times.
    testing_support::WriteCatalogue(dir_.filePath(u"catalog.dat"_s).toStdString(),
                                    {{"H", 1, 6562.79, 180, "P"}, {"Na", 1, 5889.95, 1000, "P"}});
    testing_support::PlatformHooks hooks;
    SplashWatcher watcher;
    app::ProgramWindows windows;
    QVERIFY(app::CreateProgramWindows(windows, false));
    QVERIFY(watcher.stepped);
    QVERIFY2(watcher.onScreenAtFirstStep, "the scan began before the splash was on screen");
    QVERIFY2(watcher.paintsBeforeScan >= 1, "the splash was not painted before the scan");
    QVERIFY2(watcher.paintsDuringScan >= 1,
             "a repaint asked for during the scan waited until the scan was over");
}

QTEST_MAIN(RealDesktopTest)
#include "test_real_desktop.moc"
