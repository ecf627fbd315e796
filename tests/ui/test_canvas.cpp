// The drawing surface, checked on its pixels.

#include <QFontMetrics>
#include <QImage>
#include <QSet>
#include <QtTest>
#include <climits>
#include <cmath>

#include "render/Canvas.h"

using namespace render;

namespace {

// Black as read back from a Format_RGB32 image, whose pixels report alpha 255.
constexpr QRgb kBlackPixel = 0xFF000000u;

QRgb Pixel(const TCanvas& canvas, int x, int y) { return canvas.Image().pixel(x, y); }

// Every pixel that is not black.
QList<QPoint> PaintedPixels(const TCanvas& canvas) {
    // Collected row by row from the top, so the order is fixed; callers that do not care about
    // order compare as sets.
    QList<QPoint> painted;
    const QImage& image = canvas.Image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kBlackPixel) painted.append(QPoint(x, y));
    return painted;
}

// A surface with a different colour in every pixel, so an inversion cannot hide.
void FillWithPattern(TCanvas& canvas) {
    // Each row is drawn as 9-pixel segments, each in a colour built from its x and y, for example
    // the segment at x = 18 on row 3 in RGB(21, 90, 252); the end point of one segment is the
    // start of the next, so they meet without overlap.
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); x += 9) {
            canvas.Pen.Color = RGB((x + y) & 0xFF, (x * 5) & 0xFF, 255 - (y & 0xFF));
            canvas.MoveTo(x, y);
            // The last segment on a row is cut at the width, 632, rather than running past the
            // edge.
            canvas.LineTo(std::min(x + 9, canvas.Width()), y);
        }
    }
    // Taking the dirty rect empties it, so later dirty-rect checks see only the test's own
    // strokes.
    canvas.TakeDirtyRect();
}

}  // namespace

class CanvasTest : public QObject {
    Q_OBJECT

private slots:
    void startsBlackAtTheClientSize();

    void lineExcludesTheEndPoint_data();
    void lineExcludesTheEndPoint();
    void shallowLineHasOnePixelPerColumn();
    void linesTileWithoutOverlap();
    void lineIsClippedToTheSurface();
    void farAwayLineFinishesAndStaysClipped();
    void straightLinesMatchTheGeneralRasteriser_data();
    void straightLinesMatchTheGeneralRasteriser();

    void rectangleLeavesOutRightAndBottomEdges_data();
    void rectangleLeavesOutRightAndBottomEdges();
    void rectangleTilesWithTheStrokesAbove();

    void invertTwiceRestores_data();
    void invertTwiceRestores();
    void invertIgnoresThePenColour();

    void penColourValue_data();
    void penColourValue();

    void textSitsOnAnOpaqueCell_data();
    void textSitsOnAnOpaqueCell();
    void textWidthGrowsWithTheText();

    void dirtyRectCoversWhatChanged();
};

// Nothing is dirty at first, so the first take after a stroke covers only that stroke.
void CanvasTest::startsBlackAtTheClientSize() {
    const TCanvas canvas;
    QCOMPARE(canvas.Width(), 632);
    QCOMPARE(canvas.Height(), 423);
    QCOMPARE(canvas.Image().format(), QImage::Format_RGB32);
    QVERIFY(PaintedPixels(canvas).isEmpty());
    QCOMPARE(canvas.PenPos(), QPoint(0, 0));
    QCOMPARE(canvas.Pen.Mode, pmCopy);
    QCOMPARE(canvas.Pen.Width, 1);
    QVERIFY(canvas.DirtyRect().isEmpty());
}

