#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "view/Navigator.h"

class QAbstractButton;
class QPushButton;
class QWidget;

namespace ui {

class TSpectrumView;

// The buttons that step a picture's view: zoom in and out, scroll left and right.
struct TStepButtons {
    QAbstractButton* ZoomIn = nullptr;
    QAbstractButton* ZoomOut = nullptr;
    QAbstractButton* Left = nullptr;
    QAbstractButton* Right = nullptr;
};

// The step buttons of our own spectrum windows, with their object names and hints: "Powiększ",
// "Zmniejsz", and the arrows "◀" and "▶", which repeat while held; `along` ends the arrows'
// hints ("po widmie", "po profilu").
struct TStepButtonBar {
    QPushButton* ZoomIn = nullptr;   // PowiekszButton
    QPushButton* ZoomOut = nullptr;  // ZmniejszButton
    QPushButton* Left = nullptr;     // LewoButton
    QPushButton* Right = nullptr;    // PrawoButton

    TStepButtons Buttons() const;
};
TStepButtonBar MakeStepButtonBar(QWidget* parent, const char* along);

// One picture's navigation, the same in every window that shows a spectrum: the view widget, the
// navigator on the window's range (the window keeps it, for its own commands: full range, visible
// band, a unit's conversion), the step buttons and the selection dragged over the scale. The
// window gives what a step reads of it (one callback) and how its picture is drawn again.
//
//     navigation_ = new ui::TNavigatedView(this, picture, navigator_,
//                                          [this] { return NavigatorSettings(); },
//                                          [this] { Repaint(); });
//     navigation_->Bind(ui::MakeStepButtonBar(this, "po widmie").Buttons());
class TNavigatedView : public QObject {
    Q_OBJECT

public:
    // What a step reads of the window, or nothing when there is nothing to move (no picture).
    using TSettings = std::function<std::optional<view::TNavigatorSettings>()>;

    // `window` is where a step's warning box stands; `repaint` draws the picture again.
    TNavigatedView(QWidget* window, TSpectrumView* picture, view::TNavigator& navigator,
                   TSettings settings, std::function<void()> repaint);

    // Each button's click runs its step.
    void Bind(const TStepButtons& buttons);

    // The steps: each changes the view, shows its warning and beep, and repaints when it moved.
    void ZoomIn();
    void ZoomOut();
    void ScrollLeft();
    void ScrollRight();

    // Enables each scroll button while the view can still move its way.
    void UpdateScrollButtons(bool angstroms);

    // The selection dragged over the picture, its mark on canvas row `row`: begun at column x,
    // followed within `width` columns, ended.
    void BeginSelection(int x, int row);
    void FollowSelection(int x, int width, int row);
    void EndSelection(int x, int row);

signals:
    // A step changed the view, before its picture is drawn again.
    void stepped();

private:
    void Carry(view::TNavigatorStep (view::TNavigator::*step)(const view::TNavigatorSettings&));

    QWidget* window_;
    TSpectrumView* picture_;
    view::TNavigator& navigator_;
    TSettings settings_;
    std::function<void()> repaint_;
    TStepButtons buttons_;
};

}  // namespace ui
