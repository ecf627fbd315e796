#include "platform/Accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/widgets/AnimatedImage.h"
#include "platform/widgets/DescriptionLabel.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/LeverSwitch.h"
#include "platform/widgets/RepeatButton.h"

namespace platform {
namespace {

// The animated picture: a button when it can be clicked, named by its accessible name (which its
// hint gives, see SetHint) and described by its accessible description. Pressing it clicks it.
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(AnimatedImage* image)
        : QAccessibleWidget(image, QAccessible::Button) {}

    QStringList actionNames() const override {
        if (!widget()->isEnabled()) return {};
        return {pressAction()};
    }

    void doAction(const QString& name) override {
        if (widget()->isEnabled() && name == pressAction())
            static_cast<AnimatedImage*>(widget())->click();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// The picture and text buttons and the switch, which are Qt's buttons (QAbstractButton): their
// caption, state, press and toggle are the button's own. Two things differ from Qt's description
// of a button: each stays a button whether or not it can be checked (the range pair and the
// switch are not check boxes to a person), and a press clicks it at once, as the window's menu
// does, where Qt's press only starts a click shown for a moment.
class OwnButtonAccessible : public QAccessibleWidget {
public:
    explicit OwnButtonAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        if (own.isEmpty() && t == QAccessible::Name) {
            // A caption shown instead of a picture only.
            const auto* text = qobject_cast<const RepeatButton*>(button());
            if (text && !text->picture().isNull()) return own;
            QString caption = button()->text();
            caption.remove(QLatin1Char('&'));
            return caption;
        }
        return own;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = button()->isCheckable();
        s.checked = button()->isChecked();
        s.pressed = button()->isDown();
        return s;
    }

    QStringList actionNames() const override {
        if (!widget()->isEnabled()) return {};
        if (Toggles()) return {pressAction(), toggleAction()};
        return {pressAction()};
    }

    void doAction(const QString& name) override {
        if (!widget()->isEnabled()) return;
        if (name == pressAction()) {
            button()->click();
        } else if (name == toggleAction() && Toggles()) {
            button()->toggle();
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
    // A button that can be turned off again as well as on (the switch, not a button of a set).
    bool Toggles() const {
        return button()->isCheckable() && !button()->group() && !button()->autoExclusive();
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
    if (qobject_cast<FlatButton*>(object) || qobject_cast<RepeatButton*>(object) ||
        qobject_cast<LeverSwitch*>(object)) {
        return new OwnButtonAccessible(static_cast<QAbstractButton*>(object));
    }
    if (auto* image = qobject_cast<AnimatedImage*>(object)) return new PictureAccessible(image);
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
