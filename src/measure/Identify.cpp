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
                features.push_back(
                    {line.wavelength, line.intensity, 0.0, line.persistent, stage, i, i + 1});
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
            all[static_cast<std::size_t>((element - 1) * kStages + stage - 1)] =
                std::move(features);
        }
    }
    return all;
}

// The share of [low, high] within some peak's tolerance.
double Coverage(const std::vector<Target>& targets, double low, double high) {
    if (!(high > low)) return 1.0;
    std::vector<std::pair<double, double>> spans;
    for (const Target& t : targets)
        spans.emplace_back(std::max(low, t.wavelength - t.tolerance),
                           std::min(high, t.wavelength + t.tolerance));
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

struct Context {
    const LineTable& table;
    const PeakSearch& search;
    const IdentifySettings& settings;
    double coverage = 0.0;
    double featureTolerance = 0.0;  // for a line not matched: the typical peak's tolerance
    bool heights = false;           // the peaks' heights are measured (not typed)
};

// Scores one candidate: the features of the stages in `stages` against the peaks.
Candidate Score(const Context& context, const StageFeatures& all, int element, unsigned stages,
                const std::vector<Target>& targets) {
    Candidate candidate;
    candidate.element = element;
    candidate.stages = stages;
    std::vector<const Feature*> features;
    for (int stage = 1; stage <= kStages; ++stage) {
        if (!(stages & (1u << (stage - 1)))) continue;
        for (const Feature& f : all[static_cast<std::size_t>((element - 1) * kStages + stage - 1)])
            features.push_back(&f);
    }
    if (features.empty()) return candidate;
    std::stable_sort(features.begin(), features.end(),
                     [](const Feature* a, const Feature* b) { return a->weight > b->weight; });

    // Each feature, strongest first, takes the nearest free peak within that peak's tolerance.
    std::vector<int> taken(features.size(), -1);
    std::vector<char> used(targets.size(), 0);
    double widest = 0.0;
    for (const Target& t : targets) widest = std::max(widest, t.tolerance);
    for (std::size_t k = 0; k < features.size(); ++k) {
        const double nm = features[k]->wavelength;
        auto it =
            std::lower_bound(targets.begin(), targets.end(), nm - widest,
                             [](const Target& t, double value) { return t.wavelength < value; });
        double best = HUGE_VAL;
        for (; it != targets.end() && it->wavelength <= nm + widest; ++it) {
            const auto j = static_cast<std::size_t>(it - targets.begin());
            const double d = std::fabs(it->wavelength - nm);
            if (used[j] || d > it->tolerance || d >= best) continue;
            best = d;
            taken[k] = static_cast<int>(j);
        }
        if (taken[k] >= 0) used[static_cast<std::size_t>(taken[k])] = 1;
    }

    // The scale of the matched lines: how high a line of a given intensity stands, per stage.
    std::array<std::vector<double>, kStages> ratios;
    std::array<double, kStages> strongestFound{};
    for (std::size_t k = 0; k < features.size(); ++k) {
        if (taken[k] < 0) continue;
        const std::size_t s = Slot(features[k]->stage);
        ratios[s].push_back(targets[static_cast<std::size_t>(taken[k])].height /
                            features[k]->intensity);
        strongestFound[s] = std::max(strongestFound[s], features[k]->intensity);
    }
    std::array<double, kStages> scale{};
    for (std::size_t s = 0; s < scale.size(); ++s) scale[s] = Median(ratios[s]);

    double total = 0.0;
    double gain = 0.0;
    double penalty = 0.0;
    int found = 0;
    int visible = 0;
    for (std::size_t k = 0; k < features.size(); ++k) {
        const Feature& f = *features[k];
        total += f.weight;
        if (taken[k] >= 0) {
            const Target& t = targets[static_cast<std::size_t>(taken[k])];
            const double d = (t.wavelength - f.wavelength) / t.tolerance;
            gain += f.weight * (1.0 - 0.5 * d * d);
            ++found;
            ++visible;
            // The catalogue line of the blend nearest the peak.
            std::size_t nearest = f.first;
            for (std::size_t i = f.first; i < f.end; ++i)
                if (std::fabs(context.table.lines[i].wavelength - t.wavelength) <
                    std::fabs(context.table.lines[nearest].wavelength - t.wavelength))
                    nearest = i;
            const CatalogueLine& line = context.table.lines[nearest];
            candidate.matches.push_back({t.wavelength, line.wavelength, element, line.stage,
                                         line.intensity, t.wavelength - line.wavelength});
            continue;
        }
        // Would it show? From the heights of its stage's matched lines, or (typed peaks) when it
        // is at least a tenth of the strongest line found.
        const std::size_t s = Slot(f.stage);
        bool shows = false;
        if (ratios[s].empty()) {
            shows = false;
        } else if (context.heights) {
            shows = scale[s] * f.intensity >=
                    context.settings.missingFactor * std::max(context.search.threshold, 0.0);
        } else {
            shows = f.intensity >= 0.1 * strongestFound[s];
        }
        if (!shows) continue;
        ++visible;
        // Missing where the spectrum shows nothing: against the candidate. Where it shows
        // something (a blend, a band) the line may hide there.
        if (!ShowsSignal(context.search, f.wavelength, context.featureTolerance))
            penalty += f.weight * (f.persistent ? context.settings.persistentWeight : 1.0);
    }
    candidate.found = found;
    candidate.expected = std::max(visible, 1);
    candidate.chance = found == 0 ? 1.0 : BinomialTail(visible, found, context.coverage);
    const double fit = total > 0.0 ? (gain - penalty) / total : 0.0;
    const double evidence = -std::log10(std::max(candidate.chance, 1e-300));
    candidate.score = fit * evidence;
    std::sort(candidate.matches.begin(), candidate.matches.end(),
              [](const PeakMatch& a, const PeakMatch& b) { return a.peak < b.peak; });
    return candidate;
}

// Whether a candidate is more than chance: two lines or more found, unlikely by chance, its
// found lines outweighing the missed ones; or a single line that stands far above the noise where
// the candidate has no other line strong enough to show, which a wider chance is allowed.
bool Significant(const Candidate& c, const std::vector<Target>& targets, const Context& context) {
    if (c.found == 0 || !(c.score > 0.0)) return false;
    if (c.found >= 2) return c.chance <= context.settings.significance;
    if (c.expected != 1 || !context.heights) return false;
    if (!(c.chance <= 5.0 * context.settings.significance)) return false;
    for (const Target& t : targets)
        if (!c.matches.empty() && t.wavelength == c.matches.front().peak)
            return t.height >= 20.0 * context.search.threshold;
    return false;
}

bool LineOrder(const CatalogueLine& a, const CatalogueLine& b) {
    if (a.element != b.element) return a.element < b.element;
    if (a.stage != b.stage) return a.stage < b.stage;
    return a.wavelength < b.wavelength;
}

std::string Number(double value, int decimals) { return FormatNumber(value, decimals); }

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
    std::vector<Target> all;
    for (std::size_t j = 0; j < search.peaks.size(); ++j) {
        const Peak& peak = search.peaks[j];
        if (peak.band || !(peak.wavelength >= table.low && peak.wavelength <= table.high)) continue;
        const double tolerance =
            fixed ? settings.tolerance : MatchTolerance(settings.calibrationRms, peak.width);
        all.push_back({peak.wavelength, peak.height > 0.0 ? peak.height : 1.0, tolerance, j});
    }
    std::sort(all.begin(), all.end(),
              [](const Target& a, const Target& b) { return a.wavelength < b.wavelength; });
    for (const Peak& peak : search.peaks) result.peaks.push_back({peak.wavelength});

    const double resolution = search.resolution;
    const double typical =
        fixed ? settings.tolerance : MatchTolerance(settings.calibrationRms, resolution);
    // Lines closer than the spectrum can part are one feature.
    const double blend = std::max(0.85 * resolution, typical);
    const StageFeatures features = MakeFeatures(table, blend, table.low, table.high,
                                                std::max<std::size_t>(settings.strongest, 1));
    for (const auto& f : features) result.candidates += f.empty() ? 0 : 1;

    Context context{table, search, settings};
    context.featureTolerance = typical;
    context.heights = !search.x.empty();

    std::vector<Target> remaining = all;
    std::vector<char> named(state::kElementCount + 1, 0);
    std::vector<Candidate> picks;
    std::vector<Candidate> firstRound;
    for (int round = 1; round <= std::max(settings.rounds, 1); ++round) {
        if (remaining.empty()) break;
        context.coverage = Coverage(remaining, table.low, table.high);
        // Per element, its best candidate: one stage, or its stages with lines in range
        // together.
        std::vector<Candidate> best;
        for (int element = 1; element <= state::kElementCount; ++element) {
            if (named[static_cast<std::size_t>(element)]) continue;
            unsigned together = 0;
            Candidate top;
            bool any = false;
            for (int stage = 1; stage <= kStages; ++stage) {
                if (features[static_cast<std::size_t>((element - 1) * kStages + stage - 1)].empty())
                    continue;
                together |= 1u << (stage - 1);
                Candidate c = Score(context, features, element, 1u << (stage - 1), remaining);
                if (!any || c.score > top.score) top = std::move(c);
                any = true;
            }
            if (!any) continue;
            if ((together & (together - 1)) != 0) {
                Candidate c = Score(context, features, element, together, remaining);
                if (c.score > top.score) top = std::move(c);
            }
            if (top.found > 0) {
                top.significant = Significant(top, remaining, context);
                best.push_back(std::move(top));
            }
        }
        std::stable_sort(best.begin(), best.end(), [](const Candidate& a, const Candidate& b) {
            if (a.significant != b.significant) return a.significant;
            if (a.score != b.score) return a.score > b.score;
            return a.element < b.element;
        });
        if (round == 1) firstRound = best;
        if (best.empty() || !best.front().significant) break;
        Candidate pick = best.front();
        pick.round = round;
        named[static_cast<std::size_t>(pick.element)] = 1;
        // The peaks it explains leave the next round.
        std::vector<Target> left;
        for (const Target& t : remaining) {
            const auto it =
                std::find_if(pick.matches.begin(), pick.matches.end(),
                             [&](const PeakMatch& m) { return m.peak == t.wavelength; });
            if (it == pick.matches.end()) {
                left.push_back(t);
            } else {
                result.peaks[t.index] = *it;
            }
        }
        // And the peaks its other lines of those stages explain, beyond the strongest: a line
        // within a peak's tolerance that would stand at least a third of the peak's height
        // (typed peaks: a line of at least a tenth of the strongest found).
        std::array<std::vector<double>, kStages> ratios;
        std::array<double, kStages> strongest{};
        for (const PeakMatch& m : pick.matches) {
            const auto t = std::find_if(remaining.begin(), remaining.end(),
                                        [&](const Target& r) { return r.wavelength == m.peak; });
            if (t == remaining.end() || !(m.intensity > 0.0)) continue;
            ratios[Slot(m.stage)].push_back(t->height / m.intensity);
            strongest[Slot(m.stage)] = std::max(strongest[Slot(m.stage)], m.intensity);
        }
        remaining.clear();
        for (const Target& t : left) {
            const PeakMatch* explained = nullptr;
            PeakMatch match;
            for (int stage = 1; stage <= kStages && !explained; ++stage) {
                if (!(pick.stages & (1u << (stage - 1))) || ratios[Slot(stage)].empty()) continue;
                const double scale = Median(ratios[Slot(stage)]);
                const auto from = std::lower_bound(
                    table.lines.begin(), table.lines.end(),
                    CatalogueLine{t.wavelength - t.tolerance, 0.0, pick.element, stage, false},
                    LineOrder);
                for (auto it = from;
                     it != table.lines.end() && it->element == pick.element && it->stage == stage &&
                     it->wavelength <= t.wavelength + t.tolerance;
                     ++it) {
                    const bool strong = context.heights
                                            ? scale * it->intensity >= t.height / 3.0
                                            : it->intensity >= 0.1 * strongest[Slot(stage)];
                    if (!strong) continue;
                    if (!explained || std::fabs(it->wavelength - t.wavelength) <
                                          std::fabs(match.line - t.wavelength)) {
                        match = {t.wavelength, it->wavelength, pick.element,
                                 stage,        it->intensity,  t.wavelength - it->wavelength};
                        explained = &match;
                    }
                }
            }
            if (explained) {
                result.peaks[t.index] = match;
            } else {
                remaining.push_back(t);
            }
        }
        picks.push_back(std::move(pick));
    }

    result.ranking = picks;
    for (const Candidate& c : firstRound) {
        if (named[static_cast<std::size_t>(c.element)]) continue;
        result.ranking.push_back(c);
        // Not named: the peaks it matched are explained better by a named element, or what is
        // left is likely chance.
        result.ranking.back().significant = false;
    }
    return result;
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

std::string ElementNameLower(int atomicNumber) {
    for (const state::ElementEntry& entry : state::kElementNames) {
        if (entry.atomicNumber != atomicNumber) continue;
        return QString::fromUtf8(entry.text).toLower().toStdString();
    }
    return "?";
}

std::string DescribeCandidate(const Candidate& candidate) {
    return ElementNameLower(candidate.element) + " (" + ElementSymbol(candidate.element) + " " +
           StageText(candidate.stages) + "): " + std::to_string(candidate.found) + " z " +
           std::to_string(candidate.expected) + " najsilniejszych linii w zakresie";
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

std::vector<std::vector<std::string>> RankingRows(const Identification& identification,
                                                  std::size_t rows) {
    std::vector<std::vector<std::string>> table;
    for (std::size_t i = 0; i < identification.ranking.size() && i < rows; ++i) {
        const Candidate& c = identification.ranking[i];
        table.push_back({std::to_string(i + 1), ElementSymbol(c.element), StageText(c.stages),
                         std::to_string(c.found), std::to_string(c.expected), ChanceText(c.chance),
                         Number(c.score, 2)});
    }
    return table;
}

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

}  // namespace

std::string RankingText(const Identification& identification, std::size_t rows) {
    std::string text;
    for (const auto& row : RankingRows(identification, rows)) text += Join(row, '\t');
    return text;
}

std::string PeakTableText(const Identification& identification) {
    std::string text;
    for (const auto& row : PeakRows(identification)) text += Join(row, '\t');
    return text;
}

std::string IdentificationCsv(const Identification& identification, std::size_t rows) {
    std::string text = "rank,symbol,stages,found,expected,chance,score\n";
    for (const auto& row : RankingRows(identification, rows)) text += Join(row, ',');
    text += "\npeak_nm,line_nm,symbol,stage,intensity,distance_nm\n";
    for (const auto& row : PeakRows(identification)) text += Join(row, ',');
    return text;
}

}  // namespace measure
