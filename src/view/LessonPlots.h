#pragma once

#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "measure/Balmer.h"

// The geometry of the physics exercises' pictures, computed without painting: the Balmer plot
// (1/λ against 1/4 − 1/n² with the fitted line, and the residuals under it) and the CIE 1931
// chromaticity diagram (the spectral locus, the Planckian locus and the light's point). The window
// paints what these give, in its pixels; numbers that are not finite are left out, never turned
// into pixels.
namespace view {

struct TPlotTick {
    double Position = 0.0;  // pixels along the axis
    QString Label;          // the value, decimal comma
};

struct TLabelledPoint {
    QPointF At;
    QString Label;
};

struct TBalmerPlot {
    QRectF Frame;          // the plot of 1/λ
    QRectF ResidualFrame;  // the residuals, under it, the same x
    std::vector<QPointF> Points;
    std::optional<QLineF> FitLine;  // the fit through the origin across the frame
    double ResidualZero = 0.0;      // the y of a residual of 0
    std::vector<QLineF> Residuals;  // from the zero line to each residual
    std::vector<TPlotTick> XTicks, YTicks;
    QString XTitle, YTitle, ResidualTitle;
};

// The Balmer plot of the fit in a picture of `width` × `height` pixels.
TBalmerPlot BalmerPlot(const measure::BalmerFit& fit, int width, int height);

struct TChromaticityDiagram {
    QRectF Frame;             // x 0 … 0.8, y 0 … 0.9
    QPolygonF SpectralLocus;  // 380 … 700 nm and the purple line back, closed
    std::vector<TLabelledPoint> WavelengthMarks;
    QPolygonF PlanckianLocus;  // 1000 K … 25 000 K
    std::vector<TLabelledPoint> TemperatureMarks;
    std::optional<QPointF> Point;  // the light's chromaticity
    std::vector<TPlotTick> XTicks, YTicks;
};

// The chromaticity diagram in `width` × `height` pixels, with the point (x, y) when given.
TChromaticityDiagram ChromaticityDiagram(std::optional<QPointF> xy, int width, int height);

}  // namespace view
