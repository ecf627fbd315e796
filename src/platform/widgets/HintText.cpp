/*
 * Splits a hint at its first '|'; a hint without one fills both parts whole.
 */
#include "platform/widgets/HintText.h"

namespace platform {

HintText HintText::Parse(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    if (bar < 0) return {hint, hint};
    return {hint.left(bar), hint.mid(bar + 1)};
}

}  // namespace platform
