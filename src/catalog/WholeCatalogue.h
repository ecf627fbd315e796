#pragma once

#include <functional>

#include "catalog/Reader.h"
#include "state/SpectrumState.h"

namespace catalog {

// Reads the records of every element, 1 to 99, as the element readers see them: each element's
// record range by the index, in file order, one 60-byte read per record into a single buffer.
// The file is opened once (last error cleared first) and closed at the end; the reader seeks only
// where an element's first record does not follow the record read last. A read that brings fewer
// than 60 bytes ends the reading: the file has been cut short since the scan, and the buffer
// would only repeat an old record.
//
// OsError leaves the system's last-error code for the caller to report. An exception (such as
// exhausted memory) is left to the caller; the reader's destructor closes the file.
ReadStatus ReadEveryElement(CatalogReader& reader, const state::ElementIndexArray& index,
                            const std::function<void(int element, const TCatalogRecord&)>& take);

}  // namespace catalog
