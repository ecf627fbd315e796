/*
 * Saves and prints a spectrum picture page. SavePicture asks for a file through Qt's own dialog,
 * which carries an extra PNG-scale row. A test question set by SetSaveFileQuestion or
 * SetScaledSaveFileQuestion can answer instead of the dialog. The path's suffix decides the format
 * over the chosen filter, and a missing suffix is added. PNG comes from the copied image or a
 * repaint at the chosen scale, while SVG and PDF are painted from the page. PrintPicture offers a
 * light background and then preview or print, both drawn through PrintPicturePage.
 */
#include "ui/PictureExport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/Dialogs.h"
#include "platform/Font.h"

namespace ui {

namespace {

// The picture's logical pixels are the screen's at 96 dots an inch.
constexpr double kScreenDpi = 96.0;
// Painting into the PDF is scaled by kPdfDpi / kScreenDpi (300 / 96 = 3.125), so the logical
// pixels keep their physical size.
constexpr int kPdfDpi = 300;

const char* const kPngFilter = "Obraz PNG (*.png)";
const char* const kSvgFilter = "Rysunek SVG (*.svg)";
const char* const kPdfFilter = "Dokument PDF (*.pdf)";

// Holds the test question; it is empty until one of the setters fills it.
TScaledSaveFileQuestion& Question() {
    static TScaledSaveFileQuestion question;
    return question;
}

QString AskForFile(QWidget* parent, const QString& shortName, int pictureWidth,
                   TPictureFormat* filterFormat, int* pngScale) {
    // A set question answers in place of the dialog. Format and scale keep SavePicture's defaults
    // (PNG, 1) unless it writes them, and an empty path means cancelled.
    if (Question()) return Question()(parent, filterFormat, pngScale);
    const QString png = QString::fromUtf8(kPngFilter);
    const QString svg = QString::fromUtf8(kSvgFilter);
    const QString pdf = QString::fromUtf8(kPdfFilter);
    // Qt's own dialog, which takes a row of our own: the PNG's scale.
    QFileDialog dialog(parent, QString::fromUtf8("Zapisz obraz"), QDir::homePath(),
                       png + QStringLiteral(";;") + svg + QStringLiteral(";;") + pdf);
    // The scale row is added to the dialog's own layout, which only Qt's widget-based dialog
    // provides.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(shortName + QStringLiteral(".png"));
    auto* scales = new QComboBox(&dialog);
    scales->setObjectName(QStringLiteral("SkalaList"));
    // Each item shows the scale and the width it yields, e.g. scale s on a 640-pixel-wide picture
    // reads s×640 px. The item's data holds the scale itself.
    for (const int scale : kPngScales)
        scales->addItem(
            QString::fromUtf8("%1× (%2 px szerokości)").arg(scale).arg(scale * pictureWidth),
            scale);
    auto* label = new QLabel(QString::fromUtf8("Skala obrazu PNG:"), &dialog);
    label->setBuddy(scales);
    // Without a grid layout the row is never shown, and the combo's first item still supplies the
    // scale.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(scales, row, 1);
    }
    QObject::connect(&dialog, &QFileDialog::filterSelected, scales,
                     [scales, png](const QString& filter) { scales->setEnabled(filter == png); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // The filter gives only the fallback format; PictureFormatOf lets a typed suffix override it.
    const QString chosen = dialog.selectedNameFilter();
    *filterFormat = chosen == svg   ? TPictureFormat::Svg
                    : chosen == pdf ? TPictureFormat::Pdf
                                    : TPictureFormat::Png;
    *pngScale = scales->currentData().toInt();
    return dialog.selectedFiles().front();
}

const char* Suffix(TPictureFormat format) {
    switch (format) {
        case TPictureFormat::Svg:
            return ".svg";
        case TPictureFormat::Pdf:
            return ".pdf";
        case TPictureFormat::Png:
            break;
    }
    return ".png";
}

bool WriteSvg(const QString& path, const render::TPicturePage& page) {
    const QSizeF size = render::PicturePageSize(page);
    QSvgGenerator svg;
    svg.setFileName(path);
    // The size is the page's logical size rounded up, while the view box keeps the exact size,
    // e.g. a width of 640.5 gives a width of 641 with a view box of 640.5.
    svg.setSize(QSize(static_cast<int>(std::ceil(size.width())),
                      static_cast<int>(std::ceil(size.height()))));
    svg.setViewBox(QRectF(QPointF(0, 0), size));
    svg.setResolution(static_cast<int>(kScreenDpi));
    svg.setTitle(page.Caption);
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    render::PaintPicturePage(painter, page, false);
    return painter.end();
}

bool WritePdf(const QString& path, const render::TPicturePage& page) {
    const QSizeF size = render::PicturePageSize(page);
    QPdfWriter pdf(path);
    pdf.setResolution(kPdfDpi);
    pdf.setTitle(page.Caption);
    pdf.setCreator(QStringLiteral("Tarnevik"));
    // A page of the picture's own size, as the screen shows it.
    const QSizeF points(size.width() * 72.0 / kScreenDpi, size.height() * 72.0 / kScreenDpi);
    pdf.setPageLayout(
        QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    const double scale = kPdfDpi / kScreenDpi;
    painter.scale(scale, scale);
    render::PaintPicturePage(painter, page, false);
    return painter.end();
}

}  // namespace

// A known suffix wins, case ignored: "widmo.SVG" is SVG even under the PNG filter. Any other
// suffix, or none, falls back to the filter's format.
TPictureFormat PictureFormatOf(const QString& path, TPictureFormat filterFormat) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("png")) return TPictureFormat::Png;
    if (suffix == QStringLiteral("svg")) return TPictureFormat::Svg;
    if (suffix == QStringLiteral("pdf")) return TPictureFormat::Pdf;
    return filterFormat;
}

QImage ScaledPicture(const QImage& copied, const render::TPicturePage& page, int scale) {
    // At scale 1 or below, the copied screen image is returned unchanged.
    if (scale <= 1) return copied;
    // Otherwise the page is repainted at the scale rather than the copy enlarged: a 640×200 page
    // at scale 2 gives a 1280×400 image on a black ground.
    const QSizeF size = render::PicturePageSize(page) * scale;
    QImage image(static_cast<int>(std::ceil(size.width())),
                 static_cast<int>(std::ceil(size.height())), QImage::Format_RGB32);
    // An image too large to allocate comes back null, which WritePicture treats as a failed write.
    if (image.isNull()) return image;
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.scale(scale, scale);
    render::PaintPicturePage(painter, page, false);
    painter.end();
    return image;
}

bool WritePicture(const QString& path, TPictureFormat format, const QImage& copied,
                  const render::TPicturePage& page, QString* problem, int pngScale) {
    bool written = false;
    switch (format) {
        case TPictureFormat::Png: {
            const QImage picture = ScaledPicture(copied, page, pngScale);
            written = !picture.isNull() && picture.save(path, "PNG");
            break;
        }
        case TPictureFormat::Svg:
            written = WriteSvg(path, page);
            break;
        case TPictureFormat::Pdf:
            written = WritePdf(path, page);
            break;
    }
    // A failure in any format gives the same message, naming only the file; `problem` may be null.
    if (!written && problem) {
        *problem =
            QString::fromUtf8("Nie udało się zapisać pliku %1.").arg(QFileInfo(path).fileName());
    }
    return written;
}

// Returns 0 only when painting cannot begin on the device. An empty page or viewport still returns
// 1 while painting nothing.
int PrintPicturePage(QPagedPaintDevice& printer, const render::TPicturePage& page, bool light) {
    QPainter painter;
    if (!painter.begin(&printer)) return 0;
    const QSizeF size = render::PicturePageSize(page);
    const QRect area = painter.viewport();
    if (size.width() > 0 && size.height() > 0 && area.width() > 0 && area.height() > 0) {
        // Fitted to the page's width, and smaller when the page is not high enough for it.
        const double scale = std::min(area.width() / size.width(), area.height() / size.height());
        painter.scale(scale, scale);
        render::PaintPicturePage(painter, page, light);
    }
    painter.end();
    return 1;
}

void SetSaveFileQuestion(TSaveFileQuestion question) {
    if (!question) {
        Question() = {};
        return;
    }
    // The format-only question is wrapped so that it never touches the scale, which therefore
    // stays at SavePicture's 1.
    Question() = [question = std::move(question)](QWidget* parent, TPictureFormat* format, int*) {
        return question(parent, format);
    };
}

void SetScaledSaveFileQuestion(TScaledSaveFileQuestion question) {
    Question() = std::move(question);
}

QString SavePicture(QWidget* parent, const QImage& copied, const render::TPicturePage& page) {
    TPictureFormat filterFormat = TPictureFormat::Png;
    int pngScale = 1;
    QString path =
        AskForFile(parent, page.ShortName, static_cast<int>(render::PicturePageSize(page).width()),
                   &filterFormat, &pngScale);
    if (path.isEmpty()) return {};
    const TPictureFormat format = PictureFormatOf(path, filterFormat);
    // A name without a suffix gets the format's, so "widmo" under the SVG filter is saved as
    // "widmo.svg".
    if (QFileInfo(path).suffix().isEmpty()) path += QString::fromUtf8(Suffix(format));
    QString problem;
    if (!WritePicture(path, format, copied, page, &problem, pngScale)) {
        platform::MessageBox(QStringLiteral("Uwaga"), problem, platform::Buttons::Ok,
                             platform::Icon::Warning, parent);
        // The same text is returned after the box is shown; success returns its own text, and a
        // cancel returns an empty string.
        return problem;
    }
    return QString::fromUtf8("Obraz zapisano do pliku %1.").arg(QFileInfo(path).fileName());
}

void PrintPicture(QWidget* parent, const render::TPicturePage& page) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QString::fromUtf8("Drukuj"));
    dialog.setFont(platform::ProgramFont());
    auto* light = new QCheckBox(QString::fromUtf8("jasne tło"), &dialog);
    light->setObjectName(QStringLiteral("JasneTloBox"));
    light->setToolTip(QString::fromUtf8(
        "Skala i podpis ciemne na białym papierze; widmo zostaje w kolorach na czarnym pasku"));
    light->setChecked(true);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* preview =
        buttons->addButton(QString::fromUtf8("Podgląd wydruku…"), QDialogButtonBox::ActionRole);
    QPushButton* print =
        buttons->addButton(QString::fromUtf8("Drukuj…"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("Anuluj"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(light);
    layout->addWidget(buttons);

    // One printer object serves both preview and printing, so settings chosen in either dialog are
    // seen by the other.
    QPrinter printer(QPrinter::HighResolution);
    // The job's name, which the dialog's printing to a file also takes for the file's: short.
    printer.setDocName(page.ShortName);
    QObject::connect(preview, &QPushButton::clicked, &dialog, [&] {
        QPrintPreviewDialog previewDialog(&printer, &dialog);
        QObject::connect(
            &previewDialog, &QPrintPreviewDialog::paintRequested, &previewDialog,
            [&](QPrinter* target) { PrintPicturePage(*target, page, light->isChecked()); });
        // Accepting the preview closes this dialog as well.
        if (previewDialog.exec() == QDialog::Accepted) dialog.accept();
    });
    QObject::connect(print, &QPushButton::clicked, &dialog, [&] {
        QPrintDialog printDialog(&printer, &dialog);
        // A cancelled print dialog leaves this dialog open for another choice.
        if (printDialog.exec() != QDialog::Accepted) return;
        PrintPicturePage(printer, page, light->isChecked());
        dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.exec();
}

}  // namespace ui
