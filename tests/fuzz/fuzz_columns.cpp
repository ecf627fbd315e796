// Every element's extent and column sums, with any view and any exposure.
//
// The input is a 32-byte header followed by the bytes of catalog.dat:
//   0-7   ViewLo (a double, any bits)        8-15  ViewHi
//   16-19 exposure (any 32-bit integer)      20-21 drawing width (16-bit)
//   22    stage boxes (bits 0-4), ångströms (bit 5), logarithmic axis (bit 6), colour (bit 7)
//   23    LogKind                            24    darker edges (bit 0)
//   25    which view: 0 the header's, 1 the visible band, 2 the element's full range
// The catalogue is scanned as at start-up; then for each element 1..99, read through the index,
// the extent is computed, the column sums are made for the view, the brightness for the exposure,
// and every column's colour, for the element spectrum and for the rainbow. Beyond the sanitizers'
// watch for undefined behaviour, the sums are checked against what they count.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "render/Mapping.h"
#include "render/Spectrum.h"
#include "render/SpectrumColor.h"

namespace {

using catalog::TCatalogRecord;
using fuzz_support::Check;

constexpr std::size_t kHeader = 32;

template <typename T>
T Take(const std::uint8_t* data, std::size_t at) {
    T value;
    std::memcpy(&value, data + at, sizeof value);
    return value;
}

void CheckColour(int r, int g, int b) {
    Check(r >= 0 && r <= 255 && g >= 0 && g <= 255 && b >= 0 && b <= 255,
          "a colour level outside 0..255");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeader) return 0;
    const std::uint8_t flags = data[22];
    render::TStageSelection stages;
    for (std::size_t s = 0; s < 5; ++s) stages.Ticked[s] = (flags >> s & 1) != 0;
    const bool angstroms = (flags & 0x20) != 0;
    const bool colourOn = (flags & 0x80) != 0;
    const bool darkerEdges = (data[24] & 1) != 0;
    const int exposure = Take<std::int32_t>(data, 16);
    render::TAxisView view;
    view.Width = Take<std::int16_t>(data, 20);
    view.LogScale = (flags & 0x40) != 0;
    view.LogKind = static_cast<std::int8_t>(data[23]);
    const int viewKind = data[25] % 3;

    const fuzz_support::Scan scan = fuzz_support::ScanBytes(data + kHeader, size - kHeader);
    Check(scan.status == catalog::ReadStatus::Ok, "the scan failed");

    const render::TSpectrumColor spectrum;
    render::ColumnTable columns;
    std::vector<TCatalogRecord> records;
    for (int z = 1; z <= 99; ++z) {
        records.clear();
        fuzz_support::ReadElement(scan.index, z, [&records](std::int32_t, const TCatalogRecord& r) {
            records.push_back(r);
        });

        // The extent, as an element change computes it.
        render::TExtentAccumulator extent;
        bool finite = true;
        for (const TCatalogRecord& record : records) {
            extent.Add(record);
            finite = finite && std::isfinite(record.Wavelength());
        }
        const render::TExtent full = extent.Finish(angstroms);
        if (finite) {
            Check(full.FullLo >= 2.0 && std::isfinite(full.FullHi),
                  "the extent of finite wavelengths is not finite or reaches below 2");
        }

        // Without a line of a ticked stage the pass keeps nothing (the element readers' own
        // checks above still ran); the columns are worth checking only with one.
        const bool anyTicked =
            std::any_of(records.begin(), records.end(),
                        [&stages](const TCatalogRecord& r) { return stages.Keeps(r.Stage()); });
        if (!anyTicked && z != 1) continue;

        if (viewKind == 0) {
            view.ViewLo = Take<double>(data, 0);
            view.ViewHi = Take<double>(data, 8);
        } else if (viewKind == 1) {
            view.ViewLo = angstroms ? 3800.0 : 380.0;
            view.ViewHi = angstroms ? 7800.0 : 780.0;
        } else {
            view.ViewLo = full.FullLo;
            view.ViewHi = full.FullHi;
        }

        // The column sums of one element pass.
        render::TColumnAccumulator pass(columns, view, stages, angstroms);
        const bool sound = std::isfinite(view.ViewLo) && std::isfinite(view.ViewHi) &&
                           view.ViewLo < view.ViewHi && view.Width >= 1 &&
                           view.Width < state::kColumnCount && !render::IsDegenerate(view);
        std::int64_t kept = 0;
        for (const TCatalogRecord& record : records) {
            const bool added = pass.Add(record);
            kept += added;
            if (!stages.Keeps(record.Stage())) Check(!added, "a line of an unticked stage counts");
            double lambda = record.Wavelength();
            if (!angstroms) lambda = lambda * 0.1L;
            const bool inside = view.ViewLo < lambda && lambda < view.ViewHi;
            if (!inside) Check(!added, "a line outside the view counts");
            if (sound && inside && stages.Keeps(record.Stage())) {
                Check(added, "a line strictly inside a sound view is dropped");
            }
        }
        std::int64_t counted = 0;
        for (const state::TLinia& column : columns) {
            Check(column.Count >= 0 && column.IntensitySum >= 0, "a negative count or sum");
            if (column.IntensitySum < INT32_MAX) {
                Check(column.IntensitySum >= column.Count, "a sum below its number of lines");
            }
            counted += column.Count;
        }
        if (!(counted == kept))
            fuzz_support::Fail("the columns count " + std::to_string(counted) + " lines, " +
                               std::to_string(kept) + " were kept");

        // Brightness for the exposure.
        const render::TBrightnessSummary summary = render::ComputeBrightness(columns, exposure);
        std::int32_t lineColumns = 0;
        for (const state::TLinia& column : columns) {
            lineColumns += column.IntensitySum != 0;
            if (column.IntensitySum == 0) Check(column.Brightness == 0, "an empty column is lit");
            if (exposure >= 0 && exposure <= 100) {
                Check(column.Brightness >= 0, "a negative brightness");
                if (exposure == 0) Check(column.Brightness == 0, "exposure 0 lights a column");
            }
        }
        Check(summary.LineColumns == lineColumns, "the summary miscounts the lit columns");
        Check(summary.Average >= 1, "an average below 1");

        // Every column's colour, as the element picture and the rainbow draw them.
        const double pxPerUnit = pass.PxPerUnitOfPass();
        for (int x = 0; x < state::kColumnCount; ++x) {
            int r = 0, g = 0, b = 0;
            if (columns[static_cast<std::size_t>(x)].Brightness != 0) {
                const render::TColourWavelength at =
                    render::ElementColumnWavelength(view, pxPerUnit, x, angstroms);
                render::WavelengthToColor(
                    spectrum, r, g, b, columns[static_cast<std::size_t>(x)].Brightness,
                    at.Wavelength, at.ViewLo, at.ViewHi, colourOn, darkerEdges);
                CheckColour(r, g, b);
            }
            if (z == 1) {
                const render::TColourWavelength at =
                    render::RainbowColumnWavelength(view, x, angstroms);
                render::WavelengthToColor(spectrum, r, g, b, 100.0, at.Wavelength, at.ViewLo,
                                          at.ViewHi, colourOn, darkerEdges);
                CheckColour(r, g, b);
                (void)render::PointerWavelength(view, x);
            }
        }
    }
    return 0;
}
