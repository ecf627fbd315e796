// The main window on a high-resolution screen. The program runs here as it would with
// QT_SCALE_FACTOR=1.5: the factor is rounded to 2, every column of the picture is 2 screen pixels
// wide, the scale's texts are drawn at the screen's resolution and the pictures at 2×. The
// window's own numbers (client pixels, the canvas's Pixels) stay what they are at scale 1.
#include <QApplication>
#include <QtTest>
#include <cmath>
#include <limits>

#include "app/HighDpi.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/GradientCaption.h"
#include "platform/widgets/RepeatButton.h"
#include "render/Canvas.h"
#include "render/ScaleTicks.h"
#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/Windows.h"
#include "ui/Pictures.h"
#include "ui/options/OpcjeForm.h"

using namespace Qt::StringLiterals;

namespace {

// Row of the picture, in client pixels, where windowAtScaleTwoIsCrisp looks for the single
// spectral line. In the screenshot taken at scale 2 this becomes screen row 200.
constexpr int kSpectrumY = 100;

// Lengths of the runs of pixels in a row of the image for which `inside` holds.
QList<int> Runs(const QImage& image, int row, const std::function<bool(QRgb)>& inside) {
    // A run still open at the last column is added after the loop. For an 8-pixel row with inside
    // pixels at x = 3, 4 and 7, the result is {2, 1}.
    QList<int> runs;
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (inside(image.pixel(x, row))) {
            ++run;
        } else if (run > 0) {
            runs << run;
            run = 0;
        }
    }
    if (run > 0) runs << run;
    return runs;
}

// Masks off the alpha byte, so opaque black 0xFF000000 still counts as black.
bool NotBlack(QRgb pixel) { return (pixel & 0xFFFFFF) != 0; }

}  // namespace

class HiDpiTest : public QObject {
    Q_OBJECT

private slots:
    void fractionalScalesBecomeWhole_data();
    void fractionalScalesBecomeWhole();
    void scaleSettingsAreRounded();
    void scaleFitsTheScreen_data();
    void scaleFitsTheScreen();
    void scaleSettingIsLoweredToFit();
    void programRunsAtTheRoundedScale();
    void everyColumnIsEquallyWideAtEveryScale_data();
    void everyColumnIsEquallyWideAtEveryScale();
    void windowAtScaleTwoIsCrisp();
    void picturesAreDrawnForTheScreen();
};

void HiDpiTest::fractionalScalesBecomeWhole_data() {
    QTest::addColumn<double>("requested");
    QTest::addColumn<int>("whole");
    // The expected values round half up (1.5 gives 2, 2.5 gives 3). Values below 1, zero and
    // non-finite values fall back to 1, and a huge request is capped at 16.
    QTest::newRow("1") << 1.0 << 1;
    QTest::newRow("1.25") << 1.25 << 1;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("1.75") << 1.75 << 2;
    QTest::newRow("2") << 2.0 << 2;
    QTest::newRow("2.5") << 2.5 << 3;
    QTest::newRow("3") << 3.0 << 3;
    QTest::newRow("below 1") << 0.5 << 1;
    QTest::newRow("zero") << 0.0 << 1;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 1;
    QTest::newRow("huge") << 1e300 << 16;
}

void HiDpiTest::fractionalScalesBecomeWhole() {
    QFETCH(double, requested);
    QFETCH(int, whole);
    QCOMPARE(app::WholeScaleFactor(requested), whole);
}

void HiDpiTest::scaleSettingsAreRounded() {
    // Every number in a setting is rounded while screen names and the ';' or ',' separators stay.
    // A word such as auto passes through unchanged.
    QCOMPARE(app::WholeScaleFactors(u"1.5"_s), u"2"_s);
    QCOMPARE(app::WholeScaleFactors(u"1.25;3"_s), u"1;3"_s);
    QCOMPARE(app::WholeScaleFactors(u"HDMI-1=1.5;DP-2=1.25"_s), u"HDMI-1=2;DP-2=1"_s);
    QCOMPARE(app::WholeScaleFactors(u"1.5,2.5"_s), u"2,3"_s);
    QCOMPARE(app::WholeScaleFactors(u"auto"_s), u"auto"_s);
}

