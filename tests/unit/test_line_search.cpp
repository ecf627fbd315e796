/*
 * Checks the search for catalogue lines near a typed wavelength, and the texts and orders a
 * results table is built from. Records are made with Line and queries with Query, then passed to
 * view::FindLines, whose nearest-first list feeds RankByRelevance, SortFoundLines and
 * FoundLineTexts; Found turns a list into comparable strings. Other cases cover reading a typed
 * number, the view around a chosen line, stage and element names, the count sentence and the
 * spelled-out codes. Lines hold wavelengths in ångströms, while a query may be in nanometres or
 * ångströms.
 */
#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "catalog/Record.h"
#include "support/Records.h"
#include "view/Inspector.h"
#include "view/LineSearch.h"

namespace {

using catalog::TCatalogRecord;
using view::TElementRecord;
using view::TFieldProblem;
using view::TFoundLine;

// One record of element `z` as the file holds it: blanks, with the fields right-aligned.
TElementRecord Line(int z, char stage, const char* angstroms, const char* intensity,
                    const char* codes = "    ", char medium = 'A') {
    // The last argument is the units digit of z as a character, so element 11 passes '1' and
    // element 26 passes '6'.
    return {z, testing_support::CatalogueRecord(stage, angstroms, intensity, codes, medium,
                                                static_cast<char>('0' + z % 10))};
}

// Stages.Ticked[i] selects stage '1' + i: the neutral-only case below ticks index 0 and gets only
// stage '1' lines. Wavelength and Tolerance are in nanometres unless angstroms is set, so
// Query(587.56, 0.5) reaches 5 Å either side of 5875.6 Å.
view::TLineQuery Query(double wavelength, double tolerance, bool angstroms = false,
                       std::array<bool, 5> stages = {true, true, true, true, true}) {
    view::TLineQuery query;
    query.Wavelength = wavelength;
    query.Tolerance = tolerance;
    query.Angstroms = angstroms;
    query.Stages.Ticked = stages;
    return query;
}

// A few lines around the yellow: sodium's D lines, helium's D3 and neighbours of every stage.
const std::vector<TElementRecord> kYellow = {
    Line(2, '1', "5875.6148", "500", " P  "),  // He I, the D3 line
    Line(2, '1', "5875.6404", "250", " P  "),  // He I
    Line(2, '1', "5875.9663", "120", " P  "),  // He I
    Line(11, '1', "5889.95", "1000", " P  "),  // Na I, D2
    Line(11, '1', "5895.924", "500", " P  "),  // Na I, D1
    Line(26, '3', "5876.26", "970"),           // Fe III
    Line(36, '1', "5870.916", "500", " P  "),  // Kr I
    Line(61, '3', "5875.31", "200"),           // Pm III
    Line(80, '2', "5871.279", "12"),           // Hg II
};

std::vector<std::string> Found(const std::vector<TFoundLine>& lines) {
    std::vector<std::string> out;
    for (const TFoundLine& line : lines) {
        char text[64];
        std::snprintf(text, sizeof text, "%d %c %.4f", line.Element, line.Stage,
                      line.WavelengthAngstroms);
        out.emplace_back(text);
    }
    return out;
}

TEST(LineSearch, KeepsTheLinesWithinTheToleranceNearestFirst) {
    struct Case {
        const char* name;
        view::TLineQuery query;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"helium's D3, neutral only",
         Query(587.56, 0.5, false, {true, false, false, false, false}),
         {"2 1 5875.6148", "2 1 5875.6404", "2 1 5875.9663", "36 1 5870.9160"}},
        {"helium's D3, all stages",
         Query(587.56, 0.5),
         {"2 1 5875.6148", "2 1 5875.6404", "61 3 5875.3100", "2 1 5875.9663", "26 3 5876.2600",
          "80 2 5871.2790", "36 1 5870.9160"}},
        {"sodium's D lines", Query(589.3, 0.5), {"11 1 5895.9240", "11 1 5889.9500"}},
        {"in angstroms", Query(5893.0, 5.0, true), {"11 1 5895.9240", "11 1 5889.9500"}},
        {"a tolerance that takes them all, ionised only",
         Query(587.0, 3.0, false, {false, true, true, false, false}),
         {"80 2 5871.2790", "61 3 5875.3100", "26 3 5876.2600"}},
        {"nothing near", Query(500.0, 1.0), {}},
    };
    // All cases share one assertion, so the trace carries the case name into any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Found(view::FindLines(c.query, kYellow)), c.expected);
    }
}

