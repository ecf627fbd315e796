/*
 * Reads one element's run of catalogue records through a single reused buffer and hands each to a
 * sink; CatalogueRecords binds this reading to an element index as a record source.
 */
#include "catalog/ElementRecords.h"

#include <cstdint>
#include <exception>
#include <memory>

namespace catalog {

ReadOutcome ReadElementRecords(const state::ElementIndexArray& index, int elementNo,
                               const TRecordSink& take, const std::string& path) {
    CatalogReader reader(path);
    try {
        // Element 1 starts at record 0 and any other at index[z]; each ends before index[z + 1].
        const RecordRange range = ElementRecordRange(index, elementNo);
        if (reader.Open() != ReadStatus::Ok || reader.SeekToRecord(range.first) != ReadStatus::Ok) {
            return ReadOutcome::OsError;
        }
        auto record = std::make_unique<TCatalogRecord>();
        for (std::int32_t n = 0; n < range.Count(); ++n) {
            std::size_t got = 0;
            if (reader.Read(*record, &got) != ReadStatus::Ok) return ReadOutcome::OsError;
            // A file cut short since the scan has no more records for this element; handing the
            // buffer on again would invent lines.
            if (got < TCatalogRecord::kSize) break;
            take(*record);
        }
        reader.Close();
        return ReadOutcome::Done;
    } catch (const std::exception&) {
        reader.Close();
        return ReadOutcome::Failed;
    }
}

TRecordSource CatalogueRecords(const state::ElementIndexArray& index) {
    return [&index](int elementNo, const TRecordSink& take) {
        // The default path is taken from CataloguePath() at each call, so a later LocateCatalogue
        // changes which file is read.
        return ReadElementRecords(index, elementNo, take);
    };
}

}  // namespace catalog
