// The text reader of measured spectra: separators, decimal commas, headers, units, order and
// duplicates, and every kind of bad file, each refused with a Polish message naming the line.

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "measure/Source.h"
#include "measure/TextReader.h"

namespace {

using measure::AxisUnit;

// One text the reader must accept, with every field of the result it is expected to report: the
// points after sorting and merging, the axis unit, the count of skipped header and comment lines,
// the count of rows folded into an earlier x, whether the rows had to be reordered, and the format
// name.
struct GoodCase {
    const char* name;
    std::string text;
    std::vector<double> x;
    std::vector<double> y;
    AxisUnit unit;
    // Blank lines are not counted here: in the old Mac case, the header and an empty line between
    // data rows give 1.
    std::size_t skipped;
    // Every extra row at an x already seen counts once. In the duplicates case, 401 appears three
    // times, so this is 2 and the kept value is (2+4+6)/3 = 4.
    std::size_t merged;
    // True only when some row's x is below one read before it, as with 401 after 402 in the
    // duplicates case.
    bool sorted;
    // Plain text reports "tekst"; the fibre spectrometer export reports the marker that opens its
    // data.
    const char* format;
};

TEST(MeasureText, ReadsEveryLayoutPeopleWrite) {
    // Some rows are ambiguous alone and are settled by the rest of the file. A 707.12 with a
    // decimal point makes every ", " a column separator. A row "401 13" makes the commas in "400,5
    // 12" decimal marks. With three columns, the first is x and the second is y, so a leading
    // pixel column gives a Pixel axis and wavelengths as y. An exponent below the double range
    // reads as zero.
    const std::vector<GoodCase> cases = {
        {"comma CSV with a header naming nm",
         "wavelength (nm),intensity\n400.5,10\n401,12\n402,8\n",
         {400.5, 401, 402},
         {10, 12, 8},
         AxisUnit::Nanometre,
         1,
         0,
         false,
         "tekst"},
        {"semicolons and decimal commas",
         "Długość fali [nm];Natężenie\n400,5;10,25\n401,0;12\n402;8,5\n",
         {400.5, 401, 402},
         {10.25, 12, 8.5},
         AxisUnit::Nanometre,
         1,
         0,
         false,
         "tekst"},
        {"tabs and decimal commas, no header",
         "400,5\t1\r\n401,5\t2\r\n402,5\t3\r\n",
         {400.5, 401.5, 402.5},
         {1, 2, 3},
         AxisUnit::Unknown,
         0,
         0,
         false,
         "tekst"},
        {"blanks, exponents and signs",
         "  4000  1e3\n4001\t -2.5E+2\n4002   +3\n",
         {4000, 4001, 4002},
         {1000, -250, 3},
         AxisUnit::Unknown,
         0,
         0,
         false,
         "tekst"},
        {"a comma and a blank between the columns, decimal points",
         "# spectrometer export\n358.908, 336.615\n359.1, 340\n# a note\n359.3, 338.5\n",
         {358.908, 359.1, 359.3},
         {336.615, 340, 338.5},
         AxisUnit::Unknown,
         2,
         0,
         false,
         "tekst"},
        // Row by row "400, 12" could be read either way: the file's other rows settle it.
        {"a comma beside a blank in every row",
         "400, 12\n401, 13\n707.12, 5\n",
         {400, 401, 707.12},
         {12, 13, 5},
         AxisUnit::Unknown,
         0,
         0,
         false,
         "tekst"},
        {"decimal commas settled by the whole file",
         "400,5 12\n401 13\n402,25 5,5\n",
         {400.5, 401, 402.25},
         {12, 13, 5.5},
         AxisUnit::Unknown,
         0,
         0,
         false,
         "tekst"},
        {"blanks with decimal commas",
         "400,5 1,5\n401,5 2,5\n402,5 3,5\n",
         {400.5, 401.5, 402.5},
         {1.5, 2.5, 3.5},
         AxisUnit::Unknown,
         0,
         0,
         false,
         "tekst"},
        {"angstroms in the title",
         "lambda [A],flux\n4000,1\n4001,2\n4002,3\n",
         {4000, 4001, 4002},
         {1, 2, 3},
         AxisUnit::Angstrom,
         1,
         0,
         false,
         "tekst"},
        {"Å in UTF-8",
         "λ (\xC3\x85)\tI\n4000\t1\n4001\t2\n4002\t3\n",
         {4000, 4001, 4002},
         {1, 2, 3},
         AxisUnit::Angstrom,
         1,
         0,
         false,
         "tekst"},
        {"Angstrom spelled out",
         "Wavelength_Angstrom,Counts\n4000,1\n4001,2\n4002,3\n",
         {4000, 4001, 4002},
         {1, 2, 3},
         AxisUnit::Angstrom,
         1,
         0,
         false,
         "tekst"},
        {"micrometres",
         "wavelength_um,flux\n0.4,1\n0.5,2\n0.6,3\n",
         {0.4, 0.5, 0.6},
         {1, 2, 3},
         AxisUnit::Micrometre,
         1,
         0,
         false,
         "tekst"},
        {"pixels",
         "pixel,intensity\n0,5\n1,6\n2,7\n",
         {0, 1, 2},
         {5, 6, 7},
         AxisUnit::Pixel,
         1,
         0,
         false,
         "tekst"},
        {"pixel column before wavelength",
         "pixel,wavelength_nm,intensity\n0,400,5\n1,401,6\n2,402,7\n",
         {0, 1, 2},
         {400, 401, 402},
         AxisUnit::Pixel,
         1,
         0,
         false,
         "tekst"},
        {"comments anywhere, counted",
         "# made by hand\n% units: nm\n400 1\n# middle\n401 2\n402 3\n",
         {400, 401, 402},
         {1, 2, 3},
         AxisUnit::Nanometre,
         3,
         0,
         false,
         "tekst"},
        {"twelve header lines",
         "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nWavelength,Intensity\n400,1\n401,2\n402,3\n",
         {400, 401, 402},
         {1, 2, 3},
         AxisUnit::Unknown,
         12,
         0,
         false,
         "tekst"},
        {"rows in any order are sorted",
         "402,3\n400,1\n401,2\n",
         {400, 401, 402},
         {1, 2, 3},
         AxisUnit::Unknown,
         0,
         0,
         true,
         "tekst"},
        {"duplicates averaged",
         "400,1\n401,2\n401,4\n402,3\n401,6\n",
         {400, 401, 402},
         {1, 4, 3},
         AxisUnit::Unknown,
         0,
         2,
         true,
         "tekst"},
        {"quoted CSV fields",
         "\"wavelength\",\"intensity\"\n\"400\",\"1\"\n\"401\",\"2\"\n\"402\",\"3\"\n",
         {400, 401, 402},
         {1, 2, 3},
         AxisUnit::Unknown,
         1,
         0,
         false,
         "tekst"},
        {"a byte-order mark",
         "\xEF\xBB\xBFnm;I\n400;1\n401;2\n402;3\n",
         {400, 401, 402},
         {1, 2, 3},
         AxisUnit::Nanometre,
         1,
         0,
         false,
         "tekst"},
        {"a separator at the row's end",
         "400;1;\n401;2;\n402;3;\n",
         {400, 401, 402},
         {1, 2, 3},
         AxisUnit::Unknown,
         0,
         0,
         false,
         "tekst"},
        {"fibre spectrometer export",
         "Data from spectrum.txt Node\n\nDate: Mon Dec 14 10:00:00 CET 2026\nUser: pracownia\n"
         "Spectrometer: SN0001\nIntegration Time (sec): 1.000000E-1\nScans to average: 1\n"
         "Number of Pixels in Spectrum: 3\n>>>>>Begin Spectral Data<<<<<\n"
         "400,12\t101,50\n400,35\t99,25\n400,58\t250,00\n>>>>>End Spectral Data<<<<<\n",
         {400.12, 400.35, 400.58},
         {101.5, 99.25, 250},
         AxisUnit::Nanometre,
         8,
         0,
         false,
         "Begin Spectral Data"},
        {"webcam spectrometer CSV",
         "wavelength,intensity\n380.0,0.012\n380.5,0.013\n381.0,0.020\n",
         {380, 380.5, 381},
         {0.012, 0.013, 0.020},
         AxisUnit::Unknown,
         1,
         0,
         false,
         "tekst"},
        {"old Mac line ends (CR alone)",
         "wavelength (nm),intensity\r400.5,10\r401,12\r\r402,8\r",
         {400.5, 401, 402},
         {10, 12, 8},
         AxisUnit::Nanometre,
         1,
         0,
         false,
         "tekst"},
        {"old Mac line ends, blanks between columns",
         "# nm\r400 1\r401 2\r402 3",
         {400, 401, 402},
         {1, 2, 3},
         AxisUnit::Unknown,
         1,
         0,
         false,
         "tekst"},
        {"underflow is zero",
         "1,1e-400\n2,1\n3,1\n",
         {1, 2, 3},
         {0, 1, 1},
         AxisUnit::Unknown,
         0,
         0,
         false,
         "tekst"},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = measure::ReadSpectrumText(c.text);
        // ASSERT returns from the whole test, so the first refused text hides every case after it;
        // the trace names that case.
        ASSERT_TRUE(read.Ok()) << read.Message();
        // Vectors of doubles are compared exactly, so each expected value must be the double its
        // decimal literal gives.
        EXPECT_EQ(read->spectrum.x, c.x);
        EXPECT_EQ(read->spectrum.y, c.y);
        EXPECT_EQ(read->spectrum.unit, c.unit);
        EXPECT_EQ(read->skippedLines, c.skipped);
        EXPECT_EQ(read->mergedRows, c.merged);
        EXPECT_EQ(read->sorted, c.sorted);
        EXPECT_EQ(read->format, c.format);
    }
}

// One text the reader must refuse, with the exact Polish message it must give.
struct BadCase {
    const char* name;
    std::string text;
    const char* message;
};

TEST(MeasureText, RefusesBadFilesNamingTheLine) {
    // Line numbers count every line from 1, header and comments included. "three rows, two places"
    // shows that the minimum of 3 points is checked after duplicates are merged. Control bytes in
    // a quoted field are shown escaped, as \x1B.
    const std::vector<BadCase> cases = {
        {"empty", "", "Plik jest pusty."},
        {"blank lines only", "\n  \n\t\r\n", "Plik jest pusty."},
        {"header only", "wavelength,intensity\n# nothing\n",
         "W pliku nie ma wierszy z liczbami (pominięto 2 wiersze nagłówka)."},
        {"a single column", "nm\n400\n401\n402\n",
         "Wiersz 2 ma tylko jedną kolumnę; potrzebne są dwie: długość fali (lub piksel) i "
         "natężenie."},
        {"text where a number belongs", "400,1\n401,abc\n402,3\n",
         "Wiersz 2, kolumna 2: „abc” nie jest liczbą."},
        {"text in the first column later", "400,1\n401,2\nkoniec,3\n",
         "Wiersz 3, kolumna 1: „koniec” nie jest liczbą."},
        {"a number with a unit glued on", "400,1\n401nm,2\n",
         "Wiersz 2, kolumna 1: „401nm” nie jest liczbą."},
        {"NaN", "400,1\n401,NaN\n402,3\n",
         "Wiersz 2, kolumna 2: „NaN” nie jest skończoną liczbą (NaN lub nieskończoność)."},
        {"infinity", "400,1\n-inf,2\n402,3\n",
         "Wiersz 2, kolumna 1: „-inf” nie jest skończoną liczbą (NaN lub nieskończoność)."},
        {"too large", "400,1\n401,1e999\n", "Wiersz 2, kolumna 2: liczba „1e999” jest za duża."},
        {"an empty field", "400;1\n401;;3\n",
         "Wiersz 2, kolumna 2: puste pole tam, gdzie powinna być liczba."},
        {"two points", "400,1\n401,2\n", "Za mało punktów: 2 (potrzebne są co najmniej 3)."},
        {"three rows, two places", "400,1\n400,2\n401,2\n",
         "Za mało punktów: 2 (potrzebne są co najmniej 3)."},
        {"a row cut to one column", "400;1\n401\n",
         "Wiersz 2 ma tylko jedną kolumnę; potrzebne są dwie: długość fali (lub piksel) i "
         "natężenie."},
        {"control bytes quoted safely", "400,1\n401,\x1b[31m\n",
         "Wiersz 2, kolumna 2: „\\x1B[31m” nie jest liczbą."},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = measure::ReadSpectrumText(c.text);
        // The first accepted text stops the test here, before its message could be compared.
        ASSERT_FALSE(read.Ok());
        EXPECT_EQ(read.Message(), c.message);
    }
}

// The second argument lowers the row limit, so the same check runs on 1000 rows instead of ten
// million.
TEST(MeasureText, RefusesMoreRowsThanTheLimit) {
    // The program's limit is ten million rows; the same check is tested here on a smaller one.
    EXPECT_EQ(measure::kMaxRows, 10'000'000u);
    // The header line does not count toward the limit; only data rows do.
    std::string text = "# header\n";
    for (std::size_t i = 0; i < 1000; ++i) text += std::to_string(i) + " 1\n";
    // Exactly 1000 data rows is still accepted: the limit is inclusive.
    EXPECT_TRUE(measure::ReadSpectrumText(text, 1000).Ok());
    text += "1000 1\n";
    const auto read = measure::ReadSpectrumText(text, 1000);
    ASSERT_FALSE(read.Ok());
    EXPECT_EQ(read.Message(),
              "Wiersz 1002: plik ma więcej niż 1 000 wierszy danych; tak długich widm program nie "
              "czyta.");
}

TEST(MeasureText, LongFieldsAreCutInMessages) {
    // A 5000-character field where a number belongs.
    const std::string text = "400,1\n401," + std::string(5000, 'x') + "\n";
    const auto read = measure::ReadSpectrumText(text);
    ASSERT_FALSE(read.Ok());
    // The quoted field is shortened, and an ellipsis right before the closing quote marks the cut,
    // which keeps the whole message under 120 bytes.
    EXPECT_LT(read.Message().size(), 120u);
    EXPECT_NE(read.Message().find("…”"), std::string::npos);
}

TEST(MeasureText, NumbersFollowOneGrammar) {
    struct Case {
        const char* text;
        bool comma;
        // An empty optional means the text was refused.
        std::optional<double> value;
    };
    // The comma flag makes a comma the decimal mark; without it, "1,5" is not a number. A sign, a
    // point with digits on only one side, and an exponent are accepted. Hex, an exponent with no
    // digits, a lone point, an empty string, nan, an inner blank and a digit outside ASCII are
    // refused.
    const std::vector<Case> cases = {
        {"12", false, 12.0},    {"-0.5", false, -0.5}, {"+.5", false, 0.5}, {"5.", false, 5.0},
        {"1e3", false, 1000.0}, {"1,5", true, 1.5},    {"1,5", false, {}},  {"1.5.2", false, {}},
        {"0x10", false, {}},    {"1e", false, {}},     {".", false, {}},    {"", false, {}},
        {"nan", false, {}},     {"1 2", false, {}},    {"١", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(measure::ParseNumber(c.text, c.comma), c.value);
    }
}

TEST(MeasureText, EveryNumberAsTheLibraryReadsIt) {
    // The reader's quick way for plain decimals must give the very double from_chars gives, for
    // every separator and decimal mark: 20,000 made-up rows of up to 15 digits, and longer ones
    // and exponents, which take the long way.
    std::mt19937_64 random(2026);
    std::vector<std::string> numbers;
    for (int i = 0; i < 20000; ++i) {
        // Each number has 1 to 17 digits, so both the short and the long parsing paths are
        // reached.
        const int digits = 1 + static_cast<int>(random() % 17);
        // About a quarter of the numbers are negative.
        std::string text = random() % 4 == 0 ? "-" : "";
        // A point goes before digit d only when 0 < d < digits. For example, 3 digits with point 1
        // give "d.dd", while point 0 or point 3 gives a whole number.
        const int point = static_cast<int>(random() % static_cast<std::uint64_t>(digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point && d > 0) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        // About one number in ten gets an exponent from -20 to 19.
        if (random() % 10 == 0) text += "e" + std::to_string(static_cast<int>(random() % 40) - 20);
        numbers.push_back(text);
    }
    // Two blanks stand for a run of spaces between the columns.
    for (const char* separator : {",", ";", "\t", "  "}) {
        SCOPED_TRACE(separator);
        // Only the comma separator keeps decimal points; the other separators are paired with
        // decimal commas.
        const bool comma = std::string(separator) != ",";
        std::string text;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            std::string y = numbers[i];
            // Only y is rewritten; x is the integer i and has no decimal mark.
            if (comma) std::replace(y.begin(), y.end(), '.', ',');
            // Every third row ends in CRLF, so one file mixes line endings.
            text += std::to_string(i) + separator + y + (i % 3 == 0 ? "\r\n" : "\n");
        }
        // With no header and strictly rising x, row i becomes point i, with nothing sorted or
        // merged.
        const auto read = measure::ReadSpectrumText(text);
        ASSERT_TRUE(read.Ok()) << read.Message();
        ASSERT_EQ(read->spectrum.Size(), numbers.size());
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            double expected = 0.0;
            // The expected value is read from the form with a point, whatever mark the file used.
            std::from_chars(numbers[i].data(), numbers[i].data() + numbers[i].size(), expected);
            ASSERT_EQ(read->spectrum.y[i], expected) << numbers[i];
            // ASSERT_EQ treats -0.0 and 0.0 as equal, so the sign is checked apart, for strings
            // such as "-0.00".
            ASSERT_EQ(std::signbit(read->spectrum.y[i]), std::signbit(expected)) << numbers[i];
        }
    }
}

TEST(MeasureText, Utf16TextIsReadToo) {
    // "nm;I", three rows, as UTF-16 of either byte order with its mark.
    const std::u16string text = u"nm;I\r\n400,5;1\r\n401,5;2\r\n402,5;3\r\n";
    for (const bool little : {true, false}) {
        SCOPED_TRACE(little);
        // FF FE marks little-endian and FE FF marks big-endian.
        QByteArray bytes = little ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
        for (const char16_t c : text) {
            // Every character here is ASCII, so each is one code unit, split into its two bytes
            // and written in the order the mark names.
            const char low = static_cast<char>(c & 0xFF);
            const char high = static_cast<char>(c >> 8);
            bytes.append(little ? low : high);
            bytes.append(little ? high : low);
        }
        const auto read = measure::ReadMeasurement(bytes);
        ASSERT_TRUE(read.Ok()) << read.Message();
        // A semicolon separates the columns and a comma is the decimal mark; the "nm" in the
        // header gives nanometres.
        EXPECT_EQ(read->spectrum.x, (std::vector<double>{400.5, 401.5, 402.5}));
        EXPECT_EQ(read->spectrum.unit, AxisUnit::Nanometre);
    }
}

// Rows of one x are averaged within the range of doubles: the mean of values near the largest
// double is no infinity (which the reader refuses when it is written), whatever their order.
TEST(MeasureText, DuplicateRowsAverageWithinRange) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    struct Case {
        const char* name;
        std::string text;
        double mean;  // at x = 401
    };
    // A plain sum would overflow: 1e308 + 1e308 is past the largest double, about 1.8e308, and
    // would give infinity. The third case reaches its mean of 0 only after the unsorted rows are
    // brought together.
    const std::vector<Case> cases = {
        {"twice 1e308", "400,1\n401,1e308\n401,1e308\n402,3\n", 1e308},
        {"three times the largest",
         "400,1\n401,1.7976931348623157e308\n"
         "401,1.7976931348623157e308\n401,1.7976931348623157e308\n"
         "402,3\n",
         kLargest},
        {"unsorted, largest of both signs", "402,3\n401,-1.7e308\n400,1\n401,1.7e308\n", 0.0},
        {"the largest negative twice", "400,1\n401,-1e308\n401,-1e308\n402,3\n", -1e308},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = measure::ReadSpectrumText(c.text);
        ASSERT_TRUE(read.Ok()) << read.Message();
        ASSERT_EQ(read->spectrum.Size(), 3u);
        EXPECT_EQ(read->spectrum.x[1], 401.0);
        // Finiteness is checked first, so an overflow shows as such rather than as an unequal
        // value.
        EXPECT_TRUE(std::isfinite(read->spectrum.y[1])) << read->spectrum.y[1];
        EXPECT_DOUBLE_EQ(read->spectrum.y[1], c.mean);
    }
}

}  // namespace

