#include "catalog/WholeCatalogue.h"

#include <memory>

namespace catalog {

ReadStatus ReadEveryElement(CatalogReader& reader, const state::ElementIndexArray& index,
                            const std::function<void(int element, const TCatalogRecord&)>& take) {
    if (reader.Open() != ReadStatus::Ok) return ReadStatus::OsError;
    // The first element with records always seeks; the others only where a gap or an overlap in
    // the index puts their first record elsewhere than after the last one read.
    std::int32_t next = -1;
    auto record = std::make_unique<TCatalogRecord>();
    for (int z = 1; z <= state::kElementCount; ++z) {
        const RecordRange range = ElementRecordRange(index, z);
        if (range.Count() == 0) continue;
        if (range.first != next) {
            if (reader.SeekToRecord(range.first) != ReadStatus::Ok) return ReadStatus::OsError;
        }
        for (std::int32_t n = 0; n < range.Count(); ++n) {
            std::size_t got = 0;
            if (reader.Read(*record, &got) != ReadStatus::Ok) return ReadStatus::OsError;
            if (got < TCatalogRecord::kSize) {
                reader.Close();
                return ReadStatus::Ok;
            }
            take(z, *record);
        }
        next = range.end;
    }
    reader.Close();
    return ReadStatus::Ok;
}

}  // namespace catalog
