/*
 * Gives a window Esc and F1 through an event filter parented to the window, so it is deleted with
 * it.
 */
#include "ui/WindowKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include "ui/Help.h"

namespace ui {
namespace {

class TEscAndF1 : public QObject {
public:
    TEscAndF1(QWidget& window, int helpTopic)
        : QObject(&window), window_(window), helpTopic_(helpTopic) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only key presses sent to the window itself; a control that takes a key keeps it.
        if (watched != &window_ || event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            window_.close();
            // Returning true keeps the key from the window's own handler.
            return true;
        }
        if (key == Qt::Key_F1) {
            ShowHelpTopic(helpTopic_);
            return true;
        }
        // Other keys go on to the window's keyPressEvent.
        return false;
    }

private:
    QWidget& window_;
    int helpTopic_;
};

}  // namespace

void AnswerEscAndF1(QWidget& window, int helpTopic) {
    window.installEventFilter(new TEscAndF1(window, helpTopic));
}

}  // namespace ui
