#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <set>

#include "measure/Spectrum.h"
#include "render/Mapping.h"
#include "render/Picture.h"
#include "support/CatalogFixture.h"
#include "support/ComparisonFixture.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/Windows.h"
#include "ui/compare/PorownanieForm.h"
#include "view/Comparison.h"
#include "view/Inspector.h"
#include "view/MeasuredStrip.h"

using namespace Qt::StringLiterals;
using testing_support::FixtureLine;
using testing_support::MainWindowDriver;
using testing_support::PointAt;
using testing_support::VisibleColumn;

namespace {

// A row in the middle of the stack's strip at `row`, counted from the top of the stack.
int MiddleRow(int row) {
    const render::TBand band = view::TStackLayout{row + 1}.StripBand(row);
    return (band.Top + band.Bottom) / 2;
}

// The columns not black in the stack's strip at `row` (its first row, which no curve crosses).
std::set<int> LitColumns(const TPorownanieForm& compare, int row) {
    std::set<int> lit;
    const int y = view::TStackLayout{row + 1}.StripBand(row).Top;
    for (int x = 0; x < view::TStackLayout::kWidth; ++x) {
        if (compare.Canvas().Pixels(x, y) != render::clBlack) lit.insert(x);
    }
    return lit;
}

// A made-up lamp: a dim ground from 350 to 800 nm with narrow peaks at 435.8, 546.1 (the
// strongest) and 611 nm, sampled every 0.25 nm.
measure::Spectrum Lamp() {
    measure::Spectrum lamp;
    lamp.unit = measure::AxisUnit::Nanometre;
    for (double x = 350.0; x <= 800.0; x += 0.25) {
        double y = 5.0;
        for (const auto& [centre, height] :
             {std::pair{435.8, 600.0}, std::pair{546.1, 1000.0}, std::pair{611.0, 400.0}}) {
            y += height * std::exp(-0.5 * (x - centre) * (x - centre) / 0.36);
        }
        lamp.x.push_back(x);
        lamp.y.push_back(y);
    }
    return lamp;
}

// A colour as the canvas holds it: without the palette flag of a stroke colour.
render::TColor OnCanvas(render::TColor colour) { return colour & 0x00FFFFFFu; }

const QString kInvitation = u"Najedź na linię jednego z pasków, żeby przeczytać jej opis."_s;

}  // namespace

// The comparison window with the user's own measured spectrum as its top strip, and what users
// met in it: descriptions of removed strips, strips without a stage, closing it, its keys.
class CompareMeasuredTest : public testing_support::ComparisonFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void theMeasuredStripIsTheTopStrip();
    void itsBrightnessFollowsZoomAndUnit();
    void thePointerReadsTheMeasuredValue();
    void itCountsAmongTheEightAndCanBeRemoved();
    void aRemovedStripIsNoLongerDescribed();
    void aStripWithoutAStageSaysSo();
    void closingKeepsTheStripsViewAndMode();
    void wyczyscStartsAfresh();
    void theMainWindowsViewKeysWorkHere_data();
    void theMainWindowsViewKeysWorkHere();
    void theViewButtonsLetGoWhenTheViewLeavesThem();

private:
    // The program on the test catalogue, iron shown in the main window.
    void Open();
    // The measured strip's columns as the window's view, unit and axis give them.
    view::TMeasuredColumns ExpectedColumns(const measure::Spectrum& profile) const;
    void CheckMeasuredPixels(const measure::Spectrum& profile);
};

void CompareMeasuredTest::initTestCase() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(std::vector<FixtureLine>{
        {"H", 1, 4861.33, 80},
        {"H", 1, 6562.79, 180},
        {"Na", 1, 5889.95, 1000},
        {"Na", 1, 5895.924, 500},
        {"Fe", 1, 3000.0, 10},
        {"Fe", 1, 4045.81, 300},
        {"Fe", 1, 5269.54, 200},
        {"Fe", 2, 5018.44, 100},
        {"Fe", 1, 9000.0, 10},
    });
}

void CompareMeasuredTest::cleanup() { EndProgram(); }

void CompareMeasuredTest::Open() {
    StartProgram(catalogue_->Folder());
    main_->PickName(u"Żelazo"_s);
    main_->Start();
}

