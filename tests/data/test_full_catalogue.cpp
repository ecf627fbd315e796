// The full catalogue, built from the build's line list (TARNEVIK_LINES, or the data/lines.csv that
// scripts/get-lines.sh downloads) and read back with the program's own reader. The expectations
// about the list are those of NIST's list as data/README.md describes it. Without a line list
// every test here is skipped.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/ElementRecords.h"
#include "catalog/Index.h"
#include "catalog/Number.h"
#include "catalog/Reader.h"
#include "catalog/WholeCatalogue.h"
#include "measure/Calibration.h"
#include "measure/ReferenceLines.h"
#include "state/Elements.h"
#include "support/CatalogFixture.h"
#include "support/MeasuredSpectra.h"
#include "support/ReferenceNumber.h"
#include "view/CopyTexts.h"
#include "view/LineSearch.h"

namespace {

using catalog::TCatalogRecord;

// One row of the line list, read here with nothing of the builder's.
struct Row {
    // z stays 0 when the symbol is not in the element table, and such a row sorts ahead of
    // hydrogen. The wavelength is kept both as text and as a double. The text is matched exactly
    // by Find and its length decides whether rounding is allowed. The double orders the rows and
    // is compared with the record.
    int z = 0;
    std::string element, stage, wavelength, medium, intensity, codes, source;
    double wavelengthValue = 0.0;
};

// Linear, case-sensitive search of state::kElementSymbols, returning 0 for any symbol it does not
// hold.
int AtomicNumber(const std::string& symbol) {
    for (const auto& entry : state::kElementSymbols) {
        if (symbol == entry.text) return entry.atomicNumber;
    }
    return 0;
}

// The rows in the order the catalogue must hold them: by atomic number, then by wavelength,
// rows of equal wavelength in the list's order.
std::vector<Row> ReadRows(const std::string& path) {
    // A path that cannot be opened makes the first getline fail, so the result is empty and
    // SetUp's count check reports it against the records read.
    std::ifstream in(path);
    std::vector<Row> rows;
    std::string text;
    // The first line is dropped unread, so a list without a header would lose its first row.
    std::getline(in, text);  // the header
    while (std::getline(in, text)) {
        // A trailing CR is stripped so that a list with CRLF line ends splits like one with LF
        // ends; otherwise the last field would end in '\r'.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty()) continue;
        std::vector<std::string> fields;
        std::stringstream split(text);
        // A plain comma split with no quoting, so a field that itself holds a comma gives more
        // than seven fields and the row is reported, not misread.
        for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
        // getline yields no field after a trailing delimiter: "a,b," splits into two fields. The
        // empty last field is added here so that a row with an empty source still has seven.
        if (text.back() == ',') fields.emplace_back();
        // A malformed row is reported and skipped, which also leaves rows_ shorter than the
        // catalogue, so SetUp's count check fails as well.
        if (fields.size() != 7) {
            ADD_FAILURE() << "a row of the list that this test cannot read: " << text;
            continue;
        }
        // Filled in Row's member order: z, element, stage, wavelength, medium, intensity, codes,
        // source, then the parsed wavelength. std::stod throws on wavelength text that does not
        // start with a number.
        Row row{AtomicNumber(fields[0]),
                fields[0],
                fields[1],
                fields[2],
                fields[3],
                fields[4],
                fields[5],
                fields[6],
                std::stod(fields[2])};
        rows.push_back(std::move(row));
    }
    // The sort must be stable: rows of equal element and wavelength keep the list's order, the
    // order the records must follow. Every test pairs rows and records by index.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.z != b.z ? a.z < b.z : a.wavelengthValue < b.wavelengthValue;
    });
    return rows;
}

