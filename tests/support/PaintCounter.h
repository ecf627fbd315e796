/*
 * Counts the paint events that reach one widget through an event filter; the filter never consumes
 * them, so the widget still paints as usual.
 */
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace testing_support {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace testing_support
