#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSlider>
#include <QtTest>
#include <cerrno>
#include <fstream>
#include <new>
#include <set>

#include "platform/FileAccess.h"
#include "platform/widgets/DescriptionLabel.h"
#include "platform/widgets/LeverSwitch.h"
#include "platform/widgets/RepeatButton.h"
#include "render/Canvas.h"
#include "render/Mapping.h"
#include "support/CatalogFixture.h"
#include "support/Hooks.h"
#include "support/Windows.h"

using namespace Qt::StringLiterals;
using testing_support::FixtureLine;

namespace {

// Rows of the drawing area: the spectrum band and the scale band's top row.
constexpr int kSpectrumTop = 66;
constexpr int kSpectrumBottom = 166;  // first row of the scale band

QColor PixelAt(const TGlownaForma& form, int x, int y) {
    return form.Canvas.Image().pixelColor(x, y);
}

bool IsBlack(const QColor& colour) { return colour.rgb() == qRgb(0, 0, 0); }

// Columns 0..631 whose stroke is not black, checked over the whole height of the band.
std::set<int> LitColumns(const TGlownaForma& form) {
    std::set<int> lit;
    for (int x = 0; x < form.ClientWidth(); ++x) {
        const QColor top = PixelAt(form, x, kSpectrumTop);
        for (int y = kSpectrumTop; y < kSpectrumBottom; ++y) {
            if (PixelAt(form, x, y) != top) return {-1};  // a stroke is one colour top to bottom
        }
        if (!IsBlack(top)) lit.insert(x);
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

    QString previousDir_;
    std::unique_ptr<testing_support::TempFolder> folder_;
    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    std::unique_ptr<testing_support::PlatformHooks> hooks_;
    std::unique_ptr<testing_support::ProgramWindows> windows_;
    TGlownaForma* form_ = nullptr;
};

void RenderingTest::init() {
    previousDir_ = QDir::currentPath();
    hooks_ = std::make_unique<testing_support::PlatformHooks>();
}

void RenderingTest::cleanup() {
    windows_.reset();
    form_ = nullptr;
    hooks_.reset();
    platform::SetReadFaultHook({});
    QDir::setCurrent(previousDir_);
    catalogue_.reset();
    folder_.reset();
}

void RenderingTest::UseCatalogue(const std::string& folder) {
    QDir::setCurrent(QString::fromStdString(folder));
    windows_ = std::make_unique<testing_support::ProgramWindows>(true);
    form_ = windows_->main.get();
}

void RenderingTest::UseHydrogenicCatalogue() {
    folder_ = std::make_unique<testing_support::TempFolder>();
    const int code = QProcess::execute(
        QString::fromStdString(testing_support::CatalogToolPath()),
        {u"--hydrogenic"_s, QString::fromStdString(folder_->File("catalog.dat"))});
    QCOMPARE(code, 0);
    UseCatalogue(folder_->Path());
}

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
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(
        std::vector<FixtureLine>{{"H", 1, 6562.79, 180}});
    UseCatalogue(catalogue_->Folder());
    windows_->options->CheckBox1->setChecked(false);  // no darker edges

    const struct {
        bool log;
        int kind;
        QColor expected;
    } axes[] = {{false, 1, linear}, {true, 1, decimal}, {true, 2, natural}};
    for (const auto& axis : axes) {
        form_->State.LogScale = axis.log;
        form_->State.LogKind = axis.kind;
        for (int unit : {0, 1}) {
            windows_->options->SetScaleUnits(unit);
            form_->State.ViewLo = unit ? 3800.0 : 380.0;
            form_->State.ViewHi = unit ? 7800.0 : 780.0;
            form_->DrawRainbow();
            QCOMPARE(PixelAt(*form_, x, kSpectrumTop), axis.expected);
            QCOMPARE(PixelAt(*form_, x, kSpectrumBottom - 1), axis.expected);
        }
    }
    // Darker edges on the linear axis.
    windows_->options->CheckBox1->setChecked(true);
    form_->State.LogScale = false;
    windows_->options->SetScaleUnits(0);
    form_->State.ViewLo = 380.0;
    form_->State.ViewHi = 780.0;
    form_->DrawRainbow();
    QCOMPARE(PixelAt(*form_, 0, 100), QColor(76, 0, 76));
    QCOMPARE(PixelAt(*form_, 631, 100), QColor(77, 0, 0));
    // With the colour switch off the band is white.
    form_->RxSwitch1->setStateOn(false);
    form_->DrawRainbow();
    QCOMPARE(PixelAt(*form_, 316, 100), QColor(255, 255, 255));
}

void RenderingTest::scaleShowsTicksLabelsAndUnit() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(
        std::vector<FixtureLine>{{"H", 1, 6562.79, 180}});
    UseCatalogue(catalogue_->Folder());
    form_->DrawScale();
    const QColor yellow(255, 255, 0);
    // The axis line along the band's top row, ending before the last column.
    QCOMPARE(PixelAt(*form_, 0, 166), yellow);
    QCOMPARE(PixelAt(*form_, 630, 166), yellow);
    // Major tick at 400 nm (x = 31): 16 rows, the end row left black.
    QCOMPARE(PixelAt(*form_, 31, 181), yellow);
    QVERIFY(IsBlack(PixelAt(*form_, 31, 182)) || PixelAt(*form_, 31, 182) == yellow);
    // Medium tick at 420 nm: (420 − 380) · 1.58 = 63.2 → 63, 8 rows.
    QCOMPARE(PixelAt(*form_, 63, 173), yellow);
    QVERIFY(IsBlack(PixelAt(*form_, 63, 174)));
    // Minor tick at 390 nm: 15.8 → 15, 4 rows.
    QCOMPARE(PixelAt(*form_, 15, 169), yellow);
    QVERIFY(IsBlack(PixelAt(*form_, 15, 170)));
    // The label and the unit text lie on the text row below the ticks.
    bool labelInk = false, unitInk = false;
    for (int y = 183; y < 198; ++y) {
        for (int x = 31; x < 50; ++x) labelInk = labelInk || PixelAt(*form_, x, y) == yellow;
        for (int x = 610; x < 630; ++x) unitInk = unitInk || PixelAt(*form_, x, y) == yellow;
    }
    QVERIFY(labelInk);
    QVERIFY(unitInk);
}

