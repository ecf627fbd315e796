#pragma once

// The correspondence between pixel columns of the drawing area and wavelengths.
//
// Wavelengths are held in the display unit (nanometres or ångströms); the colour conversion
// always takes nanometres. The axis is linear, or logarithmic with a decimal (LogKind 1) or a
// natural (any other LogKind) bend. Every real that becomes a pixel is truncated toward zero by
// state::TruncToInt32, never rounded.
//
// Exactness: each expression is evaluated in long double (the x87 80-bit format on x86-64) and
// rounded to double only where a value is held in a variable or passed as a double argument,
// which is what the program's documented figures rely on (e.g. 656.279 nm at columns 436, 544
// and 508 of a 632-pixel 380–780 nm view).
//
// A degenerate view — a span ViewHi − ViewLo that is zero or not finite, or a width not above
// zero — has no pixels per unit: PxPerUnit gives 0, every wavelength maps to column 0 and every
// column reads the view's lower limit (times 0.1 for the nanometre forms of an ångström view).
// No division by zero happens anywhere. A negative span is not degenerate: its arithmetic runs
// unchanged (no wavelength then lies strictly between the limits).

namespace render {

// LogKind value of the decimal logarithmic axis; every other value gives the natural one.
constexpr int kDecimalLog = 1;

// Bends a linear fraction x of the view (0 at ViewLo, 1 at ViewHi) into the fraction of the
// drawing width where that point stands on the logarithmic axis:
// log10(10x + 1) / log10(11), or ln(e·x + 1) / ln(e + 1) with e = exp(1).
double ScaleForward(double x, int logKind);

// Undoes ScaleForward: (11^y − 1) / 10, or (exp(y·ln(e + 1)) − 1) / e.
double ScaleInverse(double y, int logKind);

// What the mapping needs to know of the view; all of it is read at the time of a pass.
struct TAxisView {
    double ViewLo = 380.0;  // display unit
    double ViewHi = 780.0;  // display unit
    int Width = 632;        // drawing width W, the window's client width
    bool LogScale = false;
    int LogKind = kDecimalLog;
};

// True when the span is zero or not finite, or the width is not above zero (see above).
bool IsDegenerate(const TAxisView& view);

// Pixels per display unit, W / (ViewHi − ViewLo); 0 for a degenerate view.
double PxPerUnit(const TAxisView& view);

// Column of a catalogue line at `wavelength` (display unit) in the element spectrum:
// p = trunc((λ − ViewLo) · PxPerUnit); linear axis p, logarithmic axis trunc(W ·
// ScaleForward(p/W)). The linear position is cut to a whole pixel before it is bent. `pxPerUnit` is
// the pass's value.
int LineColumn(const TAxisView& view, double pxPerUnit, double wavelength);

// The logarithmic axis's column of the whole linear pixel p: trunc(W · ScaleForward(p/W)).
int BentColumn(const TAxisView& view, int p);

// Position of a scale tick at `value` (display unit), not cut to a whole pixel:
// (value − ViewLo) · PxPerUnit, then on the logarithmic axis W · ScaleForward(x / W).
double TickPosition(const TAxisView& view, double pxPerUnit, double value);

// A wavelength in nanometres with the view limits in nanometres, as the colour conversion takes
// them.
struct TColourWavelength {
    double Wavelength = 0.0;
    double ViewLo = 0.0;
    double ViewHi = 0.0;
};

// The element spectrum's own wavelength of column x, for its colour:
//   nanometres: x / PxPerUnit + ViewLo, or W · ScaleInverse(x / W) / PxPerUnit + ViewLo;
//   ångströms:  x / (PxPerUnit · 10) + 0.1 · ViewLo, or
//               W · ScaleInverse(x / W) / (PxPerUnit · 10) + 0.1 · ViewLo,
// with the limits ViewLo, ViewHi (or 0.1 · ViewLo, 0.1 · ViewHi).
TColourWavelength ElementColumnWavelength(const TAxisView& view, double pxPerUnit, int x,
                                          bool angstroms);

// The rainbow's wavelength of column x, for its colour, with span = ViewHi − ViewLo:
//   nanometres: x · span / W + ViewLo, or W · ScaleInverse(x / W) · span / W + ViewLo;
//   ångströms:  x · span / (W · 10) + 0.1 · ViewLo, or
//               W · ScaleInverse(x / W) · span / (W · 10) + 0.1 · ViewLo,
// with the limits ViewLo, ViewHi (or 0.1 · ViewLo, 0.1 · ViewHi).
TColourWavelength RainbowColumnWavelength(const TAxisView& view, int x, bool angstroms);

// Wavelength under the pointer at client x (display unit), with upp = span / W:
// x · upp + ViewLo, or W · ScaleInverse(x / W) · upp + ViewLo.
double PointerWavelength(const TAxisView& view, int x);

}  // namespace render
