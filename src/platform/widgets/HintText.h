#pragma once

#include <QString>

namespace platform {

// The two parts of a control's hint "short|long": the short part (before the first '|') is the
// tooltip, the long part (after it) the status-line text. A hint without '|' serves as both;
// an empty short part means no tooltip.
struct HintText {
    QString tooltip;
    QString status;

    static HintText Parse(const QString& hint);
    bool hasTooltip() const { return !tooltip.isEmpty(); }
};

}  // namespace platform
