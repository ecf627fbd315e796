#pragma once

#include <QString>
#include <QWidget>

namespace platform {

// A transparent label of fixed size whose text wraps at word boundaries and is cut at the
// label's edges: it never grows to fit, whatever it is given. Emits mouseMoved() on every
// pointer move over it.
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

private:
    QString text_;
};

}  // namespace platform
