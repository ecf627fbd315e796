#include "platform/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <type_traits>

#include "platform/widgets/AnimatedImage.h"
#include "platform/widgets/DescriptionLabel.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/LeverSwitch.h"
#include "platform/widgets/RepeatButton.h"

namespace platform {
namespace {

// A button of ours: named by its accessible name (which its hint gives, see SetHint), else by its
// caption; described by its accessible description. Pressing it clicks it.
template <typename Button>
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(Button* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        if (own.isEmpty() && t == QAccessible::Name) return Caption();
        return own;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        AddState(s);
        return s;
    }

    QStringList actionNames() const override {
        if (!widget()->isEnabled()) return {};
        return Actions();
    }

    void doAction(const QString& name) override {
        if (widget()->isEnabled() && Actions().contains(name)) Press();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    Button* button() const { return static_cast<Button*>(widget()); }

    QString Caption() const {
        if constexpr (std::is_same_v<Button, RepeatButton>) {
            return button()->picture().isNull() ? button()->text() : QString();
        }
        return {};
    }

    void AddState(QAccessible::State& s) const {
        if constexpr (std::is_same_v<Button, FlatButton>) {
            if (button()->groupIndex() != 0) {
                s.checkable = true;
                s.checked = button()->isDown();
            }
        } else if constexpr (std::is_same_v<Button, LeverSwitch>) {
            s.checkable = true;
            s.checked = button()->isStateOn();
        } else if constexpr (std::is_same_v<Button, RepeatButton>) {
            s.pressed = button()->isPressed();
        }
    }

    QStringList Actions() const {
        if constexpr (std::is_same_v<Button, LeverSwitch>) {
            return {pressAction(), toggleAction()};
        }
        return {pressAction()};
    }

    void Press() {
        if constexpr (std::is_same_v<Button, LeverSwitch>) {
            button()->toggle();
        } else {
            button()->click();
        }
    }
};

// The description label: static text whose name and value are the text it shows.
class DescriptionAccessible : public QAccessibleWidget {
public:
    explicit DescriptionAccessible(DescriptionLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
            case QAccessible::Value:
                return static_cast<DescriptionLabel*>(widget())->text();
            default:
                return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface* Describe(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    if (auto* button = qobject_cast<FlatButton*>(object))
        return new ButtonAccessible<FlatButton>(button);
    if (auto* button = qobject_cast<RepeatButton*>(object))
        return new ButtonAccessible<RepeatButton>(button);
    if (auto* lever = qobject_cast<LeverSwitch*>(object))
        return new ButtonAccessible<LeverSwitch>(lever);
    if (auto* image = qobject_cast<AnimatedImage*>(object))
        return new ButtonAccessible<AnimatedImage>(image);
    if (auto* label = qobject_cast<DescriptionLabel*>(object))
        return new DescriptionAccessible(label);
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&Describe);
        return true;
    }();
    (void)installed;
}

}  // namespace platform
