#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QtTest>

#include "platform/widgets/AnimatedImage.h"
#include "platform/widgets/DescriptionLabel.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/RepeatButton.h"
#include "render/Mapping.h"
#include "support/CatalogFixture.h"
#include "support/Hooks.h"
#include "support/Windows.h"
#include "ui/main/ClientArea.h"

using namespace Qt::StringLiterals;
using testing_support::FixtureLine;

namespace {

constexpr int kWidth = 632;
constexpr int kSpectrumY = 100;

const QString kChooseElementText =
    u"Wybierz pierwiastek, typ linii pierwiastka, i kliknij 'Start'"_s;
const QString kInvitation =
    u"Możesz zaznaczyć i powiększyć ten wycinek w celu zwiększenia rozdzielczości."_s;

// Numbers are shown with the system's decimal separator; the expected texts are written with a
// point and take the system's separator here.
QString Number(const QString& text) {
    QString result = text;
    return result.replace(u'.', QLocale::system().decimalPoint());
}

// Records what the status line said whenever the drawing area was painted.
class StatusAtPaint : public QObject {
public:
    explicit StatusAtPaint(TGlownaForma& form) : form_(form) {
        form.Client->installEventFilter(this);
    }
    QStringList texts;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) texts.append(form_.StatusText());
        return false;
    }

private:
    TGlownaForma& form_;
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
    testing_support::PlatformHooks* hooks_ = nullptr;
    testing_support::ProgramWindows* windows_ = nullptr;
    TGlownaForma* form_ = nullptr;
};

void InspectorTest::initTestCase() {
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
    hooks_ = &program_->hooks;
    windows_ = &program_->windows;
    form_ = windows_->main.get();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    // The pointer starts away from the window: a move to where it already is would be no move.
    QCursor::setPos(form_->mapToGlobal(QPoint(-50, -50)));
    QCoreApplication::processEvents();
}

void InspectorTest::cleanup() { program_.reset(); }

void InspectorTest::Hover(int x) { QTest::mouseMove(form_->Client, QPoint(x, kSpectrumY)); }

void InspectorTest::Start() { QTest::mouseClick(form_->BitBtn1, Qt::LeftButton); }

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
    QCOMPARE(form_->StatusText(), Number(text));
    QCOMPARE(form_->RxLabel1->text(), kChooseElementText);
}

void InspectorTest::edgesOfTheDrawingAreaChangeNothing() {
    Start();
    Hover(436);
    const QString description = form_->RxLabel1->text();
    QVERIFY(description.startsWith(u"1 linia"_s));
    form_->SetStatusText(u"-"_s);
    form_->AnimatedImage1->setActive(true);

    Hover(0);
    QCOMPARE(form_->StatusText(), u"-"_s);
    QCOMPARE(form_->RxLabel1->text(), description);
    QVERIFY(form_->AnimatedImage1->isActive());

    // The width itself and beyond can only be reached while the button is held.
    QTest::mousePress(form_->Client, Qt::LeftButton, {}, QPoint(300, kSpectrumY));
    form_->SetStatusText(u"-"_s);
    for (int x : {kWidth, kWidth + 40, -5, 0}) {
        QTest::mouseMove(form_->Client, QPoint(x, kSpectrumY));
        QCOMPARE(form_->StatusText(), u"-"_s);
    }
    QVERIFY(form_->AnimatedImage1->isActive());
    QTest::mouseMove(form_->Client, QPoint(kWidth - 1, kSpectrumY));
    QCOMPARE(form_->StatusText(), Number(u"779.367 nm"_s));
    QVERIFY(!form_->AnimatedImage1->isActive());
    QTest::mouseMove(form_->Client, QPoint(1, kSpectrumY));
    QCOMPARE(form_->StatusText(), Number(u"380.633 nm"_s));
    QTest::mouseRelease(form_->Client, Qt::LeftButton, {}, QPoint(1, kSpectrumY));
}

void InspectorTest::pointerStopsTheEmblem() {
    form_->AnimatedImage1->setActive(true);
    form_->AnimatedImage1->setFrameIndex(5);
    Hover(200);
    QVERIFY(!form_->AnimatedImage1->isActive());
    QCOMPARE(form_->AnimatedImage1->frameIndex(), 0);
}

