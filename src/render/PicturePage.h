#pragma once

#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <vector>

#include "render/Canvas.h"
#include "render/Picture.h"

class QPainter;

// A drawn spectrum picture laid out for a file or a sheet of paper: the picture as the window drew
// it, with the caption under it written as text. The strokes of the spectrum bands go out column
// by column as filled rectangles and the caption as text, so that a vector file or a printer keeps
// them sharp at any size; the rows of labels and the scale go out as the picture's pixels.
namespace render {

struct TPicturePage {
    // The picture without its caption, with the canvas's device pixel ratio; everything else is
    // in its logical pixels.
    QImage Picture;
    // The rows of the spectrum strokes, each column of one colour from top to bottom.
    std::vector<TBand> StrokeBands;
    // Rows that go out as the picture's own pixels in every mode, as the window drew them: a
    // measured spectrum, whose curve crosses its coloured columns. On a light page they keep
    // their colours on black, as the strokes do.
    std::vector<TBand> ImageBands;
    QString Caption;
    // The short name a file of the page is offered under ("widmo" → widmo.png, widmo.pdf), and
    // the print job's name: no folder, no caption.
    QString ShortName = QStringLiteral("widmo");
    QFont CaptionFont;
    TColor CaptionColor = clYellow;
};

// Room around the caption's text, in the picture's logical pixels (as the copied picture has).
constexpr int kPageCaptionMargin = 3;

// The size of the whole page in the picture's logical pixels: the picture and under it the
// caption wrapped to the picture's width.
QSizeF PicturePageSize(const TPicturePage& page);

// Paints the page into `painter` with its top-left corner at (0, 0), one unit of the painter a
// logical pixel of the picture. `light`: the page on white, the scale, labels and caption dark;
// the strokes keep their colours on their black bands.
void PaintPicturePage(QPainter& painter, const TPicturePage& page, bool light);

// The picture with its scale and labels made dark on white: in every row outside `keptBands` (the
// stroke and image bands) a black pixel becomes white and any other black. The kept bands stay as
// they are.
QImage LightPicture(const QImage& picture, const std::vector<TBand>& keptBands);

}  // namespace render
