#include "measure/ReferenceLines.h"

#include <algorithm>

#include "measure/Calibration.h"
#include "state/Elements.h"

namespace measure {

const std::vector<int>& ReferenceElements() {
    static const std::vector<int> elements = {80, 10, 1, 11, 2, 18, 36, 54};
    return elements;
}

std::string ElementSymbol(int atomicNumber) {
    for (const state::ElementEntry& entry : state::kElementSymbols)
        if (entry.atomicNumber == atomicNumber) return entry.text;
    return "?";
}

std::vector<ReferenceLine> ReferenceLines(const catalog::TRecordSource& records, double lowNm,
                                          double highNm, std::size_t perElement) {
    std::vector<ReferenceLine> all;
    for (const int element : ReferenceElements()) {
        std::vector<ReferenceLine> lines;
        const auto take = [&](const catalog::TCatalogRecord& record) {
            if (record.Stage() != '1') return;
            const double nm = record.Wavelength() / 10.0;
            if (!(nm > lowNm && nm < highNm)) return;
            ReferenceLine line;
            line.wavelength = nm;
            line.element = element;
            line.stage = 1;
            line.intensity = record.Intensity();
            lines.push_back(line);
        };
        if (!records || records(element, take) != catalog::ReadOutcome::Done) continue;
        std::stable_sort(lines.begin(), lines.end(),
                         [](const auto& a, const auto& b) { return a.intensity > b.intensity; });
        if (lines.empty()) continue;
        const double strongest = lines.front().intensity;
        std::size_t kept = 0;
        while (kept < lines.size() && kept < perElement &&
               lines[kept].intensity >= strongest / 20.0)
            ++kept;
        lines.resize(kept);
        std::sort(lines.begin(), lines.end(),
                  [](const auto& a, const auto& b) { return a.wavelength < b.wavelength; });
        for (ReferenceLine& line : lines) {
            line.label = ElementSymbol(element) + " I " + FormatNumber(line.wavelength, 3);
            all.push_back(std::move(line));
        }
    }
    return all;
}

std::vector<ReferenceLine> PhosphorBands() {
    std::vector<ReferenceLine> bands;
    for (const double nm : {487.0, 542.0, 611.0}) {
        ReferenceLine band;
        band.wavelength = nm;
        band.band = true;
        band.label = "luminofor (pasmo) " + FormatNumber(nm, 0);
        bands.push_back(band);
    }
    return bands;
}

}  // namespace measure