// The bytes the reader holds on the heap, counted by the program's allocations in this test.
namespace {
// The bytes held, by malloc's usable sizes, while counting is on.
std::size_t g_heldBytes = 0;
// The peak of the held bytes during one counted reading.
std::size_t g_mostBytes = 0;
bool g_counting = false;
}  // namespace

// Replaces the global operator new for the whole test program; the default array forms pass
// through it too. A request of zero bytes still gets a distinct non-null block.
void* operator new(std::size_t size) {
    void* block = std::malloc(size > 0 ? size : 1);
    if (!block) throw std::bad_alloc();
    if (g_counting) {
        // The usable size can exceed the request, and delete subtracts the same measure, so the
        // two stay in balance.
        g_heldBytes += malloc_usable_size(block);
        g_mostBytes = std::max(g_mostBytes, g_heldBytes);
    }
    return block;
}
void operator delete(void* block) noexcept {
    // The std::min keeps the count from wrapping below zero when a block allocated before counting
    // began is freed during counting.
    if (block && g_counting) g_heldBytes -= std::min(g_heldBytes, malloc_usable_size(block));
    std::free(block);
}
// The sized form forwards, so both kinds of delete adjust the count.
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

namespace {

// Lines before the data (or comments) are counted, not kept: the memory a text takes besides
// itself grows with its data rows only. Whatever the header's length, the reading holds about
// the same few kilobytes.
TEST(MeasureText, HeaderLinesCostNoMemory) {
    struct Case {
        const char* name;
        // For example, 20000 lines of "# " plus 200 x's and a newline make 4,060,000 bytes of
        // header.
        std::string line;  // repeated before three data rows
        std::size_t repeats;
    };
    const std::vector<Case> cases = {
        {"comment lines", "#\n", 200000},
        {"header lines without numbers", "Widmo lampy\n", 100000},
        {"long comment lines", "# " + std::string(200, 'x') + "\n", 20000},
    };
    // The text is built before counting starts, so only what the reader allocates is counted. The
    // lambda returns that reading's peak.
    const auto most = [](const std::string& text) {
        g_heldBytes = 0;
        g_mostBytes = 0;
        g_counting = true;
        const bool ok = measure::ReadSpectrumText(text).Ok();
        g_counting = false;
        EXPECT_TRUE(ok);
        return g_mostBytes;
    };
    // The baseline has the same data and a single header line.
    const std::string rows = "wavelength_nm,intensity\n400,1\n401,2\n402,3\n";
    const std::size_t bare = most(rows);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        for (std::size_t i = 0; i < c.repeats; ++i) text += c.line;
        text += rows;
        // The 4096-byte allowance is far below the header sizes, which run from hundreds of
        // kilobytes to megabytes.
        EXPECT_LE(most(text), bare + 4096) << "without the header: " << bare;
    }
}

