#include "measure/Identify.h"

#include <QString>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "catalog/WholeCatalogue.h"
#include "measure/Calibration.h"
#include "measure/ReferenceLines.h"
#include "state/Elements.h"

namespace measure {
namespace {

constexpr int kStages = 5;

// The place of a stage (1 to 5) in the arrays kept per stage.
std::size_t Slot(int stage) { return static_cast<std::size_t>(stage - 1); }

// Lines of one element and stage that the spectrum cannot tell apart, taken as one: at the
// intensity-weighted centre, with the summed intensity.
struct Feature {
    double wavelength = 0.0;
    double intensity = 0.0;
    double weight = 0.0;  // √(intensity / the stage's strongest feature)
    bool persistent = false;
    int stage = 0;
    std::size_t first = 0;  // its lines in the table: [first, end)
    std::size_t end = 0;
    bool top = false;  // the stage's strongest feature in range
};

// A peak as the matching sees it.
struct Target {
    double wavelength = 0.0;
    double height = 1.0;
    double tolerance = 0.0;
    std::size_t index = 0;  // in the search's peaks
};

// The features of every element and stage: per candidate the `strongest` ones, by intensity.
using StageFeatures = std::vector<std::vector<Feature>>;  // [(element − 1) · 5 + stage − 1]

StageFeatures MakeFeatures(const LineTable& table, double blend, double low, double high,
                           std::size_t strongest) {
    StageFeatures all(static_cast<std::size_t>(state::kElementCount * kStages));
    const auto& lines = table.lines;
    std::size_t i = 0;
    while (i < lines.size()) {
        const int element = lines[i].element;
        const int stage = lines[i].stage;
        std::vector<Feature> features;
        while (i < lines.size() && lines[i].element == element && lines[i].stage == stage) {
            const CatalogueLine& line = lines[i];
            if (!features.empty() &&
                line.wavelength - lines[features.back().end - 1].wavelength < blend) {
                Feature& f = features.back();
                f.wavelength = (f.wavelength * f.intensity + line.wavelength * line.intensity) /
                               (f.intensity + line.intensity);
                f.intensity += line.intensity;
                f.persistent = f.persistent || line.persistent;
                f.end = i + 1;
            } else {
                features.push_back({line.wavelength, line.intensity, 0.0, line.persistent, stage, i,
                                    i + 1, false});
            }
            ++i;
        }
        features.erase(std::remove_if(features.begin(), features.end(),
                                      [&](const Feature& f) {
                                          return !(f.wavelength >= low && f.wavelength <= high);
                                      }),
                       features.end());
        std::stable_sort(features.begin(), features.end(), [](const Feature& a, const Feature& b) {
            return a.intensity > b.intensity;
        });
        if (features.size() > strongest) features.resize(strongest);
        if (!features.empty() && element >= 1 && element <= state::kElementCount && stage >= 1 &&
            stage <= kStages) {
            const double top = features.front().intensity;
            for (Feature& f : features) f.weight = std::sqrt(f.intensity / top);
            features.front().top = true;
            all[static_cast<std::size_t>((element - 1) * kStages + stage - 1)] =
                std::move(features);
        }
    }
    return all;
}

// The share of [low, high] within some window [centre − half, centre + half].
double CoveredShare(std::vector<std::pair<double, double>> spans, double low, double high) {
    if (!(high > low)) return 1.0;
    for (auto& [from, to] : spans) {
        from = std::max(low, from);
        to = std::min(high, to);
    }
    std::sort(spans.begin(), spans.end());
    double covered = 0.0;
    double reached = low;
    for (const auto& [from, to] : spans) {
        const double start = std::max(from, reached);
        if (to > start) {
            covered += to - start;
            reached = to;
        }
    }
    return std::clamp(covered / (high - low), 0.0, 1.0);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// The peaks as a round sees them: those still to explain, and those a declared element already
// explains (a line of another element may hide under them, but cannot be found there again).
struct Pool {
    std::vector<Target> remaining;  // by wavelength
    std::vector<Target> explained;  // by wavelength
    double widestRemaining = 0.0;   // the largest tolerance among them
    double widestExplained = 0.0;
};

double Widest(const std::vector<Target>& targets) {
    double widest = 0.0;
    for (const Target& t : targets) widest = std::max(widest, t.tolerance);
    return widest;
}

// The first target that may lie within `reach` of `nm` (targets by wavelength).
std::vector<Target>::const_iterator FirstNear(const std::vector<Target>& targets, double nm,
                                              double reach) {
    return std::lower_bound(targets.begin(), targets.end(), nm - reach,
                            [](const Target& t, double value) { return t.wavelength < value; });
}

// Whether a target lies within its own tolerance, or within `tolerance`, of `nm`.
bool Near(const std::vector<Target>& targets, double widest, double nm, double tolerance) {
    const double reach = std::max(widest, tolerance);
    for (auto it = FirstNear(targets, nm, reach);
         it != targets.end() && it->wavelength <= nm + reach; ++it)
        if (std::fabs(it->wavelength - nm) <= std::max(it->tolerance, tolerance)) return true;
    return false;
}

struct Context {
    const LineTable& table;
    const PeakSearch& search;
    const IdentifySettings& settings;
    double coverage = 0.0;          // measured: the share of the range near a remaining peak
    double featureTolerance = 0.0;  // for a line not matched: the typical peak's tolerance
    bool heights = false;           // the peaks' heights are measured (not typed)
};

// The chance that a line put at random on the measured spectrum lands within a remaining peak's
// tolerance, among the places where it would count: near a remaining peak (found), or where the
// spectrum is flat (missed). Places near an explained peak or where the profile shows something
// without a peak count neither way, as `Score` counts them. Sampled on a grid of half the
// smallest tolerance (at most 20,000 points).
double MatchShare(const Context& context, const Pool& pool) {
    const double low = context.table.low;
    const double high = context.table.high;
    if (!(high > low)) return 1.0;
    double smallest = context.featureTolerance;
    for (const Target& t : pool.remaining) smallest = std::min(smallest, t.tolerance);
    const double step = std::max(smallest / 2.0, (high - low) / 20000.0);
    std::size_t found = 0;
    std::size_t flat = 0;
    for (double nm = low + step / 2.0; nm < high; nm += step) {
        if (Near(pool.remaining, pool.widestRemaining, nm, 0.0)) {
            ++found;
        } else if (!Near(pool.explained, pool.widestExplained, nm, 0.0) &&
                   !ShowsSignal(context.search, nm, context.featureTolerance)) {
            ++flat;
        }
    }
    if (found + flat == 0) return 1.0;
    return static_cast<double>(found) / static_cast<double>(found + flat);
}

// The features of the stages in `stages` of an element, the heaviest first.
std::vector<const Feature*> CandidateFeatures(const StageFeatures& all, int element,
                                              unsigned stages) {
    std::vector<const Feature*> features;
    for (int stage = 1; stage <= kStages; ++stage) {
        if (!(stages & (1u << (stage - 1)))) continue;
        for (const Feature& f : all[static_cast<std::size_t>((element - 1) * kStages + stage - 1)])
            features.push_back(&f);
    }
    std::stable_sort(features.begin(), features.end(),
                     [](const Feature* a, const Feature* b) { return a->weight > b->weight; });
    return features;
}

// Each feature, strongest first, takes the nearest free peak within that peak's tolerance: the
// index of its target, or −1.
std::vector<int> TakePeaks(const std::vector<const Feature*>& features, const Pool& pool) {
    const std::vector<Target>& targets = pool.remaining;
    std::vector<int> taken(features.size(), -1);
    std::vector<char> used(targets.size(), 0);
    for (std::size_t k = 0; k < features.size(); ++k) {
        const double nm = features[k]->wavelength;
        double best = HUGE_VAL;
        for (auto it = FirstNear(targets, nm, pool.widestRemaining);
             it != targets.end() && it->wavelength <= nm + pool.widestRemaining; ++it) {
            const auto j = static_cast<std::size_t>(it - targets.begin());
            const double d = std::fabs(it->wavelength - nm);
            if (used[j] || d > it->tolerance || d >= best) continue;
            best = d;
            taken[k] = static_cast<int>(j);
        }
        if (taken[k] >= 0) used[static_cast<std::size_t>(taken[k])] = 1;
    }
    return taken;
}

// The scale of the matched lines: how high a line of a given intensity stands, per stage; and
// the faintest and brightest line found per stage.
struct MatchedScale {
    std::array<std::vector<double>, kStages> ratios;
    std::array<double, kStages> scale{};
    std::array<double, kStages> faintestFound{};
    std::array<double, kStages> brightestFound{};
};

MatchedScale ScaleOfMatches(const std::vector<const Feature*>& features,
                            const std::vector<int>& taken, const std::vector<Target>& targets) {
    MatchedScale m;
    m.faintestFound.fill(HUGE_VAL);
    for (std::size_t k = 0; k < features.size(); ++k) {
        if (taken[k] < 0) continue;
        const std::size_t s = Slot(features[k]->stage);
        m.ratios[s].push_back(targets[static_cast<std::size_t>(taken[k])].height /
                              features[k]->intensity);
        m.faintestFound[s] = std::min(m.faintestFound[s], features[k]->intensity);
        m.brightestFound[s] = std::max(m.brightestFound[s], features[k]->intensity);
    }
    for (std::size_t s = 0; s < m.scale.size(); ++s) m.scale[s] = Median(m.ratios[s]);
    return m;
}

// The evidence of a candidate's features summed: their weights, the gain of those found and the
// penalty of those missing where they should show.
struct Tally {
    double total = 0.0;
    double gain = 0.0;
    double penalty = 0.0;
    int found = 0;
    int visible = 0;
    std::vector<std::pair<double, double>> windows;  // typed lists: the features' windows
};

// A feature found at target `t`: its gain, and the catalogue line of the blend nearest the peak
// as the candidate's match.
void CountFound(const Context& context, const Feature& f, const Target& t, Tally& tally,
                Candidate& candidate) {
    const double d = (t.wavelength - f.wavelength) / t.tolerance;
    tally.gain += f.weight * (1.0 - 0.5 * d * d);
    ++tally.found;
    ++tally.visible;
    std::size_t nearest = f.first;
    for (std::size_t i = f.first; i < f.end; ++i)
        if (std::fabs(context.table.lines[i].wavelength - t.wavelength) <
            std::fabs(context.table.lines[nearest].wavelength - t.wavelength))
            nearest = i;
    const CatalogueLine& line = context.table.lines[nearest];
    candidate.matches.push_back({t.wavelength, line.wavelength, candidate.element, line.stage,
                                 line.intensity, t.wavelength - line.wavelength});
}

// A feature not found: against the candidate when it would show where the spectrum is flat.
void CountMissing(const Context& context, const Feature& f, const MatchedScale& m, const Pool& pool,
                  Tally& tally, Candidate& candidate) {
    // Would it show? From the heights of its stage's matched lines; in a typed list when it is
    // brighter than every line of its stage typed (a pupil types the brightest lines).
    const std::size_t s = Slot(f.stage);
    if (m.ratios[s].empty()) return;
    const double threshold = std::max(context.search.threshold, 0.0);
    const double expectedHeight = m.scale[s] * f.intensity;
    const bool shows = context.heights
                           ? expectedHeight >= context.settings.missingFactor * threshold
                           : f.intensity > m.brightestFound[s];
    if (!shows) return;
    // Missing where the spectrum shows nothing: against the candidate. Where it shows something
    // (a blend, a shoulder, a band) the line may hide there: no evidence either way, as under an
    // explained peak.
    const bool flat =
        context.heights
            ? !ShowsSignal(context.search, f.wavelength, context.featureTolerance)
            : !Near(pool.remaining, pool.widestRemaining, f.wavelength, context.featureTolerance);
    if (!flat) {
        tally.total -= f.weight;
        ++candidate.hidden;
        return;
    }
    ++tally.visible;
    tally.penalty += f.weight * (f.persistent ? context.settings.persistentWeight : 1.0);
    // Expected clearly brighter than a line that was found: strong evidence against.
    const bool brighter =
        context.heights ? expectedHeight >= 2.0 * context.settings.missingFactor * threshold &&
                              f.intensity > m.faintestFound[s]
                        : true;
    if (!brighter) return;
    ++candidate.brighterMissing;
    if (f.top && !candidate.strongestMissing) {
        candidate.strongestMissing = true;
        candidate.missingLine = f.wavelength;
    }
}

// Every feature counted, found or missing; those under a peak a declared element explains are
// no evidence either way.
Tally CountFeatures(const Context& context, const std::vector<const Feature*>& features,
                    const std::vector<int>& taken, const Pool& pool, Candidate& candidate) {
    const MatchedScale scale = ScaleOfMatches(features, taken, pool.remaining);
    Tally tally;
    for (std::size_t k = 0; k < features.size(); ++k) {
        const Feature& f = *features[k];
        if (taken[k] < 0 && Near(pool.explained, pool.widestExplained, f.wavelength, 0.0)) {
            // Under a peak a declared element explains: it may be there, or not; no evidence.
            ++candidate.hidden;
            continue;
        }
        tally.total += f.weight;
        tally.windows.emplace_back(f.wavelength - context.featureTolerance,
                                   f.wavelength + context.featureTolerance);
        if (taken[k] >= 0)
            CountFound(context, f, pool.remaining[static_cast<std::size_t>(taken[k])], tally,
                       candidate);
        else
            CountMissing(context, f, scale, pool, tally, candidate);
    }
    return tally;
}

// The chance of the matches found for random peaks.
void SetChance(const Context& context, Tally& tally, std::size_t targets, Candidate& candidate) {
    candidate.found = tally.found;
    candidate.expected = std::max(tally.visible, 1);
    if (tally.found == 0) {
        candidate.chance = 1.0;
    } else if (context.heights) {
        candidate.chance = BinomialTail(tally.visible, tally.found, context.coverage);
    } else {
        // A typed list: how many of its values the candidate's lines explain, each value near
        // one of them by chance with the share of the range their windows cover.
        const double share =
            CoveredShare(std::move(tally.windows), context.table.low, context.table.high);
        candidate.chance = BinomialTail(static_cast<int>(targets), tally.found, share);
    }
}

// Rank agreement of the heights found with the catalogue's intensities (within a stage):
// Kendall's τ, and whether it is significantly negative (its null variance summed over the
// stages, one-sided 5 %).
void RankAgreement(const std::vector<const Feature*>& features, const std::vector<int>& taken,
                   const std::vector<Target>& targets, Candidate& candidate) {
    int concordant = 0;
    int discordant = 0;
    std::array<int, kStages> perStage{};
    for (std::size_t a = 0; a < features.size(); ++a) {
        if (taken[a] < 0) continue;
        ++perStage[Slot(features[a]->stage)];
        for (std::size_t b = a + 1; b < features.size(); ++b) {
            if (taken[b] < 0 || features[a]->stage != features[b]->stage) continue;
            const double di = features[a]->intensity - features[b]->intensity;
            const double dh = targets[static_cast<std::size_t>(taken[a])].height -
                              targets[static_cast<std::size_t>(taken[b])].height;
            if (di * dh > 0.0) ++concordant;
            if (di * dh < 0.0) ++discordant;
        }
    }
    double variance = 0.0;
    for (const int n : perStage) variance += n * (n - 1.0) * (2.0 * n + 5.0) / 18.0;
    if (concordant + discordant > 0) {
        candidate.agreement = static_cast<double>(concordant - discordant) /
                              static_cast<double>(concordant + discordant);
        candidate.contrary =
            variance > 0.0 && (concordant - discordant) / std::sqrt(variance) < -1.645;
    }
}

// Scores one candidate: the features of the stages in `stages` against the peaks still to
// explain. `prior` (1 without one) weighs the evidence of a typed list.
Candidate Score(const Context& context, const StageFeatures& all, int element, unsigned stages,
                const Pool& pool, double prior) {
    Candidate candidate;
    candidate.element = element;
    candidate.stages = stages;
    const std::vector<const Feature*> features = CandidateFeatures(all, element, stages);
    if (features.empty()) return candidate;
    const std::vector<int> taken = TakePeaks(features, pool);
    Tally tally = CountFeatures(context, features, taken, pool, candidate);
    SetChance(context, tally, pool.remaining.size(), candidate);
    if (context.heights) RankAgreement(features, taken, pool.remaining, candidate);

    // Measured: the share of the candidate's expected brightness found. Typed: how bright the
    // typed lines are for the candidate (its strongest weighs 1), less the brighter ones not
    // typed.
    const double fit =
        context.heights
            ? (tally.total > 0.0 ? (tally.gain - tally.penalty) / tally.total : 0.0)
            : (tally.gain - tally.penalty) / std::max(tally.found + candidate.brighterMissing, 1);
    const double evidence =
        -std::log10(std::max(candidate.chance, 1e-300)) + std::log10(std::max(prior, 1e-12));
    candidate.score = fit * std::max(evidence, 0.0) * (1.0 + 0.5 * candidate.agreement);
    std::sort(candidate.matches.begin(), candidate.matches.end(),
              [](const PeakMatch& a, const PeakMatch& b) { return a.peak < b.peak; });
    return candidate;
}

std::string Number(double value, int decimals) { return FormatNumber(value, decimals); }

// "7 z 8 najsilniejszych linii" with what is missing.
std::string LinesText(const Candidate& c) {
    std::string text =
        std::to_string(c.found) + " z " + std::to_string(c.expected) + " najsilniejszych linii, ";
    if (c.brighterMissing == 0) return text + "brak linii, które powinny być jaśniejsze";
    return text +
           "brakuje linii, które powinny być jaśniejsze: " + std::to_string(c.brighterMissing);
}

// Whether a candidate is declared, how sure, and why in one line. `tried` candidates were held
// against the spectrum in the round; `weight` is the candidate's share of the significance
// level (1 without a prior).
void Decide(Candidate& c, const Context& context, std::size_t tried, double weight, bool tooShort) {
    c.corrected = std::min(1.0, c.chance * static_cast<double>(std::max<std::size_t>(tried, 1)) /
                                    std::max(weight, 1e-12));
    c.verdict = Verdict::Absent;
    c.significant = false;
    const IdentifySettings& s = context.settings;
    const std::string chance = "szansa przypadku wśród " + std::to_string(tried) +
                               " sprawdzonych kandydatów: " + ChanceText(c.corrected);
    if (tooShort) {
        c.reason = "lista za krótka, żeby rozstrzygnąć";
    } else if (c.found < 2) {
        c.reason = c.found == 1 ? "tylko jedna linia — to za mało" : "żadna linia nie pasuje";
    } else if (context.heights && c.strongestMissing) {
        c.reason = "brak najsilniejszej linii (" + Number(c.missingLine, 2) +
                   " nm), choć widmo jest tam płaskie";
    } else if (context.heights ? 4 * c.brighterMissing > c.found
                               : c.brighterMissing > std::max(1, c.found / 2)) {
        c.reason = LinesText(c);
    } else if (context.heights && c.contrary) {
        c.reason = "wysokości pików nie zgadzają się z natężeniami linii";
    } else if (!(c.score > 0.0)) {
        c.reason = "brakuje zbyt wielu linii";
    } else if (!(c.corrected <= s.significance)) {
        c.reason = LinesText(c) + "; " + chance;
    } else {
        const bool sure = c.corrected <= s.certain && c.brighterMissing == 0 && c.found >= 3 &&
                          (!context.heights || c.agreement >= 0.0);
        c.verdict = sure ? Verdict::Certain : Verdict::Probable;
        c.significant = true;
        c.reason = LinesText(c);
        if (!sure) c.reason += "; " + chance;
    }
}

bool LineOrder(const CatalogueLine& a, const CatalogueLine& b) {
    if (a.element != b.element) return a.element < b.element;
    if (a.stage != b.stage) return a.stage < b.stage;
    return a.wavelength < b.wavelength;
}

// The features of one element and stage.
const std::vector<Feature>& FeaturesOf(const StageFeatures& all, int element, int stage) {
    return all[static_cast<std::size_t>((element - 1) * kStages + stage - 1)];
}

// The peaks held against the catalogue, by wavelength: those in range that are no bands, each
// with its tolerance (`fixed`: the settings'); of a forest of peaks the highest ones only, said
// in a note.
std::vector<Target> Targets(const LineTable& table, const PeakSearch& search,
                            const IdentifySettings& settings, bool fixed, Identification& result) {
    std::vector<Target> all;
    for (std::size_t j = 0; j < search.peaks.size(); ++j) {
        const Peak& peak = search.peaks[j];
        if (peak.band || !(peak.wavelength >= table.low && peak.wavelength <= table.high)) continue;
        const double tolerance =
            fixed ? settings.tolerance : MatchTolerance(settings.calibrationRms, peak.width);
        const double height = peak.height > 0.0 && std::isfinite(peak.height) ? peak.height : 1.0;
        all.push_back({peak.wavelength, height, tolerance, j});
    }
    const std::size_t cap = std::max<std::size_t>(settings.maxPeaks, 1);
    if (all.size() > cap) {
        const std::size_t before = all.size();
        std::nth_element(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(cap), all.end(),
                         [](const Target& a, const Target& b) {
                             if (a.height != b.height) return a.height > b.height;
                             return a.index < b.index;
                         });
        all.resize(cap);
        result.notes.push_back("Widmo ma " + std::to_string(before) +
                               " pików; rozpoznawanie wzięło pod uwagę " + std::to_string(cap) +
                               " najwyższych.");
    }
    std::sort(all.begin(), all.end(),
              [](const Target& a, const Target& b) { return a.wavelength < b.wavelength; });
    return all;
}

// The candidates (each element's stages with lines in range) and those a round tries (the
// stages alone, and together when there are more than one).
void CountCandidates(const StageFeatures& features, Identification& result) {
    for (int element = 1; element <= state::kElementCount; ++element) {
        int stages = 0;
        for (int stage = 1; stage <= kStages; ++stage)
            stages += FeaturesOf(features, element, stage).empty() ? 0 : 1;
        result.candidates += static_cast<std::size_t>(stages);
        result.tried += static_cast<std::size_t>(stages) + (stages > 1 ? 1 : 0);
    }
}

// The light sources' prior of a typed list (weighted Bonferroni: the favoured candidates' shares
// of the significance level raised, the others' lowered, the sum kept).
struct Prior {
    explicit Prior(const IdentifySettings& settings_) : settings(settings_) {}

    const IdentifySettings& settings;
    double favouredWeight = 1.0;
    double otherWeight = 1.0;

    unsigned StagesFavoured(int element) const {
        unsigned stages = 0;
        for (const FavouredStages& f : settings.favoured)
            if (f.element == element) stages |= f.stages;
        return stages;
    }
    // A candidate's share of the level: favoured when all its stages are.
    double WeightOf(int element, unsigned stages) const {
        const unsigned mask = StagesFavoured(element);
        return mask != 0 && (stages & ~mask) == 0 ? favouredWeight : otherWeight;
    }
};

Prior MakePrior(const IdentifySettings& settings, const StageFeatures& features, bool heights,
                std::size_t triedCount) {
    Prior prior(settings);
    if (heights || settings.favoured.empty() || !(settings.favouredWeight > 1.0)) return prior;
    std::size_t favoured = 0;
    for (int element = 1; element <= state::kElementCount; ++element) {
        const unsigned mask = prior.StagesFavoured(element);
        for (int stage = 1; stage <= kStages; ++stage)
            if ((mask & (1u << (stage - 1))) && !FeaturesOf(features, element, stage).empty())
                ++favoured;
    }
    const auto tried = static_cast<double>(triedCount);
    if (favoured > 0 && static_cast<double>(favoured) < tried) {
        // The others keep at least a tenth of their share.
        const auto p = static_cast<double>(favoured);
        prior.favouredWeight = std::min(settings.favouredWeight, (tried - 0.1 * (tried - p)) / p);
        prior.otherWeight = (tried - prior.favouredWeight * static_cast<double>(favoured)) /
                            (tried - static_cast<double>(favoured));
    }
    return prior;
}

// An element's best candidate among the stages not declared yet (`done`): one stage, or those
// stages with lines in range together; a declarable variant before one that is not, then the
// higher score. Nothing (found 0) when none matches a line.
Candidate BestOfElement(const Context& context, const StageFeatures& features, int element,
                        unsigned done, const Pool& pool, const Prior& prior,
                        const Identification& result) {
    unsigned together = 0;
    Candidate top;
    bool any = false;
    const auto consider = [&](unsigned stages) {
        Candidate c =
            Score(context, features, element, stages, pool, prior.WeightOf(element, stages));
        if (c.found > 0)
            Decide(c, context, result.tried, prior.WeightOf(element, stages), result.tooShort);
        if (!any || (c.significant && !top.significant) ||
            (c.significant == top.significant && c.score > top.score))
            top = std::move(c);
        any = true;
    };
    for (int stage = 1; stage <= kStages; ++stage) {
        const unsigned bit = 1u << (stage - 1);
        if ((done & bit) || FeaturesOf(features, element, stage).empty()) continue;
        together |= bit;
        consider(bit);
    }
    if (!any) return {};
    if ((together & (together - 1)) != 0) consider(together);
    return top;
}

// A round's candidates, each element's best that matches any line, the declarable ones first,
// then by score.
std::vector<Candidate> RoundCandidates(const Context& context, const StageFeatures& features,
                                       const Pool& pool, const std::vector<unsigned>& declared,
                                       const Prior& prior, const Identification& result) {
    std::vector<Candidate> best;
    for (int element = 1; element <= state::kElementCount; ++element) {
        Candidate top =
            BestOfElement(context, features, element, declared[static_cast<std::size_t>(element)],
                          pool, prior, result);
        if (top.found > 0) best.push_back(std::move(top));
    }
    std::stable_sort(best.begin(), best.end(), [](const Candidate& a, const Candidate& b) {
        if (a.significant != b.significant) return a.significant;
        if (a.score != b.score) return a.score > b.score;
        return a.element < b.element;
    });
    return best;
}

// How high the lines of a declared candidate stand, per stage, from the peaks it matched
// (`ratios`); and the strongest line it matched per stage.
struct PickScale {
    std::array<std::vector<double>, kStages> ratios;
    std::array<double, kStages> strongest{};
};

// The line of the pick's stages, other than those it matched, that explains target `t`: within
// the peak's tolerance and standing at least a third of the peak's height (typed peaks: of at
// least a tenth of the strongest found); the nearest such line.
bool OtherLineExplains(const Context& context, const Candidate& pick, const PickScale& known,
                       const Target& t, PeakMatch& match) {
    const LineTable& table = context.table;
    bool explained = false;
    for (int stage = 1; stage <= kStages; ++stage) {
        if (!(pick.stages & (1u << (stage - 1))) || known.ratios[Slot(stage)].empty()) continue;
        const double scale = Median(known.ratios[Slot(stage)]);
        const auto from = std::lower_bound(
            table.lines.begin(), table.lines.end(),
            CatalogueLine{t.wavelength - t.tolerance, 0.0, pick.element, stage, false}, LineOrder);
        for (auto it = from; it != table.lines.end() && it->element == pick.element &&
                             it->stage == stage && it->wavelength <= t.wavelength + t.tolerance;
             ++it) {
            const bool strong = context.heights
                                    ? scale * it->intensity >= t.height / 3.0
                                    : it->intensity >= 0.1 * known.strongest[Slot(stage)];
            if (!strong) continue;
            if (!explained ||
                std::fabs(it->wavelength - t.wavelength) < std::fabs(match.line - t.wavelength)) {
                match = {t.wavelength, it->wavelength, pick.element,
                         stage,        it->intensity,  t.wavelength - it->wavelength};
                explained = true;
            }
        }
    }
    return explained;
}

// The peaks a declared candidate explains leave the pool for the explained ones: those it
// matched, and those its other lines of those stages explain, beyond the strongest.
void Explain(const Context& context, const Candidate& pick, Pool& pool, Identification& result) {
    std::vector<double> matched;
    for (const PeakMatch& m : pick.matches) matched.push_back(m.peak);
    std::sort(matched.begin(), matched.end());
    const auto isMatched = [&](double nm) {
        return std::binary_search(matched.begin(), matched.end(), nm);
    };
    PickScale known;
    for (const Target& t : pool.remaining) {
        if (!isMatched(t.wavelength)) continue;
        for (const PeakMatch& m : pick.matches) {
            if (m.peak != t.wavelength || !(m.intensity > 0.0)) continue;
            known.ratios[Slot(m.stage)].push_back(t.height / m.intensity);
            known.strongest[Slot(m.stage)] = std::max(known.strongest[Slot(m.stage)], m.intensity);
        }
    }
    std::vector<Target> left;
    for (const Target& t : pool.remaining) {
        if (isMatched(t.wavelength)) {
            const auto m = std::find_if(pick.matches.begin(), pick.matches.end(),
                                        [&](const PeakMatch& p) { return p.peak == t.wavelength; });
            result.peaks[t.index] = *m;
            pool.explained.push_back(t);
            continue;
        }
        PeakMatch match;
        if (OtherLineExplains(context, pick, known, t, match)) {
            result.peaks[t.index] = match;
            pool.explained.push_back(t);
        } else {
            left.push_back(t);
        }
    }
    pool.remaining = std::move(left);
    std::sort(pool.explained.begin(), pool.explained.end(),
              [](const Target& a, const Target& b) { return a.wavelength < b.wavelength; });
}

}  // namespace

void TakeLine(LineTable& table, int element, const catalog::TCatalogRecord& record) {
    const char stage = record.Stage();
    if (stage < '1' || stage > '5') return;
    const double nm = record.Wavelength() / 10.0;
    if (!(nm >= table.low && nm <= table.high)) return;
    const double intensity = record.Intensity();
    if (!(intensity > 0.0) || !std::isfinite(intensity)) return;
    table.lines.push_back({nm, intensity, element, stage - '0', record.Persistent()});
}

void SortLineTable(LineTable& table) {
    std::stable_sort(table.lines.begin(), table.lines.end(), LineOrder);
}

catalog::ReadStatus ReadLineTable(catalog::CatalogReader& reader,
                                  const state::ElementIndexArray& index, double lowNm,
                                  double highNm, LineTable& table) {
    table.low = lowNm;
    table.high = highNm;
    table.lines.clear();
    const catalog::ReadStatus status = catalog::ReadEveryElement(
        reader, index, [&table](int element, const catalog::TCatalogRecord& record) {
            TakeLine(table, element, record);
        });
    SortLineTable(table);
    return status;
}

double BinomialTail(int n, int k, double p) {
    if (k <= 0) return 1.0;
    if (k > n) return 0.0;
    if (!(p > 0.0)) return 0.0;
    if (!(p < 1.0)) return 1.0;
    double sum = 0.0;
    for (int i = k; i <= n; ++i)
        sum += std::exp(std::lgamma(n + 1.0) - std::lgamma(i + 1.0) - std::lgamma(n - i + 1.0) +
                        i * std::log(p) + (n - i) * std::log1p(-p));
    return std::clamp(sum, 0.0, 1.0);
}

Identification Identify(const LineTable& table, const PeakSearch& search,
                        const IdentifySettings& settings) {
    Identification result;
    result.low = table.low;
    result.high = table.high;
    const bool fixed = settings.tolerance > 0.0 && std::isfinite(settings.tolerance);
    std::vector<Target> all = Targets(table, search, settings, fixed, result);
    result.considered = all.size();
    result.peaks.reserve(search.peaks.size());
    for (const Peak& peak : search.peaks) result.peaks.push_back({peak.wavelength});

    Context context{table, search, settings};
    context.heights = !search.x.empty();
    const double resolution = search.resolution;
    const double typical =
        fixed ? settings.tolerance : MatchTolerance(settings.calibrationRms, resolution);
    context.featureTolerance = typical;
    // Lines closer than the spectrum can part are one feature; a typed value may be a blend of
    // lines a hand spectroscope does not part.
    const double blend = context.heights ? std::max(0.85 * resolution, typical) : 2.0 * typical;
    const StageFeatures features = MakeFeatures(table, blend, table.low, table.high,
                                                std::max<std::size_t>(settings.strongest, 1));
    CountCandidates(features, result);

    // A typed list: too short to decide, and the light sources' prior.
    const auto count = static_cast<int>(all.size());
    result.tooShort = !context.heights && count < settings.shortestList;
    if (result.tooShort)
        result.notes.push_back(
            "Lista jest za krótka, żeby rozstrzygnąć (wpisane linie: " + std::to_string(count) +
            ", potrzeba co najmniej " + std::to_string(settings.shortestList) +
            "): ranking to tylko podpowiedź.");
    const Prior prior = MakePrior(settings, features, context.heights, result.tried);

    Pool pool;
    pool.remaining = std::move(all);
    std::vector<unsigned> declared(state::kElementCount + 1, 0);
    std::vector<Candidate> picks;
    std::vector<Candidate> firstRound;
    for (int round = 1; round <= std::max(settings.rounds, 1); ++round) {
        if (pool.remaining.empty()) break;
        pool.widestRemaining = Widest(pool.remaining);
        pool.widestExplained = Widest(pool.explained);
        if (context.heights) context.coverage = MatchShare(context, pool);
        std::vector<Candidate> best =
            RoundCandidates(context, features, pool, declared, prior, result);
        if (round == 1) firstRound = best;
        if (best.empty() || !best.front().significant) break;
        Candidate pick = best.front();
        pick.round = round;
        declared[static_cast<std::size_t>(pick.element)] |= pick.stages;
        Explain(context, pick, pool, result);
        picks.push_back(std::move(pick));
    }

    result.ranking = picks;
    for (const Candidate& c : firstRound) {
        if (declared[static_cast<std::size_t>(c.element)]) continue;
        result.ranking.push_back(c);
        Candidate& row = result.ranking.back();
        if (row.significant) {
            // It stood out on its own, but the peaks it matched are explained by the elements
            // declared, or the rounds ended.
            row.significant = false;
            row.verdict = Verdict::Absent;
            row.reason = "jego linie wyjaśniają już stwierdzone pierwiastki";
        }
    }
    return result;
}

std::pair<double, double> TypedRange(const PeakSearch& typed) {
    double low = 380.0;
    double high = 750.0;
    for (const Peak& peak : typed.peaks) {
        if (!std::isfinite(peak.wavelength)) continue;
        low = std::min(low, peak.wavelength - 10.0);
        high = std::max(high, peak.wavelength + 10.0);
    }
    return {std::max(low, 1.0), high};
}

std::string StageText(unsigned stages) {
    static const char* const kRoman[kStages] = {"I", "II", "III", "IV", "V"};
    std::string text;
    for (int s = 0; s < kStages; ++s) {
        if (!(stages & (1u << s))) continue;
        if (!text.empty()) text += '+';
        text += kRoman[s];
    }
    return text;
}

std::string ElementName(int atomicNumber) {
    for (const state::ElementEntry& entry : state::kElementNames)
        if (entry.atomicNumber == atomicNumber) return entry.text;
    return "?";
}

std::string ElementNameLower(int atomicNumber) {
    return QString::fromStdString(ElementName(atomicNumber)).toLower().toStdString();
}

std::string VerdictText(Verdict verdict) {
    switch (verdict) {
        case Verdict::Certain:
            return "pewne";
        case Verdict::Probable:
            return "prawdopodobne";
        case Verdict::Absent:
            break;
    }
    return "nie stwierdzono";
}

std::string DescribeCandidate(const Candidate& candidate) {
    const std::string reason = candidate.reason.empty() ? LinesText(candidate) : candidate.reason;
    return ElementName(candidate.element) + " (" + ElementSymbol(candidate.element) + " " +
           StageText(candidate.stages) + "): " + VerdictText(candidate.verdict) + " — " + reason;
}

std::string ChanceText(double chance) {
    if (!std::isfinite(chance)) return "1";
    if (chance >= 0.001 || chance == 0.0) return Number(chance, 3);
    char text[32];
    const auto end =
        std::to_chars(text, text + sizeof text, chance, std::chars_format::scientific, 0);
    return std::string(text, end.ptr);
}

namespace {

std::string Join(const std::vector<std::string>& fields, char separator) {
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) row += separator;
        row += fields[i];
    }
    return row + "\n";
}

// The ranking's rows: rank, symbol, stages, found, expected, chance, score, and the verdict last,
// which tells the elements declared present from the later candidates. `forWindow`: as the window
// shows them, the element by name and symbol ("Rtęć (Hg)"), the round that named it ("—" when
// none did) before the verdict.
std::vector<std::vector<std::string>> RankingRows(const Identification& identification,
                                                  std::size_t rows, bool forWindow) {
    std::vector<std::vector<std::string>> table;
    for (std::size_t i = 0; i < identification.ranking.size() && i < rows; ++i) {
        const Candidate& c = identification.ranking[i];
        const std::string element =
            forWindow ? ElementName(c.element) + " (" + ElementSymbol(c.element) + ")"
                      : ElementSymbol(c.element);
        table.push_back({std::to_string(i + 1), element, StageText(c.stages),
                         std::to_string(c.found), std::to_string(c.expected), ChanceText(c.chance),
                         Number(c.score, 2)});
        if (forWindow)
            table.back().push_back(c.round > 0 ? std::to_string(c.round) : "\xE2\x80\x94");
        table.back().push_back(VerdictText(c.verdict));
    }
    return table;
}

// The copy's titles, as the window's tables name their columns.
const std::vector<std::string> kRankingTitles = {
    "Miejsce", "Pierwiastek", "Stopnie", "Znalezione linie", "Oczekiwane linie",
    "Szansa",  "Wynik",       "Runda",   "Wniosek"};
const std::vector<std::string> kPeakTitles = {"Pik [nm]", "Linia [nm]", "Pierwiastek",
                                              "Stopień",  "Natężenie",  "Odległość [nm]"};

std::vector<std::vector<std::string>> PeakRows(const Identification& identification) {
    std::vector<std::vector<std::string>> table;
    for (const PeakMatch& m : identification.peaks) {
        if (m.element == 0) {
            table.push_back({Number(m.peak, 3), "", "", "", "", ""});
            continue;
        }
        table.push_back({Number(m.peak, 3), Number(m.line, 4), ElementSymbol(m.element),
                         StageText(1u << (m.stage - 1)), Number(m.intensity, 1),
                         Number(m.distance, 3)});
    }
    return table;
}

// Both tables as the window copies them, each under its titles, an empty line between.
std::string CopiedTables(const Identification& identification, std::size_t rows, char separator) {
    std::string text = Join(kRankingTitles, separator);
    for (const auto& row : RankingRows(identification, rows, true)) text += Join(row, separator);
    text += "\n" + Join(kPeakTitles, separator);
    for (const auto& row : PeakRows(identification)) text += Join(row, separator);
    return text;
}

}  // namespace

std::string RankingText(const Identification& identification, std::size_t rows) {
    std::string text;
    for (const auto& row : RankingRows(identification, rows, false)) text += Join(row, '\t');
    return text;
}

std::string IdentificationText(const Identification& identification, std::size_t rows) {
    return CopiedTables(identification, rows, '\t');
}

std::string PeakTableText(const Identification& identification) {
    std::string text;
    for (const auto& row : PeakRows(identification)) text += Join(row, '\t');
    return text;
}

std::string IdentificationCsv(const Identification& identification, std::size_t rows) {
    return CopiedTables(identification, rows, ',');
}

}  // namespace measure
