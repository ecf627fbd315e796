// What assistive tools learn from the main window: every control named and described, the
// picture and text buttons as buttons that can be pressed, the description box's text and the
// number box's name.
#include <QAccessible>
#include <QtTest>

#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/Windows.h"

using namespace Qt::StringLiterals;

namespace {

// Decides by role first: any role listed below counts as something a person acts on even when it
// offers no actions, so an edit box or a slider is caught whether or not it can be pressed.
bool IsInteractive(QAccessibleInterface* item) {
    switch (item->role()) {
        case QAccessible::Button:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::Slider:
        case QAccessible::SpinBox:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
            return true;
        default:
            break;
    }
    // Any other role counts only when its action interface exists and lists the press action; a
    // null interface, or one without press, leaves the element out.
    const QAccessibleActionInterface* actions = item->actionInterface();
    return actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

// Every element under `root` that a person can act on, with its path for messages.
void CollectInteractive(QAccessibleInterface* root, const QString& path,
                        QList<QPair<QString, QAccessibleInterface*>>& found) {
    // Walks the tree depth first; a null or invisible child is skipped together with everything
    // beneath it, because the recursion below is never reached for it.
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (!child || child->state().invisible) continue;
        // Each step of the path is the object's name, empty when there is no object, then the role
        // number in hex in parentheses, so a role of 43 shows as "(2b)".
        const QString where = path + u'/' +
                              (child->object() ? child->object()->objectName() : QString()) + u'(' +
                              QString::number(int(child->role()), 16) + u')';
        // An interactive element is still descended into, so controls nested inside another
        // control are collected as well.
        if (IsInteractive(child)) found << qMakePair(where, child);
        CollectInteractive(child, where, found);
    }
}

}  // namespace

// Every test starts from a fresh catalogue, program and shown main window made by init, and
// cleanup tears them down after it.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void noInteractiveElementIsNameless();
    void pictureAndTextButtonsArePressableButtons_data();
    void pictureAndTextButtonsArePressableButtons();
    void pressingAButtonRunsItsCommand();
    void numberBoxIsNamed();
    void descriptionBoxReportsTheLineDescription();

private:
    testing_support::MainWindowDriver& Form() { return *window_; }
    QAccessibleInterface* Of(const QString& control) { return window_->Accessible(control); }
    // Width of the visible range, hi minus lo; the zoom check compares it before and after a
    // press.
    double ViewSpan() const { return window_->View().hi - window_->View().lo; }

    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    std::unique_ptr<testing_support::ProgramOnCatalogue> program_;
    std::unique_ptr<testing_support::MainWindowDriver> window_;
};

void AccessibilityTest::init() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(
        std::vector<testing_support::FixtureLine>{{"H", 1, 5000.0, 900, "h"}});
    program_ = std::make_unique<testing_support::ProgramOnCatalogue>(catalogue_->Folder());
    window_ = std::make_unique<testing_support::MainWindowDriver>(*program_->windows.main);
    // If the window cannot be shown, init fails and Qt Test does not run the test function that
    // follows.
    QVERIFY(window_->Show());
}

// Reverse of init: the driver was built over the program's main window and the program over the
// catalogue's folder, so each goes before what it was built on.
void AccessibilityTest::cleanup() {
    window_.reset();
    program_.reset();
    catalogue_.reset();
}

void AccessibilityTest::noInteractiveElementIsNameless() {
    QList<QPair<QString, QAccessibleInterface*>> found;
    // The root's path is only a label that prefixes the failure messages.
    CollectInteractive(Form().Accessible(), u"GlownaForma"_s, found);
    // A floor of twenty guards against a walk that finds little or nothing and would then pass the
    // name checks vacuously.
    QVERIFY(found.size() >= 20);
    for (const auto& [where, item] : found) {
        // Trimmed first, so a name or description made only of spaces fails the same as an empty
        // one.
        QVERIFY2(!item->text(QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(where + u" has no name"_s));
        QVERIFY2(!item->text(QAccessible::Description).trimmed().isEmpty(),
                 qPrintable(where + u" has no description"_s));
    }
}

void AccessibilityTest::pictureAndTextButtonsArePressableButtons_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    // Each row is named after its control; the control name is plain ASCII read as Latin-1, while
    // name and description carry Polish letters and are read as UTF-8.
    const auto row = [](const char* control, const char* name, const char* description) {
        QTest::newRow(control) << QString::fromLatin1(control) << QString::fromUtf8(name)
                               << QString::fromUtf8(description);
    };
    row("RxSpeedButton1", "Spektrum widzialne",
        "Pokazanie spektrum widzialnego pierwiastka, również jako tryb domyślny");
    row("RxSpeedButton2", "Pełne spektrum",
        "Pokazanie pełnego spektrum pierwiastka, również jako tryb domyślny");
    row("RxSwitch1", "Kolorowanie spektrum",
        "Włączanie/wyłączanie wyświetlania spektrum w kolorze dla światła widzialnego");
    row("RxSpeedButton3", "Powiększ", "Powiększenie spektrum x2 lub do wybranego zakresu");
    row("RxSpeedButton4", "Zmniejsz", "Zmniejszenie spektrum x2");
    row("SpeedButton3", "Opcje", "Opcje programu");
    row("SpeedButton2", "O programie", "Informacja o programie");
    row("SpeedButton1", "Pomoc", "Pomoc");
    row("RxSpeedButton5", "Wyjście", "Zakończenie pracy programu");
    row("ScLeftButton", "W lewo", "Przesunięcie się w lewo po spektrum");
    row("ScRightButton", "W prawo", "Przesunięcie się w prawo po spektrum");
    row("BitBtn1", "Start", "Rysowanie widma wybranego pierwiastka");
    row("Button1", "typ skali: liniowa", "Kliknij by zmnienić typ skali");
    row("ProSpeedButton1", "jednostki: nanometry", "Kliknij by znienić jednostki podziałki");
    row("AnimatedImage1", "Widmo tęczowe", "Kliknij, żeby narysować tęczę (widmo światła białego)");
}

