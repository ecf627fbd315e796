#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "catalog/Reader.h"
#include "catalog/Record.h"
#include "state/SpectrumState.h"

// One element's records, read from the catalogue in file order and handed on one at a time.
namespace catalog {

// Takes one record; the record is only valid during the call. The sink refers to a callable of
// the caller's (a lambda, say) and calls it through one plain function pointer, so that handing on
// a record costs no more than a call: nothing is copied or allocated. Like any reference it must
// not outlive what it refers to; pass the callable straight to the reading.
class TRecordSink {
public:
    // Not explicit: a lambda is a sink where one is asked for, as with std::function.
    template <typename Take,
              typename = std::enable_if_t<!std::is_same_v<std::decay_t<Take>, TRecordSink> &&
                                          std::is_invocable_v<Take&, const TCatalogRecord&>>>
    TRecordSink(Take&& take) noexcept
        : object_(const_cast<void*>(static_cast<const void*>(std::addressof(take)))),
          call_(&Call<std::remove_reference_t<Take>>) {}

    void operator()(const TCatalogRecord& record) const { call_(object_, record); }

private:
    template <typename Take>
    static void Call(void* object, const TCatalogRecord& record) {
        (*static_cast<Take*>(object))(record);
    }

    void* object_;
    void (*call_)(void*, const TCatalogRecord&);
};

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
