/*
 * Qt tests of the About window: its controls, its fixed frameless geometry, the red build text
 * taken from the version information, how it closes, the behaviour of the e-mail link and the
 * shadows of its labels. Each test gets a fresh window from init, with a made-up author address
 * and a hook that records opened URLs instead of launching them. cleanup destroys the window and
 * clears the URL and version hooks so that they do not carry over to the next test. Tests of the
 * modal window run their actions through ExecWith, inside the window's own loop.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <fstream>
#include <functional>
#include <optional>

#include "app/Splash.h"
#include "app/StartUp.h"
#include "platform/Dialogs.h"
#include "platform/OpenUrl.h"
#include "platform/widgets/ShadowLabel.h"
#include "platform/widgets/UrlLabel.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/Windows.h"
#include "ui/about/ExeVersion.h"
#include "ui/about/OProgramie.h"
#include "ui/about/VersionInfo.h"

using testing_support::PlatformHooks;

using namespace Qt::StringLiterals;

namespace {

// The exact colours the window paints: aqua link text, red build text and pressed link, yellow
// prose text and black shadows.
const QRgb kAqua = qRgb(0, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kBlack = qRgb(0, 0, 0);

// Pixels of exactly `colour` inside `area` of `image`.
int CountExact(const QImage& image, const QRect& area, QRgb colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Alpha is masked off on both sides, so only the RGB values need to match.
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++count;
        }
    }
    return count;
}

QImage Grab(QWidget* widget) {
    // Converting to RGB32 gives every grab the same pixel format, whatever the grab's own, so
    // pixel values compare directly with the colour constants.
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Runs `action` inside the window's modal loop, then ends the loop with -1 should the action
// have left it running, so that a failing test cannot hang.
int ExecWith(QDialog& dialog, const std::function<void()>& action) {
    // The action is queued for the first pass of the loop that exec() starts, when the dialog is
    // already shown; the 3-second guard is armed only after the action returns.
    QTimer::singleShot(0, &dialog, [&dialog, action] {
        action();
        QTimer::singleShot(3000, &dialog, [&dialog] {
            if (dialog.isVisible()) dialog.done(-1);
        });
    });
    // Returns the value that done() set: Accepted after OK, or -1 from the guard.
    return dialog.exec();
}

}  // namespace

class AboutTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void windowIsBorderlessFixedAndUsesTheProgramFont();
    void windowOpensCentred();
    void captionsFitTheirControls();

    void buildTextComesFromTheVersionInformation_data();
    void buildTextComesFromTheVersionInformation();
    void buildTextIsRedOnThePicture();

    void escDoesNotClose_data();
    void escDoesNotClose();
    void enterAndOkClose_data();
    void enterAndOkClose();
    void helpAboutShowsTheWindowModally();
    void aboutButtonOfTheMainWindowOpensIt();

    void linkTurnsRedWhilePressed();
    void linkReleasedOverItOpensMail_data();
    void linkReleasedOverItOpensMail();
    void linkReleasedElsewhereOpensNothing();
    void noContactShowsNoLink();
    void withoutAMailProgramTheAddressGoesToTheClipboard();

    void shadowLabelCastsItsShadowDownRight_data();
    void shadowLabelCastsItsShadowDownRight();
    void labelsOfTheWindowHaveBlackShadows();

private:
    std::unique_ptr<TOProgramie> about_;
    QList<QUrl> opened_;
};

void AboutTest::init() {
    opened_.clear();
    // Opened URLs go into opened_ rather than to the system, so the link tests can inspect them.
    platform::SetOpenUrlHook([this](const QUrl& url) { opened_.append(url); });
    about_ = std::make_unique<TOProgramie>();
    // A made-up address for the link's behaviour: the program itself is built without one.
    about_->SetAuthorAddress(u"tarnevik@example.org"_s);
}

void AboutTest::cleanup() {
    about_.reset();
    platform::SetOpenUrlHook({});
    version_info::SetVersionInfoHook({});
}

// --- the window and its controls ---------------------------------------------------------------

void AboutTest::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Image1") << "Image1" << QRect(0, 0, 320, 200) << QString();
    QTest::newRow("ProLabel1")
        << "ProLabel1" << QRect(88, 132, 161, 33)
        << QString::fromUtf8("Pytania? Sugestie? Uwagi?  Wyślij pocztę autorowi na adres:");
    QTest::newRow("ProUrlLabel1") << "ProUrlLabel1" << QRect(88, 160, 153, 15)
                                  << "tarnevik@example.org";
    QTest::newRow("BitBtn1") << "BitBtn1" << QRect(248, 144, 57, 33) << "OK";
}

void AboutTest::controls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    // Controls are found by object name, so a renamed control fails the QVERIFY instead of
    // crashing.
    auto* control = about_->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->property("text").toString(), caption);
    // isVisibleTo the window rather than isVisible, because the window itself is hidden and every
    // child would read as invisible.
    QVERIFY(control->isVisibleTo(about_.get()));
}

void AboutTest::windowIsBorderlessFixedAndUsesTheProgramFont() {
    QVERIFY(about_->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(about_->size(), QSize(320, 200));
    QCOMPARE(about_->minimumSize(), QSize(320, 200));
    QCOMPARE(about_->maximumSize(), QSize(320, 200));
    QCOMPARE(about_->windowTitle(), QStringLiteral("O programie"));
    QCOMPARE(about_->font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(about_->font().pixelSize(), 11);

    QCOMPARE(about_->Image1->pixmap().size(), QSize(320, 200));
    QVERIFY(about_->ProLabel1->wordWrap());
    QCOMPARE(about_->ProUrlLabel1->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(about_->ProUrlLabel1->target(), QUrl(QStringLiteral("mailto:tarnevik@example.org")));
    QVERIFY(about_->BitBtn1->isDefault());
    // A green check mark beside the caption.
    const QImage mark = about_->BitBtn1->icon().pixmap(16, 16).toImage();
    int green = 0;
    for (int y = 0; y < mark.height(); ++y) {
        for (int x = 0; x < mark.width(); ++x) {
            const QColor c = mark.pixelColor(x, y);
            // Counts opaque, clearly green pixels; ten of them tell a check mark apart from an
            // empty or different icon.
            if (c.alpha() == 255 && c.green() > 120 && c.red() < 40 && c.blue() < 40) ++green;
        }
    }
    QVERIFY2(green >= 10, qPrintable(QString::number(green)));
    QCOMPARE(about_->ExeVersion1->objectName(), QStringLiteral("ExeVersion1"));
    QVERIFY(!about_->isVisible());  // created hidden
}

void AboutTest::windowOpensCentred() {
    about_->show();
    QVERIFY(QTest::qWaitForWindowExposed(about_.get()));
    const QRect screen = about_->screen()->availableGeometry();
    // The frame geometry equals the client size only when the window system adds no frame.
    QCOMPARE(about_->frameGeometry().size(), QSize(320, 200));  // no frame around it
    // Centred on the screen's available area, the area that panels and taskbars leave free.
    QCOMPARE(about_->geometry().center(), screen.center());
}

void AboutTest::captionsFitTheirControls() {
    // Each text, laid out as its control lays it out, stays inside the control.
    const QFontMetrics metrics(about_->font());
    // The wrapped caption is measured in a 160 x 32 box, one pixel narrower and shorter than
    // ProLabel1's 161 x 33.
    const QRect prose =
        metrics.boundingRect(QRect(0, 0, 160, 32), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             about_->ProLabel1->text());
    QVERIFY2(prose.width() <= 160 && prose.height() <= 32,
             qPrintable(QStringLiteral("%1 x %2").arg(prose.width()).arg(prose.height())));
    const int address = metrics.horizontalAdvance(about_->ProUrlLabel1->text());
    // Two pixels are kept for the shadow on the right: a label 153 wide leaves at most 151 for the
    // text.
    QVERIFY2(address <= 153 - 2, qPrintable(QString::number(address)));
    // The line and its underline, each with its shadow two pixels lower.
    QVERIFY(metrics.height() + 2 <= about_->ProUrlLabel1->height());
    // The bottom of the underline, plus the two-pixel shadow, must also fit within the label's
    // height.
    QVERIFY(metrics.ascent() + metrics.underlinePos() + metrics.lineWidth() + 2 <=
            about_->ProUrlLabel1->height());
    const int build = metrics.horizontalAdvance(about_->Label1->text());
    // The build label is exactly as wide as its text, so with its right edge fixed at x = 300 a
    // longer text grows to the left.
    QCOMPARE(about_->Label1->width(), build);
}

// --- the build text ----------------------------------------------------------------------------

void AboutTest::buildTextComesFromTheVersionInformation_data() {
    QTest::addColumn<bool>("hooked");
    QTest::addColumn<QString>("fileVersion");  // the field as the version information holds it
    QTest::addColumn<QString>("label");
    // Without the hook, the program's own version information gives 1.0.4.130.
    QTest::newRow("this build") << false << QString() << "Build 1.0.4.130";
    QTest::newRow("another version") << true << "9.8.7.6"
                                     << "Build 9.8.7.6";
    // Blanks and tabs around the field are trimmed.
    QTest::newRow("blanks around") << true << "  2.0\t"
                                   << "Build 2.0";
    // Missing version information leaves only the prefix, with its trailing space.
    QTest::newRow("no version information") << true << QString() << "Build ";
}

void AboutTest::buildTextComesFromTheVersionInformation() {
    QFETCH(bool, hooked);
    QFETCH(QString, fileVersion);
    QFETCH(QString, label);
    if (hooked) {
        std::optional<version_info::VersionBlock> block;
        if (!fileVersion.isNull()) {
            // One translation entry and a string table whose only string is FileVersion.
            block = version_info::VersionBlock{
                {0x04E20415}, {{"041504e2", {{"FileVersion", fileVersion.toStdU16String()}}}}};
        }
        // The hook returns the same block for any file name, or nothing for the last row.
        version_info::SetVersionInfoHook([block](const QString&) { return block; });
    }

    // The whole start-up, so that the splash window reads its own copy too.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString previousDir = QDir::currentPath();
    // Start-up reads catalog.dat from the current folder, so a temporary folder is entered,
    // holding 99 blank lines of 59 blanks and a newline each.
    QDir::setCurrent(dir.path());
    {
        std::ofstream out(dir.filePath(QStringLiteral("catalog.dat")).toStdString(),
                          std::ios::binary);
        for (int r = 0; r < 99; ++r) out << std::string(59, ' ') << '\n';
    }
    PlatformHooks hooks;
    app::ProgramWindows windows;
    const bool started = app::CreateProgramWindows(windows, false);
    // Restored before the QVERIFY, because a failing QVERIFY returns from the test at once and
    // would leave the temporary folder current.
    QDir::setCurrent(previousDir);
    QVERIFY(started);

    const struct {
        const char* window;
        QLabel* label;
    } labels[] = {{"About window", windows.about->Label1},
                  {"splash window", windows.splash->Label2}};
    for (const auto& l : labels) {
        QVERIFY2(l.label->text() == label, l.window);
        // geometry().right() is one less than the edge, so right() + 1 == 300 puts the label's
        // edge at x = 300 for any text length.
        QVERIFY2(l.label->geometry().right() + 1 == 300, l.window);  // grows to the left
        QVERIFY2(l.label->geometry().top() == 82 && l.label->height() == 13, l.window);
    }
}

void AboutTest::buildTextIsRedOnThePicture() {
    QCOMPARE(about_->Label1->text(), QStringLiteral("Build 1.0.4.130"));
    const QImage image = Grab(about_.get());
    const QRect area = about_->Label1->geometry();
    int red = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Loosely red, because the text is smoothed; 20 pixels show that some text was drawn
            // there.
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
        }
    }
    QVERIFY2(red >= 20, qPrintable(QString::number(red)));
    // Nothing of it spills over its right edge at x = 300.
    QCOMPARE(CountExact(image, QRect(301, 82, 19, 13), kRed), 0);
}

// --- closing -----------------------------------------------------------------------------------

void AboutTest::escDoesNotClose_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("to the window") << "OProgramie";
    QTest::newRow("to the OK button") << "BitBtn1";
}

void AboutTest::escDoesNotClose() {
    QFETCH(QString, target);
    // The window itself is named OProgramie, and findChild searches only its children, so the
    // window is picked directly.
    QWidget* receiver = target == about_->objectName() ? static_cast<QWidget*>(about_.get())
                                                       : about_->findChild<QWidget*>(target);
    QVERIFY(receiver);
    bool openAfterEsc = false;
    const int result = ExecWith(*about_, [&] {
        QTest::keyClick(receiver, Qt::Key_Escape);
        // The short wait lets any close that Esc might trigger take place before visibility is
        // read.
        QTest::qWait(50);
        openAfterEsc = about_->isVisible();
        // OK then ends the loop, so a test in which Esc did nothing still finishes with Accepted.
        QTest::mouseClick(about_->BitBtn1, Qt::LeftButton);
    });
    QVERIFY(openAfterEsc);
    QCOMPARE(result, int(QDialog::Accepted));
}

void AboutTest::enterAndOkClose_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Enter to the window") << "Return window";
    QTest::newRow("keypad Enter to the window") << "Enter window";
    QTest::newRow("Enter to the OK button") << "Return button";
    QTest::newRow("click on OK") << "click";
}

void AboutTest::enterAndOkClose() {
    QFETCH(QString, how);
    const int result = ExecWith(*about_, [&] {
        if (how == "Return window") QTest::keyClick(about_.get(), Qt::Key_Return);
        // Keypad Enter carries KeypadModifier, as a real keypad key does.
        if (how == "Enter window") QTest::keyClick(about_.get(), Qt::Key_Enter, Qt::KeypadModifier);
        if (how == "Return button") QTest::keyClick(about_->BitBtn1, Qt::Key_Return);
        if (how == "click") QTest::mouseClick(about_->BitBtn1, Qt::LeftButton);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(!about_->isVisible());
}

void AboutTest::helpAboutShowsTheWindowModally() {
    // The window opens again and again, as often as the About command asks.
    for (int opening = 0; opening < 2; ++opening) {
        bool modal = false;
        const int result = ExecWith(*about_, [&] {
            // Read inside the loop, since activeModalWidget is the window only while exec() runs.
            modal = about_->isVisible() && QApplication::activeModalWidget() == about_.get();
            QTest::keyClick(about_->BitBtn1, Qt::Key_Return);
        });
        QVERIFY(modal);
        QCOMPARE(result, int(QDialog::Accepted));
    }
    QCOMPARE(about_->Label1->text(), QStringLiteral("Build 1.0.4.130"));  // set once, kept
}

void AboutTest::aboutButtonOfTheMainWindowOpensIt() {
    testing_support::ProgramWindows windows;
    // ProgramWindows points the global OProgramie at its own About window, the one that the main
    // window's button opens.
    QVERIFY(OProgramie == windows.about.get());
    testing_support::MainWindowDriver window(*windows.main);
    QVERIFY(window.Show());
    bool shownModally = false;
    // Queued before the click, this runs once the About window's modal loop has started, because
    // Click returns only when that window closes.
    QTimer::singleShot(0, windows.about.get(), [&] {
        shownModally = QApplication::activeModalWidget() == windows.about.get();
        QTest::mouseClick(windows.about->BitBtn1, Qt::LeftButton);
    });
    window.Click(QStringLiteral("SpeedButton2"));  // returns when it closes
    QVERIFY(shownModally);
    QVERIFY(!windows.about->isVisible());
    QCOMPARE(windows.about->result(), int(QDialog::Accepted));
}

// --- the e-mail link ---------------------------------------------------------------------------

void AboutTest::linkTurnsRedWhilePressed() {
    about_->show();
    QVERIFY(QTest::qWaitForWindowExposed(about_.get()));
    platform::UrlLabel* link = about_->ProUrlLabel1;
    const QRect area = link->geometry();
    // Counts taken on the background picture alone give the colours already under the link, so the
    // differences below are what the link itself paints.
    const QImage picture = about_->Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    const int aquaUnder = CountExact(picture, area, kAqua);
    const int redUnder = CountExact(picture, area, kRed);

    const QImage before = Grab(about_.get());
    // At least 60 more aqua pixels than the picture holds: the link's text and underline.
    QVERIFY(CountExact(before, area, kAqua) >= aquaUnder + 60);  // text and underline
    QCOMPARE(CountExact(before, area, kRed), redUnder);

    QTest::mousePress(link, Qt::LeftButton, {}, link->rect().center());
    const QImage pressed = Grab(about_.get());
    QVERIFY(CountExact(pressed, area, kRed) >= redUnder + 60);
    // While the link is pressed, no aqua beyond the picture's own remains, so all of the text has
    // turned red.
    QVERIFY(CountExact(pressed, area, kAqua) <= aquaUnder);
    QVERIFY(opened_.isEmpty());  // nothing opens on the press

    QTest::mouseRelease(link, Qt::LeftButton, {}, link->rect().center());
    const QImage released = Grab(about_.get());
    QVERIFY(CountExact(released, area, kAqua) >= aquaUnder + 60);
    QCOMPARE(CountExact(released, area, kRed), redUnder);
}

void AboutTest::linkReleasedOverItOpensMail_data() {
    QTest::addColumn<QPoint>("at");
    // Points in the link's own coordinates; the link is 153 x 15, so (152, 14) is its last pixel
    // and (76, 6) is about the middle.
    QTest::newRow("middle") << QPoint(76, 6);
    QTest::newRow("first pixel") << QPoint(0, 0);
    QTest::newRow("last pixel") << QPoint(152, 14);
}

void AboutTest::linkReleasedOverItOpensMail() {
    QFETCH(QPoint, at);
    about_->show();
    QVERIFY(QTest::qWaitForWindowExposed(about_.get()));
    platform::UrlLabel* link = about_->ProUrlLabel1;
    QTest::mouseClick(link, Qt::LeftButton, {}, at);
    QCOMPARE(opened_, QList<QUrl>{QUrl(QStringLiteral("mailto:tarnevik@example.org"))});
    // After opening, the link is marked visited but keeps its aqua colour.
    QVERIFY(link->isVisited());
    QCOMPARE(link->textColor(), QColor(kAqua));
    QVERIFY(about_->isVisible());  // the window stays open

    // A second click opens the address again; being visited does not disable the link.
    QTest::mouseClick(link, Qt::LeftButton, {}, at);
    QCOMPARE(opened_.size(), 2);
    // The right button opens nothing.
    QTest::mouseClick(link, Qt::RightButton, {}, at);
    QCOMPARE(opened_.size(), 2);
}

void AboutTest::linkReleasedElsewhereOpensNothing() {
    about_->show();
    QVERIFY(QTest::qWaitForWindowExposed(about_.get()));
    platform::UrlLabel* link = about_->ProUrlLabel1;
    const QRect area = link->geometry();
    const QImage before = Grab(about_.get());

    // x = -1 and x = 153 lie one pixel past the left and right edges, y = 15 is one row below the
    // bottom, and the last point is far away.
    for (const QPoint outside : {QPoint(-1, 6), QPoint(153, 6), QPoint(76, 15), QPoint(-40, -90)}) {
        QTest::mousePress(link, Qt::LeftButton, {}, QPoint(10, 6));
        QCOMPARE(link->textColor(), QColor(kRed));
        QTest::mouseRelease(link, Qt::LeftButton, {}, outside);
        QVERIFY(opened_.isEmpty());
        QVERIFY(!link->isVisited());
        QCOMPARE(link->textColor(), QColor(kAqua));
        // The link's area must match the picture taken before the press pixel for pixel, with no
        // visited colour and no red left over.
        QCOMPARE(Grab(about_.get()).copy(area), before.copy(area));  // as it was
    }
}

void AboutTest::noContactShowsNoLink() {
    // No address of the program exists yet: the window offers none rather than a made-up one,
    // and keeps its invitation as it is worded.
    QCOMPARE(TOProgramie::BuiltInAddress(), QString());
    // Made without SetAuthorAddress, so only the built-in address applies, and that address is
    // empty.
    const TOProgramie plain;
    QCOMPARE(plain.AuthorAddress(), QString());
    QVERIFY(plain.ProUrlLabel1->isHidden());
    QVERIFY(plain.ProUrlLabel1->target().isEmpty());
    QCOMPARE(plain.ProLabel1->text(),
             QString::fromUtf8("Pytania? Sugestie? Uwagi?  Wyślij pocztę autorowi na adres:"));
}

void AboutTest::withoutAMailProgramTheAddressGoesToTheClipboard() {
    QList<QUrl> tried;
    // The answer hook reports that nothing opened the URL, which sends the click down the
    // clipboard path.
    platform::SetOpenUrlAnswer([&tried](const QUrl& url) {
        tried.append(url);
        return false;
    });
    QList<platform::MessageBoxRequest> boxes;
    platform::SetMessageBoxHook([&boxes](const platform::MessageBoxRequest& box) {
        boxes.append(box);
        // Every box is answered with OK at once, so no real message box blocks the test.
        return platform::Result::Ok;
    });
    // Cleared first, so the text read below can only have come from the click.
    QGuiApplication::clipboard()->clear();
    about_->show();
    QVERIFY(QTest::qWaitForWindowExposed(about_.get()));
    QTest::mouseClick(about_->ProUrlLabel1, Qt::LeftButton, {}, QPoint(76, 6));
    // Unhooked right after the click, because the lambda holds the local list by reference.
    platform::SetMessageBoxHook({});
    QCOMPARE(tried, QList<QUrl>{QUrl(u"mailto:tarnevik@example.org"_s)});
    QCOMPARE(QGuiApplication::clipboard()->text(), u"tarnevik@example.org"_s);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.front().caption, u"O programie"_s);
    QVERIFY(boxes.front().text.contains(u"tarnevik@example.org"_s));
    QVERIFY(boxes.front().text.contains(u"schowka"_s));
    QVERIFY(about_->isVisible());
}

// --- shadows -----------------------------------------------------------------------------------

void AboutTest::shadowLabelCastsItsShadowDownRight_data() {
    QTest::addColumn<int>("offset");
    QTest::newRow("one pixel") << 1;
    QTest::newRow("two pixels") << 2;
}

void AboutTest::shadowLabelCastsItsShadowDownRight() {
    QFETCH(int, offset);
    // On a blue ground, in a font without smoothing, so that every pixel is one of three colours.
    QWidget ground;
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::blue);
    ground.setPalette(palette);
    ground.setAutoFillBackground(true);
    ground.setFixedSize(120, 40);
    platform::ShadowLabel label(&ground);
    QFont font = about_->font();
    // NoAntialias draws the text only in whole pixels of the text colour, which the three-colour
    // check needs.
    font.setStyleStrategy(QFont::NoAntialias);
    label.setFont(font);
    label.setGeometry(10, 5, 100, 30);
    label.setWordWrap(true);
    label.setTextColor(kYellow);
    label.setShadowColor(kBlack);
    label.setShadowOffset(offset);
    label.setText(QString::fromUtf8("Wyślij pocztę IHM"));
    ground.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ground));

    const QImage image = Grab(&ground);
    int yellow = 0;
    int black = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            const QPoint p(x, y);
            const auto at = [&](QPoint q) {
                // A point off the image gives a value that matches no colour, so a text pixel
                // whose shadow would fall outside the image fails.
                return image.rect().contains(q) ? image.pixel(q) & 0xFFFFFF : 0xFFFFFFFFu;
            };
            if (pixel == (kYellow & 0xFFFFFF)) {
                ++yellow;
                // Below and right of every text pixel lies text or shadow.
                const QRgb below = at(p + QPoint(offset, offset));
                QVERIFY(below == (kYellow & 0xFFFFFF) || below == (kBlack & 0xFFFFFF));
                QVERIFY(label.geometry().contains(p));
            } else if (pixel == (kBlack & 0xFFFFFF)) {
                ++black;
                // Every shadow pixel is a text pixel moved down and right.
                QCOMPARE(at(p - QPoint(offset, offset)), kYellow & 0xFFFFFF);
                QVERIFY(label.geometry().contains(p));
            } else {
                QCOMPARE(pixel, 0x0000FFu);  // the ground shows through
            }
        }
    }
    // Enough pixels of each kind to show that both text and shadow were drawn.
    QVERIFY(yellow > 50);
    QVERIFY(black > 20);
}

void AboutTest::labelsOfTheWindowHaveBlackShadows() {
    // On the picture the text is smoothed. Below and right of each pixel (almost) fully in the
    // text colour the shadow is (almost) fully drawn, so there lies black, the text colour, or a
    // mix of the two: the text colour's proportions at some brightness.
    const QImage image = Grab(about_.get());
    // Each channel may differ by 0.08 of full scale, about 20 of 255.
    constexpr double kTolerance = 0.08;
    const struct {
        QWidget* label;
        QRgb colour;
        int offset;
    } cases[] = {{about_->ProLabel1, kYellow, 1}, {about_->ProUrlLabel1, kAqua, 2}};
    for (const auto& c : cases) {
        const QRect area = c.label->geometry();
        const QColor text(c.colour);
        // Compares a with b scaled by share, each channel within the tolerance; a share of 1 means
        // b itself.
        const auto near = [](const QColor& a, const QColor& b, double share) {
            return qAbs(a.redF() - b.redF() * share) < kTolerance &&
                   qAbs(a.greenF() - b.greenF() * share) < kTolerance &&
                   qAbs(a.blueF() - b.blueF() * share) < kTolerance;
        };
        int checked = 0;
        // The loops stop `offset` short of the right and bottom edges, so the shadow pixel stays
        // inside the label's area.
        for (int y = area.top(); y <= area.bottom() - c.offset; ++y) {
            for (int x = area.left(); x <= area.right() - c.offset; ++x) {
                if (!near(image.pixelColor(x, y), text, 1.0)) continue;
                const QColor below = image.pixelColor(x + c.offset, y + c.offset);
                // The brightness of a mix of text and black is its largest channel. For example,
                // aqua half over black is about (0, 128, 128), which gives a share of 0.5, and all
                // three channels are checked against aqua scaled by 0.5.
                const double share = std::max({below.redF(), below.greenF(), below.blueF()});
                QVERIFY2(near(below, text, share), qPrintable(QStringLiteral("%1 at %2,%3: %4")
                                                                  .arg(c.label->objectName())
                                                                  .arg(x + c.offset)
                                                                  .arg(y + c.offset)
                                                                  .arg(below.name())));
                ++checked;
            }
        }
        // More than 30 checked pixels show that the text colour was actually found in the label.
        QVERIFY2(checked > 30, qPrintable(c.label->objectName() + QString::number(checked)));
    }
}

QTEST_MAIN(AboutTest)
#include "test_about.moc"
