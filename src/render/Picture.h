#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "catalog/ElementRecords.h"
#include "render/Canvas.h"
#include "render/LineChoice.h"
#include "render/Mapping.h"
#include "render/Spectrum.h"
#include "state/SpectrumState.h"

// The picture of a spectrum in three steps, for any window that shows one: the window gathers a
// settings snapshot from its controls once per paint, the compute step turns the snapshot and the
// element's records into a column table with a stroke colour per column, and the paint step draws
// the strokes and the scale into a canvas at the band the window chooses. Plain functions on plain
// data: nothing here reads a control, shows a message or keeps anything between calls.
namespace render {

// Everything a picture reads of the window and its options, taken at one moment.
struct TPictureSettings {
    std::int32_t ElementNo = 1;  // 1..99
    TStageSelection Stages;      // the ticked ionisation stages
    // ViewLo and ViewHi in the display unit, the drawing width W, the axis type.
    TAxisView View;
    bool Angstroms = false;  // the scale unit option: the view is in ångströms
    QString UnitSuffix = QStringLiteral(" nm");  // written at the right of the scale
    int Exposure = 50;                           // the exposure slider, 0..100
    bool ColourOn = true;                        // the colour switch
    bool DarkerEdges = false;                    // the option
    TColor ScaleColor = clYellow;                // pen and font of the scale
    // Which of the shown lines the picture takes; none chosen: every line, in one reading.
    TLineChoice Choice;
};

// The pen of every column's stroke, x = 0..639; columns from W on fall outside the drawing area
// and are clipped by the canvas.
using TColumnColours = std::array<TColor, state::kColumnCount>;

// What the compute step of an element picture gives besides the column table.
struct TElementPass {
    // How reading the records ended. Anything but Done leaves the table and the colours as far as
    // they got; the window then reports the failure and draws nothing more.
    catalog::ReadOutcome Read = catalog::ReadOutcome::Done;
    TBrightnessSummary Summary;  // AnyLines(): whether any line is in the view
    TColumnColours Colours{};    // black for a column of brightness 0
    // A choice by levels: the lines in view of a ticked stage it left out because the level
    // table has no levels for them.
    std::int32_t WithoutLevels = 0;
};

// The compute step of the element spectrum: resets `columns`, reads the element's records from
// `source` and keeps those ShownLine lets through (stage ticked, strictly inside the view),
// accumulates them per column, turns the sums into brightness with the exposure and gives every
// column its stroke colour. With a line choice (settings.Choice) the records are read twice, the
// first time for render::TLineChoiceFilter to learn them, and only the lines it keeps are
// accumulated. The table is the caller's: the main window keeps its own for the line
// inspector, a strip of another window keeps one per strip.
TElementPass ComputeElementPicture(const TPictureSettings& settings,
                                   const catalog::TRecordSource& source, ColumnTable& columns);

// The stroke colour of element column x at `brightness`: the colour of the column's own
// wavelength (render::ElementColumnWavelength), black when the brightness is 0.
TColor ElementColumnColour(const TPictureSettings& settings, double pxPerUnit, int x,
                           double brightness);

// The stroke colours of a column table's brightness (ComputeBrightness must have run on it).
TColumnColours ElementColumnColours(const TPictureSettings& settings, const ColumnTable& columns);

// The rainbow's stroke colour of column x at `brightness` (100 for the rainbow itself; a lower
// value darkens the column, as an absorption picture would).
TColor RainbowColumnColour(const TPictureSettings& settings, int x, double brightness = 100.0);

// The rainbow: every column at full brightness. Reads no records.
TColumnColours RainbowColours(const TPictureSettings& settings);

// The absorption picture: white light with the element's lines taken out of it. A column of
// brightness B keeps (100 − min(B, 100)) % of its rainbow colour: each level of `rainbow` is
// multiplied by that percentage and cut to a whole number, the flag byte is kept. A brightness
// not above 0 keeps the whole colour; 100 and more leave the column black.
TColor AbsorbedColour(TColor rainbow, std::int32_t brightness);

// The absorption picture's stroke colour of column x: RainbowColumnColour darkened by the
// column's brightness as AbsorbedColour says.
TColor AbsorptionColumnColour(const TPictureSettings& settings, int x, std::int32_t brightness);

// The stroke colours of the absorption picture of a column table's brightness (ComputeBrightness
// must have run on it).
TColumnColours AbsorptionColours(const TPictureSettings& settings, const ColumnTable& columns);

// Rows Top up to, not including, Bottom of a canvas.
struct TBand {
    int Top = 0;
    int Bottom = 0;
};

// The paint step of the strokes: for x = 0..639 the pen colour, MoveTo(x, Top), LineTo(x, Bottom).
void PaintColumns(TCanvas& canvas, const TColumnColours& colours, TBand band);

// The paint step of the scale: blanks the band black, writes the unit, draws the axis on the
// band's top row and the ticks and labels of LayOutScale across the width W of the view. Labels
// stop at outerWidth − 50 (the main window passes its outer width, 640). Leaves the canvas's
// brush black and its pen and font in the scale colour.
void PaintScale(TCanvas& canvas, const TPictureSettings& settings, TBand band, int outerWidth);

}  // namespace render
