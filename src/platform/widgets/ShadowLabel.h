#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace platform {

// A transparent label of fixed size whose text casts a shadow: the text is drawn once in the
// shadow colour, moved right and down by the shadow offset, and once in the text colour above it.
// The text is laid out in the label less the offset at its right and bottom, so that the shadow
// stays inside; only the label's own edges clip. The colours are the label's own, painted as they
// are: no palette or desktop theme changes them.
class ShadowLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit ShadowLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }

    void setTextColor(const QColor& colour);
    QColor textColor() const { return textColour_; }

    void setShadowColor(const QColor& colour);
    QColor shadowColor() const { return shadowColour_; }

    // Pixels right and down; 0 draws no shadow.
    void setShadowOffset(int pixels);
    int shadowOffset() const { return shadowOffset_; }

    void setWordWrap(bool on);
    bool wordWrap() const { return wordWrap_; }

    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return alignment_; }

    // The label keeps the size it was given (setFixedSize or setGeometry).
    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The font the text is drawn in: the label's own font.
    virtual QFont textFont() const { return font(); }

private:
    QString text_;
    QColor textColour_ = Qt::black;
    QColor shadowColour_ = Qt::gray;
    int shadowOffset_ = 1;
    bool wordWrap_ = false;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
};

}  // namespace platform
