/*
 * Qt Test cases for the level diagram window and for absorption by levels in the comparison
 * window. The data comes from a three-line sodium catalogue with no levels file, a hydrogen
 * catalogue written by the catalogue tool with "--hydrogenic", and a full catalogue with levels,
 * whose case skips when none is configured. Mouse sends synthetic events straight to a widget, and
 * ClickAt pairs a press with a release. OpenLevels triggers the menu command, waits until
 * PoziomyForm is exposed and repaints its picture, so the canvas reflects the current settings
 * before a case reads it.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <sstream>

#include "catalog/CatalogTool.h"
#include "render/LevelDiagram.h"
#include "render/Mapping.h"
#include "render/Picture.h"
#include "support/CatalogFixture.h"
#include "support/ComparisonFixture.h"
#include "support/Driver.h"
#include "ui/SpectrumView.h"
#include "ui/compare/PorownanieForm.h"
#include "ui/levels/PoziomyForm.h"
#include "ui/main/GlownaForma.h"
#include "view/Comparison.h"
#include "view/LightSources.h"

using namespace Qt::StringLiterals;
using testing_support::FixtureLine;
using testing_support::StripRow;
using testing_support::VisibleColumn;

namespace {

void Mouse(QWidget* picture, QEvent::Type type, QPoint at) {
    // A move carries no button; a press has the left button held in buttons, and a release names
    // the left button but leaves buttons empty, since buttons describe the state after the event.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    // The global point comes from the widget, so handlers that use either coordinate agree.
    QMouseEvent event(type, at, picture->mapToGlobal(at), button, buttons, Qt::NoModifier);
    // sendEvent delivers the event at once, so its effects are visible when Mouse returns.
    QApplication::sendEvent(picture, &event);
}

void ClickAt(QWidget* picture, QPoint at) {
    Mouse(picture, QEvent::MouseButtonPress, at);
    Mouse(picture, QEvent::MouseButtonRelease, at);
}

}  // namespace

// The absorption by levels in the comparison window and the level diagram.
class LevelWindowTest : public testing_support::ComparisonFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void theMenuOffersTheWindowWithItsShortcut();
    void withoutLevelsTheAbsorptionSaysWhatItCannotKnow();
    void hydrogenDiagramOnTheComputedCatalogue();
    void sodiumDarkNeonClearAndTheClickedLineOnTheDiagram();

private:
    void Open(const std::string& folder) { StartProgram(folder); }
    // Returns nullptr if the menu did not create PoziomyForm or it never became exposed; the
    // repaint then redraws the picture before the caller reads it.
    TPoziomyForm* OpenLevels() {
        main_->MenuItem(u"LevelsCommand"_s)->trigger();
        if (!PoziomyForm || !QTest::qWaitForWindowExposed(PoziomyForm)) return nullptr;
        PoziomyForm->Picture->repaint();
        return PoziomyForm;
    }
    // The rainbow colour under a given strip, masked to the canvas's format without the flag byte.
    render::TColor Rainbow(int strip, int x) const {
        return render::RainbowColumnColour(compare_->StripSettings(strip), x) & 0xFFFFFF;
    }
    render::TColor At(int strip, int x) const {
        return compare_->Canvas().Pixels(x, StripRow(*compare_, strip));
    }
};

void LevelWindowTest::initTestCase() {
    // Three sodium lines and no levels file, so absorption cannot use levels.
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(std::vector<FixtureLine>{
        {"Na", 1, 5688.205, 7}, {"Na", 1, 5889.95, 1000, "P"}, {"Na", 1, 5895.924, 500, "P"}});
}

// Ending the program after each case closes every window it opened.
void LevelWindowTest::cleanup() { EndProgram(); }

void LevelWindowTest::theMenuOffersTheWindowWithItsShortcut() {
    Open(catalogue_->Folder());
    QAction* action = main_->MenuItem(u"LevelsCommand"_s);
    QVERIFY(action);
    // The mnemonic '&' is removed and only the part before a tab is kept.
    QCOMPARE(QString(action->text()).remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0),
             u"Poziomy energetyczne"_s);
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), u"Ctrl+Shift+E"_s);
    // The shortcut itself must open the window, not only be listed.
    main_->PressShortcut(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(PoziomyForm && PoziomyForm->isVisible());
    // A line shown from elsewhere while the window is closed opens nothing.
    PoziomyForm->close();
    ShowLineOnLevelDiagram(11, '1', 5889.95, true);
    QVERIFY(!PoziomyForm->isVisible());
    EndProgram();
    // The form pointer is cleared when the program ends.
    QVERIFY(!PoziomyForm);  // the window goes with the main window
}

void LevelWindowTest::withoutLevelsTheAbsorptionSaysWhatItCannotKnow() {
    Open(catalogue_->Folder());
    main_->PickName(u"Sód"_s);
    main_->Start();
    QVERIFY(OpenComparison());
    // The gas choice is disabled in emission.
    QVERIFY(!compare_->GazCombo->isEnabled());
    Click(compare_->AbsorpcjaButton);
    QVERIFY(compare_->GazCombo->isEnabled());
    QCOMPARE(compare_->GazCombo->currentText(), u"zimny gaz (poziom podstawowy)"_s);
    // The strongest lines stand in, and the status line says why.
    QVERIFY(At(0, VisibleColumn(588.995)) != Rainbow(0, VisibleColumn(588.995)));
    QVERIFY2(compare_->StatusLine->text().contains(u"brak pliku levels.dat obok katalogu"_s),
             qPrintable(compare_->StatusLine->text()));
    Click(compare_->WszystkieBox);
    // Choosing every line disables the gas choice again.
    QVERIFY(!compare_->GazCombo->isEnabled());

    TPoziomyForm* levels = OpenLevels();
    QVERIFY(levels && levels->isVisible());
    QCOMPARE(levels->windowTitle(), u"Poziomy energetyczne"_s);
    QVERIFY2(levels->StatusLine->text().startsWith(u"brak pliku levels.dat obok katalogu"_s),
             qPrintable(levels->StatusLine->text()));
    // Without levels the diagram has no arrows.
    QVERIFY(levels->Diagram().Arrows.empty());
}

void LevelWindowTest::hydrogenDiagramOnTheComputedCatalogue() {
    testing_support::TempFolder folder;
    std::ostringstream out, err;
    QCOMPARE(
        catalog_builder::RunCatalogTool({"--hydrogenic", folder.File("catalog.dat")}, out, err), 0);
    Open(folder.Path());
    TPoziomyForm* levels = OpenLevels();
    QVERIFY(levels);
    // First element and stage, range 380–700 nm, then a repaint so Diagram() holds the new state.
    levels->PierwiastekCombo->setCurrentIndex(0);
    levels->StopienCombo->setCurrentIndex(0);
    levels->OdSpin->setValue(380.0);
    levels->DoSpin->setValue(700.0);
    levels->Picture->repaint();
    const render::TLevelDiagram& diagram = levels->Diagram();
    QVERIFY(diagram.LimitKnown);
    // The ionisation limit is 13.598 eV to within 2 meV.
    QVERIFY(qAbs(diagram.TopEv - 13.598) < 0.002);
    QVERIFY(diagram.Levels.size() >= 4);
    // For n = 1 to 4 these are 13.5984 × (1 − 1/n²): n = 2 gives 10.1988 eV, n = 3 gives 12.0875
    // eV.
    const double expected[] = {0.0, 10.1988, 12.0875, 12.7485};
    for (int n = 1; n <= 4; ++n)
        QVERIFY(qAbs(diagram.Levels[static_cast<std::size_t>(n - 1)].Ev - expected[n - 1]) < 0.001);
    // Balmer lines from Hα at 656 nm down to Hη at 383.5 nm fall inside 380–700, seven in all; the
    // next, near 379.8 nm, falls outside.
    QCOMPARE(diagram.Arrows.size(), std::size_t{7});  // Hα .. Hη (383.5 nm)
    // Each level a stroke across the plot, each arrow in its line's colour.
    const render::TCanvas& canvas = levels->Picture->Canvas();
    const int between = (diagram.Geometry.PlotLeft() + diagram.Geometry.PlotRight()) / 2;
    // An even midpoint is moved one column right: 300 becomes 301.
    const int x = between % 2 ? between : between + 1;
    bool levelSeen = false;
    // Up to 20 columns of the n = 2 level's row are scanned for silver.
    for (int dx = 0; dx < 20 && !levelSeen; ++dx)
        levelSeen = canvas.Pixels(x + dx, diagram.Levels[1].Y) == render::clSilver;
    QVERIFY(levelSeen);
    // Hovering an arrow names it; clicking it highlights it.
    const render::TDiagramArrow alpha = diagram.Arrows.back();
    const QPoint middle(alpha.X, (alpha.YLower + alpha.YUpper) / 2);
    Mouse(levels->Picture, QEvent::MouseMove, middle);
    QVERIFY2(levels->OpisLabel->text().startsWith(u"Wodór (H) I, 656,"_s),
             qPrintable(levels->OpisLabel->text()));
    QVERIFY(levels->OpisLabel->text().contains(u"n = 2 (10,199 eV) → n = 3 (12,088 eV)"_s));
    ClickAt(levels->Picture, middle);
    QCOMPARE(levels->Diagram().Highlighted, static_cast<int>(diagram.Arrows.size()) - 1);
    // Copied as shown.
    QGuiApplication::clipboard()->clear();
    levels->KopiujButton->click();
    // The copied image has the canvas's size.
    QCOMPARE(QGuiApplication::clipboard()->image().size(), canvas.Image().size());
    QCOMPARE(levels->StatusLine->text(), u"Obraz poziomów skopiowano do schowka."_s);
}

void LevelWindowTest::sodiumDarkNeonClearAndTheClickedLineOnTheDiagram() {
    const std::string& full = testing_support::FullCatalogueWithLevels();
    if (full.empty()) QSKIP(testing_support::kNoLevelList);
    Open(full.substr(0, full.rfind('/')));
    main_->PickName(u"Sód"_s);
    main_->Start();
    QVERIFY(OpenComparison());
    // A second strip is added and set to neon.
    AddStrips(1);
    Pick(1, u"Neon"_s);
    Click(compare_->AbsorpcjaButton);
    const int d1 = VisibleColumn(589.5924), d2 = VisibleColumn(588.995);
    QVERIFY(At(0, d1) != Rainbow(0, d1));
    QVERIFY(At(0, d2) != Rainbow(0, d2));
    // Every neon column equals the rainbow, so neon darkens nothing here.
    for (int x = 0; x < view::TStackLayout::kWidth; ++x) QCOMPARE(At(1, x), Rainbow(1, x));
    // A warm gas absorbs from 3p too: sodium's 568.8 nm line (3p → 4d) darkens.
    const int warm = VisibleColumn(568.8205);
    QCOMPARE(At(0, warm), Rainbow(0, warm));
    // Choosing the warm gas darkens the 568.8 nm line from 3p.
    compare_->GazCombo->setCurrentIndex(compare_->GazCombo->findText(u"ciepły gaz (do 4 eV)"_s));
    QVERIFY(At(0, warm) != Rainbow(0, warm));
    // Index 0 is the cold gas, restored so the checks below start from ground-state absorption.
    compare_->GazCombo->setCurrentIndex(0);

    // The inspector names the transition.
    Mouse(compare_->Picture, QEvent::MouseMove, QPoint(d2, StripRow(*compare_, 0)));
    QVERIFY2(compare_->OpisLabel->text().contains(
                 u"przejście 2p6.3s 2S, J = 1/2 (0,000 eV) → 2p6.3p 2P*, J = 3/2 (2,104 eV)"_s),
             qPrintable(compare_->OpisLabel->text()));

    // A click on D2 highlights its arrow, from 3s up to 3p.
    TPoziomyForm* levels = OpenLevels();
    QVERIFY(levels);
    // A click on D2 chooses sodium, element 11, in the level window.
    ClickAt(compare_->Picture, QPoint(d2, StripRow(*compare_, 0)));
    QCOMPARE(levels->PierwiastekCombo->currentData().toInt(), 11);
    const render::TLevelDiagram& diagram = levels->Diagram();
    QVERIFY(diagram.Highlighted >= 0);
    const render::TDiagramArrow& arrow =
        diagram.Arrows[static_cast<std::size_t>(diagram.Highlighted)];
    QCOMPARE(QString::fromStdString(arrow.Levels.Lower.Term), u"2p6.3s 2S"_s);
    QCOMPARE(QString::fromStdString(arrow.Levels.Upper.Term), u"2p6.3p 2P*"_s);
    // The arrow's lower end lies at the plot's bottom, where the 0 eV ground level is drawn.
    QCOMPARE(arrow.YLower, diagram.Geometry.PlotBottom());
    QVERIFY(levels->OpisLabel->text().contains(u"588,995 nm"_s));

    // The Sun's photosphere is a hot gas: its preset keeps the Fraunhofer lines, Hα among them,
    // though they start from excited levels, and says so.
    compare_->ApplyLightSource(static_cast<int>(view::LightSources().size()) - 1);
    QCOMPARE(compare_->GazCombo->currentText(), u"gorąca fotosfera (linie najsilniejsze)"_s);
    const int alpha = VisibleColumn(656.2852);
    QVERIFY(At(0, alpha) != Rainbow(0, alpha));
    QVERIFY2(compare_->StatusLine->text().contains(u"fotosfera gwiazdy to gorący gaz"_s),
             qPrintable(compare_->StatusLine->text()));
    compare_->GazCombo->setCurrentIndex(0);
    // Back on the cold gas, Hα, which starts from an excited level, no longer darkens.
    QCOMPARE(At(0, alpha), Rainbow(0, alpha));
}

QTEST_MAIN(LevelWindowTest)
#include "test_level_window.moc"