// Every expectation leaves out the end point: four pixels for a 4-pixel run, one for a 1-pixel run
// and none for zero length.
void CanvasTest::lineExcludesTheEndPoint_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<QPoint>>("expected");

    QTest::newRow("horizontal, rightwards")
        << QPoint(10, 20) << QPoint(14, 20)
        << QList<QPoint>{{10, 20}, {11, 20}, {12, 20}, {13, 20}};
    QTest::newRow("horizontal, leftwards") << QPoint(14, 20) << QPoint(10, 20)
                                           << QList<QPoint>{{14, 20}, {13, 20}, {12, 20}, {11, 20}};
    QTest::newRow("vertical, downwards (a column stroke)")
        << QPoint(100, 66) << QPoint(100, 70)
        << QList<QPoint>{{100, 66}, {100, 67}, {100, 68}, {100, 69}};
    QTest::newRow("vertical, upwards")
        << QPoint(5, 9) << QPoint(5, 6) << QList<QPoint>{{5, 9}, {5, 8}, {5, 7}};
    QTest::newRow("one pixel long") << QPoint(7, 7) << QPoint(8, 7) << QList<QPoint>{{7, 7}};
    QTest::newRow("zero length") << QPoint(7, 7) << QPoint(7, 7) << QList<QPoint>{};
    QTest::newRow("diagonal, down-right") << QPoint(20, 30) << QPoint(24, 34)
                                          << QList<QPoint>{{20, 30}, {21, 31}, {22, 32}, {23, 33}};
    QTest::newRow("diagonal, up-left") << QPoint(24, 34) << QPoint(20, 30)
                                       << QList<QPoint>{{24, 34}, {23, 33}, {22, 32}, {21, 31}};
    QTest::newRow("diagonal, up-right")
        << QPoint(40, 50) << QPoint(43, 47) << QList<QPoint>{{40, 50}, {41, 49}, {42, 48}};
}

void CanvasTest::lineExcludesTheEndPoint() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<QPoint>, expected);

    TCanvas canvas;
    canvas.Pen.Color = clYellow;
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());

    const QList<QPoint> painted = PaintedPixels(canvas);
    // Compared as sets, since the order of pixels is not what is checked.
    QCOMPARE(QSet<QPoint>(painted.begin(), painted.end()),
             QSet<QPoint>(expected.begin(), expected.end()));
    for (const QPoint& p : painted) QCOMPARE(Pixel(canvas, p.x(), p.y()), qRgb(255, 255, 0));
    // The end point is tested on its own, and the pen must stand on it afterwards so the next
    // LineTo starts there.
    QCOMPARE(Pixel(canvas, to.x(), to.y()), kBlackPixel);
    QCOMPARE(canvas.PenPos(), to);
}

