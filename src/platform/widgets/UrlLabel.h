#pragma once

#include <QColor>
#include <QUrl>

#include "platform/widgets/ShadowLabel.h"

namespace platform {

// A link: underlined shadowed text with a hand cursor. Pressing the left button on it shows the
// pressed colour; releasing it over the label opens the target (platform::OpenUrl) and marks the
// link visited, releasing it elsewhere opens nothing and brings back the colour it had. The text
// colour follows the state (link, pressed, visited); set the three colours, not the text colour.
class UrlLabel : public ShadowLabel {
    Q_OBJECT

public:
    explicit UrlLabel(QWidget* parent = nullptr);

    void setTarget(const QUrl& target) { target_ = target; }
    QUrl target() const { return target_; }

    void setLinkColor(const QColor& colour);
    void setPressedColor(const QColor& colour);
    void setVisitedColor(const QColor& colour);

    bool isPressed() const { return pressed_; }
    bool isVisited() const { return visited_; }

signals:
    // The target was opened.
    void opened(const QUrl& target);
    // No program of the system took the target (no mail program, say).
    void openFailed(const QUrl& target);

protected:
    QFont textFont() const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowState();

    QUrl target_;
    QColor linkColour_ = Qt::blue;
    QColor pressedColour_ = Qt::red;
    QColor visitedColour_ = Qt::darkMagenta;
    bool pressed_ = false;
    bool visited_ = false;
};

}  // namespace platform
