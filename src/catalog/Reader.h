#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/Record.h"
#include "platform/FileAccess.h"
#include "state/SpectrumState.h"

namespace catalog {

// How a catalogue reader ended.
enum class ReadStatus {
    Ok,
    OsError,   // the system reported an error: the caller reports it and ends the program
    TooLarge,  // the file is larger than the index can address: the caller reports it and ends
};

// The largest catalogue the index can address: record numbers and file positions are 32-bit,
// and the position 0xFFFFFFFF stands for a failed seek. A file of 4 GiB or more is refused.
inline constexpr std::uint64_t kMaxCatalogueSize = 0xFFFFFFFFu;

inline bool CatalogueSizeAddressable(std::uint64_t size) { return size <= kMaxCatalogueSize; }

// What the scan saw of the catalogue file: its size, modification time, change time and
// identity. Before an element is read the file as it is then is compared with it, so that a
// catalogue replaced or rewritten since the scan is not read through the index of the old one,
// even when its size stayed and its modification time was put back.
using FileStamp = platform::FileStatus;

// Whether the catalogue differs from the one the index was built from. Without a stamp from the
// scan there is nothing to compare, and nothing counts as changed; a file that cannot be examined
// now counts as changed (scanning it again reports why).
bool CatalogueChanged(const FileStamp& scanned, const FileStamp& now);

// Records [first, end) of one element; empty when end <= first.
struct RecordRange {
    std::int32_t first = 0;
    std::int32_t end = 0;

    std::int32_t Count() const { return end > first ? end - first : 0; }
};

// The records of element `z` (1..99) by the element index; element 1 always starts at record 0.
RecordRange ElementRecordRange(const state::ElementIndexArray& index, int z);

// Where the catalogue is looked for, in order: catalog.dat in the current folder, then the
// installed copy. Called once at start-up: the first place that holds an entry of that name, of
// whatever kind, is the catalogue of the whole run (one that is not a readable regular file is
// reported when it is opened); when none does, the first place is kept, so that opening it
// reports the missing file. Until it is called the only place is catalog.dat in the current
// folder.
void LocateCatalogue(std::vector<std::string> places);
// Whether LocateCatalogue found an entry at one of its places.
bool CatalogueFound();
// The catalogue of the run, as LocateCatalogue chose it.
const std::string& CataloguePath();
// The places LocateCatalogue was given, for telling the user where the catalogue was looked for.
const std::vector<std::string>& CataloguePlaces();

// The reading sequence every catalogue reader follows: clear the last error, open the file for
// reading, seek to the first record, read 60 bytes per record through one buffer, close.
// After any step that reports OsError the system's last-error code tells what went wrong.
class CatalogReader {
public:
    explicit CatalogReader(std::string path = CataloguePath()) : path_(std::move(path)) {}
    ~CatalogReader() { Close(); }
    CatalogReader(const CatalogReader&) = delete;
    CatalogReader& operator=(const CatalogReader&) = delete;

    // Clears the last error, opens the file and checks the error code.
    ReadStatus Open();
    // Seeks from the start of the file to the given record.
    ReadStatus SeekToRecord(std::int32_t record);
    // Reads the next 60 bytes into `record`. At the end of the file fewer bytes arrive and the
    // rest of the buffer keeps what it held; `bytesRead` tells how many came.
    ReadStatus Read(TCatalogRecord& record, std::size_t* bytesRead = nullptr);
    std::uint32_t FileSize() const;
    // The stamp of the open file.
    FileStamp OpenFileStamp() const;
    // The stamp of the file the reader's path names now, without opening it.
    FileStamp PathStamp() const;
    void Close();

private:
    std::string path_;
    platform::FileHandle file_ = platform::kInvalidHandle;
};

}  // namespace catalog
