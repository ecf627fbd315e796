#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/Font.h"

namespace render {

// A colour as the program writes it: 0x00BBGGRR (red in the lowest byte). The high byte may carry
// flags such as the palette-relative bit; only the low three bytes choose the colour.
using TColor = std::uint32_t;

constexpr TColor PaletteRelative = 0x02000000;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

// Builds a colour value from its three levels.
constexpr TColor RGB(int red, int green, int blue) {
    return static_cast<TColor>(red & 0xFF) | (static_cast<TColor>(green & 0xFF) << 8) |
           (static_cast<TColor>(blue & 0xFF) << 16);
}
constexpr int GetRValue(TColor color) { return static_cast<int>(color & 0xFF); }
constexpr int GetGValue(TColor color) { return static_cast<int>((color >> 8) & 0xFF); }
constexpr int GetBValue(TColor color) { return static_cast<int>((color >> 16) & 0xFF); }

// Conversions to and from Qt's colours; the flag byte is dropped on the way to Qt.
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

// pmCopy paints the pen's colour; pmNot inverts every pixel it touches, whatever the colour, so
// the same stroke drawn twice leaves the pixels as they were.
enum TPenMode { pmCopy, pmNot };

struct TPen {
    TColor Color = clBlack;
    TPenMode Mode = pmCopy;
    // 0 and 1 draw exact one-pixel lines; wider pens draw a solid band with round ends.
    int Width = 1;
};

struct TBrush {
    TColor Color = clWhite;
};

struct TFont {
    TColor Color = clBlack;
    // The typeface; the program's own font unless changed.
    QFont Face = platform::ProgramFont();
};

// The main window's drawing surface: an image of the client area that every drawing operation
// paints into at once. The window copies the image to the screen; after drawing outside a paint
// it asks TakeDirtyRect() which part changed and repaints just that.
//
// Every position and size is in pixels of the client area. On a screen of a whole scale factor
// the image holds scale × scale screen pixels for each of them: strokes fill whole blocks, so
// every column is equally wide on the screen, while texts are drawn at the screen's resolution.
class TCanvas {
public:
    static constexpr int DefaultWidth = 632;
    static constexpr int DefaultHeight = 423;

    // A black surface of the given size.
    explicit TCanvas(int width = DefaultWidth, int height = DefaultHeight);

    TPen Pen;
    TBrush Brush;
    TFont Font;

    int Width() const { return image_.width() / scale_; }
    int Height() const { return image_.height() / scale_; }

    // Screen pixels per pixel in each direction (1 unless set). A new scale starts a black surface.
    void SetScale(int scale);
    int Scale() const { return scale_; }

    // Sets the current position without drawing.
    void MoveTo(int x, int y);
    // Draws with the pen from the current position up to, but not including, (x, y), which
    // becomes the current position.
    void LineTo(int x, int y);
    QPoint PenPos() const { return penPos_; }
    // The same line as LineTo, through the general rasteriser one pixel at a time whatever its
    // direction. LineTo takes a shorter way for rows and columns; this is their yardstick.
    void GeneralLineTo(int x, int y);

    // Fills the rectangle with the brush and outlines it with the pen; the right column x2 and the
    // bottom row y2 are not painted. Corners may be given in any order. In pmNot mode the whole
    // rectangle, outline and inside, is inverted.
    void Rectangle(int x1, int y1, int x2, int y2);

    // Writes text in the font's colour on an opaque background of the brush's colour, the top-left
    // corner of the text cell at (x, y). The current position moves to the cell's right end, at y.
    void TextOut(int x, int y, const QString& text);
    // Width in pixels of the cell TextOut fills for the text.
    int TextWidth(const QString& text) const;

    // Texts written from BeginTexts() to EndTexts() share one painter instead of each taking its
    // own; the pixels are the same. Strokes and fills in between write the pixels as ever.
    // TTextRun does both for a scope.
    void BeginTexts();
    void EndTexts();

    // Colour of one pixel (clBlack outside the surface).
    TColor Pixels(int x, int y) const;

    // The pixels, as they stand: Scale() screen pixels per pixel each way, with that device pixel
    // ratio.
    const QImage& Image() const { return image_; }

    // The area changed since the last call (empty when nothing was drawn); resets the record.
    QRect TakeDirtyRect();
    QRect DirtyRect() const { return dirty_; }

private:
    void Plot(int x, int y, TColor color, TPenMode mode);
    void FillSpan(int x1, int x2, int y, TColor color, TPenMode mode);
    void FillColumn(int x, int y1, int y2, TColor color, TPenMode mode);
    void Rasterise(QPoint from, QPoint to);
    void WideLine(QPoint from, QPoint to);
    // The font the texts are drawn in and its metrics, made again only when Font.Face changes.
    const QFontMetrics& DrawingMetrics() const;
    // A text's advance and the bounds of its glyphs in the drawing font. A paint measures and
    // writes the same few texts (the scale's labels) again and again, so the last few are kept
    // with their measures until the font changes.
    struct TMeasuredText {
        QString Text;
        int Width = 0;
        QRect Bounds;  // relative to the text's origin on its baseline
    };
    const TMeasuredText& Measured(const QString& text) const;
    void MarkDirty(const QRect& rect);
    // The painter of the texts: the shared one between BeginTexts and EndTexts, else `own`
    // begun on the image.
    QPainter& TextPainter(std::optional<QPainter>& own);

    QImage image_;
    int scale_ = 1;
    QPoint penPos_;
    QRect dirty_;
    mutable QFont cachedFace_;
    mutable QFont drawingFont_;
    mutable std::optional<QFontMetrics> metrics_;
    mutable std::array<TMeasuredText, 32> measured_;
    mutable std::size_t measuredCount_ = 0;
    mutable std::size_t nextMeasured_ = 0;
    // Open only within a drawing (a canvas is never moved during one).
    std::unique_ptr<QPainter> texts_;
};

// One painter for the texts of a scope (TCanvas::BeginTexts, EndTexts).
class TTextRun {
public:
    explicit TTextRun(TCanvas& canvas) : canvas_(canvas) { canvas_.BeginTexts(); }
    ~TTextRun() { canvas_.EndTexts(); }
    TTextRun(const TTextRun&) = delete;
    TTextRun& operator=(const TTextRun&) = delete;

private:
    TCanvas& canvas_;
};

}  // namespace render
