/*
 * Checks the measured-spectrum strip. MeasuredColumns turns a sampled profile and an axis view
 * into one record per pixel column, holding Covered, the measured Value and Level, which is that
 * value against the profile's strongest sample. MeasuredBrightness, MeasuredColumnColours,
 * MeasuredCurveRow and MeasuredPointerText then work only from those records. So each test builds
 * the columns first and then checks what a later step draws or writes. Profile and View build the
 * inputs, and ColumnOf finds a column through the same pointer spans the strip is compared
 * against.
 */
#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <limits>
#include <vector>

#include "measure/Spectrum.h"
#include "render/Mapping.h"
#include "render/Picture.h"
#include "view/MeasuredStrip.h"

namespace {

// Builds a spectrum in nanometres whose y[i] is the value measured at x[i]; the tests below index
// y by the position of a wavelength in x.
measure::Spectrum Profile(std::vector<double> x, std::vector<double> y) {
    measure::Spectrum spectrum;
    spectrum.x = std::move(x);
    spectrum.y = std::move(y);
    spectrum.unit = measure::AxisUnit::Nanometre;
    return spectrum;
}

// The default width of 632 columns is the strip width used by the colour and zoom tests; log picks
// the logarithmic axis.
render::TAxisView View(double lo, double hi, int width = 632, bool log = false) {
    render::TAxisView view;
    view.ViewLo = lo;
    view.ViewHi = hi;
    view.Width = width;
    view.LogScale = log;
    return view;
}

// The column whose span holds `nanometres` on the view, as the pointer reads the spans.
int ColumnOf(const render::TAxisView& view, double at) {
    // Column x holds `at` when at lies in the half-open span [PointerWavelength(x),
    // PointerWavelength(x + 1)), so a value on a boundary goes to the right-hand column; -1 means
    // the value is outside the view.
    for (int x = 0; x < view.Width; ++x) {
        if (render::PointerWavelength(view, x) <= at && at < render::PointerWavelength(view, x + 1))
            return x;
    }
    return -1;
}

TEST(MeasuredColumns, TakeTheStrongestSampleOfEachColumnsSpan) {
    // Ten columns of 1 nm each over 400..410 nm.
    const auto columns = view::MeasuredColumns(
        Profile({400.25, 400.75, 401.5, 405.2, 405.4, 409.9}, {1, 3, 2, 8, 6, 4}),
        View(400, 410, 10), false);
    struct Case {
        int x;
        bool covered;
        double value;
    };
    // Column 3 spans 403..404 nm and holds no sample, so it reads the line between 401.5 nm (2)
    // and 405.2 nm (8) at its middle: 2 + 6 × (403.5 − 401.5) / 3.7 ≈ 5.243.
    const Case cases[] = {
        {0, true, 3},                  // two samples, the stronger
        {1, true, 2},                  // one sample
        {3, true, 2 + 6 * 2.0 / 3.7},  // none inside: the profile at 403.5 nm, from 401.5 to 405.2
        {5, true, 8},                  // the strongest point
        {9, true, 4},                  // the last sample
    };
    for (const Case& c : cases) {
        const view::TMeasuredColumn& column = columns[static_cast<std::size_t>(c.x)];
        EXPECT_EQ(column.Covered, c.covered) << c.x;
        EXPECT_NEAR(column.Value, c.value, 1e-9) << c.x;
        // Level is Value over the strongest sample, 8, so column 5 reads 1 and column 0 reads 3/8
        // = 0.375.
        EXPECT_NEAR(column.Level, c.value / 8, 1e-9) << c.x;
    }
    // Columns from the view's width on are never covered.
    EXPECT_FALSE(columns[10].Covered);
    // The result has at least 640 entries even for a ten-column view; every entry past the view's
    // width stays uncovered.
    EXPECT_FALSE(columns[639].Covered);
}

TEST(MeasuredColumns, LeaveTheColumnsTheProfileDoesNotReach) {
    const auto columns =
        view::MeasuredColumns(Profile({403.0, 404.0, 406.0}, {1, 2, 1}), View(400, 410, 10), false);
    // Column 3 holds the sample at 403 nm and column 6 the one at 406 nm; columns 0..2 and 7..9
    // lie wholly outside 403..406 nm.
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(columns[static_cast<std::size_t>(x)].Covered, x >= 3 && x <= 6) << x;
    // Brightness is 0 for an uncovered column and 100 for column 4, which holds the strongest
    // sample, 2 at 404 nm.
    EXPECT_EQ(view::MeasuredBrightness(columns[0]), 0.0);
    EXPECT_EQ(view::MeasuredBrightness(columns[4]), 100.0);
}

TEST(MeasuredColumns, KeepTheWholeProfilesStrongestPointWhenZoomed) {
    // A smooth rise from 0 at 400 nm to 10 at 410 nm, zoomed in to 402..403 nm: the samples lie
    // far apart, every column reads the profile between them, each level against the 10 at the
    // end that the view does not show.
    const auto profile = Profile({400, 405, 410}, {0, 5, 10});
    const render::TAxisView zoomed = View(402, 403);
    const auto columns = view::MeasuredColumns(profile, zoomed, false);
    for (int x : {0, 100, 316, 631}) {
        const view::TMeasuredColumn& column = columns[static_cast<std::size_t>(x)];
        // The profile is the straight line y = x − 400, so each column's expected value is its
        // span's middle less 400, and its level divides by 10, the maximum at 410 nm, outside the
        // view.
        const double middle =
            0.5 * (render::PointerWavelength(zoomed, x) + render::PointerWavelength(zoomed, x + 1));
        EXPECT_TRUE(column.Covered);
        EXPECT_NEAR(column.Value, middle - 400, 1e-9) << x;
        EXPECT_NEAR(column.Level, (middle - 400) / 10, 1e-9) << x;
    }
}

TEST(MeasuredColumns, FollowTheUnitAndTheLogarithmicAxis) {
    const auto profile = Profile({380, 435.8, 546.1, 611.0, 780}, {1, 50, 100, 70, 1});
    // The same view in ångströms gives the same columns.
    const auto nm = view::MeasuredColumns(profile, View(380, 780), false);
    // The last argument says the view's ends are in ångströms: 3800..7800 Å is 380..780 nm, so
    // every column must match the nanometre run.
    const auto angstrom = view::MeasuredColumns(profile, View(3800, 7800), true);
    for (std::size_t x = 0; x < nm.size(); ++x) {
        EXPECT_EQ(nm[x].Covered, angstrom[x].Covered) << x;
        EXPECT_NEAR(nm[x].Value, angstrom[x].Value, 1e-9) << x;
    }
    // On either axis each line falls in the column whose span the pointer reads it in.
    for (const bool log : {false, true}) {
        const render::TAxisView view = View(380, 780, 632, log);
        const auto columns = view::MeasuredColumns(profile, view, false);
        for (const double line : {435.8, 546.1, 611.0}) {
            const int x = ColumnOf(view, line);
            ASSERT_GE(x, 0) << line;
            // EXPECT_EQ is exact: the column holding a sample reads that sample's own value, not a
            // value from between samples.
            EXPECT_EQ(columns[static_cast<std::size_t>(x)].Value,
                      profile.y[static_cast<std::size_t>(
                          std::find(profile.x.begin(), profile.x.end(), line) - profile.x.begin())])
                << line << (log ? " log" : " linear");
        }
    }
}

TEST(MeasuredColumns, GiveNothingForWhatCannotBeDrawn) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        measure::Spectrum profile;
        render::TAxisView view;
    };
    // Each case must leave every column uncovered: no samples, a zero-wide or reversed view, a NaN
    // or infinite end, no width, or a non-finite sample position.
    const Case cases[] = {
        {"empty profile", Profile({}, {}), View(380, 780)},
        {"zero span", Profile({400, 500}, {1, 2}), View(450, 450)},
        {"reversed", Profile({400, 500}, {1, 2}), View(500, 400)},
        {"NaN end", Profile({400, 500}, {1, 2}), View(nan, 780)},
        {"infinite end", Profile({400, 500}, {1, 2}), View(380, inf)},
        {"no width", Profile({400, 500}, {1, 2}), View(380, 780, 0)},
        {"infinite x", Profile({400, inf}, {1, 2}), View(380, 780)},
    };
    for (const Case& c : cases) {
        const auto columns = view::MeasuredColumns(c.profile, c.view, false);
        for (const auto& column : columns) ASSERT_FALSE(column.Covered) << c.what;
    }
    // Samples that are not numbers are passed over; nothing at or below zero is bright.
    const auto columns = view::MeasuredColumns(
        Profile({400.5, 401.5, 402.5, 403.5}, {nan, -4, 0, 2}), View(400, 404, 4), false);
    // The NaN sample at 400.5 nm is skipped, and the nearest usable sample, at 401.5 nm, lies
    // outside column 0's span 400..401.
    EXPECT_FALSE(columns[0].Covered);
    EXPECT_TRUE(columns[1].Covered);
    // −4 is covered but its level is held at 0; the strongest sample is 2, so column 3 reads
    // exactly 1.
    EXPECT_EQ(columns[1].Level, 0.0);
    EXPECT_EQ(columns[2].Level, 0.0);
    EXPECT_EQ(columns[3].Level, 1.0);
    const auto dark =
        view::MeasuredColumns(Profile({400.5, 401.5}, {-1, -2}), View(400, 402, 2), false);
    // When every sample is negative the columns are still covered, but none gets a level above 0.
    EXPECT_TRUE(dark[0].Covered);
    EXPECT_EQ(dark[0].Level, 0.0);
}