view::TMeasuredColumns CompareMeasuredTest::ExpectedColumns(
    const measure::Spectrum& profile) const {
    const render::TPictureSettings settings = compare_->ScaleSettings();
    return view::MeasuredColumns(profile, settings.View, settings.Angstroms);
}

void CompareMeasuredTest::CheckMeasuredPixels(const measure::Spectrum& profile) {
    const render::TPictureSettings settings = compare_->ScaleSettings();
    const view::TMeasuredColumns columns = ExpectedColumns(profile);
    const render::TColumnColours colours = view::MeasuredColumnColours(settings, columns);
    const render::TBand band = compare_->Layout().StripBand(0);
    for (int x = 0; x < view::TStackLayout::kWidth; ++x) {
        const auto column = static_cast<std::size_t>(x);
        QCOMPARE(compare_->Canvas().Pixels(x, band.Top), OnCanvas(colours[column]));
        QCOMPARE(compare_->Canvas().Pixels(x, band.Bottom - 1), OnCanvas(colours[column]));
        if (columns[column].Covered) {
            QCOMPARE(compare_->Canvas().Pixels(x, view::MeasuredCurveRow(columns[column], band)),
                     settings.ScaleColor);
        }
    }
}

void CompareMeasuredTest::theMeasuredStripIsTheTopStrip() {
    Open();
    QVERIFY(OpenComparison());
    const std::set<int> iron = LitColumns(*compare_, 0);
    QVERIFY(!iron.empty());

    compare_->SetMeasuredStrip(u"lampa.csv"_s, Lamp());
    QVERIFY(compare_->MeasuredStrip());
    QCOMPARE(compare_->StripCount(), 1);
    QCOMPARE(compare_->StackStripCount(), 2);
    QCOMPARE(compare_->Canvas().Height(), 2 * 56 + 32);
    QCOMPARE(compare_->Picture->height(), 2 * 56 + 32);
    // Its controls stand at the top, beside its strip, with the file's name.
    const TMeasuredStrip& measured = *compare_->MeasuredStrip();
    QCOMPARE(measured.NameLabel->text(), u"lampa.csv"_s);
    QVERIFY(measured.Controls->isVisible());
    QVERIFY(measured.Controls->geometry().bottom() < compare_->Strip(0).Controls->geometry().top());
    QVERIFY(measured.RemoveButton->isEnabled());
    QVERIFY(compare_->Strip(0).RemoveButton->isEnabled());
    // Its label in the scale's colour over it, the iron strip under it as it was.
    int labelled = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 2; y < 14; ++y)
            labelled += compare_->Canvas().Pixels(x, y) == render::clYellow ? 1 : 0;
    QVERIFY(labelled > 20);
    QCOMPARE(LitColumns(*compare_, 1), iron);
    // The peaks are lit, and so is the dim ground between them.
    const std::set<int> lit = LitColumns(*compare_, 0);
    QVERIFY(lit.count(VisibleColumn(435.8)) && lit.count(VisibleColumn(546.1)));
    QVERIFY(lit.count(VisibleColumn(500.0)));
    CheckMeasuredPixels(Lamp());
    QCOMPARE(compare_->StatusLine->text(), u"OK."_s);

    // Another spectrum takes its place.
    measure::Spectrum other = Lamp();
    for (double& y : other.y) y = 1.0;
    compare_->SetMeasuredStrip(u"inna.csv"_s, other);
    QCOMPARE(compare_->StackStripCount(), 2);
    QCOMPARE(compare_->MeasuredStrip()->NameLabel->text(), u"inna.csv"_s);
    QCOMPARE(compare_->MeasuredStrip()->FileName, u"inna.csv"_s);
    CheckMeasuredPixels(other);
}

