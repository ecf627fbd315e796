#pragma once

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

class QAbstractButton;

namespace platform {

// The title bar of a window that draws its own frame: the program's icon at the left, the
// caption text, and a minimise and a close button at the right (no maximise). While the window
// is active the bar is a horizontal gradient in 128 bands from kGradientStart at the left to
// the active caption colour (the palette's active Highlight) at the right, with the caption in
// bold yellow; while it is inactive the bar is plain grey with olive text. Dragging the bar
// moves the window; a click on the icon or a right click on the bar asks for the window's menu.
class GradientCaption : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSteps = 128;
    static constexpr int kHeight = 18;
    static inline const QColor kGradientStart{151, 3, 182};
    static inline const QColor kInactiveColor{128, 128, 128};
    static inline const QColor kActiveText{255, 255, 0};
    static inline const QColor kInactiveText{128, 128, 0};

    explicit GradientCaption(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }

    // The 16 × 16 icon at the left.
    void setIcon(const QPixmap& icon);
    QPixmap icon() const { return icon_; }

    // The colour the active gradient ends in: the active caption colour.
    QColor activeEndColor() const;
    // Colour of band `step` (0 … kSteps - 1) of the active gradient.
    QColor bandColor(int step) const;

    QAbstractButton* minimizeButton() const { return minimize_; }
    QAbstractButton* closeButton() const { return close_; }

    // Where the icon sits; a click there opens the window's menu.
    QRect iconRect() const;

    QSize sizeHint() const override;

signals:
    // The close button was clicked; the window decides what closing means.
    void closeRequested();
    // A click on the icon or a right click anywhere on the bar asks for the window's menu, to be
    // opened at `globalPos`.
    void systemMenuRequested(const QPoint& globalPos);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString text_;
    QPixmap icon_;
    QAbstractButton* minimize_;
    QAbstractButton* close_;
    bool dragging_ = false;  // moving the window ourselves (no system move available)
    QPoint dragOffset_;      // pointer position relative to the window's top-left corner
};

}  // namespace platform
