#include "ui/Controls.h"

#include <QPushButton>
#include <QString>

namespace ui {

QPushButton* TextButton(QWidget* parent, const char* name, const char* text, const char* tip) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QString::fromUtf8(tip));
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

}  // namespace ui
