// The builder's import, read back through the program's reader.
//
// Any text as a line list. When the import refuses it, the message must be short and free of
// control bytes. When it takes it, the catalogue is built, written as catalog.dat and scanned as
// the program does at start-up; every element's records are read through the index, and every
// record must say what its line said: the element, the stage, the medium, the codes, the
// persistent-line mark, and the wavelength and intensity as the program reads them, which must
// be the imported values to within the rounding of the field's last digit and never 0 for a
// value that is not.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "catalog/CatalogWriter.h"
#include "catalog/CsvImport.h"
#include "catalog/RecordFormat.h"

namespace {

using catalog::TCatalogRecord;
using catalog_builder::CatalogLine;
using fuzz_support::Check;

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

// Half a unit of the last digit a numeric field holds ("1.25" 0.005, "1.5e8" 5e6, "90" 0.5).
double HalfUnit(std::string_view field) {
    field = Trimmed(field);
    int decimals = 0;
    int exponent = 0;
    const std::size_t point = field.find('.');
    const std::size_t e = field.find_first_of("eE");
    if (point != std::string_view::npos) {
        decimals = static_cast<int>((e == std::string_view::npos ? field.size() : e) - point - 1);
    }
    if (e != std::string_view::npos) exponent = std::atoi(std::string(field.substr(e + 1)).c_str());
    return 0.5 * std::pow(10.0, exponent - decimals);
}

void CheckNumber(const char* what, double read, double imported, std::string_view field) {
    // The field's rounding, and the last bits of the two doubles compared.
    const double allowed = HalfUnit(field) * (1.0 + 1e-9) + std::abs(imported) * 1e-15;
    const bool becameZero = imported != 0.0 && read == 0.0;
    if (becameZero || !(std::abs(read - imported) <= allowed)) {
        fuzz_support::Fail(std::string(what) + " \"" + std::string(field) + "\" reads as " +
                           std::to_string(read) + " for " + std::to_string(imported) +
                           (becameZero ? ": a value became 0" : ": beyond the field's rounding"));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<CatalogLine> lines;
    catalog_builder::ImportError error;
    if (!catalog_builder::ParseLineList(text, lines, error)) {
        const std::string message = error.Text();
        if (!(message.size() < 640))
            fuzz_support::Fail("a message of " + std::to_string(message.size()) + " bytes");
        for (const char c : message) {
            if (!(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F))
                fuzz_support::Fail("a control byte in the message: " +
                                   catalog_builder::QuoteField(message));
        }
        return 0;
    }

    catalog_builder::CatalogueSummary summary;
    const std::string bytes = catalog_builder::BuildCatalogue(lines, &summary);
    const fuzz_support::Scan scan = fuzz_support::ScanBytes(bytes.data(), bytes.size());
    Check(scan.status == catalog::ReadStatus::Ok, "the scan failed");
    Check(static_cast<std::size_t>(scan.index[100]) == summary.records, "records miscounted");

    // The lines as the catalogue orders them: by element, then by wavelength, stably.
    std::stable_sort(lines.begin(), lines.end(), [](const CatalogLine& a, const CatalogLine& b) {
        if (a.atomicNumber != b.atomicNumber) return a.atomicNumber < b.atomicNumber;
        return a.wavelengthValue < b.wavelengthValue;
    });
    auto next = lines.cbegin();
    for (int z = 1; z <= 99; ++z) {
        const catalog::RecordRange range = catalog::ElementRecordRange(scan.index, z);
        if (!(range.Count() >= 1))
            fuzz_support::Fail("element " + std::to_string(z) + " has no record");
        fuzz_support::ReadElement(scan.index, z, [&](std::int32_t, const TCatalogRecord& record) {
            Check(record.ElementKey() == static_cast<char>('0' + z % 10), "a wrong element key");
            if (next == lines.cend() || next->atomicNumber != z) {
                Check(range.Count() == 1 && record.Stage() == '0', "a lost line or placeholder");
                return;
            }
            const CatalogLine& line = *next++;
            Check(record.Stage() == static_cast<char>('0' + line.stage), "a wrong stage");
            Check(record.Medium() == line.medium, "a wrong medium");
            Check(record.Codes() == catalog_builder::FormatCodes(line.codes), "wrong codes");
            Check(record.Persistent() == (line.codes.find('P') != std::string::npos),
                  "a wrong persistent-line mark");
            const std::string wavelengthField(record.bytes.data() + TCatalogRecord::kWavelength,
                                              TCatalogRecord::kWavelengthLength);
            CheckNumber("wavelength", record.Wavelength(), line.wavelengthValue, wavelengthField);
            Check(record.Wavelength() > 0.0, "a wavelength that is no number");
            const std::string intensityField(record.bytes.data() + TCatalogRecord::kIntensity,
                                             TCatalogRecord::kIntensityLength);
            CheckNumber("intensity", record.Intensity(),
                        std::strtod(line.intensity.c_str(), nullptr), intensityField);
        });
    }
    Check(next == lines.cend(), "lines missing from the catalogue");
    return 0;
}
