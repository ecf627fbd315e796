/*
 * Drives the program's help window through its public entry points and checks what it shows.
 * Before each test, init points the platform at the help pages in the source tree and builds fresh
 * platform hooks and program windows. After each test, cleanup hides the window returned by
 * HelpWindow(), then drops the windows and finally the hooks. The tests open pages with
 * ShowHelpTopic or by clicking and pressing keys in the main window. They read the message boxes
 * and exit codes that the hooks record. The last test reads the HTML files themselves to check
 * that the contents page lists every page and that every relative link resolves.
 */
#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

#include "platform/Application.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/Windows.h"
#include "ui/Help.h"
#include "ui/HelpWindow.h"

using namespace Qt::StringLiterals;

class HelpTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void helpButtonOpensTheContents();
    void f1OpensTheContentsWhateverHasTheFocus();
    void optionsTopicOpensItsOwnPage();
    void backAndForwardWalkTheHistory();
    void escapeClosesTheHelpWindowWhateverHasTheFocus();
    void missingHelpFileIsReported();
    void everyTopicIsInTheContentsAndEveryLinkLeadsToAPage();

private:
    // Built last-but-one in init and released last in cleanup, reversing the order of
    // construction; tests read its recorded boxes and exitCodes to see whether a warning or an
    // exit happened.
    std::unique_ptr<testing_support::PlatformHooks> hooks_;
    std::unique_ptr<testing_support::ProgramWindows> windows_;
};

void HelpTest::init() {
    // Set before the hooks and windows are built, so everything created next and every
    // ShowHelpTopic call sees the pages from the source tree. missingHelpFileIsReported overwrites
    // it, and this line restores it for the following test.
    platform::SetHelpFile(QStringLiteral(TARNEVIK_SOURCE_DIR "/help/index.html"));
    hooks_ = std::make_unique<testing_support::PlatformHooks>();
    windows_ = std::make_unique<testing_support::ProgramWindows>();
}

void HelpTest::cleanup() {
    // The help window is not among the objects released below, so it is hidden here; otherwise a
    // window left open by one test would still be visible when the next one starts.
    HelpWindow().hide();
    windows_.reset();
    hooks_.reset();
}

void HelpTest::helpButtonOpensTheContents() {
    testing_support::MainWindowDriver window(*windows_->main);
    window.Window().show();
    // The click on SpeedButton1 is expected to open the contents page and to raise no message box,
    // since the help file exists.
    window.Click(u"SpeedButton1"_s);
    QVERIFY(HelpWindow().isVisible());
    QCOMPARE(HelpWindow().Browser->source().fileName(), u"index.html"_s);
    QVERIFY(HelpWindow().Browser->toPlainText().contains(u"Spis treści"_s));
    QVERIFY(hooks_->boxes.isEmpty());
}

void HelpTest::f1OpensTheContentsWhateverHasTheFocus() {
    testing_support::MainWindowDriver window(*windows_->main);
    QVERIFY(window.ShowActive());
    // F1 is sent to the combo box rather than to the window, so the key must reach help even while
    // a child widget holds the focus.
    window.PressKey(u"ComboBox1"_s, Qt::Key_F1);
    QVERIFY(HelpWindow().isVisible());
    QCOMPARE(HelpWindow().Browser->source().fileName(), u"index.html"_s);
}

void HelpTest::optionsTopicOpensItsOwnPage() {
    // No main window is needed; the options topic must land on its own page, topic7.html, and its
    // title rather than its body is checked.
    ShowHelpTopic(OptionsHelpTopic);
    QCOMPARE(HelpWindow().Browser->source().fileName(), u"topic7.html"_s);
    QVERIFY(HelpWindow().Browser->documentTitle().contains(u"Opcje"_s));
}

void HelpTest::backAndForwardWalkTheHistory() {
    // Opening two pages in a row builds a history of two entries. So Back is enabled at once,
    // while Forward only becomes enabled after stepping back.
    ShowHelpTopic(HelpContentsTopic);
    ShowHelpTopic(OptionsHelpTopic);
    THelpWindow& help = HelpWindow();
    QVERIFY(help.BackButton->isEnabled());
    QTest::mouseClick(help.BackButton, Qt::LeftButton);
    QCOMPARE(help.Browser->source().fileName(), u"index.html"_s);
    QVERIFY(help.ForwardButton->isEnabled());
    QTest::mouseClick(help.ForwardButton, Qt::LeftButton);
    QCOMPARE(help.Browser->source().fileName(), u"topic7.html"_s);
    // Contents returns to index.html wherever the history stands.
    QTest::mouseClick(help.ContentsButton, Qt::LeftButton);
    QCOMPARE(help.Browser->source().fileName(), u"index.html"_s);
}

void HelpTest::escapeClosesTheHelpWindowWhateverHasTheFocus() {
    testing_support::MainWindowDriver window(*windows_->main);
    QVERIFY(window.ShowActive());
    THelpWindow& help = HelpWindow();
    // Esc is tried from two different focus holders, the browser and a tool button. Each round
    // reopens the topic and waits for exposure, because the previous Esc hid the window.
    for (QWidget* focus : std::initializer_list<QWidget*>{help.Browser, help.ContentsButton}) {
        ShowHelpTopic(OptionsHelpTopic);
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        QVERIFY(!help.isVisible());
    }
    // The main window, whose Esc asks the exit question, saw nothing of it.
    QVERIFY(hooks_->boxes.isEmpty());
    QVERIFY(hooks_->exitCodes.empty());
    QVERIFY(windows_->main->isVisible());
}

void HelpTest::missingHelpFileIsReported() {
    // Hidden first, so that the last assertion shows that the failed call left the window closed,
    // not merely that it was never open.
    HelpWindow().hide();
    platform::SetHelpFile(u"/nonexistent/tarnevik/help/index.html"_s);
    ShowHelpTopic(HelpContentsTopic);
    // Exactly one warning box is expected, with caption Uwaga, and its text must contain the full
    // path that was set.
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"Uwaga"_s);
    QVERIFY(hooks_->boxes.front().text.contains(u"/nonexistent/tarnevik/help/index.html"_s));
    QVERIFY(!HelpWindow().isVisible());
}

void HelpTest::everyTopicIsInTheContentsAndEveryLinkLeadsToAPage() {
    const QDir help(QStringLiteral(TARNEVIK_SOURCE_DIR "/help"));
    // Only plain files directly in the help folder count as pages.
    const QStringList pages = help.entryList({u"*.html"_s}, QDir::Files);
    QVERIFY(pages.contains(u"index.html"_s));
    // Captures relative links to .html files. The class excludes quotes, '#' and ':', so in-page
    // anchors such as href="#top" and links with a scheme are skipped. For href="topic7.html#a"
    // the capture is topic7.html.
    const QRegularExpression link(uR"(href="([^"#:]+\.html))"_s);
    QStringList linkedFromContents;
    for (const QString& page : pages) {
        QFile file(help.filePath(page));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& m : link.globalMatch(text)) {
            QVERIFY2(pages.contains(m.captured(1)),
                     qPrintable(page + u" links to a missing page: "_s + m.captured(1)));
            // Only links found on index.html count as entries of the contents.
            if (page == u"index.html"_s) linkedFromContents << m.captured(1);
        }
    }
    // index.html is the contents itself and is exempt; every other page must appear among its
    // links.
    for (const QString& page : pages) {
        if (page != u"index.html"_s)
            QVERIFY2(linkedFromContents.contains(page),
                     qPrintable(page + u" is not in the contents"_s));
    }
}

QTEST_MAIN(HelpTest)
#include "test_help.moc"