void HiDpiTest::scaleFitsTheScreen_data() {
    QTest::addColumn<int>("whole");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<int>("screenFactor");
    QTest::addColumn<int>("fitting");
    // Free areas of common screens with a panel of 32 pixels.
    QTest::newRow("2 on 1366x768") << 2 << QSize(1366, 736) << 1 << 1;
    QTest::newRow("2 on 1280x1024") << 2 << QSize(1280, 992) << 1 << 2;
    QTest::newRow("2 on 1920x1080") << 2 << QSize(1920, 1048) << 1 << 2;
    // At 3 the window needs 1920x1347, too tall for 1048; at 2 it needs 1280x898, which fits.
    QTest::newRow("3 on 1920x1080") << 3 << QSize(1920, 1048) << 1 << 2;
    QTest::newRow("3 on 3840x2160") << 3 << QSize(3840, 2128) << 1 << 3;
    QTest::newRow("2 on a screen scaled by 2 itself") << 2 << QSize(2560, 1408) << 2 << 1;
    QTest::newRow("2 on a narrow screen") << 2 << QSize(1279, 2000) << 1 << 1;
    // Even scale 1 does not fit 600x400, but the result does not go below 1.
    QTest::newRow("2 where not even 1 fits") << 2 << QSize(600, 400) << 1 << 1;
    QTest::newRow("an unknown area keeps the scale") << 3 << QSize() << 1 << 3;
    QTest::newRow("1 stays 1") << 1 << QSize(640, 449) << 1 << 1;
    // An area equal to the needed size counts as fitting.
    QTest::newRow("exactly the window") << 2 << QSize(1280, 898) << 1 << 2;
}

void HiDpiTest::scaleFitsTheScreen() {
    QFETCH(int, whole);
    QFETCH(QSize, available);
    QFETCH(int, screenFactor);
    QFETCH(int, fitting);
    // Pins the scale-1 window size first, so the areas in the rows above can be checked against
    // 640x449 times the factor.
    QCOMPARE(app::MainWindowPixels(1), QSize(640, 449));
    QCOMPARE(app::FittingScaleFactor(whole, app::MainWindowPixels(screenFactor), available),
             fitting);
}

void HiDpiTest::scaleSettingIsLoweredToFit() {
    // The variable is saved and restored at the end. main set it before the application started,
    // and programRunsAtTheRoundedScale, which runs after this slot, expects to find 2 there.
    const QByteArray kept = qgetenv("QT_SCALE_FACTOR");
    qputenv("QT_SCALE_FACTOR", "1.5");
    // 1366x736 cannot hold the window at 2, so the 1.5 is rounded up and then lowered to 1.
    // 1920x1048 can hold it, so the same setting becomes 2.
    app::UseWholeScaleFactors(QSize(1366, 736));
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("1"));
    // Written again because the previous call rewrote the variable.
    qputenv("QT_SCALE_FACTOR", "1.5");
    app::UseWholeScaleFactors(QSize(1920, 1048));
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
    qputenv("QT_SCALE_FACTOR", kept);
}

