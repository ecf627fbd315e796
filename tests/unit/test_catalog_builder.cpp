/*
 * Checks the line-catalogue builder at three levels: the formatters that turn CSV text into
 * fixed-width record fields, the CSV import and the assembly of a whole catalogue, and the built
 * program run as a child process. Field tests feed tables of given text and expected field into
 * parameterised suites and read each field back through the reader's own number parser. Program
 * tests start the tool with posix_spawn, catch its standard output and error in files, then check
 * the exit code, the exact message and the folder's full listing, so a stray temporary file fails
 * them. Kill tests fork a child that dies at a chosen moment of writing, and the computed
 * hydrogen-like catalogue is built once, cached, and checked against known wavelengths, rates and
 * integrals.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "catalog/CatalogTool.h"
#include "catalog/CatalogWriter.h"
#include "catalog/CsvImport.h"
#include "catalog/Hydrogenic.h"
#include "catalog/Index.h"
#include "catalog/Number.h"
#include "catalog/Reader.h"
#include "catalog/RecordFormat.h"
#include "support/CatalogFixture.h"

// posix_spawn takes the environment explicitly; passing the test's own lets the tool see the same
// variables it would see when run from a shell.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using catalog::TCatalogRecord;
using testing_support::CatalogueFile;
using testing_support::FixtureLine;
using testing_support::TempFolder;

// Records are raw fixed-width bytes, so comparing their text catches errors in padding, column
// placement and the trailing newline at once.
std::string RecordText(const TCatalogRecord& record) {
    return std::string(record.bytes.data(), record.bytes.size());
}

// Binary mode keeps carriage returns and NUL bytes exactly as written, which the escaping and
// record-size checks depend on; a file that cannot be opened gives an empty string rather than an
// error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so it is flushed and closed at the end of this statement and the file
// is complete before the next line runs.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Names are sorted so the listing compares equal to an expected vector whatever order the
// directory yields; hidden and temporary names are listed too, which is what lets tests prove
// nothing was left behind.
std::vector<std::string> FolderContents(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Splits the file into kSize-byte records; the integer division drops any trailing partial record,
// so a truncated file reads as fewer records rather than failing.
std::vector<TCatalogRecord> ReadRecords(const std::string& path) {
    const std::string bytes = ReadFile(path);
    std::vector<TCatalogRecord> records(bytes.size() / TCatalogRecord::kSize);
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::copy_n(bytes.data() + i * TCatalogRecord::kSize, TCatalogRecord::kSize,
                    records[i].bytes.data());
    }
    return records;
}

// --- Record fields ------------------------------------------------------------------------------

struct FieldCase {
    // The raw CSV text handed to the formatter, blanks and leading zeros included.
    const char* given;
    const char* field;  // empty: the text is refused
};

// gtest calls this overload to print a parameter in failure messages; without it the struct would
// be shown as raw bytes.
void PrintTo(const FieldCase& c, std::ostream* out) { *out << '"' << c.given << '"'; }

class IntensityField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(IntensityField, IsTheGivenTextOrTheMostPreciseFormThatFits) {
    const FieldCase c = GetParam();
    // The formatter answers either with a field of exactly kIntensityLength characters or with an
    // empty string for text it refuses, as the table's empty expectations show.
    const std::string field = catalog_builder::FormatIntensity(c.given);
    EXPECT_EQ(field, c.field);
    if (field.empty()) return;
    ASSERT_EQ(field.size(), TCatalogRecord::kIntensityLength);
    // What the program reads back is the value to within the last digit written.
    const double given = std::stod(c.given);
    // The tolerance is the last digit written: "12345678" written as "1.23e7" reads 12300000,
    // 45678 off and well inside 5 % (about 617284); the floor of 0.5 covers small values such as
    // "0.5", where 5 % alone would demand more than the field keeps.
    EXPECT_NEAR(catalog::ParseDecimal(field), given, std::max(0.05 * given, 0.5));
}

// Traces: "99949999" rounds to three significant digits as "9.99e7", but "99950000" rounds up to
// 1.00e8 and is written in its shortest form "1e8"; "12345.678" still fits as the whole number
// "12346"; "0000012" and " 42 " lose their leading zeros and blanks. Negative numbers, words, a
// bare exponent and two decimal points are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, IntensityField,
    ::testing::Values(FieldCase{"90", "    90"}, FieldCase{"0", "     0"},
                      FieldCase{"0.5", "   0.5"}, FieldCase{"7.50", "  7.50"},
                      FieldCase{" 42 ", "    42"}, FieldCase{"999999", "999999"},
                      FieldCase{"1000000", "   1e6"}, FieldCase{"150000000", " 1.5e8"},
                      FieldCase{"12345678", "1.23e7"}, FieldCase{"18000000", " 1.8e7"},
                      FieldCase{"1234567", "1.23e6"}, FieldCase{"9999999", "   1e7"},
                      FieldCase{"99950000", "   1e8"}, FieldCase{"99949999", "9.99e7"},
                      FieldCase{"12345678901", "1.2e10"}, FieldCase{"12345.678", " 12346"},
                      FieldCase{"0.000012345", "1.2e-5"}, FieldCase{"0000012", "    12"},
                      FieldCase{"7.500000", "   7.5"}, FieldCase{"1234.5678", "1234.6"},
                      FieldCase{"1.5e8", " 1.5e8"}, FieldCase{"", ""}, FieldCase{"ten", ""},
                      FieldCase{"-1", ""}, FieldCase{"1e", ""}, FieldCase{"1.2.3", ""}));

class WavelengthField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(WavelengthField, KeepsAsManyDecimalsAsFitInTenCharacters) {
    const FieldCase c = GetParam();
    // Wavelengths go into kWavelengthLength characters; the formatter keeps as many decimals as
    // fit and rounds the last one kept.
    const std::string field = catalog_builder::FormatWavelength(c.given);
    EXPECT_EQ(field, c.field);
    if (field.empty()) return;
    ASSERT_EQ(field.size(), TCatalogRecord::kWavelengthLength);
    // Half a unit covers the largest rounding in the table, "123456789.55" written as 123456790,
    // 0.45 away.
    EXPECT_NEAR(catalog::ParseDecimal(field), std::stod(c.given), 0.5);
}

// Traces: "10258.16624" is eleven characters, so one decimal goes and it rounds to "10258.1662";
// "99999.99999" rounded to four decimals becomes 100000.0000, again eleven, so it drops to three,
// "100000.000". Unlike intensities, an exponent such as "1e3" is refused here, and "5000." keeps
// its trailing point.
INSTANTIATE_TEST_SUITE_P(
    Table, WavelengthField,
    ::testing::Values(
        FieldCase{"6562.711", "  6562.711"}, FieldCase{"926.2256", "  926.2256"},
        FieldCase{"6562.7248", " 6562.7248"}, FieldCase{"4344.3", "    4344.3"},
        FieldCase{"10258.16624", "10258.1662"}, FieldCase{"10703.64478", "10703.6448"},
        FieldCase{"11807.31178", "11807.3118"}, FieldCase{"99999.99999", "100000.000"},
        FieldCase{"1234567.89951", "1234567.90"}, FieldCase{"123456789.55", " 123456790"},
        FieldCase{"0000000006562.7", "    6562.7"}, FieldCase{"5000.", "     5000."},
        FieldCase{"12345678901", ""}, FieldCase{"1e3", ""}, FieldCase{"-5", ""},
        FieldCase{"abc", ""}, FieldCase{"", ""}));

class CodesField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CodesField, UpperCasesTheLettersAndDropsP) {
    // The codes field is always four characters: letters are upper-cased, a capital P is removed,
    // and the remaining one or two letters sit between blanks, so "Pcw" becomes " CW " and "cP"
    // becomes " C  ". A lower-case "p" survives as "P", which in this field means a perturbed
    // line.
    EXPECT_EQ(catalog_builder::FormatCodes(GetParam().given), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(Table, CodesField,
                         ::testing::Values(FieldCase{"", "    "}, FieldCase{"P", "    "},
                                           FieldCase{"Pcw", " CW "}, FieldCase{"cP", " C  "},
                                           FieldCase{"h", " H  "}, FieldCase{"Pl", " L  "},
                                           FieldCase{"bs", " BS "}, FieldCase{"p", " P  "},
                                           FieldCase{"dl", " DL "}));

TEST(PersistentMark, IsTheSourcesCapitalPAndNoCodeLetter) {
    // Each pair is the source's codes text and the byte expected in the persistent column.
    const std::pair<const char*, char> cases[] = {
        {"", ' '}, {"P", 'P'}, {"Pcw", 'P'}, {"cP", 'P'}, {"p", ' '}, {"hl", ' '}, {"Ph", 'P'},
    };
    for (const auto& [codes, mark] : cases) {
        SCOPED_TRACE(codes);
        // Only a capital P in the source sets the mark; a lower-case "p" and all other code
        // letters leave it blank.
        EXPECT_EQ(catalog_builder::PersistentMark(codes), mark);
        // A whole record is built so the mark is checked where it is stored, at kPersistent, as
        // well as through the Persistent accessor.
        const TCatalogRecord record = catalog_builder::FormatRecord(
            {11, 1, "5889.95", 5889.95, 'A', "1000", codes, "NIST handbook"});
        EXPECT_EQ(record.bytes[TCatalogRecord::kPersistent], mark);
        EXPECT_EQ(record.Persistent(), mark == 'P');
        // The codes field never holds the mark: there an upper-case P means "perturbed".
        EXPECT_EQ(record.Codes().find('P') != std::string::npos, codes == std::string("p"));
    }
    // A placeholder is no persistent line.
    EXPECT_FALSE(catalog_builder::PlaceholderRecord(11).Persistent());
}

TEST(FieldReadBack, OnlyAFieldThatReadsBackAsTheGivenNumberPasses) {
    using catalog_builder::FieldReadBack;
    // Each case pairs a given number with a field as it might have been written and the verdict
    // the check must reach.
    struct Case {
        const char* given;
        const char* field;
        FieldReadBack expected;
    };
    // Traces: "10258.16625" written "10258.1663" is faithful, the half rounding up, while
    // "10258.16624" written the same differs because it rounds down to ...1662. A positive value
    // whose field reads as 0, whether zero digits or all blanks, gets its own verdict ReadsAsZero
    // rather than Differs; a stray letter in the field gives Differs.
    for (const Case c : {
             Case{"6562.711", "  6562.711", FieldReadBack::Faithful},
             Case{"10258.16624", "10258.1662", FieldReadBack::Faithful},
             Case{"10258.16625", "10258.1663", FieldReadBack::Faithful},
             Case{"0.000000006", "0.00000001", FieldReadBack::Faithful},
             Case{"12345678", "1.23e7", FieldReadBack::Faithful},
             Case{"0", "     0", FieldReadBack::Faithful},
             Case{"0.00000000001", "0.00000000", FieldReadBack::ReadsAsZero},
             Case{"0.000000004", "0.00000000", FieldReadBack::ReadsAsZero},
             Case{"5", "          ", FieldReadBack::ReadsAsZero},
             Case{"10258.16624", "10258.1663", FieldReadBack::Differs},
             Case{"10258.16624", "10258.1661", FieldReadBack::Differs},
             Case{"12345678", "1.24e7", FieldReadBack::Differs},
             Case{"6562.711", "  6562.71x", FieldReadBack::Differs},
         }) {
        SCOPED_TRACE(testing::Message() << c.given << " as " << c.field);
        EXPECT_EQ(catalog_builder::CheckFieldReadBack(c.given, c.field), c.expected);
    }
}

// Sweeps values from 1 down to twelve decimal places to show that whatever the import accepts, the
// written record still reads back as a positive wavelength.
TEST(FieldReadBack, EveryWavelengthTheImportTakesReadsBackAboveZero) {
    // 1, 0.1, 0.01, ... and the same with more digits: those the field cannot hold are refused.
    for (int places = 0; places <= 12; ++places) {
        // Single digits on either side of the rounding half, and a long run of digits that must be
        // cut.
        for (const char* digits : {"1", "4", "5", "6", "123456789"}) {
            // For places 3 and "5" the text is "0.005"; for places 9 and "4" it is "0.000000004",
            // which the field's eight decimals would round to all zeros, so the import must refuse
            // it.
            const std::string text =
                places == 0 ? std::string(digits) : "0." + std::string(places - 1, '0') + digits;
            SCOPED_TRACE(text);
            std::vector<catalog_builder::CatalogLine> lines;
            catalog_builder::ImportError error;
            // One header and one otherwise valid row, so only the wavelength can cause a refusal.
            const bool taken = catalog_builder::ParseLineList(
                std::string(catalog_builder::kCsvHeader) + "\nH,1," + text + ",air,10,,asd\n",
                lines, error);
            if (!taken) {
                // The only refusal allowed is the one for a value that would be written as zero;
                // any other reason fails here.
                EXPECT_NE(error.message.find("reads as 0"), std::string::npos) << error.Text();
                continue;
            }
            const TCatalogRecord record = catalog_builder::FormatRecord(lines[0]);
            EXPECT_GT(record.Wavelength(), 0.0);
            // Half a unit of the eighth decimal, the finest step a ten-character field holds for a
            // value below 1: "0.000000005" written "0.00000001" is exactly this far off and still
            // passes.
            EXPECT_NEAR(record.Wavelength(), std::stod(text), 0.5e-8);
        }
    }
}

TEST(QuoteField, CutsAtSixtyCharactersAndEscapesWhatATerminalWouldRun) {
    struct Case {
        std::string field, quoted;
    };
    // Valid UTF-8 such as the Polish letter and the dash passes through; a lone lead byte like
    // 0xC5, bytes such as 0xFF and DEL, and control bytes become \xNN escapes; quotes and
    // backslashes get a backslash. Over 60 bytes the text is cut, closed, and followed by the full
    // length in bytes.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"", "\"\""},
        {std::string("a\0b", 3), "\"a\\x00b\""},
        {"\x1b[31mred\r\n", "\"\\x1B[31mred\\x0D\\x0A\""},
        {"quote \" and \\", "\"quote \\\" and \\\\\""},
        {"Wrocław \xE2\x80\x94 ok", "\"Wrocław \xE2\x80\x94 ok\""},
        {"cut \xC5", "\"cut \\xC5\""},
        {"\xFF\xFE\x7F", "\"\\xFF\\xFE\\x7F\""},
        {std::string(60, 'a'), '"' + std::string(60, 'a') + '"'},
        {std::string(61, 'a'), '"' + std::string(60, 'a') + "\"... (61 bytes)"},
        {std::string(30, 'a') + std::string(40, '\xC5'), '"' + std::string(30, 'a') +
                                                             [] {
                                                                 // The cut counts source bytes, not shown characters:
                                                                 // 30 letters plus 30 of the 40 lead bytes, each of
                                                                 // those shown as four characters.
                                                                 std::string s;
                                                                 for (int i = 0; i < 30; ++i)
                                                                     s += "\\xC5";
                                                                 return s;
                                                             }() +
                                                             "\"... (70 bytes)"},
        {std::string(70, '\x01'),
         [] {
             // Seventy control bytes give sixty escapes, 240 shown characters, since the cut is
             // still at 60 input bytes.
             std::string s = "\"";
             for (int i = 0; i < 60; ++i) s += "\\x01";
             return s;
         }() +
             "\"... (70 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quoted);
        EXPECT_EQ(catalog_builder::QuoteField(c.field), c.quoted);
    }
}

TEST(ShownPath, KeepsAPathWholeAndEscapesWhatATerminalWouldRun) {
    struct Case {
        std::string path, shown;
    };
    // Paths are shown without quotes and never cut, so a 300-character path stays whole; double
    // quotes pass unchanged, backslashes are doubled, and control or invalid bytes become \xNN.
    const Case cases[] = {
        {"/tmp/catalog.dat", "/tmp/catalog.dat"},
        {"dane/katalog \"nowy\".dat", "dane/katalog \"nowy\".dat"},
        {"\x1b]0;pwned\x07\x1b[2J.dat", "\\x1B]0;pwned\\x07\\x1B[2J.dat"},
        {"line\nfeed\r.dat", "line\\x0Afeed\\x0D.dat"},
        {"back\\slash", "back\\\\slash"},
        {"Wrocław/\xFF.dat", "Wrocław/\\xFF.dat"},
        {std::string(300, 'a'), std::string(300, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(catalog_builder::ShownPath(c.path), c.shown);
    }
}

// A number field far longer than any field holds costs no more than reading it: it is refused
// with the short message of other bad fields (the suite's time limit guards the cost).
TEST(Import, ANumberOfAHundredThousandDigitsIsRefusedShortly) {
    // A hundred thousand digits after "0.", 100002 bytes in all, far beyond the 64-character limit
    // on a number field.
    const std::string digits = "0." + std::string(100000, '1');
    const std::string header = std::string(catalog_builder::kCsvHeader) + "\n";
    struct Case {
        std::string row;
        std::string message;
    };
    // The shown value is cut at 60 bytes, "0." plus 58 ones, then closed and followed by the full
    // byte count.
    const std::string shown = "\"0." + std::string(58, '1') + "\"... (100002 bytes)";
    const Case cases[] = {
        {"H,1,5000,air," + digits + ",,asd\n",
         "line 2, field intensity: " + shown + " is longer than 64 characters"},
        {"H,1,5" + digits.substr(1) + ",air,10,,asd\n",
         "line 2, field wavelength_A: \"5." + std::string(58, '1') +
             "\"... (100002 bytes) is longer than 64 characters"},
    };
    for (const Case& c : cases) {
        std::vector<catalog_builder::CatalogLine> lines;
        catalog_builder::ImportError error;
        EXPECT_FALSE(catalog_builder::ParseLineList(header + c.row, lines, error));
        EXPECT_EQ(error.Text(), c.message);
    }
    // The formatters refuse the long text on their own as well, not only through the import.
    EXPECT_EQ(catalog_builder::FormatIntensity(digits), "");
    EXPECT_EQ(catalog_builder::FormatWavelength("5" + digits.substr(1)), "");
    // Sixty-four characters are still taken and rounded to the field.
    const std::string longest = "0." + std::string(62, '1');
    // "0." plus 62 ones is exactly 64 characters, the longest accepted; intensity rounds it to
    // "0.1111" and wavelength keeps eight decimals.
    EXPECT_EQ(catalog_builder::FormatIntensity(longest), "0.1111");
    EXPECT_EQ(catalog_builder::FormatWavelength("5" + longest.substr(1)), "5.11111111");
    std::vector<catalog_builder::CatalogLine> lines;
    catalog_builder::ImportError error;
    // Both fields at the limit in one row are taken together without error.
    EXPECT_TRUE(catalog_builder::ParseLineList(
        header + "H,1,5" + longest.substr(1) + ",air," + longest + ",,asd\n", lines, error))
        << error.Text();
}

TEST(ElementSymbols, LookUpBothWays) {
    struct Case {
        const char* symbol;
        int z;
    };
    // Symbols are case-sensitive, so "fe" and "FE" are unknown; known symbols run from atomic
    // number 1 to 99, and 0 means not found.
    for (const Case c : {Case{"H", 1}, Case{"He", 2}, Case{"Fe", 26}, Case{"Es", 99},
                         Case{"Na", 11}, Case{"I", 53}, Case{"X", 0}, Case{"fe", 0}, Case{"FE", 0},
                         Case{"", 0}, Case{"Hee", 0}, Case{"Zz", 0}}) {
        SCOPED_TRACE(c.symbol);
        EXPECT_EQ(catalog_builder::AtomicNumber(c.symbol), c.z);
        if (c.z != 0) {
            // The reverse lookup gives back the same spelling for each known symbol.
            EXPECT_EQ(catalog_builder::ElementSymbol(c.z), c.symbol);
        }
    }
    // Numbers outside 1 to 99 have no symbol and give an empty string.
    EXPECT_EQ(catalog_builder::ElementSymbol(0), "");
    EXPECT_EQ(catalog_builder::ElementSymbol(100), "");
}

TEST(Record, HasTheLayoutByteForByteAndReadsBack) {
    struct Case {
        catalog_builder::CatalogLine line;
        std::string text;
        double intensity, wavelength;
        const char* codes;
    };
    // Each case gives the line, the exact record text, and what the accessors read back. "Pcw"
    // puts " CW " in the codes column and P in its own; "18000000" is written "1.8e7";
    // "10258.16624" is read back as 10258.1662; a 22-byte source fills its column with no padding.
    const Case cases[] = {
        {{1, 1, "6562.711", 6562.711, 'A', "90", "P", "NIST handbook"},
         "01  1     90    P  6562.711 A H  I   NIST handbook         \n",
         90,
         6562.711,
         "    "},
        {{41, 1, "6660.84", 6660.84, 'A', "13", "Pcw", "NIST handbook"},
         "41  1     13 CW P   6660.84 A Nb I   NIST handbook         \n",
         13,
         6660.84,
         " CW "},
        {{20, 3, "357.980", 357.98, 'V', "18000000", "", "NIST ASD"},
         "20  3  1.8e7        357.980 V Ca III NIST ASD              \n",
         1.8e7,
         357.98,
         "    "},
        {{90, 3, "10258.16624", 10258.16624, 'A', "3500", "", "NIST ASD"},
         "90  3   3500     10258.1662 A Th III NIST ASD              \n",
         3500,
         10258.1662,
         "    "},
        {{99, 4, "1234.5", 1234.5, 'V', "0.5", "hl", "a source of 22 bytes.."},
         "99  4    0.5 HL      1234.5 V Es IV  a source of 22 bytes..\n",
         0.5,
         1234.5,
         " HL "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TCatalogRecord record = catalog_builder::FormatRecord(c.line);
        EXPECT_EQ(RecordText(record), c.text);
        // ElementKey is the second digit of the two-digit atomic number and Stage the fifth
        // character of the text.
        EXPECT_EQ(record.ElementKey(), c.text[1]);
        EXPECT_EQ(record.Stage(), c.text[4]);
        EXPECT_EQ(record.Medium(), c.line.medium);
        EXPECT_EQ(record.Intensity(), c.intensity);
        EXPECT_EQ(record.Wavelength(), c.wavelength);
        EXPECT_EQ(record.Codes(), c.codes);
        // Persistent holds exactly when the given codes contain a capital P, alone or with other
        // letters.
        EXPECT_EQ(record.Persistent(), c.line.codes.find('P') != std::string::npos);
    }
}

TEST(Record, PlaceholderIsNeverDrawnAndHasNoWavelength) {
    for (const int z : {1, 10, 43, 99}) {
        SCOPED_TRACE(z);
        const TCatalogRecord record = catalog_builder::PlaceholderRecord(z);
        // The fixed start of a placeholder: atomic number digits, stage '0', zero intensity and
        // zero wavelength, then a dash for the medium.
        std::string expected = "00  0      0              0 - ";
        // The two decimal digits of z overwrite the leading zeros; for z = 43 they are '4' and
        // '3'.
        expected[0] = static_cast<char>('0' + z / 10);
        expected[1] = static_cast<char>('0' + z % 10);
        const std::string symbol(catalog_builder::ElementSymbol(z));
        // One-letter symbols are padded to two columns so the fixed text after them stays in
        // place.
        expected += symbol + std::string(2 - symbol.size(), ' ') + " -   no lines";
        // Padded to 59 characters so that with the newline the record has its fixed length.
        expected += std::string(59 - expected.size(), ' ') + '\n';
        EXPECT_EQ(RecordText(record), expected);
        EXPECT_EQ(record.Stage(), '0');
        EXPECT_EQ(record.Intensity(), 0.0);
        EXPECT_EQ(record.Wavelength(), 0.0);
    }
}

// --- Import -------------------------------------------------------------------------------------

TEST(Import, AcceptsQuotesBlanksCrLfAByteOrderMarkAndEmptyRows) {
    // Mixes a byte order mark, CRLF endings, a blank line, padded and quoted fields, three
    // spellings of the medium and a trailing blank row; exactly three data rows must come out.
    const std::string text =
        "\xEF\xBB\xBF"
        "element,stage,wavelength_A,medium,intensity,codes,source\r\n"
        "\r\n"
        "H,1,6562.79,air,90,P,handbook\r\n"
        " Na , 2 ,\"3533.01\", Vacuum ,\"1.5e8\",\"Pcw\",\"lab, \"\"A\"\"\"\r\n"
        "Fe,3,1122.52,AIR,7.50,,asd\n"
        "\n";
    std::vector<catalog_builder::CatalogLine> lines;
    catalog_builder::ImportError error;
    ASSERT_TRUE(catalog_builder::ParseLineList(text, lines, error)) << error.Text();
    ASSERT_EQ(lines.size(), 3u);

    EXPECT_EQ(lines[0].atomicNumber, 1);
    // Short source names in the input are expanded to their full form, as the first and third rows
    // show.
    EXPECT_EQ(lines[0].source, "NIST handbook");
    EXPECT_EQ(lines[1].atomicNumber, 11);
    EXPECT_EQ(lines[1].stage, 2);
    EXPECT_EQ(lines[1].wavelength, "3533.01");
    EXPECT_EQ(lines[1].wavelengthValue, 3533.01);
    EXPECT_EQ(lines[1].medium, 'V');
    EXPECT_EQ(lines[1].intensity, "1.5e8");
    EXPECT_EQ(lines[1].codes, "Pcw");
    // Doubled quotes inside a quoted field become one quote, and a comma inside quotes stays part
    // of the field.
    EXPECT_EQ(lines[1].source, "lab, \"A\"");
    EXPECT_EQ(lines[2].medium, 'A');
    EXPECT_EQ(lines[2].source, "NIST ASD");
}

TEST(Import, RowsWrittenForTheFormatReadBack) {
    std::string text(catalog_builder::kCsvHeader);
    text += '\n';
    // AppendCsvRow quotes a source holding commas and quotes so that ParseLineList reads it back
    // unchanged: writer and reader agree on the format.
    catalog_builder::AppendCsvRow(text, "He", 2, "4685.7", "air", "300", "w", "a, \"quoted\" one");
    std::vector<catalog_builder::CatalogLine> lines;
    catalog_builder::ImportError error;
    ASSERT_TRUE(catalog_builder::ParseLineList(text, lines, error)) << error.Text();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].atomicNumber, 2);
    EXPECT_EQ(lines[0].codes, "w");
    EXPECT_EQ(lines[0].source, "a, \"quoted\" one");
}

// --- Building a catalogue -----------------------------------------------------------------------

TEST(Catalogue, GroupsByElementSortsByWavelengthAndFillsEveryElement) {
    // Lines are given out of order and mixed across elements and media so that grouping by element
    // and sorting by wavelength are both visible.
    const CatalogueFile catalogue({
        {"Na", 1, 5895.924, 500, "P"},
        {"H", 1, 6562.8518, 180, "P"},
        {"Es", 2, 3000.5, 7, "", 'A'},
        {"Na", 1, 5889.95, 1000, "P"},
        {"H", 1, 1215.67, 1000, "", 'V'},
    });
    const catalog_builder::CatalogueSummary& summary = catalogue.Summary();
    // 99 placeholders, less the 3 for elements that now have lines (H, Na, Es), plus the 5 lines:
    // 101 records.
    EXPECT_EQ(summary.records, 99u - 3u + 5u);
    // linesPerStage is indexed by stage number: four stage-I lines and one stage-II line.
    EXPECT_EQ(summary.linesPerStage[1], 4u);
    EXPECT_EQ(summary.linesPerStage[2], 1u);
    EXPECT_EQ(summary.elementsWithoutLines.size(), 96u);

    catalog::CatalogReader reader(catalogue.Path());
    state::ElementIndexArray index{};
    std::uint32_t size = 0;
    // ScanCatalogue fills index with the first record number of each element and size with the
    // file length in bytes.
    ASSERT_EQ(catalog::ScanCatalogue(reader, index, size, {}), catalog::ReadStatus::Ok);
    EXPECT_EQ(size, summary.records * TCatalogRecord::kSize);
    EXPECT_EQ(index[1], 0);
    // Hydrogen starts at record 0 and each later start is strictly greater, so each element from 1
    // to 99 has at least one record; index[100] marks the end.
    for (int z = 2; z <= 100; ++z) EXPECT_GT(index[z], index[z - 1]) << z;

    const std::vector<TCatalogRecord> records = ReadRecords(catalogue.Path());
    // Collects one element's wavelengths in file order, using the record range the index gives.
    const auto wavelengths = [&](int z) {
        std::vector<double> values;
        const catalog::RecordRange range = catalog::ElementRecordRange(index, z);
        for (int r = range.first; r < range.end; ++r) values.push_back(records[r].Wavelength());
        return values;
    };
    // Hydrogen's vacuum line at 1215.67 comes before 6562.8518: within an element records are
    // ordered by wavelength whatever their medium.
    EXPECT_EQ(wavelengths(1), (std::vector<double>{1215.67, 6562.8518}));
    EXPECT_EQ(wavelengths(11), (std::vector<double>{5889.95, 5895.924}));
    EXPECT_EQ(wavelengths(99), (std::vector<double>{3000.5}));
    for (const int z : {2, 10, 26, 98}) {
        SCOPED_TRACE(z);
        ASSERT_EQ(catalog::ElementRecordRange(index, z).Count(), 1);
        // An element with no lines has exactly one record, a placeholder with stage '0'.
        EXPECT_EQ(records[index[z]].Stage(), '0');
    }
    // The first sodium record is the shorter 5889.95 line, given with intensity 1000.
    EXPECT_EQ(records[index[11]].Intensity(), 1000.0);
    EXPECT_EQ(records[index[11]].Medium(), 'A');
    // Record 0 is hydrogen's shortest line, given in vacuum.
    EXPECT_EQ(records[0].Medium(), 'V');
}

TEST(Catalogue, WithoutPlaceholdersHoldsOnlyTheGivenElements) {
    // Without placeholders only the H and Fe records remain, in order of atomic number.
    const CatalogueFile catalogue({{"Fe", 2, 2599.4, 1000}, {"H", 1, 4861.3, 80}},
                                  catalog_builder::Placeholders::Omit);
    const std::vector<TCatalogRecord> records = ReadRecords(catalogue.Path());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(RecordText(records[0]).substr(0, 2), "01");
    EXPECT_EQ(RecordText(records[1]).substr(0, 2), "26");
    // The 97 other elements are still counted as without lines, though no record stands for them.
    EXPECT_EQ(catalogue.Summary().elementsWithoutLines.size(), 97u);
}

TEST(Catalogue, SummaryIsOneLine) {
    catalog_builder::CatalogueSummary summary;
    summary.records = 101;
    summary.linesPerStage = {0, 4, 1, 0, 0, 0};
    summary.elementsWithoutLines = {2, 3};
    EXPECT_EQ(summary.Text(),
              "101 records, 5 lines (I 4, II 1, III 0, IV 0, V 0), elements without lines: 2 "
              "(He Li)");
    summary.elementsWithoutLines.clear();
    // An empty list is printed as "none".
    EXPECT_EQ(summary.Text(),
              "101 records, 5 lines (I 4, II 1, III 0, IV 0, V 0), elements without lines: none");
}

// --- The program --------------------------------------------------------------------------------

struct ToolRun {
    // -1 means the tool could not be started or did not exit normally.
    int exitCode = -1;
    std::string out, err;
};

// Runs the built tarnevik-catalog with its standard output and error caught in files.
ToolRun RunTool(const std::vector<std::string>& arguments) {
    const std::string tool = testing_support::CatalogToolPath();
    // The capture folder is removed when RunTool returns, after both files have been read.
    const TempFolder capture;
    const std::string outPath = capture.File("out");
    const std::string errPath = capture.File("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's descriptors 1 and 2 are opened on these files before it runs, truncating them;
    // the test's own output is untouched.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // argv[0] is the tool's path; the strings are owned by tool and arguments, which outlive the
    // spawn, and const_cast only satisfies the C signature.
    std::vector<char*> argv{const_cast<char*>(tool.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // posix_spawn expects argv to end with a null pointer.
    argv.push_back(nullptr);
    ToolRun run;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // A failed start is reported as a test failure but still returns a run with exit code -1, so
    // the caller's checks fail instead of the test crashing.
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << tool;
        return run;
    }
    int status = 0;
    // Waiting for the child to end before reading its files makes sure both are complete.
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and reports -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    return run;
}

struct BadInput {
    const char* name;
    std::string csv;
    // Only the part after the tool name, the input path and a comma; the test adds that prefix
    // itself.
    const char* message;  // after "tarnevik-catalog: <input>, "
};

// A valid header and a valid hydrogen row; putting good rows before a bad one moves the line
// number the message must name.
const std::string kHeader = std::string(catalog_builder::kCsvHeader) + "\n";
const std::string kGoodRow = "H,1,6562.711,air,90,P,handbook\n";

// Prints only the case name in failure messages instead of the whole CSV text.
void PrintTo(const BadInput& c, std::ostream* out) { *out << c.name; }

class BadInputTable : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTable, NamesLineAndFieldExitsWithTwoAndWritesNothing) {
    const BadInput& c = GetParam();
    const TempFolder folder;
    const std::string input = folder.File("lines.csv");
    const std::string output = folder.File("catalog.dat");
    WriteFile(input, c.csv);

    const ToolRun run = RunTool({input, output});
    EXPECT_EQ(run.exitCode, catalog_builder::kExitBadInput);
    // The whole standard error must be exactly one line in this form.
    EXPECT_EQ(run.err, "tarnevik-catalog: " + input + ", " + c.message + "\n");
    EXPECT_EQ(run.out, "");
    // Only the input remains: neither a catalogue nor any temporary file was made.
    EXPECT_EQ(FolderContents(folder.Path()), std::vector<std::string>{"lines.csv"});
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadInputTable,
    ::testing::Values(
        BadInput{"UnknownElement", kHeader + "Xx,1,5000,air,10,,asd\n",
                 "line 2, field element: unknown element \"Xx\""},
        BadInput{"LowerCaseSymbol", kHeader + kGoodRow + "fe,1,5000,air,10,,asd\n",
                 "line 3, field element: unknown element \"fe\""},
        BadInput{"NoElement", kHeader + ",1,5000,air,10,,asd\n",
                 "line 2, field element: no chemical symbol"},
        BadInput{"StageSix", kHeader + kGoodRow + kGoodRow + "Fe,6,5000,air,10,,asd\n",
                 "line 4, field stage: \"6\" is not a stage from 1 to 5"},
        BadInput{"StageZero", kHeader + "Fe,0,5000,air,10,,asd\n",
                 "line 2, field stage: \"0\" is not a stage from 1 to 5"},
        BadInput{"StageRoman", kHeader + "Fe,II,5000,air,10,,asd\n",
                 "line 2, field stage: \"II\" is not a stage from 1 to 5"},
        BadInput{"WavelengthText", kHeader + "Fe,1,abc,air,10,,asd\n",
                 "line 2, field wavelength_A: \"abc\" is not a number (digits with an optional "
                 "decimal point)"},
        BadInput{"WavelengthNegative", kHeader + "Fe,1,-5000,air,10,,asd\n",
                 "line 2, field wavelength_A: \"-5000\" is not a number (digits with an optional "
                 "decimal point)"},
        BadInput{"WavelengthTwoPoints", kHeader + "Fe,1,5000.1.2,air,10,,asd\n",
                 "line 2, field wavelength_A: \"5000.1.2\" is not a number (digits with an "
                 "optional decimal point)"},
        BadInput{"WavelengthZero", kHeader + "Fe,1,0.000,air,10,,asd\n",
                 "line 2, field wavelength_A: \"0.000\" is not above 0"},
        BadInput{"WavelengthTooLong", kHeader + "Fe,1,12345678901.5,air,10,,asd\n",
                 "line 2, field wavelength_A: \"12345678901.5\" does not fit in 10 characters"},
        BadInput{"IntensityText", kHeader + "Fe,1,5000,air,ten,,asd\n",
                 "line 2, field intensity: \"ten\" is not a non-negative number"},
        BadInput{"IntensityNegative", kHeader + "Fe,1,5000,air,-3,,asd\n",
                 "line 2, field intensity: \"-3\" is not a non-negative number"},
        BadInput{"IntensityEmpty", kHeader + "Fe,1,5000,air,,,asd\n",
                 "line 2, field intensity: \"\" is not a non-negative number"},
        BadInput{"IntensityInfinite", kHeader + "Fe,1,5000,air,1e999,,asd\n",
                 "line 2, field intensity: \"1e999\" is not a non-negative number"},
        BadInput{"WavelengthWrittenAsZero", kHeader + "H,1,0.00000000001,air,10,,handbook\n",
                 "line 2, field wavelength_A: \"0.00000000001\" would be written as "
                 "\"0.00000000\", which reads as 0 (no number)"},
        BadInput{"WavelengthRoundedToZero", kHeader + kGoodRow + "Fe,1,0.000000004,air,10,,asd\n",
                 "line 3, field wavelength_A: \"0.000000004\" would be written as "
                 "\"0.00000000\", which reads as 0 (no number)"},
        BadInput{"LongFieldIsCutAndControlBytesEscaped",
                 kHeader + "Fe,1,5000,air,10,,asd\n" + "Fe,1,5000,air,\"" +
                     std::string("1\0\x1b[2J\t\\\"\"\xC5\x82\xFF", 13) + std::string(100, 'x') +
                     "\",,asd\n",
                 "line 3, field intensity: \"1\\x00\\x1B[2J\\x09\\\\\\\"\xC5\x82\\xFF"
                 "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"... (112 bytes) "
                 "is not a non-negative number"},
        BadInput{"Medium", kHeader + "Fe,1,5000,water,10,,asd\n",
                 "line 2, field medium: \"water\" is neither air nor vacuum"},
        BadInput{"UnknownCode", kHeader + "Fe,1,5000,air,10,cx,asd\n",
                 "line 2, field codes: unknown line code 'x' in \"cx\" (known: bcdhlprswP)"},
        BadInput{"ThreeCodes", kHeader + "Fe,1,5000,air,10,Pcwh,asd\n",
                 "line 2, field codes: \"Pcwh\" has more than two line codes besides P"},
        BadInput{"LongSource", kHeader + "Fe,1,5000,air,10,,a source of 23 bytes...\n",
                 "line 2, field source: \"a source of 23 bytes...\" is longer than 22 bytes"},
        BadInput{"SixFields", kHeader + "Fe,1,5000,air,10,asd\n",
                 "line 2: 6 fields instead of 7 "
                 "(element,stage,wavelength_A,medium,intensity,codes,source)"},
        BadInput{"EightFields", kHeader + "Fe,1,5000,air,10,,asd,x\n",
                 "line 2: 8 fields instead of 7 "
                 "(element,stage,wavelength_A,medium,intensity,codes,source)"},
        BadInput{"CountsBlankLinesAndCrLf",
                 kHeader + "H,1,6562.711,air,90,P,handbook\r\n\r\n\nFe,1,5000,air,x,,asd\r\n",
                 "line 5, field intensity: \"x\" is not a non-negative number"},
        BadInput{"OpenQuote", kHeader + "Fe,1,\"5000,air,10,,asd\n",
                 "line 2: a quoted field is not closed where it should end"},
        BadInput{"WrongHeader",
                 "element,stage,wavelength,medium,intensity,codes,source\n" + kGoodRow,
                 "line 1: the header must read "
                 "\"element,stage,wavelength_A,medium,intensity,codes,source\""},
        BadInput{"Empty", "",
                 "line 1: the header "
                 "\"element,stage,wavelength_A,medium,intensity,codes,source\" is missing"}),
    [](const ::testing::TestParamInfo<BadInput>& c) { return std::string(c.param.name); });

TEST(Tool, BadInputLeavesAnExistingCatalogueAsItWas) {
    const TempFolder folder;
    const std::string input = folder.File("lines.csv");
    const std::string output = folder.File("catalog.dat");
    // Stage 9 is out of range, so the run must fail after reading a good row first.
    WriteFile(input, kHeader + kGoodRow + "H,9,1,air,1,,asd\n");
    WriteFile(output, "the catalogue before");
    const ToolRun run = RunTool({input, output});
    EXPECT_EQ(run.exitCode, 2);
    // The existing catalogue must be left byte for byte, and no other file may appear beside it.
    EXPECT_EQ(ReadFile(output), "the catalogue before");
    EXPECT_EQ(FolderContents(folder.Path()),
              (std::vector<std::string>{"catalog.dat", "lines.csv"}));
}

TEST(Tool, ConvertsAndPrintsOneLineOfSummary) {
    const TempFolder folder;
    const std::string input = folder.File("lines.csv");
    const std::string output = folder.File("catalog.dat");
    WriteFile(output, "the catalogue before");
    // Lines for H, Na and Fe replace three placeholders: 96 placeholders plus 3 line records give
    // 99 records.
    WriteFile(input, kHeader + kGoodRow +
                         "Na,1,5889.95,air,1000,P,handbook\nFe,3,1122.52,vacuum,30,,asd\n");
    const ToolRun run = RunTool({input, output});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // find returns 0 only when the summary starts the output; the missing elements' symbols begin
    // with He, Li, Be.
    EXPECT_EQ(run.out.find("tarnevik-catalog: " + output +
                           ": 99 records, 3 lines (I 2, II 0, III 1, IV 0, V 0), elements without "
                           "lines: 96 (He Li Be"),
              0u)
        << run.out;
    // Exactly one newline: the summary is a single line.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
    // The old catalogue was replaced by 99 whole records.
    EXPECT_EQ(ReadFile(output).size(), 99u * TCatalogRecord::kSize);
    EXPECT_EQ(FolderContents(folder.Path()),
              (std::vector<std::string>{"catalog.dat", "lines.csv"}));
}

TEST(Tool, FileAndUsageProblems) {
    const TempFolder folder;
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string errStart;
    };
    const std::string missing = folder.File("missing.csv");
    // A missing input ends with exit 1; no arguments, one argument, "--csv" with two files and an
    // unknown option are usage errors with exit 2; writing into a folder that does not exist is
    // exit 1 with the system's reason.
    const Case cases[] = {
        {{missing, folder.File("catalog.dat")}, 1, "tarnevik-catalog: cannot open " + missing},
        {{}, 2, "usage: tarnevik-catalog"},
        {{"one.csv"}, 2, "usage: tarnevik-catalog"},
        {{"--csv", "a.csv", "b.dat"}, 2, "usage: tarnevik-catalog"},
        {{"--frobnicate", "a.csv", "b.dat"}, 2, "tarnevik-catalog: unknown option --frobnicate"},
        {{"--hydrogenic", folder.File("no-such-folder/catalog.dat")},
         1,
         "tarnevik-catalog: cannot write " + folder.File("no-such-folder/catalog.dat") +
             ": No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "" : c.arguments[0]);
        const ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // rfind with position 0 checks that the error text begins with the expected start.
        EXPECT_EQ(run.err.rfind(c.errStart, 0), 0u) << run.err;
    }
    // No case leaves anything in the folder, not even a temporary file for the failed write.
    EXPECT_TRUE(FolderContents(folder.Path()).empty());
}

TEST(Tool, TellsItsVersionAndUsage) {
    const ToolRun version = RunTool({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The version string comes from a macro set by the build, followed by a single newline.
    EXPECT_EQ(version.out, std::string("tarnevik-catalog ") + TARNEVIK_FILE_VERSION + "\n");
    EXPECT_EQ(version.err, "");
    const ToolRun help = RunTool({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: tarnevik-catalog", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("tarnevik-catalog --version"), std::string::npos) << help.out;
}

TEST(Tool, AFailedReplaceLeavesNoTemporaryFileBehind) {
    const TempFolder folder;
    const std::string blocked = folder.File("catalog.dat");
    // A directory stands where the catalogue should go, so the final replace must fail.
    fs::create_directory(blocked);  // a folder where the catalogue should go
    const ToolRun run = RunTool({"--hydrogenic", blocked});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "tarnevik-catalog: cannot replace " + blocked + ": Is a directory\n");
    // After the failure only the directory remains; the temporary the tool wrote is gone.
    EXPECT_EQ(FolderContents(folder.Path()), std::vector<std::string>{"catalog.dat"});
}

TEST(Tool, RefusesToWriteTheCatalogueOverItsOwnLineList) {
    const TempFolder folder;
    const std::string input = folder.File("lines.csv");
    const std::string text = kHeader + kGoodRow;
    WriteFile(input, text);
    fs::create_symlink(input, folder.File("link.csv"));
    fs::create_hard_link(input, folder.File("hard.csv"));
    fs::create_directory(folder.File("sub"));
    // The same file reached by its own name, a symbolic link, a hard link and a path through
    // "sub/..": each must be recognised, so the check goes by the file itself and not by the
    // spelling of the path.
    for (const std::string& output : {input, folder.File("link.csv"), folder.File("hard.csv"),
                                      folder.File("sub/../lines.csv")}) {
        SCOPED_TRACE(output);
        const ToolRun run = RunTool({input, output});
        EXPECT_EQ(run.exitCode, catalog_builder::kExitBadInput);
        EXPECT_EQ(run.err, "tarnevik-catalog: " + input + " and " + output +
                               " are the same file: the catalogue would overwrite the line list\n");
        EXPECT_EQ(ReadFile(input), text);
        // The link itself must not have been replaced by a regular file.
        EXPECT_TRUE(fs::is_symlink(folder.File("link.csv")));
    }
    // The other way round: the link as the input.
    const ToolRun run = RunTool({folder.File("link.csv"), input});
    EXPECT_EQ(run.exitCode, catalog_builder::kExitBadInput);
    EXPECT_EQ(ReadFile(input), text);
    // All four entries are still there, and no catalogue or temporary file was added.
    EXPECT_EQ(FolderContents(folder.Path()),
              (std::vector<std::string>{"hard.csv", "lines.csv", "link.csv", "sub"}));
}

// Runs the tool in a child process whose files may not grow beyond `limit` bytes: the system
// ends it with SIGXFSZ in the middle of writing, with no chance to clean up, as a kill would.
int RunToolWithFileSizeLimit(const std::vector<std::string>& arguments, rlim_t limit) {
    const std::string tool = testing_support::CatalogToolPath();
    // argv is built before the fork so the child only has to set the limit, redirect and exec.
    std::vector<char*> argv{const_cast<char*>(tool.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // Soft and hard limits are both set, so the tool cannot raise its own limit.
        const rlimit rl{limit, limit};
        setrlimit(RLIMIT_FSIZE, &rl);
        // The default action of SIGXFSZ ends the process; an ignored signal is inherited across
        // fork and exec, and ignoring it would turn the kill into a failed write, so the default
        // is set again.
        signal(SIGXFSZ, SIG_DFL);
        // The killed tool's messages go to the null device instead of mixing with the test's
        // output.
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execv(tool.c_str(), argv.data());
        // Reached only if execv fails; exiting with 127 is not a signal, so the parent returns -1.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The number of the signal that ended the tool, or -1 if it exited.
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

TEST(Tool, AKilledWriteLeavesTheOldCatalogueAndNoOtherFile) {
    const TempFolder folder;
    const std::string output = folder.File("catalog.dat");
    WriteFile(output, "the catalogue before");
    // The computed catalogue is 769 records, 46140 bytes.
    EXPECT_EQ(RunToolWithFileSizeLimit({"--hydrogenic", output}, 16384), SIGXFSZ);
    EXPECT_EQ(ReadFile(output), "the catalogue before");
    // Neither the old file changed nor a partial or temporary file left beside it.
    EXPECT_EQ(FolderContents(folder.Path()), std::vector<std::string>{"catalog.dat"});

    // A normal run afterwards succeeds; 769 is 5 ions of 135 computed lines plus 94 placeholders.
    const ToolRun run = RunTool({"--hydrogenic", output});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(output).size(), 769u * TCatalogRecord::kSize);
}

// Runs WriteFileReplacing in a child process that kills itself with SIGKILL at `step`.
void KillWriterAt(const std::string& path, catalog_builder::ReplaceStep step, bool unnamed) {
    // The writer runs in a forked child so the kill ends only the child, not the test.
    const pid_t pid = fork();
    if (pid == 0) {
        catalog_builder::ReplaceOptions options;
        options.unnamedTemporary = unnamed;
        // The hook is called at each step of the replace; at the chosen one the child sends itself
        // SIGKILL, which cannot be caught, so no cleanup of any kind runs.
        options.atStep = [step](catalog_builder::ReplaceStep now) {
            if (now == step) raise(SIGKILL);
        };
        // 100000 bytes of 'n' make a leftover temporary recognisable by its content.
        catalog_builder::WriteFileReplacing(path, std::string(100000, 'n'), options);
        // Reached only if the step never came; the child then exits normally and the assertion
        // below fails.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A fatal failure here only returns from KillWriterAt; the calling test goes on with its own
    // checks.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST(Writer, AKillAtAnyStepKeepsTheOldFileAndTheNextRunClearsUp) {
    using catalog_builder::ReplaceStep;
    struct Case {
        ReplaceStep step;
        bool unnamed;
        // Whether the temporary's fixed name is still in the folder after the kill.
        bool leftover;  // whether the fixed temporary name outlives the kill
    };
    // An unnamed temporary killed after writing has no name yet and goes with the process; once
    // linked it carries the fixed temporary name. A named temporary has that name from the start,
    // so it is left after a kill at either step.
    for (const Case c :
         {Case{ReplaceStep::Written, true, false}, Case{ReplaceStep::Linked, true, true},
          Case{ReplaceStep::Written, false, true}, Case{ReplaceStep::Linked, false, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "step " << static_cast<int>(c.step) << ", unnamed " << c.unnamed);
        const TempFolder folder;
        const std::string path = folder.File("catalog.dat");
        WriteFile(path, "old");
        KillWriterAt(path, c.step, c.unnamed);
        EXPECT_EQ(ReadFile(path), "old");
        std::vector<std::string> expected{"catalog.dat"};
        // TemporaryFileName gives the fixed name derived from "catalog.dat".
        if (c.leftover) expected.push_back(catalog_builder::TemporaryFileName("catalog.dat"));
        EXPECT_EQ(FolderContents(folder.Path()), expected);
        // What is left is the new catalogue under the fixed name only, never a file the program
        // reads; killed at these steps it is whole.
        if (c.leftover) {
            EXPECT_EQ(ReadFile(folder.File(catalog_builder::TemporaryFileName("catalog.dat"))),
                      std::string(100000, 'n'));
        }

        catalog_builder::ReplaceOptions options;
        options.unnamedTemporary = c.unnamed;
        // A new run with the same option returns an empty string on success, replaces "old" with
        // "new" and removes any leftover, leaving only the catalogue.
        EXPECT_EQ(catalog_builder::WriteFileReplacing(path, "new", options), "");
        EXPECT_EQ(ReadFile(path), "new");
        EXPECT_EQ(FolderContents(folder.Path()), std::vector<std::string>{"catalog.dat"});
    }
}

// Where there is no catalogue yet, the new one gets its name at once: a kill just after leaves
// it whole under its own name, and nothing else.
TEST(Writer, ANewCatalogueIsNamedAtOnceAndAKillLeavesNoOtherFile) {
    const TempFolder folder;
    const std::string path = folder.File("catalog.dat");
    // With no file at the path, a kill just after the link step must leave the whole new catalogue
    // under its final name and nothing else.
    KillWriterAt(path, catalog_builder::ReplaceStep::Linked, true);
    EXPECT_EQ(FolderContents(folder.Path()), std::vector<std::string>{"catalog.dat"});
    EXPECT_EQ(ReadFile(path), std::string(100000, 'n'));

    // Through a link that points to no file yet: the file is made where it points.
    const TempFolder other;
    // A relative link whose target does not exist yet: the catalogue must be made at real.dat
    // while the link stays a link.
    fs::create_symlink("real.dat", other.File("catalog.dat"));
    KillWriterAt(other.File("catalog.dat"), catalog_builder::ReplaceStep::Linked, true);
    EXPECT_TRUE(fs::is_symlink(other.File("catalog.dat")));
    EXPECT_EQ(FolderContents(other.Path()), (std::vector<std::string>{"catalog.dat", "real.dat"}));
    EXPECT_EQ(ReadFile(other.File("real.dat")), std::string(100000, 'n'));
}

TEST(Tool, KeepsTheModeOfTheCatalogueItReplaces) {
    const TempFolder folder;
    const std::string output = folder.File("catalog.dat");
    // 0444 shows that a read-only catalogue is still replaced and stays read-only afterwards.
    for (const fs::perms mode : {fs::perms(0640), fs::perms(0600), fs::perms(0444)}) {
        SCOPED_TRACE(static_cast<int>(mode));
        WriteFile(output, "the catalogue before");
        fs::permissions(output, mode);
        const ToolRun run = RunTool({"--hydrogenic", output});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(fs::status(output).permissions(), mode);
        EXPECT_EQ(ReadFile(output).size(), 769u * TCatalogRecord::kSize);
        // Write permission is given back so the next round's WriteFile can open the catalogue.
        fs::permissions(output, fs::perms(0644));
    }
}

TEST(Tool, ReplacesTheFileASymbolicLinkPointsToAndKeepsTheLink) {
    const TempFolder folder;
    fs::create_directory(folder.File("data"));
    const std::string real = folder.File("data/catalog-1.dat");
    WriteFile(real, "the catalogue before");
    // A chain of links: current.dat points to catalog.dat, which points relatively into data.
    fs::create_symlink("data/catalog-1.dat", folder.File("catalog.dat"));        // relative
    fs::create_symlink(folder.File("catalog.dat"), folder.File("current.dat"));  // a chain
    const ToolRun run = RunTool({"--hydrogenic", folder.File("current.dat")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(folder.File("current.dat")));
    EXPECT_TRUE(fs::is_symlink(folder.File("catalog.dat")));
    // The middle link keeps its relative target text instead of being rewritten.
    EXPECT_EQ(fs::read_symlink(folder.File("catalog.dat")), "data/catalog-1.dat");
    EXPECT_EQ(ReadFile(real).size(), 769u * TCatalogRecord::kSize);
    // The computed levels go beside the name the catalogue was given, where the program that
    // opens it by that name looks for them.
    EXPECT_EQ(FolderContents(folder.Path()),
              (std::vector<std::string>{"catalog.dat", "current.dat", "data", "levels.dat"}));
    // Inside data only the real file exists, now holding the new catalogue; no temporary is left
    // there.
    EXPECT_EQ(FolderContents(folder.File("data")), std::vector<std::string>{"catalog-1.dat"});
}

TEST(Tool, AHugeBadFieldGivesAShortMessage) {
    const TempFolder folder;
    const std::string input = folder.File("lines.csv");
    // 20 << 20 is 20971520 bytes, the count the message must report; the NUL at index 5 must come
    // out escaped.
    std::string huge(20 << 20, 'x');
    huge[5] = '\0';
    WriteFile(input, kHeader + "Fe,1,5000,air,10,,\"" + huge + "\"\n");
    const ToolRun run = RunTool({input, folder.File("catalog.dat")});
    EXPECT_EQ(run.exitCode, catalog_builder::kExitBadInput);
    // The message stays near 200 bytes plus the path, however large the field.
    EXPECT_LT(run.err.size(), 200u + input.size());
    EXPECT_EQ(run.err.find('\0'), std::string::npos);
    EXPECT_NE(run.err.find("\"xxxxx\\x00xxx"), std::string::npos) << run.err;
    // The source field is rejected for its control character, and the value is shown cut and
    // escaped.
    EXPECT_NE(run.err.find("field source: a control character in \"xxxxx\\x00xxx"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("xxx\"... (20971520 bytes)\n"), std::string::npos) << run.err;
}

TEST(Tool, RefusesADeviceOrAFifoAsItsOutputAndWritesNothing) {
    const TempFolder folder;
    const std::string input = folder.File("lines.csv");
    WriteFile(input, kHeader + kGoodRow);
    std::vector<std::string> specials;
    const std::string fifo = folder.File("pipe");
    // A FIFO is always possible to make without privilege, so it is tested on every system.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    specials.push_back(fifo);
    // A device of our own, the null device's twin, where the system lets us make one; the
    // system's own /dev/null is never put at risk.
    const std::string device = folder.File("null");
    // mknod usually needs privilege; when it fails, the device and the link to it are left out and
    // only the FIFO is tested.
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        specials.push_back(device);
        fs::create_symlink("null", folder.File("null-link"));
        specials.push_back(folder.File("null-link"));
    }
    const auto contents = FolderContents(folder.Path());
    // lstat's inode, mode and device numbers identify each special file; lstat looks at a link
    // itself, so a link replaced by a regular file would show a different identity.
    const auto identity = [](const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0);
        return std::to_string(st.st_ino) + ' ' + std::to_string(st.st_mode) + ' ' +
               std::to_string(st.st_rdev);
    };
    std::vector<std::string> before;
    for (const std::string& special : specials) before.push_back(identity(special));

    // Each way of writing with the FIFO; the device and the link with the line list.
    std::vector<std::vector<std::string>> runs = {
        {input, fifo}, {"--hydrogenic", fifo}, {"--hydrogenic", "--csv", fifo}};
    // Starts at 1 because specials[0] is the FIFO, already covered by the three runs above.
    for (std::size_t i = 1; i < specials.size(); ++i) runs.push_back({input, specials[i]});
    for (const std::vector<std::string>& arguments : runs) {
        const std::string& output = arguments.back();
        SCOPED_TRACE(arguments.front() + " " + output);
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.exitCode, catalog_builder::kExitBadInput);
        EXPECT_EQ(run.err, "tarnevik-catalog: " + output +
                               " is not a regular file: the catalogue is written only as a new "
                               "file or over a regular one\n");
        EXPECT_EQ(run.out, "");
    }
    // After all runs each special file is still the very same file as before.
    for (std::size_t i = 0; i < specials.size(); ++i) EXPECT_EQ(identity(specials[i]), before[i]);
    EXPECT_EQ(FolderContents(folder.Path()), contents);

    // The writer itself, should the file change after the check, replaces no FIFO either.
    EXPECT_EQ(catalog_builder::WriteFileReplacing(fifo, "bytes"),
              "cannot write " + fifo + ": not a regular file");
    // The FIFO is still a FIFO after the refused write.
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(FolderContents(folder.Path()), contents);
}

TEST(Tool, PathsInMessagesHaveTheirControlBytesEscaped) {
    const TempFolder folder;
    // A file name holding escape sequences, a bell and a newline; its shown form has each such
    // byte as \xNN.
    const std::string evil = "\x1b]0;owned\x07\x1b[2Jlines\n.csv";
    const std::string shownEvil = "\\x1B]0;owned\\x07\\x1B[2Jlines\\x0A.csv";
    const std::string input = folder.File(evil);
    const std::string output = folder.File("out\r.dat");
    const std::string shownOutput = folder.File("out\\x0D.dat");
    struct Case {
        std::vector<std::string> arguments;
        std::string text;  // the line for `err`, or for `out` when the run succeeds
        int exitCode;
    };
    // An open failure, an unknown option, a write into a folder whose name holds a tab, and a
    // successful run whose summary on standard output begins with the escaped path.
    const Case cases[] = {
        {{input, output},
         "cannot open " + folder.File(shownEvil) + ": No such file or directory",
         1},
        {{"--\x1b[2J"}, "unknown option --\\x1B[2J", 2},
        {{"--hydrogenic", folder.File("no\tfolder/catalog.dat")},
         "cannot write " + folder.File("no\\x09folder/catalog.dat") + ": No such file or directory",
         1},
        {{"--hydrogenic", output}, shownOutput + ": ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // A successful run reports on standard output, a failed one on standard error.
        const std::string& said = c.exitCode == 0 ? run.out : run.err;
        EXPECT_EQ(said.rfind("tarnevik-catalog: " + c.text, 0), 0u) << said;
        // Any byte below 0x20 other than a newline in either stream fails; bytes from 0x80 up
        // pass, since valid UTF-8 may appear.
        for (const char ch : run.out + run.err) {
            EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 || ch == '\n') << int(ch);
        }
    }

    // A bad line list and the same file twice name the files escaped as well.
    WriteFile(input, kHeader + "Xx,1,5000,air,10,,asd\n");
    // A bad row now names the input path in escaped form before the line and field.
    const ToolRun bad = RunTool({input, output});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.err, "tarnevik-catalog: " + folder.File(shownEvil) +
                           ", line 2, field element: unknown element \"Xx\"\n");
    // The same escaped name appears twice when input and output are one file.
    const ToolRun same = RunTool({input, input});
    EXPECT_EQ(same.exitCode, 2);
    EXPECT_EQ(same.err, "tarnevik-catalog: " + folder.File(shownEvil) + " and " +
                            folder.File(shownEvil) +
                            " are the same file: the catalogue would overwrite the line list\n");
}

// --- The computed catalogue ---------------------------------------------------------------------

const std::vector<catalog_builder::hydrogenic::ComputedLine>& ComputedLines() {
    // Computed on first use and shared by every Hydrogenic test in the run.
    static const auto lines = catalog_builder::hydrogenic::ComputeLines();
    return lines;
}

// A linear search by atomic number and the two shell numbers; an absent line throws, which gtest
// reports as a failure of the test.
const catalog_builder::hydrogenic::ComputedLine& Line(int z, int upper, int lower) {
    for (const auto& line : ComputedLines()) {
        if (line.atomicNumber == z && line.upper == upper && line.lower == lower) return line;
    }
    throw std::out_of_range("no such computed line");
}

TEST(Hydrogenic, BalmerLinesFallOnTheirAirWavelengths) {
    struct Case {
        int upper;
        double air;  // A, measured centroid of the fine-structure components
    };
    // Upper shells 3 to 6 down to shell 2, each within 0.05 Å of its air value.
    for (const Case c : {Case{3, 6562.79}, Case{4, 4861.35}, Case{5, 4340.47}, Case{6, 4101.73}}) {
        SCOPED_TRACE(c.upper);
        const auto& line = Line(1, c.upper, 2);
        EXPECT_TRUE(line.air);
        EXPECT_NEAR(line.wavelength, c.air, 0.05);
    }
}

TEST(Hydrogenic, LymanAndHeliumLinesFallOnTheirWavelengths) {
    struct Case {
        int z, upper, lower;
        double wavelength;
        bool air;
        double tolerance;
    };
    // A vacuum Lyman line, a Paschen line in air with a wider tolerance for its longer wavelength,
    // and two lines of ionised helium.
    for (const Case c : {Case{1, 2, 1, 1215.67, false, 0.01}, Case{1, 3, 1, 1025.72, false, 0.01},
                         Case{1, 4, 3, 18751.0, true, 0.5}, Case{2, 4, 3, 4685.7, true, 0.05},
                         Case{2, 2, 1, 303.78, false, 0.01}}) {
        SCOPED_TRACE(testing::Message() << c.z << ": " << c.upper << " -> " << c.lower);
        const auto& line = Line(c.z, c.upper, c.lower);
        EXPECT_EQ(line.air, c.air);
        EXPECT_NEAR(line.wavelength, c.wavelength, c.tolerance);
    }
}

TEST(Hydrogenic, TransitionProbabilitiesAreHydrogens) {
    namespace h = catalog_builder::hydrogenic;
    // s^-1, averaged over the upper level's sublevels.
    struct Case {
        int upper, lower;
        double rate;
    };
    for (const Case c : {Case{2, 1, 4.6986e8}, Case{3, 1, 5.5751e7}, Case{4, 1, 1.2785e7},
                         Case{3, 2, 4.4101e7}, Case{4, 2, 8.4193e6}, Case{5, 2, 2.5304e6},
                         Case{4, 3, 8.9860e6}, Case{5, 3, 2.2008e6}, Case{5, 4, 2.6993e6}}) {
        SCOPED_TRACE(testing::Message() << c.upper << " -> " << c.lower);
        // Each shell-averaged rate must lie within 0.1 % of the table.
        EXPECT_NEAR(h::ShellTransitionRate(1, c.upper, c.lower), c.rate, 1e-3 * c.rate);
    }
    // The one 2p → 1s rate: 6.2649e8 × 3/4 ≈ 4.6987e8 gives the shell average for 2 → 1 above,
    // because the single 2s state of the four has no dipole decay to 1s.
    EXPECT_NEAR(h::TransitionRate(1, 2, 1, 1, 0), 6.2649e8, 1e-3 * 6.2649e8);
    // He II 2p -> 1s is hydrogen's times Z^4, give or take the reduced mass.
    EXPECT_NEAR(h::TransitionRate(2, 2, 1, 1, 0) / h::TransitionRate(1, 2, 1, 1, 0), 16.0, 0.02);
}

TEST(Hydrogenic, RadialIntegralsMatchTheClosedForms) {
    namespace h = catalog_builder::hydrogenic;
    // np - 1s: R^2 = 2^8 n^7 (n-1)^(2n-5) / (n+1)^(2n+5), in Bohr radii.
    for (const int n : {2, 3, 5, 10, 30}) {
        SCOPED_TRACE(n);
        const double value = std::sqrt(256.0 * std::pow(n, 7) * std::pow(n - 1, 2 * n - 5) /
                                       std::pow(n + 1, 2 * n + 5));
        // Both argument orders must give the same integral to a relative 1e-7.
        EXPECT_NEAR(h::RadialDipole(n, 1, 1, 0), value, 1e-7 * value);
        EXPECT_NEAR(h::RadialDipole(1, 0, n, 1), value, 1e-7 * value);
    }
    // n = 3 to 2 (Bethe and Salpeter's table).
    struct Case {
        int n, l, n2, l2;
        double value;
    };
    for (const Case c :
         {Case{3, 1, 2, 0, 3.0648}, Case{3, 2, 2, 1, 4.7480}, Case{3, 0, 2, 1, 0.9384}}) {
        SCOPED_TRACE(testing::Message() << c.n << c.l << " - " << c.n2 << c.l2);
        // These three integrals are checked to an absolute 1e-4 Bohr radii.
        EXPECT_NEAR(h::RadialDipole(c.n, c.l, c.n2, c.l2), c.value, 1e-4);
    }
}

TEST(Hydrogenic, AirWavelengthsFollowPeckAndReeder) {
    namespace h = catalog_builder::hydrogenic;
    struct Case {
        double vacuum, air;
    };
    // Sodium D2 and D1.
    for (const Case c : {Case{5891.5833, 5889.9510}, Case{5897.5581, 5895.9242}}) {
        SCOPED_TRACE(c.vacuum);
        // The air wavelength is the vacuum one divided by the refractive index at that wavelength,
        // within 0.002 Å.
        EXPECT_NEAR(c.vacuum / h::AirRefractiveIndex(c.vacuum), c.air, 0.002);
    }
}

TEST(Hydrogenic, EveryIonHasItsSeriesWithIntensitiesFromOneToAThousand) {
    namespace h = catalog_builder::hydrogenic;
    // Each ion from z = 1 up to kIonCount is checked on its own.
    for (int z = 1; z <= h::kIonCount; ++z) {
        SCOPED_TRACE(z);
        int count = 0, strongest = 0, weakest = 1000;
        double shortest = 1e30;
        for (const auto& line : ComputedLines()) {
            if (line.atomicNumber != z) continue;
            ++count;
            strongest = std::max(strongest, line.intensity);
            weakest = std::min(weakest, line.intensity);
            shortest = std::min(shortest, line.vacuumWavelength);
            const double inAir =
                line.vacuumWavelength / h::AirRefractiveIndex(line.vacuumWavelength);
            // The air flag is set exactly when the air wavelength lies between 2000 and 20000 Å.
            EXPECT_EQ(line.air, inAir >= 2000.0 && inAir <= 20000.0) << line.vacuumWavelength;
        }
        EXPECT_EQ(count, 29 + 28 + 27 + 26 + 25);  // Lyman .. Pfund, upper levels to 30
        // Intensities are scaled per ion so its strongest line is exactly 1000 and none falls
        // below 1.
        EXPECT_EQ(strongest, 1000);
        EXPECT_GE(weakest, 1);
        // Lyman 30 -> 1 lies within 0.2 % of the series limit, 911.3 A / Z^2.
        EXPECT_LT(shortest, 913.0 / (z * z));
    }
    // In the plasma the model describes, Lyman alpha is the strongest line and H alpha the
    // strongest of the visible ones.
    EXPECT_EQ(Line(1, 2, 1).intensity, 1000);
    // H alpha must outshine H beta.
    EXPECT_GT(Line(1, 3, 2).intensity, Line(1, 4, 2).intensity);
}

TEST(Hydrogenic, DefaultCatalogueHasAllNinetyNineElements) {
    const TempFolder folder;
    const std::string output = folder.File("catalog.dat");
    const ToolRun run = RunTool({"--hydrogenic", output});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    catalog::CatalogReader reader(output);
    state::ElementIndexArray index{};
    std::uint32_t size = 0;
    ASSERT_EQ(catalog::ScanCatalogue(reader, index, size, {}), catalog::ReadStatus::Ok);
    EXPECT_EQ(index[1], 0);
    for (int z = 2; z <= 100; ++z) EXPECT_GT(index[z], index[z - 1]) << z;
    // 5 × 135 + 94: five ions of 135 lines each, then one placeholder for each element from 6 to
    // 99.
    EXPECT_EQ(index[100], 5 * 135 + 94);

    const std::vector<TCatalogRecord> records = ReadRecords(output);
    for (int z = 1; z <= 99; ++z) {
        SCOPED_TRACE(z);
        const catalog::RecordRange range = catalog::ElementRecordRange(index, z);
        // Elements above 5 get only a placeholder.
        ASSERT_EQ(range.Count(), z <= 5 ? 135 : 1);
        double previous = 0.0;
        for (int r = range.first; r < range.end; ++r) {
            // The hydrogen-like ion of element z has lost z − 1 electrons, so its stage character
            // is '0' + z; placeholders carry '0'.
            EXPECT_EQ(records[r].Stage(), z <= 5 ? '0' + z : '0');
            // Wavelengths never decrease within an element's records.
            EXPECT_GE(records[r].Wavelength(), previous);
            previous = records[r].Wavelength();
        }
    }
    // H alpha, as the program reads it.
    const catalog::RecordRange hydrogen = catalog::ElementRecordRange(index, 1);
    // Finds H alpha among hydrogen's records by its written wavelength, within 0.05 Å of 6562.79.
    const auto alpha = std::find_if(
        records.begin() + hydrogen.first, records.begin() + hydrogen.end,
        [](const TCatalogRecord& r) { return std::abs(r.Wavelength() - 6562.79) < 0.05; });
    ASSERT_NE(alpha, records.begin() + hydrogen.end);
    // H alpha is written as an air wavelength with a blank codes field.
    EXPECT_EQ(alpha->Medium(), 'A');
    EXPECT_EQ(alpha->Codes(), "    ");
}

}  // namespace
