#pragma once

#include <QWidget>

class TGlownaForma;

// The main window's client area: shows the canvas and passes paints and the mouse to the
// window's handlers.
class TClientArea : public QWidget {
    Q_OBJECT

public:
    TClientArea(TGlownaForma& form, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    TGlownaForma& form_;
};