class FullCatalogue : public ::testing::Test {
protected:
    // Runs once for the suite. Both vectors are allocated even without a catalogue, so SetUp and
    // TearDown can always dereference them. Each early return leaves records_ empty or partly
    // read, and SetUp's size assertion then reports the difference.
    static void SetUpTestSuite() {
        rows_ = new std::vector<Row>();
        records_ = new std::vector<TCatalogRecord>();
        if (testing_support::FullCatalogue().empty()) return;
        *rows_ = ReadRows(testing_support::LineListPath());
        catalog::CatalogReader reader(testing_support::FullCatalogue());
        if (reader.Open() != catalog::ReadStatus::Ok) return;
        // Whole records only: integer division drops any partial record at the end of the file.
        const auto count = static_cast<std::uint32_t>(reader.FileSize() / TCatalogRecord::kSize);
        if (reader.SeekToRecord(0) != catalog::ReadStatus::Ok) return;
        // The vector is sized first and the records are read into it in place. A read that fails
        // part way leaves the later entries default-constructed, and they then show up as
        // mismatches in the record checks.
        records_->resize(count);
        for (TCatalogRecord& record : *records_) {
            if (reader.Read(record) != catalog::ReadStatus::Ok) return;
        }
    }
    static void TearDownTestSuite() {
        // Pointers are reset after deletion so the statics never point at freed vectors.
        delete rows_;
        delete records_;
        rows_ = nullptr;
        records_ = nullptr;
    }

    void SetUp() override {
        // Every test of the fixture is skipped when the build has no line list.
        if (testing_support::FullCatalogue().empty()) GTEST_SKIP() << testing_support::kNoLineList;
        // The tests below pair rows_[i] with records_[i], so they need the two vectors to have
        // equal length, which is asserted first.
        ASSERT_EQ(records_->size(), rows_->size())
            << "the catalogue must hold one record for every line of the list";
    }

    // The record of the line of element z at exactly the wavelength the list gives.
    static const TCatalogRecord* Find(int z, const char* wavelength) {
        // The row's text must equal `wavelength` exactly and the record's double must equal
        // ParseDecimal of that text. The first record meeting both conditions is returned, and
        // null if none does.
        const double value = catalog::ParseDecimal(wavelength);
        for (std::size_t i = 0; i < rows_->size(); ++i) {
            if ((*rows_)[i].z == z && (*rows_)[i].wavelength == wavelength &&
                (*records_)[i].Wavelength() == value) {
                return &(*records_)[i];
            }
        }
        return nullptr;
    }

    static std::vector<Row>* rows_;
    static std::vector<TCatalogRecord>* records_;
};

std::vector<Row>* FullCatalogue::rows_ = nullptr;
std::vector<TCatalogRecord>* FullCatalogue::records_ = nullptr;

// Scanning fills index so that element z owns records index[z] up to index[z+1]. Requiring
// index[1] == 0 and index[100] == the row count, with strictly increasing starts, makes elements
// 1..99 contiguous and none of them empty.
TEST_F(FullCatalogue, HasNinetyNineGroupsWithStrictlyIncreasingStarts) {
    catalog::CatalogReader reader(testing_support::FullCatalogue());
    state::ElementIndexArray index{};
    std::uint32_t size = 0;
    int steps = 0;
    ASSERT_EQ(catalog::ScanCatalogue(reader, index, size, [&steps] { ++steps; }),
              catalog::ReadStatus::Ok);
    // size is in bytes, the record count times the fixed record size.
    EXPECT_EQ(size, rows_->size() * TCatalogRecord::kSize);
    EXPECT_EQ(index[100], static_cast<std::int32_t>(rows_->size()));
    EXPECT_EQ(index[1], 0);
    for (int k = 2; k <= 100; ++k) EXPECT_GT(index[k], index[k - 1]) << "group " << k;
    // The progress callback must have been called 20 or 21 times during the scan.
    EXPECT_GE(steps, 20);
    EXPECT_LE(steps, 21);

    // Every group is the element whose atomic number is its place.
    for (int z = 1; z <= 99; ++z) {
        SCOPED_TRACE(z);
        // Each half-open range [first, end) must hold only rows of that atomic number in the
        // sorted list.
        const catalog::RecordRange range = catalog::ElementRecordRange(index, z);
        for (int r = range.first; r < range.end; ++r) {
            ASSERT_EQ((*rows_)[static_cast<std::size_t>(r)].z, z);
        }
    }
}

