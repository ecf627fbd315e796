/*
 * Checks that the program's message boxes carry their caption, text and icon, show Polish button
 * captions and return the pressed button's result, and that the display colour count can be
 * overridden and cleared. The translations are installed once before any box is shown. Each data
 * row gives the buttons, icon, expected captions, the button to press and the expected result. A
 * zero-delay timer reads and clicks the open box from inside the box's own modal loop.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QtTest>

#include "platform/Application.h"
#include "platform/Dialogs.h"

using namespace Qt::StringLiterals;

// The real message boxes, in Polish.
class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void boxesShowPolishButtons_data();
    void boxesShowPolishButtons();
    void displayWithMoreThanEightBitsHasNoColourTable();

private:
    // What the timer saw in the open box, compared only after MessageBox has returned.
    struct Seen {
        QString caption, text;
        QStringList buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };
};

void PlatformTest::initTestCase() {
    platform::InstallPolishTranslations(*static_cast<QApplication*>(QCoreApplication::instance()));
}

void PlatformTest::boxesShowPolishButtons_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << int(platform::Buttons::Ok) << int(platform::Icon::Information)
                        << QStringList{u"OK"_s} << 0 << int(platform::Result::Ok);
    QTest::newRow("OK of two") << int(platform::Buttons::OkCancel) << int(platform::Icon::Question)
                               << QStringList{u"OK"_s, u"Anuluj"_s} << 0
                               << int(platform::Result::Ok);
    QTest::newRow("Anuluj") << int(platform::Buttons::OkCancel) << int(platform::Icon::Warning)
                            << QStringList{u"OK"_s, u"Anuluj"_s} << 1
                            << int(platform::Result::Cancel);
}

void PlatformTest::boxesShowPolishButtons() {
    QFETCH(int, buttons);
    QFETCH(int, icon);
    QFETCH(QStringList, captions);
    QFETCH(int, press);
    QFETCH(int, result);

    Seen seen;
    // The timer fires only once MessageBox's modal loop handles events, so the box is then the
    // active modal widget; capturing seen by reference holds because MessageBox blocks until the
    // click.
    QTimer::singleShot(0, this, [&seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        QList<QAbstractButton*> shown = box->buttons();
        // Buttons come back in layout order; sorting by standard button makes index 0 OK and 1
        // Anuluj, matching press and captions.
        std::sort(shown.begin(), shown.end(), [box](QAbstractButton* a, QAbstractButton* b) {
            return box->standardButton(a) < box->standardButton(b);  // OK before Cancel
        });
        // Drops the mnemonic ampersand so captions compare as plain text.
        for (QAbstractButton* b : shown) seen.buttons << b->text().remove(u'&');
        QTest::mouseClick(shown.at(press), Qt::LeftButton);
    });
    const platform::Result answer = platform::MessageBox(
        u"Uwaga"_s, u"Czy naprawdę?"_s, platform::Buttons(buttons), platform::Icon(icon));
    QCOMPARE(int(answer), result);
    QCOMPARE(seen.caption, u"Uwaga"_s);
    QCOMPARE(seen.text, u"Czy naprawdę?"_s);
    QCOMPARE(seen.buttons, captions);
    const QMessageBox::Icon expectedIcon =
        icon == int(platform::Icon::Information) ? QMessageBox::Information
        : icon == int(platform::Icon::Question)  ? QMessageBox::Question
                                                 : QMessageBox::Warning;
    QCOMPARE(seen.icon, expectedIcon);
}

void PlatformTest::displayWithMoreThanEightBitsHasNoColourTable() {
    // Without an override the count is -1; an override of 256 is reported as is, and 0 clears it.
    QCOMPARE(platform::DisplayColorCount(), -1);
    platform::SetDisplayColorCountOverride(256);
    QCOMPARE(platform::DisplayColorCount(), 256);
    platform::SetDisplayColorCountOverride(0);
    QCOMPARE(platform::DisplayColorCount(), -1);
}

QTEST_MAIN(PlatformTest)
#include "test_platform.moc"