TEST(MeasuredColumnColours, AreTheElementPicturesColoursAtTheLevelsBrightness) {
    render::TPictureSettings settings;
    settings.View = View(380, 780);
    const auto profile = Profile({380, 500, 589.0, 589.6, 700, 780}, {0, 10, 40, 20, 5, 0});
    const auto columns = view::MeasuredColumns(profile, settings.View, false);
    const render::TColumnColours colours = view::MeasuredColumnColours(settings, columns);
    const double pxPerUnit = render::PxPerUnit(settings.View);
    // Every seventh column must match the element picture's colour at brightness 100 × Level, so
    // the strip and the element picture share one colour rule.
    for (int x = 0; x < 632; x += 7) {
        const auto& column = columns[static_cast<std::size_t>(x)];
        EXPECT_EQ(colours[static_cast<std::size_t>(x)],
                  render::ElementColumnColour(settings, pxPerUnit, x, 100.0 * column.Level))
            << x;
    }
    // 589.0 nm holds the strongest sample, 40, so its column is drawn at full brightness and is
    // not black.
    const int d = ColumnOf(settings.View, 589.0);
    EXPECT_EQ(colours[static_cast<std::size_t>(d)],
              render::ElementColumnColour(settings, pxPerUnit, d, 100.0));
    EXPECT_NE(colours[static_cast<std::size_t>(d)], render::clBlack);
    // Column 635 lies past the 632-column view, so it is uncovered and drawn black.
    EXPECT_EQ(colours[635], render::clBlack);
}