TEST_F(FullCatalogue, HoldsTheSharedListsLines) {
    EXPECT_EQ(rows_->size(), 43540u);
    // The array is indexed by stage digit, so slot 0 stays unused. The five counts add up to the
    // total: 6934 + 5032 + 17204 + 6607 + 7763 = 43540.
    std::size_t perStage[6] = {};
    for (const TCatalogRecord& record : *records_) {
        ASSERT_GE(record.Stage(), '1');
        ASSERT_LE(record.Stage(), '5');
        ++perStage[record.Stage() - '0'];
    }
    EXPECT_EQ(perStage[1], 6934u);
    EXPECT_EQ(perStage[2], 5032u);
    EXPECT_EQ(perStage[3], 17204u);
    EXPECT_EQ(perStage[4], 6607u);
    EXPECT_EQ(perStage[5], 7763u);
}

// What is wrong with a record as the record of a row; empty when nothing is.
std::string Mismatch(const Row& row, const TCatalogRecord& record) {
    // Collects the names of failing fields as a comma-separated list. The raw bytes start with the
    // atomic number, zero-padded to two characters: z = 1 gives "01" and z = 26 gives "26".
    const std::string text(record.bytes.data(), record.bytes.size());
    std::string problems;
    const auto check = [&problems](bool good, const char* what) {
        if (!good) problems += std::string(problems.empty() ? "" : ", ") + what;
    };
    check(text.substr(0, 2) == (row.z < 10 ? "0" : "") + std::to_string(row.z), "atomic number");
    check(record.Stage() == row.stage[0], "stage");
    // Any medium other than "air" is expected as 'V'.
    check(record.Medium() == (row.medium == "air" ? 'A' : 'V'), "medium");
    // Wavelengths keep their decimals unless they had to be rounded to fit 10 characters.
    check(row.wavelength.size() <= TCatalogRecord::kWavelengthLength
              ? record.Wavelength() == row.wavelengthValue
              : std::abs(record.Wavelength() - row.wavelengthValue) <= 0.5e-4 + 1e-9,
          "wavelength");
    // An intensity too long for its field may be rounded to within half a percent, which is three
    // significant digits. Up to that length it must read back exactly.
    const double intensity = std::stod(row.intensity);
    check(row.intensity.size() <= TCatalogRecord::kIntensityLength
              ? record.Intensity() == intensity
              : std::abs(record.Intensity() - intensity) <= 0.005 * intensity,
          "intensity");
    // The expected codes field is a blank, then each code letter shifted to upper case with 'P'
    // dropped, then blanks up to the field's length. For example, "Pcw" becomes " CW ", the value
    // the handbook-codes test checks. The shift assumes the letters are lower case.
    std::string codes = " ";
    for (const char c : row.codes) {
        if (c != 'P') codes += static_cast<char>(c - 'a' + 'A');
    }
    codes.resize(TCatalogRecord::kCodesLength, ' ');
    check(record.Codes() == codes, "codes");
    check(record.Persistent() == (row.codes.find('P') != std::string::npos), "persistent mark");
    // Bytes 37 to 58 hold the source, padded with blanks to 22 characters. Any source other than
    // "handbook" is expected as the ASD label.
    check(text.compare(
              37, 22,
              row.source == "handbook" ? "NIST handbook         " : "NIST ASD              ") == 0,
          "source");
    return problems;
}

