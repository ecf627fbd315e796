/*
 * Reads a record's text fields where they lie: numbers go through ParseDecimal within their own
 * widths, and the codes are cut at a NUL.
 */
#include "catalog/Record.h"

#include "catalog/Number.h"

namespace catalog {

double TCatalogRecord::Intensity() const {
    return ParseDecimal(bytes.data() + kIntensity, kIntensityLength);
}

double TCatalogRecord::Wavelength() const {
    return ParseDecimal(bytes.data() + kWavelength, kWavelengthLength);
}

std::string_view TCatalogRecord::CodesView() const {
    const char* codes = bytes.data() + kCodes;
    std::size_t length = 0;
    while (length < kCodesLength && codes[length] != '\0') ++length;
    return std::string_view(codes, length);
}

}  // namespace catalog
