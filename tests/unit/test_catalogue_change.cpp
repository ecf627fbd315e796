/*
 * Checks how the catalogue scan treats file size and file identity. ScanCatalogue must refuse
 * sizes of 4 GiB or more before any read, leaving the caller's index and progress untouched while
 * still recording a FileStamp. A stamp taken at scan time is later compared with a fresh
 * CatalogReader::PathStamp through CatalogueChanged. That comparison must report replacement,
 * removal, in-place rewrites and any single-field difference, yet nothing while no scan stamp is
 * known. A lock held through another open file must not stop a scan.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "catalog/Index.h"
#include "catalog/Reader.h"
#include "platform/FileAccess.h"
#include "support/CatalogFixture.h"

namespace {

namespace fs = std::filesystem;
using catalog::FileStamp;
using testing_support::TempFolder;

// 2^32 bytes, the first size that the 32-bit fileSize reported by ScanCatalogue can no longer
// hold.
constexpr std::uint64_t k4GiB = std::uint64_t{1} << 32;

// A file of the given size that holds no data blocks: it reads as zeros and takes no room.
void MakeSparseFile(const std::string& path, std::uint64_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // The cast has to carry sizes past 2^32, up to 3 × 2^32 + 60, so it depends on off_t being 64
    // bits wide.
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
    ::close(fd);
}

// The boundary sits exactly at 2^32: 2^32 − 1 is still accepted, while 2^32 and everything above
// it, up to UINT64_MAX, is refused.
TEST(CatalogueSize, TheIndexAddressesFilesBelowFourGiB) {
    EXPECT_TRUE(catalog::CatalogueSizeAddressable(0));
    EXPECT_TRUE(catalog::CatalogueSizeAddressable(k4GiB - 1));
    EXPECT_FALSE(catalog::CatalogueSizeAddressable(k4GiB));
    EXPECT_FALSE(catalog::CatalogueSizeAddressable(k4GiB + 120));
    EXPECT_FALSE(catalog::CatalogueSizeAddressable(UINT64_MAX));
}

TEST(CatalogueSize, AScanRefusesAFileOfFourGiBOrMoreBeforeReadingAnything) {
    const TempFolder folder;
    const std::string path = folder.File("catalog.dat");
    // Each size has small low 32 bits (0, 59, 120 and 60), so a scan that cut the size to 32 bits
    // would see a tiny or empty file instead of refusing it.
    for (const std::uint64_t size : {k4GiB, k4GiB + 59, k4GiB + 120, 3 * k4GiB + 60}) {
        SCOPED_TRACE(size);
        MakeSparseFile(path, size);
        int reads = 0;
        // Every call of the hook is counted, so zero calls afterwards shows that the refusal comes
        // before any read.
        platform::SetReadFaultHook([&reads] { ++reads; });
        state::ElementIndexArray index{};
        // Sentinels: a 7 in every slot and a fileSize of 1 let the checks below see whether the
        // scan touched them.
        index.fill(7);
        std::uint32_t fileSize = 1;
        int steps = 0;
        FileStamp stamp;
        catalog::CatalogReader reader(path);
        EXPECT_EQ(catalog::ScanCatalogue(
                      reader, index, fileSize, [&steps] { ++steps; }, &stamp),
                  catalog::ReadStatus::TooLarge);
        // Cleared before the loop body ends, because the hook captures this iteration's reads by
        // reference.
        platform::SetReadFaultHook({});
        EXPECT_EQ(reads, 0);
        EXPECT_EQ(steps, 0);
        EXPECT_EQ(fileSize, 0u);
        for (const std::int32_t entry : index) EXPECT_EQ(entry, 7);
        // Even on refusal the stamp is filled in with the full 64-bit size, so a later change
        // check has the refused file to compare with.
        EXPECT_TRUE(stamp.known);
        EXPECT_EQ(stamp.size, size);
    }
}

TEST(FileStamps, TheScanRecordsTheFileItIndexed) {
    const testing_support::CatalogueFile catalogue({{"H", 1, 6562.79, 180}});
    catalog::CatalogReader reader(catalogue.Path());
    state::ElementIndexArray index{};
    std::uint32_t size = 0;
    FileStamp stamp;
    ASSERT_EQ(catalog::ScanCatalogue(reader, index, size, {}, &stamp), catalog::ReadStatus::Ok);
    // Right after a successful scan, the recorded stamp equals a fresh one for the same path, and
    // its size matches the 32-bit size the scan returned.
    EXPECT_TRUE(stamp.known);
    EXPECT_EQ(stamp.size, size);
    EXPECT_TRUE(stamp == reader.PathStamp());
    EXPECT_FALSE(catalog::CatalogueChanged(stamp, reader.PathStamp()));

    // Replaced by the builder: another file under the same name.
    testing_support::WriteCatalogue(catalogue.Path(), {{"H", 1, 4861.33, 80}});
    EXPECT_TRUE(catalog::CatalogueChanged(stamp, reader.PathStamp()));
    // Gone.
    fs::remove(catalogue.Path());
    // With the file gone, PathStamp is unknown, and a known scanned stamp set against an unknown
    // one counts as a change.
    EXPECT_FALSE(reader.PathStamp().known);
    EXPECT_TRUE(catalog::CatalogueChanged(stamp, reader.PathStamp()));
}

TEST(FileStamps, ARewriteInPlaceIsAChange) {
    const TempFolder folder;
    const std::string path = folder.File("catalog.dat");
    std::ofstream(path, std::ios::binary) << std::string(120, 'a');
    // Moving the modification time an hour back makes the rewrite below land on a clearly later
    // time, even where timestamps are coarse; inode and size stay equal, so only time fields can
    // differ.
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(1));
    const FileStamp before = catalog::CatalogReader(path).PathStamp();
    std::ofstream(path, std::ios::binary) << std::string(120, 'b');  // same size, same file
    const FileStamp after = catalog::CatalogReader(path).PathStamp();
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_EQ(after.size, before.size);
    EXPECT_TRUE(catalog::CatalogueChanged(before, after));
}

TEST(FileStamps, ARewriteThatPutsTheModificationTimeBackIsAChange) {
    const TempFolder folder;
    const std::string path = folder.File("catalog.dat");
    std::ofstream(path, std::ios::binary) << std::string(120, 'a');
    const FileStamp before = catalog::CatalogReader(path).PathStamp();
    // New bytes are written but the modification time is restored, so inode, size and both
    // modification fields match; CatalogueChanged must still see the rewrite through another
    // field, such as the changed-time pair.
    testing_support::RewriteKeepingModificationTime(path, std::string(120, 'b'));
    const FileStamp after = catalog::CatalogReader(path).PathStamp();
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_EQ(after.size, before.size);
    EXPECT_EQ(after.modifiedSeconds, before.modifiedSeconds);
    EXPECT_EQ(after.modifiedNanoseconds, before.modifiedNanoseconds);
    EXPECT_TRUE(catalog::CatalogueChanged(before, after));
}

// Another process's lock on the catalogue, whoever holds it, stops no reader: the file opens and
// is scanned as it is.
TEST(FileStamps, AForeignLockStopsNoReader) {
    const testing_support::CatalogueFile catalogue({{"H", 1, 6562.79, 180}});
    // A lock of another open file: to this process's reader it is as foreign as another user's.
    const int holder = ::open(catalogue.Path().c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    // LOCK_NB makes a failure to take the lock fail the test at once instead of blocking it.
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    catalog::CatalogReader reader(catalogue.Path());
    state::ElementIndexArray index{};
    std::uint32_t size = 0;
    EXPECT_EQ(catalog::ScanCatalogue(reader, index, size, {}), catalog::ReadStatus::Ok);
    // The lock leaves no error behind, and the size and an index entry show that the scan read the
    // data rather than stopping after the open.
    EXPECT_EQ(platform::GetLastError(), 0);
    EXPECT_EQ(size, 99u * 60u);
    EXPECT_EQ(index[2], 1);
    ::close(holder);
}

TEST(FileStamps, ComparisonTable) {
    // Every field is set, so each case below differs from the scanned stamp in one field only.
    FileStamp scanned;
    scanned.known = true;
    scanned.size = 5940;
    scanned.modifiedSeconds = 1700000000;
    scanned.modifiedNanoseconds = 123456789;
    scanned.device = 2049;
    scanned.inode = 77;
    struct Case {
        const char* name;
        FileStamp now;
        bool changed;
    };
    // Copies the scanned stamp and applies one edit, so each case isolates a single field.
    const auto with = [&scanned](auto change) {
        FileStamp stamp = scanned;
        change(stamp);
        return stamp;
    };
    const Case cases[] = {
        {"the same", scanned, false},
        {"size", with([](FileStamp& s) { s.size += 60; }), true},
        {"seconds", with([](FileStamp& s) { s.modifiedSeconds += 1; }), true},
        {"nanoseconds", with([](FileStamp& s) { s.modifiedNanoseconds += 1; }), true},
        {"changed, seconds", with([](FileStamp& s) { s.changedSeconds += 1; }), true},
        {"changed, nanoseconds", with([](FileStamp& s) { s.changedNanoseconds += 1; }), true},
        {"another file", with([](FileStamp& s) { s.inode += 1; }), true},
        {"another device", with([](FileStamp& s) { s.device += 1; }), true},
        {"gone", FileStamp{}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the identical stamp is unchanged; any single differing field, or a default stamp
        // for the file that is gone, counts as a change.
        EXPECT_EQ(catalog::CatalogueChanged(scanned, c.now), c.changed);
    }
    // Without a scan there is nothing to compare with.
    EXPECT_FALSE(catalog::CatalogueChanged(FileStamp{}, scanned));
    EXPECT_FALSE(catalog::CatalogueChanged(FileStamp{}, FileStamp{}));
}

}  // namespace
