/*
 * Builds the list of lines a user can pin a calibration point to. For each reference element it
 * reads the catalogue's neutral lines inside a wavelength range, merges blends, keeps the
 * strongest few and labels them. Fixed phosphor bands are offered beside them. NearestReference
 * then picks from such a list the line closest to a wavelength. Blends are merged before the
 * intensity cut, so a blend competes with its summed intensity.
 */
#include "measure/ReferenceLines.h"

#include <algorithm>
#include <cmath>

#include "measure/Calibration.h"
#include "state/Elements.h"

namespace measure {
namespace {

// Lines of one element closer than a spectroscope can part them (fine structure, the same line
// listed twice) are one line to point at: at their intensity-weighted mean, of their summed
// intensity. `lines` are of one element and stage.
std::vector<ReferenceLine> MergeBlends(std::vector<ReferenceLine> lines) {
    // Sorting by wavelength lets blends be found by comparing neighbours only. A chain such as
    // 500.00, 500.08, 500.16 merges whole, though its ends are 0.16 apart, because each step is
    // under kBlendNm.
    std::sort(lines.begin(), lines.end(),
              [](const auto& a, const auto& b) { return a.wavelength < b.wavelength; });
    std::vector<ReferenceLine> merged;
    for (std::size_t i = 0; i < lines.size();) {
        std::size_t j = i + 1;
        // Negative intensities weigh as zero, so they cannot pull the mean outside the group.
        // Example: intensities 3 and 1 at 500.00 and 500.08 give (1500 + 500.08) / 4 = 500.02 at
        // intensity 4.
        double weight = std::max(lines[i].intensity, 0.0);
        double sum = lines[i].wavelength * weight;
        while (j < lines.size() && lines[j].wavelength - lines[j - 1].wavelength < kBlendNm) {
            const double w = std::max(lines[j].intensity, 0.0);
            sum += lines[j].wavelength * w;
            weight += w;
            ++j;
        }
        // Element, stage and any other fields come from the group's shortest line.
        ReferenceLine line = lines[i];
        // With no positive weight in the group the weighted mean is undefined, so the group takes
        // the midpoint of its two ends.
        if (weight > 0.0)
            line.wavelength = sum / weight;
        else
            line.wavelength = (lines[i].wavelength + lines[j - 1].wavelength) / 2.0;
        line.intensity = weight;
        merged.push_back(line);
        // Resumes at the first line the group did not absorb.
        i = j;
    }
    return merged;
}

}  // namespace

const std::vector<int>& ReferenceElements() {
    // The output of ReferenceLines follows this order.
    static const std::vector<int> elements = {80, 10, 1, 11, 2, 18, 36, 54};
    return elements;
}

std::string ElementSymbol(int atomicNumber) {
    for (const state::ElementEntry& entry : state::kElementSymbols)
        if (entry.atomicNumber == atomicNumber) return entry.text;
    // Returned for any atomic number not in the table.
    return "?";
}

std::vector<ReferenceLine> ReferenceLines(const catalog::TRecordSource& records, double lowNm,
                                          double highNm, std::size_t perElement) {
    std::vector<ReferenceLine> all;
    for (const int element : ReferenceElements()) {
        std::vector<ReferenceLine> lines;
        const auto take = [&](const catalog::TCatalogRecord& record) {
            // Only the neutral stage is offered.
            if (record.Stage() != '1') return;
            // Scaled by a tenth into the nm that lowNm and highNm use.
            const double nm = record.Wavelength() / 10.0;
            // An open interval; written as a negation so that a NaN wavelength is rejected too.
            if (!(nm > lowNm && nm < highNm)) return;
            ReferenceLine line;
            line.wavelength = nm;
            line.element = element;
            line.stage = 1;
            line.intensity = record.Intensity();
            lines.push_back(line);
        };
        // A missing source or a reading that does not finish drops the element entirely, including
        // lines already collected from it.
        if (!records || records(element, take) != catalog::ReadOutcome::Done) continue;
        lines = MergeBlends(std::move(lines));
        // A stable sort keeps wavelength order among equal intensities, so ties at the cut favour
        // the shorter line.
        std::stable_sort(lines.begin(), lines.end(),
                         [](const auto& a, const auto& b) { return a.intensity > b.intensity; });
        if (lines.empty()) continue;
        const double strongest = lines.front().intensity;
        std::size_t kept = 0;
        // Example: strongest 2000 gives a cutoff of 100, and counting stops at the first weaker
        // line. A perElement of 0 keeps none.
        while (kept < lines.size() && kept < perElement &&
               lines[kept].intensity >= strongest / 20.0)
            ++kept;
        lines.resize(kept);
        std::sort(lines.begin(), lines.end(),
                  [](const auto& a, const auto& b) { return a.wavelength < b.wavelength; });
        for (ReferenceLine& line : lines) {
            // The symbol, " I " for the neutral stage, and the wavelength to three decimals.
            line.label = ElementSymbol(element) + " I " + FormatNumber(line.wavelength, 3);
            all.push_back(std::move(line));
        }
    }
    return all;
}

std::optional<std::size_t> NearestReference(const std::vector<ReferenceLine>& lines, double nm,
                                            double within) {
    std::optional<std::size_t> nearest;
    // A NaN or infinite wavelength matches nothing.
    if (!std::isfinite(nm)) return nearest;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double distance = std::fabs(lines[i].wavelength - nm);
        // The bound is inclusive. The strict comparison keeps the earlier index on a tie, and a
        // negative `within` matches nothing.
        if (distance <= within &&
            (!nearest || distance < std::fabs(lines[*nearest].wavelength - nm)))
            nearest = i;
    }
    return nearest;
}

std::vector<ReferenceLine> PhosphorBands() {
    std::vector<ReferenceLine> bands;
    // Bands keep element, stage and intensity at 0.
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
