#include "platform/widgets/DescriptionLabel.h"

#include <QAccessible>
#include <QPainter>

#include "platform/Accessibility.h"
#include "platform/Application.h"

namespace platform {

DescriptionLabel::DescriptionLabel(QWidget* parent) : QWidget(parent) {
    InstallAccessibility();
    setFont(ProgramFont());
    setMouseTracking(true);
    setAutoFillBackground(false);  // the parent's background shows through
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

void DescriptionLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setClipRect(rect());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text_);
}

void DescriptionLabel::mouseMoveEvent(QMouseEvent*) { emit mouseMoved(); }

}  // namespace platform