void CompareMeasuredTest::itsBrightnessFollowsZoomAndUnit() {
    Open();
    QVERIFY(OpenComparison());
    const measure::Spectrum lamp = Lamp();
    compare_->SetMeasuredStrip(u"lampa.csv"_s, lamp);
    const int peak = VisibleColumn(546.1);
    const render::TBand band = compare_->Layout().StripBand(0);
    const render::TColumnColours colours =
        view::MeasuredColumnColours(compare_->ScaleSettings(), ExpectedColumns(lamp));
    QCOMPARE(compare_->Canvas().Pixels(peak, band.Top),
             OnCanvas(colours[static_cast<std::size_t>(peak)]));
    QCOMPARE(compare_->MeasuredStrip()->Columns[static_cast<std::size_t>(peak)].Level, 1.0);

    // Zoomed twice about the middle and scrolled: the peak moves and widens with the view.
    Click(compare_->PowiekszButton);
    Click(compare_->PowiekszButton);
    QVERIFY(compare_->View().Hi - compare_->View().Lo < 101.0);
    CheckMeasuredPixels(lamp);
    Click(compare_->PrawoButton);
    CheckMeasuredPixels(lamp);
    int brightest = 0;
    for (int x = 0; x < view::TStackLayout::kWidth; ++x)
        if (compare_->MeasuredStrip()->Columns[static_cast<std::size_t>(x)].Level == 1.0)
            brightest = x;
    const render::TAxisView zoomed = compare_->ScaleSettings().View;
    QVERIFY(render::PointerWavelength(zoomed, brightest) <= 546.1 + 1e-9);
    QVERIFY(render::PointerWavelength(zoomed, brightest + 1) > 546.1 - 0.25);

    // In ångströms the same columns, the same colours.
    const std::vector<render::TColor> before = [this] {
        std::vector<render::TColor> row;
        for (int x = 0; x < view::TStackLayout::kWidth; ++x)
            row.push_back(compare_->Canvas().Pixels(x, compare_->Layout().StripBand(0).Top));
        return row;
    }();
    main_->SwitchUnit();
    compare_->Repaint();
    QVERIFY(compare_->ScaleSettings().Angstroms);
    QVERIFY(compare_->View().Lo > 3000.0);
    CheckMeasuredPixels(lamp);
    for (int x = 0; x < view::TStackLayout::kWidth; ++x)
        QCOMPARE(compare_->Canvas().Pixels(x, compare_->Layout().StripBand(0).Top),
                 before[static_cast<std::size_t>(x)]);
}

void CompareMeasuredTest::thePointerReadsTheMeasuredValue() {
    Open();
    QVERIFY(OpenComparison());
    compare_->SetMeasuredStrip(u"lampa.csv"_s, Lamp());
    const int peak = VisibleColumn(546.1);
    PointAt(compare_->Picture, QPoint(peak, MiddleRow(0)));
    const double at = render::PointerWavelength(render::TAxisView{}, peak);
    QCOMPARE(compare_->StatusLine->text(), view::PointerText(at, u" nm"_s));
    const QString text = compare_->OpisLabel->text();
    QCOMPARE(text,
             view::MeasuredPointerText(
                 at, u" nm"_s, compare_->MeasuredStrip()->Columns[static_cast<std::size_t>(peak)]));
    QVERIFY2(
        text.startsWith(u"Twoje widmo, "_s + view::PointerText(at, u" nm"_s) + u": zmierzono "_s),
        qPrintable(text));
    QVERIFY2(text.endsWith(u"(100% najsilniejszego punktu)"_s), qPrintable(text));

    // The iron strip under it is described as before.
    const int line = VisibleColumn(526.954);
    PointAt(compare_->Picture, QPoint(line, MiddleRow(1)));
    QVERIFY2(compare_->OpisLabel->text().startsWith(u"Żelazo (Fe): "_s),
             qPrintable(compare_->OpisLabel->text()));

    // Where the profile does not reach, it says so.
    measure::Spectrum narrow = Lamp();
    narrow.x.resize(100);
    narrow.y.resize(100);  // 350 .. 374.75 nm
    compare_->SetMeasuredStrip(u"wąskie.csv"_s, narrow);
    PointAt(compare_->Picture, QPoint(316, MiddleRow(0)));
    QCOMPARE(compare_->OpisLabel->text(), u"Twoje widmo nie sięga 580.000 nm."_s);
}

