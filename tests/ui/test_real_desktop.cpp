// Faults seen on a real desktop with a window manager: windows made where they show, the splash
// painted during the scan, the task bar's name, the caption menu's keys, boxes in the program's
// font and wide enough for their captions, the low-colour screen, the catalogue box's places, the
// help beside the asking window and the About window's mail link. Where the window manager
// decides, the tests check the positions, flags and owners it decides by; tests/desktop runs the
// program under openbox for what only a window manager shows.
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <QtTest>
#include <cerrno>

#include "app/Splash.h"
#include "app/StartUp.h"
#include "catalog/Reader.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Display.h"
#include "platform/FileAccess.h"
#include "platform/WindowPlacement.h"
#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/Windows.h"
#include "ui/Help.h"
#include "ui/HelpWindow.h"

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

Q_DECLARE_METATYPE(std::vector<platform::TScreenVisual>)

class RealDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mainWindowIsMadeWhereItShows();
    void staleWindowPositionIsAskedForAgain();
    void taskBarShowsTheProgramsName();
    void splashIsPaintedBeforeAndDuringTheScan();
    void entryOfTheCatalogueNameIsReportedByItsPath_data();
    void entryOfTheCatalogueNameIsReportedByItsPath();
    void vanishedCatalogueBoxNamesOnlyThatFile();
    void boxesTooltipsAndColourDialogUseTheProgramsFont();
    void boxesAreWideEnoughForTheirCaptions_data();
    void boxesAreWideEnoughForTheirCaptions();
    void helpGoesBesideTheAskingWindow_data();
    void helpGoesBesideTheAskingWindow();
    void helpShrinksToStandBeside();
    void helpOpensBesideTheOptionsDialog();
    void stageCaptionsAreNotCut();
    void lowColourScreensOfX11CannotBeDrawn_data();
    void lowColourScreensOfX11CannotBeDrawn();
    void lowColourScreensArePaintedInGreyLevels_data();
    void lowColourScreensArePaintedInGreyLevels();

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
    catalog::LocateCatalogue({catalog::kCatalogFileName});
    QDir(dir_.filePath(u"catalog.dat"_s)).removeRecursively();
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

namespace {

// An installed program's folders: <prefix>/bin and the catalogue in <prefix>/share/tarnevik.
struct Installed {
    Installed() {
        QDir(prefix.path()).mkpath(u"share/tarnevik"_s);
        testing_support::WriteCatalogue(catalogue().toStdString(), {{"Na", 1, 5889.95, 1000, "P"}});
        catalog::LocateCatalogue(app::CataloguePlaces(prefix.filePath(u"bin"_s)));
    }
    QString catalogue() const { return prefix.filePath(u"share/tarnevik/catalog.dat"_s); }
    QTemporaryDir prefix;
};

}  // namespace

void RealDesktopTest::entryOfTheCatalogueNameIsReportedByItsPath_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("error");
    QTest::newRow("folder") << u"folder"_s << EISDIR;
    QTest::newRow("FIFO") << u"fifo"_s << ESPIPE;
}

void RealDesktopTest::entryOfTheCatalogueNameIsReportedByItsPath() {
    // Whatever bears the name in the start folder is the catalogue, as a regular file would be,
    // and is reported by its path; the installed catalogue is not taken silently instead.
    QFETCH(QString, kind);
    QFETCH(int, error);
    const QString own = dir_.filePath(u"catalog.dat"_s);
    if (kind == u"folder"_s) {
        QVERIFY(QDir().mkdir(own));
    } else {
        QCOMPARE(::mkfifo(QFile::encodeName(own).constData(), 0600), 0);
    }
    const Installed installed;
    QCOMPARE(QString::fromStdString(catalog::CataloguePath()), u"catalog.dat"_s);
    testing_support::PlatformHooks hooks;
    app::ProgramWindows windows;
    QVERIFY(!app::CreateProgramWindows(windows, false));
    QCOMPARE(hooks.boxes.size(), 1);
    QCOMPARE(hooks.boxes.front().caption, u"GetLastError"_s);
    QCOMPARE(hooks.boxes.front().text, QString::fromStdString(platform::SystemErrorText(error)) +
                                           u"\nPlik z danymi: "_s + own);
    QCOMPARE(hooks.exitCodes, std::vector<int>{1});
}

void RealDesktopTest::vanishedCatalogueBoxNamesOnlyThatFile() {
    const QString own = dir_.filePath(u"catalog.dat"_s);
    testing_support::WriteCatalogue(own.toStdString(), {{"H", 1, 6562.79, 180, "P"}});
    const Installed installed;
    testing_support::PlatformHooks hooks;
    testing_support::ProgramWindows windows(true);
    QVERIFY(hooks.boxes.isEmpty());
    QVERIFY(QFile::remove(own));
    testing_support::MainWindowDriver form(*windows.main);
    form.Start();
    QCOMPARE(hooks.boxes.size(), 1);
    // The file that failed, and not the installed catalogue, which was never tried.
    QCOMPARE(hooks.boxes.front().text, QString::fromStdString(platform::SystemErrorText(ENOENT)) +
                                           u"\nSzukano pliku z danymi: "_s + own);
}