void AccessibilityTest::pictureAndTextButtonsArePressableButtons() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QWidget* widget = Form().Control(control);
    QVERIFY(widget);
    QAccessibleInterface* item = Of(control);
    QVERIFY(item);
    QCOMPARE(item->role(), QAccessible::Button);
    QCOMPARE(item->text(QAccessible::Name), name);
    QCOMPARE(item->text(QAccessible::Description), description);
    // These buttons take no keyboard focus, yet assistive tools must still be able to press them
    // through their action interface.
    QVERIFY2(!item->state().focusable, "picture and text buttons take no focus");
    QAccessibleActionInterface* actions = item->actionInterface();
    QVERIFY(actions);
    // Press is required only while the widget is enabled; a disabled button exposes an empty
    // action list, as pressingAButtonRunsItsCommand checks for ScLeftButton.
    if (widget->isEnabled()) {
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
}

void AccessibilityTest::pressingAButtonRunsItsCommand() {
    const double span = ViewSpan();
    // Pressed through the accessibility action rather than the mouse; the visible span must halve,
    // for example 400 to 200, compared with Qt's fuzzy double comparison.
    Of(u"RxSpeedButton3"_s)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(ViewSpan(), span / 2);

    // The full-spectrum button is checkable and starts unchecked; after the press the widget's
    // down state, the accessible checked state and the form's element mode must all agree.
    QAccessibleInterface* full = Of(u"RxSpeedButton2"_s);
    QVERIFY(full->state().checkable);
    QVERIFY(!full->state().checked);
    full->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(Form().IsDown(u"RxSpeedButton2"_s));
    QVERIFY(full->state().checked);
    QVERIFY(Form().ElementMode());

    // The colour switch starts on and answers the toggle action, not press; one toggle turns off
    // both the form's colour switch and the reported checked state.
    QAccessibleInterface* lever = Of(u"RxSwitch1"_s);
    QVERIFY(lever->state().checked);
    lever->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(!Form().ColourSwitchOn());
    QVERIFY(!lever->state().checked);

    // A disabled button offers nothing to press: on the full range there is nowhere to scroll.
    QVERIFY(!Form().IsEnabled(u"ScLeftButton"_s));
    QVERIFY(Of(u"ScLeftButton"_s)->actionInterface()->actionNames().isEmpty());
    QVERIFY(Of(u"ScLeftButton"_s)->state().disabled);
}

void AccessibilityTest::numberBoxIsNamed() {
    QAccessibleInterface* box = Of(u"Edit1"_s);
    QCOMPARE(box->role(), QAccessible::EditableText);
    QCOMPARE(box->text(QAccessible::Name), u"Liczba atomowa"_s);
    QCOMPARE(box->text(QAccessible::Value), u"1"_s);
}

void AccessibilityTest::descriptionBoxReportsTheLineDescription() {
    Form().Start();
    QVERIFY(Form().ElementMode());
    int column = -1;
    // Scans row 100 left to right and stops at the first pixel that is not black, since the loop
    // condition ends once column is set; -1 left over means nothing was drawn on that row.
    for (int x = 0; x < Form().PictureWidth() && column < 0; ++x) {
        if (Form().Pixel(x, 100) != QColor(Qt::black)) column = x;
    }
    QVERIFY(column >= 0);
    Form().MoveTo(column, 100);
    const QString description = Form().Description();
    QVERIFY(description.contains(u"500"_s));
    QAccessibleInterface* box = Of(u"RxLabel1"_s);
    QCOMPARE(box->role(), QAccessible::StaticText);
    // The label must expose the very same text both as its name and as its value.
    QCOMPARE(box->text(QAccessible::Name), description);
    QCOMPARE(box->text(QAccessible::Value), description);
}

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
