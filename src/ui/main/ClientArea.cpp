#include "ui/main/ClientArea.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>
#include <algorithm>

#include "ui/main/GlownaForma.h"

TClientArea::TClientArea(TGlownaForma& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("ClientArea"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TClientArea::paintEvent(QPaintEvent* event) {
    // The canvas follows the screen's scale, a whole number (fractional ones are rounded up, so
    // that texts never lose detail); a new scale means a blank canvas and so a full redraw.
    const int scale = std::max(1, qCeil(devicePixelRatioF() - 1e-6));
    const bool rescaled = form_.Canvas.Scale() != scale;
    form_.Canvas.SetScale(scale);
    // A paint asked for by the window system redraws from the state; a paint that only presents
    // what a command has just drawn copies the canvas.
    if (!form_.presentOnly_ || rescaled) {
        form_.FormPaint();
        form_.Canvas.TakeDirtyRect();
    }
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area.topLeft(), form_.Canvas.Image(),
                      QRect(area.topLeft() * scale, area.size() * scale));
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
