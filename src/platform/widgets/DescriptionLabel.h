#pragma once

#include <QPalette>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <optional>

namespace platform {

// A label of fixed size whose text wraps at word boundaries and is cut at the label's edges: it
// never grows to fit, whatever it is given. Emits mouseMoved() on every pointer move over it.
//
// It looks transparent: what lies behind it (its parent's painting and the parent's own
// background, such as a group box on a panel) shows around the text. Yet it paints its whole area
// itself, so a new text repaints the label alone and not the widgets behind it: it keeps a copy
// of their pixels behind it, made by having them draw that part of themselves, and makes it again
// whenever their looks may have changed (palette, style, font, enabled state, colour group,
// resolution, size or place). Without Qt::WA_OpaquePaintEvent it is a plain transparent label,
// drawing its text alone over the widgets behind it.
class DescriptionLabel : public QWidget {
    Q_OBJECT

public:
    explicit DescriptionLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }

    // The label keeps the size it was given (setFixedSize or setGeometry).
    QSize sizeHint() const override { return size(); }

signals:
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Draws the widgets behind the label, from the nearest one that fills its own area down to the
    // parent, into the copy of the background.
    void CaptureBackground();

    QString text_;
    QPixmap background_;  // null: to be made at the next paint
    // The background's one colour when every pixel of it has that colour: then a fill draws it.
    std::optional<QRgb> uniform_;
    QPalette::ColorGroup backgroundGroup_ = QPalette::Active;
};

}  // namespace platform