TEST_F(FullCatalogue, EveryRecordReadsBackAsItsLine) {
    int mismatches = 0;
    for (std::size_t i = 0; i < rows_->size(); ++i) {
        const Row& row = (*rows_)[i];
        const std::string problems = Mismatch(row, (*records_)[i]);
        if (problems.empty()) continue;
        // Every mismatch is counted, but only the first ten are printed with their raw record, to
        // keep the output readable.
        if (++mismatches <= 10) {
            ADD_FAILURE() << "record " << i << " (" << row.element << ' ' << row.stage << ' '
                          << row.wavelength << "): " << problems << "\n  "
                          << std::string((*records_)[i].bytes.data(), TCatalogRecord::kSize);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(FullCatalogue, NumbersConvertToStrtodsDoublesInEveryField) {
    // Both numeric fields of every record, and every field of the record's bytes besides, as the
    // strtod conversion in the "C" locale reads them: the same double, bit for bit.
    const auto same = [](const char* field, std::size_t size) {
        // The two doubles are compared bit for bit with memcmp, so even a difference in the sign
        // of zero counts as a mismatch.
        const double ours = catalog::ParseDecimal(field, size);
        const double reference = testing_support::ParseDecimalWithStrtod(field, size);
        return std::memcmp(&ours, &reference, sizeof ours) == 0;
    };
    int mismatches = 0;
    for (std::size_t i = 0; i < records_->size(); ++i) {
        const char* bytes = (*records_)[i].bytes.data();
        // Besides the two numeric fields, the parser gets the whole record and the tails from each
        // numeric field to the record's end. It must therefore agree with strtod on where a number
        // stops when more text follows it.
        const struct {
            std::size_t at, size;
        } fields[] = {
            {TCatalogRecord::kIntensity, TCatalogRecord::kIntensityLength},
            {TCatalogRecord::kWavelength, TCatalogRecord::kWavelengthLength},
            {0, TCatalogRecord::kSize},
            {TCatalogRecord::kIntensity, TCatalogRecord::kSize - TCatalogRecord::kIntensity},
            {TCatalogRecord::kWavelength, TCatalogRecord::kSize - TCatalogRecord::kWavelength},
        };
        for (const auto& field : fields) {
            if (same(bytes + field.at, field.size)) continue;
            if (++mismatches <= 10) {
                ADD_FAILURE() << "record " << i << ", bytes " << field.at << ".."
                              << field.at + field.size - 1 << ": \""
                              << std::string(bytes + field.at, field.size) << '"';
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(FullCatalogue, HydrogenAndSodiumLinesReadBackAsGiven) {
    struct Case {
        int z;
        const char* wavelength;
        double intensity;
    };
    for (const Case c :
         {Case{1, "6562.711", 90}, Case{1, "6562.7248", 30}, Case{1, "6562.8518", 180},
          Case{11, "5889.95", 1000}, Case{11, "5895.924", 500}}) {
        SCOPED_TRACE(c.wavelength);
        // Find needs the exact text of the list, so these literals must be written as the list
        // writes them.
        const TCatalogRecord* record = Find(c.z, c.wavelength);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Stage(), '1');
        EXPECT_EQ(record->Medium(), 'A');
        EXPECT_EQ(record->Intensity(), c.intensity);
        EXPECT_EQ(record->Codes(), "    ");  // persistent lines: 'P' is not a code letter
        EXPECT_TRUE(record->Persistent());
    }
}

TEST_F(FullCatalogue, KeepsTheHandbooksPersistentLines) {
    int persistent = 0, iron = 0;
    // Indexed by atomic number, so slots 1 to 99 cover the elements. 98 of them must carry at
    // least one persistent line.
    std::vector<bool> elements(100, false);
    std::vector<double> sodium;
    for (std::size_t i = 0; i < records_->size(); ++i) {
        const TCatalogRecord& record = (*records_)[i];
        if (!record.Persistent()) continue;
        ++persistent;
        const int z = (*rows_)[i].z;
        elements[static_cast<std::size_t>(z)] = true;
        if (z == 26) ++iron;
        // The records are sorted by wavelength, so the two sodium lines in 5880..5900 Å arrive in
        // increasing order, as the expected vector lists them.
        if (z == 11 && record.Wavelength() > 5880 && record.Wavelength() < 5900) {
            sodium.push_back(record.Wavelength());
        }
        // Only the handbook marks them, and only for its stages.
        EXPECT_TRUE(record.Stage() == '1' || record.Stage() == '2');
    }
    EXPECT_EQ(persistent, 2391);
    EXPECT_EQ(std::count(elements.begin(), elements.end(), true), 98);
    EXPECT_EQ(iron, 33);
    EXPECT_EQ(sodium, (std::vector<double>{5889.95, 5895.924}));
}

TEST_F(FullCatalogue, ElevenCharacterWavelengthsAreRoundedIntoTen) {
    int count = 0;
    for (std::size_t i = 0; i < rows_->size(); ++i) {
        const Row& row = (*rows_)[i];
        // Only rows whose wavelength text is longer than the 10-character field are checked. The
        // list has 5 such rows.
        if (row.wavelength.size() <= TCatalogRecord::kWavelengthLength) continue;
        ++count;
        SCOPED_TRACE(row.wavelength);
        const TCatalogRecord& record = (*records_)[i];
        const std::string field(record.bytes.data() + TCatalogRecord::kWavelength,
                                TCatalogRecord::kWavelengthLength);
        // A rounded wavelength must fill all ten characters. The tolerance below is half a unit of
        // the fourth decimal, with 1e-9 added for double error.
        EXPECT_EQ(field.find(' '), std::string::npos) << "the field is filled: " << field;
        EXPECT_NEAR(record.Wavelength(), row.wavelengthValue, 0.5e-4 + 1e-9);
    }
    EXPECT_EQ(count, 5);
}

TEST_F(FullCatalogue, IntensitiesAboveSixDigitsReadBackWithinRounding) {
    int count = 0;
    for (std::size_t i = 0; i < rows_->size(); ++i) {
        const double intensity = std::stod((*rows_)[i].intensity);
        // Intensities above 999999 need seven or more digits. 171 rows of the list have one.
        if (intensity <= 999999) continue;
        ++count;
        SCOPED_TRACE((*rows_)[i].intensity);
        // Three significant digits at the least: 1.23e7.
        EXPECT_NEAR((*records_)[i].Intensity(), intensity, 0.005 * intensity);
    }
    EXPECT_EQ(count, 171);
}

TEST_F(FullCatalogue, HandbookCodesAreUpperCaseWithoutP) {
    int count = 0;
    for (std::size_t i = 0; i < rows_->size(); ++i) {
        const Row& row = (*rows_)[i];
        // Only handbook rows whose codes are exactly "Pcw" are checked. The count check below
        // keeps the loop from passing with no rows checked.
        if (row.codes != "Pcw" || row.source != "handbook") continue;
        ++count;
        SCOPED_TRACE(row.element + ' ' + row.wavelength);
        EXPECT_EQ((*records_)[i].Codes(), " CW ");
    }
    EXPECT_GT(count, 0);
}

// The finder's search over the whole catalogue, as the window runs it.
std::vector<view::TFoundLine> Search(double nm, double tolerance, std::array<bool, 5> stages) {
    // The search follows two passes: one reader scans for the element index, and a second streams
    // every element's records through TLineSearch::Add. Finish then returns the matches. The
    // checks here use EXPECT because an ASSERT cannot return from a function that returns a value.
    catalog::CatalogReader reader(testing_support::FullCatalogue());
    state::ElementIndexArray index{};
    std::uint32_t size = 0;
    EXPECT_EQ(catalog::ScanCatalogue(reader, index, size, [] {}), catalog::ReadStatus::Ok);
    view::TLineQuery query;
    query.Wavelength = nm;
    query.Tolerance = tolerance;
    query.Stages.Ticked = stages;
    view::TLineSearch search(query);
    catalog::CatalogReader lines(testing_support::FullCatalogue());
    EXPECT_EQ(catalog::ReadEveryElement(
                  lines, index,
                  [&search](int z, const TCatalogRecord& record) { search.Add(z, record); }),
              catalog::ReadStatus::Ok);
    return search.Finish();
}

TEST_F(FullCatalogue, TheFindersOrderPutsTheSodiumDLinesFirst) {
    const std::vector<view::TFoundLine> nearest =
        Search(589.3, 0.5, {true, true, true, true, true});
    ASSERT_GT(nearest.size(), 8u);
    // Nearest first, ions crowd in ahead of them.
    int before = 0;
    while (nearest[static_cast<std::size_t>(before)].Element != 11) ++before;
    EXPECT_GT(before, 2);

    // RankByRelevance keeps every line but reorders them. Below, D1 (5895.924 Å, strength 0.5)
    // must come before D2 (5889.95 Å, strength 1.0), and relevance must never increase along the
    // list.
    const std::vector<view::TFoundLine> ranked = view::RankByRelevance(nearest);
    ASSERT_EQ(ranked.size(), nearest.size());
    EXPECT_EQ(ranked[0].Element, 11);
    EXPECT_EQ(ranked[0].WavelengthAngstroms, 5895.924);
    EXPECT_EQ(ranked[1].Element, 11);
    EXPECT_EQ(ranked[1].WavelengthAngstroms, 5889.95);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(ranked[i].Persistent);
        EXPECT_EQ(view::FoundLineTexts(ranked[i], false, QStringLiteral(".")).Codes,
                  QString::fromUtf8(i == 0 ? "linia trwała, D1 (linia Fraunhofera)"
                                           : "linia trwała, D2 (linia Fraunhofera)"));
    }
    EXPECT_EQ(ranked[1].Strength, 1.0);  // D2 is sodium's strongest neutral line
    EXPECT_EQ(ranked[0].Strength, 0.5);
    for (std::size_t i = 1; i < ranked.size(); ++i) {
        EXPECT_GE(view::Relevance(ranked[i - 1]), view::Relevance(ranked[i]));
    }

    // Helium's D3 line leads its neighbours of the neutral atoms, and so do hydrogen's H-alpha
    // and mercury's green line.
    struct Case {
        double nm;
        int z;
        double angstroms;
    };
    for (const Case c :
         {Case{587.56, 2, 5875.6148}, Case{656.3, 1, 6562.8518}, Case{546.1, 80, 5460.735}}) {
        SCOPED_TRACE(c.nm);
        const auto lines = view::RankByRelevance(Search(c.nm, 0.5, {true, true, true, true, true}));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].Element, c.z);
        EXPECT_EQ(lines[0].WavelengthAngstroms, c.angstroms);
    }
}

TEST_F(FullCatalogue, IntensitiesUnderOneAreShownAsTheCatalogueGivesThem) {
    // Ar IV 1626.800 Å, intensity 0.5.
    const std::vector<view::TFoundLine> lines =
        Search(162.68, 0.0001, {false, false, false, true, false});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Element, 18);
    EXPECT_EQ(lines[0].Intensity, 0.5);
    EXPECT_EQ(view::FoundLineTexts(lines[0], false, QStringLiteral(",")).Intensity, u"0,5");

    const TCatalogRecord* record = Find(18, "1626.800");
    ASSERT_NE(record, nullptr);
    render::TPictureSettings settings;
    settings.ElementNo = 18;
    settings.Stages.Ticked = {false, false, false, true, false};
    settings.View = {162.0, 163.0, 632, false, 1};
    // The same record goes through the element list and its tab-separated table, where the
    // intensity must stay 0.5.
    const std::vector<view::TListedLine> listed = view::ListedLines({*record}, settings);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].Intensity, 0.5);
    EXPECT_TRUE(view::LineTable(18, listed, false, QStringLiteral(".")).Text.contains(u"\t0.5\t"));
    // The picture's sums keep counting it as 1.
    render::ColumnTable columns{};
    render::AccumulateColumns(columns, {*record}, settings.View, settings.Stages, false);
    std::int32_t sum = 0;
    for (const state::TLinia& column : columns) sum += column.IntensitySum;
    EXPECT_EQ(sum, 1);
}

}  // namespace

