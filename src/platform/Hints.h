#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// Control hints for the whole application (see HintText for their two parts). A control without
// a hint of its own takes the nearest parent's.
namespace platform {

// Gives a control its hint; its short part also becomes the control's accessible name (when the
// hint has a '|') and its long part the accessible description.
void SetHint(QWidget* widget, const QString& hint);
// The hint a control shows: its own, else the nearest parent's.
QString EffectiveHint(const QWidget* widget);

// Watches the pointer across the application: shows the tooltips and, when the long hint of the
// control under the pointer changes, emits hintChanged with the new text.
class HintRouter : public QObject {
    Q_OBJECT

public:
    // Installs the router on the application; one per program.
    static HintRouter& Instance();

signals:
    void hintChanged(const QString& longHint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit HintRouter(QObject* parent);
    void PointerOver(QWidget* widget);

    QString current_;
    QPointer<QWidget> lastWidget_;
};

}  // namespace platform
