#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "catalog/Reader.h"
#include "catalog/Record.h"
#include "measure/Peaks.h"
#include "state/SpectrumState.h"

// Which elements a spectrum shows: every element and stage of the catalogue held against the
// spectrum's peaks, ranked by the strong lines found, by how unlikely those matches are by chance
// and by whether the lines found are the ones the catalogue says are brightest; the mixture taken
// apart round by round, each peak explained once. Only a candidate whose chance stays small after
// counting every candidate tried is declared ("pewne", "prawdopodobne"); the ranking lists every
// element that matched a line. Plain values, no widget.
namespace measure {

// One catalogue line inside the spectrum's range.
struct CatalogueLine {
    double wavelength = 0.0;  // nm
    double intensity = 0.0;   // relative, within its element and stage only
    int element = 0;          // atomic number
    int stage = 0;            // 1..5
    bool persistent = false;  // marked persistent in the catalogue
};

// The lines of the catalogue between two wavelengths, by element, stage and wavelength.
struct LineTable {
    double low = 0.0;  // nm
    double high = 0.0;
    std::vector<CatalogueLine> lines;
};

// Takes one record into the table when it is a line of stage I–V with a positive intensity
// within the table's range; for a reading of the whole catalogue that the caller runs.
void TakeLine(LineTable& table, int element, const catalog::TCatalogRecord& record);
// Puts the table's lines in order (element, stage, wavelength) once every record was taken.
void SortLineTable(LineTable& table);

// Reads every element's lines of stages I–V with a positive intensity between `lowNm` and
// `highNm` in one pass over the catalogue (catalog::ReadEveryElement: one 60-byte read per
// record). OsError leaves the system's last error for the caller to report.
catalog::ReadStatus ReadLineTable(catalog::CatalogReader& reader,
                                  const state::ElementIndexArray& index, double lowNm,
                                  double highNm, LineTable& table);

// An element and stages the user's light sources make likely (a classroom's lamps): weighed
// first when a typed list has no heights to tell.
struct FavouredStages {
    int element = 0;
    unsigned stages = 0;  // bit k − 1 for stage k
};

// How candidates are scored and declared.
struct IdentifySettings {
    // The strongest lines (blends at the spectrum's resolution) of a stage that are expected.
    std::size_t strongest = 15;
    // The matching tolerance in nm; 0 or less: each peak's own (MatchTolerance).
    double tolerance = 0.0;
    // The calibration's RMS, nm, for the peaks' own tolerances.
    double calibrationRms = 0.0;
    // The error level of a declaration over all candidates tried: a candidate is declared only
    // when its chance, times the number of candidates a round tries and divided by its prior
    // weight (weighted Bonferroni), stays at or below this; otherwise the rounds end.
    double significance = 0.01;
    // "pewne" (certain) below this corrected chance, with every expected line accounted for;
    // a declaration above it is "prawdopodobne" (probable).
    double certain = 1e-4;
    // The most elements the mixture rounds name.
    int rounds = 6;
    // A strong line is missed when it was expected at this many times the threshold (from the
    // other lines' heights) and the spectrum shows nothing there; a persistent one weighs twice.
    // One expected at twice this and brighter than a line found is evidence against: the
    // candidate's strongest line missing so refuses it.
    double missingFactor = 2.0;
    double persistentWeight = 2.0;
    // The most peaks held against the catalogue: the highest ones (a spectrum of more peaks is
    // noise or a forest of lines, and the ranking says it took only these).
    std::size_t maxPeaks = 3000;
    // Typed lists (no heights): the light sources' elements and stages weigh this many times a
    // candidate's share of the significance level (0 or an empty list: no prior).
    std::vector<FavouredStages> favoured;
    double favouredWeight = 20.0;
    // Typed lists shorter than this are too short to decide: ranked, nothing declared.
    int shortestList = 3;
};

// How sure the identification is of a candidate.
enum class Verdict {
    Absent,    // "nie stwierdzono": not declared (it may still be ranked high)
    Probable,  // "prawdopodobne"
    Certain,   // "pewne"
};

// A peak explained by a catalogue line.
struct PeakMatch {
    double peak = 0.0;  // nm
    double line = 0.0;  // nm, the catalogue line nearest the peak among those it blends
    int element = 0;
    int stage = 0;
    double intensity = 0.0;  // of the line, relative within its element and stage
    double distance = 0.0;   // peak − line, nm
};

// One candidate: an element with one stage, or with its stages together.
struct Candidate {
    int element = 0;
    unsigned stages = 0;       // bit k − 1 for stage k
    int found = 0;             // strong lines found among the peaks
    int expected = 0;          // strong lines in range that should show
    double chance = 1.0;       // probability of at least `found` matches for random peaks
    double corrected = 1.0;    // the chance after the look-elsewhere correction
    double score = 0.0;        // higher is better
    bool significant = false;  // declared (pewne or prawdopodobne) by a mixture round
    int round = 0;             // the mixture round that named it (1, 2, …); 0 when none did
    Verdict verdict = Verdict::Absent;
    int brighterMissing = 0;         // missing where flat, expected brighter than a line found
    bool strongestMissing = false;   // its strongest expected line is among those
    double missingLine = 0.0;        // nm, that line
    int hidden = 0;                  // lines under peaks other elements already explain
    double agreement = 0.0;          // rank agreement of heights and intensities (Kendall's τ)
    bool contrary = false;           // the heights ordered against the intensities (5 % level)
    std::string reason;              // one line, Polish: why it is or is not declared
    std::vector<PeakMatch> matches;  // by peak wavelength
};

// The result of an identification.
struct Identification {
    // One row per element that matched any line: the elements the mixture rounds named first,
    // in their order, then the rest by score.
    std::vector<Candidate> ranking;
    // Per peak (by wavelength): the line of a named element that explains it; element 0 when none
    // does.
    std::vector<PeakMatch> peaks;
    std::size_t candidates = 0;      // element-and-stage candidates held against the spectrum
    std::size_t tried = 0;           // candidates a round tries (stages alone and together)
    std::size_t considered = 0;      // peaks held against the catalogue (at most maxPeaks)
    bool tooShort = false;           // a typed list too short to decide: nothing declared
    std::vector<std::string> notes;  // Polish, for the user: peaks left out, a short list
    double low = 0.0;                // the range searched, nm
    double high = 0.0;
};

// Ranks the candidates of `table` against the peaks of `search` (bands left out) over
// [table.low, table.high].
Identification Identify(const LineTable& table, const PeakSearch& search,
                        const IdentifySettings& settings = {});

// The probability of at least `k` successes in `n` trials of probability `p`.
double BinomialTail(int n, int k, double p);

// Stages as roman numerals joined by "+": "I", "I+II".
std::string StageText(unsigned stages);

// An element's Polish name as the program's lists give it ("Rtęć"), and in lower case ("rtęć").
std::string ElementName(int atomicNumber);
std::string ElementNameLower(int atomicNumber);

// The verdict as a word: "pewne", "prawdopodobne", "nie stwierdzono".
std::string VerdictText(Verdict verdict);

// The candidate for people, with its verdict and reason: "Rtęć (Hg I): pewne — 5 z 5
// najsilniejszych linii, brak linii, które powinny być jaśniejsze".
std::string DescribeCandidate(const Candidate& candidate);

// The range of the catalogue a typed list is held against: the visible band (what a hand
// spectroscope shows, where a candidate's strongest lines are weighed), widened to 10 nm beyond
// the typed values.
std::pair<double, double> TypedRange(const PeakSearch& typed);

// The chance as text: "0.03", "2e-07".
std::string ChanceText(double chance);

// The ranking and the per-peak table as tab-separated text without titles, as the command line
// prints them (ranking rows: rank, symbol, stages, found, expected, chance, score, verdict
// ("pewne", "prawdopodobne", "nie stwierdzono"); per-peak rows: peak, line, symbol, stage,
// intensity, distance).
std::string RankingText(const Identification& identification, std::size_t rows = 20);
std::string PeakTableText(const Identification& identification);
// Both tables as the window copies them, as tab-separated text or as CSV (numbers with a point):
// each under a row of Polish titles, the ranking's elements named as the window names them
// ("Rtęć (Hg)"), with the round that named each element ("—" when none did) before the verdict,
// an empty line between the tables.
std::string IdentificationText(const Identification& identification, std::size_t rows = 20);
std::string IdentificationCsv(const Identification& identification, std::size_t rows = 20);

}  // namespace measure
