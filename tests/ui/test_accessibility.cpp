// What assistive tools learn from the main window: every control named and described, the
// picture and text buttons as buttons that can be pressed, the description box's text and the
// number box's name.
#include <QAccessible>
#include <QLineEdit>
#include <QtTest>

#include "platform/widgets/DescriptionLabel.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/LeverSwitch.h"
#include "platform/widgets/RepeatButton.h"
#include "support/CatalogFixture.h"
#include "support/Windows.h"
#include "ui/main/ClientArea.h"

using namespace Qt::StringLiterals;

namespace {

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
    const QAccessibleActionInterface* actions = item->actionInterface();
    return actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

// Every element under `root` that a person can act on, with its path for messages.
void CollectInteractive(QAccessibleInterface* root, const QString& path,
                        QList<QPair<QString, QAccessibleInterface*>>& found) {
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (!child || child->state().invisible) continue;
        const QString where = path + u'/' +
                              (child->object() ? child->object()->objectName() : QString()) + u'(' +
                              QString::number(int(child->role()), 16) + u')';
        if (IsInteractive(child)) found << qMakePair(where, child);
        CollectInteractive(child, where, found);
    }
}

}  // namespace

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
    TGlownaForma& Form() { return *program_->windows.main; }
    QAccessibleInterface* Of(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }

    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    std::unique_ptr<testing_support::ProgramOnCatalogue> program_;
};

void AccessibilityTest::init() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(
        std::vector<testing_support::FixtureLine>{{"H", 1, 5000.0, 900, "h"}});
    program_ = std::make_unique<testing_support::ProgramOnCatalogue>(catalogue_->Folder());
    Form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Form()));
}

void AccessibilityTest::cleanup() {
    program_.reset();
    catalogue_.reset();
}

void AccessibilityTest::noInteractiveElementIsNameless() {
    QList<QPair<QString, QAccessibleInterface*>> found;
    CollectInteractive(Of(&Form()), u"GlownaForma"_s, found);
    QVERIFY(found.size() >= 20);
    for (const auto& [where, item] : found) {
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
    QWidget* widget = Form().findChild<QWidget*>(control);
    QVERIFY(widget);
    QAccessibleInterface* item = Of(widget);
    QVERIFY(item);
    QCOMPARE(item->role(), QAccessible::Button);
    QCOMPARE(item->text(QAccessible::Name), name);
    QCOMPARE(item->text(QAccessible::Description), description);
    QVERIFY2(!item->state().focusable, "picture and text buttons take no focus");
    QAccessibleActionInterface* actions = item->actionInterface();
    QVERIFY(actions);
    if (widget->isEnabled()) {
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
}

void AccessibilityTest::pressingAButtonRunsItsCommand() {
    const double span = Form().State.ViewHi - Form().State.ViewLo;
    Of(Form().RxSpeedButton3)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(Form().State.ViewHi - Form().State.ViewLo, span / 2);

    QAccessibleInterface* full = Of(Form().RxSpeedButton2);
    QVERIFY(full->state().checkable);
    QVERIFY(!full->state().checked);
    full->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(Form().RxSpeedButton2->isDown());
    QVERIFY(full->state().checked);
    QVERIFY(Form().State.SpectrumMode);

    QAccessibleInterface* lever = Of(Form().RxSwitch1);
    QVERIFY(lever->state().checked);
    lever->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(!Form().RxSwitch1->isStateOn());
    QVERIFY(!lever->state().checked);

    // A disabled button offers nothing to press.
    Form().ScLeftButton->setEnabled(false);
    QVERIFY(Of(Form().ScLeftButton)->actionInterface()->actionNames().isEmpty());
    QVERIFY(Of(Form().ScLeftButton)->state().disabled);
}

void AccessibilityTest::numberBoxIsNamed() {
    QAccessibleInterface* box = Of(Form().Edit1);
    QCOMPARE(box->role(), QAccessible::EditableText);
    QCOMPARE(box->text(QAccessible::Name), u"Liczba atomowa"_s);
    QCOMPARE(box->text(QAccessible::Value), u"1"_s);
}

void AccessibilityTest::descriptionBoxReportsTheLineDescription() {
    QTest::mouseClick(Form().BitBtn1, Qt::LeftButton);
    QVERIFY(Form().State.SpectrumMode);
    int column = -1;
    for (int x = 0; x < Form().ClientWidth() && column < 0; ++x) {
        if (Form().Canvas.Pixels(x, 100) != render::clBlack) column = x;
    }
    QVERIFY(column >= 0);
    QTest::mouseMove(Form().Client, QPoint(column, 100));
    const QString description = Form().RxLabel1->text();
    QVERIFY(description.contains(u"500"_s));
    QAccessibleInterface* box = Of(Form().RxLabel1);
    QCOMPARE(box->role(), QAccessible::StaticText);
    QCOMPARE(box->text(QAccessible::Name), description);
    QCOMPARE(box->text(QAccessible::Value), description);
}

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
