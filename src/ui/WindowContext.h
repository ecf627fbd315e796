#pragma once

#include "render/Picture.h"
#include "state/Options.h"
#include "state/SpectrumState.h"

class QWidget;

namespace ui {

class TCatalogueAccess;

// What the main window lends the windows opened from it: its element picture, to start from, to
// stand under, or to show a line in.
class TMainPicture {
public:
    // The picture's settings at this moment: element, stages, view, unit, axis, exposure, colours.
    virtual render::TPictureSettings PictureSettings() const = 0;
    // Whether its full range is shown rather than the visible band.
    virtual bool ShowsFullRange() const = 0;
    // Its state: the view, the zoom factor and the scroll step every picture steps by.
    virtual const state::TSpectrumState& SpectrumState() const = 0;
    // The scale band's rows in its client area (the picture's drawing surface, "ClientArea").
    virtual render::TBand ScaleBand() const = 0;
    // Shows a line: the element, its stage ticked, Start, the view on centre ± halfWidth.
    virtual void ShowLine(int element, int stage, double centre, double halfWidth) = 0;

protected:
    ~TMainPicture() = default;
};

// What every window of ours is given when the program makes it, instead of reaching for the
// main window: the window it stands over, the catalogue, the settings and the main picture.
struct TWindowContext {
    QWidget* MainWindow = nullptr;
    TCatalogueAccess* Catalogue = nullptr;
    state::TOptions* Options = nullptr;
    TMainPicture* MainPicture = nullptr;
};

}  // namespace ui
