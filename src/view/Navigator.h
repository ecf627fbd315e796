#pragma once

#include "state/SpectrumState.h"
#include "view/Navigation.h"
#include "view/ScrollState.h"

namespace view {

// What a window reads of its own settings for a navigation step.
struct TNavigatorSettings {
    bool Angstroms = false;  // the display unit: which visible band
    int Width = 632;         // the picture's columns, for the selection's wavelengths
    bool LogScale = false;
    int LogKind = 1;
    double ZoomFactor = 2.0;
    double ScrollStep = 0.1;
};

// What a step asks its window to do after it: in this order, show the warning in a box captioned
// "Uwaga", sound the beep, repaint the picture.
struct TNavigatorStep {
    const char* Warning = nullptr;  // UTF-8, or nullptr for no box
    bool Beep = false;
    bool Repaint = false;
};

// The zoom, scroll and range selection of one picture, on its state::TPictureRange (the view,
// the full range, the mode and the selection), which the window owns and the navigator holds a
// reference to. The steps change the range and return what the window then does; they show no
// box and draw nothing, so they are tested on plain numbers.
//
//     view::TNavigator navigator{range};
//     const view::TNavigatorStep step = navigator.ZoomIn(settings);
//     if (ui::AnnounceStep(step, this)) Repaint();
class TNavigator {
public:
    explicit TNavigator(state::TPictureRange& range) : range_(range) {}

    const state::TPictureRange& Range() const { return range_; }
    TRange View() const { return {range_.ViewLo, range_.ViewHi}; }
    TRange FullRange() const { return {range_.FullLo, range_.FullHi}; }
    // The range as the zoom and scroll arithmetic reads it.
    TNavigationView NavigationView(bool angstroms) const;

    void SetView(const TRange& view);
    void SetFullRange(const TRange& full);
    // The view becomes the full range, or the visible band of the unit.
    void ShowFullRange();
    void ShowVisibleBand(bool angstroms);
    // The view on centre ± halfWidth, held to the full range as a zoom to a selection is
    // (view::ViewAroundLine).
    void ShowAround(double centre, double halfWidth, bool angstroms);
    // The view and the full range into another unit: each end times `factor`.
    void ConvertUnits(double factor);

    // The buttons' commands (view/Navigation.h). Zoom in takes a ready selection, and drops it
    // where the outcome says so; a view too narrow to zoom stays and is not repainted.
    TNavigatorStep ZoomIn(const TNavigatorSettings& settings);
    TNavigatorStep ZoomOut(const TNavigatorSettings& settings);
    TNavigatorStep ScrollLeft(const TNavigatorSettings& settings);
    TNavigatorStep ScrollRight(const TNavigatorSettings& settings);
    // Whether each scroll button can still move the view its way.
    TScrollButtons ScrollButtons(bool angstroms) const;

    // The range selection, in the picture's columns. A press drops a ready selection and starts
    // a new one at x; returns the column the mark starts at.
    int BeginSelection(int x);
    // Whether the mark follows the pointer to column x: while selecting, strictly inside the
    // picture's `width` columns.
    bool SelectionFollows(int x, int width) const;
    // The release at x: the selection's ends in order, ready for the next zoom; returns the
    // column the mark ends at.
    int EndSelection(int x);
    // A fresh picture: no selection, neither held nor ready.
    void ClearSelection();

private:
    state::TPictureRange& range_;
};

}  // namespace view