void CanvasTest::shallowLineHasOnePixelPerColumn() {
    TCanvas canvas;
    canvas.Pen.Color = clWhite;
    canvas.MoveTo(10, 10);
    // 30 columns across and 11 rows down: one pixel in each of x 10 to 39 and none at 40.
    canvas.LineTo(40, 21);

    const QList<QPoint> painted = PaintedPixels(canvas);
    QCOMPARE(painted.size(), 30);
    QSet<int> columns;
    for (const QPoint& p : painted) {
        columns.insert(p.x());
        // Never more than half a pixel off the ideal line.
        const double ideal = 10.0 + (p.x() - 10) * 11.0 / 30.0;
        QVERIFY2(std::abs(p.y() - ideal) <= 0.5,
                 qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
    }
    QCOMPARE(columns.size(), 30);
    QVERIFY(!columns.contains(40));
    QCOMPARE(Pixel(canvas, 10, 10), qRgb(255, 255, 255));
}

void CanvasTest::linesTileWithoutOverlap() {
    // Drawn in invert mode, a pixel painted twice would come back black.
    TCanvas canvas;
    // Four strokes around a 50 by 20 rectangle; each starts where the last ended and leaves out
    // its end, so every corner is painted once, by the stroke that starts there: 2 × 50 + 2 × 20 =
    // 140 pixels, all white.
    canvas.Pen.Mode = pmNot;
    canvas.MoveTo(0, 100);
    canvas.LineTo(50, 100);
    canvas.LineTo(50, 120);
    canvas.LineTo(0, 120);
    canvas.LineTo(0, 100);

    const QList<QPoint> painted = PaintedPixels(canvas);
    QCOMPARE(painted.size(), 2 * 50 + 2 * 20);
    for (const QPoint& p : painted) QCOMPARE(Pixel(canvas, p.x(), p.y()), qRgb(255, 255, 255));
    for (const QPoint& corner : {QPoint(0, 100), QPoint(50, 100), QPoint(50, 120), QPoint(0, 120)})
        QCOMPARE(Pixel(canvas, corner.x(), corner.y()), qRgb(255, 255, 255));
}

void CanvasTest::lineIsClippedToTheSurface() {
    TCanvas canvas;
    canvas.Pen.Color = clRed;
    // Only x 0 to 4 of this stroke are on the surface.
    canvas.MoveTo(-5, 10);
    canvas.LineTo(5, 10);
    // Down the last column from row 420; rows 420 to 422 remain, and from 423 on lies below the
    // surface.
    canvas.MoveTo(631, 420);
    canvas.LineTo(631, 500);
    // Wholly right of the surface: nothing is painted, yet the pen still moves to the end point.
    canvas.MoveTo(700, 0);
    canvas.LineTo(700, 50);

    QList<QPoint> expected;
    for (int x = 0; x < 5; ++x) expected.append(QPoint(x, 10));
    for (int y = 420; y < 423; ++y) expected.append(QPoint(631, y));
    const QList<QPoint> painted = PaintedPixels(canvas);
    QCOMPARE(QSet<QPoint>(painted.begin(), painted.end()),
             QSet<QPoint>(expected.begin(), expected.end()));
    QCOMPARE(canvas.PenPos(), QPoint(700, 50));
}

void CanvasTest::farAwayLineFinishesAndStaysClipped() {
    TCanvas canvas;
    canvas.Pen.Color = clLime;
    // Coordinates near the int limits; the vertical span from INT_MIN to INT_MAX does not fit in
    // an int. The test needs every call to return and the whole of row 200 and column 300 to be
    // green.
    canvas.MoveTo(INT_MIN / 2, 200);
    canvas.LineTo(INT_MAX / 2, 200);
    canvas.MoveTo(INT_MIN / 2, -1000);
    canvas.LineTo(INT_MAX / 2, 1000);
    canvas.MoveTo(300, INT_MIN);
    canvas.LineTo(300, INT_MAX);

    for (int x = 0; x < canvas.Width(); ++x) QCOMPARE(Pixel(canvas, x, 200), qRgb(0, 255, 0));
    for (int y = 0; y < canvas.Height(); ++y) QCOMPARE(Pixel(canvas, 300, y), qRgb(0, 255, 0));
}

void CanvasTest::straightLinesMatchTheGeneralRasteriser_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("mode");

    // Edge strokes use the default size, so they end one pixel inside, on, or one pixel past each
    // edge.
    const int w = TCanvas::DefaultWidth;
    const int h = TCanvas::DefaultHeight;
    const struct {
        const char* name;
        QPoint from, to;
    } strokes[] = {
        {"column stroke", {100, 66}, {100, 166}},
        {"column, upwards", {100, 166}, {100, 66}},
        {"column, one pixel", {3, 9}, {3, 10}},
        {"column, one pixel upwards", {3, 10}, {3, 9}},
        {"column, zero length", {3, 9}, {3, 9}},
        {"column through the top edge", {7, -5}, {7, 4}},
        {"column up through the top edge", {7, 4}, {7, -5}},
        {"column ending on the top edge", {7, 5}, {7, 0}},
        {"column ending just off the top", {7, 5}, {7, -1}},
        {"column through the bottom edge", {7, h - 3}, {7, h + 4}},
        {"column ending on the bottom edge", {7, h - 3}, {7, h}},
        {"column up from below", {7, h + 4}, {7, h - 3}},
        {"column across the whole surface", {9, -100}, {9, h + 100}},
        {"column far beyond both edges", {9, -2000000000}, {9, 2000000000}},
        {"column left of the surface", {-1, 10}, {-1, 50}},
        {"column right of the surface", {w, 10}, {w, 50}},
        {"column in the first pixel column", {0, 10}, {0, 50}},
        {"column in the last pixel column", {w - 1, 50}, {w - 1, 10}},
        {"column wholly above", {5, -50}, {5, -10}},
        {"column wholly below", {5, h + 10}, {5, h + 50}},
        {"row, the axis", {0, 166}, {631, 166}},
        {"row, leftwards", {300, 20}, {100, 20}},
        {"row, one pixel", {9, 3}, {10, 3}},
        {"row, one pixel leftwards", {10, 3}, {9, 3}},
        {"row, zero length", {9, 3}, {9, 3}},
        {"row through the left edge", {-5, 30}, {6, 30}},
        {"row ending on the left edge", {6, 30}, {0, 30}},
        {"row leftwards off the surface", {6, 30}, {-9, 30}},
        {"row through the right edge", {w - 4, 30}, {w + 9, 30}},
        {"row ending on the right edge", {w - 4, 30}, {w, 30}},
        {"row across the whole surface", {-2000000000, 40}, {2000000000, 40}},
        {"row above the surface", {10, -1}, {50, -1}},
        {"row below the surface", {10, h}, {50, h}},
        {"row in the first row", {10, 0}, {50, 0}},
        {"row in the last row", {50, h - 1}, {10, h - 1}},
    };
    // Every stroke appears twice, named "<name>, copy" and "<name>, invert", once for each pen
    // mode.
    for (const auto& stroke : strokes) {
        QTest::addRow("%s, copy", stroke.name) << stroke.from << stroke.to << int(pmCopy);
        QTest::addRow("%s, invert", stroke.name) << stroke.from << stroke.to << int(pmNot);
    }
}

