#pragma once

#include <string>
#include <utility>
#include <vector>

#include "state/SpectrumState.h"

// The catalogues the benchmarks read, built once per run in a temporary folder of their own.
namespace bench {

// The line list: TARNEVIK_LINES when set, otherwise data/lines.csv of the source tree when it
// is there; empty when there is none.
std::string LineList();

// A new folder in the run's temporary folder (removed at the end of the run); empty on failure.
std::string NewFolder(const char* name);

// catalog.dat of the whole line list, in a folder of its own; empty when there is no list.
const std::string& FullCatalogue();

// The folder of a catalogue file.
std::string FolderOf(const std::string& path);

// catalog.dat of the line list with every iron line given `copies` times (the copies shifted by
// a few millionths of their wavelength), in a folder of its own; empty on failure.
std::string IronGrownCatalogue(int copies);

// The arc lamp of the benchmarks: mercury's and argon's stage-I lines of the catalogue at `path`
// (indexed by `index`) between `lowNm` and `highNm`, as (nm, intensity) with each element's
// strongest at 1 for mercury and 0.3 for argon.
std::vector<std::pair<double, double>> MercuryArgonLines(const std::string& path,
                                                         const state::ElementIndexArray& index,
                                                         double lowNm, double highNm);

}  // namespace bench