void HiDpiTest::programRunsAtTheRoundedScale() {
    // Checks the setup done in main: the environment holds the rounded 2, Qt rounds any remaining
    // fraction to nearest, and the application's pixel ratio is 2.
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
    QCOMPARE(QGuiApplication::highDpiScaleFactorRoundingPolicy(),
             Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void HiDpiTest::everyColumnIsEquallyWideAtEveryScale_data() {
    QTest::addColumn<double>("requested");
    for (const double scale : {1.0, 1.25, 1.5, 2.0, 3.0})
        QTest::newRow(qPrintable(QString::number(scale))) << scale;
}

void HiDpiTest::everyColumnIsEquallyWideAtEveryScale() {
    QFETCH(double, requested);
    const int scale = app::WholeScaleFactor(requested);
    render::TCanvas canvas;
    canvas.SetScale(scale);
    // Width and Height stay 632x423 client pixels at every scale; only the backing image grows, by
    // the whole factor.
    QCOMPARE(canvas.Width(), 632);
    QCOMPARE(canvas.Height(), 423);
    QCOMPARE(canvas.Image().width(), 632 * scale);
    QCOMPARE(canvas.Image().devicePixelRatio(), qreal(scale));
    // 632 strokes in two alternating colours, as the renderers draw them.
    for (int x = 0; x < 632; ++x) {
        canvas.Pen.Color = x % 2 ? render::clRed : render::clLime;
        canvas.MoveTo(x, 66);
        canvas.LineTo(x, 166);
    }
    const QImage& image = canvas.Image();
    // Three screen rows: the top of client row 66, the bottom of client row 100, and the bottom of
    // client row 165. At scale 2 these are rows 132, 201 and 331.
    for (const int row : {66 * scale, 100 * scale + scale - 1, 166 * scale - 1}) {
        QList<int> widths;
        // Counting starts with the first pixel's colour, and each change closes a run. So 632
        // alternating stripes give 632 runs, each of width scale. A 1-pixel stripe next to a
        // 3-pixel one would fail even though the total is right.
        QRgb previous = image.pixel(0, row);
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, row) == previous) {
                ++run;
                continue;
            }
            widths << run;
            previous = image.pixel(x, row);
            run = 1;
        }
        widths << run;
        QCOMPARE(widths.size(), 632);
        QCOMPARE(widths, QList<int>(632, scale));
    }
    // x = 631 is odd, so red, and 630 is even, so lime. LineTo leaves out its end point, so row
    // 165 is drawn and row 166 stays black.
    QCOMPARE(canvas.Pixels(631, 165), render::clRed);
    QCOMPARE(canvas.Pixels(630, 66), render::clLime);
    QCOMPARE(canvas.Pixels(10, 166), render::clBlack);
}

