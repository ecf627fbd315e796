/*
 * Tests the level table of a catalogue and the features built on it. It parses a tab-separated
 * levels file and finds a line's levels by element, stage and wavelength. It uses those levels to
 * pick the lines a gas absorbs in a picture, lays out hydrogen's energy-level diagram, builds the
 * levels file from a CSV beside a line list, and runs the tool's "levels" command. Pictures get
 * their records through a TRecordSource lambda passed to ComputeElementPicture. The
 * FullCatalogueLevels tests are skipped when no full catalogue with a levels list is present.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/CatalogTool.h"
#include "catalog/ElementRecords.h"
#include "catalog/Index.h"
#include "catalog/Levels.h"
#include "catalog/LevelsImport.h"
#include "render/LevelDiagram.h"
#include "render/LineChoice.h"
#include "render/Picture.h"
#include "support/CatalogFixture.h"
#include "support/Records.h"
#include "support/SpectrumToolRun.h"
#include "view/LineLevels.h"

namespace {

using catalog::TCatalogRecord;
using catalog::TLevelTable;
using testing_support::Tool;

// Hydrogen's Rydberg constant (reduced mass) in cm⁻¹; E_n = R_H (1 − 1/n²) above the ground.
constexpr double kRydbergHydrogen = 109677.58340;
// The energy in cm⁻¹ is divided by kCm1PerEv to give eV. For n = 2 that is 109677.58 × 0.75 ≈
// 82258.19 cm⁻¹, which the diagram test expects to be about 10.20 eV.
double HydrogenLevelEv(int n) {
    return kRydbergHydrogen * (1.0 - 1.0 / (n * n)) / catalog::kCm1PerEv;
}

// A parse failure only records a test failure and still returns the table, possibly empty, so the
// caller's own checks fail too. ASSERT cannot be used in a function that returns a value.
TLevelTable Parsed(const std::string& text) {
    TLevelTable table;
    std::string problem;
    EXPECT_TRUE(TLevelTable::Parse(text, table, problem)) << problem;
    return table;
}

// Energies are in cm⁻¹ and the terms default to empty strings, for rows whose terms do not matter
// to a test.
catalog::TLineLevels Levels(double lower, double upper, const char* lowerTerm = "",
                            const char* upperTerm = "") {
    catalog::TLineLevels levels;
    levels.Lower.Cm1 = lower;
    levels.Upper.Cm1 = upper;
    levels.Lower.Term = lowerTerm;
    levels.Upper.Term = upperTerm;
    return levels;
}

// A made-up element 11 with a resonance doublet from the ground level, a line from an excited
// level 2.1 eV up, a line from 4.5 eV up, and a line without known levels.
std::string SodiumLikeLevels() {
    // Each row's wavelength string matches a kSodiumLike record's string, so Find can pair them.
    // The upper level 16973.366 cm⁻¹ is about 2.104 eV. The 5682.6 line deliberately has no row.
    return catalog::LevelsFileHeader() +
           catalog::LevelsFileRow(11, 1, "5889.95", Levels(0, 16973.366, "3s 2S", "3p 2P*")) +
           catalog::LevelsFileRow(11, 1, "5895.924", Levels(0, 16956.170, "3s 2S", "3p 2P*")) +
           catalog::LevelsFileRow(11, 1, "8183.256",
                                  Levels(16956.170, 29172.887, "3p 2P*", "3d 2D")) +
           catalog::LevelsFileRow(11, 1, "4982.8", Levels(36372.6, 56435.0, "4d 2D", "8f 2F*"));
}

// Indices are used directly by the tests: [1] is the line without levels and [2] is the 5889.95 D
// line. Every absorbing pass must therefore count exactly one line without levels.
const std::vector<TCatalogRecord> kSodiumLike = {
    testing_support::CatalogueRecord('1', "4982.8", "40", nullptr),
    testing_support::CatalogueRecord('1', "5682.6", "80", nullptr),  // no levels known
    testing_support::CatalogueRecord('1', "5889.95", "1000", nullptr),
    testing_support::CatalogueRecord('1', "5895.924", "500", nullptr),
    testing_support::CatalogueRecord('1', "8183.256", "300", nullptr),
};

render::TElementPass Absorbing(const TLevelTable* table, double upToEv,
                               render::ColumnTable& columns, double hiNm = 900.0) {
    render::TPictureSettings settings;
    settings.ElementNo = 11;
    settings.Stages.Ticked = {true, false, false, false, false};
    settings.View.ViewLo = 380.0;
    settings.View.ViewHi = hiNm;
    settings.View.Width = 632;
    settings.Choice.AbsorbingOnly = true;
    settings.Choice.Levels = table;
    settings.Choice.LowerLevelUpToEv = upToEv;
    const catalog::TRecordSource source = [](int, const catalog::TRecordSink& take) {
        for (const TCatalogRecord& record : kSodiumLike) take(record);
        return catalog::ReadOutcome::Done;
    };
    return render::ComputeElementPicture(settings, source, columns);
}

// The wavelengths in nm (one decimal) of the columns holding lines.
std::vector<std::string> Columns(const render::ColumnTable& columns) {
    // to_string writes six decimals and substr truncates without rounding. For example, 588.995
    // becomes "588.995000" and then "588.9". This only reads as one decimal for wavelengths with
    // three integer digits.
    std::vector<std::string> shown;
    for (const state::TLinia& column : columns)
        if (column.IntensitySum != 0)
            shown.push_back(std::to_string(column.Wavelength).substr(0, 5));
    return shown;
}

// Find takes the record's parsed wavelength. A different stage or element gives nullptr.
// TransitionLine prints energies with a decimal comma to three places, and it distinguishes a line
// missing from the table from a missing table.
TEST(LevelTable, FindsALineByItsRecordsWavelengthAndNamesItsLevels) {
    const TLevelTable table = Parsed(SodiumLikeLevels());
    EXPECT_EQ(table.Size(), 4u);
    const catalog::TLineLevels* d2 = table.Find(11, '1', kSodiumLike[2].Wavelength());
    ASSERT_NE(d2, nullptr);
    EXPECT_EQ(d2->Lower.Term, "3s 2S");
    EXPECT_NEAR(d2->Upper.Ev(), 2.1044, 1e-4);
    EXPECT_EQ(table.Find(11, '1', kSodiumLike[1].Wavelength()), nullptr);
    EXPECT_EQ(table.Find(11, '2', kSodiumLike[2].Wavelength()), nullptr);
    EXPECT_EQ(table.Find(12, '1', kSodiumLike[2].Wavelength()), nullptr);
    EXPECT_EQ(table.LinesOf(11, '1').size(), 4u);
    EXPECT_EQ(view::TransitionLine(&table, 11, '1', 5889.95),
              QString::fromUtf8("przejście 3s 2S (0,000 eV) → 3p 2P* (2,104 eV)"));
    EXPECT_EQ(view::TransitionLine(&table, 11, '1', 5682.6),
              QString::fromUtf8("poziomy tej linii nie są znane"));
    EXPECT_EQ(view::TransitionLine(nullptr, 11, '1', 5889.95),
              QString::fromUtf8("brak danych o poziomach (plik levels.dat)"));
}

// Every malformed text must be refused, and the table must stay empty. Parse must therefore not
// keep the rows read before the bad one. The problem text must begin with the expected message,
// which is counted from the header as row 1.
TEST(LevelTable, RefusesAFileThatIsNotOneWholly) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"", "plik jest pusty"},
        {"element,stage\n", "to nie jest plik poziomów"},
        {"# tarnevik-levels 1\n11\t1\t5889.95\t0\t16973\n", "wiersz 2: oczekiwano 9 pól"},
        {"# tarnevik-levels 1\n100\t1\t5889.95\t0\t1\t\t\t\t\n", "wiersz 2: zły numer"},
        {"# tarnevik-levels 1\n11\t1\tnan\t0\t1\t\t\t\t\n", "wiersz 2: zła długość fali"},
        {"# tarnevik-levels 1\n11\t1\t5889.95\t5\t1\t\t\t\t\n", "wiersz 2: złe energie"},
        {"# tarnevik-levels 1\n11\t1\t5889.95\t-1\t1\t\t\t\t\n", "wiersz 2: złe energie"},
        {"# tarnevik-levels 1\n11\t1\t5889.95\t0\t1\t\x1b\t\t\t\n", "wiersz 2: zbyt długi"},
        {"# tarnevik-levels 1\nlimit\t1\t1\t-5\n", "wiersz 2: zła granica"},
    };
    for (const Case& c : cases) {
        TLevelTable table;
        std::string problem;
        EXPECT_FALSE(TLevelTable::Parse(c.text, table, problem)) << c.text;
        // rfind with position 0 returns 0 only when the problem starts with the prefix, so detail
        // after the expected message is allowed.
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
        EXPECT_TRUE(table.Empty());
    }
}

// Raising the bound admits lines from higher lower levels. At 2.2 eV it adds 818.3, whose lower
// level 16956.170 cm⁻¹ is about 2.10 eV. At 5.0 eV it adds 498.2, from 36372.6 cm⁻¹, about 4.5 eV.
TEST(AbsorptionByLevels, AColdGasAbsorbsFromTheGroundLevelOnlyAndCountsWhatItCannotJudge) {
    const TLevelTable table = Parsed(SodiumLikeLevels());
    struct Case {
        double upToEv;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        // At 0.8 nm a column the two D lines share one.
        {0.0, {"588.9"}},                    // cold: the D lines
        {2.2, {"588.9", "818.3"}},           // warm: and the line from 3p
        {5.0, {"498.2", "588.9", "818.3"}},  // hot: and the one from 4.5 eV
    };
    for (const Case& c : cases) {
        // (900 − 380) / 632 ≈ 0.82 nm per column, and the D lines are 0.6 nm apart. They therefore
        // land in one column, and exactly one column has a Count of 2.
        render::ColumnTable columns{};
        const render::TElementPass pass = Absorbing(&table, c.upToEv, columns);
        EXPECT_EQ(Columns(columns), c.shown) << c.upToEv;
        EXPECT_EQ(pass.WithoutLevels, 1) << "5682.6 has no levels";
        const auto d = std::find_if(columns.begin(), columns.end(),
                                    [](const state::TLinia& column) { return column.Count > 0; });
        EXPECT_EQ(std::count_if(columns.begin(), columns.end(),
                                [](const state::TLinia& column) { return column.Count == 2; }),
                  1);
        EXPECT_NE(d, columns.end());
    }
    // Without a table the choice is the old one (the strongest lines), and nothing is counted.
    render::ColumnTable columns{};
    const render::TElementPass pass = Absorbing(nullptr, 0.0, columns);
    EXPECT_EQ(pass.WithoutLevels, 0);
    EXPECT_FALSE(Columns(columns).empty());
    // The message changes its noun form between 1 and 3 skipped lines, and a count of 0 gives an
    // empty string, so nothing is shown.
    EXPECT_EQ(view::WithoutLevelsText(1),
              QString::fromUtf8("bez danych o poziomach: pominięto 1 linię"));
    EXPECT_EQ(view::WithoutLevelsText(3),
              QString::fromUtf8("bez danych o poziomach: pominięto 3 linie"));
    EXPECT_EQ(view::WithoutLevelsText(0), QString());
}

// The computed hydrogen-like catalogue comes with its levels: the diagram of H I against the
// Rydberg formula.
TEST(LevelDiagram, HydrogenLevelsStandWhereTheRydbergFormulaPutsThem) {
    const TLevelTable table = Parsed(catalog_builder::HydrogenicLevelsFile());
    const auto limit = table.IonisationLimitCm1(1, '1');
    ASSERT_TRUE(limit.has_value());
    EXPECT_NEAR(*limit / catalog::kCm1PerEv, kRydbergHydrogen / catalog::kCm1PerEv, 2e-4);

    // The arguments are the lines, the limit, a 380–700 nm view, empty options, and the wavelength
    // to highlight in Å (Hα). Levels are expected ascending from the ground, so index n − 1 holds
    // level n.
    const render::TLevelDiagram diagram =
        render::LayOutLevelDiagram(table.LinesOf(1, '1'), limit, 380.0, 700.0, {}, 6562.8);
    EXPECT_TRUE(diagram.LimitKnown);
    ASSERT_GE(diagram.Levels.size(), 5u);
    EXPECT_DOUBLE_EQ(diagram.Levels[0].Ev, 0.0);
    for (int n = 2; n <= 5; ++n) {
        const render::TDiagramLevel& level = diagram.Levels[static_cast<std::size_t>(n - 1)];
        EXPECT_NEAR(level.Ev, HydrogenLevelEv(n), 2e-4) << "n = " << n;
        const render::TDiagramGeometry g;
        // Rows map energy linearly, with 0 eV at PlotBottom and TopEv at PlotTop. The check allows
        // one pixel of rounding.
        const double expected =
            g.PlotBottom() - HydrogenLevelEv(n) / diagram.TopEv * (g.PlotBottom() - g.PlotTop());
        EXPECT_LE(std::abs(level.Y - expected), 1.0) << "n = " << n;
    }
    EXPECT_NEAR(diagram.Levels[1].Ev, 10.20, 0.005);
    EXPECT_NEAR(diagram.Levels[2].Ev, 12.09, 0.005);
    EXPECT_NEAR(diagram.Levels[3].Ev, 12.75, 0.005);

    // The Balmer lines in 380–700 nm, Hα highlighted, from n = 3 down to n = 2.
    ASSERT_GE(diagram.Arrows.size(), 4u);
    // Highlighted is an index into Arrows, or negative when no arrow matches. Hα must run from n =
    // 2 up to n = 3.
    ASSERT_GE(diagram.Highlighted, 0);
    const render::TDiagramArrow& alpha =
        diagram.Arrows[static_cast<std::size_t>(diagram.Highlighted)];
    EXPECT_NEAR(alpha.Levels.Lower.Ev(), HydrogenLevelEv(2), 2e-4);
    EXPECT_NEAR(alpha.Levels.Upper.Ev(), HydrogenLevelEv(3), 2e-4);
    // The arrow's ends and column must agree with Row and Column. WavelengthA / 10 converts Å to
    // nm.
    EXPECT_EQ(alpha.YLower, diagram.Row(alpha.Levels.Lower.Ev()));
    EXPECT_EQ(alpha.YUpper, diagram.Row(alpha.Levels.Upper.Ev()));
    EXPECT_EQ(alpha.X, diagram.Column(alpha.WavelengthA / 10.0));
    // A hit at the midpoint of the arrow finds it, while a point 10 pixels above the plot finds
    // nothing and gives -1.
    EXPECT_EQ(render::ArrowAt(diagram, alpha.X, (alpha.YLower + alpha.YUpper) / 2),
              diagram.Highlighted);
    EXPECT_EQ(render::ArrowAt(diagram, alpha.X, diagram.Geometry.PlotTop() - 10), -1);
    // Every arrow inside 380–700 nm must be a Balmer line, that is, its lower level is n = 2.
    for (const render::TDiagramArrow& arrow : diagram.Arrows)
        EXPECT_NEAR(arrow.Levels.Lower.Ev(), HydrogenLevelEv(2), 2e-4) << arrow.WavelengthA;
}

// With no lines and no limit, TopEv falls back to 1.0. Row clamps NaN and huge energies to the
// plot's edges rather than giving undefined pixels. A NaN or infinite view still ends up with LoNm
// ≤ HiNm.
TEST(LevelDiagram, DegenerateInputsGiveAnAxisAndNoUndefinedRows) {
    const render::TLevelDiagram empty = render::LayOutLevelDiagram({}, std::nullopt, 500.0, 500.0);
    EXPECT_FALSE(empty.LimitKnown);
    EXPECT_DOUBLE_EQ(empty.TopEv, 1.0);
    EXPECT_TRUE(empty.Arrows.empty());
    EXPECT_EQ(empty.Row(std::nan("")), empty.Geometry.PlotTop());
    EXPECT_EQ(empty.Row(1e300), empty.Geometry.PlotTop());
    EXPECT_EQ(empty.Row(-1e300), empty.Geometry.PlotBottom());
    EXPECT_GE(empty.Column(std::numeric_limits<double>::infinity()), empty.Geometry.PlotLeft());
    const render::TLevelDiagram reversed =
        render::LayOutLevelDiagram({}, 5.0, std::nan(""), std::numeric_limits<double>::infinity());
    EXPECT_LE(reversed.LoNm, reversed.HiNm);
}

TEST(LevelsImport, TheLevelsListMustRunBesideTheLineList) {
    std::vector<catalog_builder::CatalogLine> lines(1);
    lines[0].atomicNumber = 11;
    lines[0].stage = 1;
    lines[0].wavelength = "5889.95";
    lines[0].medium = 'A';
    const std::string header(catalog_builder::kLevelsCsvHeader);
    std::string dat;
    std::size_t with = 0;
    catalog_builder::ImportError error;
    EXPECT_TRUE(catalog_builder::BuildLevelsFile(
        header + "\nNa,1,5889.95,air,0.000,16973.36619,1/2,3/2,2p6.3s 2S,2p6.3p 2P*,unique\n",
        lines, dat, with, error));
    EXPECT_EQ(with, 1u);
    EXPECT_NE(dat.find("11\t1\t5889.95\t0\t16973.36619\t1/2\t3/2\t2p6.3s 2S\t2p6.3p 2P*\n"),
              std::string::npos);
    EXPECT_TRUE(catalog_builder::BuildLevelsFile(header + "\nNa,1,5889.95,air,,,,,,,ambiguous\n",
                                                 lines, dat, with, error));
    EXPECT_EQ(with, 0u);
    EXPECT_FALSE(catalog_builder::BuildLevelsFile(header + "\nNa,1,5895.924,air,0,1,,,,,unique\n",
                                                  lines, dat, with, error));
    EXPECT_EQ(error.line, 2u);
    EXPECT_FALSE(catalog_builder::BuildLevelsFile(header + "\n", lines, dat, with, error));
    EXPECT_NE(error.message.find("fewer rows"), std::string::npos);
}

// tarnevik-spectrum levels on the computed hydrogen-like catalogue, with and without levels.dat.
TEST(LevelsCommand, ListsTheLinesWithTheirLevelsAndSaysWhatItCannotKnow) {
    // Building the hydrogenic catalogue also leaves levels.dat beside it, which the test deletes
    // further down.
    testing_support::TempFolder folder;
    const std::string catalogue = folder.File("catalog.dat");
    std::ostringstream out, err;
    ASSERT_EQ(catalog_builder::RunCatalogTool({"--hydrogenic", catalogue}, out, err), 0)
        << err.str();
    auto run = Tool({"levels", "H", "I", "--from", "650", "--to", "660", "--catalog", catalogue});
    ASSERT_EQ(run.code, 0) << run.err;
    // Output starts with exactly the header line, and each later row is tab-separated.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), view::LevelsTableHeader());
    // The n = 2 energy is about 10.199 eV, so a field beginning "10.19" marks Hα's lower level.
    ASSERT_NE(run.out.find("\t10.19"), std::string::npos) << run.out;  // Hα from n = 2
    EXPECT_NE(run.out.find("\tn = 2\tn = 3\t"), std::string::npos) << run.out;
    // No hydrogen line of the visible starts at the ground level.
    run = Tool({"levels", "H", "I", "--from", "380", "--to", "780", "--absorbing", "--catalog",
                catalogue});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, view::LevelsTableHeader());
    // Lyman α does.
    run = Tool({"levels", "h", "1", "--to", "130", "--absorbing", "--catalog", catalogue});
    EXPECT_NE(run.out.find("121.5"), std::string::npos) << run.out;

    // Once levels.dat is removed, lines are still listed with empty level fields and a warning on
    // stderr. With --absorbing, however, the command fails with kBadFile, since it cannot tell
    // what a cold gas absorbs.
    ASSERT_EQ(std::remove(folder.File("levels.dat").c_str()), 0);
    run = Tool({"levels", "H", "I", "--from", "650", "--to", "660", "--catalog", catalogue});
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("\t\t\t\t\t\t\n"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("brak pliku"), std::string::npos) << run.err;
    run = Tool({"levels", "H", "I", "--absorbing", "--catalog", catalogue});
    EXPECT_EQ(run.code, spectrum_tool::kBadFile);
    EXPECT_NE(run.err.find("nie wiadomo, które linie pochłania zimny gaz"), std::string::npos);

    // Each case must return kBadArguments: an unknown symbol, stage VI, a missing stage, --from
    // above --to, and an unknown option.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"levels", "Xx", "I"},
          {"levels", "H", "VI"},
          {"levels", "H"},
          {"levels", "H", "I", "--from", "700", "--to", "600"},
          {"levels", "H", "I", "--bogus"}}) {
        EXPECT_EQ(Tool(bad).code, spectrum_tool::kBadArguments) << bad[1];
    }
}

// NIST's lines with their levels.
class FullCatalogueLevels : public ::testing::Test {
protected:
    // GTEST_SKIP in SetUp skips the test body. The table is loaded from the levels path beside the
    // full catalogue and moved into table_.
    void SetUp() override {
        if (testing_support::FullCatalogueWithLevels().empty())
            GTEST_SKIP() << testing_support::kNoLevelList;
        std::string problem;
        auto loaded = catalog::LoadLevelTable(
            catalog::LevelsPathBeside(testing_support::FullCatalogueWithLevels()), problem);
        ASSERT_TRUE(loaded) << problem;
        table_ = std::move(*loaded);
    }
    TLevelTable table_;
};

// AbsorbsFromLevel with a 0 eV bound must hold exactly when the line's lower level is the ground.
// A null term skips the term check for neon.
TEST_F(FullCatalogueLevels, TheTextbookLinesComeFromTheirLevels) {
    struct Case {
        int element;
        char stage;
        double angstroms;
        double lowerCm1;
        const char* lowerTerm;
    };
    const Case cases[] = {
        {11, '1', 5889.95, 0.0, "2p6.3s 2S"},          // Na D2
        {11, '1', 5895.924, 0.0, "2p6.3s 2S"},         // Na D1
        {1, '1', 6562.8518, 82259.2850014, "2p 2P*"},  // Hα from n = 2
        {10, '1', 6402.248, 134041.84, nullptr},       // neon's red line, far above the ground
        {20, '2', 3933.6614, 0.0, "3p6.4s 2S"},        // Ca II K
    };
    for (const Case& c : cases) {
        const catalog::TLineLevels* levels = table_.Find(c.element, c.stage, c.angstroms);
        ASSERT_NE(levels, nullptr) << c.angstroms;
        EXPECT_NEAR(levels->Lower.Cm1, c.lowerCm1, 1e-3) << c.angstroms;
        if (c.lowerTerm) {
            EXPECT_EQ(levels->Lower.Term, c.lowerTerm);
        }
        EXPECT_EQ(catalog::AbsorbsFromLevel(*levels, 0.0), c.lowerCm1 == 0.0) << c.angstroms;
    }
}

// The catalogue is scanned once into a per-element index, and each picture's source reads that
// element's records from the file through it. With the default view the two D lines fall in
// separate columns. Cold neon absorbs nothing in the visible, in the picture and in the command
// alike.
TEST_F(FullCatalogueLevels, ColdNeonAbsorbsNothingInTheVisibleAndColdSodiumItsDLines) {
    const std::string& path = testing_support::FullCatalogueWithLevels();
    catalog::CatalogReader reader(path);
    state::ElementIndexArray index{};
    std::uint32_t size = 0;
    ASSERT_EQ(catalog::ScanCatalogue(reader, index, size, [] {}), catalog::ReadStatus::Ok);
    reader.Close();
    const auto absorbed = [&](int element) {
        render::TPictureSettings settings;
        settings.ElementNo = element;
        settings.Stages.Ticked = {true, false, false, false, false};
        settings.Choice.AbsorbingOnly = true;
        settings.Choice.Levels = &table_;
        settings.Choice.LowerLevelUpToEv = 0.0;
        render::ColumnTable columns{};
        const catalog::TRecordSource source = [&](int no, const catalog::TRecordSink& take) {
            return catalog::ReadElementRecords(index, no, take, path);
        };
        render::ComputeElementPicture(settings, source, columns);
        return Columns(columns);
    };
    EXPECT_TRUE(absorbed(10).empty());
    EXPECT_EQ(absorbed(11), (std::vector<std::string>{"588.9", "589.5"}));
    const auto run = Tool(
        {"levels", "Ne", "I", "--from", "380", "--to", "780", "--absorbing", "--catalog", path});
    EXPECT_EQ(run.out, view::LevelsTableHeader());
}

}  // namespace
