#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include "platform/FileAccess.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/UpDown.h"
#include "support/CatalogFixture.h"
#include "support/Hooks.h"
#include "support/PaintCounter.h"
#include "support/Windows.h"
#include "ui/main/ClientArea.h"

using namespace Qt::StringLiterals;
using testing_support::FixtureLine;

// Choosing the element by number, name and symbol.
class SelectionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void numberBoxIsClampedAndCorrected_data();
    void numberBoxIsClampedAndCorrected();
    void upDownStopsAtTheEnds();
    void listsKeepInStep_data();
    void listsKeepInStep();
    void pickingTheElementShownDoesNothing();
    void viewIsResetByUnitAndRangeButton();
    void repaintsOnlyInElementModeWithAutoRepaint();

private:
    void CheckShows(int z, const QString& name, const QString& symbol);

    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    std::unique_ptr<testing_support::ProgramOnCatalogue> program_;
    testing_support::PlatformHooks* hooks_ = nullptr;
    testing_support::ProgramWindows* windows_ = nullptr;
    TGlownaForma* form_ = nullptr;
};

void SelectionTest::initTestCase() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(std::vector<FixtureLine>{
        {"H", 1, 6562.79, 180},
        {"N", 1, 4000.0, 10},
        {"N", 2, 7000.0, 10},
        {"Sc", 1, 3911.81, 100},
    });
}

void SelectionTest::init() {
    program_ = std::make_unique<testing_support::ProgramOnCatalogue>(catalogue_->Folder());
    hooks_ = &program_->hooks;
    windows_ = &program_->windows;
    form_ = windows_->main.get();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
}

void SelectionTest::cleanup() {
    program_.reset();
    platform::SetReadFaultHook({});
}

void SelectionTest::CheckShows(int z, const QString& name, const QString& symbol) {
    QCOMPARE(form_->State.ElementNo, z);
    QCOMPARE(form_->ComboBox1->currentText(), name);
    QCOMPARE(form_->ComboBox2->currentText(), symbol);
}

void SelectionTest::numberBoxIsClampedAndCorrected_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("element");
    QTest::newRow("empty") << QString() << u"1"_s << 1;
    QTest::newRow("0") << u"0"_s << u"1"_s << 1;
    QTest::newRow("-5") << u"-5"_s << u"1"_s << 1;
    QTest::newRow("7x") << u"7x"_s << u"7x"_s << 7;
    QTest::newRow("21") << u"21"_s << u"21"_s << 21;
    QTest::newRow("x") << u"x"_s << u"1"_s << 1;
}

void SelectionTest::numberBoxIsClampedAndCorrected() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, element);
    form_->Edit1->setText(u"34"_s);
    form_->Edit1->setFocus();
    form_->Edit1->selectAll();
    if (typed.isEmpty()) {
        QTest::keyClick(form_->Edit1, Qt::Key_Delete);
    } else {
        form_->Edit1->insert(typed);  // as pasted over the selection: one change
    }
    QCOMPARE(form_->Edit1->text(), shown);
    QCOMPARE(form_->State.ElementNo, element);
    QCOMPARE(form_->ComboBox1->currentIndex(), form_->State.ElementToName[element - 1]);
    QCOMPARE(form_->ComboBox2->currentIndex(), form_->State.ElementToSymbol[element - 1]);
    if (element == 7) CheckShows(7, u"Azot"_s, u"N"_s);
    if (element == 1) CheckShows(1, u"Wodór"_s, u"H"_s);
}

void SelectionTest::upDownStopsAtTheEnds() {
    QToolButton* up = form_->UpDown1->UpButton();
    QToolButton* down = form_->UpDown1->DownButton();
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(form_->Edit1->text(), u"1"_s);
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(form_->Edit1->text(), u"3"_s);
    CheckShows(3, u"Lit"_s, u"Li"_s);
    form_->Edit1->setText(u"98"_s);
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(form_->Edit1->text(), u"99"_s);
    CheckShows(99, u"Einstein"_s, u"Es"_s);
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(form_->Edit1->text(), u"98"_s);
}

void SelectionTest::listsKeepInStep_data() {
    QTest::addColumn<bool>("byName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("other");
    QTest::newRow("Skand") << true << u"Skand"_s << u"21"_s << u"Sc"_s;
    QTest::newRow("Sc") << false << u"Sc"_s << u"21"_s << u"Skand"_s;
    QTest::newRow("Se") << false << u"Se"_s << u"34"_s << u"Selen"_s;
}

void SelectionTest::listsKeepInStep() {
    QFETCH(bool, byName);
    QFETCH(QString, typed);
    QFETCH(QString, number);
    QFETCH(QString, other);
    QComboBox* list = byName ? form_->ComboBox1 : form_->ComboBox2;
    QComboBox* otherList = byName ? form_->ComboBox2 : form_->ComboBox1;
    list->setFocus();
    QTest::keyClicks(list, typed);  // keyboard search picks the entry as a person would
    QCOMPARE(list->currentText(), typed);
    QCOMPARE(form_->Edit1->text(), number);
    QCOMPARE(otherList->currentText(), other);
    QCOMPARE(form_->State.ElementNo, number.toInt());
}

void SelectionTest::pickingTheElementShownDoesNothing() {
    form_->Edit1->setText(u"7"_s);
    form_->State.SpectrumMode = true;
    int reads = 0;
    platform::SetReadFaultHook([&reads] { ++reads; });
    testing_support::PaintCounter paints(form_->Client);
    emit form_->ComboBox1->activated(form_->ComboBox1->currentIndex());
    emit form_->ComboBox2->activated(form_->ComboBox2->currentIndex());
    QCOMPARE(reads, 0);
    QCOMPARE(paints.paints, 0);
    QCOMPARE(form_->State.ElementNo, 7);
}

void SelectionTest::viewIsResetByUnitAndRangeButton() {
    form_->State.ViewLo = 500;
    form_->State.ViewHi = 510;
    windows_->options->SetScaleUnits(1);
    form_->State.UnitSuffix = state::kUnitAngstroms;
    form_->Edit1->setText(u"7"_s);
    QCOMPARE(form_->State.ViewLo, 3800.0);
    QCOMPARE(form_->State.ViewHi, 7800.0);
    QCOMPARE(form_->State.FullLo, 3925.0);
    QCOMPARE(form_->State.FullHi, 7075.0);

    QTest::mouseClick(form_->RxSpeedButton2, Qt::LeftButton);
    form_->Edit1->setText(u"21"_s);
    QCOMPARE(form_->State.ViewLo, form_->State.FullLo);
    QCOMPARE(form_->State.ViewHi, form_->State.FullHi);
    QCOMPARE(form_->State.FullHi, 3911.81 + 0.025 * 5);
}

void SelectionTest::repaintsOnlyInElementModeWithAutoRepaint() {
    testing_support::PaintCounter paints(form_->Client);
    form_->Edit1->setText(u"7"_s);  // rainbow mode: the view is reset, nothing repainted
    QCOMPARE(paints.paints, 0);
    QCOMPARE(form_->State.ViewLo, 380.0);

    form_->State.SpectrumMode = true;
    form_->Edit1->setText(u"21"_s);
    QCOMPARE(paints.paints, 1);
    windows_->options->CheckBox3->setChecked(false);
    form_->Edit1->setText(u"1"_s);
    QCOMPARE(paints.paints, 1);
    QCOMPARE(form_->State.ElementNo, 1);
}

QTEST_MAIN(SelectionTest)
#include "test_selection.moc"
