/*
 * Gives a small control the program's font and window colours, keeps keyboard focus off it and
 * sets up accessibility support before it is used.
 */
#include "platform/widgets/PlainControl.h"

#include <QWidget>

#include "platform/Accessibility.h"
#include "platform/Font.h"

namespace platform {

void SetUpPlainControl(QWidget* control) {
    InstallAccessibility();
    control->setFont(ProgramFont());
    control->setFocusPolicy(Qt::NoFocus);
    control->setBackgroundRole(QPalette::Window);
    control->setForegroundRole(QPalette::WindowText);
    control->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

}  // namespace platform