void RenderingTest::hydrogenBalmerLinesLightTheirColumnsOnly() {
    UseHydrogenicCatalogue();
    form_->State.SpectrumMode = true;
    form_->DrawElementSpectrum();

    // Hα 656.3, Hβ 486.1, Hγ 434.0, Hδ 410.2, Hε 397.0, Hζ 388.9, Hη 383.5 nm at 1.58 px/nm.
    QCOMPARE(LitColumns(*form_), (std::set<int>{5, 14, 26, 47, 85, 167, 436}));
    const QColor alpha = PixelAt(*form_, 436, 100);
    QVERIFY(alpha.red() > 0 && alpha.green() == 0 && alpha.blue() == 0);
    const QColor beta = PixelAt(*form_, 167, 100);  // blue-green
    QVERIFY(beta.red() == 0 && beta.green() > 0 && beta.blue() > 0);
    const QColor gamma = PixelAt(*form_, 85, 100);  // violet
    QVERIFY(gamma.red() > 0 && gamma.green() == 0 && gamma.blue() > gamma.red());
    QCOMPARE(form_->State.Columns[436].Count, 1);
    QCOMPARE(form_->State.Columns[436].Stage, '1');
    QCOMPARE(form_->State.Columns[436].Medium, 'A');
    QCOMPARE(form_->StatusText(), u"OK."_s);
    QCOMPARE(form_->RxLabel1->text(),
             u"Najedź na jedną z widocznych linii spektralnych w celu uzyskania dalszych "
             u"informacji"_s);
}

void RenderingTest::elementWithoutLinesInViewSaysSo() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(
        std::vector<FixtureLine>{{"H", 1, 1215.67, 1000, "", 'V'}, {"He", 1, 5875.6, 500}});
    UseCatalogue(catalogue_->Folder());
    form_->State.SpectrumMode = true;
    form_->DrawElementSpectrum();
    QVERIFY(LitColumns(*form_).empty());
    QCOMPARE(form_->StatusText(),
             u"Brak linii do wyświetlenia przy takim wyborze typu linii i zakresu spektrum."_s);
    QCOMPARE(form_->RxLabel1->text(),
             u"Brak linii do wyświetlenia przy takim wyborze typu linii i zakresu spektrum.  "
             u"Spróbuj zwiększyć zakres (czyli zmniejszyć spektrum) lub wybrać więcej typów "
             u"linii pierwiastka."_s);
}