// Around 5005 Å with 5 Å, both 5000 and 5010 lie exactly at the tolerance and are kept while
// 5010.0001 is dropped, so the bound is inclusive; the two kept tie in distance and intensity and
// stay in record order.
TEST(LineSearch, TheEdgeOfTheToleranceIsInside) {
    const std::vector<TElementRecord> records = {
        Line(1, '1', "5000", "1"), Line(1, '1', "5010", "1"), Line(1, '1', "5010.0001", "1")};
    EXPECT_EQ(Found(view::FindLines(Query(5005.0, 5.0, true), records)),
              (std::vector<std::string>{"1 1 5000.0000", "1 1 5010.0000"}));
}

// At 5000 Å the line of intensity 0 has distance 0 and comes first; the four at distance 10 order
// by intensity, 30 before 10, and within each intensity by record order, so 6 precedes 8 and 5
// precedes 7, whichever side of the centre they lie.
TEST(LineSearch, EqualDistancesGoByIntensityThenFileOrder) {
    const std::vector<TElementRecord> records = {
        Line(5, '1', "4990", "10"), Line(6, '2', "5010", "30"), Line(7, '1', "5010", "10"),
        Line(8, '1', "4990", "30"), Line(9, '1', "5000", "0"),
    };
    const std::vector<TFoundLine> lines = view::FindLines(Query(5000.0, 10.0, true), records);
    EXPECT_EQ(Found(lines),
              (std::vector<std::string>{"9 1 5000.0000", "6 2 5010.0000", "8 1 4990.0000",
                                        "5 1 4990.0000", "7 1 5010.0000"}));
    // The catalogue's intensity, even under 1: only the picture's sums count such a line as 1.
    EXPECT_EQ(lines[0].Intensity, 0.0);
}

// Wavelength must equal the catalogue's ångströms times 0.1 done in long double and rounded to
// double, exactly; Distance is in the query's unit, here 486.135 − 486.1 = 0.035 nm; Medium and
// the four code characters come through unchanged.
TEST(LineSearch, KeepsWhatTheTableShows) {
    const std::vector<TFoundLine> lines =
        view::FindLines(Query(486.1, 0.1), {Line(1, '1', "4861.35", "80", " HD ", 'V')});
    ASSERT_EQ(lines.size(), 1u);
    const TFoundLine& line = lines[0];
    EXPECT_EQ(line.Element, 1);
    EXPECT_EQ(line.Stage, '1');
    EXPECT_EQ(line.Wavelength, static_cast<double>(4861.35 * 0.1L));
    EXPECT_EQ(line.WavelengthAngstroms, 4861.35);
    EXPECT_EQ(line.Medium, 'V');
    EXPECT_EQ(line.Intensity, 80.0);
    EXPECT_NEAR(line.Distance, 0.035, 1e-9);
    EXPECT_EQ(line.Codes, " HD ");
}

// The second query shows that the stage '0' and stage ' ' records at 5000 Å are not matched even
// at distance 0, and an infinite wavelength never falls inside a finite tolerance; so the single
// match under 1e300 is the empty wavelength read as 0, 5000 Å away, which a 10 Å tolerance drops.
TEST(LineSearch, PassesRecordsOfNoStageAndFieldsThatAreNoNumber) {
    const std::vector<TElementRecord> records = {
        Line(1, '0', "5000", "10"),  // a placeholder of an element without lines
        Line(1, ' ', "5000", "10"), Line(1, '1', "", "10"),  // reads as 0
        Line(1, '1', "1e999", "10"),                         // infinite
    };
    EXPECT_TRUE(view::FindLines(Query(5000.0, 1e300, true), records).size() == 1u);
    EXPECT_EQ(view::FindLines(Query(5000.0, 10.0, true), records).size(), 0u);
}

