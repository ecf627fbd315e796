/*
 * Lays out and paints an energy-level diagram for a set of spectral lines. LayOutLevelDiagram
 * turns the catalog entries into a TLevelDiagram of merged levels, arrows, axis ticks and pixel
 * positions, and PaintLevelDiagram draws that result onto a TCanvas. Rows map energy in eV
 * linearly, from 0 at PlotBottom up to TopEv at PlotTop; columns map wavelength in nm across the
 * plot. ArrowAt and ArrowText work on the same laid-out diagram, so the layout must run first.
 */
#include "render/LevelDiagram.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "render/SpectrumColor.h"

namespace render {
namespace {

// Two levels closer than this (cm⁻¹) are one stroke.
constexpr double kSameLevelCm1 = 0.05;
// Where the limit is not known, the axis reaches this much above the highest level.
constexpr double kHeadroom = 1.05;

// A tick step of 1, 2 or 5 times a power of ten giving at most about eight ticks.
double TickStep(double topEv) {
    // topEv 12 gives raw 1.5, power 1 and step 2 (ticks 0 to 12); topEv 0.4 gives raw 0.05, power
    // 0.01 and step 0.05.
    const double raw = topEv / 8.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= raw) return factor * power;
    return 10.0 * power;
}

int Clamp(double value, int low, int high) {
    // Out-of-range values are pinned before lround, so the rounded result always fits an int.
    if (!(value >= low)) return low;  // NaN too
    if (value > high) return high;
    return static_cast<int>(std::lround(value));
}

QString Decimal(double value, int decimals) {
    // Uses a decimal comma: 1.5 with one decimal reads "1,5".
    return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Copies only the energy, term and J; Y and Used are filled in after merging.
void AddLevel(std::vector<TDiagramLevel>& levels, const catalog::TLevel& level) {
    TDiagramLevel shown;
    shown.Ev = level.Ev();
    shown.Term = level.Term;
    shown.J = level.J;
    levels.push_back(shown);
}

}  // namespace

int TLevelDiagram::Row(double ev) const {
    // With PlotTop 10, PlotBottom 210 and TopEv 5, an energy of 2.5 eV maps to 210 − 0.5 × 200 =
    // 110; energies above TopEv pin to PlotTop.
    const double span = Geometry.PlotBottom() - Geometry.PlotTop();
    return Clamp(Geometry.PlotBottom() - ev / TopEv * span, Geometry.PlotTop(),
                 Geometry.PlotBottom());
}

int TLevelDiagram::Column(double nm) const {
    // The last usable column is PlotRight − 1: with left 40, right 600 and a range of 400 to 700
    // nm, 550 nm gives 40 + 0.5 × 559 = 319.5, which rounds to 320.
    const double span = Geometry.PlotRight() - 1 - Geometry.PlotLeft();
    const double width = HiNm - LoNm;
    // An empty range puts every arrow in the middle.
    if (!(width > 0.0)) return (Geometry.PlotLeft() + Geometry.PlotRight()) / 2;
    return Clamp(Geometry.PlotLeft() + (nm - LoNm) / width * span, Geometry.PlotLeft(),
                 Geometry.PlotRight() - 1);
}

TColor LineColour(double nm) {
    // Wavelengths outside 380 to 780 nm, or NaN, are gray; a black result is also gray, so the
    // arrow stays visible on the black background.
    if (!(nm >= 380.0 && nm <= 780.0)) return clGray;
    int r = 0, g = 0, b = 0;
    WavelengthToColor(TSpectrumColor(), r, g, b, 100.0, nm, 380.0, 780.0, true, false);
    return r + g + b == 0 ? clGray : StrokeColour(r, g, b);
}

TLevelDiagram LayOutLevelDiagram(const std::vector<const catalog::TLevelEntry*>& lines,
                                 std::optional<double> limitCm1, double loNm, double hiNm,
                                 const TDiagramGeometry& geometry, double highlightA) {
    TLevelDiagram diagram;
    diagram.Geometry = geometry;
    // A non-finite low bound becomes 0, and a non-finite high bound falls back to the low one; the
    // swap then ensures LoNm ≤ HiNm.
    diagram.LoNm = std::isfinite(loNm) ? loNm : 0.0;
    diagram.HiNm = std::isfinite(hiNm) ? hiNm : diagram.LoNm;
    if (diagram.HiNm < diagram.LoNm) std::swap(diagram.LoNm, diagram.HiNm);

    // Every level of the spectrum, once.
    std::vector<TDiagramLevel> all;
    // Only upper levels feed the axis top used when no limit is given.
    double highestCm1 = 0.0;
    for (const catalog::TLevelEntry* line : lines) {
        AddLevel(all, line->Levels.Lower);
        AddLevel(all, line->Levels.Upper);
        highestCm1 = std::max(highestCm1, line->Levels.Upper.Cm1);
    }
    // The stable sort keeps the first-seen order among equal energies. Merging compares each level
    // with the last one kept, so levels at 0, 0.03 and 0.06 cm⁻¹ keep 0 and 0.06.
    std::stable_sort(all.begin(), all.end(),
                     [](const TDiagramLevel& a, const TDiagramLevel& b) { return a.Ev < b.Ev; });
    const double sameEv = kSameLevelCm1 / catalog::kCm1PerEv;
    for (const TDiagramLevel& level : all)
        if (diagram.Levels.empty() || level.Ev - diagram.Levels.back().Ev > sameEv)
            diagram.Levels.push_back(level);

    // The limit counts only when it is present, finite and positive.
    diagram.LimitKnown = limitCm1 && std::isfinite(*limitCm1) && *limitCm1 > 0.0;
    diagram.TopEv = diagram.LimitKnown ? *limitCm1 / catalog::kCm1PerEv
                                       : highestCm1 * kHeadroom / catalog::kCm1PerEv;
    // Falls back to 1 eV when there are no lines or the top is otherwise unusable.
    if (!(diagram.TopEv > 0.0) || !std::isfinite(diagram.TopEv)) diagram.TopEv = 1.0;
    for (TDiagramLevel& level : diagram.Levels) level.Y = diagram.Row(level.Ev);

    const double step = TickStep(diagram.TopEv);
    // The 1e-9 slack keeps a tick that equals TopEv despite rounding; 100 caps the loop.
    for (int i = 0; i * step <= diagram.TopEv + 1e-9 && i < 100; ++i)
        diagram.Ticks.push_back({i * step, diagram.Row(i * step)});

    // Only a line within 0.01 Å of highlightA can be highlighted. Because the test is <=, a later
    // line at the same distance wins. Highlighted indexes Arrows, not lines.
    double nearest = 0.01;
    for (const catalog::TLevelEntry* line : lines) {
        const double nm = line->WavelengthA / 10.0;
        // Lines outside the range get no arrow, but their levels stay in Levels and are drawn dim.
        if (nm < diagram.LoNm || nm > diagram.HiNm) continue;
        TDiagramArrow arrow;
        arrow.WavelengthA = line->WavelengthA;
        arrow.Levels = line->Levels;
        arrow.X = diagram.Column(nm);
        arrow.YLower = diagram.Row(line->Levels.Lower.Ev());
        arrow.YUpper = diagram.Row(line->Levels.Upper.Ev());
        arrow.Colour = LineColour(nm);
        const double off = std::abs(line->WavelengthA - highlightA);
        if (highlightA > 0.0 && off <= nearest) {
            nearest = off;
            diagram.Highlighted = static_cast<int>(diagram.Arrows.size());
        }
        diagram.Arrows.push_back(arrow);
    }
    for (TDiagramLevel& level : diagram.Levels) {
        for (const TDiagramArrow& arrow : diagram.Arrows) {
            // A level is used when any arrow's lower or upper energy lies within the merge
            // threshold of it.
            if (std::abs(arrow.Levels.Lower.Ev() - level.Ev) <= sameEv ||
                std::abs(arrow.Levels.Upper.Ev() - level.Ev) <= sameEv) {
                level.Used = true;
                break;
            }
        }
    }
    return diagram;
}

int ArrowAt(const TLevelDiagram& diagram, int x, int y) {
    constexpr int kSlack = 3;
    int best = -1;
    // The arrow nearest by horizontal distance wins, within 3 px and within its vertical span ±3.
    // On a tie the earlier arrow wins; if none qualifies the result is -1.
    int bestDistance = kSlack + 1;
    for (std::size_t i = 0; i < diagram.Arrows.size(); ++i) {
        const TDiagramArrow& arrow = diagram.Arrows[i];
        const int distance = std::abs(arrow.X - x);
        if (distance < bestDistance && y >= arrow.YUpper - kSlack && y <= arrow.YLower + kSlack) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

void PaintLevelDiagram(TCanvas& canvas, const TLevelDiagram& diagram, bool absorption,
                       TColor textColour) {
    const TDiagramGeometry& g = diagram.Geometry;
    canvas.Pen.Mode = pmCopy;
    canvas.Pen.Width = 1;
    canvas.Brush.Color = clBlack;
    canvas.Pen.Color = clBlack;
    // Pen and brush are both black, so this clears the whole surface before drawing.
    canvas.Rectangle(0, 0, g.Width, g.Height);

    // The levels: dim for those no arrow of the range uses.
    for (const TDiagramLevel& level : diagram.Levels) {
        canvas.Pen.Color = level.Used ? clSilver : RGB(72, 72, 72);
        canvas.MoveTo(g.PlotLeft(), level.Y);
        canvas.LineTo(g.PlotRight(), level.Y);
    }
    if (diagram.LimitKnown) {
        canvas.Pen.Color = clWhite;
        // A dashed top line marks the limit: 3 px on, 3 px off, since LineTo stops one short of
        // its end.
        for (int x = g.PlotLeft(); x < g.PlotRight(); x += 6) {
            canvas.MoveTo(x, g.PlotTop());
            canvas.LineTo(std::min(x + 3, g.PlotRight()), g.PlotTop());
        }
    }

    // The arrows, the highlighted one last and wider.
    const auto drawArrow = [&](const TDiagramArrow& arrow, int width) {
        canvas.Pen.Color = arrow.Colour;
        canvas.Pen.Width = width;
        canvas.MoveTo(arrow.X, arrow.YUpper);
        canvas.LineTo(arrow.X, arrow.YLower);
        canvas.Pen.Width = 1;
        // The head at the end the light goes to: down in emission, up in absorption.
        const int tip = absorption ? arrow.YUpper : arrow.YLower;
        const int back = absorption ? 1 : -1;
        const int size = 2 + width;
        // Row k spans arrow.X − k to arrow.X + k, because LineTo excludes its end. With width 1,
        // size is 3 and the rows are 1, 3, 5 and 7 px wide.
        for (int k = 0; k <= size; ++k) {
            canvas.MoveTo(arrow.X - k, tip + back * k);
            canvas.LineTo(arrow.X + k + 1, tip + back * k);
        }
    };
    for (std::size_t i = 0; i < diagram.Arrows.size(); ++i)
        if (static_cast<int>(i) != diagram.Highlighted) drawArrow(diagram.Arrows[i], 1);

    // The axis and its labels.
    canvas.Pen.Color = textColour;
    canvas.MoveTo(g.PlotLeft() - 4, g.PlotTop());
    canvas.LineTo(g.PlotLeft() - 4, g.PlotBottom() + 1);
    canvas.Font.Color = textColour;
    canvas.Brush.Color = clBlack;
    const int textHeight = QFontMetrics(canvas.Font.Face).height();
    // One decimal when the step is below 1 eV, so a 0.5 step reads "0,5 eV".
    const int decimals = diagram.Ticks.size() > 1 && diagram.Ticks[1].Ev < 1.0 ? 1 : 0;
    for (const TDiagramTick& tick : diagram.Ticks) {
        canvas.MoveTo(g.PlotLeft() - 8, tick.Y);
        canvas.LineTo(g.PlotLeft() - 4, tick.Y);
        const QString label = Decimal(tick.Ev, decimals) + QStringLiteral(" eV");
        // Labels are right-aligned 10 px left of the plot and roughly centred on their tick row.
        canvas.TextOut(g.PlotLeft() - 10 - canvas.TextWidth(label), tick.Y - textHeight / 2 - 1,
                       label);
    }
    canvas.TextOut(g.PlotLeft(), g.PlotBottom() + 4,
                   Decimal(diagram.LoNm, 1) + QStringLiteral(" nm"));
    const QString hi = Decimal(diagram.HiNm, 1) + QStringLiteral(" nm");
    canvas.TextOut(g.PlotRight() - canvas.TextWidth(hi), g.PlotBottom() + 4, hi);
    if (diagram.LimitKnown) {
        const QString limit = QString::fromUtf8("granica jonizacji");
        canvas.TextOut(g.PlotRight() - canvas.TextWidth(limit), 0, limit);
    }

    if (diagram.Highlighted >= 0) {
        const TDiagramArrow& arrow = diagram.Arrows[static_cast<std::size_t>(diagram.Highlighted)];
        drawArrow(arrow, 3);
        canvas.Font.Color = clWhite;
        for (const auto& [level, y] : {std::pair(arrow.Levels.Lower, arrow.YLower),
                                       std::pair(arrow.Levels.Upper, arrow.YUpper)}) {
            const QString term = QString::fromStdString(level.Term);
            // The term goes on the side towards the plot's middle: arrows in the left half get
            // labels to their right.
            const bool right = arrow.X < (g.PlotLeft() + g.PlotRight()) / 2;
            const int x = right ? arrow.X + 8 : arrow.X - 8 - canvas.TextWidth(term);
            // Clamped at 0 so a label near the top stays on the surface.
            canvas.TextOut(x, std::max(0, y - textHeight - 2), term);
        }
    }
}

QString ArrowText(const TDiagramArrow& arrow) {
    const auto level = [](const catalog::TLevel& l) {
        // An empty term shows as "?", and energies show three decimals.
        return QString::fromStdString(l.Term.empty() ? std::string("?") : l.Term) +
               QStringLiteral(" (") + Decimal(l.Ev(), 3) + QStringLiteral(" eV)");
    };
    return Decimal(arrow.WavelengthA / 10.0, 3) + QStringLiteral(" nm: ") +
           level(arrow.Levels.Lower) + QString::fromUtf8(" → ") + level(arrow.Levels.Upper);
}

}  // namespace render
