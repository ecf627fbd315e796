#include "platform/widgets/DescriptionLabel.h"

#include <QAccessible>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <vector>

#include "platform/Accessibility.h"
#include "platform/Application.h"

namespace platform {

DescriptionLabel::DescriptionLabel(QWidget* parent) : QWidget(parent) {
    InstallAccessibility();
    setFont(ProgramFont());
    setMouseTracking(true);
    setAutoFillBackground(false);
    // Every pixel is the label's own (the background from its copy), so nothing behind it is
    // painted again with it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DescriptionLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void DescriptionLabel::CaptureBackground() {
    const qreal ratio = devicePixelRatioF();
    background_ = QPixmap(size() * ratio);
    background_.setDevicePixelRatio(ratio);
    background_.fill(Qt::transparent);
    backgroundGroup_ = palette().currentColorGroup();

    // The widgets behind the label, as the window's own painting would draw them: the nearest
    // one that fills its area with its background, then each one above it down to the parent.
    std::vector<QWidget*> behind;
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        behind.push_back(widget);
        if (widget->isWindow() || widget->autoFillBackground() ||
            widget->testAttribute(Qt::WA_OpaquePaintEvent))
            break;
    }
    for (auto it = behind.rbegin(); it != behind.rend(); ++it) {
        QWidget* widget = *it;
        const QRegion area(QRect(mapTo(widget, QPoint(0, 0)), size()));
        const bool first = it == behind.rbegin();
        widget->render(&background_, QPoint(), area,
                       first ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
    }

    uniform_.reset();
    const QImage pixels = background_.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb first = pixels.pixel(0, 0);
    if (qAlpha(first) != 255) return;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (row[x] != first) return;
        }
    }
    uniform_ = first;
}

void DescriptionLabel::paintEvent(QPaintEvent*) {
    // Made transparent again (without Qt::WA_OpaquePaintEvent) the label draws its text alone,
    // over the widgets behind it as they paint themselves.
    const bool opaque = testAttribute(Qt::WA_OpaquePaintEvent);
    if (opaque && (background_.isNull() || background_.devicePixelRatio() != devicePixelRatioF() ||
                   backgroundGroup_ != palette().currentColorGroup())) {
        CaptureBackground();
    }
    // The painter keeps to the label's own area by itself, as it does for any widget.
    QPainter p(this);
    if (opaque) {
        if (uniform_) {
            p.fillRect(rect(), QColor::fromRgb(*uniform_));
        } else {
            p.drawPixmap(0, 0, background_);
        }
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text_);
}

void DescriptionLabel::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::EnabledChange:
        case QEvent::ParentChange:
        case QEvent::ActivationChange:
            background_ = QPixmap();
            update();
            break;
        default:
            break;
    }
    QWidget::changeEvent(event);
}

void DescriptionLabel::resizeEvent(QResizeEvent* event) {
    background_ = QPixmap();
    QWidget::resizeEvent(event);
}

void DescriptionLabel::moveEvent(QMoveEvent* event) {
    background_ = QPixmap();
    QWidget::moveEvent(event);
}

void DescriptionLabel::mouseMoveEvent(QMouseEvent*) { emit mouseMoved(); }

}  // namespace platform
