/*
 * Drives the main window through a test driver and checks what the status line and the description
 * panel say as the pointer crosses the spectrum drawing area. A small catalogue of hydrogen lines
 * and one vacuum He II line is written once for the whole run. Each test then gets a fresh program
 * and main window, with the pointer first parked outside the window. Expected wavelengths follow
 * nm = 380 + x × 400 / 632, so column 316 gives 580.000 nm and column 1 gives 380.633 nm.
 * StatusAtPaint records the status text at each repaint of the drawing area, to check the order in
 * which text and drawing are updated during a drag.
 */
#include <QLocale>
#include <QtTest>

#include "render/Mapping.h"
#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/Windows.h"

using namespace Qt::StringLiterals;
using testing_support::FixtureLine;
namespace area = testing_support::area;

namespace {

// Column count of the drawing area; every column number in the tests is mapped through this width.
constexpr int kWidth = 632;

const QString kChooseElementText =
    u"Wybierz pierwiastek, typ linii pierwiastka, i kliknij 'Start'"_s;
const QString kInvitation =
    u"Możesz zaznaczyć i powiększyć ten wycinek w celu zwiększenia rozdzielczości."_s;

// Numbers are shown with the system's decimal separator; the expected texts are written with a
// point and take the system's separator here.
QString Number(const QString& text) {
    QString result = text;
    // Every point is replaced, so under a comma locale "580.000 nm" becomes "580,000 nm"; texts
    // such as "line is hazy" contain no point and pass unchanged.
    return result.replace(u'.', QLocale::system().decimalPoint());
}

// Records what the status line said whenever the drawing area was painted.
class StatusAtPaint : public QObject {
public:
    explicit StatusAtPaint(const testing_support::MainWindowDriver& window) : window_(window) {
        // The filter stays on the drawing area for the lifetime of this object, so it records only
        // the paints that happen while it exists.
        window.DrawingArea()->installEventFilter(this);
    }
    QStringList texts;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) texts.append(window_.Status());
        // Returning false lets the paint go ahead; the filter only observes.
        return false;
    }

private:
    // Held by reference, so the driver must outlive this recorder.
    const testing_support::MainWindowDriver& window_;
};

}  // namespace

// The wavelength and the lines under the pointer.
class InspectorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void statusLineShowsTheWavelengthUnderThePointer_data();
    void statusLineShowsTheWavelengthUnderThePointer();
    void edgesOfTheDrawingAreaChangeNothing();
    void pointerStopsTheEmblem();
    void describesASingleLine();
    void describesAColumnOfSeveralLines_data();
    void describesAColumnOfSeveralLines();
    void emptyColumnKeepsTheDescription();
    void stageAndVacuum();
    void angstroms();
    void logarithmicAxis();
    void rainbowDescribesNoLines();
    void rubberBandIsDrawnAfterTheTexts();

private:
    void Hover(int x);
    void Start();

    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    std::unique_ptr<testing_support::ProgramOnCatalogue> program_;
    std::unique_ptr<testing_support::MainWindowDriver> window_;
};

void InspectorTest::initTestCase() {
    // Columns come from truncation: 4340.40 Å gives (434.04 − 380) × 1.58 = 85.4, so column 85;
    // 4861.33 Å gives 167.7, so 167; 6562.79 Å gives 436.5, so 436; 4685.7 Å gives 139.9, so 139.
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(std::vector<FixtureLine>{
        // Columns of the 380 .. 780 nm view: H-alpha 436, the three near 486.133 nm 167, the six
        // near 434.04 nm 85.
        {"H", 1, 4340.40, 10},
        {"H", 1, 4340.41, 11},
        {"H", 1, 4340.42, 12},
        {"H", 1, 4340.43, 13},
        {"H", 1, 4340.44, 14},
        {"H", 1, 4340.45, 15},
        {"H", 1, 4861.30, 100},
        {"H", 1, 4861.33, 200},
        {"H", 1, 4861.36, 300},
        {"H", 1, 6562.79, 180, "h"},
        // He II at 468.57 nm, in vacuum: column 139.
        {"He", 2, 4685.7, 300, "", 'V'},
    });
}

