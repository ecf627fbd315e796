// A repaint redraws the drawing area from the state and leaves the controls around it alone;
// a control repaints itself when its own state changes.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QtTest>

#include "platform/widgets/FlatButton.h"
#include "platform/widgets/RepeatButton.h"
#include "support/CatalogFixture.h"
#include "support/Hooks.h"
#include "support/PaintCounter.h"
#include "support/Windows.h"
#include "ui/main/ClientArea.h"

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
    TGlownaForma* form_ = nullptr;
};

void RepaintTest::initTestCase() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(
        std::vector<FixtureLine>{{"H", 1, 4861.33, 80}, {"H", 1, 6562.79, 180}});
}

void RepaintTest::init() {
    program_ = std::make_unique<testing_support::ProgramOnCatalogue>(catalogue_->Folder());
    form_ = program_->windows.main.get();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    QTest::qWait(20);  // the first paints of the window behind us
}

void RepaintTest::cleanup() { program_.reset(); }

void RepaintTest::repaintRedrawsOnlyTheDrawingArea_data() {
    QTest::addColumn<bool>("element");
    QTest::newRow("rainbow") << false;
    QTest::newRow("element") << true;
}

void RepaintTest::repaintRedrawsOnlyTheDrawingArea() {
    QFETCH(bool, element);
    if (element) QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
    QCOMPARE(form_->DrawingArea(), QRect(0, 66, 632, 132));
    QCoreApplication::processEvents();

    QWidget* controls[] = {form_->SpeedBar,   form_->Panel1,       form_->GroupBox1,
                           form_->GroupBox2,  form_->GroupBox3,    form_->CheckBox1,
                           form_->StatusLine, form_->ScLeftButton, form_->RxSpeedButton3};
    std::vector<std::unique_ptr<PaintCounter>> counters;
    for (QWidget* control : controls) counters.push_back(std::make_unique<PaintCounter>(control));
    PaintCounter client(form_->Client);

    // The drawing area is painted from the state at once: the canvas is cleared first, so what
    // shows afterwards was drawn by this repaint.
    form_->Canvas.Pen.Color = render::clBlack;
    for (int x = 0; x < 632; ++x) {
        form_->Canvas.MoveTo(x, 66);
        form_->Canvas.LineTo(x, 198);
    }
    form_->Repaint();
    QCOMPARE(client.paints, 1);
    QVERIFY(form_->Canvas.Image().pixel(436, 100) != qRgb(0, 0, 0));
    QVERIFY(form_->Canvas.Image().pixel(0, 166) != qRgb(0, 0, 0));  // the axis
    for (std::size_t i = 0; i < counters.size(); ++i)
        QVERIFY2(counters[i]->paints == 0, qPrintable(controls[i]->objectName()));
    // What the screen shows of the drawing area is the canvas.
    const QImage shown = form_->Client->grab(form_->DrawingArea()).toImage();
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
             form_->Canvas.Image().copy(form_->DrawingArea()));
}

void RepaintTest::controlsThatChangeStillRepaint() {
    // Start paints the element: the status line's new text shows without a repaint of its own.
    QCoreApplication::processEvents();
    PaintCounter status(form_->StatusLine);
    form_->SetStatusText(u"Skanowanie"_s);
    QCoreApplication::processEvents();
    const int statusBefore = status.paints;
    QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(form_->StatusText(), u"OK."_s);
    QVERIFY(status.paints > statusBefore);
}

QTEST_MAIN(RepaintTest)
#include "test_repaint.moc"
