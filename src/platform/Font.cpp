/*
 * Builds the shared Liberation Sans font at 11 pixels, hinted sans-serif.
 */
#include "platform/Font.h"

namespace platform {

QFont ProgramFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace platform
