#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "render/Mapping.h"

// The scales of the program's pictures, laid out as plain numbers. The wavelength scale under an
// element's spectrum (LayOutScale): the window's DrawScale blanks the band, writes the unit, draws
// the axis and then every tick and label of the layout in order. The scale under a plotted
// profile (AxisTicks): round values over a range, wherever a mapping puts them. Nothing here
// draws.
namespace render {

// Width in pixels of a text in the scale's font.
using TextMeasure = std::function<int(const QString&)>;
// Text of a major tick's label for a value in the display unit.
using LabelFormat = std::function<QString(double)>;

struct TScaleInput {
    double ViewLo = 380.0;
    double ViewHi = 780.0;
    int ClientWidth = 632;  // horizontal extent of the scale
    int OuterWidth = 640;   // the window's outer width: labels stop at OuterWidth − 50
    bool LogScale = false;
    int LogKind = kDecimalLog;
    int PanelTop = 0;     // client y of the bottom panel; every y is measured from it
    int BandHeight = 32;  // height of the band above the panel
    QString UnitSuffix;   // a blank and the unit symbol, written at the right
};

enum class TickKind { Major, Medium, Minor };

struct TScaleLabel {
    QString Text;
    int X = 0;  // top-left corner of the text
    int Y = 0;
};

struct TScaleTick {
    TickKind Kind = TickKind::Minor;
    double Value = 0.0;  // wavelength of the tick in the display unit
    int X = 0;           // the tick's column, drawn from (X, YTop) towards (X, YEnd)
    int YTop = 0;
    int YEnd = 0;  // end point, not drawn itself
    bool Labelled = false;
    TScaleLabel Label;  // drawn right after its tick, only when Labelled
};

struct TScaleLayout {
    // The band, filled black without its right and bottom edges: Rectangle(0, BandTop,
    // BandRight, BandBottom).
    int BandTop = 0;
    int BandRight = 0;
    int BandBottom = 0;
    // The unit text's top-left corner.
    int UnitX = 0;
    int UnitY = 0;
    // The axis line: MoveTo(0, AxisY), LineTo(AxisEndX, AxisY).
    int AxisY = 0;
    int AxisEndX = 0;
    // The decade normalisation: span · 10^Exponent lies in 1..10; the counter starts at
    // CounterStart. Both are 0 when the view has no ticks.
    int Exponent = 0;
    double CounterStart = 0.0;
    // Every tick in drawing order, each followed by its label if it has one.
    std::vector<TScaleTick> Ticks;
};

// The decade normalisation of a span: the whole number e for which span · 10^e lies in 1..10,
// both ends included (by repeated steps of 10 in extended precision, as the scale walks it);
// 0 for a span that is not above zero or not finite.
int DecadeExponent(double span);

// The decimals the scale's labels of a view need at most: those of its finest major tick,
// max(0, e + 1) for the span's DecadeExponent e. Rounded to them, the view's two ends still
// differ (the span is at least ten units of the last decimal). -1 for a span that is not above
// zero or not finite.
int LabelDecimals(double viewLo, double viewHi);

// Lays out the scale of a view. A span ViewHi − ViewLo that is not above zero, or not finite,
// gives the band, the unit and the axis only. So does a view whose lower limit, scaled by the
// decade normalisation, does not fit a 32-bit whole number (the counter could not walk it).
//
// The walk: u runs from trunc(ViewLo · s) · 100 in steps of 1 while s · ViewHi · 100 > u, with
// s = 10^e; u divisible by 50 is a major tick, else by 20 a medium one, else by 10 a minor one.
// A tick below ViewLo is skipped; a major tick is labelled when the previous label's right end
// + 2 < x < OuterWidth − 50, x being the tick's position before it is cut to a pixel.
TScaleLayout LayOutScale(const TScaleInput& input, const TextMeasure& measure,
                         const LabelFormat& format);

// The same with labels by platform::FloatToStr (the system's decimal separator).
TScaleLayout LayOutScale(const TScaleInput& input, const TextMeasure& measure);

// A round step (1, 2 or 5 times a power of ten) for `span` divided into about `parts` parts;
// 1 for a span that is not above zero or not finite, or fewer than one part.
double RoundStep(double span, int parts);

// A tick of a plot's scale: its column and the value it is labelled with.
struct TAxisTick {
    int Column = 0;
    double Value = 0.0;
    bool Labelled = false;
};

// The ticks of a plot's scale between the values `lo` and `hi` shown across `width` columns,
// `column` giving each value's column (NaN for a value that is not on the axis, which may bend):
// every round step a tick, every fifth (or second, for a step of 2 or 5 times ten's power)
// labelled, at most about one label per `labelSpacing` columns. Nothing for a range that is empty
// or not finite, or of more than 10,000 steps.
std::vector<TAxisTick> AxisTicks(double lo, double hi, int width, int labelSpacing,
                                 const std::function<double(double value)>& column);

}  // namespace render
