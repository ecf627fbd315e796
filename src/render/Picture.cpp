/*
 * Turns a settings snapshot into one stroke colour per column and paints the strokes and the
 * scale. ComputeElementPicture pushes the element's records through a TColumnAccumulator into the
 * caller's table (in two reads through TLineChoiceFilter when a choice is set), then brightness,
 * then colours. The rainbow and absorption colours skip the records and take each column's
 * wavelength straight from the view. Every colour comes from ColourAt. The compute or colour step
 * must run before PaintColumns, which only reads the finished array.
 */
#include "render/Picture.h"

#include "render/ScaleTicks.h"
#include "render/SpectrumColor.h"

namespace render {

namespace {

// A default TSpectrumColor is built on each call; WavelengthToColor fills r, g and b from it, the
// view limits and the colour and edge switches, and StrokeColour packs them into a pen colour.
TColor ColourAt(const TPictureSettings& settings, const TColourWavelength& at, double brightness) {
    const TSpectrumColor spectrum;
    int r = 0, g = 0, b = 0;
    WavelengthToColor(spectrum, r, g, b, brightness, at.Wavelength, at.ViewLo, at.ViewHi,
                      settings.ColourOn, settings.DarkerEdges);
    return StrokeColour(r, g, b);
}

}  // namespace

TElementPass ComputeElementPicture(const TPictureSettings& settings,
                                   const catalog::TRecordSource& source, ColumnTable& columns) {
    TElementPass pass;
    TColumnAccumulator accumulator(columns, settings.View, settings.Stages, settings.Angstroms);
    // Keeps must not be asked before Finish, so the first read only teaches the filter and the
    // second one decides.
    if (settings.Choice.Any()) {
        TLineChoiceFilter filter(settings.Choice, settings.Stages, settings.View,
                                 settings.Angstroms, settings.ElementNo);
        pass.Read = source(settings.ElementNo, [&filter](const catalog::TCatalogRecord& record) {
            filter.Learn(record);
        });
        // A first read that is not Done returns before the second read, so Add has not run on any
        // record.
        if (pass.Read != catalog::ReadOutcome::Done) return pass;
        filter.Finish();
        pass.Read = source(settings.ElementNo, [&](const catalog::TCatalogRecord& record) {
            // A dropped record adds to WithoutLevels only when it lacks levels and ShownLine would
            // have shown it; lines dropped for other reasons are not counted.
            if (filter.Keeps(record))
                accumulator.Add(record);
            else if (filter.LacksLevels(record) &&
                     ShownLine(record, settings.Stages, settings.View, settings.Angstroms))
                ++pass.WithoutLevels;
        });
    } else {
        pass.Read = source(
            settings.ElementNo,
            [&accumulator](const catalog::TCatalogRecord& record) { accumulator.Add(record); });
    }
    // On a failed read Summary stays default and Colours stays value-initialised to zero.
    if (pass.Read != catalog::ReadOutcome::Done) return pass;
    pass.Summary = ComputeBrightness(columns, settings.Exposure);
    pass.Colours = ElementColumnColours(settings, columns);
    return pass;
}

TColor ElementColumnColour(const TPictureSettings& settings, double pxPerUnit, int x,
                           double brightness) {
    // The exact test on 0.0 skips the wavelength lookup for columns that no line reached.
    if (brightness == 0.0) return clBlack;
    return ColourAt(settings,
                    ElementColumnWavelength(settings.View, pxPerUnit, x, settings.Angstroms),
                    brightness);
}

TColumnColours ElementColumnColours(const TPictureSettings& settings, const ColumnTable& columns) {
    TColumnColours colours{};
    // The scale factor depends only on the view, so it is worked out once for all columns.
    const double pxPerUnit = PxPerUnit(settings.View);
    for (int x = 0; x < state::kColumnCount; ++x) {
        colours[static_cast<std::size_t>(x)] = ElementColumnColour(
            settings, pxPerUnit, x, columns[static_cast<std::size_t>(x)].Brightness);
    }
    return colours;
}

TColor RainbowColumnColour(const TPictureSettings& settings, int x, double brightness) {
    return ColourAt(settings, RainbowColumnWavelength(settings.View, x, settings.Angstroms),
                    brightness);
}

TColumnColours RainbowColours(const TPictureSettings& settings) {
    TColumnColours colours{};
    for (int x = 0; x < state::kColumnCount; ++x) {
        colours[static_cast<std::size_t>(x)] = RainbowColumnColour(settings, x);
    }
    return colours;
}

TColor AbsorbedColour(TColor rainbow, std::int32_t brightness) {
    // Worked example: brightness 30 gives taken 30 and kept 70, so a red level of 200 becomes 200
    // × 70 / 100 = 140; brightness −5 gives kept 100 and leaves the colour unchanged.
    const std::int32_t taken = brightness < 0 ? 0 : (brightness > 100 ? 100 : brightness);
    const std::uint32_t kept = static_cast<std::uint32_t>(100 - taken);
    // Unsigned integer division truncates: level 255 with kept 33 gives 8415 / 100 = 84.
    const auto level = [kept](int value) {
        return static_cast<TColor>(static_cast<std::uint32_t>(value) * kept / 100u);
    };
    // Red sits in the low byte, green is shifted by 8 and blue by 16; the mask keeps the top byte
    // as it was.
    return (rainbow & 0xFF000000u) | level(GetRValue(rainbow)) | (level(GetGValue(rainbow)) << 8) |
           (level(GetBValue(rainbow)) << 16);
}

TColor AbsorptionColumnColour(const TPictureSettings& settings, int x, std::int32_t brightness) {
    return AbsorbedColour(RainbowColumnColour(settings, x), brightness);
}

TColumnColours AbsorptionColours(const TPictureSettings& settings, const ColumnTable& columns) {
    TColumnColours colours{};
    for (int x = 0; x < state::kColumnCount; ++x) {
        colours[static_cast<std::size_t>(x)] =
            AbsorptionColumnColour(settings, x, columns[static_cast<std::size_t>(x)].Brightness);
    }
    return colours;
}

void PaintColumns(TCanvas& canvas, const TColumnColours& colours, TBand band) {
    for (int x = 0; x < state::kColumnCount; ++x) {
        canvas.Pen.Color = colours[static_cast<std::size_t>(x)];
        canvas.MoveTo(x, band.Top);
        canvas.LineTo(x, band.Bottom);
    }
}

// The band's bottom becomes the panel top and its height the band height, so LayOutScale's
// offsets, measured upward from the panel, land inside the band.
void PaintScale(TCanvas& canvas, const TPictureSettings& settings, TBand band, int outerWidth) {
    TScaleInput input;
    input.ViewLo = settings.View.ViewLo;
    input.ViewHi = settings.View.ViewHi;
    input.ClientWidth = settings.View.Width;
    input.OuterWidth = outerWidth;
    input.LogScale = settings.View.LogScale;
    input.LogKind = settings.View.LogKind;
    input.PanelTop = band.Bottom;
    input.BandHeight = band.Bottom - band.Top;
    input.UnitSuffix = settings.UnitSuffix;
    // Label widths come from canvas.TextWidth, so they are measured in the canvas's current font.
    const TScaleLayout layout =
        LayOutScale(input, [&canvas](const QString& text) { return canvas.TextWidth(text); });

    const TTextRun texts(canvas);
    // The band is blanked in black before the pen and font switch to the scale colour, which wipes
    // the previous scale's ticks.
    canvas.Brush.Color = clBlack;
    canvas.Pen.Color = clBlack;
    canvas.Rectangle(0, layout.BandTop, layout.BandRight, layout.BandBottom);
    canvas.Font.Color = settings.ScaleColor;
    canvas.Pen.Color = settings.ScaleColor;
    canvas.TextOut(layout.UnitX, layout.UnitY, settings.UnitSuffix);
    canvas.MoveTo(0, layout.AxisY);
    canvas.LineTo(layout.AxisEndX, layout.AxisY);
    // Each label is written right after its own tick, in layout order.
    for (const TScaleTick& tick : layout.Ticks) {
        canvas.MoveTo(tick.X, tick.YTop);
        canvas.LineTo(tick.X, tick.YEnd);
        if (tick.Labelled) canvas.TextOut(tick.Label.X, tick.Label.Y, tick.Label.Text);
    }
}

}  // namespace render