TEST(LineSearch, ReadsTheTypedNumbers) {
    struct Case {
        const char* text;
        const char* separator;
        bool zeroAllowed;
        TFieldProblem problem;
        double value;
    };
    // With "," as separator either '.' or ',' marks the decimals, with "." only '.'; surrounding
    // spaces are trimmed, exponents, a leading '+' and a bare leading or trailing point are
    // accepted, and grouping, infinities, NaN, overflow and hexadecimal are NotANumber with value
    // 0. A negative keeps its value; zero is a problem only when zeroAllowed is false.
    const Case cases[] = {
        {"587.56", ",", true, TFieldProblem::None, 587.56},
        {"587,56", ",", true, TFieldProblem::None, 587.56},
        {" 587,56 ", ",", true, TFieldProblem::None, 587.56},
        {"587.56", ".", true, TFieldProblem::None, 587.56},
        {"587,56", ".", true, TFieldProblem::NotANumber, 0.0},
        {"5.8756e2", ".", true, TFieldProblem::None, 587.56},
        {"+5", ".", true, TFieldProblem::None, 5.0},
        {".5", ",", false, TFieldProblem::None, 0.5},
        {"5.", ".", false, TFieldProblem::None, 5.0},
        {"", ",", true, TFieldProblem::Empty, 0.0},
        {"   ", ",", true, TFieldProblem::Empty, 0.0},
        {"abc", ",", true, TFieldProblem::NotANumber, 0.0},
        {"587x", ",", true, TFieldProblem::NotANumber, 0.0},
        {"1 000", ",", true, TFieldProblem::NotANumber, 0.0},
        {"1,000.5", ",", true, TFieldProblem::NotANumber, 0.0},
        {"inf", ".", true, TFieldProblem::NotANumber, 0.0},
        {"nan", ".", true, TFieldProblem::NotANumber, 0.0},
        {"1e999", ".", true, TFieldProblem::NotANumber, 0.0},
        {"0x10", ".", true, TFieldProblem::NotANumber, 0.0},
        {"-5", ",", true, TFieldProblem::Negative, -5.0},
        {"-0,5", ",", false, TFieldProblem::Negative, -0.5},
        {"0", ",", true, TFieldProblem::None, 0.0},
        {"0", ",", false, TFieldProblem::Zero, 0.0},
        {"0,000", ",", false, TFieldProblem::Zero, 0.0},
        {"-0", ",", false, TFieldProblem::Zero, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" with \"" + c.separator + "\"");
        const view::TFieldNumber number = view::ReadFieldNumber(
            QString::fromUtf8(c.text), QString::fromUtf8(c.separator), c.zeroAllowed);
        EXPECT_EQ(number.Problem, c.problem);
        EXPECT_EQ(number.Value, c.value);
        // No result may be negative zero: "-0" has to come back as Zero holding +0.
        EXPECT_FALSE(std::signbit(number.Value) && number.Value == 0.0);
    }
}

