#include "platform/Hints.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

#include "platform/widgets/HintText.h"

namespace platform {
namespace {

constexpr char kHintProperty[] = "tarnevikHint";

}  // namespace

void SetHint(QWidget* widget, const QString& hint) {
    widget->setProperty(kHintProperty, hint);
    // The same parts name and describe the control to assistive tools. A hint without '|' is a
    // sentence about the control rather than its name, so it only describes it.
    const HintText parts = HintText::Parse(hint);
    if (hint.contains(QLatin1Char('|')) && !parts.tooltip.trimmed().isEmpty())
        widget->setAccessibleName(parts.tooltip.trimmed());
    if (!parts.status.trimmed().isEmpty()) widget->setAccessibleDescription(parts.status.trimmed());
}

QString EffectiveHint(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        const QString hint = widget->property(kHintProperty).toString();
        if (!hint.isEmpty()) return hint;
        if (widget->isWindow()) break;
    }
    return {};
}

HintRouter& HintRouter::Instance() {
    static HintRouter* router = new HintRouter(qApp);
    return *router;
}

HintRouter::HintRouter(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

bool HintRouter::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::Enter:
            // Before the control sees the event, so that what the control writes itself wins.
            PointerOver(widget);
            break;
        case QEvent::ToolTip: {
            const QString tooltip = HintText::Parse(EffectiveHint(widget)).tooltip;
            auto* help = static_cast<QHelpEvent*>(event);
            if (tooltip.isEmpty()) {
                QToolTip::hideText();
            } else {
                QToolTip::showText(help->globalPos(), tooltip, widget);
            }
            return true;
        }
        default:
            break;
    }
    return false;
}

void HintRouter::PointerOver(QWidget* widget) {
    if (widget == lastWidget_) return;
    lastWidget_ = widget;
    const QString status = HintText::Parse(EffectiveHint(widget)).status;
    if (status == current_) return;
    current_ = status;
    emit hintChanged(status);
}

}  // namespace platform
