/*
 * Builds the measured strip column by column. MeasuredColumns converts each column's wavelength
 * span to nm and takes the strongest finite sample inside it. When no sample lies inside, it
 * interpolates at the span's middle, then scales the value by the whole profile's peak.
 * MeasuredBrightness, MeasuredColumnColours and MeasuredCurveRow turn the columns into colours and
 * curve rows, and MeasuredPointerText describes one column.
 */
#include "view/MeasuredStrip.h"

#include <algorithm>
#include <cmath>

#include "platform/Format.h"
#include "view/Inspector.h"

namespace view {

namespace {

// The profile between its samples at `at` (nm), which lies within its first and last x.
double Interpolated(const measure::Spectrum& profile, double at) {
    const auto& x = profile.x;
    const auto& y = profile.y;
    const std::size_t hi =
        static_cast<std::size_t>(std::lower_bound(x.begin(), x.end(), at) - x.begin());
    // A point at or before the first x takes the first sample; one past the last x takes the last.
    if (hi == 0) return y.front();
    if (hi >= x.size()) return y.back();
    const std::size_t lo = hi - 1;
    const double span = x[hi] - x[lo];
    // Duplicate x values give the later sample instead of dividing by zero.
    if (!(span > 0.0)) return y[hi];
    const double t = (at - x[lo]) / span;
    return y[lo] + (y[hi] - y[lo]) * t;
}

}  // namespace

TMeasuredColumns MeasuredColumns(const measure::Spectrum& nanometres, const render::TAxisView& view,
                                 bool angstroms) {
    TMeasuredColumns columns{};
    const std::size_t n = std::min(nanometres.x.size(), nanometres.y.size());
    if (n == 0 || render::IsDegenerate(view) || !(view.ViewLo < view.ViewHi)) return columns;
    const auto& x = nanometres.x;
    const auto& y = nanometres.y;
    // Only the ends are tested; a non-finite end would make every column's span test meaningless.
    if (!std::isfinite(x.front()) || !std::isfinite(x[n - 1])) return columns;

    double strongest = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::isfinite(y[i]) && y[i] > strongest) strongest = y[i];
    }
    const double first = x.front();
    const double last = x[n - 1];
    // The profile is in nm, so a view in ångströms is scaled by 0.1.
    const double toNanometres = angstroms ? 0.1 : 1.0;
    // Clamping to kColumnCount keeps the index within the fixed array however wide the view.
    const int width = std::min(view.Width, state::kColumnCount);
    const auto end = x.begin() + static_cast<std::ptrdiff_t>(n);

    // Each column's upper edge becomes the next column's lower one, so spans abut and each edge is
    // computed once.
    double lo = render::PointerWavelength(view, 0) * toNanometres;
    for (int c = 0; c < width; ++c) {
        const double hi = render::PointerWavelength(view, c + 1) * toNanometres;
        // The min and max keep the span ordered, even where PointerWavelength falls as the column
        // rises.
        const double spanLo = std::min(lo, hi);
        const double spanHi = std::max(lo, hi);
        lo = hi;
        if (!std::isfinite(spanLo) || !std::isfinite(spanHi)) continue;
        // A span ending at or before the first sample, or starting after the last, stays
        // uncovered.
        if (spanHi <= first || spanLo > last) continue;

        TMeasuredColumn& column = columns[static_cast<std::size_t>(c)];
        bool inside = false;
        double value = 0.0;
        // Scans the samples in [spanLo, spanHi), skipping NaN and infinite ones.
        for (auto it = std::lower_bound(x.begin(), end, spanLo); it != end && *it < spanHi; ++it) {
            const double sample = y[static_cast<std::size_t>(it - x.begin())];
            if (!std::isfinite(sample)) continue;
            if (!inside || sample > value) value = sample;
            inside = true;
        }
        if (!inside) {
            // Clamping keeps the interpolation point within the samples at the profile's edges.
            const double middle = std::clamp(0.5 * (spanLo + spanHi), first, last);
            value = Interpolated(nanometres, middle);
            if (!std::isfinite(value)) continue;
        }
        column.Covered = true;
        column.Value = value;
        // A value of 500 against a strongest of 2000 gives 0.25; negative values clamp to 0, and a
        // profile without positive samples gives 0 throughout.
        column.Level = strongest > 0.0 ? std::clamp(value / strongest, 0.0, 1.0) : 0.0;
    }
    return columns;
}

double MeasuredBrightness(const TMeasuredColumn& column) {
    return column.Covered ? 100.0 * column.Level : 0.0;
}

render::TColumnColours MeasuredColumnColours(const render::TPictureSettings& settings,
                                             const TMeasuredColumns& columns) {
    render::TColumnColours colours{};
    const double pxPerUnit = render::PxPerUnit(settings.View);
    for (int x = 0; x < state::kColumnCount; ++x) {
        colours[static_cast<std::size_t>(x)] = render::ElementColumnColour(
            settings, pxPerUnit, x, MeasuredBrightness(columns[static_cast<std::size_t>(x)]));
    }
    return colours;
}

int MeasuredCurveRow(const TMeasuredColumn& column, render::TBand band) {
    const int rows = band.Bottom - band.Top;
    if (rows < 3) return band.Top;
    const double level = std::isfinite(column.Level) ? std::clamp(column.Level, 0.0, 1.0) : 0.0;
    const int span = rows - 3;
    // A band with Top 0 and Bottom 10 gives a span of 7. Level 1 lands on row 1 and level 0 on row
    // 8. Level 0.5 lands on row 1 + lround(3.5) = 5.
    return band.Top + 1 + static_cast<int>(std::lround((1.0 - level) * span));
}

QString MeasuredStripLabel(const QString& fileName) {
    return QStringLiteral("Twoje widmo: ") + fileName;
}

QString MeasuredPointerText(double wavelength, const QString& unitSuffix,
                            const TMeasuredColumn& column) {
    const QString at = PointerText(wavelength, unitSuffix);
    if (!column.Covered) return QString::fromUtf8("Twoje widmo nie sięga ") + at + QLatin1Char('.');
    // Five significant digits, whatever the size of the value, without trailing zeros.
    const QString value = platform::FloatToStr(QString::number(column.Value, 'g', 5).toDouble());
    // Shown with no decimals, so a level of 0.784 reads as 78.
    const QString share = platform::FloatToStrF(100.0 * column.Level, 3, 0);
    return QStringLiteral("Twoje widmo, ") + at + QStringLiteral(": zmierzono ") + value +
           QStringLiteral(" (") + share + QString::fromUtf8("% najsilniejszego punktu)");
}

}  // namespace view
