// The description box repaints itself alone when its text changes, and the window shows the same
// pixels as when the box was a transparent label painted over the group box behind it.

#include <QGroupBox>
#include <QScreen>
#include <QtTest>

#include "platform/widgets/DescriptionLabel.h"
#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/PaintCounter.h"
#include "support/Windows.h"

using namespace Qt::StringLiterals;
using testing_support::FixtureLine;
using testing_support::PaintCounter;

namespace {

// The window as the screen shows it: the pixels its paints left there.
QImage OnScreen(QWidget& window) { return window.screen()->grabWindow(window.winId()).toImage(); }

// The number of pixels that differ, for a readable failure.
int Differences(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

}  // namespace

class DescriptionBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aNewTextRepaintsTheBoxAlone();
    void samePixelsAsATransparentLabel_data();
    void samePixelsAsATransparentLabel();

private:
    // Repaints the box at once, opaque (its own background) or transparent (the widgets behind it
    // painted first, its text over them), and gives what the screen shows.
    QImage Repainted(bool opaque);

    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    std::unique_ptr<testing_support::ProgramOnCatalogue> program_;
    std::unique_ptr<testing_support::MainWindowDriver> window_;
    platform::DescriptionLabel* box_ = nullptr;
    int boxPaints_ = 0;
    int groupBoxPaints_ = 0;
};

void DescriptionBoxTest::initTestCase() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(std::vector<FixtureLine>{
        {"H", 1, 4340.47, 90},
        {"H", 1, 4861.33, 80, "h"},
        {"H", 1, 4861.36, 300},
        {"H", 1, 6562.79, 180, "h"},
    });
}

void DescriptionBoxTest::init() {
    program_ = std::make_unique<testing_support::ProgramOnCatalogue>(catalogue_->Folder());
    window_ = std::make_unique<testing_support::MainWindowDriver>(*program_->windows.main);
    QVERIFY(window_->Show());
    box_ = window_->Window().findChild<platform::DescriptionLabel*>(u"RxLabel1"_s);
    QVERIFY(box_);
    QVERIFY(box_->testAttribute(Qt::WA_OpaquePaintEvent));
    window_->Start();
}

void DescriptionBoxTest::cleanup() {
    window_.reset();
    program_.reset();
}

QImage DescriptionBoxTest::Repainted(bool opaque) {
    box_->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    PaintCounter box(box_);
    PaintCounter groupBox(box_->parentWidget());
    box_->repaint();
    boxPaints_ = box.paints;
    groupBoxPaints_ = groupBox.paints;
    return OnScreen(window_->Window());
}

void DescriptionBoxTest::aNewTextRepaintsTheBoxAlone() {
    window_->MoveTo(436);
    QVERIFY(window_->Description().startsWith(u"1 linia"_s));
    QCoreApplication::processEvents();

    PaintCounter box(box_);
    PaintCounter groupBox(box_->parentWidget());
    PaintCounter panel(box_->parentWidget()->parentWidget());
    window_->MoveTo(167);
    QVERIFY(window_->Description().startsWith(u"2 linie"_s));
    QTRY_VERIFY(box.paints > 0);
    QCoreApplication::processEvents();
    QCOMPARE(groupBox.paints, 0);
    QCOMPARE(panel.paints, 0);

    // What the box's repaint alone left on the screen is what the box shows transparent, over the
    // group box painted behind it.
    const QImage afterMove = OnScreen(window_->Window());
    QCOMPARE(afterMove.size(), window_->Window().size());
    const QImage transparent = Repainted(false);
    QCOMPARE(Differences(afterMove, transparent), 0);
}

void DescriptionBoxTest::samePixelsAsATransparentLabel_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("invitation") << 0 << true;
    QTest::newRow("one line") << 436 << true;
    QTest::newRow("several lines") << 167 << true;
    QTest::newRow("window disabled") << 436 << false;
}

void DescriptionBoxTest::samePixelsAsATransparentLabel() {
    QFETCH(int, x);
    QFETCH(bool, enabled);
    if (x > 0) window_->MoveTo(x);
    window_->Window().setEnabled(enabled);
    QCoreApplication::processEvents();

    const QImage opaque = Repainted(true);
    QCOMPARE(opaque.size(), window_->Window().size());
    QCOMPARE(boxPaints_, 1);
    QCOMPARE(groupBoxPaints_, 0);
    const QImage transparent = Repainted(false);
    QCOMPARE(boxPaints_, 1);
    QCOMPARE(groupBoxPaints_, 1);
    QCOMPARE(Differences(opaque, transparent), 0);
    // And back: the box's own background again, after the looks of the window changed.
    QCOMPARE(Differences(Repainted(true), transparent), 0);
}

QTEST_MAIN(DescriptionBoxTest)
#include "test_description_box.moc"
