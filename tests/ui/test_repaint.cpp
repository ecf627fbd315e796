// A repaint redraws the drawing area from the state and leaves the controls around it alone;
// a control repaints itself when its own state changes.

#include <QtTest>

#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/PaintCounter.h"
#include "support/Windows.h"

using namespace Qt::StringLiterals;
using testing_support::FixtureLine;
using testing_support::PaintCounter;

class RepaintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void repaintRedrawsOnlyTheDrawingArea_data();
    void repaintRedrawsOnlyTheDrawingArea();
    void controlsThatChangeStillRepaint();

private:
    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    std::unique_ptr<testing_support::ProgramOnCatalogue> program_;
    std::unique_ptr<testing_support::MainWindowDriver> form_;
};

void RepaintTest::initTestCase() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(
        std::vector<FixtureLine>{{"H", 1, 4861.33, 80}, {"H", 1, 6562.79, 180}});
}

void RepaintTest::init() {
    program_ = std::make_unique<testing_support::ProgramOnCatalogue>(catalogue_->Folder());
    form_ = std::make_unique<testing_support::MainWindowDriver>(*program_->windows.main);
    QVERIFY(form_->Show());
    QTest::qWait(20);  // the first paints of the window behind us
}

void RepaintTest::cleanup() {
    form_.reset();
    program_.reset();
}

void RepaintTest::repaintRedrawsOnlyTheDrawingArea_data() {
    QTest::addColumn<bool>("element");
    QTest::newRow("rainbow") << false;
    QTest::newRow("element") << true;
}

void RepaintTest::repaintRedrawsOnlyTheDrawingArea() {
    QFETCH(bool, element);
    if (element) form_->Start();
    QCOMPARE(form_->DrawingAreaRect(), QRect(0, 66, 632, 132));
    QCoreApplication::processEvents();

    const char* const names[] = {"SpeedBar",   "Panel1",       "GroupBox1",
                                 "GroupBox2",  "GroupBox3",    "CheckBox1",
                                 "StatusLine", "ScLeftButton", "RxSpeedButton3"};
    std::vector<std::unique_ptr<PaintCounter>> counters;
    for (const char* name : names) {
        counters.push_back(std::make_unique<PaintCounter>(form_->Control(QLatin1String(name))));
    }
    PaintCounter client(form_->DrawingArea());

    // The drawing area is painted from the state at once: the canvas is cleared first, so what
    // shows afterwards was drawn by this repaint.
    form_->BlackenPicture();
    form_->RepaintDrawingArea();
    QCOMPARE(client.paints, 1);
    QVERIFY(form_->Picture().pixel(436, 100) != qRgb(0, 0, 0));
    QVERIFY(form_->Picture().pixel(0, 166) != qRgb(0, 0, 0));  // the axis
    for (std::size_t i = 0; i < counters.size(); ++i) QVERIFY2(counters[i]->paints == 0, names[i]);
    // What the screen shows of the drawing area is the canvas.
    const QImage shown = form_->DrawingArea()->grab(form_->DrawingAreaRect()).toImage();
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
             form_->Picture().copy(form_->DrawingAreaRect()));
}

void RepaintTest::controlsThatChangeStillRepaint() {
    // Start paints the element: the status line's new text shows without a repaint of its own.
    QCoreApplication::processEvents();
    PaintCounter status(form_->Control(u"StatusLine"_s));
    form_->MarkStatus(u"Skanowanie"_s);
    QCoreApplication::processEvents();
    const int statusBefore = status.paints;
    form_->Start();
    QCoreApplication::processEvents();
    QCOMPARE(form_->Status(), u"OK."_s);
    QVERIFY(status.paints > statusBefore);
}

QTEST_MAIN(RepaintTest)
#include "test_repaint.moc"