namespace {

// Shows a real box and notes how it looked once it was open, then closes it.
struct ShownBox {
    QFont font;
    QSize size;
};

ShownBox ShowBox(const QString& caption, const QString& text, platform::Buttons buttons) {
    ShownBox shown;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        shown.font = box->font();
        shown.size = box->size();
        box->button(QMessageBox::Ok)->click();
    });
    look.start();
    platform::MessageBox(caption, text, buttons, platform::Icon::Question);
    return shown;
}

}  // namespace

void RealDesktopTest::boxesTooltipsAndColourDialogUseTheProgramsFont() {
    const QFont before = QApplication::font();
    platform::UseProgramFont();
    const QFont program = platform::ProgramFont();
    const auto same = [](const QFont& a, const QFont& b) {
        return a.family() == b.family() && a.pixelSize() == b.pixelSize();
    };
    QVERIFY(same(QToolTip::font(), program));
    QColorDialog colours;
    QVERIFY(same(colours.font(), program));
    QApplication::setFont(before);
    // A box sets the font on itself, whatever the application's.
    const ShownBox box = ShowBox(u"Nie uciekaj, drogi użytkowniku..."_s,
                                 u"Czy naprawdę zakończyć program?"_s, platform::Buttons::OkCancel);
    QVERIFY2(same(box.font, program), qPrintable(box.font.toString()));
}

void RealDesktopTest::boxesAreWideEnoughForTheirCaptions_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("exit question")
        << u"Nie uciekaj, drogi użytkowniku..."_s << u"Czy naprawdę zakończyć program?"_s;
    QTest::newRow("file error") << u"GetLastError"_s << u"No such file or directory"_s;
    QTest::newRow("low colour") << u"Uwaga!"_s << u"OK"_s;
}

void RealDesktopTest::boxesAreWideEnoughForTheirCaptions() {
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    title.setBold(true);
    const int needed = QFontMetrics(title).horizontalAdvance(caption) + 100;
    QVERIFY(platform::MessageBoxWidthForCaption(caption) >= needed);
    const ShownBox box = ShowBox(caption, text, platform::Buttons::Ok);
    QVERIFY2(box.size.width() >= platform::MessageBoxWidthForCaption(caption),
             qPrintable(QString::number(box.size.width())));
}

void RealDesktopTest::helpGoesBesideTheAskingWindow_data() {
    QTest::addColumn<QRect>("asker");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("at");
    const QRect screen(0, 0, 1280, 1024);
    // A small window on the left: the help to its right, in the middle of its height.
    QTest::newRow("right of a small window")
        << QRect(100, 362, 400, 300) << QSize(622, 505) << screen << QPoint(508, 259);
    QTest::newRow("left where the right has no room")
        << QRect(800, 362, 400, 300) << QSize(622, 505) << screen << QPoint(170, 259);
    QTest::newRow("below where neither side has room")
        << QRect(320, 100, 640, 300) << QSize(622, 505) << screen << QPoint(328, 408);
    // The main window in the middle of 1280 × 1024: no side has room, and the help goes to the
    // right against the screen's edge.
    QTest::newRow("no room anywhere")
        << QRect(320, 287, 640, 449) << QSize(622, 505) << screen << QPoint(658, 259);
    QTest::newRow("no room anywhere, more on the left")
        << QRect(400, 287, 640, 449) << QSize(622, 505) << screen << QPoint(0, 259);
    QTest::newRow("larger than the screen")
        << QRect(0, 0, 300, 200) << QSize(2000, 1500) << screen << QPoint(0, 0);
}

void RealDesktopTest::helpGoesBesideTheAskingWindow() {
    QFETCH(QRect, asker);
    QFETCH(QSize, size);
    QFETCH(QRect, available);
    QFETCH(QPoint, at);
    QCOMPARE(platform::BesideWindow(asker, size, available), at);
}

