#include <gtest/gtest.h>

#include <QString>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalog/Record.h"
#include "render/Picture.h"
#include "support/Records.h"
#include "view/CopyTexts.h"

namespace {

using catalog::TCatalogRecord;

// One record as the file holds it: blanks, with the fields right-aligned.
TCatalogRecord Record(char stage, const char* angstroms, const char* intensity,
                      const char* codes = "    ", char medium = 'A') {
    return testing_support::CatalogueRecord(stage, angstroms, intensity, codes, medium);
}

render::TPictureSettings Settings(int element, std::array<bool, 5> stages, double lo, double hi,
                                  bool angstroms = false, bool log = false, int logKind = 1) {
    render::TPictureSettings settings;
    settings.ElementNo = element;
    settings.Stages.Ticked = stages;
    settings.View = {lo, hi, 632, log, logKind};
    settings.Angstroms = angstroms;
    settings.UnitSuffix = angstroms ? QString::fromUtf8(" Å") : QStringLiteral(" nm");
    return settings;
}

constexpr std::array<bool, 5> kFirst = {true, false, false, false, false};
constexpr std::array<bool, 5> kAll = {true, true, true, true, true};

struct CaptionCase {
    const char* name;
    render::TPictureSettings settings;
    const char* separator;
    const char* caption;
};

class PictureCaptionTest : public testing::TestWithParam<CaptionCase> {};

TEST_P(PictureCaptionTest, NamesElementStagesViewAndAxis) {
    const CaptionCase& c = GetParam();
    EXPECT_EQ(view::PictureCaption(c.settings, QString::fromUtf8(c.separator)),
              QString::fromUtf8(c.caption));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureCaptionTest,
    testing::Values(
        CaptionCase{"IronVisibleBand", Settings(26, {true, true, false, false, false}, 380, 780),
                    ".", "Żelazo (Fe) I, II — 380–780 nm, oś liniowa"},
        CaptionCase{"ZoomedWithCommaLog10", Settings(11, kFirst, 588.5, 590.125, false, true, 1),
                    ",", "Sód (Na) I — 588,5–590,125 nm, oś log10"},
        CaptionCase{"AngstromsNaturalLog", Settings(2, kAll, 3800, 7800, true, true, 2), ".",
                    "Hel (He) I, II, III, IV, V — 3800–7800 Å, oś ln"},
        CaptionCase{"LogKindOffLogScaleIsLinear", Settings(1, kFirst, 0.5, 0.6, false, false, 2),
                    ".", "Wodór (H) I — 0.5–0.6 nm, oś liniowa"},
        CaptionCase{"StagesWithGaps", Settings(99, {false, true, false, true, false}, 2, 1e16), ".",
                    "Einstein (Es) II, IV — 2–1E16 nm, oś liniowa"},
        CaptionCase{"NoStageTicked", Settings(26, {}, 380, 780), ".",
                    "Żelazo (Fe) — 380–780 nm, oś liniowa"}),
    [](const testing::TestParamInfo<CaptionCase>& p) { return p.param.name; });

TEST(AxisWords, FollowTheAxisButton) {
    EXPECT_EQ(view::AxisWords({380, 780, 632, false, 1}), QString::fromUtf8("oś liniowa"));
    EXPECT_EQ(view::AxisWords({380, 780, 632, true, 1}), QString::fromUtf8("oś log10"));
    EXPECT_EQ(view::AxisWords({380, 780, 632, true, 2}), QString::fromUtf8("oś ln"));
}

struct ListedCase {
    const char* name;
    TCatalogRecord record;
    render::TPictureSettings settings;
    bool listed;
    double wavelength;
    double intensity;
};

class ListedLineTest : public testing::TestWithParam<ListedCase> {};

// The list keeps exactly the lines the picture shows.
TEST_P(ListedLineTest, FollowsTheShownLineRule) {
    const ListedCase& c = GetParam();
    const auto line = view::ListedLine(c.record, c.settings);
    ASSERT_EQ(line.has_value(), c.listed);
    if (!line) return;
    EXPECT_DOUBLE_EQ(line->Wavelength, c.wavelength);
    EXPECT_EQ(line->Intensity, c.intensity);
    EXPECT_EQ(line->Stage, c.record.Stage());
    EXPECT_EQ(line->Medium, c.record.Medium());
    EXPECT_EQ(line->Codes, c.record.Codes());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListedLineTest,
    testing::Values(ListedCase{"Inside", Record('1', "5889.95", "1000", " P  "),
                               Settings(11, kFirst, 380, 780), true, 588.995, 1000},
                    ListedCase{"AtViewLo", Record('1', "3800", "5"), Settings(11, kFirst, 380, 780),
                               false, 0, 0},
                    ListedCase{"AtViewHi", Record('1', "7800", "5"), Settings(11, kFirst, 380, 780),
                               false, 0, 0},
                    ListedCase{"StageNotTicked", Record('2', "5000", "5"),
                               Settings(11, kFirst, 380, 780), false, 0, 0},
                    ListedCase{"NoStage", Record(' ', "5000", "5"), Settings(11, kAll, 380, 780),
                               false, 0, 0},
                    ListedCase{"Angstroms", Record('3', "5000", "7", "    ", 'V'),
                               Settings(11, kAll, 3800, 7800, true), true, 5000, 7},
                    ListedCase{"WeakIntensityCountsAsOne", Record('1', "5000", "0.5"),
                               Settings(11, kFirst, 380, 780), true, 500, 1},
                    ListedCase{"NoWavelength", Record('1', "", "5"), Settings(11, kFirst, 380, 780),
                               false, 0, 0}),
    [](const testing::TestParamInfo<ListedCase>& p) { return p.param.name; });

TEST(ListedLines, KeepTheCatalogueOrder) {
    const std::vector<TCatalogRecord> records = {
        Record('1', "3302.37", "90"), Record('1', "5895.924", "500"), Record('2', "5000", "5"),
        Record('1', "5889.95", "1000")};
    const auto lines = view::ListedLines(records, Settings(11, kFirst, 380, 780));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].Wavelength, 589.5924);
    EXPECT_DOUBLE_EQ(lines[1].Wavelength, 588.995);
}

