#include "catalog/Index.h"

#include <memory>

namespace catalog {

ReadStatus ScanCatalogue(CatalogReader& reader, state::ElementIndexArray& index,
                         std::uint32_t& fileSize, const std::function<void()>& stepProgress,
                         FileStamp* stamp) {
    fileSize = 0;
    if (reader.Open() != ReadStatus::Ok) return ReadStatus::OsError;
    const FileStamp scanned = reader.OpenFileStamp();
    if (stamp) *stamp = scanned;
    // The low 32 bits of a larger size would index a different, smaller file.
    if (scanned.known && !CatalogueSizeAddressable(scanned.size)) {
        reader.Close();
        return ReadStatus::TooLarge;
    }
    const std::uint32_t size = reader.FileSize();
    if (reader.SeekToRecord(0) != ReadStatus::Ok) return ReadStatus::OsError;
    fileSize = size;

    auto record = std::make_unique<TCatalogRecord>();
    char previousKey = 1;
    std::uint32_t progress = 0;
    std::size_t next = 1;  // the next index entry to fill
    const std::uint32_t progressEvery = size / 20;

    // Every offset up to and including the size: the last read yields nothing at a whole-record
    // end of file and leaves the buffer as it was. The bound is taken in 64 bits so that a size
    // of 0xFFFFFFFF cannot wrap.
    for (std::uint64_t offset = 0; offset < std::uint64_t{size} + 1;
         offset += TCatalogRecord::kSize) {
        progress += TCatalogRecord::kSize;
        if (progress >= progressEvery) {
            progress = 0;
            if (stepProgress) stepProgress();
        }
        if (reader.Read(*record) != ReadStatus::Ok) return ReadStatus::OsError;
        if (record->ElementKey() != previousKey) {
            if (next <= 99)
                index[next++] = static_cast<std::int32_t>(offset / TCatalogRecord::kSize);
            previousKey = record->ElementKey();
        }
    }
    reader.Close();
    index[100] = static_cast<std::int32_t>(size / TCatalogRecord::kSize);
    return ReadStatus::Ok;
}

}  // namespace catalog