void CompareMeasuredTest::itCountsAmongTheEightAndCanBeRemoved() {
    Open();
    QVERIFY(OpenComparison());
    compare_->SetMeasuredStrip(u"lampa.csv"_s, Lamp());
    AddStrips(6);
    QCOMPARE(compare_->StripCount(), 7);
    QCOMPARE(compare_->StackStripCount(), 8);
    QCOMPARE(compare_->Canvas().Height(), 8 * 56 + 32);
    QVERIFY(hooks_->boxes.isEmpty());
    Click(compare_->DodajButton);
    QCOMPARE(compare_->StackStripCount(), 8);
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"Uwaga"_s);
    QVERIFY(compare_->Strip(6).Controls->geometry().bottom() <=
            compare_->Picture->geometry().bottom());

    // Removed, it leaves room for an eighth element, which then leaves none for it.
    Click(compare_->MeasuredStrip()->RemoveButton);
    QVERIFY(!compare_->MeasuredStrip());
    QCOMPARE(compare_->StackStripCount(), 7);
    QCOMPARE(compare_->Canvas().Height(), 7 * 56 + 32);
    Click(compare_->DodajButton);
    QCOMPARE(compare_->StripCount(), 8);
    hooks_->boxes.clear();
    compare_->SetMeasuredStrip(u"lampa.csv"_s, Lamp());
    QVERIFY(!compare_->MeasuredStrip());
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().text,
             u"Można porównać najwyżej 8 widm naraz. Usuń jeden z pasków, żeby pokazać swoje "
             u"widmo."_s);

    // With the element strips removed the measured strip stays as the last; a new element strip
    // then starts from the main window.
    while (compare_->StripCount() > 1) Click(compare_->Strip(0).RemoveButton);
    compare_->SetMeasuredStrip(u"lampa.csv"_s, Lamp());
    Click(compare_->Strip(0).RemoveButton);
    QCOMPARE(compare_->StripCount(), 0);
    QCOMPARE(compare_->StackStripCount(), 1);
    QVERIFY(!compare_->MeasuredStrip()->RemoveButton->isEnabled());
    Click(compare_->MeasuredStrip()->RemoveButton);
    QVERIFY(compare_->MeasuredStrip());
    QCOMPARE(compare_->Canvas().Height(), 56 + 32);
    CheckMeasuredPixels(Lamp());
    Click(compare_->DodajButton);
    QCOMPARE(compare_->StripCount(), 1);
    QCOMPARE(compare_->Strip(0).ElementNo, 26);
    QVERIFY(!LitColumns(*compare_, 1).empty());
}

void CompareMeasuredTest::aRemovedStripIsNoLongerDescribed() {
    Open();
    QVERIFY(OpenComparison());
    Click(compare_->DodajButton);
    Pick(1, u"Sód"_s);
    compare_->SetMeasuredStrip(u"lampa.csv"_s, Lamp());
    QWidget* picture = compare_->Picture;
    const int iron = VisibleColumn(526.954);
    struct Case {
        const char* what;
        int row;  // of the stack, pointed at
        int x;
        bool removeMeasured;
        int removeStrip;  // element strip removed, or -1
        bool stillDescribed;
    };
    const Case cases[] = {
        {"sodium pointed, sodium removed", 2, 330, false, 1, false},
        {"iron pointed, sodium removed", 1, iron, false, 1, true},
        {"measured pointed, measured removed", 0, 316, true, -1, false},
        {"iron pointed, measured removed", 1, iron, true, -1, true},
    };
    for (const Case& c : cases) {
        // The strips as they were: iron, sodium and the measured spectrum.
        while (compare_->StripCount() > 1) compare_->RemoveStrip(1);
        Click(compare_->DodajButton);
        Pick(1, u"Sód"_s);
        compare_->SetMeasuredStrip(u"lampa.csv"_s, Lamp());
        PointAt(picture, QPoint(c.x, MiddleRow(c.row)));
        const QString described = compare_->OpisLabel->text();
        QVERIFY2(described != kInvitation, c.what);
        if (c.removeMeasured) {
            Click(compare_->MeasuredStrip()->RemoveButton);
        } else {
            Click(compare_->Strip(c.removeStrip).RemoveButton);
        }
        QCOMPARE(compare_->OpisLabel->text(), c.stillDescribed ? described : kInvitation);
    }
}

