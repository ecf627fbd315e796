#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The energy levels behind the catalogue's lines: for each line whose lower and upper level are
// known, their energies (cm⁻¹ above the ground level), J values and configurations with terms.
// catalog.dat has no room for them; they live in a side file beside it, levels.dat, which the
// program reads when it is there and does without otherwise.
//
// levels.dat is UTF-8 text, one fact a row, fields separated by a tab:
//   the first row:   "# tarnevik-levels 1"
//   a line's levels: Z, stage (1..5), the wavelength as the catalogue's record holds it (Å), the
//                    lower and the upper level's energy (cm⁻¹), the lower and the upper J, the
//                    lower and the upper configuration and term ('*' marking odd parity)
//   a limit:         "limit", Z, stage, the ionisation limit (cm⁻¹)
// Other rows starting with '#' are comments. A line is found again by its element, stage and the
// wavelength the record holds.
namespace catalog {

inline constexpr const char* kLevelsFileName = "levels.dat";
inline constexpr std::string_view kLevelsFileTag = "# tarnevik-levels 1";
// 1 eV in cm⁻¹.
inline constexpr double kCm1PerEv = 8065.54429;

struct TLevel {
    double Cm1 = 0.0;  // above the ground level
    std::string J;     // as printed: "1/2", "2", "0,1,2"; empty when unknown
    std::string Term;  // configuration and term, "2p6.3s 2S"; empty when unknown

    double Ev() const { return Cm1 / kCm1PerEv; }
};

struct TLineLevels {
    TLevel Lower;
    TLevel Upper;
};

struct TLevelEntry {
    std::int32_t ElementNo = 0;
    char Stage = '1';
    double WavelengthA = 0.0;
    TLineLevels Levels;
};

class TLevelTable {
public:
    // Reads the text of levels.dat. On a fault the table stays empty and `problem` names the row
    // and what is wrong with it.
    static bool Parse(std::string_view text, TLevelTable& table, std::string& problem);

    void Add(const TLevelEntry& entry);
    void AddLimit(std::int32_t elementNo, char stage, double cm1);
    // After the last Add: sorts the entries for Find.
    void Finish();

    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }
    // The levels of the line of `elementNo`, `stage` at `wavelengthA` (as its record holds it).
    const TLineLevels* Find(std::int32_t elementNo, char stage, double wavelengthA) const;
    // The lines of one spectrum with their levels, by wavelength.
    std::vector<const TLevelEntry*> LinesOf(std::int32_t elementNo, char stage) const;
    // The ionisation limit of the spectrum in cm⁻¹, where the file gives it.
    std::optional<double> IonisationLimitCm1(std::int32_t elementNo, char stage) const;

private:
    struct TLimit {
        std::int32_t ElementNo;
        char Stage;
        double Cm1;
    };
    std::vector<TLevelEntry> entries_;
    std::vector<TLimit> limits_;
};

// The first row of levels.dat and one row of it, for the catalogue builder and tests.
std::string LevelsFileHeader();
std::string LevelsFileRow(std::int32_t elementNo, int stage, std::string_view wavelengthField,
                          const TLineLevels& levels);
std::string LevelsFileLimitRow(std::int32_t elementNo, int stage, double cm1);

// Whether a gas whose atoms sit at most `maxLowerEv` above their ground level absorbs the line:
// its lower level lies no higher than that (0: the ground level itself).
bool AbsorbsFromLevel(const TLineLevels& levels, double maxLowerEv);

// The levels file beside a catalogue file at `cataloguePath` (levels.dat in the same folder).
std::string LevelsPathBeside(const std::string& cataloguePath);

// Reads levels.dat at `path`. None: no such file (`problem` empty), or a file that cannot be read
// or is not a levels file (`problem` says why).
std::optional<TLevelTable> LoadLevelTable(const std::string& path, std::string& problem);

}  // namespace catalog
