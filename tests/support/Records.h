#pragma once

#include "catalog/Record.h"

namespace testing_support {

// One 60-byte catalogue record as the file holds it: blanks, with each given field right-aligned
// in its place. A null text or a blank character leaves its field blank.
catalog::TCatalogRecord CatalogueRecord(char stage, const char* angstroms, const char* intensity,
                                        const char* codes = "    ", char medium = 'A',
                                        char elementKey = '1');

}  // namespace testing_support
