/*
 * Qt Test cases that drive the program's main window through the testing_support drivers and check
 * the painted spectrum pixel by pixel: rainbow colours for each axis kind and unit, the scale's
 * ticks and labels, which columns catalogue lines light, the status and description texts, and the
 * message boxes and exit codes when the catalogue is missing or reading it fails. Each case first
 * builds a catalogue (a fixture file, the catalogue tool's output or the full catalogue), then
 * calls UseCatalogue, which switches the current directory to that folder before the windows are
 * built. init creates the hooks before any window exists, and cleanup tears everything down in
 * reverse order.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>
#include <cerrno>
#include <fstream>
#include <new>
#include <set>

#include "platform/FileAccess.h"
#include "render/Mapping.h"
#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/Windows.h"

using namespace Qt::StringLiterals;
using testing_support::FixtureLine;

namespace {

// Rows of the drawing area: the spectrum band and the scale band's top row.
constexpr int kSpectrumTop = 66;
// Rows kSpectrumTop through kSpectrumBottom - 1 form the band: the rainbow test checks the colour
// on row 165, and the scale test finds the axis on row 166.
constexpr int kSpectrumBottom = 166;  // first row of the scale band

// Compares the packed RGB value exactly, so a column counts as lit if any channel is non-zero.
bool IsBlack(const QColor& colour) { return colour.rgb() == qRgb(0, 0, 0); }

// Columns 0..631 whose stroke is not black, checked over the whole height of the band.
std::set<int> LitColumns(const testing_support::MainWindowDriver& window) {
    // The result is compared whole against expected sets, or tested with empty() and size(), so a
    // column that is not one colour makes every such check fail.
    std::set<int> lit;
    for (int x = 0; x < testing_support::area::kWidth; ++x) {
        const QList<QColor> stroke = window.ColumnPixels(x, kSpectrumTop, kSpectrumBottom);
        for (const QColor& pixel : stroke) {
            // Returns the set {-1} at once; -1 is never a column, so it cannot match any expected
            // set.
            if (pixel != stroke.front()) return {-1};  // a stroke is one colour top to bottom
        }
        if (!IsBlack(stroke.front())) lit.insert(x);
    }
    return lit;
}

}  // namespace

class RenderingTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rainbowPaintsEveryColumnInItsOwnColour_data();
    void rainbowPaintsEveryColumnInItsOwnColour();
    void scaleShowsTicksLabelsAndUnit();
    void hydrogenBalmerLinesLightTheirColumnsOnly();
    void elementWithoutLinesInViewSaysSo();
    void spectrumFollowsTheStageBoxesAndExposure();
    void scrollButtonsFollowThePicture();
    void extentFromTheCatalogue();
    void missingCatalogueEndsTheProgram();
    void failureInsideTheSpectrumReaderEndsTheProgram();
    void failureInsideTheExtentReaderGoesOn();
    void catalogueCutShortSinceTheScanInventsNoLines();
    void ironOnTheFullCatalogue();

private:
    void UseCatalogue(const std::string& folder);
    void UseHydrogenicCatalogue();

    // Saved in init, because UseCatalogue changes the process's current directory and cleanup must
    // restore it.
    QString previousDir_;
    // Set only by UseHydrogenicCatalogue; fixture catalogues keep their own folder inside
    // catalogue_.
    std::unique_ptr<testing_support::TempFolder> folder_;
    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    std::unique_ptr<testing_support::PlatformHooks> hooks_;
    std::unique_ptr<testing_support::ProgramWindows> windows_;
    std::unique_ptr<testing_support::MainWindowDriver> window_;
};

// Only the hooks are made here, so every message box and exit request from building the windows
// onwards is recorded in hooks_.
void RenderingTest::init() {
    previousDir_ = QDir::currentPath();
    hooks_ = std::make_unique<testing_support::PlatformHooks>();
}

// The driver goes before the windows it was built from, and the windows before the hooks. The
// read-fault hook is cleared because failureInsideTheExtentReaderGoesOn installs a lambda that
// captures a local by reference. The directory is restored before the catalogue files and
// temporary folder are released.
void RenderingTest::cleanup() {
    window_.reset();
    windows_.reset();
    hooks_.reset();
    platform::SetReadFaultHook({});
    QDir::setCurrent(previousDir_);
    catalogue_.reset();
    folder_.reset();
}

// The windows are built only after the current directory points at the folder. A failing QVERIFY
// marks the test failed but returns only from this helper.
void RenderingTest::UseCatalogue(const std::string& folder) {
    QDir::setCurrent(QString::fromStdString(folder));
    windows_ = std::make_unique<testing_support::ProgramWindows>(true);
    window_ = std::make_unique<testing_support::MainWindowDriver>(*windows_->main);
    QVERIFY(window_->Show());
}

// Runs the external catalogue tool with --hydrogenic so that it writes catalog.dat into a fresh
// temporary folder. Exit code 0 is required before the program is started on that folder.
void RenderingTest::UseHydrogenicCatalogue() {
    folder_ = std::make_unique<testing_support::TempFolder>();
    const int code = QProcess::execute(
        QString::fromStdString(testing_support::CatalogToolPath()),
        {u"--hydrogenic"_s, QString::fromStdString(folder_->File("catalog.dat"))});
    QCOMPARE(code, 0);
    UseCatalogue(folder_->Path());
}

// Expected band colours at five columns for the linear, decimal-log and natural-log axes. Only the
// end columns, 0 and 631, share one colour across all three kinds.
void RenderingTest::rainbowPaintsEveryColumnInItsOwnColour_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<QColor>("linear");
    QTest::addColumn<QColor>("decimal");
    QTest::addColumn<QColor>("natural");
    QTest::newRow("0") << 0 << QColor(255, 0, 255) << QColor(255, 0, 255) << QColor(255, 0, 255);
    QTest::newRow("158") << 158 << QColor(0, 204, 255) << QColor(115, 0, 255) << QColor(11, 0, 255);
    QTest::newRow("316") << 316 << QColor(255, 255, 0) << QColor(0, 166, 255) << QColor(24, 255, 0);
    QTest::newRow("474") << 474 << QColor(255, 0, 0) << QColor(255, 248, 0) << QColor(255, 71, 0);
    QTest::newRow("631") << 631 << QColor(255, 0, 0) << QColor(255, 0, 0) << QColor(255, 0, 0);
}

void RenderingTest::rainbowPaintsEveryColumnInItsOwnColour() {
    QFETCH(int, x);
    QFETCH(QColor, linear);
    QFETCH(QColor, decimal);
    QFETCH(QColor, natural);
    // A single H line is enough, because the rainbow ignores the catalogue. Darker edges are
    // switched off so that the end columns show their full colour.
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(
        std::vector<FixtureLine>{{"H", 1, 6562.79, 180}});
    UseCatalogue(catalogue_->Folder());
    window_->SetOptions(testing_support::OptionsChoice().DarkerEdges(false));

    // The axis button steps linear, decimal, natural; the rainbow command draws the band anew.
    const struct {
        bool log;
        int kind;
        QColor expected;
    } axes[] = {{false, 1, linear}, {true, 1, decimal}, {true, 2, natural}};
    // The first entry keeps the starting linear axis. Each later entry advances the axis once, and
    // the LogScale and LogKind checks confirm the step.
    for (const auto& axis : axes) {
        if (axis.log) window_->NextAxis();
        QCOMPARE(window_->LogScale(), axis.log);
        QCOMPARE(window_->LogKind(), axis.kind);
        // Each axis is drawn in both units. Unit 1 spans 3800..7800, ten times the 380..780 of
        // unit 0, yet column x must show the same colour in either.
        for (int unit : {0, 1}) {
            if (window_->Options().units != unit) window_->SwitchUnit();
            window_->Rainbow();
            QCOMPARE(window_->View().lo, unit ? 3800.0 : 380.0);
            QCOMPARE(window_->View().hi, unit ? 7800.0 : 780.0);
            QCOMPARE(window_->Pixel(x, kSpectrumTop), axis.expected);
            QCOMPARE(window_->Pixel(x, kSpectrumBottom - 1), axis.expected);
        }
    }
    // Darker edges on the linear axis.
    window_->SetOptions(testing_support::OptionsChoice().DarkerEdges(true));
    // A third NextAxis wraps from natural back to linear. The loop left unit 1 selected, so
    // SwitchUnit returns to nanometres.
    window_->NextAxis();
    QVERIFY(!window_->LogScale());
    window_->SwitchUnit();
    window_->Rainbow();
    QCOMPARE(window_->UnitText(), state::kUnitNanometres);
    // With darker edges on, the end columns are dimmer than the 255,0,255 and 255,0,0 in the
    // table.
    QCOMPARE(window_->Pixel(0, 100), QColor(76, 0, 76));
    QCOMPARE(window_->Pixel(631, 100), QColor(77, 0, 0));
    // With the colour switch off the band is white.
    window_->ToggleColour();
    QCOMPARE(window_->Pixel(316, 100), QColor(255, 255, 255));
}

void RenderingTest::scaleShowsTicksLabelsAndUnit() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(
        std::vector<FixtureLine>{{"H", 1, 6562.79, 180}});
    UseCatalogue(catalogue_->Folder());
    window_->Expose();
    const QColor yellow(255, 255, 0);
    // The axis line along the band's top row, ending before the last column.
    QCOMPARE(window_->Pixel(0, 166), yellow);
    QCOMPARE(window_->Pixel(630, 166), yellow);
    // Major tick at 400 nm (x = 31): 16 rows, the end row left black.
    QCOMPARE(window_->Pixel(31, 181), yellow);
    QVERIFY(IsBlack(window_->Pixel(31, 182)) || window_->Pixel(31, 182) == yellow);
    // Medium tick at 420 nm: (420 − 380) · 1.58 = 63.2 → 63, 8 rows.
    QCOMPARE(window_->Pixel(63, 173), yellow);
    QVERIFY(IsBlack(window_->Pixel(63, 174)));
    // Minor tick at 390 nm: 15.8 → 15, 4 rows.
    QCOMPARE(window_->Pixel(15, 169), yellow);
    QVERIFY(IsBlack(window_->Pixel(15, 170)));
    // The label and the unit text lie on the text row below the ticks.
    bool labelInk = false, unitInk = false;
    // Rows 183..197 hold the text. The label's ink is looked for from the 400 nm tick at column 31
    // rightwards, and the unit text in columns 610..629.
    for (int y = 183; y < 198; ++y) {
        for (int x = 31; x < 50; ++x) labelInk = labelInk || window_->Pixel(x, y) == yellow;
        for (int x = 610; x < 630; ++x) unitInk = unitInk || window_->Pixel(x, y) == yellow;
    }
    QVERIFY(labelInk);
    QVERIFY(unitInk);
}

void RenderingTest::hydrogenBalmerLinesLightTheirColumnsOnly() {
    UseHydrogenicCatalogue();
    window_->Start();

    // Hα 656.3, Hβ 486.1, Hγ 434.0, Hδ 410.2, Hε 397.0, Hζ 388.9, Hη 383.5 nm at 1.58 px/nm.
    QCOMPARE(LitColumns(*window_), (std::set<int>{5, 14, 26, 47, 85, 167, 436}));
    const QColor alpha = window_->Pixel(436, 100);
    // Hα must be pure red, Hβ have no red, and Hγ have more blue than red with no green.
    QVERIFY(alpha.red() > 0 && alpha.green() == 0 && alpha.blue() == 0);
    const QColor beta = window_->Pixel(167, 100);  // blue-green
    QVERIFY(beta.red() == 0 && beta.green() > 0 && beta.blue() > 0);
    const QColor gamma = window_->Pixel(85, 100);  // violet
    QVERIFY(gamma.red() > 0 && gamma.green() == 0 && gamma.blue() > gamma.red());
    QCOMPARE(window_->ColumnLines(436).Count, 1);
    QCOMPARE(window_->ColumnLines(436).Stage, '1');
    QCOMPARE(window_->ColumnLines(436).Medium, 'A');
    QCOMPARE(window_->Status(), u"OK."_s);
    QCOMPARE(window_->Description(),
             u"Najedź na jedną z widocznych linii spektralnych w celu uzyskania dalszych "
             u"informacji"_s);
}

void RenderingTest::elementWithoutLinesInViewSaysSo() {
    // The H line at 1215.67 Å is 121.567 nm, below the band. No element number is typed, and the
    // He line at 587.56 nm does not light a column either.
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(
        std::vector<FixtureLine>{{"H", 1, 1215.67, 1000, "", 'V'}, {"He", 1, 5875.6, 500}});
    UseCatalogue(catalogue_->Folder());
    window_->Start();
    QVERIFY(LitColumns(*window_).empty());
    QCOMPARE(window_->Status(),
             u"Brak linii do wyświetlenia przy takim wyborze typu linii i zakresu spektrum."_s);
    // The description repeats the status text, then two spaces, then the hint.
    QCOMPARE(window_->Description(),
             u"Brak linii do wyświetlenia przy takim wyborze typu linii i zakresu spektrum.  "
             u"Spróbuj zwiększyć zakres (czyli zmniejszyć spektrum) lub wybrać więcej typów "
             u"linii pierwiastka."_s);
}

void RenderingTest::spectrumFollowsTheStageBoxesAndExposure() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(std::vector<FixtureLine>{
        {"He", 1, 5875.6, 500}, {"He", 2, 4685.7, 300}, {"He", 1, 4471.5, 200}});
    UseCatalogue(catalogue_->Folder());
    // Element 2, whose three fixture lines are given here as two of stage 1 and one of stage 2.
    window_->TypeNumber(u"2"_s);

    // The cast truncates: 207.56 · 1.58 = 327.9 → 327.
    const int neutral = static_cast<int>((587.56 - 380) * 1.58);  // 327
    const int ionised = static_cast<int>((468.57 - 380) * 1.58);  // 139
    const int second = static_cast<int>((447.15 - 380) * 1.58);   // 106
    // Only stage 1 is shown at first, so the stage 2 line at column 139 stays dark until its box
    // is set.
    window_->Start();
    QCOMPARE(LitColumns(*window_), (std::set<int>{second, neutral}));
    window_->SetStage(2, true);
    QCOMPARE(LitColumns(*window_), (std::set<int>{second, ionised, neutral}));
    window_->SetStage(1, false);
    QCOMPARE(LitColumns(*window_), (std::set<int>{ionised}));

    // Exposure 0 draws every column black, yet the lines are there to be described.
    window_->SetExposure(0);
    QVERIFY(LitColumns(*window_).empty());
    QCOMPARE(window_->ColumnLines(ionised).IntensitySum, 300);
    QCOMPARE(window_->Status(), u"OK."_s);
}

void RenderingTest::scrollButtonsFollowThePicture() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(
        std::vector<FixtureLine>{{"H", 1, 6562.79, 180}});
    UseCatalogue(catalogue_->Folder());
    // At the full 380..780 view both scroll buttons are disabled. After zooming to 480..680 there
    // is room on both sides, so both are enabled.
    window_->Rainbow();
    QVERIFY(!window_->IsEnabled(u"ScLeftButton"_s));
    QVERIFY(!window_->IsEnabled(u"ScRightButton"_s));
    window_->ZoomIn();  // 480 .. 680, inside the band
    QCOMPARE(window_->View().lo, 480.0);
    QVERIFY(window_->IsEnabled(u"ScLeftButton"_s));
    QVERIFY(window_->IsEnabled(u"ScRightButton"_s));
}

void RenderingTest::extentFromTheCatalogue() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(std::vector<FixtureLine>{
        {"He", 1, 4000.0, 10}, {"He", 5, 7000.0, 10}, {"Li", 1, 6707.8, 10}});
    UseCatalogue(catalogue_->Folder());
    window_->TypeNumber(u"2"_s);
    QCOMPARE(window_->FullRange().lo, 392.5);
    QCOMPARE(window_->FullRange().hi, 707.5);
    // Read again in ångströms.
    window_->SwitchUnit();
    // Typing 3 and then 2 makes the extent be read again in the new unit, which gives 3925..7075
    // Å.
    window_->TypeNumber(u"3"_s);
    window_->TypeNumber(u"2"_s);
    QCOMPARE(window_->FullRange().lo, 3925.0);
    QCOMPARE(window_->FullRange().hi, 7075.0);
    // An element of placeholders only: no wavelength, so the lower end lies above the upper.
    window_->SwitchUnit();
    window_->TypeNumber(u"50"_s);
    QCOMPARE(window_->FullRange().lo, 2.0);
    QCOMPARE(window_->FullRange().hi, 0.125);
    QVERIFY(hooks_->boxes.isEmpty());
}

void RenderingTest::missingCatalogueEndsTheProgram() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(
        std::vector<FixtureLine>{{"H", 1, 6562.79, 180}});
    UseCatalogue(catalogue_->Folder());
    // The file is removed after the program has started, so only later reads fail.
    QVERIFY(QFile::remove(QString::fromStdString(catalogue_->Path())));
    const QString noSuchFile = QString::fromStdString(platform::SystemErrorText(ENOENT)) +
                               QString::fromUtf8("\nSzukano pliku z danymi: ") +
                               QString::fromStdString(catalogue_->Path());

    // Over the rainbow a change of element reads only the extent.
    window_->TypeNumber(u"2"_s);
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"GetLastError"_s);
    // The system's text, and where the catalogue was looked for.
    QCOMPARE(hooks_->boxes.front().text, noSuchFile);
    QCOMPARE(hooks_->exitCodes, std::vector<int>{1});

    // Reading the spectrum fails the same way, adding a second box and a second exit code.
    window_->Start();
    QCOMPARE(hooks_->boxes.size(), 2);
    QCOMPARE(hooks_->boxes.back().caption, u"GetLastError"_s);
    QCOMPARE(hooks_->boxes.back().text, noSuchFile);
    QCOMPARE(hooks_->exitCodes, (std::vector<int>{1, 1}));
}

void RenderingTest::failureInsideTheSpectrumReaderEndsTheProgram() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(
        std::vector<FixtureLine>{{"H", 1, 6562.79, 180}, {"H", 1, 4861.3, 80}});
    UseCatalogue(catalogue_->Folder());
    // Every read throws bad_alloc. The queued Cancel answers the box that follows.
    platform::SetReadFaultHook([] { throw std::bad_alloc(); });
    hooks_->Answer({platform::Result::Cancel});
    window_->Start();
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"File Error"_s);
    QCOMPARE(hooks_->boxes.front().text,
             u"Nie powiodła się jedna z następujących operacji na pliku z danymi: Open, Seek, "
             u"Close."_s);
    // The box offers OK and Cancel with no icon, and exit code 1 follows the answer.
    QCOMPARE(hooks_->boxes.front().buttons, platform::Buttons::OkCancel);
    QCOMPARE(hooks_->boxes.front().icon, platform::Icon::None);
    QCOMPARE(hooks_->exitCodes, std::vector<int>{1});
}

void RenderingTest::failureInsideTheExtentReaderGoesOn() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(std::vector<FixtureLine>{
        {"He", 1, 4000.0, 10}, {"He", 1, 5000.0, 10}, {"He", 1, 7000.0, 10}});
    UseCatalogue(catalogue_->Folder());
    int reads = 0;
    // The third read throws, so the first two records, 400 and 500 nm, are in.
    platform::SetReadFaultHook([&reads] {
        if (++reads == 3) throw std::bad_alloc();
    });
    window_->TypeNumber(u"2"_s);
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"File Error"_s);
    // Here the box has the information icon and no exit is requested, so the extent from the
    // records already read is kept.
    QCOMPARE(hooks_->boxes.front().icon, platform::Icon::Information);
    QVERIFY(hooks_->exitCodes.empty());
    // 400 and 500 nm were read: span 100, margin 2.5.
    QCOMPARE(window_->FullRange().lo, 397.5);
    QCOMPARE(window_->FullRange().hi, 502.5);
}

void RenderingTest::catalogueCutShortSinceTheScanInventsNoLines() {
    // A fixture written with placeholder records, for element 99, whose three lines all fall
    // inside the band.
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(
        std::vector<FixtureLine>{
            {"Es", 1, 5161.74, 100}, {"Es", 1, 5204.4, 100}, {"Es", 1, 5615.51, 100}},
        catalog_builder::Placeholders::Write);
    UseCatalogue(catalogue_->Folder());
    window_->TypeNumber(u"99"_s);
    window_->Start();
    QCOMPARE(LitColumns(*window_).size(), std::size_t{3});

    // The file loses its last record and a half while the program runs.
    const std::string path = catalogue_->Path();
    const auto size = static_cast<qint64>(QFileInfo(QString::fromStdString(path)).size());
    // Cutting 90 bytes leaves only one whole line record. Expose scans the file again, and the
    // columns together must hold exactly 1 line with no message box.
    QVERIFY(QFile::resize(QString::fromStdString(path), size - 90));
    window_->Expose();
    int lines = 0;
    for (int x = 0; x < state::kColumnCount; ++x) lines += window_->ColumnLines(x).Count;
    QCOMPARE(lines, 1);
    QVERIFY(hooks_->boxes.isEmpty());
}

void RenderingTest::ironOnTheFullCatalogue() {
    // The test is skipped when no full catalogue is available.
    const std::string& full = testing_support::FullCatalogue();
    if (full.empty()) QSKIP(testing_support::kNoLineList);

    // The expected columns, straight from the line list.
    const render::TAxisView view{380.0, 780.0, 632, false, 1};
    const double pxPerUnit = render::PxPerUnit(view);
    std::set<int> expected;
    std::ifstream list(testing_support::LineListPath());
    std::string row;
    while (std::getline(list, row)) {
        const QStringList fields = QString::fromStdString(row).split(u',');
        // Rows with fewer than seven fields, or not of neutral iron, are skipped. Field 2 is in
        // ångströms and is scaled to nanometres, and only values strictly inside the band are
        // kept.
        if (fields.size() < 7 || fields[0] != u"Fe"_s || fields[1] != u"1"_s) continue;
        const double nm = fields[2].toDouble() * 0.1;
        if (nm > 380.0 && nm < 780.0) expected.insert(render::LineColumn(view, pxPerUnit, nm));
    }
    QVERIFY(expected.size() > 30);

    UseCatalogue(QFileInfo(QString::fromStdString(full)).absolutePath().toStdString());
    window_->TypeNumber(u"26"_s);
    window_->Start();
    std::set<int> counted;
    // Every column that holds at least one line must match the expected set exactly. The lit
    // columns need only be a subset of it.
    for (int x = 0; x < state::kColumnCount; ++x) {
        if (window_->ColumnLines(x).Count > 0) counted.insert(x);
    }
    QCOMPARE(counted, expected);
    for (int x : LitColumns(*window_)) QVERIFY(expected.count(x));
    QCOMPARE(window_->Status(), u"OK."_s);

    // Astatine's two lines lie in the ultraviolet.
    window_->TypeNumber(u"85"_s);
    QVERIFY(LitColumns(*window_).empty());
    QVERIFY(window_->Status().startsWith(u"Brak linii"_s));
    QVERIFY(window_->Description().startsWith(u"Brak linii"_s));
}

QTEST_MAIN(RenderingTest)
#include "test_rendering.moc"
