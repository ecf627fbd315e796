#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalog/Record.h"
#include "render/Spectrum.h"
#include "support/Records.h"

namespace {

using catalog::TCatalogRecord;

// A record with the given stage and wavelength field (ångströms); the rest blank.
TCatalogRecord Record(const char* angstroms, char stage = '1') {
    return testing_support::CatalogueRecord(stage, angstroms, nullptr, nullptr, ' ', ' ');
}

struct ExtentCase {
    const char* name;
    std::vector<const char*> wavelengths;
    bool angstroms;
    double fullLo;
    double fullHi;
};

void Check(const std::vector<ExtentCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TCatalogRecord> records;
        for (const char* w : c.wavelengths) records.push_back(Record(w));
        const render::TExtent extent = render::ComputeExtent(records, c.angstroms);
        EXPECT_EQ(extent.FullLo, c.fullLo);
        EXPECT_EQ(extent.FullHi, c.fullHi);
    }
}

TEST(ElementExtent, WidensTheRangeByTwoAndAHalfPercentOfASpanOfAtLeastFive) {
    Check({
        // min = max = 500: the span 0 counts as 5 for the margins only.
        {"one line at 5000 A, nm", {"5000.0"}, false, 499.875, 500.125},
        {"one line at 5000 A, A", {"5000.0"}, true, 4999.875, 5000.125},
        {"4000 and 7000 A, nm", {"4000.0", "7000.0"}, false, 392.5, 707.5},
        {"4000 and 7000 A, A", {"4000.0", "7000.0"}, true, 3925.0, 7075.0},
        {"7000 before 4000", {"7000.0", "4000.0"}, false, 392.5, 707.5},
        // Span 4 nm: the margins are those of 5 nm, the range is not widened to 5.
        {"span below five", {"5000.0", "5040.0"}, false, 499.875, 504.125},
    });
}

TEST(ElementExtent, RaisesTheLowerEndToTwo) {
    Check({
        // min 1, max 20, span 19, margin 0.475: 0.525 is raised to 2.
        {"10 to 200 A, nm", {"10.0", "200.0"}, false, 2.0, 20.475},
        {"10 to 200 A, A", {"10.0", "200.0"}, true, 5.25, 204.75},  // 2 means 2 A here
        // No records: min = max = 0, so the lower end lies above the upper one.
        {"no records", {}, false, 2.0, 0.125},
        {"no records, A", {}, true, 2.0, 0.125},
    });
}

TEST(ElementExtent, TreatsARunningMinimumOfZeroAsUnset) {
    Check({
        // The 0 sets the minimum to 0; 6000 then becomes the minimum again and the maximum.
        {"a 0 in the middle", {"5000.0", "", "6000.0"}, true, 5999.875, 6000.125},
        {"a 0 before the rest", {"4000.0", "0", "5000.0", "7000.0"}, false, 495.0, 705.0},
        {"0s first", {"", "0", "4000.0", "7000.0"}, false, 392.5, 707.5},
        // Steps that lower the minimum leave the maximum where the first record put it.
        {"falling order", {"6000.0", "5000.0", "4000.0"}, false, 395.0, 605.0},
    });
}

TEST(ElementExtent, CountsEveryStage) {
    std::vector<TCatalogRecord> records;
    const char* wavelengths[] = {"4000.0", "5000.0", "6000.0", "7000.0", "3000.0"};
    const char stages[] = {'1', '2', '3', '4', '5'};
    for (int i = 0; i < 5; ++i) records.push_back(Record(wavelengths[i], stages[i]));
    records.push_back(Record("9000.0", '9'));
    const render::TExtent extent = render::ComputeExtent(records, false);
    EXPECT_DOUBLE_EQ(extent.FullLo, 300.0 - 15.0);
    EXPECT_DOUBLE_EQ(extent.FullHi, 900.0 + 15.0);
}

TEST(ElementExtent, TakesWavelengthsOneByOne) {
    render::TExtentAccumulator extent;
    for (double w : {6562.79, 4861.35, 4340.47, 4101.73}) extent.AddWavelength(w);
    const render::TExtent nm = extent.Finish(false);
    // The Balmer lines from H-alpha down: min 410.173, max 656.279 nm.
    EXPECT_NEAR(nm.FullLo, 410.173 - 0.025 * (656.279 - 410.173), 1e-9);
    EXPECT_NEAR(nm.FullHi, 656.279 + 0.025 * (656.279 - 410.173), 1e-9);
}

}  // namespace
