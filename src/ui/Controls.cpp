/*
 * Gives the program's windows a shared setup. TextButton builds a named push button with a tooltip
 * that only Tab can focus. SetUpWindow names and captions a window, gives it the program font, and
 * stops it from being deleted on close. It also installs a TEscAndF1 filter, parented to the
 * window, that turns Esc into closing and F1 into the window's help topic.
 */
#include "ui/Controls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "platform/Font.h"
#include "ui/Help.h"

namespace ui {
namespace {

// Esc closes the window, F1 opens its help topic: the keys the window's controls leave to it.
class TEscAndF1 : public QObject {
public:
    TEscAndF1(QWidget& window, int helpTopic)
        : QObject(&window), window_(window), helpTopic_(helpTopic) {}

protected:
    // Only key presses delivered to the window itself are seen here, so a key that the focused
    // child consumes never arrives. Returning true stops Esc and F1 from going any further; every
    // other key is passed on unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_ || event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            window_.close();
            return true;
        }
        if (key == Qt::Key_F1) {
            ShowHelpTopic(helpTopic_);
            return true;
        }
        return false;
    }

private:
    QWidget& window_;
    int helpTopic_;
};

}  // namespace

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
    window->installEventFilter(new TEscAndF1(*window, helpTopic));
}

}  // namespace ui
