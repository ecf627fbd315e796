/*
 * Checks the texts the program copies out of its picture and line lists. PictureCaption and
 * AxisWords describe the element, the ticked stages, the view range and the axis. ListedLine and
 * ListedLines pick which catalogue records enter the list, agreeing with the drawn columns, and
 * give each wavelength in the view's unit. LineTable and FoundLinesTable turn lines into
 * tab-separated text with the chosen decimal separator and into comma-separated values with a
 * point. ViewRangeText, LineListCopiedText and CsvField format the smaller pieces.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalog/Record.h"
#include "render/Picture.h"
#include "render/Spectrum.h"
#include "support/Records.h"
#include "view/CopyTexts.h"
#include "view/LineSearch.h"

namespace {

using catalog::TCatalogRecord;

// One record as the file holds it: blanks, with the fields right-aligned.
TCatalogRecord Record(char stage, const char* angstroms, const char* intensity,
                      const char* codes = "    ", char medium = 'A') {
    return testing_support::CatalogueRecord(stage, angstroms, intensity, codes, medium);
}

// Builds settings for a 632-pixel view and picks the unit suffix that matches the unit flag.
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
                    ",", "Sód (Na) I — 588,5–590,1 nm, oś log10"},
        CaptionCase{"ZoomedRoundedAsTheScaleLabels",
                    Settings(11, kFirst, 584.430379746835, 604.683544303797), ",",
                    "Sód (Na) I — 584–605 nm, oś liniowa"},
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
    // The log switch decides first: off gives a linear axis whatever the kind, and when it is on,
    // kind 1 is log10 and kind 2 is ln.
    EXPECT_EQ(view::AxisWords({380, 780, 632, false, 1}), QString::fromUtf8("oś liniowa"));
    EXPECT_EQ(view::AxisWords({380, 780, 632, true, 1}), QString::fromUtf8("oś log10"));
    EXPECT_EQ(view::AxisWords({380, 780, 632, true, 2}), QString::fromUtf8("oś ln"));
}

// Records hold ångströms; the expected wavelength is in the view's unit, so 5889.95 Å is listed as
// 588.995 nm.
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
    // A value comes back only for a record the picture would show; stage, medium and codes carry
    // over unchanged from the record.
    const auto line = view::ListedLine(c.record, c.settings);
    ASSERT_EQ(line.has_value(), c.listed);
    if (!line) return;
    EXPECT_DOUBLE_EQ(line->Wavelength, c.wavelength);
    EXPECT_EQ(line->Intensity, c.intensity);
    EXPECT_EQ(line->Stage, c.record.Stage());
    EXPECT_EQ(line->Medium, c.record.Medium());
    EXPECT_EQ(line->Codes, c.record.Codes());
}

// Both view ends are excluded: 3800 Å is exactly the 380 nm lower end and is not listed. A blank
// stage is never listed even with every stage ticked, an empty wavelength is never listed, and an
// intensity of 0.5 is kept as the catalogue gives it.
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
                    ListedCase{"WeakIntensityAsTheCatalogueGivesIt", Record('1', "5000", "0.5"),
                               Settings(11, kFirst, 380, 780), true, 500, 0.5},
                    ListedCase{"NoWavelength", Record('1', "", "5"), Settings(11, kFirst, 380, 780),
                               false, 0, 0}),
    [](const testing::TestParamInfo<ListedCase>& p) { return p.param.name; });

TEST(ListedLines, KeepTheCatalogueOrder) {
    const std::vector<TCatalogRecord> records = {
        Record('1', "3302.37", "90"), Record('1', "5895.924", "500"), Record('2', "5000", "5"),
        Record('1', "5889.95", "1000")};
    // 3302.37 Å falls below 380 nm and the stage-2 record is not ticked; the two kept lines stay
    // in file order, with 589.5924 before the shorter 588.995.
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
    // Only the text follows the comma separator. The comma-separated values keep a point, end rows
    // with CR LF and quote descriptions that contain commas. Medium A reads as air and V as
    // vacuum, and 588.995 gains a Fraunhofer D2 label after its code words.
    const view::TLineTable table = view::LineTable(11, lines, false, QStringLiteral(","));
    EXPECT_EQ(table.Text,
              QString::fromUtf8(
                  "pierwiastek\tstopień jonizacji\tdługość fali (nm)\tośrodek\tnatężenie "
                  "względne\topis\n"
                  "Sód (Na)\tI\t588,995\tpowietrze\t1000\tzaburzona przez bliską linię, D2 (linia "
                  "Fraunhofera)\n"
                  "Sód (Na)\tII\t500,05\tpróżnia\t2,5\tzaburzona przez bliską linię, rozmyta\n"
                  "Sód (Na)\tI\t400\tpowietrze\t3\t\n"));
    EXPECT_EQ(table.Csv,
              QString::fromUtf8(
                  "pierwiastek,stopień jonizacji,długość fali (nm),ośrodek,natężenie względne,"
                  "opis\r\n"
                  "Sód (Na),I,588.995,powietrze,1000,\"zaburzona przez bliską linię, D2 (linia "
                  "Fraunhofera)\"\r\n"
                  "Sód (Na),II,500.05,próżnia,2.5,\"zaburzona przez bliską linię, rozmyta\"\r\n"
                  "Sód (Na),I,400,powietrze,3,\r\n"));
}

TEST(LineTable, NamesPersistentLinesAndSpellsTheCodesInPolish) {
    TCatalogRecord persistent = Record('1', "5889.95", "1000", " R  ");
    // The persistent mark is written straight into the record bytes; its words come first in the
    // description, before the code words and the Fraunhofer label.
    persistent.bytes[TCatalogRecord::kPersistent] = TCatalogRecord::kPersistentMark;
    TCatalogRecord plain = Record('1', "4000", "3", " BW ");
    std::vector<view::TListedLine> lines;
    for (const TCatalogRecord& record : {persistent, plain}) {
        lines.push_back(*view::ListedLine(record, Settings(11, kAll, 380, 780)));
    }
    EXPECT_TRUE(lines[0].Persistent);
    EXPECT_FALSE(lines[1].Persistent);
    const view::TLineTable table = view::LineTable(11, lines, false, QStringLiteral("."));
    EXPECT_TRUE(table.Text.contains(
        QString::fromUtf8("\tpowietrze\t1000\tlinia trwała, łatwo odwracalna, D2 (linia "
                          "Fraunhofera)\n")));
    EXPECT_TRUE(table.Text.contains(QString::fromUtf8("\t3\tgłowica pasma, szeroka\n")));
    EXPECT_TRUE(
        table.Csv.contains(QString::fromUtf8(",1000,\"linia trwała, łatwo odwracalna, D2 (linia "
                                             "Fraunhofera)\"\r\n")));
}

TEST(LineTable, NamesTheUnitInTheHeaderAndWritesAnEmptyListAsTheHeaderAlone) {
    // A true unit flag puts Å in the header; with no lines, only the header row is written.
    const view::TLineTable table = view::LineTable(26, {}, true, QStringLiteral("."));
    EXPECT_EQ(table.Text, QString::fromUtf8("pierwiastek\tstopień jonizacji\tdługość fali (Å)\t"
                                            "ośrodek\tnatężenie względne\topis\n"));
    EXPECT_EQ(table.Csv, QString::fromUtf8("pierwiastek,stopień jonizacji,długość fali (Å),"
                                           "ośrodek,natężenie względne,opis\r\n"));
}

TEST(ViewRangeText, RoundsBothEndsToTheDecimalsOfTheScalesLabels) {
    struct Case {
        double lo, hi;
        const char* text;
    };
    const Case cases[] = {
        {380, 780, "380–780"},
        {584.430379746835, 604.683544303797, "584–605"},
        {588.5, 590.125, "588.5–590.1"},
        {589.0123456, 589.4987654, "589.01–589.5"},  // a span of 0.49: two decimals
        {589.29, 589.31, "589.29–589.31"},
        {5844.30379746835, 6046.83544303797, "5844–6047"},
        {0.5, 0.6, "0.5–0.6"},
        {-1.26, 1.24, "-1.3–1.2"},  // half away from zero
        {2, 1e16, "2–1E16"},
        {589.3, 589.3, "589.3–589.3"},  // no span: as they are
        {600, 500, "600–500"},
    };
    // The decimals follow the span, as on the scale labels: a span of about 20 gives none
    // (584–605), a span of 1.6 gives one and 0.49 gives two. Equal ends and reversed ends print as
    // given.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(view::ViewRangeText(c.lo, c.hi, QStringLiteral(".")), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(view::ViewRangeText(588.5, 590.125, QStringLiteral(",")),
              QString::fromUtf8("588,5–590,1"));
    // Never the same text for two different ends.
    for (double lo = 100.0; lo < 900.0; lo += 37.3) {
        for (double span = 1e-6; span < 1e4; span *= 1.7) {
            const QString text = view::ViewRangeText(lo, lo + span, QStringLiteral("."));
            const QStringList ends = text.split(QString::fromUtf8("–"));
            ASSERT_EQ(ends.size(), 2);
            EXPECT_NE(ends[0], ends[1]) << lo << " + " << span;
        }
    }
}

// Builds a found line directly, with the ångström wavelength set to ten times the nanometre one.
view::TFoundLine Found(int z, char stage, double nm, char medium, double intensity, double distance,
                       const char* codes, bool persistent) {
    view::TFoundLine line;
    line.Element = z;
    line.Stage = stage;
    line.Wavelength = nm;
    line.WavelengthAngstroms = nm * 10;
    line.Medium = medium;
    line.Intensity = intensity;
    line.Distance = distance;
    line.Codes = codes;
    line.Persistent = persistent;
    return line;
}

TEST(FoundLinesTable, AllSevenColumnsAsTextAndCommaSeparatedValues) {
    const std::vector<view::TFoundLine> lines = {
        Found(11, '1', 589.5924, 'A', 500, 0.2924, "    ", true),
        Found(18, '4', 162.68, 'V', 0.5, 0.012, " HC ", false),
    };
    // The two flags choose ångströms and whether a header row is written. Intensity keeps its own
    // decimals, while the distance shows five decimals in nanometres here and four in ångströms
    // below.
    const view::TLineTable table = view::FoundLinesTable(lines, false, true, QStringLiteral(","));
    EXPECT_EQ(table.Text,
              QString::fromUtf8("pierwiastek\tstopień jonizacji\tdługość fali (nm)\tośrodek\t"
                                "natężenie względne\todległość (nm)\topis\n"
                                "Sód (Na)\tI\t589,5924\tpowietrze\t500\t0,29240\tlinia trwała, "
                                "D1 (linia Fraunhofera)\n"
                                "Argon (Ar)\tIV\t162,68\tpróżnia\t0,5\t0,01200\trozmyta, "
                                "złożona\n"));
    EXPECT_EQ(table.Csv, QString::fromUtf8(
                             "pierwiastek,stopień jonizacji,długość fali (nm),ośrodek,"
                             "natężenie względne,odległość (nm),opis\r\n"
                             "Sód (Na),I,589.5924,powietrze,500,0.29240,\"linia trwała, "
                             "D1 (linia Fraunhofera)\"\r\n"
                             "Argon (Ar),IV,162.68,próżnia,0.5,0.01200,\"rozmyta, złożona\"\r\n"));
    // The selected rows alone, in ångströms.
    std::vector<view::TFoundLine> inAngstroms = {lines[1]};
    inAngstroms[0].Wavelength = 1626.8;
    // The distance is given in ångströms by hand: 0.12 prints as 0.1200.
    inAngstroms[0].Distance = 0.12;
    const view::TLineTable rows =
        view::FoundLinesTable(inAngstroms, true, false, QStringLiteral("."));
    EXPECT_EQ(rows.Text, QString::fromUtf8("Argon (Ar)\tIV\t1626.8\tpróżnia\t0.5\t0.1200\t"
                                           "rozmyta, złożona\n"));
    EXPECT_EQ(rows.Csv, QString::fromUtf8(
                            "Argon (Ar),IV,1626.8,próżnia,0.5,0.1200,\"rozmyta, złożona\"\r\n"));
    // Without a header, an empty list gives empty text; with a header, it gives just the header
    // row.
    EXPECT_TRUE(view::FoundLinesTable({}, true, false, QStringLiteral(".")).Text.isEmpty());
    EXPECT_EQ(view::FoundLinesTable({}, true, true, QStringLiteral(".")).Text,
              QString::fromUtf8("pierwiastek\tstopień jonizacji\tdługość fali (Å)\tośrodek\t"
                                "natężenie względne\todległość (Å)\topis\n"));
}

TEST(LineListCopy, SaysWhenThereIsNothingToCopy) {
    // A positive count names the lines copied, while zero gives the nothing-to-copy message.
    EXPECT_EQ(view::LineListCopiedText(18),
              QString::fromUtf8("Listę 18 linii skopiowano do schowka."));
    EXPECT_EQ(
        view::LineListCopiedText(0),
        QString::fromUtf8("Brak linii do skopiowania: w tym zakresie nie widać żadnej linii."));
    render::ColumnTable columns{};
    EXPECT_FALSE(view::AnyLineShown(columns));
    columns[631].Count = 1;  // a count alone is no line
    EXPECT_FALSE(view::AnyLineShown(columns));
    // Only a positive intensity sum makes a column count as a shown line.
    columns[631].IntensitySum = 1;
    EXPECT_TRUE(view::AnyLineShown(columns));
    // The same as the list: a picture of a weak line still shows it.
    render::ColumnTable drawn{};
    const std::vector<TCatalogRecord> weak = {Record('1', "5000", "0.5")};
    const render::TPictureSettings settings = Settings(11, kFirst, 380, 780);
    // A weak 500 nm line both draws a column and enters the list, so the picture and the list
    // agree.
    render::AccumulateColumns(drawn, weak, settings.View, settings.Stages, false);
    EXPECT_TRUE(view::AnyLineShown(drawn));
    EXPECT_EQ(view::ListedLines(weak, settings).size(), 1u);
    // Accumulating again into the same table with a 510–780 nm view leaves no line shown, so
    // AccumulateColumns must start from a cleared table; the list for that view is empty as well.
    render::AccumulateColumns(drawn, weak, {510, 780, 632, false, 1}, settings.Stages, false);
    EXPECT_FALSE(view::AnyLineShown(drawn));
    EXPECT_TRUE(view::ListedLines(weak, Settings(11, kFirst, 510, 780)).empty());
}

TEST(CsvField, QuotesOnlyWhatNeedsIt) {
    // Quotes are added only for commas, double quotes, line feeds and carriage returns, with inner
    // quotes doubled; tabs and empty fields pass through unchanged.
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