void InspectorTest::init() {
    program_ = std::make_unique<testing_support::ProgramOnCatalogue>(catalogue_->Folder());
    window_ = std::make_unique<testing_support::MainWindowDriver>(*program_->windows.main);
    QVERIFY(window_->Show());
    // The pointer starts away from the window: a move to where it already is would be no move.
    QCursor::setPos(window_->Window().mapToGlobal(QPoint(-50, -50)));
    // Delivers the cursor move before the test begins, so the first Hover counts as a real move.
    QCoreApplication::processEvents();
}

void InspectorTest::cleanup() {
    // The driver wraps the program's main window, so it is released before the program.
    window_.reset();
    program_.reset();
}

void InspectorTest::Hover(int x) { window_->MoveTo(x); }

void InspectorTest::Start() { window_->Start(); }

void InspectorTest::statusLineShowsTheWavelengthUnderThePointer_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("text");
    QTest::newRow("middle") << 316 << u"580.000 nm"_s;
    QTest::newRow("first column") << 1 << u"380.633 nm"_s;
    QTest::newRow("last column") << kWidth - 1 << u"779.367 nm"_s;
    QTest::newRow("H-alpha") << 436 << u"655.949 nm"_s;
}

void InspectorTest::statusLineShowsTheWavelengthUnderThePointer() {
    QFETCH(int, x);
    QFETCH(QString, text);
    Hover(x);
    QCOMPARE(window_->Status(), Number(text));
    // Nothing has been started, so hovering changes only the wavelength and the panel keeps its
    // prompt to choose an element.
    QCOMPARE(window_->Description(), kChooseElementText);
}

void InspectorTest::edgesOfTheDrawingAreaChangeNothing() {
    Start();
    Hover(436);
    const QString description = window_->Description();
    QVERIFY(description.startsWith(u"1 linia"_s));
    window_->PointAt(u"AnimatedImage1"_s);
    QVERIFY(window_->EmblemAnimating());
    // Back over the first column: its entry shows the drawing area's own hint.
    window_->MoveTo(0, area::kSpectrumRow + 1);
    QVERIFY(window_->EmblemAnimating());
    // Puts a marker into the status line so that any later write to it shows up.
    window_->MarkStatus(u"-"_s);

    // Column 0 leaves the status, the description and the emblem animation all as they were.
    Hover(0);
    QCOMPARE(window_->Status(), u"-"_s);
    QCOMPARE(window_->Description(), description);
    QVERIFY(window_->EmblemAnimating());

    // The width itself and beyond can only be reached while the button is held.
    window_->PressAt(300);
    window_->MarkStatus(u"-"_s);
    // During a drag, the width itself, points beyond it, negative x and column 0 all leave the
    // marker in place.
    for (int x : {kWidth, kWidth + 40, -5, 0}) {
        window_->MoveTo(x);
        QCOMPARE(window_->Status(), u"-"_s);
    }
    QVERIFY(window_->EmblemAnimating());
    window_->MoveTo(kWidth - 1);
    QCOMPARE(window_->Status(), Number(u"779.367 nm"_s));
    // The first real column reached stops the emblem.
    QVERIFY(!window_->EmblemAnimating());
    window_->MoveTo(1);
    QCOMPARE(window_->Status(), Number(u"380.633 nm"_s));
    window_->ReleaseAt(1);
}

void InspectorTest::pointerStopsTheEmblem() {
    window_->PointAt(u"AnimatedImage1"_s);
    // Waits until the animation has moved past frame 0, so the later reset to frame 0 can actually
    // be seen.
    QTRY_VERIFY(window_->EmblemFrame() > 0);
    Hover(200);
    QVERIFY(!window_->EmblemAnimating());
    QCOMPARE(window_->EmblemFrame(), 0);
}

void InspectorTest::describesASingleLine() {
    Start();
    QCOMPARE(window_->Description(),
             u"Najedź na jedną z widocznych linii spektralnych w celu uzyskania dalszych "
             u"informacji"_s);
    Hover(436);
    QCOMPARE(window_->Status(), Number(u"655.949 nm"_s));
    QCOMPARE(window_->Description(),
             Number(u"1 linia spektralna pierwiastka niezjonizowanego o względnym natężeniu 180\n"
                    u"Długość fali tej linii w powietrzu wynosi 656.279 nm\n"
                    u"Dodatkowe informacje:\n"
                    u"line is hazy\n"_s));
}

