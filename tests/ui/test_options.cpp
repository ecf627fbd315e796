// The options dialog: its controls, the six settings, Cancel and close putting them back, the
// colour swatch, the kept page and the keys.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "render/Canvas.h"
#include "ui/Help.h"
#include "ui/options/OpcjeForm.h"

namespace {

// How a modal showing ends.
enum class Ending { Ok, Cancel, CloseButton };

// Gives the text a control shows: a button's text, a label's text or a group box's title; any
// other widget yields an empty string, which is what the layout rows with "" compare against.
QString Caption(const QWidget* widget) {
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
    return QString();
}

// Clicks a check box or radio button on its indicator, where a click always lands.
void ClickBox(QAbstractButton* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2));
}

// Switches pages by clicking the centre of the tab's rectangle on the tab bar, so the change takes
// the same mouse path a user's click does instead of a direct setCurrentIndex.
void ShowPage(TOpcjeForm& form, int index) {
    QTabBar* bar = form.PageControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Ok clicks BitBtn1 (OK) and Cancel clicks BitBtn2 (Anuluj); these are the endings RunModal falls
// back to when the script leaves the dialog open.
void End(TOpcjeForm& form, Ending ending) {
    switch (ending) {
        case Ending::Ok:
            QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
            break;
        case Ending::Cancel:
            QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
            break;
        case Ending::CloseButton:
            // What the title bar's close button does: a close request to the window.
            form.close();
            break;
    }
}

// A snapshot of the six settings plus whether the type group is enabled, so one QCOMPARE checks
// them all and a failure prints every field at once.
struct Settings {
    bool darkerEdges;
    bool autoRepaint;
    render::TColor scaleColor;
    int scaleUnits;
    bool logAxis;
    int logBase;
    bool logBaseEnabled;

    // Reads the settings through the form's own accessors, not through the widgets, except the
    // enabled state, which comes straight from RadioGroup1.
    static Settings Of(const TOpcjeForm& form) {
        return {form.DarkerEdges(),
                form.AutoRepaint(),
                form.ScaleColor(),
                form.ScaleUnits(),
                form.LogAxis(),
                form.LogBase(),
                form.RadioGroup1->isEnabled()};
    }
    bool operator==(const Settings& o) const {
        return darkerEdges == o.darkerEdges && autoRepaint == o.autoRepaint &&
               scaleColor == o.scaleColor && scaleUnits == o.scaleUnits && logAxis == o.logAxis &&
               logBase == o.logBase && logBaseEnabled == o.logBaseEnabled;
    }
};

}  // namespace

namespace QTest {
// Lets QCOMPARE print two Settings when they differ; QTest frees the returned buffer, hence the
// qstrdup copy, and the colour prints as six zero-padded hex digits.
template <>
char* toString(const Settings& s) {
    return qstrdup(QStringLiteral("{darker %1, auto %2, colour %3, units %4, log %5, base %6, "
                                  "base group %7}")
                       .arg(s.darkerEdges)
                       .arg(s.autoRepaint)
                       .arg(s.scaleColor, 6, 16, QLatin1Char('0'))
                       .arg(s.scaleUnits)
                       .arg(s.logAxis)
                       .arg(s.logBase)
                       .arg(s.logBaseEnabled ? "enabled" : "disabled")
                       .toUtf8()
                       .constData());
}
}  // namespace QTest

// Needed so Ending can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Ending)

class OptionsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowMatchesTheLayout();
    void controlsMatchTheLayout_data();
    void controlsMatchTheLayout();
    void settingsStartFromTheDefaults();
    void buttonsShowOnEveryPage();
    void captionsFitTheirControls();

    void execReportsHowItEnded_data();
    void execReportsHowItEnded();
    void cancelBringsAllSixBack_data();
    void cancelBringsAllSixBack();
    void okKeepsAllSix();

    void typGroupFollowsTheBox_data();
    void typGroupFollowsTheBox();
    void darkerEdgesCanBeLockedWithItsTick();

    void swatchFollowsTheChosenColour();
    void cancellingTheChooserChangesNothing();
    void swatchReturnsOnCancel_data();
    void swatchReturnsOnCancel();

    void lastPageIsKept();
    void escAndEnterDoNotEndTheDialog_data();
    void escAndEnterDoNotEndTheDialog();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void f1AsksForTopic7();

