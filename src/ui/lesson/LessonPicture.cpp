/*
 * Implements the parts the exercise windows share: a base window that shows itself over the main
 * window, a tab-separated dump of a table widget, a point-to-comma swap for numbers, and the
 * picture widget with its buttons. The picture keeps an off-screen RGB32 image, filled black and
 * drawn by the window's callback; it is redrawn when the callback is set and when the widget is
 * resized. Painting, copying, saving and printing all read it through Image(). Image() redraws
 * first if the image's size no longer matches the widget. LayOutPicture and WirePicture
 * dereference the picture, the status line and the three buttons, so MakePictureButtons and the
 * window must create them before either is called.
 */
#include "ui/lesson/LessonPicture.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "platform/Clipboard.h"
#include "platform/Font.h"
#include "ui/Controls.h"
#include "ui/Help.h"
#include "ui/PictureExport.h"

namespace ui {
namespace {

// Bundles the image and its caption for the export code, with the caption drawn in white.
render::TPicturePage Page(const QImage& image, const QString& caption, const QFont& font) {
    render::TPicturePage page;
    page.Picture = image;
    page.Caption = caption;
    page.CaptionFont = font;
    page.CaptionColor = render::clWhite;
    return page;
}

}  // namespace

TExerciseWindow::TExerciseWindow(QWidget* mainWindow, const char* objectName, const char* caption,
                                 int helpTopic)
    : QWidget(mainWindow, Qt::Window) {
    SetUpWindow(this, objectName, caption, helpTopic);
    // mainWindow is dereferenced here, so it must not be null.
    setWindowIcon(mainWindow->windowIcon());
}

void TExerciseWindow::Present(QWidget* first) {
    show();
    raise();
    activateWindow();
    // A null `first` is allowed; the focus is then left to Qt.
    if (first) first->setFocus();
}

// Separates cells with tabs and ends every line with a newline, the header line included. A
// missing header or item gives an empty cell, so the columns stay aligned: a row whose first item
// is missing and whose second is "x" becomes "\tx\n".
QString TableWidgetText(const QTableWidget& table) {
    QString text;
    for (int column = 0; column < table.columnCount(); ++column) {
        const QTableWidgetItem* header = table.horizontalHeaderItem(column);
        text += (column ? QStringLiteral("\t") : QString()) + (header ? header->text() : QString());
    }
    text += QLatin1Char('\n');
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            const QTableWidgetItem* item = table.item(row, column);
            text += (column ? QStringLiteral("\t") : QString()) + (item ? item->text() : QString());
        }
        text += QLatin1Char('\n');
    }
    return text;
}

// Every point is replaced, not only the first: "656.3" becomes "656,3".
QString WithDecimalComma(const std::string& number) {
    return QString::fromStdString(number).replace(QLatin1Char('.'), QLatin1Char(','));
}

TLessonPicture::TLessonPicture(QWidget* parent) : QWidget(parent) {
    setMinimumSize(240, 180);
    // The paint event covers the whole widget with the image, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TLessonPicture::SetDraw(TDraw draw) {
    draw_ = std::move(draw);
    Redraw();
}

void TLessonPicture::Redraw() {
    // Clamped to 1 so that a widget with a zero side, before it is laid out, still gets a valid
    // image.
    const int w = std::max(width(), 1), h = std::max(height(), 1);
    image_ = QImage(w, h, QImage::Format_RGB32);
    image_.fill(Qt::black);
    // With no callback set, the picture stays plain black.
    if (draw_) {
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font());
        draw_(painter, w, h);
    }
    // Only schedules a repaint; paintEvent then draws image_.
    update();
}

const QImage& TLessonPicture::Image() {
    // A default image is 0×0, so the first call always draws.
    if (image_.size() != size()) Redraw();
    return image_;
}

QString TLessonPicture::Copy() {
    platform::CopyImage(Image());
    return QString::fromUtf8("Obraz skopiowano do schowka.");
}

QString TLessonPicture::Save(const QString& caption) {
    const QImage& image = Image();
    // An empty result leaves the status line as it was; see WirePicture.
    return ui::SavePicture(window(), image, Page(image, caption, font()));
}

void TLessonPicture::Print(const QString& caption) {
    ui::PrintPicture(window(), Page(Image(), caption, font()));
}

void TLessonPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Image());
}

void TLessonPicture::resizeEvent(QResizeEvent* event) {
    // The base handler runs first, so width() and height() already hold the new size when Redraw
    // reads them.
    QWidget::resizeEvent(event);
    Redraw();
}

void MakePictureButtons(QWidget* window, TLessonPictureUi& ui) {
    // The object names let the tests find the buttons.
    const auto make = [window](const char* text, const char* name) {
        auto* button = new QPushButton(QString::fromUtf8(text), window);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    ui.KopiujObrazButton = make("Kopiuj o&braz", "KopiujObrazButton");
    ui.ZapiszObrazButton = make("&Zapisz obraz…", "ZapiszObrazButton");
    ui.DrukujButton = make("Dru&kuj…", "DrukujButton");
}

void LayOutPicture(QVBoxLayout* layout, const TLessonPictureUi& ui, QPushButton* copyText) {
    layout->addWidget(ui.WykresPicture, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {copyText, ui.KopiujObrazButton, ui.ZapiszObrazButton, ui.DrukujButton})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(ui.StatusLine);
}

void WirePicture(QWidget* window, const TLessonPictureUi& ui, TLessonPicture::TDraw draw,
                 std::function<QString()> caption) {
    TLessonPicture* picture = ui.WykresPicture;
    picture->SetDraw(std::move(draw));
    QLabel* status = ui.StatusLine;
    QObject::connect(ui.KopiujObrazButton, &QPushButton::clicked, window,
                     [picture, status] { status->setText(picture->Copy()); });
    QObject::connect(ui.ZapiszObrazButton, &QPushButton::clicked, window,
                     [picture, status, caption] {
                         const QString said = picture->Save(caption());
                         if (!said.isEmpty()) status->setText(said);
                     });
    QObject::connect(ui.DrukujButton, &QPushButton::clicked, window,
                     [picture, caption] { picture->Print(caption()); });
}

void DrawPlotTicks(QPainter& painter, const std::vector<view::TPlotTick>& xTicks,
                   double xAxisBottom, const std::vector<view::TPlotTick>& yTicks,
                   double yAxisLeft) {
    const QFontMetricsF metrics(painter.font());
    for (const view::TPlotTick& tick : xTicks) {
        // Each x tick is a 4-pixel mark downward. Its label is centred under the mark, with its
        // baseline one ascent below the mark.
        painter.drawLine(QPointF(tick.Position, xAxisBottom),
                         QPointF(tick.Position, xAxisBottom + 4));
        painter.drawText(QPointF(tick.Position - metrics.horizontalAdvance(tick.Label) / 2,
                                 xAxisBottom + 4 + metrics.ascent()),
                         tick.Label);
    }
    for (const view::TPlotTick& tick : yTicks) {
        // Each y label is right-aligned 6 pixels left of the axis and shifted down by half its
        // ascent, so it centres on the tick.
        painter.drawLine(QPointF(yAxisLeft - 4, tick.Position), QPointF(yAxisLeft, tick.Position));
        painter.drawText(QPointF(yAxisLeft - 6 - metrics.horizontalAdvance(tick.Label),
                                 tick.Position + metrics.ascent() / 2 - 1),
                         tick.Label);
    }
}

}  // namespace ui
