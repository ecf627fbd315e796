/*
 * Connects a spectrum picture's step buttons and mouse selection to a view::TNavigator.
 * MakeStepButtonBar builds the four buttons and Bind wires each click to its step. Every step goes
 * through Carry, which reads the window's settings, applies the navigator's step, emits stepped
 * and lets AnnounceStep decide whether to repaint. The selection calls pass mouse columns to the
 * navigator and draw its answers as a mark on the picture.
 */
#include "ui/NavigatedView.h"

#include <QAbstractButton>
#include <QPushButton>

#include "ui/Controls.h"
#include "ui/SpectrumView.h"

namespace ui {

TStepButtons TStepButtonBar::Buttons() const { return {ZoomIn, ZoomOut, Left, Right}; }

// The arrow buttons repeat while held: the first repeat comes after 400 ms, then one every 100 ms.
// Their tooltips end with `along`.
TStepButtonBar MakeStepButtonBar(QWidget* parent, const char* along) {
    TStepButtonBar bar;
    bar.ZoomIn = TextButton(parent, "PowiekszButton", "Powiększ",
                            "Powiększenie x2 lub do zakresu zaznaczonego myszą");
    bar.ZoomOut = TextButton(parent, "ZmniejszButton", "Zmniejsz", "Zmniejszenie x2");
    const QByteArray left = QByteArray("Przesunięcie się w lewo ") + along;
    const QByteArray right = QByteArray("Przesunięcie się w prawo ") + along;
    bar.Left = TextButton(parent, "LewoButton", "◀", left.constData());
    bar.Right = TextButton(parent, "PrawoButton", "▶", right.constData());
    for (QPushButton* button : {bar.Left, bar.Right}) {
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(400);
        button->setAutoRepeatInterval(100);
        button->setFixedWidth(32);
    }
    return bar;
}

TNavigatedView::TNavigatedView(QWidget* window, TSpectrumView* picture, view::TNavigator& navigator,
                               TSettings settings, std::function<void()> repaint)
    : QObject(window),
      window_(window),
      picture_(picture),
      navigator_(navigator),
      settings_(std::move(settings)),
      repaint_(std::move(repaint)) {}

void TNavigatedView::Bind(const TStepButtons& buttons) {
    buttons_ = buttons;
    // Null buttons are skipped, so a window may bind only the steps it actually shows.
    const auto wire = [this](QAbstractButton* button, void (TNavigatedView::*step)()) {
        if (button) connect(button, &QAbstractButton::clicked, this, step);
    };
    wire(buttons.ZoomIn, &TNavigatedView::ZoomIn);
    wire(buttons.ZoomOut, &TNavigatedView::ZoomOut);
    wire(buttons.Left, &TNavigatedView::ScrollLeft);
    wire(buttons.Right, &TNavigatedView::ScrollRight);
}

void TNavigatedView::Carry(
    view::TNavigatorStep (view::TNavigator::*step)(const view::TNavigatorSettings&)) {
    // Without settings (no picture) nothing happens at all: no step, no stepped signal, no
    // repaint.
    const std::optional<view::TNavigatorSettings> settings = settings_();
    if (!settings) return;
    const view::TNavigatorStep outcome = (navigator_.*step)(*settings);
    // stepped is emitted after every step, whether the view moved or not, and always before any
    // repaint.
    emit stepped();
    if (AnnounceStep(outcome, window_)) repaint_();
}

void TNavigatedView::ZoomIn() { Carry(&view::TNavigator::ZoomIn); }

void TNavigatedView::ZoomOut() { Carry(&view::TNavigator::ZoomOut); }

void TNavigatedView::ScrollLeft() { Carry(&view::TNavigator::ScrollLeft); }

void TNavigatedView::ScrollRight() { Carry(&view::TNavigator::ScrollRight); }

void TNavigatedView::UpdateScrollButtons(bool angstroms) {
    const view::TScrollButtons state = navigator_.ScrollButtons(angstroms);
    if (buttons_.Left) buttons_.Left->setEnabled(state.LeftEnabled);
    if (buttons_.Right) buttons_.Right->setEnabled(state.RightEnabled);
}

void TNavigatedView::BeginSelection(int x, int row) {
    picture_->BeginMark(navigator_.BeginSelection(x), row);
}

void TNavigatedView::FollowSelection(int x, int width, int row) {
    // The mark is extended only when the navigator accepts the column within `width`; otherwise
    // the picture keeps its previous mark.
    if (navigator_.SelectionFollows(x, width)) picture_->ExtendMark(x, row);
}

void TNavigatedView::EndSelection(int x, int row) {
    picture_->EndMark(navigator_.EndSelection(x), row);
}

}  // namespace ui
