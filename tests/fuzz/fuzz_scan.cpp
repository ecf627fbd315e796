// Any bytes as catalog.dat, through the start-up scan and then the element readers.
//
// The index is checked against a model of the scan written here from the file's layout: every
// offset up to and including the size is read into one 60-byte buffer (a short read at the end
// leaves the rest of the buffer as it was), and a change of byte 1 starts a group, at most 99 of
// them. Every element's record range must then lie within the file's whole records, and the
// element readers must read exactly the file's bytes there.
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"

namespace {

using catalog::TCatalogRecord;
using fuzz_support::Check;

state::ElementIndexArray ModelIndex(const std::uint8_t* data, std::size_t size) {
    state::ElementIndexArray index{};
    char buffer[TCatalogRecord::kSize] = {};
    char previous = 1;
    std::size_t next = 1;
    for (std::size_t offset = 0; offset <= size; offset += TCatalogRecord::kSize) {
        const std::size_t got = std::min(TCatalogRecord::kSize, size - offset);
        std::memcpy(buffer, data + offset, got);
        if (buffer[TCatalogRecord::kElementKey] != previous) {
            if (next <= 99)
                index[next++] = static_cast<std::int32_t>(offset / TCatalogRecord::kSize);
            previous = buffer[TCatalogRecord::kElementKey];
        }
    }
    index[100] = static_cast<std::int32_t>(size / TCatalogRecord::kSize);
    return index;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz_support::Scan scan = fuzz_support::ScanBytes(data, size);
    Check(scan.status == catalog::ReadStatus::Ok, "the scan failed");
    if (!(scan.fileSize == size))
        fuzz_support::Fail("the scan saw " + std::to_string(scan.fileSize) + " bytes");
    Check(scan.stamp.known && scan.stamp.size == size, "the scan's stamp has the wrong size");
    const state::ElementIndexArray model = ModelIndex(data, size);
    for (std::size_t k = 1; k <= 100; ++k) {
        if (!(scan.index[k] == model[k]))
            fuzz_support::Fail("index entry " + std::to_string(k) + " is " +
                               std::to_string(scan.index[k]) + " instead of " +
                               std::to_string(model[k]));
    }
    // About 20 steps: one per twentieth of the file, counted in whole reads.
    const std::size_t reads = size / TCatalogRecord::kSize + 1;
    if (!(scan.progressSteps >= 1 && static_cast<std::size_t>(scan.progressSteps) <= reads))
        fuzz_support::Fail(std::to_string(scan.progressSteps) + " progress steps for " +
                           std::to_string(reads) + " reads");

    for (int z = 1; z <= 99; ++z) {
        const catalog::RecordRange range = catalog::ElementRecordRange(scan.index, z);
        if (!(range.Count() == 0 || (range.first >= 0 && range.end <= scan.index[100])))
            fuzz_support::Fail("element " + std::to_string(z) +
                               " reaches beyond the whole records");
        std::int32_t expected = range.first;
        fuzz_support::ReadElement(scan.index, z, [&](std::int32_t r, const TCatalogRecord& record) {
            Check(r == expected++, "records out of order");
            if (!(std::memcmp(record.bytes.data(), data + std::size_t(r) * TCatalogRecord::kSize,
                              TCatalogRecord::kSize) == 0))
                fuzz_support::Fail("record " + std::to_string(r) +
                                   " does not read as the file holds it");
        });
    }
    return 0;
}
