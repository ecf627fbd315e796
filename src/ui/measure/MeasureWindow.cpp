/*
 * Builds what the measured-spectrum windows share: their window flags, a sunken status line a line
 * high, and a run of named text buttons written into the caller's fields.
 */
#include "ui/measure/MeasureWindow.h"

#include <QLabel>
#include <QWidget>

#include "platform/Font.h"
#include "ui/Controls.h"

namespace ui {

Qt::WindowFlags MeasureWindowFlags(bool minimize) {
    Qt::WindowFlags flags =
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // Only the minimize button is optional; the caption, window menu and close button are always
    // set.
    if (minimize) flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

QLabel* MakeStatusLine(QWidget* parent) {
    auto* line = new QLabel(parent);
    line->setObjectName(QStringLiteral("StatusLine"));
    line->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    line->setMinimumHeight(19);
    line->setIndent(2);
    return line;
}

void MakeTextButtons(QWidget* parent, std::initializer_list<TButtonText> buttons) {
    // Each entry's Button points at a field of the caller, so the made button lands there, in the
    // list's order.
    for (const TButtonText& button : buttons)
        *button.Button = TextButton(parent, button.Name, button.Text, button.Tip);
}

}  // namespace ui