void CompareMeasuredTest::aStripWithoutAStageSaysSo() {
    Open();
    QVERIFY(OpenComparison());
    Click(compare_->DodajButton);
    Pick(1, u"Sód"_s);
    Click(compare_->Strip(1).StageBoxes[0]);  // stage I off: nothing ticked
    QCOMPARE(compare_->StatusLine->text(),
             u"Nie zaznaczono żadnego stopnia jonizacji: Sód (Na)."_s);
    Click(compare_->DodajButton);
    Pick(2, u"Wodór"_s);
    // The new strip took sodium's empty stages; hydrogen has no stage II line.
    Click(compare_->Strip(2).StageBoxes[1]);
    QCOMPARE(compare_->StatusLine->text(),
             u"Nie zaznaczono żadnego stopnia jonizacji: Sód (Na). Brak linii do wyświetlenia "
             u"w tym zakresie: Wodór (H)."_s);
    Click(compare_->Strip(1).StageBoxes[0]);
    Click(compare_->Strip(2).StageBoxes[0]);
    QCOMPARE(compare_->StatusLine->text(), u"OK."_s);
    // The strip's label says so too.
    Click(compare_->Strip(1).StageBoxes[0]);
    QCOMPARE(view::StripLabel(11, compare_->StripSettings(1).Stages), u"Sód (Na) —"_s);
}

void CompareMeasuredTest::closingKeepsTheStripsViewAndMode() {
    Open();
    QVERIFY(OpenComparison());
    compare_->SetMeasuredStrip(u"lampa.csv"_s, Lamp());
    AddStrips(6);
    Pick(3, u"Sód"_s);
    Click(compare_->PowiekszButton);
    Click(compare_->AbsorpcjaButton);
    compare_->NaswietlenieSlider->setValue(80);
    const view::TRange view = compare_->View();
    QCOMPARE(compare_->StackStripCount(), 8);

    // Esc, then ×: each time the command shows it again as it was, whatever the main window
    // shows meanwhile.
    for (const bool escape : {true, false}) {
        if (escape) {
            QTest::keyClick(compare_->KopiujButton, Qt::Key_Escape);
        } else {
            compare_->close();
        }
        QVERIFY(!compare_->isVisible());
        main_->PickName(u"Wodór"_s);
        main_->Start();
        QVERIFY(OpenComparison());
        QCOMPARE(compare_, PorownanieForm);
        QCOMPARE(compare_->StackStripCount(), 8);
        QCOMPARE(compare_->StripCount(), 7);
        QVERIFY(compare_->MeasuredStrip());
        QCOMPARE(compare_->MeasuredStrip()->NameLabel->text(), u"lampa.csv"_s);
        QCOMPARE(compare_->Strip(0).ElementNo, 26);
        QCOMPARE(compare_->Strip(3).ElementNo, 11);
        QCOMPARE(compare_->Strip(3).NameList->currentText(), u"Sód"_s);
        QCOMPARE(compare_->View().Lo, view.Lo);
        QCOMPARE(compare_->View().Hi, view.Hi);
        QVERIFY(compare_->AbsorpcjaButton->isChecked());
        QCOMPARE(compare_->NaswietlenieSlider->value(), 80);
        QCOMPARE(compare_->Canvas().Height(), 8 * 56 + 32);
        for (int i = 0; i < 7; ++i) QVERIFY(compare_->Strip(i).Controls->isVisible());
    }
}

void CompareMeasuredTest::wyczyscStartsAfresh() {
    Open();
    QVERIFY(OpenComparison());
    compare_->SetMeasuredStrip(u"lampa.csv"_s, Lamp());
    AddStrips(3);
    Click(compare_->PowiekszButton);
    Click(compare_->AbsorpcjaButton);
    main_->PickName(u"Sód"_s);
    main_->Start();
    QCOMPARE(compare_->WyczyscButton->text(), u"Wyczyść"_s);
    Click(compare_->WyczyscButton);
    QVERIFY(!compare_->MeasuredStrip());
    QCOMPARE(compare_->StackStripCount(), 1);
    QCOMPARE(compare_->Strip(0).ElementNo, 11);
    QVERIFY(compare_->EmisjaButton->isChecked());
    QCOMPARE(compare_->View().Lo, main_->View().lo);
    QCOMPARE(compare_->View().Hi, main_->View().hi);
    QCOMPARE(compare_->Canvas().Height(), 56 + 32);
    QCOMPARE(compare_->OpisLabel->text(), kInvitation);
    QCOMPARE(LitColumns(*compare_, 0), (std::set<int>{330, 331}));
}

