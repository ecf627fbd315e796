#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {

class PositionKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose) return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !window->isTopLevel() || !window->isExposed()) return false;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowHandle() != window) continue;
            // After the notices already queued, which may bring the right place by themselves.
            QTimer::singleShot(0, widget, [guarded = QPointer<QWidget>(widget)] {
                if (guarded) RenewStalePosition(*guarded);
            });
            break;
        }
        return false;
    }
};

}  // namespace

void KeepWindowPositions() {
    static PositionKeeper* keeper = nullptr;
    if (keeper || !qApp) return;
    keeper = new PositionKeeper(qApp);
    qApp->installEventFilter(keeper);
}

bool PositionIsStale(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return window.isWindow() && window.isVisible() && handle &&
           handle->position() != window.geometry().topLeft();
}

bool RenewStalePosition(QWidget& window) {
    if (!PositionIsStale(window)) return false;
    window.windowHandle()->setPosition(window.geometry().topLeft());
    return true;
}

}  // namespace platform