TEST(LineTable, TabsWithTheSystemSeparatorAndCommaSeparatedValuesWithAPoint) {
    std::vector<view::TListedLine> lines;
    for (const TCatalogRecord& record :
         {Record('1', "5889.95", "1000", " P  "), Record('2', "5000.5", "2.5", " PH ", 'V'),
          Record('1', "4000", "3", " h  ")}) {
        lines.push_back(*view::ListedLine(record, Settings(11, kAll, 380, 780)));
    }
    const view::TLineTable table = view::LineTable(11, lines, false, QStringLiteral(","));
    EXPECT_EQ(table.Text,
              QString::fromUtf8(
                  "pierwiastek\tstopień jonizacji\tdługość fali (nm)\tośrodek\tnatężenie "
                  "względne\topis\n"
                  "Sód (Na)\tI\t588,995\tpowietrze\t1000\tpeturbed by a close line\n"
                  "Sód (Na)\tII\t500,05\tpróżnia\t2,5\tpeturbed by a close line, line is hazy\n"
                  "Sód (Na)\tI\t400\tpowietrze\t3\t\n"));
    EXPECT_EQ(table.Csv,
              QString::fromUtf8(
                  "pierwiastek,stopień jonizacji,długość fali (nm),ośrodek,natężenie względne,"
                  "opis\r\n"
                  "Sód (Na),I,588.995,powietrze,1000,peturbed by a close line\r\n"
                  "Sód (Na),II,500.05,próżnia,2.5,\"peturbed by a close line, line is hazy\"\r\n"
                  "Sód (Na),I,400,powietrze,3,\r\n"));
}

TEST(LineTable, NamesTheUnitInTheHeaderAndWritesAnEmptyListAsTheHeaderAlone) {
    const view::TLineTable table = view::LineTable(26, {}, true, QStringLiteral("."));
    EXPECT_EQ(table.Text, QString::fromUtf8("pierwiastek\tstopień jonizacji\tdługość fali (Å)\t"
                                            "ośrodek\tnatężenie względne\topis\n"));
    EXPECT_EQ(table.Csv, QString::fromUtf8("pierwiastek,stopień jonizacji,długość fali (Å),"
                                           "ośrodek,natężenie względne,opis\r\n"));
}

TEST(CsvField, QuotesOnlyWhatNeedsIt) {
    const struct {
        const char* field;
        const char* written;
    } cases[] = {
        {"", ""},
        {"588.995", "588.995"},
        {"Sód (Na)", "Sód (Na)"},
        {"a, b", "\"a, b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nrows", "\"two\nrows\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"tab\there", "tab\there"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(view::CsvField(QString::fromUtf8(c.field)), QString::fromUtf8(c.written))
            << c.field;
    }
}

}  // namespace
