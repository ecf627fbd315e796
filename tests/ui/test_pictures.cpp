// The program's pictures, pixel for pixel: checksums of the drawing area for a set of elements,
// views, axes and units, recorded from the program as it drew them before its drawing was made
// faster. Any change of a single pixel shows.

#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QProcess>
#include <QtTest>
#include <cstdint>

#include "platform/Application.h"
#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/Windows.h"

using namespace Qt::StringLiterals;

namespace {

// Rows of the drawing area: the spectrum band, the scale band's axis and ticks, and the scale's
// text row, whose pixels depend on the fonts of the machine.
constexpr int kSpectrumTop = 66;
constexpr int kTextTop = 183;
constexpr int kAreaBottom = 198;

// FNV-1a over the colours of rows [top, bottom) of the whole client width.
quint64 Checksum(const testing_support::MainWindowDriver& form, int top, int bottom) {
    quint64 hash = 0xcbf29ce484222325ull;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < form.PictureWidth(); ++x) {
            const QRgb pixel = form.Picture().pixel(x, y) & 0xFFFFFFu;
            for (int shift = 0; shift < 24; shift += 8) {
                hash ^= (pixel >> shift) & 0xFFu;
                hash *= 0x100000001b3ull;
            }
        }
    }
    return hash;
}

struct Picture {
    const char* name;
    bool element;  // element spectrum, otherwise the rainbow
    int z;
    double viewLo, viewHi;  // nanometres; ångströms multiply them by 10
    bool angstroms;
    bool log;
    int logKind;
    int exposure;
    std::array<bool, 5> stages;
    bool colour;
    bool darkerEdges;
    quint64 drawing;  // spectrum band, axis and ticks
    quint64 text;     // the scale's text row
};

constexpr std::array<bool, 5> kNeutral{true, false, false, false, false};
constexpr std::array<bool, 5> kAllStages{true, true, true, true, true};

// The fonts the text rows were recorded with.
const char* const kRecordedFontFamily = "Liberation Sans";

// Sets the picture up as a person would (the options, the colour switch, the exposure, the stages,
// the element and Start, or the rainbow), then puts the view where the case wants it, which no
// short series of clicks reaches, and lets the window paint it.
void Draw(testing_support::MainWindowDriver& form, const Picture& p) {
    form.SetOptions(testing_support::OptionsChoice()
                        .Units(p.angstroms ? 1 : 0)
                        .LogAxis(p.log)
                        .LogBase(p.logKind - 1)
                        .DarkerEdges(p.darkerEdges));
    if (form.ColourSwitchOn() != p.colour) form.ToggleColour();
    form.SetExposure(p.exposure);
    for (int i = 0; i < 5; ++i) form.SetStage(i + 1, p.stages[static_cast<std::size_t>(i)]);
    if (p.element) {
        form.TypeNumber(QString::number(p.z));
        form.Start();
    } else {
        form.Rainbow();
    }
    const double factor = p.angstroms ? 10 : 1;
    form.SetView(p.viewLo * factor, p.viewHi * factor);
    form.Expose();
}

}  // namespace

// Full: on the catalogue of the build's line list (skipped without it); otherwise on the
// computed hydrogen-like catalogue the catalogue tool writes.
struct Case {
    bool full;
    Picture picture;
};