void RenderingTest::spectrumFollowsTheStageBoxesAndExposure() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(std::vector<FixtureLine>{
        {"He", 1, 5875.6, 500}, {"He", 2, 4685.7, 300}, {"He", 1, 4471.5, 200}});
    UseCatalogue(catalogue_->Folder());
    form_->State.ElementNo = 2;
    form_->State.SpectrumMode = true;

    const int neutral = static_cast<int>((587.56 - 380) * 1.58);  // 327
    const int ionised = static_cast<int>((468.57 - 380) * 1.58);  // 139
    const int second = static_cast<int>((447.15 - 380) * 1.58);   // 106
    form_->DrawElementSpectrum();
    QCOMPARE(LitColumns(*form_), (std::set<int>{second, neutral}));
    form_->CheckBox2->setChecked(true);
    form_->DrawElementSpectrum();
    QCOMPARE(LitColumns(*form_), (std::set<int>{second, ionised, neutral}));
    form_->CheckBox1->setChecked(false);
    form_->DrawElementSpectrum();
    QCOMPARE(LitColumns(*form_), (std::set<int>{ionised}));

    // Exposure 0 draws every column black, yet the lines are there to be described.
    form_->TrackBar2->setValue(0);
    form_->DrawElementSpectrum();
    QVERIFY(LitColumns(*form_).empty());
    QCOMPARE(form_->State.Columns[ionised].IntensitySum, 300);
    QCOMPARE(form_->StatusText(), u"OK."_s);
}

void RenderingTest::scrollButtonsFollowThePicture() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(
        std::vector<FixtureLine>{{"H", 1, 6562.79, 180}});
    UseCatalogue(catalogue_->Folder());
    form_->DrawRainbow();
    QVERIFY(!form_->ScLeftButton->isEnabled());
    QVERIFY(!form_->ScRightButton->isEnabled());
    form_->State.ViewLo = 400;
    form_->State.ViewHi = 700;
    form_->DrawRainbow();
    QVERIFY(form_->ScLeftButton->isEnabled());
    QVERIFY(form_->ScRightButton->isEnabled());
}

void RenderingTest::extentFromTheCatalogue() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(std::vector<FixtureLine>{
        {"He", 1, 4000.0, 10}, {"He", 5, 7000.0, 10}, {"Li", 1, 6707.8, 10}});
    UseCatalogue(catalogue_->Folder());
    form_->State.ElementNo = 2;
    form_->LoadElementExtent();
    QCOMPARE(form_->State.FullLo, 392.5);
    QCOMPARE(form_->State.FullHi, 707.5);
    windows_->options->SetScaleUnits(1);
    form_->LoadElementExtent();
    QCOMPARE(form_->State.FullLo, 3925.0);
    QCOMPARE(form_->State.FullHi, 7075.0);
    // An element of placeholders only: no wavelength, so the lower end lies above the upper.
    form_->State.ElementNo = 50;
    windows_->options->SetScaleUnits(0);
    form_->LoadElementExtent();
    QCOMPARE(form_->State.FullLo, 2.0);
    QCOMPARE(form_->State.FullHi, 0.125);
    QVERIFY(hooks_->boxes.isEmpty());
}

void RenderingTest::missingCatalogueEndsTheProgram() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(
        std::vector<FixtureLine>{{"H", 1, 6562.79, 180}});
    UseCatalogue(catalogue_->Folder());
    QVERIFY(QFile::remove(QString::fromStdString(catalogue_->Path())));
    form_->State.SpectrumMode = true;
    form_->DrawElementSpectrum();
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"GetLastError"_s);
    // The system's text, and where the catalogue was looked for.
    QCOMPARE(hooks_->boxes.front().text, QString::fromStdString(platform::SystemErrorText(ENOENT)) +
                                             QString::fromUtf8("\nSzukano pliku z danymi: ") +
                                             QString::fromStdString(catalogue_->Path()));
    QCOMPARE(hooks_->exitCodes, std::vector<int>{1});

    form_->LoadElementExtent();
    QCOMPARE(hooks_->exitCodes, (std::vector<int>{1, 1}));
}

