#pragma once

#include <functional>
#include <string>

#include "catalog/Reader.h"
#include "catalog/Record.h"
#include "state/SpectrumState.h"

// One element's records, read from the catalogue in file order and handed on one at a time.
namespace catalog {

// Takes one record; the record is only valid during the call.
using TRecordSink = std::function<void(const TCatalogRecord&)>;

// How a reading of an element's records ended.
enum class ReadOutcome {
    Done,     // every record was handed on
    OsError,  // the system reported an error; its last-error code is pending for the report
    Failed,   // something else failed inside the reading (such as exhausted memory)
};

// A record source: hands the records of element `elementNo` (1..99) to `take` in file order.
using TRecordSource = std::function<ReadOutcome(int elementNo, const TRecordSink& take)>;

// The records of catalog.dat by the element index. Every call opens the file, seeks to the
// element's first record, reads one 60-byte record at a time through a single buffer, hands each
// to `take` and closes the file; nothing of the file is kept between calls. A file cut short
// since the index was built ends the element early rather than handing on the buffer again.
ReadOutcome ReadElementRecords(const state::ElementIndexArray& index, int elementNo,
                               const TRecordSink& take, const std::string& path = CataloguePath());

// ReadElementRecords on catalog.dat as a record source; the index is read at each call, so it
// must outlive the source.
TRecordSource CatalogueRecords(const state::ElementIndexArray& index);

}  // namespace catalog
