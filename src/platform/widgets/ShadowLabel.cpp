/*
 * Paints a fixed-size transparent label's text twice: first in the shadow colour, moved right and
 * down by the offset, then in the text colour over it. Each setter stores its value and calls
 * update() only when the value changed, so repeated equal calls cause no repaint. paintEvent reads
 * all the stored state at the next paint. It takes the font from the virtual textFont(), so a
 * subclass can change the font without touching the painting.
 */
#include "platform/widgets/ShadowLabel.h"

#include <QPainter>
#include <algorithm>

namespace platform {

ShadowLabel::ShadowLabel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);  // the parent's background shows through
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ShadowLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
}

void ShadowLabel::setTextColor(const QColor& colour) {
    if (colour == textColour_) return;
    textColour_ = colour;
    update();
}

void ShadowLabel::setShadowColor(const QColor& colour) {
    if (colour == shadowColour_) return;
    shadowColour_ = colour;
    update();
}

void ShadowLabel::setShadowOffset(int pixels) {
    // Negative offsets become 0, which draws no shadow; -3 is stored as 0.
    pixels = std::max(pixels, 0);
    if (pixels == shadowOffset_) return;
    shadowOffset_ = pixels;
    update();
}

void ShadowLabel::setWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    update();
}

void ShadowLabel::setAlignment(Qt::Alignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    update();
}

void ShadowLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // drawText gets TextDontClip, so this clip to the widget is the only thing keeping the text
    // inside the label.
    p.setClipRect(rect());
    p.setFont(textFont());
    // With offset 2 on a 100×20 label, the text lays out in 98×18 and the shadow copy in the same
    // size at (2,2), reaching exactly the label's edge.
    const QRect textRect = rect().adjusted(0, 0, -shadowOffset_, -shadowOffset_);
    // Only the label's edges clip: a descender may reach into the room kept for the shadow.
    const int flags =
        int(alignment_) | int(Qt::TextDontClip) | (wordWrap_ ? int(Qt::TextWordWrap) : 0);
    // The shadow goes first so the text colour covers it wherever the two overlap.
    if (shadowOffset_ > 0) {
        p.setPen(shadowColour_);
        p.drawText(textRect.translated(shadowOffset_, shadowOffset_), flags, text_);
    }
    p.setPen(textColour_);
    p.drawText(textRect, flags, text_);
}

}  // namespace platform
