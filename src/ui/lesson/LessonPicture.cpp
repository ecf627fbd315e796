#include "ui/lesson/LessonPicture.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/Clipboard.h"
#include "ui/PictureExport.h"

namespace ui {
namespace {

render::TPicturePage Page(const QImage& image, const QString& caption, const QFont& font) {
    render::TPicturePage page;
    page.Picture = image;
    page.Caption = caption;
    page.CaptionFont = font;
    page.CaptionColor = render::clWhite;
    return page;
}

}  // namespace

QString WithDecimalComma(const std::string& number) {
    return QString::fromStdString(number).replace(QLatin1Char('.'), QLatin1Char(','));
}

TLessonPicture::TLessonPicture(QWidget* parent) : QWidget(parent) {
    setMinimumSize(240, 180);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TLessonPicture::SetDraw(TDraw draw) {
    draw_ = std::move(draw);
    Redraw();
}

void TLessonPicture::Redraw() {
    const int w = std::max(width(), 1), h = std::max(height(), 1);
    image_ = QImage(w, h, QImage::Format_RGB32);
    image_.fill(Qt::black);
    if (draw_) {
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font());
        draw_(painter, w, h);
    }
    update();
}

const QImage& TLessonPicture::Image() {
    if (image_.size() != size()) Redraw();
    return image_;
}

QString TLessonPicture::Copy() {
    platform::CopyImage(Image());
    return QString::fromUtf8("Obraz skopiowano do schowka.");
}

QString TLessonPicture::Save(const QString& caption) {
    const QImage& image = Image();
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
    QWidget::resizeEvent(event);
    Redraw();
}

}  // namespace ui
