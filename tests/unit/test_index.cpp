/*
 * Checks that ScanCatalogue reads a catalogue of 60-byte records and fills an element index, and
 * that ElementRecordRange turns that index into record ranges. Entry z of the index holds the
 * first record of the z-th run of equal keys, entry 100 holds the count of whole records, and the
 * size argument receives the file's byte count. The fixture writes each test's file into its own
 * temporary directory, scans it through a CatalogReader and counts the progress callbacks. Further
 * tests inject read faults through the global platform::SetReadFaultHook, open a missing file, and
 * ask SeekToRecord for offsets that do not fit in 32 bits.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "catalog/Index.h"
#include "catalog/Reader.h"
#include "platform/FileAccess.h"

namespace {

namespace fs = std::filesystem;

// Writes raw 60-byte records whose byte 1 is the given key, plus optional trailing bytes.
class RawCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed and the test name make the directory differ per test, so tests do not
        // overwrite or remove each other's files.
        dir_ =
            fs::temp_directory_path() /
            ("tarnevik-index-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        path_ = (dir_ / "catalog.dat").string();
    }
    void TearDown() override {
        // The fault hook is global, so it is cleared here; otherwise a counting or throwing hook
        // would reach later tests.
        platform::SetReadFaultHook({});
        fs::remove_all(dir_);
    }

    void Write(const std::vector<char>& keys, const std::string& tail = {}) {
        std::ofstream out(path_, std::ios::binary);
        for (char key : keys) {
            // 59 characters plus the newline make the 60-byte record; the tail goes after the last
            // newline, so it can form a partial record.
            std::string record(59, ' ');
            record[0] = '0';
            record[1] = key;
            out << record << '\n';
        }
        out << tail;
    }

    // Groups of the given sizes, keys '0', '1', ... cycling through the ten digits.
    static std::vector<char> Groups(const std::vector<int>& sizes) {
        std::vector<char> keys;
        for (std::size_t g = 0; g < sizes.size(); ++g) {
            // Neighbouring groups always get different keys, so each group ends where the next
            // begins; beyond ten groups keys repeat, but never side by side.
            keys.insert(keys.end(), sizes[g], static_cast<char>('0' + g % 10));
        }
        return keys;
    }

    catalog::ReadStatus Scan(int* steps = nullptr) {
        catalog::CatalogReader reader(path_);
        int count = 0;
        const auto status = catalog::ScanCatalogue(reader, index_, size_, [&count] { ++count; });
        if (steps) *steps = count;
        return status;
    }

    fs::path dir_;
    std::string path_;
    state::ElementIndexArray index_{};
    std::uint32_t size_ = 0;
};

TEST_F(RawCatalogue, NinetyNineGroupsGiveTheirStartsAndTheRecordCount) {
    std::vector<int> sizes;
    // Sizes cycle 2, 3, 4, 1: 24 full cycles give 240 records and z = 97..99 add 2 + 3 + 4, so 249
    // in all.
    for (int z = 1; z <= 99; ++z) sizes.push_back(1 + z % 4);
    Write(Groups(sizes));
    int steps = 0;
    ASSERT_EQ(Scan(&steps), catalog::ReadStatus::Ok);

    int start = 0;
    for (int z = 1; z <= 99; ++z) {
        SCOPED_TRACE(z);
        EXPECT_EQ(index_[z], start);
        start += sizes[z - 1];
    }
    EXPECT_EQ(index_[100], start);
    // One step each time the running count of bytes reaches a twentieth of the size, over the
    // N + 1 reads of the scan: 249 records give a step every 13 reads, 19 in all.
    EXPECT_EQ(start, 249);
    EXPECT_EQ(steps, 19);
    // Element 99 has no later start, so its range ends at entry 100, the record count.
    const catalog::RecordRange last = catalog::ElementRecordRange(index_, 99);
    EXPECT_EQ(last.first, index_[99]);
    EXPECT_EQ(last.end, start);
}

TEST_F(RawCatalogue, EmptyFileMakesOneReadAndLeavesTheIndexEmpty) {
    Write({});
    int reads = 0;
    platform::SetReadFaultHook([&reads] { ++reads; });
    int steps = 0;
    ASSERT_EQ(Scan(&steps), catalog::ReadStatus::Ok);
    // With no bytes at all the scan still makes the one read that meets the end, and that read
    // gives one step.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(steps, 1);
    for (std::int32_t entry : index_) EXPECT_EQ(entry, 0);
    for (int z = 1; z <= 99; ++z) EXPECT_EQ(catalog::ElementRecordRange(index_, z).Count(), 0);
}

TEST_F(RawCatalogue, TrailingPartialRecordTakesPartInTheKeyTestButIsNotCounted) {
    // Two whole records of key '0', then 30 bytes whose key is '7'.
    Write({'0', '0'}, std::string("07") + std::string(28, ' '));
    ASSERT_EQ(Scan(), catalog::ReadStatus::Ok);
    // The byte count includes the partial record: 2 * 60 + 30 = 150.
    EXPECT_EQ(size_, 150u);
    EXPECT_EQ(index_[1], 0);
    // The partial record's key '7' differs from '0', so a group starts at record 2, yet entry 100
    // counts only the two whole records.
    EXPECT_EQ(index_[2], 2);
    EXPECT_EQ(index_[100], 2);
}

TEST_F(RawCatalogue, FewerGroupsLeaveTheRestEmptyAndElement99ReadsEverything) {
    Write(Groups({2, 3, 1}));
    ASSERT_EQ(Scan(), catalog::ReadStatus::Ok);
    EXPECT_EQ(index_[1], 0);
    EXPECT_EQ(index_[2], 2);
    EXPECT_EQ(index_[3], 5);
    for (int k = 4; k <= 99; ++k) EXPECT_EQ(index_[k], 0);
    EXPECT_EQ(index_[100], 6);

    // Element 3 ends at entry 4, which is 0, so its range runs from 5 to 0 and counts nothing;
    // element 99 ends at entry 100 and so spans all 6 records.
    const struct {
        int z;
        int first, end, count;
    } ranges[] = {{1, 0, 2, 2}, {2, 2, 5, 3}, {3, 5, 0, 0}, {50, 0, 0, 0}, {99, 0, 6, 6}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.z);
        const catalog::RecordRange range = catalog::ElementRecordRange(index_, r.z);
        EXPECT_EQ(range.first, r.first);
        EXPECT_EQ(range.end, r.end);
        EXPECT_EQ(range.Count(), r.count);
    }
}

TEST_F(RawCatalogue, FileUnderTwentyBytesStepsOnEveryRead) {
    // Eight bytes make no whole record, so the scan reads once and that read gives the single
    // step.
    Write({}, std::string("01234567"));
    int steps = 0;
    ASSERT_EQ(Scan(&steps), catalog::ReadStatus::Ok);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(index_[1], 0);
    EXPECT_EQ(index_[100], 0);
}

TEST_F(RawCatalogue, GroupsBeyondTheNinetyNinthAreIgnored) {
    std::vector<int> sizes(130, 1);
    Write(Groups(sizes));
    ASSERT_EQ(Scan(), catalog::ReadStatus::Ok);
    // Each group is one record, so group z starts at record z - 1; the 31 later groups get no
    // entry, yet their records still count in entry 100.
    for (int z = 1; z <= 99; ++z) EXPECT_EQ(index_[z], z - 1);
    EXPECT_EQ(index_[100], 130);
}

TEST_F(RawCatalogue, FirstRecordWithKeyOneDoesNotStartAGroup) {
    // The first two records carry the byte 1 as key, not a digit; the first group is taken to
    // start at the '2' record, so entry 2 stays empty.
    Write({'\x01', '\x01', '2'});
    ASSERT_EQ(Scan(), catalog::ReadStatus::Ok);
    EXPECT_EQ(index_[1], 2);
    EXPECT_EQ(index_[2], 0);
}

TEST_F(RawCatalogue, MissingFileIsASystemError) {
    catalog::CatalogReader reader((dir_ / "absent.dat").string());
    EXPECT_EQ(catalog::ScanCatalogue(reader, index_, size_, {}), catalog::ReadStatus::OsError);
    EXPECT_EQ(platform::GetLastError(), ENOENT);
    EXPECT_FALSE(platform::SystemErrorText(ENOENT).empty());
}

TEST_F(RawCatalogue, FailureInsideTheScanKeepsTheIndexAsFarAsItGot) {
    Write(Groups({1, 1, 1, 1}));
    int reads = 0;
    platform::SetReadFaultHook([&reads] {
        // The third read throws after two records have been read, so the scan stops partway
        // through.
        if (++reads == 3) throw std::bad_alloc();
    });
    catalog::CatalogReader reader(path_);
    EXPECT_THROW(catalog::ScanCatalogue(reader, index_, size_, {}), std::bad_alloc);
    // The byte count, 4 * 60 = 240, is stored before the failing read and survives the exception.
    EXPECT_EQ(size_, 240u);
    EXPECT_EQ(index_[1], 0);
    EXPECT_EQ(index_[2], 1);
    EXPECT_EQ(index_[3], 0);
}

TEST_F(RawCatalogue, SeekBeyondAThirtyTwoBitPositionIsRefused) {
    Write(Groups({1, 1}));
    catalog::CatalogReader reader(path_);
    ASSERT_EQ(reader.Open(), catalog::ReadStatus::Ok);
    EXPECT_EQ(reader.SeekToRecord(1), catalog::ReadStatus::Ok);
    // Offsets are record * 60: -1 is negative, and 71582789 * 60 = 4294967340 is just past 2^32.
    for (std::int32_t record : {-1, 71582789, INT32_MAX}) {
        SCOPED_TRACE(record);
        // Cleared first so that the EINVAL checked below comes from this seek.
        platform::SetLastError(0);
        EXPECT_EQ(reader.SeekToRecord(record), catalog::ReadStatus::OsError);
        EXPECT_EQ(platform::GetLastError(), EINVAL);
    }
}

TEST(ElementRecordRange, ElementOneAlwaysStartsAtRecordZero) {
    state::ElementIndexArray index{};
    index[1] = 5;  // a first record with key 1 pushes the first group's start
    index[2] = 9;
    // Element 1's range starts at 0 whatever entry 1 holds, so records before the first group's
    // start belong to element 1; its end is still entry 2.
    const catalog::RecordRange range = catalog::ElementRecordRange(index, 1);
    EXPECT_EQ(range.first, 0);
    EXPECT_EQ(range.end, 9);
}

}  // namespace