void CanvasTest::straightLinesMatchTheGeneralRasteriser() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, mode);

    // The same stroke twice over a patterned surface, so that every pixel tells whether it was
    // painted or inverted, and whether once or twice.
    TCanvas straight;
    // LineTo is checked against GeneralLineTo on two identical patterned copies, which are
    // compared first so that any later difference comes from the stroke.
    TCanvas general;
    FillWithPattern(straight);
    FillWithPattern(general);
    QCOMPARE(straight.Image(), general.Image());
    for (TCanvas* canvas : {&straight, &general}) {
        // The palette-relative flag is set, so both paths must ignore it in the same way.
        canvas->Pen.Color = RGB(12, 200, 77) | PaletteRelative;
        canvas->Pen.Mode = static_cast<TPenMode>(mode);
        canvas->MoveTo(from.x(), from.y());
    }
    straight.LineTo(to.x(), to.y());
    general.GeneralLineTo(to.x(), to.y());
    QCOMPARE(straight.PenPos(), to);
    QCOMPARE(general.PenPos(), to);
    QCOMPARE(straight.DirtyRect(), general.DirtyRect());
    QCOMPARE(straight.Image(), general.Image());

    // And once more, drawn back over itself from where the pen now stands.
    straight.LineTo(from.x(), from.y());
    general.GeneralLineTo(from.x(), from.y());
    QCOMPARE(straight.DirtyRect(), general.DirtyRect());
    QCOMPARE(straight.Image(), general.Image());
}

void CanvasTest::rectangleLeavesOutRightAndBottomEdges_data() {
    QTest::addColumn<QRect>("corners");  // x1, y1 as top-left, x2, y2 as given to Rectangle
    QTest::addColumn<QPoint>("second");
    // The QRect only carries the first corner; its 1 by 1 size is never read.
    QTest::newRow("corners in order") << QRect(10, 20, 1, 1) << QPoint(30, 26);
    // With the corners swapped, the same rectangle must come out.
    QTest::newRow("corners swapped") << QRect(30, 26, 1, 1) << QPoint(10, 20);
}