void RenderingTest::failureInsideTheSpectrumReaderEndsTheProgram() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(
        std::vector<FixtureLine>{{"H", 1, 6562.79, 180}, {"H", 1, 4861.3, 80}});
    UseCatalogue(catalogue_->Folder());
    platform::SetReadFaultHook([] { throw std::bad_alloc(); });
    hooks_->Answer({platform::Result::Cancel});
    form_->DrawElementSpectrum();
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"File Error"_s);
    QCOMPARE(hooks_->boxes.front().text,
             u"Nie powiodła się jedna z następujących operacji na pliku z danymi: Open, Seek, "
             u"Close."_s);
    QCOMPARE(hooks_->boxes.front().buttons, platform::Buttons::OkCancel);
    QCOMPARE(hooks_->boxes.front().icon, platform::Icon::None);
    QCOMPARE(hooks_->exitCodes, std::vector<int>{1});
}

void RenderingTest::failureInsideTheExtentReaderGoesOn() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(std::vector<FixtureLine>{
        {"He", 1, 4000.0, 10}, {"He", 1, 5000.0, 10}, {"He", 1, 7000.0, 10}});
    UseCatalogue(catalogue_->Folder());
    form_->State.ElementNo = 2;
    int reads = 0;
    platform::SetReadFaultHook([&reads] {
        if (++reads == 3) throw std::bad_alloc();
    });
    form_->LoadElementExtent();
    QCOMPARE(hooks_->boxes.size(), 1);
    QCOMPARE(hooks_->boxes.front().caption, u"File Error"_s);
    QCOMPARE(hooks_->boxes.front().icon, platform::Icon::Information);
    QVERIFY(hooks_->exitCodes.empty());
    // 400 and 500 nm were read: span 100, margin 2.5.
    QCOMPARE(form_->State.FullLo, 397.5);
    QCOMPARE(form_->State.FullHi, 502.5);
}

void RenderingTest::catalogueCutShortSinceTheScanInventsNoLines() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(
        std::vector<FixtureLine>{
            {"Es", 1, 5161.74, 100}, {"Es", 1, 5204.4, 100}, {"Es", 1, 5615.51, 100}},
        catalog_builder::Placeholders::Write);
    UseCatalogue(catalogue_->Folder());
    form_->State.ElementNo = 99;
    form_->State.SpectrumMode = true;
    form_->DrawElementSpectrum();
    QCOMPARE(LitColumns(*form_).size(), std::size_t{3});

    // The file loses its last record and a half while the program runs.
    const std::string path = catalogue_->Path();
    const auto size = static_cast<qint64>(QFileInfo(QString::fromStdString(path)).size());
    QVERIFY(QFile::resize(QString::fromStdString(path), size - 90));
    form_->DrawElementSpectrum();
    int lines = 0;
    for (const state::TLinia& column : form_->State.Columns) lines += column.Count;
    QCOMPARE(lines, 1);
    QVERIFY(hooks_->boxes.isEmpty());
}

void RenderingTest::ironOnTheFullCatalogue() {
    const std::string& full = testing_support::FullCatalogue();
    QVERIFY(!full.empty());

    // The expected columns, straight from the line list.
    const render::TAxisView view{380.0, 780.0, 632, false, 1};
    const double pxPerUnit = render::PxPerUnit(view);
    std::set<int> expected;
    std::ifstream list(testing_support::LineListPath());
    std::string row;
    while (std::getline(list, row)) {
        const QStringList fields = QString::fromStdString(row).split(u',');
        if (fields.size() < 7 || fields[0] != u"Fe"_s || fields[1] != u"1"_s) continue;
        const double nm = fields[2].toDouble() * 0.1;
        if (nm > 380.0 && nm < 780.0) expected.insert(render::LineColumn(view, pxPerUnit, nm));
    }
    QVERIFY(expected.size() > 30);

    UseCatalogue(QFileInfo(QString::fromStdString(full)).absolutePath().toStdString());
    form_->State.ElementNo = 26;
    form_->State.SpectrumMode = true;
    form_->DrawElementSpectrum();
    std::set<int> counted;
    for (int x = 0; x < 640; ++x) {
        if (form_->State.Columns[x].Count > 0) counted.insert(x);
    }
    QCOMPARE(counted, expected);
    for (int x : LitColumns(*form_)) QVERIFY(expected.count(x));
    QCOMPARE(form_->StatusText(), u"OK."_s);

    // Astatine's two lines lie in the ultraviolet.
    form_->State.ElementNo = 85;
    form_->DrawElementSpectrum();
    QVERIFY(LitColumns(*form_).empty());
    QVERIFY(form_->StatusText().startsWith(u"Brak linii"_s));
    QVERIFY(form_->RxLabel1->text().startsWith(u"Brak linii"_s));
}

QTEST_MAIN(RenderingTest)
#include "test_rendering.moc"