TEST(MeasuredCurveRow, SpansTheBandInsideItsFirstAndLastRows) {
    const render::TBand band{16, 56};
    struct Case {
        double level;
        int row;
    };
    // In the band 16..56, level 1 lands on row 17 and level 0 on row 54, with 0.5 at row 36.
    // Levels outside 0..1 are held to those rows: 2 gives 17 and −1 gives 54.
    const Case cases[] = {{1.0, 17}, {0.0, 54}, {0.5, 36}, {2.0, 17}, {-1.0, 54}};
    for (const Case& c : cases) {
        view::TMeasuredColumn column;
        column.Covered = true;
        column.Level = c.level;
        EXPECT_EQ(view::MeasuredCurveRow(column, band), c.row) << c.level;
    }
    view::TMeasuredColumn column;
    column.Level = std::numeric_limits<double>::quiet_NaN();
    // A NaN level gives the bottom row, 54; a band of 10..11 is too narrow for those inner rows
    // and gives its first row.
    EXPECT_EQ(view::MeasuredCurveRow(column, band), 54);
    EXPECT_EQ(view::MeasuredCurveRow(column, {10, 11}), 10);
}

TEST(MeasuredTexts, SayWhoseSpectrumAndWhatWasMeasured) {
    EXPECT_EQ(view::MeasuredStripLabel(QStringLiteral("lampa.csv")),
              QStringLiteral("Twoje widmo: lampa.csv"));
    view::TMeasuredColumn column;
    column.Covered = true;
    struct Case {
        double value;
        double level;
        const char* text;
    };
    // The value is written to five significant digits (1234.5678 gives 1234.6 and 0.0123456 gives
    // 0.012346). The level is a rounded percentage, so 0.004 shows as 0%. The wavelength keeps
    // three decimals before the unit.
    const Case cases[] = {
        {1234.5678, 0.78, "Twoje widmo, 546.074 nm: zmierzono 1234.6 (78% najsilniejszego punktu)"},
        {65535, 1.0, "Twoje widmo, 546.074 nm: zmierzono 65535 (100% najsilniejszego punktu)"},
        {0.0123456, 0.004,
         "Twoje widmo, 546.074 nm: zmierzono 0.012346 (0% najsilniejszego punktu)"},
        {-3.5, 0.0, "Twoje widmo, 546.074 nm: zmierzono -3.5 (0% najsilniejszego punktu)"},
    };
    for (const Case& c : cases) {
        column.Value = c.value;
        column.Level = c.level;
        EXPECT_EQ(view::MeasuredPointerText(546.074, QStringLiteral(" nm"), column),
                  QString::fromUtf8(c.text));
    }
    // A default column, which is not covered, gives the other sentence, naming only the wavelength
    // and its unit.
    EXPECT_EQ(view::MeasuredPointerText(3000.0, QString::fromUtf8(" Å"), view::TMeasuredColumn{}),
              QString::fromUtf8("Twoje widmo nie sięga 3000.000 Å."));
}

}  // namespace