void CanvasTest::rectangleLeavesOutRightAndBottomEdges() {
    QFETCH(QRect, corners);
    QFETCH(QPoint, second);

    TCanvas canvas;
    canvas.Pen.Color = clRed;
    canvas.Brush.Color = clBlue;
    canvas.Rectangle(corners.x(), corners.y(), second.x(), second.y());

    // The rectangle covers x 10..29 and y 20..25: outline red, inside blue, x 30 and y 26 left.
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    for (int y = 18; y < 29; ++y) {
        for (int x = 8; x < 33; ++x) {
            QRgb expected = kBlackPixel;
            if (x >= 10 && x <= 29 && y >= 20 && y <= 25)
                expected = (x == 10 || x == 29 || y == 20 || y == 25) ? red : blue;
            QVERIFY2(Pixel(canvas, x, y) == expected,
                     qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
        }
    }
    // 20 columns by 6 rows, 120 pixels painted in all.
    QCOMPARE(PaintedPixels(canvas).size(), 20 * 6);
}

void CanvasTest::rectangleTilesWithTheStrokesAbove() {
    // The scale band under the spectrum: a black rectangle with a black pen wipes exactly the
    // band and leaves the columns above and the panel below alone.
    TCanvas canvas;
    // White columns on every x from row 66 down to row 199, since row 200 is left out.
    canvas.Pen.Color = clWhite;
    for (int x = 0; x < canvas.Width(); ++x) {
        canvas.MoveTo(x, 66);
        canvas.LineTo(x, 200);
    }
    canvas.Brush.Color = clBlack;
    canvas.Pen.Color = clBlack;
    // Rows 166 to 197 turn black; row 198 is the bottom edge that Rectangle leaves out.
    canvas.Rectangle(0, 166, canvas.Width(), 198);

    for (int x : {0, 1, 315, 630, 631}) {
        QCOMPARE(Pixel(canvas, x, 165), qRgb(255, 255, 255));
        QCOMPARE(Pixel(canvas, x, 166), kBlackPixel);
        QCOMPARE(Pixel(canvas, x, 197), kBlackPixel);
        QCOMPARE(Pixel(canvas, x, 198), qRgb(255, 255, 255));
        QCOMPARE(Pixel(canvas, x, 199), qRgb(255, 255, 255));
        // Row 200 was never drawn, so it stays black.
        QCOMPARE(Pixel(canvas, x, 200), kBlackPixel);
    }
}

void CanvasTest::invertTwiceRestores_data() {
    QTest::addColumn<int>("shape");
    QTest::newRow("selection line (vertical)") << 0;
    QTest::newRow("axis-long horizontal line") << 1;
    QTest::newRow("slanted line") << 2;
    QTest::newRow("rectangle") << 3;
}

void CanvasTest::invertTwiceRestores() {
    QFETCH(int, shape);

    TCanvas canvas;
    FillWithPattern(canvas);
    // copy() takes a detached copy, so the reference keeps the original pixels while the canvas
    // changes.
    const QImage before = canvas.Image().copy();
    canvas.Pen.Mode = pmNot;
    canvas.Pen.Color = clPurple;

    const auto draw = [&] {
        switch (shape) {
            case 0:
                canvas.MoveTo(250, 166);
                canvas.LineTo(250, 198);
                break;
            case 1:
                canvas.MoveTo(0, 166);
                canvas.LineTo(631, 166);
                break;
            case 2:
                canvas.MoveTo(17, 300);
                canvas.LineTo(400, 211);
                break;
            default:
                canvas.Rectangle(40, 40, 90, 60);
                break;
        }
    };

    draw();
    int inverted = 0;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const QRgb now = canvas.Image().pixel(x, y);
            const QRgb was = before.pixel(x, y);
            if (now == was) continue;
            // A changed pixel is the exact inverse of what was there, whatever the pen colour.
            QCOMPARE(now, qRgb(255 - qRed(was), 255 - qGreen(was), 255 - qBlue(was)));
            ++inverted;
        }
    }
    // At least one pixel must have changed, so the shape did land on the surface.
    QVERIFY(inverted > 0);
    // Drawing the same shape again inverts the same pixels back, so the image must equal the one
    // taken before.
    draw();
    QCOMPARE(canvas.Image(), before);
}

