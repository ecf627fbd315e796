#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "catalog/Levels.h"
#include "render/Canvas.h"

// The level diagram of one spectrum (an element in one ionisation stage): its energy levels as
// horizontal strokes on an energy axis in eV, from the ground level up to the ionisation limit
// (or, where the limit is not known, a little above the highest level), and the lines of a
// wavelength range as arrows between their levels, each at the x of its wavelength across the
// range and in the colour of its wavelength. Plain functions: the layout is computed here, the
// window only draws it (PaintLevelDiagram) and asks which arrow lies under the pointer.
namespace render {

struct TDiagramGeometry {
    int Width = 640;
    int Height = 400;
    int Left = 64;  // the energy axis and its labels at the left of it
    int Right = 12;
    int Top = 16;
    int Bottom = 22;  // the wavelength labels under the plot

    int PlotLeft() const { return Left; }
    int PlotRight() const { return Width - Right; }  // exclusive
    int PlotTop() const { return Top; }
    int PlotBottom() const { return Height - Bottom; }  // the row of 0 eV
};

struct TDiagramLevel {
    double Ev = 0.0;
    std::string Term;
    std::string J;
    int Y = 0;
    bool Used = false;  // an end of an arrow in the range
};

struct TDiagramArrow {
    double WavelengthA = 0.0;  // as the catalogue holds it
    catalog::TLineLevels Levels;
    int X = 0;
    int YLower = 0;
    int YUpper = 0;
    TColor Colour = clWhite;
};

struct TDiagramTick {
    double Ev = 0.0;
    int Y = 0;
};

struct TLevelDiagram {
    TDiagramGeometry Geometry;
    double TopEv = 1.0;       // the axis' top
    bool LimitKnown = false;  // TopEv is the ionisation limit
    double LoNm = 0.0, HiNm = 0.0;
    std::vector<TDiagramLevel> Levels;  // by energy, one per distinct energy
    std::vector<TDiagramArrow> Arrows;  // by wavelength
    std::vector<TDiagramTick> Ticks;
    int Highlighted = -1;  // the arrow of the line clicked elsewhere, -1 for none

    // The row of an energy: 0 eV on PlotBottom, TopEv on PlotTop; energies outside clamped.
    int Row(double ev) const;
    // The column of a wavelength in nm across the range; outside the range clamped.
    int Column(double nm) const;
};

// Lays out the diagram of one spectrum: `lines` are its lines with their levels (the level
// table's LinesOf), `limitCm1` the ionisation limit where known, the arrows those lines of
// [loNm, hiNm] (wavelengths as the catalogue holds them). `highlightA` is the wavelength in Å of
// the line to highlight (0: none); the arrow of the nearest line within a hundredth of an
// ångström is highlighted.
TLevelDiagram LayOutLevelDiagram(const std::vector<const catalog::TLevelEntry*>& lines,
                                 std::optional<double> limitCm1, double loNm, double hiNm,
                                 const TDiagramGeometry& geometry = {}, double highlightA = 0.0);

// The arrow under the point (x, y): the nearest arrow whose column lies within 3 pixels and
// whose span of rows holds y (3 pixels of slack); -1 for none.
int ArrowAt(const TLevelDiagram& diagram, int x, int y);

// The colour of a line at `nm`: its colour in the spectrum, grey outside the visible.
TColor LineColour(double nm);

// Draws the diagram into `canvas` from (0, 0): black ground, the axis with its ticks in eV, the
// levels as grey strokes (those the arrows use brighter), the arrows, the highlighted one wider
// with its levels named, and the range's ends under the plot.
void PaintLevelDiagram(TCanvas& canvas, const TLevelDiagram& diagram, bool absorption,
                       TColor textColour);

// "Na I: 3s 2S, J = 1/2 → …" is the inspector's; this is the status line's text of an arrow:
// "589,592 nm: 2p6.3s 2S (0,000 eV) → 2p6.3p 2P* (2,102 eV)".
QString ArrowText(const TDiagramArrow& arrow);

}  // namespace render
