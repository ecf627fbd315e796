/*
 * Checks the picture side of the renderer. It covers which catalogue records become lines in the
 * view and how ComputeElementPicture sums an element's lines into the columns of a ColumnTable and
 * colours them. It also covers the rainbow and absorption colourings, and the painting of column
 * strokes and of the scale into a TCanvas. Records come from testing_support::CatalogueRecord.
 * ListSource hands ComputeElementPicture a TRecordSource over a fixed list, called with an element
 * number and a sink for each record. Expected colours are built with StrokeColour or taken from
 * the colouring functions themselves.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalog/ElementRecords.h"
#include "catalog/Record.h"
#include "render/Picture.h"
#include "render/SpectrumColor.h"
#include "support/Records.h"

namespace {

using catalog::ReadOutcome;
using catalog::TCatalogRecord;

// Takes intensity before wavelength, the reverse of CatalogueRecord's order, and leaves its last
// argument null.
TCatalogRecord Record(char stage, const char* intensity, const char* angstroms) {
    return testing_support::CatalogueRecord(stage, angstroms, intensity, nullptr);
}

render::TPictureSettings AllStages() {
    // All five stages are ticked, so no record is dropped for its stage.
    render::TPictureSettings settings;
    settings.Stages.Ticked = {true, true, true, true, true};
    return settings;
}

// A record source over a list, ending with `outcome` after `handOn` records.
catalog::TRecordSource ListSource(const std::vector<TCatalogRecord>& records, int* asked,
                                  ReadOutcome outcome = ReadOutcome::Done,
                                  std::size_t handOn = SIZE_MAX) {
    // The lambda copies the list and reports the asked element number through asked. It hands at
    // most handOn records to the sink and then returns outcome, which lets a test end a read
    // partway with a failure.
    return [records, asked, outcome, handOn](int elementNo, const catalog::TRecordSink& take) {
        *asked = elementNo;
        for (std::size_t i = 0; i < records.size() && i < handOn; ++i) take(records[i]);
        return outcome;
    };
}

// The default view's limits in ångströms are 3800 and 7800. So fields of 3800.0 and 7800.0 land
// exactly on the ends and are dropped, while 3800.01 is kept. With only the first stage ticked,
// stages 2 and 6 are dropped, and an empty wavelength field gives no line.
TEST(ShownLine, KeepsTickedStagesStrictlyInsideTheView) {
    const render::TAxisView view;  // 380..780 nm
    render::TStageSelection stages;
    stages.Ticked = {true, false, false, false, false};
    struct Case {
        char stage;
        const char* angstroms;
        bool shown;
    };
    const Case cases[] = {
        {'1', "6562.79", true}, {'2', "6562.79", false}, {'6', "6562.79", false},
        {'1', "3800.0", false}, {'1', "7800.0", false},  {'1', "3800.01", true},
        {'1', "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.stage) + " " + c.angstroms);
        EXPECT_EQ(
            render::ShownLine(Record(c.stage, "5", c.angstroms), stages, view, false).has_value(),
            c.shown);
    }
    const auto line = render::ShownLine(Record('1', "0.5", "6562.79"), stages, view, false);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Intensity, 1.0);
    // The wavelength is compared exactly, so the conversion must be the same long double product
    // of the field and 0.1.
    EXPECT_EQ(line->Wavelength, 6562.79 * 0.1L);
    // In ångströms the field is taken as it stands.
    render::TAxisView angstromView;
    angstromView.ViewLo = 3800.0;
    angstromView.ViewHi = 7800.0;
    // With the last argument true and a view in ångströms, the field value comes back unscaled.
    EXPECT_EQ(
        render::ShownLine(Record('1', "5", "6562.79"), stages, angstromView, true)->Wavelength,
        6562.79);
}

TEST(ElementPicture, SumsBrightensAndColoursTheColumnsOfTheAskedElement) {
    render::TPictureSettings settings = AllStages();
    settings.ElementNo = 17;
    int asked = 0;
    render::ColumnTable columns{};
    columns[3].Count = 9;  // left by an earlier pass
    const render::TElementPass pass = render::ComputeElementPicture(
        settings, ListSource({Record('1', "100", "6562.79")}, &asked), columns);
    EXPECT_EQ(asked, 17);
    EXPECT_EQ(pass.Read, ReadOutcome::Done);
    EXPECT_TRUE(pass.Summary.AnyLines());
    // The pass clears the table before summing, so the stale count in column 3 is gone.
    EXPECT_EQ(columns[3].Count, 0);
    // 6562.79 Å is 656.279 nm, and (656.279 - 380) · 632 / 400 = 436.5, so the line lands in
    // column 436.
    EXPECT_EQ(columns[436].Count, 1);
    EXPECT_EQ(columns[436].Brightness, 99);  // alone at exposure 50
    for (int x = 0; x < state::kColumnCount; ++x) {
        SCOPED_TRACE(x);
        // Every column but 436 stays black. Column 436 gets ElementColumnColour at the view's
        // pixels per unit and its brightness of 99.
        const render::TColor expected =
            x == 436
                ? render::ElementColumnColour(settings, render::PxPerUnit(settings.View), x, 99)
                : render::clBlack;
        EXPECT_EQ(pass.Colours[static_cast<std::size_t>(x)], expected);
    }
    EXPECT_NE(pass.Colours[436], render::clBlack);
}

// The source hands over one record and then reports the failure. The count it reached is kept, but
// no brightness, no lines in the summary and no colours follow.
TEST(ElementPicture, StopsAtAFailedReadingWithoutColours) {
    for (ReadOutcome outcome : {ReadOutcome::OsError, ReadOutcome::Failed}) {
        int asked = 0;
        render::ColumnTable columns{};
        const render::TElementPass pass = render::ComputeElementPicture(
            AllStages(),
            ListSource({Record('1', "100", "6562.79"), Record('1', "100", "5000.0")}, &asked,
                       outcome, 1),
            columns);
        EXPECT_EQ(pass.Read, outcome);
        EXPECT_EQ(columns[436].Count, 1);  // as far as it got
        EXPECT_EQ(columns[436].Brightness, 0);
        EXPECT_FALSE(pass.Summary.AnyLines());
        for (render::TColor colour : pass.Colours) EXPECT_EQ(colour, render::clBlack);
    }
}

TEST(RainbowPicture, IsTheRainbowColourOfEveryColumnAndDarkensWithBrightness) {
    const render::TPictureSettings settings;
    // Column 0 is 380 nm and column 316 is 380 + 316 · 400 / 632 = 580 nm. Brightness 50 keeps
    // half of yellow's 255, which truncates to 127.
    const render::TColumnColours colours = render::RainbowColours(settings);
    EXPECT_EQ(colours[0], render::StrokeColour(255, 0, 255));
    EXPECT_EQ(colours[316], render::StrokeColour(255, 255, 0));
    EXPECT_EQ(colours[639], render::StrokeColour(255, 255, 255));
    EXPECT_EQ(render::RainbowColumnColour(settings, 316, 50), render::StrokeColour(127, 127, 0));
}

// AbsorbedColour takes the brightness as a percentage clamped to 0..100. It scales each of the
// three low bytes by (100 - brightness) / 100 with truncation and leaves the top byte as it was.
TEST(AbsorptionPicture, KeepsWhatTheBrightnessLeavesOfTheRainbowColour) {
    const render::TColor yellow = render::StrokeColour(255, 255, 0);
    struct Case {
        std::int32_t brightness;
        render::TColor kept;
    };
    const Case cases[] = {
        {0, yellow},                                 // no line: the whole rainbow
        {-5, yellow},                                // nothing below 0 is taken
        {1, render::StrokeColour(252, 252, 0)},      // 255 · 99 / 100 = 252.45
        {30, render::StrokeColour(178, 178, 0)},     // 255 · 70 / 100 = 178.5
        {50, render::StrokeColour(127, 127, 0)},     // 127.5
        {99, render::StrokeColour(2, 2, 0)},         // 2.55
        {100, render::StrokeColour(0, 0, 0)},        // all taken, the flag stays
        {250, render::StrokeColour(0, 0, 0)},        // taken as 100
        {2147483647, render::StrokeColour(0, 0, 0)}  // the largest sum's brightness
    };
    for (const Case& c : cases) {
        EXPECT_EQ(render::AbsorbedColour(yellow, c.brightness), c.kept) << c.brightness;
    }
    // Each level on its own, the flag byte as it came.
    EXPECT_EQ(render::AbsorbedColour(0x00FF8040u, 50), 0x007F4020u);
    // At 25 the levels 255, 128 and 64 keep 75 %, giving 191, 96 and 48, and the top byte 2 stays.
    // The line above, at 50, gives 127, 64 and 32.
    EXPECT_EQ(render::AbsorbedColour(0x02FF8040u, 25), 0x02BF6030u);
}

// AbsorptionColumnColour is the rainbow colour of column x passed through AbsorbedColour. Column
// 474 is 380 + 474 · 400 / 632 = 680 nm, and brightness 100 there leaves black.
TEST(AbsorptionPicture, DarkensTheRainbowColumnOfEachLineByItsBrightness) {
    render::TPictureSettings settings;  // 380..780 nm, colours on
    struct Case {
        int x;
        std::int32_t brightness;
        render::TColor colour;
    };
    const Case cases[] = {
        {316, 0, render::StrokeColour(255, 255, 0)},  // 580 nm, the rainbow itself
        {316, 30, render::StrokeColour(178, 178, 0)},
        {0, 40, render::StrokeColour(153, 0, 153)},  // 380 nm: 255, 0, 255 keeps 60 %
        {474, 100, render::StrokeColour(0, 0, 0)},   // 680 nm, black
    };
    for (const Case& c : cases) {
        EXPECT_EQ(render::AbsorptionColumnColour(settings, c.x, c.brightness), c.colour)
            << c.x << " " << c.brightness;
    }
    // The colour switch off: the white rainbow goes grey.
    settings.ColourOn = false;
    // With colours off the rainbow column is white, so brightness 50 leaves 127 in each level.
    EXPECT_EQ(render::AbsorptionColumnColour(settings, 316, 50),
              render::StrokeColour(127, 127, 127));

    // A table: columns without lines keep the rainbow, the others lose their brightness.
    settings.ColourOn = true;
    render::ColumnTable columns{};
    columns[330].Brightness = 80;
    // 120 lies above 100 and is taken as 100, so column 331 comes out black.
    columns[331].Brightness = 120;
    const render::TColumnColours colours = render::AbsorptionColours(settings, columns);
    for (int x = 0; x < state::kColumnCount; ++x) {
        const auto at = static_cast<std::size_t>(x);
        EXPECT_EQ(colours[at], render::AbsorbedColour(render::RainbowColumnColour(settings, x),
                                                      columns[at].Brightness))
            << x;
    }
    // Column 329 has brightness 0 in the zeroed table, so it keeps the rainbow colour unchanged.
    EXPECT_EQ(colours[329], render::RainbowColumnColour(settings, 329));
    EXPECT_EQ(colours[331], render::StrokeColour(0, 0, 0));
}

// The band {10, 20} covers rows 10 to 19, so row 9 above and row 20 below stay black. Columns map
// one to one onto canvas x, up to 631 on a 632-wide canvas.
TEST(PicturePaint, DrawsOneStrokePerColumnInsideItsBand) {
    render::TCanvas canvas(632, 60);
    render::TColumnColours colours{};
    colours[5] = render::StrokeColour(255, 0, 0);
    colours[631] = render::StrokeColour(0, 0, 255);
    render::PaintColumns(canvas, colours, {10, 20});
    EXPECT_EQ(canvas.Pixels(5, 9), render::clBlack);
    EXPECT_EQ(canvas.Pixels(5, 10), render::clRed);
    EXPECT_EQ(canvas.Pixels(5, 19), render::clRed);
    EXPECT_EQ(canvas.Pixels(5, 20), render::clBlack);
    EXPECT_EQ(canvas.Pixels(631, 15), render::clBlue);
    EXPECT_EQ(canvas.Pixels(6, 15), render::clBlack);
}

TEST(PicturePaint, DrawsTheScaleInItsBand) {
    // Text needs the application's fonts.
    int argc = 1;
    char name[] = "test_picture";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    render::TCanvas canvas(632, 80);
    render::TPictureSettings settings;
    settings.ScaleColor = render::clLime;
    // Default settings give the 380..780 nm view over 632 columns, so 400 nm falls at 20 · 632 /
    // 400 = 31.6 and is drawn at column 31.
    render::PaintScale(canvas, settings, {40, 72}, 640);
    EXPECT_EQ(canvas.Pixels(0, 40), render::clLime);    // the axis on the band's top row
    EXPECT_EQ(canvas.Pixels(630, 40), render::clLime);  // up to, not including, W − 1
    EXPECT_EQ(canvas.Pixels(31, 41), render::clLime);   // the major tick of 400 nm
    EXPECT_EQ(canvas.Pixels(31, 55), render::clLime);   // 16 pixels long: rows 40..55
    EXPECT_EQ(canvas.Pixels(31, 39), render::clBlack);  // nothing above the band
    // After drawing, the canvas is left with a black brush and a font in the scale colour.
    EXPECT_EQ(canvas.Brush.Color, render::clBlack);
    EXPECT_EQ(canvas.Font.Color, render::clLime);
}

}  // namespace