void CanvasTest::invertIgnoresThePenColour() {
    TCanvas canvas;
    canvas.Pen.Color = RGB(10, 20, 30);
    canvas.MoveTo(0, 0);
    // Pixels 0, 1 and 2 take RGB(10, 20, 30); pixel 3 is the end point and stays black.
    canvas.LineTo(3, 0);
    canvas.Pen.Mode = pmNot;
    canvas.Pen.Color = clYellow;
    canvas.MoveTo(0, 0);
    // Inverting pixels 0 and 1 gives 255 − 10, 255 − 20, 255 − 30 = (245, 235, 225) despite the
    // yellow pen; pixel 2, the end of this stroke, keeps its colour.
    canvas.LineTo(2, 0);
    QCOMPARE(Pixel(canvas, 0, 0), qRgb(245, 235, 225));
    QCOMPARE(Pixel(canvas, 1, 0), qRgb(245, 235, 225));
    QCOMPARE(Pixel(canvas, 2, 0), qRgb(10, 20, 30));
    QCOMPARE(Pixel(canvas, 3, 0), kBlackPixel);
}

void CanvasTest::penColourValue_data() {
    QTest::addColumn<quint32>("color");
    QTest::addColumn<QRgb>("pixel");
    QTest::newRow("clPurple") << quint32(clPurple) << qRgb(128, 0, 128);
    QTest::newRow("clYellow") << quint32(clYellow) << qRgb(255, 255, 0);
    QTest::newRow("clAqua") << quint32(clAqua) << qRgb(0, 255, 255);
    // Colour values hold red in the low byte and blue in the third: 0x00C08040 means red 0x40,
    // green 0x80, blue 0xC0.
    QTest::newRow("red is the low byte") << quint32(0x000000FF) << qRgb(255, 0, 0);
    QTest::newRow("blue is the high byte") << quint32(0x00FF0000) << qRgb(0, 0, 255);
    QTest::newRow("three levels") << quint32(0x00C08040) << qRgb(0x40, 0x80, 0xC0);
    // A value in the top byte, 0x02 here, is dropped and the colour read from the low three bytes.
    QTest::newRow("palette-relative flag ignored") << quint32(0x02C08040) << qRgb(0x40, 0x80, 0xC0);
    QTest::newRow("flag on black") << quint32(PaletteRelative | clBlack) << qRgb(0, 0, 0);
}

void CanvasTest::penColourValue() {
    QFETCH(quint32, color);
    QFETCH(QRgb, pixel);

    TCanvas canvas;
    // White goes down first, so a black pen colour, as in the last row, must really overwrite and
    // cannot pass by leaving the pixel untouched.
    canvas.Pen.Color = clWhite;
    canvas.MoveTo(3, 4);
    canvas.LineTo(3, 6);
    canvas.Pen.Color = color;
    canvas.MoveTo(3, 4);
    canvas.LineTo(3, 5);
    QCOMPARE(Pixel(canvas, 3, 4), pixel);
    // Reading a pixel back gives the colour with the top byte cleared; ToQColor and FromQColor
    // must round-trip to the same 24-bit value.
    QCOMPARE(canvas.Pixels(3, 4), TColor(color & 0x00FFFFFF));
    QCOMPARE(ToQColor(color).rgb(), pixel);
    QCOMPARE(FromQColor(ToQColor(color)), TColor(color & 0x00FFFFFF));
}

void CanvasTest::textSitsOnAnOpaqueCell_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("scale label") << QStringLiteral("450");
    QTest::newRow("decimal label") << QStringLiteral("392,5");
    QTest::newRow("unit, nanometres") << QStringLiteral(" nm");
    QTest::newRow("Polish letters") << QString::fromUtf8("Ąę żółć");
}

