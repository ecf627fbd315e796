#pragma once

#include <QWidget>
#include <functional>

#include "render/Canvas.h"
#include "view/Navigator.h"

namespace ui {

// The widget every window shows a spectrum picture in. It owns the picture's render::TCanvas and
// shows it: a paint the window system asks for (the window uncovered, a new screen scale) draws
// the whole picture again through the window's `draw`, a Present() after a command copies only
// what the command drew. The pointer comes back as signals in the canvas's columns and rows, so
// the window never handles a mouse event itself.
//
//     view_ = new ui::TSpectrumView(this, width, height);
//     view_->SetDraw([this] { DrawPicture(); });
//     connect(view_, &ui::TSpectrumView::pointerMoved, this, &TMyForm::PointerMoved);
class TSpectrumView : public QWidget {
    Q_OBJECT

public:
    // A canvas of `width` × `height` pixels. With `followScreenScale` the canvas takes the
    // screen's scale (a whole number, fractional ones rounded up), so that texts stay sharp;
    // otherwise it stays at one canvas pixel to a pixel of the widget.
    TSpectrumView(QWidget* parent, int width, int height, bool followScreenScale = false);

    render::TCanvas& Canvas() { return canvas_; }
    const render::TCanvas& Canvas() const { return canvas_; }

    // What draws the whole picture into the canvas from the window's state.
    void SetDraw(std::function<void()> draw) { draw_ = std::move(draw); }
    // A blank canvas of the new size (the pen kept), the widget as large.
    void ResizeCanvas(int width, int height);

    // Shows what was drawn into the canvas since the last showing, without drawing it again.
    void Present();

    // The selection mark, drawn with the inverting pen on row `row`, so that drawing it twice
    // over the same pixels takes it away again and the mark can follow the pointer.
    // Begins it at column x; Extend draws on to x; End draws to x and takes the copying pen
    // again. Each shows its stroke at once. Resume only puts the pen back at x, for a picture
    // drawn again while the button is held.
    void BeginMark(int x, int row);
    void ExtendMark(int x, int row);
    void EndMark(int x, int row);
    void ResumeMark(int x, int row);

signals:
    // The pointer in the canvas's columns and rows: a button pressed, the pointer moved (with the
    // buttons held), a button let go.
    void pointerPressed(int x, int y, Qt::MouseButton button);
    void pointerMoved(int x, int y, Qt::MouseButtons buttons);
    void pointerReleased(int x, int y, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    render::TCanvas canvas_;
    std::function<void()> draw_;
    bool followScreenScale_ = false;
    bool presentOnly_ = false;
};

// Carries out what a navigation step asks of its window: the warning in an "Uwaga" box over
// `window`, and the beep. Returns whether the picture is to be repainted.
bool AnnounceStep(const view::TNavigatorStep& step, QWidget* window);

}  // namespace ui
