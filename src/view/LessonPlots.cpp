/*
 * Turns a Balmer fit and a chromaticity into pixel geometry without painting. Each builder raises
 * the picture to at least 120 × 120, lays out its frames from the fixed margins and chooses the
 * value ranges. It then maps values to pixels through a local lambda `at`, from which all ticks,
 * points and lines are made. Points whose pixels are not finite are dropped. TickStep and
 * DecimalsFor choose the tick spacing and the label precision, and Decimal writes every label with
 * a comma.
 */
#include "view/LessonPlots.h"

#include <algorithm>
#include <cmath>

#include "measure/Colour.h"

namespace view {
namespace {

constexpr double kMargin = 8.0;
constexpr double kLeftRoom = 62.0;    // for the y labels
constexpr double kBottomRoom = 34.0;  // for the x labels and title

QString Decimal(double value, int decimals) {
    // QString::number always writes a point whatever the locale, so replacing it gives a comma on
    // every system.
    return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

bool Finite(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// A tidy step for about `count` ticks over `span`.
double TickStep(double span, int count) {
    // A span that is not positive, or is NaN or infinite, gives 1.0, so callers never divide by
    // zero. For example, span 3.2e6 with count 5 gives raw 640000 and power 1e5; 1e5, 2e5 and 5e5
    // are too small, so the step is 1e6.
    if (!(span > 0.0) || !std::isfinite(span)) return 1.0;
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double f : {1.0, 2.0, 5.0, 10.0})
        if (raw <= f * power) return f * power;
    return 10.0 * power;
}

int DecimalsFor(double step) {
    // The number of decimals that shows one step. Step 0.5 gives floor(-0.301) = -1, so 1 decimal;
    // step 1 gives 0. The 1e-9 keeps a log10 that comes out just below a whole number from adding
    // a decimal. The result is clamped to 0..6.
    return std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 6);
}

}  // namespace

TBalmerPlot BalmerPlot(const measure::BalmerFit& fit, int width, int height) {
    TBalmerPlot plot;
    plot.XTitle = QString::fromUtf8("1/4 − 1/n²");
    plot.YTitle = QString::fromUtf8("1/λ [10⁶ m⁻¹]");
    plot.ResidualTitle = QString::fromUtf8("reszty [10³ m⁻¹]");
    const double w = std::max(width, 120), h = std::max(height, 120);
    const double left = kLeftRoom, right = w - kMargin - 14.0;  // room for the last label
    // The residual strip takes a quarter of the height left after the bottom room and three
    // margins, and never less than 30 px.
    const double residualHeight = std::max(30.0, (h - kBottomRoom - 3 * kMargin) * 0.25);
    plot.Frame = QRectF(QPointF(left, kMargin + 14.0),
                        QPointF(right, h - kBottomRoom - residualHeight - 2 * kMargin));
    plot.ResidualFrame =
        QRectF(QPointF(left, plot.Frame.bottom() + kMargin), QPointF(right, h - kBottomRoom));

    // x from 0 to 1/4 (the series limit); y from 0 to the largest of the points and the line.
    const double xHigh = 0.25;
    // The y range starts from the fitted line's value at x = 1/4 only when the fit is Ok and R is
    // finite and positive; otherwise only the points count.
    double yHigh = fit.Ok && std::isfinite(fit.R) && fit.R > 0.0 ? fit.R * xHigh : 0.0;
    double residualHigh = 0.0;
    for (const measure::BalmerPoint& p : fit.Points) {
        if (std::isfinite(p.Y)) yHigh = std::max(yHigh, p.Y);
        if (std::isfinite(p.Residual)) residualHigh = std::max(residualHigh, std::fabs(p.Residual));
    }
    // Without any positive finite value, fixed ranges stand in, so the scales are never zero.
    if (!(yHigh > 0.0)) yHigh = 3.0e6;
    if (!(residualHigh > 0.0)) residualHigh = 1.0;
    const double yStep = TickStep(yHigh, 5);
    yHigh = std::ceil(yHigh / yStep) * yStep;
    // A count of 1 makes the step cover the largest residual in one tidy step. For example, 2300
    // gives raw 2300 and power 1000; 1000 and 2000 fall short, so the step is 5000 and
    // residualHigh becomes 5000.
    const double rStep = TickStep(residualHigh, 1);
    residualHigh = std::ceil(residualHigh / rStep) * rStep;

    const QRectF& f = plot.Frame;
    const auto at = [&](double x, double y) {
        // x from 0 to 1/4 spans the frame from left to right, and y from 0 to yHigh spans it from
        // bottom to top, since pixel y grows downward.
        return QPointF(f.left() + f.width() * x / xHigh, f.bottom() - f.height() * y / yHigh);
    };
    const QRectF& r = plot.ResidualFrame;
    plot.ResidualZero = r.center().y();
    const auto residualAt = [&](double e) {
        // A residual of ±residualHigh reaches the strip's top or bottom edge, and 0 sits at its
        // centre.
        return plot.ResidualZero - r.height() / 2.0 * e / residualHigh;
    };

    // The 1e-12 tolerance lets the accumulated 0.05 steps still reach 0.25, giving 6 ticks from 0
    // to 0.25.
    for (double x = 0.0; x <= xHigh + 1e-12; x += 0.05)
        plot.XTicks.push_back({at(x, 0.0).x(), Decimal(x, 2)});
    for (double y = 0.0; y <= yHigh * (1 + 1e-12); y += yStep)
        plot.YTicks.push_back({at(0.0, y).y(), Decimal(y / 1e6, DecimalsFor(yStep / 1e6))});

    for (const measure::BalmerPoint& p : fit.Points) {
        const QPointF point = at(p.X, p.Y);
        // A point whose pixel is not finite is skipped together with its residual bar.
        if (!Finite(point)) continue;
        plot.Points.push_back(point);
        const double e = residualAt(p.Residual);
        if (std::isfinite(e))
            plot.Residuals.push_back(QLineF(point.x(), plot.ResidualZero, point.x(), e));
    }
    if (fit.Ok && std::isfinite(fit.R)) {
        // The fitted line has no intercept, so it is drawn from the origin to the frame's right
        // edge at R × 1/4.
        const QLineF line(at(0.0, 0.0), at(xHigh, fit.R * xHigh));
        if (Finite(line.p1()) && Finite(line.p2())) plot.FitLine = line;
    }
    return plot;
}

TChromaticityDiagram ChromaticityDiagram(std::optional<QPointF> xy, int width, int height) {
    TChromaticityDiagram d;
    const double w = std::max(width, 120), h = std::max(height, 120);
    // One scale on both axes, so that the diagram keeps its shape.
    const double scale =
        std::min((w - kLeftRoom - kMargin) / 0.8, (h - kBottomRoom - kMargin) / 0.9);
    d.Frame = QRectF(kLeftRoom, kMargin, 0.8 * scale, 0.9 * scale);
    const auto at = [&](double x, double y) {
        return QPointF(d.Frame.left() + x * scale, d.Frame.bottom() - y * scale);
    };
    for (int i = 0; i <= 8; ++i) d.XTicks.push_back({at(i / 10.0, 0.0).x(), Decimal(i / 10.0, 1)});
    for (int i = 0; i <= 9; ++i) d.YTicks.push_back({at(0.0, i / 10.0).y(), Decimal(i / 10.0, 1)});

    const auto& table = measure::ColourMatchingTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The table's rows are taken as 5 nm apart from kColourFirstNm.
        const int nm = static_cast<int>(measure::kColourFirstNm) + 5 * static_cast<int>(i);
        if (nm > 700) break;  // beyond, the locus turns back on itself
        const measure::Chromaticity c = measure::ChromaticityOf(table[i].X, table[i].Y, table[i].Z);
        const QPointF p = at(c.x, c.y);
        d.SpectralLocus << p;
        if (nm == 460 || nm == 480 || nm == 490 || nm == 500 || nm == 520 || nm == 540 ||
            nm == 560 || nm == 580 || nm == 600 || nm == 620 || nm == 700)
            d.WavelengthMarks.push_back({p, QString::number(nm)});
    }
    // Repeating the first point closes the polygon, and this closing segment is the purple line.
    if (!d.SpectralLocus.isEmpty()) d.SpectralLocus << d.SpectralLocus.front();

    // Steps of 2 % keep the points evenly spaced in the logarithm of the temperature: 163 points
    // from 1000 K up to 25 000 K.
    for (double kelvin = 1000.0; kelvin <= 25000.0; kelvin *= 1.02) {
        const measure::Chromaticity c = measure::PlanckChromaticity(kelvin);
        d.PlanckianLocus << at(c.x, c.y);
    }
    for (const double kelvin : {1500.0, 2000.0, 3000.0, 4000.0, 6000.0, 10000.0}) {
        const measure::Chromaticity c = measure::PlanckChromaticity(kelvin);
        d.TemperatureMarks.push_back({at(c.x, c.y), QString::number(kelvin, 'f', 0) + " K"});
    }
    // The light's point is set only when it is given and both coordinates are finite; otherwise
    // Point stays empty.
    if (xy && std::isfinite(xy->x()) && std::isfinite(xy->y())) d.Point = at(xy->x(), xy->y());
    return d;
}

}  // namespace view
