/*
 * Checks the main window as it looks before the first Start: its fixed size and strip layout, each
 * control's parent, geometry, caption, visibility and hint, the element lists, the first states of
 * the boxes and the slider, the Start button lying over two other buttons, long hints in the
 * status line, short hints as tooltips, the Tab order, and the Esc exit question. Before each
 * test, init builds new platform hooks, program windows and a driver, and it leaves the window
 * disabled. Tests that need input enable and show it first. cleanup tears the three down in
 * reverse order.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolTip>
#include <QtTest>

#include "platform/Hints.h"
#include "platform/widgets/DescriptionLabel.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/LeverSwitch.h"
#include "platform/widgets/RepeatButton.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/Windows.h"

using namespace Qt::StringLiterals;

// The main window as it stands before the first Start.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The hooks are built before the windows, so they are in place when the windows are made.
    // Disabling the form is the starting state that windowIsFixedAt640WithA632x423ClientArea
    // expects; tests that click, point or type call setEnabled(true) first.
    void init();
    void cleanup();

    void windowIsFixedAt640WithA632x423ClientArea();
    void controls_data();
    void controls();
    void elementListsHoldTheVocabularyInOrder();
    void startButtonCoversTheAxisAndUnitButtons();
    void stageBoxesAndSliderStartAsTheyShould();
    void pointerOverAControlPutsItsLongHintIntoTheStatusLine();
    void tooltipsShowTheShortPartOnly_data();
    void tooltipsShowTheShortPartOnly();
    void keyboardOrderRunsThroughTheBottomPanel();
    void escAsksTheExitQuestion_data();
    void escAsksTheExitQuestion();

private:
    // Records every message box the program asks for and supplies the answer queued through
    // Answer; escAsksTheExitQuestion reads both.
    std::unique_ptr<testing_support::PlatformHooks> hooks_;
    std::unique_ptr<testing_support::ProgramWindows> windows_;
    std::unique_ptr<testing_support::MainWindowDriver> window_;
    // Points into window_ and is not owned, so it is only valid between init and cleanup.
    QWidget* form_ = nullptr;  // the whole window
};

void MainWindowTest::init() {
    hooks_ = std::make_unique<testing_support::PlatformHooks>();
    windows_ = std::make_unique<testing_support::ProgramWindows>();
    window_ = std::make_unique<testing_support::MainWindowDriver>(*windows_->main);
    form_ = &window_->Window();
    form_->setEnabled(false);
}

// Reverse of init: the driver goes before the windows it drives, and the hooks go last, after
// every window that could still ask for a box.
void MainWindowTest::cleanup() {
    window_.reset();
    windows_.reset();
    hooks_.reset();
}

// The vertical strips fill the 423-pixel client area exactly: the status line starts where Panel1
// ends (198 + 200 = 398) and ends at 398 + 25 = 423. Only the outer height is given a range; the
// width and the client area are exact, and equal minimum and maximum sizes make the window
// non-resizable.
void MainWindowTest::windowIsFixedAt640WithA632x423ClientArea() {
    QCOMPARE(form_->width(), 640);
    QCOMPARE(form_->minimumWidth(), 640);
    QCOMPARE(form_->maximumWidth(), 640);
    QVERIFY(form_->height() >= 440 && form_->height() <= 480);
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    QCOMPARE(window_->DrawingArea()->size(), QSize(632, 423));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Tarnevik 1.0"));
    QVERIFY(!form_->isEnabled());
    QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(window_->Control(u"SpeedBar"_s)->geometry(), QRect(0, 0, 632, 66));
    QCOMPARE(window_->Control(u"Panel1"_s)->geometry(), QRect(0, 198, 632, 200));
    QCOMPARE(window_->Control(u"StatusLine"_s)->geometry(), QRect(0, 398, 632, 25));
    QCOMPARE(form_->font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(form_->font().pixelSize(), 11);
}

// The hint column holds the text compared with platform::EffectiveHint. Text before '|' is the
// short part shown as the tooltip, and text after it is the long part shown in the status line; a
// hint without '|' is used whole.
void MainWindowTest::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("hint");

    // The control's object name is also the row's tag, so a failure names the control.
    const auto row = [](const char* name, const char* parent, QRect geometry, QString caption,
                        bool visible, QString hint) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << geometry
                            << caption << visible << hint;
    };
    // An empty caption means the caption is not checked for that row (see controls).
    const QString none;
    // Tool bar
    row("RxSpeedButton1", "SpeedBar", {8, 8, 51, 51}, none, true,
        u"Spektrum widzialne|Pokazanie spektrum widzialnego pierwiastka, również jako tryb "
        u"domyślny "_s);
    row("RxSpeedButton2", "SpeedBar", {64, 8, 51, 51}, none, true,
        u"Pełne spektrum|Pokazanie pełnego spektrum pierwiastka, również jako tryb domyślny"_s);
    row("RxSwitch1", "SpeedBar", {120, 8, 51, 51}, none, true,
        u"Kolorowanie spektrum|Włączanie/wyłączanie wyświetlania spektrum w kolorze dla światła "
        u"widzialnego"_s);
    row("RxSpeedButton3", "SpeedBar", {176, 8, 51, 51}, none, true,
        u"Powiększ|Powiększenie spektrum x2 lub do wybranego zakresu "_s);
    row("RxSpeedButton4", "SpeedBar", {232, 8, 51, 51}, none, true,
        u"Zmniejsz|Zmniejszenie spektrum x2"_s);
    row("Image1", "SpeedBar", {288, 8, 137, 25}, none, true, u"| "_s);
    row("Label4", "SpeedBar", {288, 32, 136, 26},
        u"Regulator jasności dostępny po wyświetleniu widma"_s, true, u"| "_s);
    // The slider sits on top of Label4 (284,34 against 288,32) and starts hidden, so the label
    // shows until Start.
    row("TrackBar2", "SpeedBar", {284, 34, 145, 25}, none, false,
        u"Natężenie widma|Ustawienie względnego natężenia widma (naświetlenia kliszy)"_s);
    row("SpeedButton3", "SpeedBar", {432, 8, 51, 51}, none, true, u"Opcje|Opcje programu"_s);
    row("SpeedButton2", "SpeedBar", {488, 8, 51, 51}, none, true,
        u"O programie|Informacja o programie"_s);
    row("SpeedButton1", "SpeedBar", {544, 8, 51, 51}, none, true, u"Pomoc|Pomoc"_s);
    row("RxSpeedButton5", "SpeedBar", {600, 8, 27, 51}, none, true,
        u"Wyjście|Zakończenie pracy programu"_s);
    // Bottom panel
    row("GroupBox1", "Panel1", {8, 8, 169, 185}, u"Rysuj linie pierwiastka"_s, true, u"| "_s);
    row("ScLeftButton", "Panel1", {184, 8, 25, 57}, none, true,
        u"W lewo|Przesunięcie się w lewo po spektrum"_s);
    row("ProSpeedButton1", "Panel1", {208, 40, 121, 25}, u"jednostki: nanometry"_s, true,
        u"Kliknij by znienić jednostki podziałki"_s);
    row("Button1", "Panel1", {208, 8, 121, 33}, u"typ skali: liniowa"_s, true,
        u"Kliknij by zmnienić typ skali"_s);
    // BitBtn1 covers both Button1 and ProSpeedButton1 exactly: same x and width, top 8, and bottom
    // 8 + 57 = 65 = 40 + 25, where the unit button ends.
    row("BitBtn1", "Panel1", {208, 8, 121, 57}, none, true,
        u"|Rysowanie widma wybranego pierwiastka"_s);
    row("ScRightButton", "Panel1", {328, 8, 25, 57}, none, true,
        u"W prawo|Przesunięcie się w prawo po spektrum"_s);
    row("GroupBox2", "Panel1", {184, 72, 169, 121}, u"Wybór pierwiastka"_s, true, u"| "_s);
    row("GroupBox3", "Panel1", {360, 8, 265, 137}, u"Opis linii spektralnych"_s, true, u"| "_s);
    row("Bevel1", "Panel1", {376, 149, 233, 41}, none, true, u"| "_s);
    // Image2 sits one pixel inside Bevel1 on the left and top.
    row("Image2", "Panel1", {377, 150, 193, 40}, none, true, u"| "_s);
    row("AnimatedImage1", "Panel1", {569, 150, 39, 39}, none, true,
        u"|Kliknij, żeby narysować tęczę (widmo światła białego)"_s);
    // Stage group
    row("CheckBox1", "GroupBox1", {12, 32, 109, 17}, u"niezjonizowanego"_s, true, u"| "_s);
    row("CheckBox2", "GroupBox1", {12, 60, 97, 17}, u"zjonizowanego"_s, true, u"| "_s);
    row("CheckBox3", "GroupBox1", {12, 88, 145, 17}, u"podwójnie zjonizowanego"_s, true, u"| "_s);
    row("CheckBox4", "GroupBox1", {12, 116, 137, 17}, u"potrójnie zjonizowanego"_s, true, u"| "_s);
    row("CheckBox5", "GroupBox1", {12, 144, 153, 17}, u"poczwórnie zjonizowanego"_s, true, u"| "_s);
    // Element group
    row("Label1", "GroupBox2", {16, 24, 36, 13}, u"Nazwa:"_s, true, u"| "_s);
    row("ComboBox1", "GroupBox2", {64, 24, 89, 21}, u"Wodór"_s, true, u"| "_s);
    row("Label3", "GroupBox2", {16, 56, 37, 13}, u"Symbol:"_s, true, u"| "_s);
    row("ComboBox2", "GroupBox2", {80, 56, 73, 21}, u"H"_s, true, u"| "_s);
    row("Label2", "GroupBox2", {16, 88, 80, 13}, u"Liczba atomowa:"_s, true, u"| "_s);
    row("Edit1", "GroupBox2", {104, 88, 25, 21}, u"1"_s, true, u"| "_s);
    // UpDown1 starts at 129, the right edge of Edit1 (104 + 25), so the two read as one spin
    // control.
    row("UpDown1", "GroupBox2", {129, 88, 15, 21}, none, true, u"| "_s);
    // Description box
    row("RxLabel1", "GroupBox3", {8, 16, 250, 110},
        u"Wybierz pierwiastek, typ linii pierwiastka, i kliknij 'Start'"_s, true, u"| "_s);
}

namespace {

// Picks the text accessor for the widget's class, trying the classes in this order. A combo box
// reports its current item, not its list. Any other widget falls back to its "text" property, or
// to an empty string when it has none.
QString CaptionOf(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (auto* box = qobject_cast<const QGroupBox*>(widget)) return box->title();
    if (auto* check = qobject_cast<const QCheckBox*>(widget)) return check->text();
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->currentText();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
    if (auto* button = qobject_cast<const platform::RepeatButton*>(widget)) return button->text();
    if (auto* label = qobject_cast<const platform::DescriptionLabel*>(widget)) return label->text();
    const QVariant text = widget->property("text");
    return text.isValid() ? text.toString() : QString();
}

}  // namespace

// The form is shown first so that isVisible reflects each control's own state; widgets in a window
// that is not shown report false.
void MainWindowTest::controls() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(bool, visible);
    QFETCH(QString, hint);

    form_->show();
    auto* widget = window_->Control(name);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    // Only the position of these labels is fixed. The width must fit the caption, and the right
    // edge must stay left of Edit1 whenever the label shares Edit1's row. Only Label2 (y 88) does;
    // Label1 and Label3 pass that clause through the y test.
    if (name == u"Label1"_s || name == u"Label2"_s || name == u"Label3"_s) {
        // Labels size themselves to their text from their place in the layout.
        QCOMPARE(widget->pos(), geometry.topLeft());
        QVERIFY(widget->width() >= widget->fontMetrics().horizontalAdvance(CaptionOf(widget)));
        const QWidget* edit = window_->Control(u"Edit1"_s);
        QVERIFY(widget->geometry().right() < edit->x() || widget->y() != edit->y());
    } else {
        QCOMPARE(widget->geometry(), geometry);
    }
    QCOMPARE(widget->isVisible(), visible);
    if (!caption.isEmpty()) QCOMPARE(CaptionOf(widget), caption);
    QCOMPARE(platform::EffectiveHint(widget), hint);
}

// The names and the symbols are sorted separately, so the same element has different indices:
// hydrogen is name 95 (Wodór) but symbol 35 (H). Edit1 takes two characters, enough for 99 as the
// largest number on the lists.
void MainWindowTest::elementListsHoldTheVocabularyInOrder() {
    const auto* names = window_->Control<QComboBox>(u"ComboBox1"_s);
    const auto* symbols = window_->Control<QComboBox>(u"ComboBox2"_s);
    QCOMPARE(names->count(), 99);
    QCOMPARE(symbols->count(), 99);
    QCOMPARE(names->itemText(0), u"Aktyn"_s);
    QCOMPARE(names->itemText(95), u"Wodór"_s);
    QCOMPARE(names->itemText(98), u"Żelazo"_s);
    QCOMPARE(symbols->itemText(77), u"Sc"_s);
    QCOMPARE(names->currentIndex(), 95);
    QCOMPARE(symbols->currentIndex(), 35);
    QCOMPARE(names->maxVisibleItems(), 10);
    QVERIFY(!names->isEditable());
    QCOMPARE(window_->Control<QLineEdit>(u"Edit1"_s)->maxLength(), 2);
}

// The centres come from geometry(), which is in Panel1's coordinates, the space ControlAt takes
// for Panel1. The point (300,45) lies inside both Label4 and the slider, so whichever is on top
// and visible answers.
void MainWindowTest::startButtonCoversTheAxisAndUnitButtons() {
    form_->setEnabled(true);
    QVERIFY(window_->Show());
    const QPoint inAxisButton = window_->Control(u"Button1"_s)->geometry().center();
    const QPoint inUnitButton = window_->Control(u"ProSpeedButton1"_s)->geometry().center();
    QCOMPARE(window_->ControlAt(u"Panel1"_s, inAxisButton), u"BitBtn1"_s);
    QCOMPARE(window_->ControlAt(u"Panel1"_s, inUnitButton), u"BitBtn1"_s);
    // The slider lies on the label; the label shows while the slider is hidden.
    QCOMPARE(window_->ControlAt(u"SpeedBar"_s, QPoint(300, 45)), u"Label4"_s);
    window_->Start();  // Start hides itself and shows the slider
    QVERIFY(!window_->IsVisible(u"BitBtn1"_s));
    QCOMPARE(window_->ControlAt(u"Panel1"_s, inAxisButton), u"Button1"_s);
    QCOMPARE(window_->ControlAt(u"Panel1"_s, inUnitButton), u"ProSpeedButton1"_s);
    QCOMPARE(window_->ControlAt(u"SpeedBar"_s, QPoint(300, 45)), u"TrackBar2"_s);
}

// Only the first stage box starts ticked, and the visible-spectrum button starts pressed, not the
// full-spectrum one.
void MainWindowTest::stageBoxesAndSliderStartAsTheyShould() {
    QVERIFY(window_->IsTicked(u"CheckBox1"_s));
    for (const QString& box : {u"CheckBox2"_s, u"CheckBox3"_s, u"CheckBox4"_s, u"CheckBox5"_s}) {
        QVERIFY(!window_->IsTicked(box));
    }
    const auto* slider = window_->Control<QSlider>(u"TrackBar2"_s);
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 100);
    QCOMPARE(slider->value(), 50);
    QCOMPARE(slider->singleStep(), 5);
    QCOMPARE(slider->tickInterval(), 5);
    QVERIFY(window_->IsDown(u"RxSpeedButton1"_s));
    QVERIFY(!window_->IsDown(u"RxSpeedButton2"_s));
}

// QTRY_COMPARE polls because the status line changes in response to pointer events, not at once.
// Over the bare panel the status becomes a single space. Over Button1 the pointer actually hits
// BitBtn1 lying on top, so BitBtn1's long hint shows.
void MainWindowTest::pointerOverAControlPutsItsLongHintIntoTheStatusLine() {
    form_->setEnabled(true);
    QVERIFY(window_->Show());
    window_->PointAt(u"SpeedButton1"_s, QPoint(20, 20));
    QTRY_COMPARE(window_->Status(), u"Pomoc"_s);
    window_->PointAt(u"RxSpeedButton5"_s, QPoint(10, 20));
    QTRY_COMPARE(window_->Status(), u"Zakończenie pracy programu"_s);
    window_->PointAt(u"Panel1"_s, QPoint(2, 2));
    QTRY_COMPARE(window_->Status(), u" "_s);
    window_->PointAt(u"Button1"_s, QPoint(5, 5));  // under the Start button
    QTRY_COMPARE(window_->Status(), u"Rysowanie widma wybranego pierwiastka"_s);
}

// The rows cover a bar with text on both sides, a hint with no bar (shown whole), an empty short
// part, a blank hint (Image1's row calls it the parent's) and the panel itself; the last three
// show no tooltip.
void MainWindowTest::tooltipsShowTheShortPartOnly_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("own hint") << u"SpeedButton1"_s << u"Pomoc"_s;
    QTest::newRow("no bar") << u"Button1"_s << u"Kliknij by zmnienić typ skali"_s;
    QTest::newRow("empty short part") << u"BitBtn1"_s << QString();
    QTest::newRow("parent's blank hint") << u"Image1"_s << QString();
    QTest::newRow("bare panel") << u"Panel1"_s << QString();
}

// A ToolTip help event is sent directly instead of waiting for the hover delay. The tooltip is
// hidden before and after, so one left from an earlier row is not counted. An expected absence is
// checked at once, while an expected tooltip is polled for.
void MainWindowTest::tooltipsShowTheShortPartOnly() {
    QFETCH(QString, name);
    QFETCH(QString, tooltip);
    form_->setEnabled(true);
    QVERIFY(window_->Show());
    auto* widget = window_->Control(name);
    QVERIFY(widget);
    QToolTip::hideText();
    const QPoint at(5, 5);
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    if (tooltip.isEmpty()) {
        QVERIFY(!QToolTip::isVisible());
    } else {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tooltip);
    }
    QToolTip::hideText();
}

// The window must be active for focus to move. The list ends where it began, so the eight Tab
// presses also show the order wrapping from Edit1 back to CheckBox1. The slider and the colour
// switch are kept out of Tab focus, and BitBtn1 takes no focus at all.
void MainWindowTest::keyboardOrderRunsThroughTheBottomPanel() {
    form_->setEnabled(true);
    QVERIFY(window_->ShowActive());
    const QString expected[] = {u"CheckBox1"_s, u"CheckBox2"_s, u"CheckBox3"_s,
                                u"CheckBox4"_s, u"CheckBox5"_s, u"ComboBox1"_s,
                                u"ComboBox2"_s, u"Edit1"_s,     u"CheckBox1"_s};
    window_->Control(expected[0])->setFocus();
    for (std::size_t i = 1; i < std::size(expected); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), expected[i]);
    }
    QCOMPARE(window_->Control<QSlider>(u"TrackBar2"_s)->focusPolicy() & Qt::TabFocus, 0);
    QCOMPARE(window_->Control(u"BitBtn1"_s)->focusPolicy(), Qt::NoFocus);
    QCOMPARE(window_->Control(u"RxSwitch1"_s)->focusPolicy() & Qt::TabFocus, 0);
}

// The answer is carried as an int in the data row and turned back into platform::Result in the
// test.
void MainWindowTest::escAsksTheExitQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("OK") << int(platform::Result::Ok) << true;
    QTest::newRow("Anuluj") << int(platform::Result::Cancel) << false;
}

// The answer is queued before Esc, so the hooks return it for the box that Esc opens. Esc goes to
// the focused symbol list, yet exactly one box is expected. With Cancel the window must still be
// visible.
void MainWindowTest::escAsksTheExitQuestion() {
    QFETCH(int, answer);
    QFETCH(bool, closes);
    form_->setEnabled(true);
    QVERIFY(window_->ShowActive());
    hooks_->Answer({platform::Result(answer)});
    window_->Control<QComboBox>(u"ComboBox2"_s)->setFocus();
    QTest::keyClick(window_->Control<QComboBox>(u"ComboBox2"_s), Qt::Key_Escape);

    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"Nie uciekaj, drogi użytkowniku..."_s);
    QCOMPARE(hooks_->boxes.front().text, u"Czy naprawdę zakończyć program?"_s);
    QCOMPARE(hooks_->boxes.front().buttons, platform::Buttons::OkCancel);
    QCOMPARE(hooks_->boxes.front().icon, platform::Icon::Question);
    QCOMPARE(form_->isVisible(), !closes);
}

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
