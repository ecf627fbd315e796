#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/RecordFormat.h"

namespace catalog_builder {

// What a built catalogue holds.
struct CatalogueSummary {
    std::size_t records = 0;
    std::array<std::size_t, 6> linesPerStage{};  // index 1..5
    std::vector<int> elementsWithoutLines;       // atomic numbers, ascending

    std::size_t Lines() const;
    // One line of text: records, lines per stage, elements without lines.
    std::string Text() const;
};

// Whether elements without lines get a placeholder record. The program's index needs one record
// for every element 1..99, so a catalogue for the program always has them; a test may want a
// file of fewer groups.
enum class Placeholders { Write, Omit };

// The bytes of catalog.dat for checked lines: grouped by element in order of atomic number, the
// lines of an element sorted by wavelength (lines of equal wavelength keep their order), and a
// placeholder record for every element without lines.
std::string BuildCatalogue(std::vector<CatalogLine> lines, CatalogueSummary* summary = nullptr,
                           Placeholders placeholders = Placeholders::Write);

// Points in WriteFileReplacing at which a test may stop the run.
enum class ReplaceStep {
    Written,  // the bytes are in the temporary file and on the disk; nothing is named yet
    Linked,   // the temporary file has its fixed name and the target is not replaced yet; or,
              // where there was no target, the new file has the target's name
};

struct ReplaceOptions {
    // Whether to try an unnamed temporary file first; without it (or when the file system
    // refuses one) the bytes go to the fixed temporary name from the start.
    bool unnamedTemporary = true;
    // Called at each step, for tests.
    std::function<void(ReplaceStep)> atStep;
};

// The fixed name of the temporary file that replaces `name` in its folder.
std::string TemporaryFileName(const std::string& name);

// Writes `bytes` to `path` so that the file is either the complete new content or untouched,
// even when the run is killed at any moment:
// - when `path` is a symbolic link, the file it finally points to is replaced, not the link;
// - the bytes go to an unnamed file in the target's folder (O_TMPFILE), which vanishes with the
//   process. Where no file has the target's name yet, the unnamed file is given that name
//   directly; otherwise it gets the fixed name TemporaryFileName only for the moment before the
//   rename over the target. A file system without unnamed files gets the fixed name from the
//   start;
// - a file of that fixed name left behind by a killed run is removed by the next run;
// - the new file takes the permission bits of the file it replaces (those of a new file
//   otherwise), is flushed to the disk before the rename, and the folder after it;
// - builders writing into the same folder take their turns (a lock on the folder);
// - a device, a FIFO or a socket at `path` (or where its links lead) is never replaced: the call
//   fails before anything is written;
// - a kill between naming the temporary file and the rename over an existing target (or,
//   without unnamed files, at any moment of the write) leaves the file of the fixed name beside
//   the target, whole in the first case and possibly cut in the second, until the next run for
//   that target removes it.
// Returns an empty string on success, otherwise what went wrong.
std::string WriteFileReplacing(const std::string& path, std::string_view bytes,
                               const ReplaceOptions& options = {});

}  // namespace catalog_builder