void InspectorTest::describesASingleLine() {
    Start();
    QCOMPARE(form_->RxLabel1->text(),
             u"Najedź na jedną z widocznych linii spektralnych w celu uzyskania dalszych "
             u"informacji"_s);
    Hover(436);
    QCOMPARE(form_->StatusText(), Number(u"655.949 nm"_s));
    QCOMPARE(form_->RxLabel1->text(),
             Number(u"1 linia spektralna pierwiastka niezjonizowanego o względnym natężeniu 180\n"
                    u"Długość fali tej linii w powietrzu wynosi 656.279 nm\n"
                    u"Dodatkowe informacje:\n"
                    u"line is hazy\n"_s));
}

void InspectorTest::describesAColumnOfSeveralLines_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("text");
    QTest::newRow("three") << 167 << u"3 linie spektralne o względnej sumie natężeń 600\n"_s;
    QTest::newRow("six") << 85 << u"6 linii spektralnych o względnej sumie natężeń 75\n"_s;
}

void InspectorTest::describesAColumnOfSeveralLines() {
    QFETCH(int, x);
    QFETCH(QString, text);
    Start();
    Hover(x);
    QCOMPARE(form_->RxLabel1->text(), text + kInvitation);
}

void InspectorTest::emptyColumnKeepsTheDescription() {
    Start();
    Hover(436);
    const QString description = form_->RxLabel1->text();
    Hover(300);
    QCOMPARE(form_->StatusText(), Number(u"569.873 nm"_s));
    QCOMPARE(form_->RxLabel1->text(), description);
    Hover(167);
    QVERIFY(form_->RxLabel1->text().startsWith(u"3 linie"_s));
}

void InspectorTest::stageAndVacuum() {
    form_->Edit1->setText(u"2"_s);
    QTest::mouseClick(form_->CheckBox2, Qt::LeftButton);
    Start();
    Hover(139);
    QCOMPARE(form_->RxLabel1->text(),
             Number(u"1 linia spektralna pierwiastka zjonizowanego o względnym natężeniu 300\n"
                    u"Długość fali tej linii w próżni wynosi 468.57 nm\n"_s));
}

void InspectorTest::angstroms() {
    QTest::mouseClick(form_->ProSpeedButton1, Qt::LeftButton);
    Start();
    Hover(436);
    QCOMPARE(form_->StatusText(), Number(u"6559.494 Å"_s));
    QVERIFY(form_->RxLabel1->text().contains(Number(u" wynosi 6562.79 Å\n"_s)));
    Hover(316);
    QCOMPARE(form_->StatusText(), Number(u"5800.000 Å"_s));
}

void InspectorTest::logarithmicAxis() {
    Start();
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QVERIFY(form_->State.LogScale);
    // H-alpha stands in column 544 of the decimal axis.
    Hover(544);
    const render::TAxisView view{380.0, 780.0, kWidth, true, render::kDecimalLog};
    const double w = render::PointerWavelength(view, 544);
    QVERIFY(w > 655.0 && w < 657.0);
    QCOMPARE(form_->StatusText(), Number(QString::number(w, 'f', 3) + u" nm"_s));
    QVERIFY(form_->RxLabel1->text().contains(Number(u" wynosi 656.279 nm\n"_s)));
}

// Over the rainbow the column table still holds the last element's lines, which are not shown:
// the wavelength is given, the lines are not described.
void InspectorTest::rainbowDescribesNoLines() {
    Start();
    QTest::mouseClick(form_->AnimatedImage1, Qt::LeftButton);
    QVERIFY(!form_->State.SpectrumMode);
    QCOMPARE(form_->State.Columns[436].Count, 1);
    Hover(436);
    QCOMPARE(form_->StatusText(), Number(u"655.949 nm"_s));
    QCOMPARE(form_->RxLabel1->text(), kChooseElementText);
    Hover(167);
    QCOMPARE(form_->RxLabel1->text(), kChooseElementText);

    // Back to the element: described again.
    Start();
    Hover(436);
    QVERIFY(form_->RxLabel1->text().startsWith(u"1 linia"_s));
}

void InspectorTest::rubberBandIsDrawnAfterTheTexts() {
    Start();
    QTest::mousePress(form_->Client, Qt::LeftButton, {}, QPoint(400, kSpectrumY));
    StatusAtPaint seen(*form_);
    QTest::mouseMove(form_->Client, QPoint(436, kSpectrumY));
    QCOMPARE(seen.texts, QStringList{Number(u"655.949 nm"_s)});
    QVERIFY(form_->RxLabel1->text().startsWith(u"1 linia"_s));
    QTest::mouseRelease(form_->Client, Qt::LeftButton, {}, QPoint(436, kSpectrumY));
    QCOMPARE(form_->State.SelStartX, 400.0);
    QCOMPARE(form_->State.SelEndX, 436.0);
}

QTEST_MAIN(InspectorTest)
#include "test_inspector.moc"