void InspectorTest::describesAColumnOfSeveralLines_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("text");
    // The three lines near 486 nm sum to 100 + 200 + 300 = 600.
    QTest::newRow("three") << 167 << u"3 linie spektralne o względnej sumie natężeń 600\n"_s;
    // The six lines near 434 nm sum to 10 + 11 + … + 15 = 75.
    QTest::newRow("six") << 85 << u"6 linii spektralnych o względnej sumie natężeń 75\n"_s;
}

void InspectorTest::describesAColumnOfSeveralLines() {
    QFETCH(int, x);
    QFETCH(QString, text);
    Start();
    Hover(x);
    QCOMPARE(window_->Description(), text + kInvitation);
}

void InspectorTest::emptyColumnKeepsTheDescription() {
    Start();
    Hover(436);
    const QString description = window_->Description();
    // Column 300 holds no line, so only the wavelength changes and the description stays.
    Hover(300);
    QCOMPARE(window_->Status(), Number(u"569.873 nm"_s));
    QCOMPARE(window_->Description(), description);
    Hover(167);
    QVERIFY(window_->Description().startsWith(u"3 linie"_s));
}

void InspectorTest::stageAndVacuum() {
    window_->TypeNumber(u"2"_s);
    window_->SetStage(2, true);
    Start();
    Hover(139);
    // The 'V' flag makes the text say vacuum, and 4685.7 Å is written as 468.57 nm with no padded
    // decimals.
    QCOMPARE(window_->Description(),
             Number(u"1 linia spektralna pierwiastka zjonizowanego o względnym natężeniu 300\n"
                    u"Długość fali tej linii w próżni wynosi 468.57 nm\n"_s));
}

void InspectorTest::angstroms() {
    window_->SwitchUnit();
    Start();
    Hover(436);
    // Same column 436 as in nm, with the value scaled by ten: 655.949 nm becomes 6559.494 Å.
    QCOMPARE(window_->Status(), Number(u"6559.494 Å"_s));
    QVERIFY(window_->Description().contains(Number(u" wynosi 6562.79 Å\n"_s)));
    Hover(316);
    QCOMPARE(window_->Status(), Number(u"5800.000 Å"_s));
}

void InspectorTest::logarithmicAxis() {
    Start();
    window_->NextAxis();
    QVERIFY(window_->LogScale());
    // H-alpha stands in column 544 of the decimal axis.
    Hover(544);
    const render::TAxisView view{380.0, 780.0, kWidth, true, render::kDecimalLog};
    // On the log axis the expected status is computed with the same mapping and view rather than
    // written out; the range check only confirms that column 544 lies near H-alpha.
    const double w = render::PointerWavelength(view, 544);
    QVERIFY(w > 655.0 && w < 657.0);
    QCOMPARE(window_->Status(), Number(QString::number(w, 'f', 3) + u" nm"_s));
    QVERIFY(window_->Description().contains(Number(u" wynosi 656.279 nm\n"_s)));
}

// Over the rainbow the column table still holds the last element's lines, which are not shown:
// the wavelength is given, the lines are not described.
void InspectorTest::rainbowDescribesNoLines() {
    Start();
    window_->Rainbow();
    QVERIFY(!window_->ElementMode());
    // The column table still counts the H-alpha line at 436 even though the rainbow is shown.
    QCOMPARE(window_->ColumnLines(436).Count, 1);
    Hover(436);
    QCOMPARE(window_->Status(), Number(u"655.949 nm"_s));
    QCOMPARE(window_->Description(), kChooseElementText);
    Hover(167);
    QCOMPARE(window_->Description(), kChooseElementText);

    // Back to the element: described again.
    Start();
    Hover(436);
    QVERIFY(window_->Description().startsWith(u"1 linia"_s));
}

void InspectorTest::rubberBandIsDrawnAfterTheTexts() {
    Start();
    window_->PressAt(400);
    StatusAtPaint seen(*window_);
    window_->MoveTo(436);
    // Exactly one repaint happens during the move, and by then the status already shows the new
    // wavelength.
    QCOMPARE(seen.texts, QStringList{Number(u"655.949 nm"_s)});
    QVERIFY(window_->Description().startsWith(u"1 linia"_s));
    window_->ReleaseAt(436);
    // The selection runs from the press column to the release column.
    QCOMPARE(window_->CurrentSelection().startX, 400.0);
    QCOMPARE(window_->CurrentSelection().endX, 436.0);
}

QTEST_MAIN(InspectorTest)
#include "test_inspector.moc"