TEST(LineSearch, TheViewAroundALineKeepsToTheFullRange) {
    struct Case {
        const char* name;
        double centre, half;
        double lo, hi;
    };
    view::TNavigationView view;
    view.ViewLo = 380.0;
    view.ViewHi = 780.0;
    view.FullLo = 50.0;
    view.FullHi = 600.0;
    view.SpectrumMode = true;
    // Each range is centre ± half cut to FullLo..FullHi without shifting, so 599.5 ± 1 ends at
    // 600.0 and keeps its lower edge at 598.5. A half below 0.00025 is widened to 0.00025. A
    // centre beyond the full range, or NaN, returns the current view unchanged, even though
    // 380..780 itself reaches past FullHi.
    const Case cases[] = {
        {"inside", 587.56148, 1.0, 586.56148, 588.56148},
        {"against the upper end", 599.5, 1.0, 598.5, 600.0},
        {"against the lower end", 50.2, 1.0, 50.0, 51.2},
        {"narrower than a selection may be", 500.0, 0.0001, 500.0 - 0.00025, 500.0 + 0.00025},
        {"wholly outside: the view stays", 700.0, 1.0, 380.0, 780.0},
        {"not a number: the view stays", std::numeric_limits<double>::quiet_NaN(), 1.0, 380.0,
         780.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const view::TRange range = view::ViewAroundLine(view, c.centre, c.half);
        EXPECT_DOUBLE_EQ(range.Lo, c.lo);
        EXPECT_DOUBLE_EQ(range.Hi, c.hi);
    }
}

TEST(LineSearch, WritesTheRowsTexts) {
    const std::vector<TFoundLine> lines =
        view::FindLines(Query(587.56, 2.0), {Line(2, '1', "5875.6148", "500", " P  "),
                                             Line(11, '5', "5889.95", "1000", " HB ", 'V'),
                                             Line(26, '2', "5876.26", "0.5", "h  H")});
    // Nearest first at 587.56 nm: He at 0.00148 nm is row 0, Fe at 0.066 nm row 1 and Na at 1.435
    // nm row 2, which the row numbers below rely on.
    ASSERT_EQ(lines.size(), 3u);
    struct Case {
        std::size_t row;
        bool angstroms;
        const char* separator;
        std::vector<QString> texts;
    };
    // In nanometres the wavelength keeps every catalogue digit shifted one place (5875.6148 Å
    // gives 587.56148) and the distance shows five decimals; the separator replaces the decimal
    // point in wavelength, intensity and distance. Stage '5' reads as V, and "h  H" gives no
    // notes, neither of its middle characters being a code.
    const Case cases[] = {
        {0,
         false,
         ".",
         {"Hel (He)", "I", "587.56148 nm", "powietrze", "500", "0.00148 nm",
          "zaburzona przez bliską linię, D3 (linia Fraunhofera)"}},
        {0,
         false,
         ",",
         {"Hel (He)", "I", "587,56148 nm", "powietrze", "500", "0,00148 nm",
          "zaburzona przez bliską linię, D3 (linia Fraunhofera)"}},
        {2,
         false,
         ".",
         {"Sód (Na)", "V", "588.995 nm", QString::fromUtf8("próżnia"), "1000", "1.43500 nm",
          "rozmyta, głowica pasma"}},
        {1,
         false,
         ".",
         {QString::fromUtf8("Żelazo (Fe)"), "II", "587.626 nm", "powietrze", "0.5", "0.06600 nm",
          ""}},
        {1,
         false,
         ",",
         {QString::fromUtf8("Żelazo (Fe)"), "II", "587,626 nm", "powietrze", "0,5", "0,06600 nm",
          ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const view::TFoundLineTexts texts =
            view::FoundLineTexts(lines[c.row], c.angstroms, QString::fromUtf8(c.separator));
        EXPECT_EQ(texts.Element, c.texts[0]);
        EXPECT_EQ(texts.Stage, c.texts[1]);
        EXPECT_EQ(texts.Wavelength, c.texts[2]);
        EXPECT_EQ(texts.Medium, c.texts[3]);
        EXPECT_EQ(texts.Intensity, c.texts[4]);
        EXPECT_EQ(texts.Distance, c.texts[5]);
        EXPECT_EQ(texts.Codes, c.texts[6]);
    }
    // In ångströms the wavelength is the catalogue's own text with Å, and the distance from 5875.6
    // shows four decimals: 0.0148.
    const std::vector<TFoundLine> inAngstroms =
        view::FindLines(Query(5875.6, 1.0, true), {Line(2, '1', "5875.6148", "500", " P  ")});
    const view::TFoundLineTexts texts =
        view::FoundLineTexts(inAngstroms.at(0), true, QStringLiteral("."));
    EXPECT_EQ(texts.Wavelength, QString::fromUtf8("5875.6148 Å"));
    EXPECT_EQ(texts.Distance, QString::fromUtf8("0.0148 Å"));
}

TEST(LineSearch, NamesPersistentLines) {
    TElementRecord sodium = Line(11, '1', "5889.95", "1000", " H  ");
    // Setting the persistent byte makes Persistent true and puts the persistent-line phrase ahead
    // of the code words and the Fraunhofer name; the second line has blank codes, so only its name
    // D1 is left.
    sodium.Record.bytes[TCatalogRecord::kPersistent] = TCatalogRecord::kPersistentMark;
    const std::vector<TFoundLine> lines =
        view::FindLines(Query(589.0, 1.0), {sodium, Line(11, '1', "5895.924", "500")});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].Persistent);
    EXPECT_FALSE(lines[1].Persistent);
    EXPECT_EQ(view::FoundLineTexts(lines[0], false, QStringLiteral(".")).Codes,
              QString::fromUtf8("linia trwała, rozmyta, D2 (linia Fraunhofera)"));
    EXPECT_EQ(view::FoundLineTexts(lines[1], false, QStringLiteral(".")).Codes,
              QString::fromUtf8("D1 (linia Fraunhofera)"));
}

// A record marked as a persistent line.
TElementRecord Persistent(TElementRecord line) {
    // The record is taken by value, so the caller's copy stays unmarked.
    line.Record.bytes[TCatalogRecord::kPersistent] = TCatalogRecord::kPersistentMark;
    return line;
}

TEST(LineSearch, MeasuresEachLineAgainstTheStrongestOfItsElementAndStage) {
    // Strength is intensity over the greatest intensity of the same element and stage among all
    // records of ticked stages, including those outside the tolerance: Na I 500/1000 = 0.5, Na II
    // 4/8 = 0.5. A group whose greatest is 0 gives 0, an infinite greatest gives 1 to itself and 0
    // to the rest, and a negative intensity gives 0.
    const std::vector<TElementRecord> records = {
        Line(11, '1', "3302.37", "90"),    // far off, but the strongest of Na I is 1000
        Line(11, '1', "5889.95", "1000"),  // Na I
        Line(11, '1', "5895.924", "500"),  // Na I
        Line(11, '2', "5890.5", "4"),      // Na II: its own scale
        Line(11, '2', "9000", "8"),        // Na II, far off
        Line(26, '3', "5891.91", "0"),     // Fe III with no positive intensity at all
        Line(12, '1', "5893", "1e999"),    // an infinity is the strongest of its kind
        Line(12, '1', "5893.5", "7"),     Line(13, '1', "5894", "-3"),  // a negative field
    };
    std::vector<TFoundLine> lines = view::FindLines(Query(589.3, 1.0), records);
    ASSERT_EQ(lines.size(), 7u);
    const auto strength = [&lines](int z, double angstroms) {
        for (const TFoundLine& line : lines) {
            if (line.Element == z && line.WavelengthAngstroms == angstroms) return line.Strength;
        }
        ADD_FAILURE() << z << ' ' << angstroms << " not found";
        return -1.0;
    };
    EXPECT_EQ(strength(11, 5889.95), 1.0);
    EXPECT_EQ(strength(11, 5895.924), 0.5);
    EXPECT_EQ(strength(11, 5890.5), 0.5);
    EXPECT_EQ(strength(26, 5891.91), 0.0);
    EXPECT_EQ(strength(12, 5893.0), 1.0);
    EXPECT_EQ(strength(12, 5893.5), 0.0);
    EXPECT_EQ(strength(13, 5894.0), 0.0);

    // Only ticked stages are searched, and only they are measured.
    lines = view::FindLines(Query(589.3, 1.0, false, {false, true, false, false, false}), records);
    // With only stage 2 ticked, the Na II line at 5890.5 is the one match and still scores 4/8
    // against the far Na II line at 9000.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Strength, 0.5);
}

TEST(LineSearch, RelevanceCountsPersistenceStrengthAndTheNeutralAtom) {
    struct Case {
        bool persistent;
        double strength;
        char stage;
        int relevance;
    };
    // The cases fit this scoring: a persistent line scores 6, otherwise a strength of at least 0.1
    // scores 4 and at least 0.01 scores 2, and stage '1' adds 1; so 0.0999 neutral is 2 + 1 = 3
    // and 0.0099 neutral is 0 + 1 = 1.
    const Case cases[] = {
        {true, 0.001, '1', 7}, {true, 1.0, '2', 6},     {false, 1.0, '1', 5},
        {false, 0.1, '1', 5},  {false, 0.1, '3', 4},    {false, 0.0999, '1', 3},
        {false, 0.01, '5', 2}, {false, 0.0099, '1', 1}, {false, 0.0, '2', 0},
    };
    for (const Case& c : cases) {
        TFoundLine line;
        line.Persistent = c.persistent;
        line.Strength = c.strength;
        line.Stage = c.stage;
        EXPECT_EQ(view::Relevance(line), c.relevance)
            << c.persistent << ' ' << c.strength << ' ' << c.stage;
    }
}

TEST(LineSearch, RanksTheLinesALampShowsFirst) {
    // Around sodium's D lines: an ion's persistent line nearer than both, strong ionic lines
    // nearer still, weak neutral lines.
    const std::vector<TElementRecord> records = {
        Persistent(Line(11, '1', "5889.95", "1000")),   // Na I D2
        Persistent(Line(11, '1', "5895.924", "500")),   // Na I D1
        Persistent(Line(32, '2', "5893.389", "1000")),  // Ge II
        Line(54, '2', "5893.29", "100"),
        Line(54, '2', "4603", "1000"),  // Xe II, a tenth
        Line(54, '1', "5894.99", "10"),
        Line(54, '1', "8231", "1000"),  // Xe I, a hundredth
        Line(26, '3', "5891.91", "2800"),
        Line(26, '3', "1000", "500000"),  // Fe III, weak
        Line(82, '1', "5895.624", "6"),
        Line(82, '1', "4057", "2000"),  // Pb I, weak
    };
    // Distances from 5893 Å: Xe II 0.71, Ge II 0.889, Fe III 1.09, Xe I 1.99, Pb I 2.324, Na D1
    // 2.624, Na D2 3.35.
    const std::vector<TFoundLine> nearest = view::FindLines(Query(589.3, 0.5), records);
    EXPECT_EQ(Found(nearest),
              (std::vector<std::string>{"54 2 5893.2900", "32 2 5893.3890", "26 3 5891.9100",
                                        "54 1 5894.9900", "82 1 5895.6240", "11 1 5895.9240",
                                        "11 1 5889.9500"}));
    EXPECT_EQ(Found(view::RankByRelevance(nearest)),
              (std::vector<std::string>{"11 1 5895.9240", "11 1 5889.9500", "32 2 5893.3890",
                                        "54 2 5893.2900", "54 1 5894.9900", "82 1 5895.6240",
                                        "26 3 5891.9100"}));
    // Equal relevance and distance: the more intense first, then the order given.
    std::vector<TFoundLine> ties(3);
    ties[0].Intensity = 5;
    ties[0].Element = 1;
    ties[1].Intensity = 9;
    ties[1].Element = 2;
    ties[2].Intensity = 5;
    ties[2].Element = 3;
    // All three default lines tie on relevance and distance, so intensity 9 leads and the two
    // fives keep elements 1 then 3.
    const std::vector<TFoundLine> ranked = view::RankByRelevance(ties);
    EXPECT_EQ(ranked[0].Element, 2);
    EXPECT_EQ(ranked[1].Element, 1);
    EXPECT_EQ(ranked[2].Element, 3);
}

TEST(LineSearch, SortsByTheColumnAClickAsksFor) {
    using view::TFoundColumn;
    std::vector<TElementRecord> records = {
        Line(26, '2', "5891.2", "40", "    ", 'V'),
        Persistent(Line(11, '1', "5889.95", "1000")),
        Line(11, '1', "5895.924", "500", " H  "),
        Line(2, '3', "5893.1", "0.5", " C  "),
    };
    // Nearest first at 5893 Å these are He III (0.1), Fe II (1.8), Na 5895.924 (2.924) and Na
    // 5889.95 (3.05); this order breaks the ties below.
    const std::vector<TFoundLine> lines = view::FindLines(Query(589.3, 0.5), records);
    struct Case {
        TFoundColumn column;
        bool descending;
        std::vector<std::string> expected;
    };
    // Equal keys keep that input order in both directions: the two Na lines stay 5895.924 before
    // 5889.95 whether Element ascends or descends, so descending reverses only the key comparison.
    // Medium sorts 'A' before 'V'.
    const Case cases[] = {
        {TFoundColumn::Element,
         false,
         {"2 3 5893.1000", "11 1 5895.9240", "11 1 5889.9500", "26 2 5891.2000"}},
        {TFoundColumn::Element,
         true,
         {"26 2 5891.2000", "11 1 5895.9240", "11 1 5889.9500", "2 3 5893.1000"}},
        {TFoundColumn::Stage,
         false,
         {"11 1 5895.9240", "11 1 5889.9500", "26 2 5891.2000", "2 3 5893.1000"}},
        {TFoundColumn::Wavelength,
         false,
         {"11 1 5889.9500", "26 2 5891.2000", "2 3 5893.1000", "11 1 5895.9240"}},
        {TFoundColumn::Wavelength,
         true,
         {"11 1 5895.9240", "2 3 5893.1000", "26 2 5891.2000", "11 1 5889.9500"}},
        {TFoundColumn::Medium,
         false,
         {"2 3 5893.1000", "11 1 5895.9240", "11 1 5889.9500", "26 2 5891.2000"}},
        {TFoundColumn::Intensity,
         true,
         {"11 1 5889.9500", "11 1 5895.9240", "26 2 5891.2000", "2 3 5893.1000"}},
        {TFoundColumn::Distance,
         false,
         {"2 3 5893.1000", "26 2 5891.2000", "11 1 5895.9240", "11 1 5889.9500"}},
        // By the notes' text: "", "linia trwała", "rozmyta", "złożona".
        {TFoundColumn::Notes,
         false,
         {"26 2 5891.2000", "11 1 5889.9500", "11 1 5895.9240", "2 3 5893.1000"}},
        {TFoundColumn::Notes,
         true,
         {"2 3 5893.1000", "11 1 5895.9240", "11 1 5889.9500", "26 2 5891.2000"}},
    };
    for (const Case& c : cases) {
        // column * 2 + descending gives each case a distinct number in the failure trace.
        SCOPED_TRACE(static_cast<int>(c.column) * 2 + c.descending);
        EXPECT_EQ(Found(view::SortFoundLines(lines, c.column, c.descending)), c.expected);
    }
}

TEST(LineSearch, NamesStagesElementsAndCounts) {
    // Only '1' to '5' get numerals; '0', ' ' and '6' give an empty text, as elements 0 and 100 do
    // below.
    const std::pair<char, const char*> stages[] = {{'1', "I"},  {'2', "II"}, {'3', "III"},
                                                   {'4', "IV"}, {'5', "V"},  {'0', ""},
                                                   {' ', ""},   {'6', ""}};
    for (const auto& [stage, numeral] : stages) {
        EXPECT_EQ(view::StageNumeral(stage), QString::fromUtf8(numeral)) << stage;
    }
    const std::pair<int, const char*> elements[] = {{1, "Wodór (H)"}, {2, "Hel (He)"},
                                                    {11, "Sód (Na)"}, {99, "Einstein (Es)"},
                                                    {0, ""},          {100, ""}};
    for (const auto& [z, text] : elements) {
        EXPECT_EQ(view::ElementText(z), QString::fromUtf8(text)) << z;
    }
    // The noun follows the number: 1 alone takes one form, numbers ending in 2 to 4 but not 12 to
    // 14 (2, 4, 22, 1004) another, and the rest (5, 12, 14, 111) a third; 0 has its own sentence.
    const std::pair<int, const char*> counts[] = {
        {0, "Nie znaleziono żadnej linii."}, {1, "Znaleziono 1 linię."},
        {2, "Znaleziono 2 linie."},          {4, "Znaleziono 4 linie."},
        {5, "Znaleziono 5 linii."},          {12, "Znaleziono 12 linii."},
        {14, "Znaleziono 14 linii."},        {22, "Znaleziono 22 linie."},
        {111, "Znaleziono 111 linii."},      {1004, "Znaleziono 1004 linie."}};
    for (const auto& [count, text] : counts) {
        EXPECT_EQ(view::FoundCountText(count), QString::fromUtf8(text)) << count;
    }
}

TEST(LineSearch, SpellsTheCodesAsTheInspectorDoes) {
    // Only the two middle characters are read, each on its own: " HH " repeats its word, " DSL"
    // ignores the trailing L, and lowercase letters or blanks give nothing.
    const std::pair<const char*, QStringList> cases[] = {
        {" H  ", {"line is hazy"}},
        {"HBRH", {"band head", "easily reversed"}},  // the first and last are no code letters
        {" HH ", {"line is hazy", "line is hazy"}},
        {" hb ", {}},
        {"    ", {}},
        {"", {}},
        {" W", {}},
        {" DSL", {"line consists of two unresolved lines", "shaded to shorter wavelengths"}},
    };
    for (const auto& [codes, words] : cases) {
        EXPECT_EQ(view::CodeWords(codes), words) << '"' << codes << '"';
    }
}

}  // namespace