private:
    // Shows the dialog modally, runs the script inside its loop, then ends it as told.
    int RunModal(const std::function<void()>& script, Ending ending);

    // Created afresh in init for every test function and every data row, so no state carries over
    // between them.
    std::unique_ptr<TOpcjeForm> form_;
    // The starting colour handed to the chooser hook on each opening, in order; its size counts
    // the openings.
    QList<QColor> chooserCalls_;
    // What the chooser hook answers; empty stands for the user cancelling the chooser.
    std::optional<QColor> chooserAnswer_;
    // Each topic passed to the help hook, in order.
    QList<int> helpTopics_;
};

// The hooks replace the real colour chooser and help, so a click on the swatch or F1 never blocks
// on another window and only records the call.
void OptionsTest::init() {
    form_ = std::make_unique<TOpcjeForm>();
    chooserCalls_.clear();
    chooserAnswer_.reset();
    helpTopics_.clear();
    TColorDialog::SetChooserHook([this](QColor initial) {
        chooserCalls_.append(initial);
        return chooserAnswer_;
    });
    SetHelpHook([this](int topic) { helpTopics_.append(topic); });
}

// The hooks capture this, so they are cleared once the test ends and nothing afterwards reaches
// its lists.
void OptionsTest::cleanup() {
    form_.reset();
    TColorDialog::SetChooserHook({});
    SetHelpHook({});
}

