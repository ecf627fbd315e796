/*
 * Tests reading a whole catalogue through its element index. Each test writes the four lines of
 * kLines through the fixture and scans the file to fill the index. It then reads every element and
 * compares the (element, wavelength) pairs that come back. Scan has to run before ReadAll, because
 * the read seeks by the index the scan filled. The tests alter the index, cut the file short or
 * remove it, to check seeking back, stopping early and OS errors.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "catalog/Index.h"
#include "catalog/WholeCatalogue.h"
#include "platform/FileAccess.h"
#include "support/CatalogFixture.h"

namespace {

using testing_support::FixtureLine;

// The scan's size output and progress callback go unused here. A failed scan only fails the
// EXPECT_EQ, and the index is still returned.
state::ElementIndexArray Scan(const std::string& path) {
    catalog::CatalogReader reader(path);
    state::ElementIndexArray index{};
    std::uint32_t size = 0;
    EXPECT_EQ(catalog::ScanCatalogue(reader, index, size, [] {}), catalog::ReadStatus::Ok);
    return index;
}

// (element, wavelength) of every record read, placeholders left out.
std::vector<std::pair<int, double>> ReadAll(const std::string& path,
                                            const state::ElementIndexArray& index,
                                            catalog::ReadStatus expected = catalog::ReadStatus::Ok,
                                            int* records = nullptr) {
    catalog::CatalogReader reader(path);
    std::vector<std::pair<int, double>> lines;
    int count = 0;
    EXPECT_EQ(catalog::ReadEveryElement(reader, index,
                                        [&](int z, const catalog::TCatalogRecord& record) {
                                            // Placeholders are counted here though not kept, so
                                            // the count can be compared with index[100].
                                            ++count;
                                            if (record.Stage() != '0')
                                                lines.emplace_back(z, record.Wavelength());
                                        }),
              expected);
    if (records) *records = count;
    return lines;
}

// H, Na and Es fall under elements 1, 11 and 99: the first index group, the last, and one between.
const std::vector<FixtureLine> kLines = {
    {"H", 1, 6562.79, 180}, {"H", 1, 4861.35, 80}, {"Na", 1, 5889.95, 1000}, {"Es", 1, 5161.74, 9}};

TEST(WholeCatalogue, ReadsEveryRecordOnceWithItsElement) {
    const testing_support::CatalogueFile catalogue(kLines);
    const state::ElementIndexArray index = Scan(catalogue.Path());
    int records = 0;
    // H's lines come back shortest wavelength first, though kLines lists 6562.79 first.
    EXPECT_EQ(ReadAll(catalogue.Path(), index, catalog::ReadStatus::Ok, &records),
              (std::vector<std::pair<int, double>>{
                  {1, 4861.35}, {1, 6562.79}, {11, 5889.95}, {99, 5161.74}}));
    // The count matches the index entry past element 99, so every record, placeholders included,
    // was visited exactly once.
    EXPECT_EQ(records, index[100]);
}

TEST(WholeCatalogue, SeeksWhereTheIndexGoesBack) {
    const testing_support::CatalogueFile catalogue(kLines);
    state::ElementIndexArray index = Scan(catalogue.Path());
    // Einsteinium's start missing, as in a file of fewer groups: element 99 then spans the whole
    // file, as the element readers see it too, and element 98 nothing.
    index[99] = 0;
    EXPECT_EQ(ReadAll(catalogue.Path(), index),
              (std::vector<std::pair<int, double>>{{1, 4861.35},
                                                   {1, 6562.79},
                                                   {11, 5889.95},
                                                   {99, 4861.35},
                                                   {99, 6562.79},
                                                   {99, 5889.95},
                                                   {99, 5161.74}}));
}

TEST(WholeCatalogue, StopsWhereTheFileWasCutShort) {
    const testing_support::CatalogueFile catalogue(kLines);
    const state::ElementIndexArray index = Scan(catalogue.Path());
    const auto size = std::filesystem::file_size(catalogue.Path());
    std::filesystem::resize_file(catalogue.Path(),
                                 size - 90);  // Es's line and half of the one before
    int records = 0;
    const auto lines = ReadAll(catalogue.Path(), index, catalog::ReadStatus::Ok, &records);
    // The cut record and Es's are both lost, yet the read still ends with Ok rather than an error.
    EXPECT_EQ(records, index[100] - 2);
    EXPECT_EQ(lines.back(), (std::pair<int, double>{11, 5889.95}));
}

TEST(WholeCatalogue, AMissingFileIsASystemError) {
    const testing_support::CatalogueFile catalogue(kLines);
    const state::ElementIndexArray index = Scan(catalogue.Path());
    std::filesystem::remove(catalogue.Path());
    // With the file gone the read fails before any callback, so no lines come back.
    EXPECT_TRUE(ReadAll(catalogue.Path(), index, catalog::ReadStatus::OsError).empty());
    EXPECT_EQ(platform::GetLastError(), ENOENT);
}

}  // namespace
