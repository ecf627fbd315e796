#include "render/Mapping.h"

#include <cmath>
#include <vector>

#include "state/Numbers.h"

namespace render {

namespace {

using Real = long double;

// e is taken from the exponential function at each use rather than from a stored constant, so
// that it carries the extended precision of the evaluation around it.
Real E() { return std::exp(1.0L); }

// The view limits in nanometres, as the colour conversion takes them.
TColourWavelength ColourLimits(const TAxisView& view, bool angstroms) {
    TColourWavelength limits;
    if (angstroms) {
        limits.ViewLo = 0.1L * view.ViewLo;
        limits.ViewHi = 0.1L * view.ViewHi;
    } else {
        limits.ViewLo = view.ViewLo;
        limits.ViewHi = view.ViewHi;
    }
    return limits;
}

// ScaleForward or ScaleInverse of whole-pixel fractions p / width. A paint asks for the same
// few hundred values over and over (a column per line, a wavelength per column), so each is
// worked out once for a width and kind, by the function itself, and kept.
class PixelCurve {
public:
    explicit PixelCurve(double (*curve)(double, int)) : curve_(curve) {}

    double At(int width, int logKind, int p) {
        const double fraction = static_cast<Real>(p) / width;
        if (p < 0 || p > width || width > kLargestWidth) return curve_(fraction, logKind);
        if (width != width_ || logKind != logKind_) {
            width_ = width;
            logKind_ = logKind;
            values_.assign(static_cast<std::size_t>(width) + 1, 0.0);
            known_.assign(static_cast<std::size_t>(width) + 1, false);
        }
        const auto i = static_cast<std::size_t>(p);
        if (!known_[i]) {
            values_[i] = curve_(fraction, logKind);
            known_[i] = true;
        }
        return values_[i];
    }

private:
    static constexpr int kLargestWidth = 1 << 14;
    double (*curve_)(double, int);
    int width_ = -1;
    int logKind_ = 0;
    std::vector<double> values_;
    std::vector<bool> known_;
};

double ForwardAtPixel(int width, int logKind, int p) {
    thread_local PixelCurve curve(&ScaleForward);
    return curve.At(width, logKind, p);
}

double InverseAtPixel(int width, int logKind, int x) {
    thread_local PixelCurve curve(&ScaleInverse);
    return curve.At(width, logKind, x);
}

}  // namespace

double ScaleForward(double x, int logKind) {
    if (logKind == kDecimalLog) return std::log10(10.0L * x + 1.0L) / std::log10(11.0L);
    return std::log(E() * x + 1.0L) / std::log(E() + 1.0L);
}

double ScaleInverse(double y, int logKind) {
    if (logKind == kDecimalLog) return (std::pow(10.0L, y * std::log10(11.0L)) - 1.0L) * 0.1L;
    return (std::exp(y * std::log(E() + 1.0L)) - 1.0L) / E();
}

bool IsDegenerate(const TAxisView& view) {
    const double span = view.ViewHi - view.ViewLo;
    return view.Width <= 0 || span == 0.0 || !std::isfinite(span);
}

double PxPerUnit(const TAxisView& view) {
    if (IsDegenerate(view)) return 0.0;
    return static_cast<Real>(view.Width) / (static_cast<Real>(view.ViewHi) - view.ViewLo);
}

int LineColumn(const TAxisView& view, double pxPerUnit, double wavelength) {
    if (IsDegenerate(view)) return 0;
    const int p = state::TruncToInt32((static_cast<Real>(wavelength) - view.ViewLo) * pxPerUnit);
    if (!view.LogScale) return p;
    return BentColumn(view, p);
}

int BentColumn(const TAxisView& view, int p) {
    return state::TruncToInt32(static_cast<Real>(view.Width) *
                               ForwardAtPixel(view.Width, view.LogKind, p));
}

double TickPosition(const TAxisView& view, double pxPerUnit, double value) {
    if (IsDegenerate(view)) return 0.0;
    const double x = (static_cast<Real>(value) - view.ViewLo) * pxPerUnit;
    if (!view.LogScale) return x;
    const double fraction = static_cast<Real>(x) / view.Width;
    return static_cast<Real>(view.Width) * ScaleForward(fraction, view.LogKind);
}

TColourWavelength ElementColumnWavelength(const TAxisView& view, double pxPerUnit, int x,
                                          bool angstroms) {
    TColourWavelength result = ColourLimits(view, angstroms);
    if (IsDegenerate(view) || pxPerUnit == 0.0) {
        result.Wavelength = result.ViewLo;
        return result;
    }
    // The linear position of the column, in pixels, before it is turned into a wavelength.
    Real position = x;
    if (view.LogScale) {
        position = static_cast<Real>(view.Width) * InverseAtPixel(view.Width, view.LogKind, x);
    }
    if (angstroms) {
        result.Wavelength = position / (static_cast<Real>(pxPerUnit) * 10.0L) + 0.1L * view.ViewLo;
    } else {
        result.Wavelength = position / pxPerUnit + view.ViewLo;
    }
    return result;
}

TColourWavelength RainbowColumnWavelength(const TAxisView& view, int x, bool angstroms) {
    TColourWavelength result = ColourLimits(view, angstroms);
    if (IsDegenerate(view)) {
        result.Wavelength = result.ViewLo;
        return result;
    }
    const double span = view.ViewHi - view.ViewLo;
    Real position = x;
    if (view.LogScale) {
        position = static_cast<Real>(view.Width) * InverseAtPixel(view.Width, view.LogKind, x);
    }
    if (angstroms) {
        result.Wavelength =
            position * span / (static_cast<Real>(view.Width) * 10.0L) + 0.1L * view.ViewLo;
    } else {
        result.Wavelength = position * span / view.Width + view.ViewLo;
    }
    return result;
}

double PointerWavelength(const TAxisView& view, int x) {
    if (IsDegenerate(view)) return view.ViewLo;
    const double upp = (static_cast<Real>(view.ViewHi) - view.ViewLo) / view.Width;
    Real position = x;
    if (view.LogScale) {
        position = static_cast<Real>(view.Width) * InverseAtPixel(view.Width, view.LogKind, x);
    }
    return position * upp + view.ViewLo;
}

}  // namespace render