// The script is posted before exec and so runs inside exec's event loop, while the dialog is shown
// modally; a local watchdog hides the form after ten seconds so a dialog that never ends cannot
// hang the run.
int OptionsTest::RunModal(const std::function<void()>& script, Ending ending) {
    TOpcjeForm& form = *form_;
    bool watchdogFired = false;
    // A zero-delay timer fires once exec's loop starts processing events; the form is the context,
    // so the call is dropped if the form goes away first.
    QTimer::singleShot(0, &form, [&] {
        // If the dialog is not showing by then, neither the script nor the ending runs.
        if (!form.isVisible()) return;
        script();
        // The script may already have ended the dialog itself (by a key, for instance), so the
        // ending is applied only while it is still shown.
        if (form.isVisible()) End(form, ending);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Hiding the form is enough to make exec return; the flag tells that return apart from a real
    // ending.
    connect(&watchdog, &QTimer::timeout, &form, [&] {
        watchdogFired = true;
        form.hide();
    });
    watchdog.start(10000);
    const int result = form.exec();
    if (watchdogFired) qWarning("the dialog did not end by itself");
    // -1 is neither Accepted nor Rejected, so every test comparing the result fails when the
    // watchdog had to end the dialog.
    return watchdogFired ? -1 : result;
}

// Minimum and maximum equal to the size make the dialog fixed; the flags leave a tool window whose
// title bar has only the close button.
void OptionsTest::windowMatchesTheLayout() {
    TOpcjeForm& form = *form_;
    QCOMPARE(form.objectName(), QStringLiteral("OpcjeForm"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Opcje"));
    QCOMPARE(form.size(), QSize(313, 169));
    QCOMPARE(form.minimumSize(), QSize(313, 169));
    QCOMPARE(form.maximumSize(), QSize(313, 169));

    const Qt::WindowFlags flags = form.windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

    QCOMPARE(form.font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(form.font().pixelSize(), 11);
    QCOMPARE(form.CheckBox1->font().pixelSize(), 11);
    // The window background must be the button face colour.
    QCOMPARE(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));

    QCOMPARE(form.PageControl1->count(), 3);
    const QStringList names{"Rysowanie", "Podzialka", "Skala"};
    const QStringList captions{"Rysowanie", QString::fromUtf8("Podziałka"), "Skala"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(form.PageControl1->widget(i)->objectName(), names[i]);
        QCOMPARE(form.PageControl1->tabText(i), captions[i]);
    }
    QCOMPARE(form.PageControl1->currentWidget(), form.Rysowanie);

    QCOMPARE(form.ColorDialog1->objectName(), QStringLiteral("ColorDialog1"));
    // The chooser's colour starts at yellow, matching the scale colour's default.
    QCOMPARE(form.ColorDialog1->Color(), QColor(255, 255, 0));
    QCOMPARE(form.Panel1->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(form.HelpContext, 7);

    // Neither button is default or auto-default, so Enter on other controls has no button to
    // press; the Esc and Enter tests depend on that.
    for (QPushButton* button : {form.BitBtn1, form.BitBtn2}) {
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
    // Keyboard order: the pages, then OK, then Anuluj.
    QCOMPARE(form.BitBtn1->nextInFocusChain(), form.BitBtn2);
}

// Each row's tag is the object name the test looks the control up by, so a row can be renamed only
// together with the control.
void OptionsTest::controlsMatchTheLayout_data() {
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("checked");  // -1: not a check box
    QTest::addColumn<bool>("enabled");

    const auto row = [](const char* name, const char* parent, QRect geometry, const char* caption,
                        int checked, bool enabled) {
        QTest::newRow(name) << QString::fromLatin1(parent) << geometry << QString::fromUtf8(caption)
                            << checked << enabled;
    };
    // The page control fills the whole dialog.
    row("PageControl1", "OpcjeForm", QRect(0, 0, 313, 169), "", -1, true);
    row("CheckBox1", "Rysowanie", QRect(16, 16, 241, 25),
        "Ciemniejsze kolory na granicach widzialności", 1, true);
    row("CheckBox3", "Rysowanie", QRect(16, 52, 281, 17),
        "Automatyczne odmalowywanie po zmianie pierwiastka", 1, true);
    row("Label1", "Podzialka", QRect(56, 12, 73, 13), "Kolor podziałki:", -1, true);
    row("Panel1", "Podzialka", QRect(144, 8, 73, 21), "", -1, true);
    row("RadioGroup3", "Podzialka", QRect(32, 40, 233, 49), "Jednostki podziałki", -1, true);
    row("CheckBox2", "Skala", QRect(32, 16, 145, 17), "Skala logarytmiczna", 0, true);
    // The type group starts disabled because the logarithmic box starts unticked.
    row("RadioGroup1", "Skala", QRect(32, 40, 233, 49), "Typ", -1, false);
    row("BitBtn1", "OpcjeForm", QRect(72, 120, 65, 33), "OK", -1, true);
    row("BitBtn2", "OpcjeForm", QRect(144, 120, 65, 33), "Anuluj", -1, true);
}

void OptionsTest::controlsMatchTheLayout() {
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(int, checked);
    QFETCH(bool, enabled);

    // The data tag doubles as the control's object name.
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    auto* control = form_->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->parentWidget()->objectName(), parentName);
    if (qobject_cast<QLabel*>(control)) {
        // A label grows to fit its text, from where it was placed.
        QCOMPARE(control->pos(), geometry.topLeft());
        // The expected size is the laid-out one widened to the text's size hint: a 73-pixel-wide
        // label whose text needs 75 pixels must be 75 wide.
        QCOMPARE(control->size(), geometry.size().expandedTo(control->sizeHint()));
        // Growth is held to 4 pixels, so a caption may overrun its laid-out width by at most that
        // much.
        QVERIFY(control->width() <= geometry.width() + 4);
    } else {
        QCOMPARE(control->geometry(), geometry);
    }
    QCOMPARE(Caption(control), caption);
    // A -1 in the checked column skips the tick check, so only rows for check boxes reach the
    // cast.
    if (checked >= 0) {
        auto* box = qobject_cast<QCheckBox*>(control);
        QVERIFY(box);
        QCOMPARE(box->isChecked(), checked == 1);
    }
    QCOMPARE(control->isEnabled(), enabled);
}

void OptionsTest::settingsStartFromTheDefaults() {
    const TOpcjeForm& form = *form_;
    // The defaults: darker edges and auto-repaint ticked, yellow, first unit, linear scale, first
    // base, and the type group disabled.
    QCOMPARE(Settings::Of(form), (Settings{true, true, render::clYellow, 0, false, 0, false}));
    QCOMPARE(form.ScaleQColor(), QColor(255, 255, 0));

    // Both radio groups are checked the same way: two items, the first chosen.
    const struct {
        TRadioGroup* group;
        QStringList items;
    } groups[] = {{form.RadioGroup3, {"nanometry", "angstremy"}},
                  {form.RadioGroup1, {QString::fromUtf8("dziesiętna"), "naturalna"}}};
    for (const auto& expected : groups) {
        QCOMPARE(expected.group->Count(), 2);
        QCOMPARE(expected.group->ItemIndex(), 0);
        for (int i = 0; i < 2; ++i) QCOMPARE(expected.group->Button(i)->text(), expected.items[i]);
        // Two columns side by side, on one row.
        QCOMPARE(expected.group->Button(0)->y(), expected.group->Button(1)->y());
        QVERIFY(expected.group->Button(0)->geometry().right() <
                expected.group->Button(1)->geometry().left());
        QVERIFY(expected.group->rect().contains(expected.group->Button(1)->geometry()));
    }
}

// OK and Anuluj are children of the form lying over the page control, not of a page, so they must
// show and stay on top whichever page is current.
void OptionsTest::buttonsShowOnEveryPage() {
    TOpcjeForm& form = *form_;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (int page = 0; page < 3; ++page) {
        ShowPage(form, page);
        QCOMPARE(form.PageControl1->currentIndex(), page);
        for (QPushButton* button : {form.BitBtn1, form.BitBtn2}) {
            QVERIFY(button->isVisible());
            // Lying over the page control, and on top of it.
            QVERIFY(form.PageControl1->geometry().contains(button->geometry()));
            // childAt at the button's centre returning the button proves no page widget is drawn
            // above it.
            QCOMPARE(form.childAt(button->geometry().center()), button);
        }
        // The page's own controls are not covered by the buttons.
        for (QWidget* child : form.PageControl1->currentWidget()->findChildren<QWidget*>(
                 QString(), Qt::FindDirectChildrenOnly)) {
            // The page child's rectangle is mapped into form coordinates so it can be compared
            // with the buttons' geometry, which is already in form coordinates.
            const QRect onForm(child->mapTo(&form, QPoint(0, 0)), child->size());
            QVERIFY2(!onForm.intersects(form.BitBtn1->geometry()) &&
                         !onForm.intersects(form.BitBtn2->geometry()),
                     qPrintable(child->objectName()));
        }
    }
    // The whole page control fits the dialog, and the pages' controls fit their page.
    QVERIFY(form.rect().contains(form.PageControl1->geometry()));
    for (int page = 0; page < 3; ++page) {
        QWidget* widget = form.PageControl1->widget(page);
        for (QWidget* child : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(widget->rect().contains(child->geometry()), qPrintable(child->objectName()));
    }
}

// Each check box, radio button and label is widened, grabbed and put back, and the strip beyond
// its laid-out width must be one plain colour.
void OptionsTest::captionsFitTheirControls() {
    // Drawn 40 pixels wider than laid out, a caption that fits leaves the extra strip blank.
    QList<QWidget*> captioned;
    for (QWidget* widget : form_->findChildren<QWidget*>()) {
        if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget) ||
            qobject_cast<QLabel*>(widget))
            captioned.append(widget);
    }
    // Three check boxes, one label and four radio buttons from the two groups of two; a
    // caption-carrying control added or removed shows up here.
    QCOMPARE(captioned.size(), 3 + 1 + 4);
    for (QWidget* widget : captioned) {
        const QSize laidOut = widget->size();
        widget->resize(laidOut.width() + 40, laidOut.height());
        const QImage wide = widget->grab().toImage();
        widget->resize(laidOut);
        // The top-right pixel lies in the extra strip and serves as the blank colour every strip
        // pixel must match.
        const QRgb blank = wide.pixel(wide.width() - 1, 0);
        // Any pixel of a caption drawn past the laid-out width lands in the strip and makes this
        // comparison fail, naming the caption and the column.
        for (int y = 0; y < wide.height(); ++y)
            for (int x = laidOut.width(); x < wide.width(); ++x)
                QVERIFY2(wide.pixel(x, y) == blank,
                         qPrintable(Caption(widget) + QStringLiteral(" at x %1").arg(x)));
    }
}

// The title bar's close button must report Rejected, exactly as Anuluj does.
void OptionsTest::execReportsHowItEnded_data() {
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << Ending::Ok << int(QDialog::Accepted);
    QTest::newRow("Anuluj") << Ending::Cancel << int(QDialog::Rejected);
    QTest::newRow("close button") << Ending::CloseButton << int(QDialog::Rejected);
}

void OptionsTest::execReportsHowItEnded() {
    QFETCH(Ending, ending);
    QFETCH(int, result);
    bool shownModal = false;
    // Modality and visibility are read from inside the running loop, since both are over once exec
    // returns.
    QCOMPARE(RunModal([&] { shownModal = form_->isModal() && form_->isVisible(); }, ending),
             result);
    QVERIFY(shownModal);
    QVERIFY(!form_->isVisible());
    // The dialog's stored result must agree with what exec returned.
    QCOMPARE(int(form_->result()), result);
}

// Two starting states times two ways of cancelling give the four rows.
void OptionsTest::cancelBringsAllSixBack_data() {
    QTest::addColumn<bool>("startChanged");
    QTest::addColumn<Ending>("ending");
    QTest::newRow("defaults, Anuluj") << false << Ending::Cancel;
    QTest::newRow("defaults, close button") << false << Ending::CloseButton;
    QTest::newRow("set by the main window, Anuluj") << true << Ending::Cancel;
    QTest::newRow("set by the main window, close button") << true << Ending::CloseButton;
}

void OptionsTest::cancelBringsAllSixBack() {
    QFETCH(bool, startChanged);
    QFETCH(Ending, ending);
    TOpcjeForm& form = *form_;

    if (startChanged) {
        // As the axis and unit buttons of the main window leave them.
        form.SetLogAxis(true);
        form.SetLogBase(1);
        form.SetScaleUnits(1);
    }
    const Settings before = Settings::Of(form);
    QCOMPARE(before.logBaseEnabled, startChanged);

    chooserAnswer_ = QColor(0, 128, 255);
    Settings during{};
    // Every setting is flipped; from the defaults that means darker false, auto false, units 1,
    // log true, base 1 and the group enabled, and 0x00FF8000 is the scale colour expected for the
    // chosen QColor(0, 128, 255).
    Settings expectedDuring{!before.darkerEdges,   !before.autoRepaint, 0x00FF8000,
                            1 - before.scaleUnits, !before.logAxis,     1 - before.logBase,
                            !before.logAxis};
    const int result = RunModal(
        [&] {
            ClickBox(form.CheckBox1);
            ClickBox(form.CheckBox3);
            ShowPage(form, 1);
            QTest::mouseClick(form.Panel1, Qt::LeftButton);
            ClickBox(form.RadioGroup3->Button(1 - before.scaleUnits));
            ShowPage(form, 2);
            // The type can be chosen only while the box is ticked.
            if (!before.logAxis) ClickBox(form.CheckBox2);
            ClickBox(form.RadioGroup1->Button(1 - before.logBase));
            if (before.logAxis) ClickBox(form.CheckBox2);
            // Taken inside the loop, before the ending, so it shows the changes really took effect
            // while the dialog was open.
            during = Settings::Of(form);
        },
        ending);

    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(during, expectedDuring);
    QCOMPARE(Settings::Of(form), before);
    QCOMPARE(form.ColorDialog1->Color(), QColor(255, 255, 0));
    QCOMPARE(form.ScaleQColor(), QColor(255, 255, 0));
}

void OptionsTest::okKeepsAllSix() {
    TOpcjeForm& form = *form_;
    chooserAnswer_ = QColor(200, 10, 20);
    const int result = RunModal(
        [&] {
            ClickBox(form.CheckBox1);
            ClickBox(form.CheckBox3);
            ShowPage(form, 1);
            QTest::mouseClick(form.Panel1, Qt::LeftButton);
            ClickBox(form.RadioGroup3->Button(1));
            ShowPage(form, 2);
            ClickBox(form.CheckBox2);
            ClickBox(form.RadioGroup1->Button(1));
        },
        Ending::Ok);
    QCOMPARE(result, int(QDialog::Accepted));
    // OK keeps every change: both ticks off, the chosen colour, the second unit, logarithmic
    // scale, the second base and the group enabled.
    const Settings after{false, false, render::RGB(200, 10, 20), 1, true, 1, true};
    QCOMPARE(Settings::Of(form), after);

    // The values kept are the ones the next opening starts from, and cancels back to.
    chooserAnswer_ = QColor(1, 2, 3);
    QCOMPARE(RunModal(
                 [&] {
                     ClickBox(form.CheckBox2);
                     ShowPage(form, 1);
                     QTest::mouseClick(form.Panel1, Qt::LeftButton);
                 },
                 Ending::Cancel),
             int(QDialog::Rejected));
    QCOMPARE(Settings::Of(form), after);
    // The first opening of the chooser started from yellow and the second from the colour OK kept,
    // so the chooser follows the kept value.
    QCOMPARE(chooserCalls_, (QList<QColor>{QColor(255, 255, 0), QColor(200, 10, 20)}));
}

void OptionsTest::typGroupFollowsTheBox_data() {
    QTest::addColumn<bool>("byClick");
    QTest::newRow("a click in the dialog") << true;
    QTest::newRow("the main window's setter") << false;
}

// Run once through clicks in the shown dialog and once through the setter with the dialog never
// shown; both must give the same results.
void OptionsTest::typGroupFollowsTheBox() {
    QFETCH(bool, byClick);
    TOpcjeForm& form = *form_;
    // The base can be set while the box is unticked; the group stays disabled, but the item is
    // chosen.
    form.SetLogBase(1);
    QCOMPARE(form.RadioGroup1->isEnabled(), false);

    QList<bool> enabledStates;
    QList<int> items;
    // With byClick the on argument is unused, since a click just flips the box; starting unticked,
    // three clicks give on, off, on, matching the setter calls.
    const auto toggle = [&](bool on) {
        if (byClick)
            ClickBox(form.CheckBox2);
        else
            form.SetLogAxis(on);
        enabledStates.append(form.RadioGroup1->isEnabled());
        items.append(form.LogBase());
    };
    const auto steps = [&] {
        toggle(true);
        toggle(false);
        toggle(true);
    };
    if (byClick) {
        QCOMPARE(RunModal(
                     [&] {
                         ShowPage(form, 2);
                         steps();
                     },
                     Ending::Ok),
                 int(QDialog::Accepted));
    } else {
        steps();
    }
    QCOMPARE(enabledStates, (QList<bool>{true, false, true}));
    // The chosen type is never touched by the box.
    QCOMPARE(items, (QList<int>{1, 1, 1}));
    QCOMPARE(form.LogAxis(), true);
    for (int i = 0; i < 2; ++i) QCOMPARE(form.RadioGroup1->Button(i)->isEnabled(), true);

    // Setting the state it already has still leaves the group matching the box.
    form.RadioGroup1->setEnabled(false);
    form.SetLogAxis(true);
    QCOMPARE(form.RadioGroup1->isEnabled(), true);
    form.SetLogAxis(false);
    QCOMPARE(form.RadioGroup1->isEnabled(), false);
    // A button inside a disabled group reports itself disabled too, while the chosen item stays
    // put.
    QCOMPARE(form.RadioGroup1->Button(1)->isEnabled(), false);
    QCOMPARE(form.LogBase(), 1);
}

void OptionsTest::darkerEdgesCanBeLockedWithItsTick() {
    TOpcjeForm& form = *form_;
    // Disabling the box keeps its tick: the value stays true.
    form.SetDarkerEdgesEnabled(false);
    QCOMPARE(form.CheckBox1->isEnabled(), false);
    QCOMPARE(form.DarkerEdges(), true);

    bool tickAfterClick = false;
    QCOMPARE(RunModal(
                 [&] {
                     // A click on the disabled box must leave the tick as it was.
                     ClickBox(form.CheckBox1);
                     tickAfterClick = form.DarkerEdges();
                 },
                 Ending::Ok),
             int(QDialog::Accepted));
    QVERIFY(tickAfterClick);
    form.SetDarkerEdgesEnabled(true);
    QCOMPARE(form.CheckBox1->isEnabled(), true);
    QCOMPARE(form.DarkerEdges(), true);
}

// Panel1 is 73 by 21, so (36, 10) is near its centre and (72, 20) its bottom-right pixel; the
// corners and the pixels two in from them carry the two bevels.
void OptionsTest::swatchFollowsTheChosenColour() {
    TOpcjeForm& form = *form_;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ShowPage(form, 1);

    const QRgb yellow = qRgb(255, 255, 0);
    QImage swatch = form.Panel1->grab().toImage();
    QCOMPARE(swatch.pixel(36, 10), yellow);
    QCOMPARE(swatch.pixel(4, 4), yellow);
    // Raised outer bevel (light, then shadow at the far sides), lowered inner bevel.
    QCOMPARE(swatch.pixel(0, 0), form.Panel1->palette().color(QPalette::Light).rgb());
    QCOMPARE(swatch.pixel(72, 20), form.Panel1->palette().color(QPalette::Dark).rgb());
    QCOMPARE(swatch.pixel(2, 2), form.Panel1->palette().color(QPalette::Dark).rgb());
    QCOMPARE(swatch.pixel(70, 18), form.Panel1->palette().color(QPalette::Light).rgb());

    chooserAnswer_ = QColor(12, 34, 56);
    // The click opens the chooser through the hook, which records yellow as the starting colour
    // and answers with the new one.
    QTest::mouseClick(form.Panel1, Qt::LeftButton);
    QCOMPARE(chooserCalls_, QList<QColor>{QColor(255, 255, 0)});
    QCOMPARE(form.ScaleColor(), render::RGB(12, 34, 56));
    QCOMPARE(form.ColorDialog1->Color(), QColor(12, 34, 56));
    swatch = form.Panel1->grab().toImage();
    QCOMPARE(swatch.pixel(36, 10), qRgb(12, 34, 56));

    // The next choice starts from the colour now shown.
    chooserAnswer_ = QColor(90, 80, 70);
    QTest::mouseClick(form.Panel1, Qt::LeftButton);
    // value() yields an invalid colour when the second call is missing, so the comparison fails
    // instead of reading past the list.
    QCOMPARE(chooserCalls_.value(1), QColor(12, 34, 56));
    QCOMPARE(form.ScaleColor(), render::RGB(90, 80, 70));

    // A click on the label beside it opens nothing.
    QTest::mouseClick(form.Label1, Qt::LeftButton);
    // Still two calls: the label does not open the chooser.
    QCOMPARE(chooserCalls_.size(), 2);
    // The dialog was shown modelessly here, so it is hidden by hand.
    form.hide();
}

void OptionsTest::cancellingTheChooserChangesNothing() {
    TOpcjeForm& form = *form_;
    // An empty answer stands for the chooser being cancelled.
    chooserAnswer_.reset();
    render::TColor whileOpen = 0;
    QCOMPARE(RunModal(
                 [&] {
                     ShowPage(form, 1);
                     QTest::mouseClick(form.Panel1, Qt::LeftButton);
                     // Read while the dialog is still open, so it shows a cancelled chooser
                     // changes nothing straight away, not only after OK.
                     whileOpen = form.ScaleColor();
                 },
                 Ending::Ok),
             int(QDialog::Accepted));
    QCOMPARE(chooserCalls_.size(), 1);
    QCOMPARE(whileOpen, render::clYellow);
    QCOMPARE(form.ScaleColor(), render::clYellow);
    QCOMPARE(form.ColorDialog1->Color(), QColor(255, 255, 0));
}

void OptionsTest::swatchReturnsOnCancel_data() {
    QTest::addColumn<Ending>("ending");
    QTest::newRow("Anuluj") << Ending::Cancel;
    QTest::newRow("close button") << Ending::CloseButton;
}

void OptionsTest::swatchReturnsOnCancel() {
    QFETCH(Ending, ending);
    TOpcjeForm& form = *form_;
    chooserAnswer_ = QColor(255, 0, 255);
    QRgb shownWhileOpen = 0;
    QCOMPARE(RunModal(
                 [&] {
                     ShowPage(form, 1);
                     QTest::mouseClick(form.Panel1, Qt::LeftButton);
                     // The swatch is grabbed while the dialog is open, so it must already show the
                     // chosen magenta.
                     shownWhileOpen = form.Panel1->grab().toImage().pixel(36, 10);
                 },
                 ending),
             int(QDialog::Rejected));
    QCOMPARE(shownWhileOpen, qRgb(255, 0, 255));
    QCOMPARE(form.ScaleColor(), render::clYellow);
    // After the dialog's cancel the swatch is repainted yellow, not only the stored value reset.
    QCOMPARE(form.Panel1->grab().toImage().pixel(36, 10), qRgb(255, 255, 0));

    // The chooser's own colour went back too.
    chooserAnswer_.reset();
    // Opening the chooser again shows which colour it starts from; the empty answer leaves
    // everything as it is.
    QTest::mouseClick(form.Panel1, Qt::LeftButton);
    QCOMPARE(chooserCalls_.value(1), QColor(255, 255, 0));
}

// The current page survives from one showing to the next, whether the dialog ended with Anuluj, OK
// or the close button.
void OptionsTest::lastPageIsKept() {
    TOpcjeForm& form = *form_;
    int firstShown = -1;
    QCOMPARE(RunModal(
                 [&] {
                     firstShown = form.PageControl1->currentIndex();
                     ShowPage(form, 2);
                 },
                 Ending::Cancel),
             int(QDialog::Rejected));
    QCOMPARE(firstShown, 0);

    int secondShown = -1;
    bool skalaVisible = false;
    QCOMPARE(RunModal(
                 [&] {
                     secondShown = form.PageControl1->currentIndex();
                     // CheckBox2 lies on Skala and CheckBox1 on Rysowanie, so this checks Skala is
                     // really on screen, not only its index.
                     skalaVisible = form.CheckBox2->isVisible() && !form.CheckBox1->isVisible();
                     ShowPage(form, 1);
                 },
                 Ending::Ok),
             int(QDialog::Accepted));
    QCOMPARE(secondShown, 2);
    QVERIFY(skalaVisible);

    int thirdShown = -1;
    // The result is not checked here; only the page the third showing opens on matters.
    RunModal([&] { thirdShown = form.PageControl1->currentIndex(); }, Ending::CloseButton);
    QCOMPARE(thirdShown, 1);
}

// Three keys times three focus targets give nine rows, tagged like "Esc on CheckBox1".
void OptionsTest::escAndEnterDoNotEndTheDialog_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus");
    for (const auto& [key, keyName] :
         {std::pair{int(Qt::Key_Escape), "Esc"}, std::pair{int(Qt::Key_Return), "Enter"},
          std::pair{int(Qt::Key_Enter), "keypad Enter"}}) {
        for (const char* focus : {"CheckBox1", "PageControl1", "OpcjeForm"})
            QTest::newRow(qPrintable(QStringLiteral("%1 on %2").arg(keyName, focus)))
                << key << QString::fromLatin1(focus);
    }
}

void OptionsTest::escAndEnterDoNotEndTheDialog() {
    QFETCH(int, key);
    QFETCH(QString, focus);
    TOpcjeForm& form = *form_;

    bool visibleAfterKey = false;
    bool tickAfterKey = false;
    const int result = RunModal(
        [&] {
            ClickBox(form.CheckBox1);  // a change Cancel will have to undo
            // For OpcjeForm the key goes to the form itself and focus is left where it is.
            QWidget* target = focus == QLatin1String("OpcjeForm") ? static_cast<QWidget*>(&form)
                                                                  : form.findChild<QWidget*>(focus);
            if (target != &form) target->setFocus();
            // Keys for the page control are sent to its tab bar, which takes the focus for it.
            QWidget* receiver = target == form.PageControl1 ? form.PageControl1->tabBar() : target;
            QTest::keyClick(receiver, Qt::Key(key));
            visibleAfterKey = form.isVisible();
            tickAfterKey = form.DarkerEdges();
        },
        Ending::Cancel);
    QVERIFY(visibleAfterKey);
    // A key that cancelled the dialog would have put the tick back to true, so false proves the
    // key neither ended nor reverted anything.
    QCOMPARE(tickAfterKey, false);
    QCOMPARE(result, int(QDialog::Rejected));
    // The final Cancel then restores the tick, as every Cancel must.
    QCOMPARE(form.DarkerEdges(), true);
}

// Enter or keypad Enter on a focused OK accepts; Enter or space on a focused Anuluj rejects.
void OptionsTest::enterPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter on OK") << "BitBtn1" << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("keypad Enter on OK")
        << "BitBtn1" << int(Qt::Key_Enter) << int(QDialog::Accepted);
    QTest::newRow("Enter on Anuluj") << "BitBtn2" << int(Qt::Key_Return) << int(QDialog::Rejected);
    QTest::newRow("space on Anuluj") << "BitBtn2" << int(Qt::Key_Space) << int(QDialog::Rejected);
}

void OptionsTest::enterPressesTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, result);
    TOpcjeForm& form = *form_;

    bool endedByKey = false;
    const int ended = RunModal(
        [&] {
            ClickBox(form.CheckBox3);
            auto* target = form.findChild<QPushButton*>(button);
            target->setFocus();
            QTest::keyClick(target, Qt::Key(key));
            endedByKey = !form.isVisible();
        },
        Ending::CloseButton);
    QVERIFY(endedByKey);
    QCOMPARE(ended, result);
    QCOMPARE(form.AutoRepaint(), result != QDialog::Accepted);
}

// F1 on a check box and on a button both ask for topic 7 and leave the dialog open.
void OptionsTest::f1AsksForTopic7() {
    TOpcjeForm& form = *form_;
    bool visibleAfterF1 = false;
    QCOMPARE(RunModal(
                 [&] {
                     ShowPage(form, 2);
                     form.CheckBox2->setFocus();
                     QTest::keyClick(form.CheckBox2, Qt::Key_F1);
                     form.BitBtn1->setFocus();
                     QTest::keyClick(form.BitBtn1, Qt::Key_F1);
                     visibleAfterF1 = form.isVisible();
                 },
                 Ending::Ok),
             int(QDialog::Accepted));
    QVERIFY(visibleAfterF1);
    QCOMPARE(helpTopics_, (QList<int>{7, 7}));
    // The shared help topic constant must match the form's help context.
    QCOMPARE(OptionsHelpTopic, TOpcjeForm::HelpContext);
}

// QTEST_MAIN supplies main with the application object; the moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(OptionsTest)
#include "test_options.moc"
