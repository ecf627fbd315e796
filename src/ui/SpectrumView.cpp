/*
 * Shows a render::TCanvas in a widget and turns mouse events into signals. A system paint or a
 * change of screen scale calls the window's draw function for the whole picture; Present() paints
 * only the canvas's dirty rectangle. The mark methods draw with the inverting pen and present each
 * stroke at once.
 */
#include "ui/SpectrumView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>
#include <algorithm>

#include "platform/Dialogs.h"

namespace ui {

TSpectrumView::TSpectrumView(QWidget* parent, int width, int height, bool followScreenScale)
    : QWidget(parent), canvas_(width, height), followScreenScale_(followScreenScale) {
    // paintEvent covers every asked pixel with the canvas image, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, pointerMoved would come only while a button is held.
    setMouseTracking(true);
}

void TSpectrumView::ResizeCanvas(int width, int height) {
    // The fresh canvas would start with its default pen; the current one is carried over.
    const render::TPen pen = canvas_.Pen;
    canvas_ = render::TCanvas(width, height);
    canvas_.Pen = pen;
    setFixedSize(width, height);
}

void TSpectrumView::Present() {
    // Taking the rectangle also empties it, so each stroke is shown once. repaint is synchronous,
    // so presentOnly_ is set only for this one paint.
    const QRect dirty = canvas_.TakeDirtyRect();
    if (dirty.isEmpty() || !isVisible()) return;
    presentOnly_ = true;
    repaint(dirty);
    presentOnly_ = false;
}

void TSpectrumView::BeginMark(int x, int row) {
    canvas_.Pen.Color = render::clPurple;
    // Drawing the same line again inverts the pixels back, which erases the old mark as the
    // pointer moves.
    canvas_.Pen.Mode = render::pmNot;
    canvas_.Pen.Width = 1;
    canvas_.MoveTo(x, row);
    Present();
}

void TSpectrumView::ExtendMark(int x, int row) {
    canvas_.LineTo(x, row);
    Present();
}

void TSpectrumView::EndMark(int x, int row) {
    canvas_.LineTo(x, row);
    // Back to the copying pen so the next drawing of the picture paints normally.
    canvas_.Pen.Mode = render::pmCopy;
    Present();
}

void TSpectrumView::ResumeMark(int x, int row) {
    canvas_.Pen.Color = render::clPurple;
    canvas_.Pen.Mode = render::pmNot;
    // Nothing is drawn here, so there is nothing to present.
    canvas_.MoveTo(x, row);
}

void TSpectrumView::paintEvent(QPaintEvent* event) {
    // A new scale means a blank canvas and so a whole drawing again.
    const int scale =
        followScreenScale_ ? std::max(1, qCeil(devicePixelRatioF() - 1e-6)) : canvas_.Scale();
    const bool rescaled = canvas_.Scale() != scale;
    canvas_.SetScale(scale);
    // A paint the window system asks for, or a new scale, draws everything again. Its dirty
    // rectangle is then dropped so a later Present does not copy it twice.
    if (!presentOnly_ || rescaled) {
        if (draw_) draw_();
        canvas_.TakeDirtyRect();
    }
    QPainter painter(this);
    const QRect area = event->rect();
    // The source is the same area in canvas pixels: at scale 2, area (10,5) 40×20 reads (20,10)
    // 80×40.
    painter.drawImage(area.topLeft(), canvas_.Image(),
                      QRect(area.topLeft() * scale, area.size() * scale));
}

void TSpectrumView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Widget coordinates, rounded to whole pixels, are the canvas's columns and rows whatever its
    // scale.
    emit pointerPressed(p.x(), p.y(), event->button());
}

void TSpectrumView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit pointerReleased(p.x(), p.y(), event->button());
}

void TSpectrumView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit pointerMoved(p.x(), p.y(), event->buttons());
}

bool AnnounceStep(const view::TNavigatorStep& step, QWidget* window) {
    // A null Warning means no warning; the text is read as UTF-8.
    if (step.Warning) {
        platform::MessageBox(QStringLiteral("Uwaga"), QString::fromUtf8(step.Warning),
                             platform::Buttons::Ok, platform::Icon::Information, window);
    }
    if (step.Beep) platform::Beep();
    return step.Repaint;
}

}  // namespace ui
