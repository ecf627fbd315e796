#include "ui/Controls.h"

#include <QPushButton>
#include <QString>
#include <QWidget>

#include "platform/Font.h"
#include "ui/WindowKeys.h"

namespace ui {

QPushButton* TextButton(QWidget* parent, const char* name, const char* text, const char* tip) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QString::fromUtf8(tip));
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

void SetUpWindow(QWidget* window, const char* objectName, const char* caption, int helpTopic) {
    window->setObjectName(QLatin1String(objectName));
    window->setWindowTitle(QString::fromUtf8(caption));
    window->setFont(platform::ProgramFont());
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    AnswerEscAndF1(*window, helpTopic);
}

}  // namespace ui
