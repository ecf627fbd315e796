/*
 * Builds fixed-width catalogue records for tests. Each record starts as a blank buffer; the
 * element key, stage, medium and codes are placed byte for byte, and the number fields are
 * right-aligned in their places.
 */
#include "support/Records.h"

#include <cstdio>
#include <cstring>

namespace testing_support {

namespace {

// The text right-aligned in the field of `length` bytes at `at`.
void PutField(catalog::TCatalogRecord& record, std::size_t at, std::size_t length,
              const char* text) {
    if (!text) return;
    char field[32];
    // "%*s" pads on the left to `length` characters but does not cut a longer text, so the copy
    // below takes only the first `length` bytes of what was printed.
    std::snprintf(field, sizeof field, "%*s", static_cast<int>(length), text);
    std::memcpy(&record.bytes[at], field, length);
}

}  // namespace

catalog::TCatalogRecord CatalogueRecord(char stage, const char* angstroms, const char* intensity,
                                        const char* codes, char medium, char elementKey) {
    using catalog::TCatalogRecord;
    TCatalogRecord record;
    record.bytes.fill(' ');
    record.bytes[TCatalogRecord::kElementKey] = elementKey;
    record.bytes[TCatalogRecord::kStage] = stage;
    PutField(record, TCatalogRecord::kIntensity, TCatalogRecord::kIntensityLength, intensity);
    if (codes) {
        std::memcpy(&record.bytes[TCatalogRecord::kCodes], codes, TCatalogRecord::kCodesLength);
    }
    PutField(record, TCatalogRecord::kWavelength, TCatalogRecord::kWavelengthLength, angstroms);
    record.bytes[TCatalogRecord::kMedium] = medium;
    return record;
}

}  // namespace testing_support