// The reference lines offered for a calibration, from the full catalogue: the lines of the lamps
// people point a spectroscope at.
TEST(FullCatalogueMeasured, OffersTheLampLinesPeopleCalibrateWith) {
    // This test is outside the fixture, so without a catalogue it fails instead of being skipped.
    ASSERT_FALSE(testing_support::FullCatalogue().empty());
    const std::string path = testing_support::FullCatalogue();
    catalog::CatalogReader reader(path);
    state::ElementIndexArray index{};
    std::uint32_t size = 0;
    ASSERT_EQ(catalog::ScanCatalogue(reader, index, size, [] {}), catalog::ReadStatus::Ok);
    // The scanning reader is closed. From here on the source reads one element's records at a time
    // by path, through the index.
    reader.Close();
    const catalog::TRecordSource source = [&](int element, const catalog::TRecordSink& take) {
        return catalog::ReadElementRecords(index, element, take, path);
    };
    // Asks for reference lines between 380 and 780 nm.
    const auto lines = measure::ReferenceLines(source, 380.0, 780.0, 20);
    struct Wanted {
        int element;
        double nm;
    };
    for (const Wanted& wanted : {Wanted{80, 404.656},
                                 {80, 435.833},
                                 {80, 546.074},
                                 {80, 576.960},
                                 {80, 579.066},
                                 {10, 585.249},
                                 {10, 640.225},
                                 {1, 656.28},
                                 {1, 486.13},
                                 {1, 434.05},
                                 {11, 588.995},
                                 {11, 589.592},
                                 {2, 587.562},
                                 {2, 501.568},
                                 {2, 667.815}}) {
        SCOPED_TRACE(std::to_string(wanted.element) + " " + std::to_string(wanted.nm));
        // Each wanted lamp line must be offered for its element within 0.02 nm.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const measure::ReferenceLine& l) {
            return l.element == wanted.element && std::fabs(l.wavelength - wanted.nm) < 0.02;
        }));
    }
    // Each line once: fine structure and repeated entries merged.
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i + 1; j < lines.size(); ++j)
            if (lines[i].element == lines[j].element)
                EXPECT_GE(std::fabs(lines[i].wavelength - lines[j].wavelength), measure::kBlendNm)
                    << lines[i].label << " " << lines[j].label;
}