TEST(MeasureText, MeasurementNotesSpeakPolish) {
    // 402 before 400 makes the sorting note, and 401 twice makes one merged row. The notes come in
    // the order header, sorting, averaging.
    const auto one = measure::MeasurementFromText("nm,I\n402,3\n400,1\n401,2\n401,4\n");
    ASSERT_TRUE(one.Ok()) << one.Message();
    EXPECT_EQ(one->notes,
              (std::vector<std::string>{"pominięto 1 wiersz nagłówka",
                                        "wiersze uporządkowano według pierwszej kolumny",
                                        "uśredniono 1 powtórzony wiersz"}));
    // Twelve header lines and three columns. No sorting or averaging note appears, because neither
    // happened.
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += "naglowek\n";
    twelve += "1,1,9\n2,2,9\n3,3,9\n";
    const auto many = measure::MeasurementFromText(twelve);
    ASSERT_TRUE(many.Ok()) << many.Message();
    EXPECT_EQ(many->notes, (std::vector<std::string>{"pominięto 12 wierszy nagłówka",
                                                     "wzięto dwie pierwsze z 3 kolumn"}));
    // CountWithNoun chooses among three forms: 1 takes the first; 3 and 22 take the second; 0 and
    // 12 take the third, as the notes above show.
    EXPECT_EQ(measure::CountWithNoun(3, "wiersz", "wiersze", "wierszy"), "3 wiersze");
    EXPECT_EQ(measure::CountWithNoun(22, "wiersz", "wiersze", "wierszy"), "22 wiersze");
    EXPECT_EQ(measure::CountWithNoun(0, "wiersz", "wiersze", "wierszy"), "0 wierszy");
}

}  // namespace
