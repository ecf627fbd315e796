#include "render/ScaleTicks.h"

#include <algorithm>
#include <cmath>

#include "platform/Format.h"
#include "state/Numbers.h"

namespace render {

namespace {

using Real = long double;

// Tick ends and the text row, as offsets above the panel's top.
constexpr int kMajorEnd = 16;
constexpr int kMediumEnd = 24;
constexpr int kMinorEnd = 28;
constexpr int kTextRow = 15;
// Gap between the unit text and the right edge; least gap between two labels.
constexpr int kUnitMargin = 2;
constexpr int kLabelGap = 2;
// Labels stay this far left of the window's outer width.
constexpr int kRightMargin = 50;

// 10 to the power of a whole number, by repeated squaring in extended precision; a negative
// exponent takes the reciprocal of the positive power.
Real PowerOfTen(int exponent) {
    Real result = 1.0L;
    Real base = 10.0L;
    unsigned n =
        exponent < 0 ? 0u - static_cast<unsigned>(exponent) : static_cast<unsigned>(exponent);
    while (n != 0) {
        if (n & 1u) result *= base;
        base *= base;
        n >>= 1;
    }
    return exponent < 0 ? 1.0L / result : result;
}

}  // namespace

int DecadeExponent(double span) {
    if (!(span > 0.0) || !std::isfinite(span)) return 0;
    // Bring the span into 1..10, both ends included.
    double n = span;
    double e = 0.0;
    while (n < 1.0 || n > 10.0) {
        if (n >= 1.0) {
            n = n * 0.1L;
            e = e - 1.0;
        } else {
            n = n * 10.0L;
            e = e + 1.0;
        }
    }
    // |e| stays below about 330 for any finite positive span.
    return static_cast<int>(e);
}

int LabelDecimals(double viewLo, double viewHi) {
    const double span = viewHi - viewLo;
    if (!(span > 0.0) || !std::isfinite(span)) return -1;
    // Major ticks lie at multiples of 0.5 × 10^-e, the finest needing e + 1 decimals.
    return std::max(0, DecadeExponent(span) + 1);
}

TScaleLayout LayOutScale(const TScaleInput& input, const TextMeasure& measure,
                         const LabelFormat& format) {
    const int top = input.PanelTop;
    TScaleLayout layout;
    layout.BandTop = top - input.BandHeight;
    layout.BandRight = input.ClientWidth;
    layout.BandBottom = top;
    layout.UnitX = input.ClientWidth - measure(input.UnitSuffix) - kUnitMargin;
    layout.UnitY = top - kTextRow;
    layout.AxisY = top - input.BandHeight;
    layout.AxisEndX = input.ClientWidth - 1;

    const double span = input.ViewHi - input.ViewLo;
    if (!(span > 0.0) || !std::isfinite(span)) return layout;

    const int exponent = DecadeExponent(span);
    const double s = PowerOfTen(exponent);
    const double lo = input.ViewLo * static_cast<Real>(s);
    // The counter starts at a 32-bit whole number; a lower limit beyond that range has no walk.
    if (!std::isfinite(lo) || lo >= 2147483648.0 || lo <= -2147483649.0) return layout;
    const int loInt = state::TruncToInt32(lo);

    TAxisView view;
    view.ViewLo = input.ViewLo;
    view.ViewHi = input.ViewHi;
    view.Width = input.ClientWidth;
    view.LogScale = input.LogScale;
    view.LogKind = input.LogKind;
    const double pxPerUnit = PxPerUnit(view);

    layout.Exponent = exponent;
    // The walk gives at most about 110 ticks: room for them at once rather than step by step.
    layout.Ticks.reserve(128);
    double u = static_cast<Real>(loInt) * 100.0L;
    layout.CounterStart = u;
    int prevEnd = -3;
    // The counter stays below 2^53 in magnitude, so each step of 1 is exact.
    while (static_cast<Real>(s) * input.ViewHi * 100.0L > u) {
        const int k = state::TruncToInt32(u);
        const double value = u / (static_cast<Real>(s) * 100.0L);

        TickKind kind = TickKind::Minor;
        bool isTick = true;
        if (k % 50 == 0) {
            kind = TickKind::Major;
        } else if (k % 20 == 0) {
            kind = TickKind::Medium;
        } else if (k % 10 == 0) {
            kind = TickKind::Minor;
        } else {
            isTick = false;
        }

        if (isTick && !(value < input.ViewLo)) {
            const double x = TickPosition(view, pxPerUnit, value);
            TScaleTick tick;
            tick.Kind = kind;
            tick.Value = value;
            tick.X = state::TruncToInt32(x);
            tick.YTop = top - input.BandHeight;
            tick.YEnd = top - (kind == TickKind::Major    ? kMajorEnd
                               : kind == TickKind::Medium ? kMediumEnd
                                                          : kMinorEnd);
            if (kind == TickKind::Major && prevEnd + kLabelGap < x &&
                x < input.OuterWidth - kRightMargin) {
                tick.Labelled = true;
                tick.Label.Text = format(value);
                tick.Label.X = tick.X;
                tick.Label.Y = top - kTextRow;
                prevEnd = state::TruncToInt32(static_cast<Real>(x) + measure(tick.Label.Text));
            }
            layout.Ticks.push_back(std::move(tick));
        }
        u = u + 1.0;
    }
    return layout;
}

TScaleLayout LayOutScale(const TScaleInput& input, const TextMeasure& measure) {
    return LayOutScale(input, measure, [](double value) { return platform::FloatToStr(value); });
}

double RoundStep(double span, int parts) {
    if (!(span > 0.0) || !std::isfinite(span) || parts < 1) return 1.0;
    const double raw = span / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * power >= raw) return m * power;
    }
    return 10.0 * power;
}

std::vector<TAxisTick> AxisTicks(double lo, double hi, int width, int labelSpacing,
                                 const std::function<double(double value)>& column) {
    std::vector<TAxisTick> ticks;
    if (!std::isfinite(lo) || !std::isfinite(hi) || width <= 0) return ticks;
    if (hi < lo) std::swap(lo, hi);
    if (!(hi > lo)) return ticks;
    const int labels = std::max(1, width / std::max(labelSpacing, 1));
    const double labelStep = RoundStep(hi - lo, labels);
    const double mantissa = labelStep / std::pow(10.0, std::floor(std::log10(labelStep)));
    const double step = labelStep / (mantissa < 1.5 ? 5.0 : mantissa < 3.0 ? 2.0 : 5.0);
    const double first = std::ceil(lo / step);
    const double last = std::floor(hi / step);
    if (!(last - first < 10000.0)) return ticks;
    for (double k = first; k <= last; k += 1.0) {
        const double value = k * step;
        const double at = column(value);
        if (!std::isfinite(at) || at < 0.0 || at >= width) continue;
        const double ratio = value / labelStep;
        const bool labelled = std::fabs(ratio - std::round(ratio)) < 1e-6;
        ticks.push_back({static_cast<int>(std::floor(at)), value, labelled});
    }
    return ticks;
}

}  // namespace render