// A mercury-argon lamp rendered from the full catalogue, calibrated with a few of its lines: every
// other line comes back within 0.2 nm.
TEST(FullCatalogueMeasured, AMercuryArgonLampIsCalibrated) {
    ASSERT_FALSE(testing_support::FullCatalogue().empty());
    // Mercury (80) and argon (18) lines between 370 and 730 nm are rendered into a spectrum. Its
    // features are the wavelengths the calibration must recover.
    const auto lines = testing_support::CatalogueEmissions(testing_support::FullCatalogue(),
                                                           {80, 18}, 370.0, 730.0, {1.0, 0.3});
    const auto spectrum = testing_support::Render(lines, 1.0, 3);
    const std::vector<double> features = spectrum.Features();
    ASSERT_GE(features.size(), 6u);
    measure::Spectrum profile;
    // The profile's x is the pixel index and its y the rendered sample, so the fit maps pixels to
    // nanometres.
    for (int p = 0; p < spectrum.axis.pixels; ++p) {
        profile.x.push_back(p);
        profile.y.push_back(spectrum.samples[static_cast<std::size_t>(p)]);
    }
    // The first, the last and three between: a cubic with a point to spare.
    const std::vector<std::size_t> chosen = {0, features.size() / 4, features.size() / 2,
                                             3 * features.size() / 4, features.size() - 1};
    std::vector<measure::ReferencePoint> points;
    for (const std::size_t k : chosen) {
        // The snap starts one pixel above where the axis puts the feature. The pixel it settles
        // on, paired with the feature's wavelength, becomes a reference point.
        const auto snapped = measure::SnapToPeak(profile, spectrum.axis.Pixel(features[k]) + 1.0);
        ASSERT_TRUE(snapped.has_value());
        points.push_back({*snapped, features[k]});
    }
    const auto fit = measure::FitCalibration(points, 0.0, spectrum.axis.pixels - 1.0);
    ASSERT_TRUE(fit.Ok()) << fit.Message();
    for (std::size_t k = 0; k < features.size(); ++k) {
        if (std::find(chosen.begin(), chosen.end(), k) != chosen.end()) continue;
        // For each feature not used in the fit, Position maps its wavelength to a pixel within the
        // detector. The snap then starts one pixel above that pixel, and the fitted wavelength at
        // the snapped pixel must lie within 0.2 nm of the feature.
        const auto at = fit->Position(features[k], 0.0, spectrum.axis.pixels - 1.0);
        ASSERT_TRUE(at.has_value());
        const auto snapped = measure::SnapToPeak(profile, *at + 1.0);
        ASSERT_TRUE(snapped.has_value());
        EXPECT_NEAR(fit->Wavelength(*snapped), features[k], 0.2) << features[k] << " nm";
    }
}
