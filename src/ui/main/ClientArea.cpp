#include "ui/main/ClientArea.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/main/GlownaForma.h"

TClientArea::TClientArea(TGlownaForma& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("ClientArea"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TClientArea::paintEvent(QPaintEvent* event) {
    // A paint asked for by the window system redraws from the state; a paint that only presents
    // what a command has just drawn copies the canvas.
    if (!form_.presentOnly_) {
        form_.FormPaint();
        form_.Canvas.TakeDirtyRect();
    }
    QPainter painter(this);
    painter.drawImage(event->rect(), form_.Canvas.Image(), event->rect());
}

void TClientArea::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    form_.FormMouseDown(p.x(), p.y());
}

void TClientArea::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    form_.FormMouseUp(p.x(), p.y());
}

void TClientArea::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    form_.FormMouseMove(p.x(), p.y());
}
