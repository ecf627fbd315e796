#pragma once

#include <functional>
#include <string>

#include "catalog/Reader.h"
#include "state/SpectrumState.h"

namespace catalog {

// Builds the element index from the whole file, record by record: every change of the element
// key starts a new group. The progress step runs about 20 times. Groups beyond the 99th are
// ignored (the index has room for 99); the record count still covers the whole file.
// An exception (such as exhausted memory) is left to the caller, with the index as far as it got;
// `fileSize` then holds the file's size once the file was opened and positioned, 0 before.
// A file larger than the index can address (4 GiB or more) is refused before anything is read:
// TooLarge, with the index untouched. `stamp`, when given, receives the stamp of the file
// scanned, taken once it is open.
ReadStatus ScanCatalogue(CatalogReader& reader, state::ElementIndexArray& index,
                         std::uint32_t& fileSize, const std::function<void()>& stepProgress,
                         FileStamp* stamp = nullptr);

}  // namespace catalog
