#include "catalog/Record.h"

#include <cstring>

#include "catalog/Number.h"

namespace catalog {

double TCatalogRecord::Intensity() const {
    return ParseDecimal(bytes.data() + kIntensity, kIntensityLength);
}

double TCatalogRecord::Wavelength() const {
    return ParseDecimal(bytes.data() + kWavelength, kWavelengthLength);
}

std::string TCatalogRecord::Codes() const {
    const char* codes = bytes.data() + kCodes;
    const void* nul = std::memchr(codes, '\0', kCodesLength);
    const std::size_t length =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - codes) : kCodesLength;
    return std::string(codes, length);
}

}  // namespace catalog