void HiDpiTest::windowAtScaleTwoIsCrisp() {
    // A catalogue of a single record, so the element view is expected to draw exactly one line,
    // which the loop below checks.
    const testing_support::CatalogueFile catalogue({{"H", 1, 5000.0, 900, ""}});
    testing_support::ProgramOnCatalogue program(catalogue.Folder());
    testing_support::MainWindowDriver form(*program.windows.main);
    QVERIFY(form.Show());
    QCOMPARE(form.Window().devicePixelRatioF(), 2.0);
    form.Start();
    QVERIFY(form.ElementMode());

    // The window's own numbers are client pixels, as at scale 1.
    QCOMPARE(form.PictureWidth(), 632);
    int line = -1;
    // Finds the only non-black column in row kSpectrumY; the inner QCOMPARE fails on a second one.
    for (int x = 0; x < 632; ++x) {
        if (form.Pixel(x, kSpectrumY) != QColor(Qt::black)) {
            QCOMPARE(line, -1);  // one line, one column
            line = x;
        }
    }
    QVERIFY(line >= 0);

    // The grab at ratio 2 yields 1264x846 screen pixels. Converting to RGB32 makes every pixel
    // opaque, so it can be compared with the colours below.
    const QImage shot = form.DrawingArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), QSize(632 * 2, 423 * 2));
    // The line's column: exactly 2 screen pixels wide, where the canvas put it.
    QCOMPARE(Runs(shot, 2 * kSpectrumY, NotBlack), QList<int>{2});
    // Opposite corners of the 2x2 block under client pixel (line, kSpectrumY) are lit, which ties
    // the screen column to the column the canvas reported.
    QVERIFY(NotBlack(shot.pixel(2 * line, 2 * kSpectrumY)));
    QVERIFY(NotBlack(shot.pixel(2 * line + 1, 2 * kSpectrumY + 1)));

    // The scale as the window lays it out.
    render::TScaleInput input;
    // Built from the window's own geometry and text measure, so LayOutScale reproduces the ticks
    // the window drew.
    input.ViewLo = form.View().lo;
    input.ViewHi = form.View().hi;
    input.OuterWidth = form.Window().width();
    input.PanelTop = form.Control(u"Panel1"_s)->y();
    input.BandHeight = form.ScaleBandHeight();
    input.UnitSuffix = QString::fromStdString(form.UnitText());
    const render::TScaleLayout layout =
        render::LayOutScale(input, [&form](const QString& text) { return form.TextWidth(text); });
    const render::TScaleTick* tick = nullptr;
    const render::TScaleTick* labelled = nullptr;
    for (const render::TScaleTick& t : layout.Ticks) {
        // Takes the first minor tick past x = 10, away from the left edge, and the first labelled
        // tick. Both pointers point into layout.Ticks and stay valid while layout lives.
        if (!tick && t.Kind == render::TickKind::Minor && t.X > 10) tick = &t;
        if (!labelled && t.Labelled) labelled = &t;
    }
    QVERIFY(tick && labelled);
    // Alpha is forced to opaque to match pixels read from the RGB32 shot.
    const QRgb scaleColour = 0xFF000000u | OpcjeForm->ScaleQColor().rgb();
    // A tick, a row below the axis: exactly 2 screen pixels wide.
    const int tickRow =
        2 * (std::min(tick->YTop, tick->YEnd) + std::abs(tick->YEnd - tick->YTop) / 2);
    int tickWidth = 0;
    // Scans eight screen pixels around the tick, 2X-3 to 2X+4, so a tick of any width from 0 to 8
    // is counted. Exactly two pixels must match.
    for (int x = 2 * tick->X - 3; x <= 2 * tick->X + 4; ++x) {
        if (shot.pixel(x, tickRow) == scaleColour) ++tickWidth;
    }
    QCOMPARE(tickWidth, 2);
    QCOMPARE(shot.pixel(2 * tick->X, tickRow), scaleColour);
    QCOMPARE(shot.pixel(2 * tick->X + 1, tickRow), scaleColour);

    // The label's text has detail finer than a client pixel: somewhere a 2 × 2 block of screen
    // pixels that a client pixel covers is not of one colour.
    const QRect cell(labelled->Label.X, labelled->Label.Y, form.TextWidth(labelled->Label.Text),
                     QFontMetrics(platform::ProgramFont()).height());
    int finer = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            // The four screen pixels of each client pixel are compared with the top-left one. Text
            // drawn at the screen's resolution has antialiased edges that differ inside some
            // block, while text blown up from client pixels does not.
            const QRgb a = shot.pixel(2 * x, 2 * y);
            if (shot.pixel(2 * x + 1, 2 * y) != a || shot.pixel(2 * x, 2 * y + 1) != a ||
                shot.pixel(2 * x + 1, 2 * y + 1) != a) {
                ++finer;
            }
        }
    }
    QVERIFY2(finer > 0, "the label is drawn in client pixels blown up");
}

void HiDpiTest::picturesAreDrawnForTheScreen() {
    QCOMPARE(ui::PictureScale(), 2);
    testing_support::ProgramWindows windows;
    const testing_support::MainWindowDriver form(*windows.main);
    const QPixmap visible = form.Control<platform::FlatButton>(u"RxSpeedButton1"_s)->picture();
    QCOMPARE(visible.devicePixelRatio(), 2.0);
    // 102x102 device pixels at ratio 2 are 51x51 logical pixels.
    QCOMPARE(visible.size(), QSize(102, 102));
    QCOMPARE(visible.deviceIndependentSize().toSize(), QSize(51, 51));
    QCOMPARE(form.Control<platform::RepeatButton>(u"BitBtn1"_s)->picture().size(), QSize(222, 100));
    QCOMPARE(form.Control<platform::GradientCaption>(u"RxGradientCaption1"_s)->icon().size(),
             QSize(32, 32));
    QCOMPARE(ui::TitlePicture().size(), QSize(640, 400));
    QCOMPARE(ui::TitlePicture().devicePixelRatio(), 2.0);
}

int main(int argc, char** argv) {
    // As a person would start the program on a screen scaled by one and a half.
    qputenv("QT_SCALE_FACTOR", "1.5");
    app::UseWholeScaleFactors();
    QApplication application(argc, argv);
    // Fixes the logical DPI at 96, so text widths used by the scale layout do not depend on the
    // machine's screen settings.
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    HiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hidpi.moc"