// clang-format off
const Case kCases[] = {
    {false, {"rainbow, linear", false, 1, 380, 780, false, false, 1, 50, kNeutral, true, false,
     0x637f21cd5d2d4a4full, 0x8daeb5073b3cc5f5ull}},
    {false, {"rainbow, log10, darker edges", false, 1, 380, 780, false, true, 1, 50, kNeutral, true, true,
     0xbfee2202d031440full, 0xf967dd1008f5d4dbull}},
    {false, {"rainbow, ln, angstroms", false, 1, 380, 780, true, true, 2, 50, kNeutral, true, false,
     0xdd9fbb634b485567ull, 0xb69a1c6b6fe5862dull}},
    {false, {"rainbow, zoomed", false, 1, 501.25, 513.75, false, false, 1, 50, kNeutral, true, false,
     0x9a9b7306a56028c7ull, 0xec34aa42b88a5aa7ull}},
    {false, {"rainbow, no colour", false, 1, 380, 780, false, false, 1, 50, kNeutral, false, false,
     0x74c32c0315bde06full, 0x8daeb5073b3cc5f5ull}},
    {false, {"computed hydrogen, visible", true, 1, 380, 780, false, false, 1, 50, kNeutral, true, false,
     0x722d50f90d920a57ull, 0x8daeb5073b3cc5f5ull}},
    {false, {"computed hydrogen, wide, log10", true, 1, 50, 2000, false, true, 1, 70, kNeutral, true, false,
     0x74018ce3d57ee869ull, 0x62936dfb61224541ull}},
    {false, {"computed iron, all stages, ln", true, 26, 2, 100, true, true, 2, 50, kAllStages, true, true,
     0xe1949cfef25fa3c3ull, 0x03659baf847fa359ull}},
    {true, {"iron, visible", true, 26, 380, 780, false, false, 1, 50, kNeutral, true, false,
     0xf16f82f3c9fe97c7ull, 0x8daeb5073b3cc5f5ull}},
    {true, {"iron, visible, all stages, exposure 100", true, 26, 380, 780, false, false, 1, 100, kAllStages, true, false,
     0xbd9a29bcc3fbb18full, 0x8daeb5073b3cc5f5ull}},
    {true, {"iron, visible, log10, angstroms", true, 26, 380, 780, true, true, 1, 50, kNeutral, true, false,
     0x53b681ee06299f2full, 0x45c2f12fbec40c91ull}},
    {true, {"iron, full range, ln", true, 26, 2, 1200, false, true, 2, 50, kAllStages, true, true,
     0xa473db5ea7a2895dull, 0xb608b5374b19c9dbull}},
    {true, {"iron, zoomed, no colour", true, 26, 425, 450, false, false, 1, 50, kAllStages, false, false,
     0x5275daf8c5390c2dull, 0xe648d752b1430d93ull}},
    {true, {"uranium, visible", true, 92, 380, 780, false, false, 1, 50, kNeutral, true, false,
     0x7ba49c982bbde5ffull, 0x8daeb5073b3cc5f5ull}},
    {true, {"uranium, full range, log10", true, 92, 2, 1100, true, true, 1, 30, kAllStages, true, false,
     0xf28ab2251a372777ull, 0x843722a2d6d46d0dull}},
    {true, {"hydrogen, visible", true, 1, 380, 780, false, false, 1, 50, kNeutral, true, false,
     0x10522307ac25a28full, 0x8daeb5073b3cc5f5ull}},
    {true, {"hydrogen, full range, ln", true, 1, 2, 40000, false, true, 2, 60, kNeutral, true, true,
     0x448b4a429046a0d5ull, 0xc21daa292f9ff911ull}},
    {true, {"sodium, D lines", true, 11, 588.5, 590.5, false, false, 1, 50, kNeutral, true, false,
     0x4498d4380c941927ull, 0xe6e5fa4d6c01599bull}},
    {true, {"neon, visible, exposure 0", true, 10, 380, 780, false, false, 1, 0, kAllStages, true, false,
     0xadbd3a3b15b9130full, 0x8daeb5073b3cc5f5ull}},
};
// clang-format on

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void picturesAreUnchanged_data();
    void picturesAreUnchanged();

private:
    std::unique_ptr<testing_support::TempFolder> folder_;
    std::unique_ptr<testing_support::ProgramOnCatalogue> program_;
};

void PicturesTest::cleanup() {
    program_.reset();
    folder_.reset();
}

void PicturesTest::picturesAreUnchanged_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < std::size(kCases); ++i)
        QTest::newRow(kCases[i].picture.name) << static_cast<int>(i);
}

void PicturesTest::picturesAreUnchanged() {
    QFETCH(int, index);
    const Case& c = kCases[index];
    std::string folder;
    if (c.full) {
        if (testing_support::LineListPath().empty()) QSKIP(testing_support::kNoLineList);
        folder = QFileInfo(QString::fromStdString(testing_support::FullCatalogue()))
                     .absolutePath()
                     .toStdString();
    } else {
        folder_ = std::make_unique<testing_support::TempFolder>();
        const int code = QProcess::execute(
            QString::fromStdString(testing_support::CatalogToolPath()),
            {u"--hydrogenic"_s, QString::fromStdString(folder_->File("catalog.dat"))});
        QCOMPARE(code, 0);
        folder = folder_->Path();
    }
    program_ = std::make_unique<testing_support::ProgramOnCatalogue>(folder);
    testing_support::MainWindowDriver form(*program_->windows.main);
    QVERIFY(form.Show());
    Draw(form, c.picture);
    QCOMPARE(form.ElementMode(), c.picture.element);
    if (c.picture.element) QCOMPARE(form.Element(), c.picture.z);

    const quint64 drawing = Checksum(form, kSpectrumTop, kTextTop);
    const quint64 text = Checksum(form, kTextTop, kAreaBottom);
    qInfo("%s: drawing 0x%016llx, text 0x%016llx", c.picture.name,
          static_cast<unsigned long long>(drawing), static_cast<unsigned long long>(text));
    QCOMPARE(drawing, c.picture.drawing);
    const QString family = QFontInfo(platform::ProgramFont()).family();
    if (family != QLatin1String(kRecordedFontFamily))
        QSKIP(qPrintable(u"the text row was recorded with another font than "_s + family));
    QCOMPARE(text, c.picture.text);
}

QTEST_MAIN(PicturesTest)
#include "test_pictures.moc"