void RealDesktopTest::helpShrinksToStandBeside() {
    const QRect screen(0, 0, 1280, 1024);
    // The options dialog in the middle of the screen: no side holds the whole help, the right
    // one holds it narrower.
    const QRect dialog(440, 412, 400, 200);
    const QRect place =
        platform::BesideWindowShrinking(dialog, QSize(628, 512), QSize(408, 332), screen);
    QVERIFY(!place.intersects(dialog));
    QVERIFY(screen.contains(place));
    QCOMPARE(place.size(), QSize(432, 512));
    QCOMPARE(place.left(), 848);
    // Where the whole help fits it keeps its size.
    const QRect small(100, 412, 300, 200);
    QCOMPARE(platform::BesideWindowShrinking(small, QSize(628, 512), QSize(408, 332), screen),
             QRect(QPoint(408, 255), QSize(628, 512)));
    // Where not even the smallest fits, the whole help as BesideWindow puts it.
    const QRect wide(100, 100, 1080, 824);
    QCOMPARE(platform::BesideWindowShrinking(wide, QSize(628, 512), QSize(408, 332), screen),
             QRect(platform::BesideWindow(wide, QSize(628, 512), screen), QSize(628, 512)));
}

void RealDesktopTest::helpOpensBesideTheOptionsDialog() {
    platform::SetHelpFile(QStringLiteral(TARNEVIK_SOURCE_DIR "/help/index.html"));
    testing_support::PlatformHooks hooks;
    testing_support::ProgramWindows windows;
    HelpWindow().hide();
    // A small window on the left of the screen stands in for the asking dialog.
    QWidget asker(nullptr, Qt::Window);
    asker.setFixedSize(200, 150);
    asker.move(asker.screen()->availableGeometry().topLeft() + QPoint(20, 20));
    asker.show();
    QApplication::setActiveWindow(&asker);
    QVERIFY(QTest::qWaitForWindowActive(&asker));
    ShowHelpTopic(HelpContentsTopic);
    QVERIFY(HelpWindow().isVisible());
    QVERIFY2(!HelpWindow().frameGeometry().intersects(asker.frameGeometry()),
             "the help covers the window that asked for it");
    HelpWindow().hide();
}

void RealDesktopTest::stageCaptionsAreNotCut() {
    testing_support::ProgramWindows windows;
    windows.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows.main.get()));
    for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"}) {
        const auto* box = windows.main->findChild<QCheckBox*>(QLatin1String(name));
        QVERIFY(box);
        QVERIFY2(box->sizeHint().width() <= box->width(),
                 qPrintable(u"%1: %2 > %3"_s.arg(QLatin1String(name))
                                .arg(box->sizeHint().width())
                                .arg(box->width())));
    }
}

void RealDesktopTest::lowColourScreensOfX11CannotBeDrawn_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("X11, 8 bits") << u"xcb"_s << 8 << false;
    QTest::newRow("X11, 4 bits") << u"xcb"_s << 4 << false;
    QTest::newRow("X11, 16 bits") << u"xcb"_s << 16 << true;
    QTest::newRow("X11, 24 bits") << u"xcb"_s << 24 << true;
    QTest::newRow("Wayland, 8 bits") << u"wayland"_s << 8 << true;
    QTest::newRow("offscreen") << u"offscreen"_s << 32 << true;
}

void RealDesktopTest::lowColourScreensOfX11CannotBeDrawn() {
    QFETCH(QString, platform);
    QFETCH(int, depth);
    QFETCH(bool, drawn);
    QCOMPARE(platform::WindowsCanBeDrawn(platform, depth), drawn);
}

void RealDesktopTest::lowColourScreensArePaintedInGreyLevels_data() {
    using Visuals = std::vector<platform::TScreenVisual>;
    QTest::addColumn<int>("rootDepth");
    QTest::addColumn<Visuals>("visuals");
    QTest::addColumn<unsigned>("chosen");
    // X's visual classes: 0 StaticGray, 1 GrayScale, 3 PseudoColor, 4 TrueColor.
    const Visuals eightBits{{0x21, 8, 3}, {0x22, 8, 1}, {0x23, 8, 1}, {0x26, 8, 0}, {0x27, 8, 4}};
    QTest::newRow("8 bits: the first grey scale") << 8 << eightBits << 0x22u;
    QTest::newRow("8 bits, no grey scale")
        << 8 << Visuals{{0x21, 8, 3}, {0x26, 8, 0}, {0x27, 8, 4}} << 0u;
    QTest::newRow("4 bits: a grey scale of 8 bits")
        << 4 << Visuals{{0x21, 4, 1}, {0x22, 8, 1}} << 0x22u;
    QTest::newRow("4 bits: only one of 4 bits") << 4 << Visuals{{0x21, 4, 1}} << 0u;
    QTest::newRow("24 bits: its own visual") << 24 << Visuals{{0x21, 24, 4}, {0x22, 8, 1}} << 0u;
}

void RealDesktopTest::lowColourScreensArePaintedInGreyLevels() {
    QFETCH(int, rootDepth);
    QFETCH(std::vector<platform::TScreenVisual>, visuals);
    QFETCH(unsigned, chosen);
    QCOMPARE(platform::GreyVisualFor(rootDepth, visuals), chosen);
}

QTEST_MAIN(RealDesktopTest)
#include "test_real_desktop.moc"
