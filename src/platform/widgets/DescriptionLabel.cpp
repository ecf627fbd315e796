#include "platform/widgets/DescriptionLabel.h"

#include <QPainter>

#include "platform/Application.h"

namespace platform {

DescriptionLabel::DescriptionLabel(QWidget* parent) : QWidget(parent) {
    setFont(ProgramFont());
    setMouseTracking(true);
    setAutoFillBackground(false);  // the parent's background shows through
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DescriptionLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
}

void DescriptionLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setClipRect(rect());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text_);
}

void DescriptionLabel::mouseMoveEvent(QMouseEvent*) { emit mouseMoved(); }

}  // namespace platform