void CompareMeasuredTest::theMainWindowsViewKeysWorkHere_data() {
    // Each key and the main window's button it stands for there.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::newRow("Ctrl++") << int(Qt::Key_Plus) << u"RxSpeedButton3"_s;
    QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << u"RxSpeedButton3"_s;
    QTest::newRow("Ctrl+-") << int(Qt::Key_Minus) << u"RxSpeedButton4"_s;
    QTest::newRow("Ctrl+Left") << int(Qt::Key_Left) << u"ScLeftButton"_s;
    QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << u"ScRightButton"_s;
    QTest::newRow("Ctrl+1") << int(Qt::Key_1) << u"RxSpeedButton1"_s;
    QTest::newRow("Ctrl+2") << int(Qt::Key_2) << u"RxSpeedButton2"_s;
}

void CompareMeasuredTest::theMainWindowsViewKeysWorkHere() {
    QFETCH(int, key);
    QFETCH(QString, button);
    Open();
    // Both windows off the visible band, so that every key has somewhere to go.
    main_->ZoomIn();
    main_->ScrollRight();
    QVERIFY(OpenComparison());
    QVERIFY(QTest::qWaitForWindowActive(compare_));
    QCOMPARE(compare_->View().Lo, main_->View().lo);
    QCOMPARE(compare_->View().Hi, main_->View().hi);
    const view::TRange start = compare_->View();

    // The key in the comparison, with the focus on a strip's list, does what the key's button
    // does in the main window.
    compare_->Strip(0).NameList->setFocus();
    QTest::keyClick(compare_->Strip(0).NameList, static_cast<Qt::Key>(key), Qt::ControlModifier);
    main_->Click(button);
    QVERIFY(compare_->View().Lo != start.Lo || compare_->View().Hi != start.Hi);
    QCOMPARE(compare_->View().Lo, main_->View().lo);
    QCOMPARE(compare_->View().Hi, main_->View().hi);
    QCOMPARE(compare_->Strip(0).ElementNo, 26);  // the list did not take the key
}

void CompareMeasuredTest::theViewButtonsLetGoWhenTheViewLeavesThem() {
    Open();
    QVERIFY(OpenComparison());
    Click(compare_->WidzialneButton);
    QVERIFY(compare_->WidzialneButton->isChecked());
    struct Step {
        QPushButton* TPorownanieForm::*button;
        bool visible;
        bool full;
    };
    const Step steps[] = {
        {&TPorownanieForm::PowiekszButton, false, false},
        {&TPorownanieForm::ZmniejszButton, true, false},  // back to 380..780 nm
        {&TPorownanieForm::LewoButton, false, false},
        {&TPorownanieForm::WidzialneButton, true, false},
        {&TPorownanieForm::PrawoButton, false, false},
        {&TPorownanieForm::PelneButton, false, true},
        {&TPorownanieForm::PowiekszButton, false, false},
    };
    int i = 0;
    for (const Step& step : steps) {
        Click(compare_->*step.button);
        QVERIFY2(compare_->WidzialneButton->isChecked() == step.visible,
                 qPrintable(QString::number(i)));
        QVERIFY2(compare_->PelneButton->isChecked() == step.full, qPrintable(QString::number(i)));
        ++i;
    }
    // Neither pressed, a strip added keeps the zoomed view.
    const view::TRange zoomed = compare_->View();
    Click(compare_->DodajButton);
    QCOMPARE(compare_->View().Lo, zoomed.Lo);
    QCOMPARE(compare_->View().Hi, zoomed.Hi);
}

QTEST_MAIN(CompareMeasuredTest)
#include "test_compare_measured.moc"
