#pragma once

#include <QImage>
#include <QString>
#include <functional>

#include "render/PicturePage.h"

class QPagedPaintDevice;
class QPrinter;
class QWidget;

// Saving and printing a spectrum picture, for every window that copies one: the copied picture
// as a PNG file, the same page (render::TPicturePage) as an SVG or PDF file with its strokes and
// caption as vectors, and the page on paper fitted to the page's width.
namespace ui {

enum class TPictureFormat { Png, Svg, Pdf };

// The format a file name asks for by its ending (any case); nothing known: the format of the
// save dialog's chosen filter (`filterFormat`).
TPictureFormat PictureFormatOf(const QString& path, TPictureFormat filterFormat);

// The PNG scales the save dialog offers: the copied picture's own size, twice and four times
// (for a projector or a poster).
constexpr int kPngScales[] = {1, 2, 4};

// The page as pixels `scale` times its size: at 1 the copied picture itself; larger, the page
// painted afresh, its strokes and caption sharp, its labels and scale as pixels made larger.
QImage ScaledPicture(const QImage& copied, const render::TPicturePage& page, int scale);

// Writes the picture to `path`: PNG the copied picture's pixels (`pngScale` times larger, see
// ScaledPicture); SVG and PDF the page at the picture's size (a PDF at 300 dpi, one page). False,
// with the reason in `problem`, when the file could not be written.
bool WritePicture(const QString& path, TPictureFormat format, const QImage& copied,
                  const render::TPicturePage& page, QString* problem = nullptr, int pngScale = 1);

// Paints the page on one sheet of `printer` (or any paged device), fitted to the width of its
// page and kept whole within its height. The number of pages it printed: 1, or 0 when the
// printer could not be started.
int PrintPicturePage(QPagedPaintDevice& printer, const render::TPicturePage& page, bool light);

// Where the save dialog's question goes; tests answer it themselves. Returns the chosen path
// (empty when the user cancelled) and the format of the chosen filter.
using TSaveFileQuestion = std::function<QString(QWidget* parent, TPictureFormat* filterFormat)>;
void SetSaveFileQuestion(TSaveFileQuestion question);
// The same with the PNG scale chosen in the dialog (1, 2 or 4).
using TScaledSaveFileQuestion =
    std::function<QString(QWidget* parent, TPictureFormat* filterFormat, int* pngScale)>;
void SetScaledSaveFileQuestion(TScaledSaveFileQuestion question);

// "Zapisz obraz…": asks for a file in the save dialog (with the scale of a PNG, "Skala obrazu
// PNG") and writes the picture there in the format its name or the chosen filter asks for. The
// status text to show: "Obraz zapisano do pliku <name>.", or an empty text when the user cancelled.
// A file that could not be written is reported in a box over `parent`.
QString SavePicture(QWidget* parent, const QImage& copied, const render::TPicturePage& page);

// "Drukuj…": a small dialog with the choice "jasne tło", the print preview and the system's print
// dialog. The page goes on one sheet.
void PrintPicture(QWidget* parent, const render::TPicturePage& page);

}  // namespace ui