void CanvasTest::textSitsOnAnOpaqueCell() {
    QFETCH(QString, text);

    TCanvas canvas;
    canvas.Brush.Color = clNavy;
    canvas.Font.Color = clYellow;
    const int x = 200;
    const int y = 183;
    const int width = canvas.TextWidth(text);
    QVERIFY(width > 0);
    canvas.TextOut(x, y, text);

    const QRgb background = qRgb(0, 0, 128);
    const QRgb ink = qRgb(255, 255, 0);
    // The cell: TextWidth wide, a line of the font high, its top-left corner at (x, y).
    const QRect cell(x, y, width, QFontMetrics(canvas.Font.Face).height());
    // The line height of the 11-pixel font is expected to fall between 11 and 16 pixels.
    QVERIFY(cell.height() >= 11 && cell.height() <= 16);

    int inkPixels = 0;
    int rightmostInk = -1;
    for (const QPoint& p : PaintedPixels(canvas)) {
        const QRgb colour = Pixel(canvas, p.x(), p.y());
        if (cell.contains(p)) {
            // Inside the cell only the brush colour or the font colour may appear, so no blended
            // edge pixels are allowed.
            QVERIFY2(colour == background || colour == ink,
                     qPrintable(QStringLiteral("pixel (%1, %2) is %3")
                                    .arg(p.x())
                                    .arg(p.y())
                                    .arg(colour, 8, 16, QLatin1Char('0'))));
        } else {
            // Only accents and tails may reach a little above or below the cell.
            QCOMPARE(colour, ink);
            QVERIFY(p.x() >= cell.left() && p.x() <= cell.right());
            QVERIFY(p.y() >= cell.top() - 3 && p.y() <= cell.bottom() + 3);
        }
        if (colour == ink) {
            ++inkPixels;
            rightmostInk = std::max(rightmostInk, p.x());
        }
    }
    for (const QPoint& corner : {cell.topLeft(), cell.topRight(), cell.bottomLeft()})
        QCOMPARE(Pixel(canvas, corner.x(), corner.y()), background);
    QVERIFY(inkPixels > 10);
    // The last glyph's ink ends within its advance, close to the cell's right edge.
    QVERIFY(rightmostInk < x + width);
    QVERIFY(rightmostInk >= x + width - 5);
    // After TextOut the pen stands at the cell's top-right, x plus the text width, on the same y.
    QCOMPARE(canvas.PenPos(), QPoint(x + width, y));
}

void CanvasTest::textWidthGrowsWithTheText() {
    const TCanvas canvas;
    QCOMPARE(canvas.TextWidth(QString()), 0);
    QVERIFY(canvas.TextWidth(QStringLiteral("4")) > 0);
    // The same digit twice gives exactly twice the width, so advances simply add up with nothing
    // between equal glyphs.
    QCOMPARE(canvas.TextWidth(QStringLiteral("44")), 2 * canvas.TextWidth(QStringLiteral("4")));
    QVERIFY(canvas.TextWidth(QStringLiteral("4000")) > canvas.TextWidth(QStringLiteral("400")));
    // The font is 11 pixels, the smallest cell height that textSitsOnAnOpaqueCell accepts.
    QCOMPARE(canvas.Font.Face.pixelSize(), 11);
}

void CanvasTest::dirtyRectCoversWhatChanged() {
    TCanvas canvas;
    canvas.Pen.Color = clWhite;
    canvas.MoveTo(100, 66);
    canvas.LineTo(100, 166);
    // The end point at row 166 is left out, so the dirty rect is 1 wide and 100 high from (100,
    // 66); taking it clears it, so the next take is empty.
    QCOMPARE(canvas.TakeDirtyRect(), QRect(100, 66, 1, 100));
    QVERIFY(canvas.TakeDirtyRect().isEmpty());

    canvas.MoveTo(10, 5);
    canvas.LineTo(20, 5);
    canvas.Rectangle(0, 166, 632, 198);
    // The union of the row-5 stroke, x 10 to 19, and the rectangle, which covers rows 166 to 197
    // and stops at x 631.
    QCOMPARE(canvas.TakeDirtyRect(), QRect(QPoint(0, 5), QPoint(631, 197)));

    canvas.MoveTo(5, 5);
    canvas.LineTo(5, 5);
    canvas.MoveTo(-10, -10);
    canvas.LineTo(-10, -3);
    // A zero-length stroke and one wholly off the surface paint nothing and mark nothing dirty.
    QVERIFY(canvas.TakeDirtyRect().isEmpty());

    canvas.TextOut(50, 180, QStringLiteral("500"));
    const QRect text = canvas.TakeDirtyRect();
    // The dirty area must at least cover the text's width and the font's 11-pixel height at (50,
    // 180).
    QVERIFY(text.contains(QRect(50, 180, canvas.TextWidth(QStringLiteral("500")), 11)));
}

QTEST_MAIN(CanvasTest)
#include "test_canvas.moc"
