#include "measure/AutoCalibration.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <tuple>
#include <unordered_map>

#include "measure/ReferenceLines.h"
#include "measure/TextReader.h"

namespace measure {
namespace {

constexpr double kAnywhereLow = 250.0;
constexpr double kAnywhereHigh = 1050.0;
// A stage-II line weighs this much beside the element's neutral lines.
constexpr double kIonWeight = 0.3;
// Lines weaker than this share of their element's strongest in range are not matched.
constexpr double kFaintest = 0.003;
constexpr double kNearby = 250.0;  // nm
// The peaks that vote, the peaks held against a model, the lines that vote.
constexpr std::size_t kVotingPeaks = 30;
constexpr std::size_t kModelPeaks = 40;
constexpr std::size_t kMatchPeaks = 80;
constexpr std::size_t kLinesPerWindow = 5;
constexpr double kLineWindow = 50.0;  // nm
constexpr std::size_t kStrongestLines = 14;
// The vote's bins: of the logarithm of the dispersion, and of the centre's wavelength as a share
// of the span the dispersion gives the profile.
constexpr double kSlopeBin = 0.08;
constexpr double kCentreBin = 0.04;
constexpr std::size_t kHypotheses = 8;
// A triple's peaks: a peak and two of the next so many (by position) among the voting peaks.
constexpr std::size_t kNeighbours = 6;
// Up to so many triples every pair is tried; beyond, so many pairs drawn.
constexpr std::size_t kAllPairs = 24;
constexpr int kSamples = 300;
// The strongest lines of each element that a scale is expected to find.
constexpr std::size_t kExpected = 8;

// A line of the lamp, or the blend of lines a peak of the spectrum shows as one.
struct LampLine {
    double nm = 0.0;
    double weight = 0.0;     // the square root of the share of its element's strongest
    double intensity = 0.0;  // the catalogue's (an ion's weighed down), summed over a blend
    int element = 0;
    int stage = 0;
};

struct PeakPoint {
    double position = 0.0;
    double height = 0.0;
    double weight = 0.0;  // the square root of the share of the highest peak
};

// One scale found for one lamp.
struct Solution {
    Calibration calibration;
    std::vector<AutoMatch> matches;
    double score = 0.0;
    double foundShare = 0.0;
    double tolerancePx = 0.0;
    double rmsNm = 0.0;
    double rmsPx = 0.0;
    std::size_t lamp = 0;  // index of the trial
};

// The dispersion of the scale at x, in nm per unit of the axis.
double Dispersion(const Calibration& c, double x) {
    const double h = std::max(1e-6, c.scale * 1e-4);
    return (c.Wavelength(x + h) - c.Wavelength(x - h)) / (2.0 * h);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The lamp's lines within [low, high]: every element's stages I and II, each as a share of the
// element's strongest line of that stage there.
std::vector<LampLine> LampLines(const LineTable& table, const Lamp& lamp, double low, double high) {
    std::vector<LampLine> lines;
    for (const int element : lamp.elements) {
        for (const int stage : {1, 2}) {
            const auto first = std::lower_bound(
                table.lines.begin(), table.lines.end(), std::make_pair(element, stage),
                [](const CatalogueLine& line, const std::pair<int, int>& key) {
                    return std::make_pair(line.element, line.stage) < key;
                });
            auto last = first;
            while (last != table.lines.end() && last->element == element && last->stage == stage)
                ++last;
            const double factor = stage == 1 ? 1.0 : kIonWeight;
            // Each line beside the strongest of its element and stage within kNearby nm: a
            // spectrum shows a few hundred nm, and a far stronger line elsewhere (mercury's
            // 253.7 nm) does not dim the lines it shows.
            for (auto it = first; it != last; ++it) {
                if (it->wavelength < low || it->wavelength > high) continue;
                double strongest = 0.0;
                for (auto near = first; near != last; ++near)
                    if (std::fabs(near->wavelength - it->wavelength) <= kNearby)
                        strongest = std::max(strongest, near->intensity);
                if (!(strongest > 0.0)) continue;
                const double share = it->intensity / strongest * factor;
                if (!(share >= kFaintest)) continue;
                lines.push_back(
                    {it->wavelength, std::sqrt(share), it->intensity * factor, element, stage});
            }
        }
    }
    std::sort(lines.begin(), lines.end(),
              [](const LampLine& a, const LampLine& b) { return a.nm < b.nm; });
    return lines;
}

// The lines as a spectrum of resolution `width` nm shows them: lines closer than that taken
// together at their intensity-weighted centre, named by the strongest of them.
std::vector<LampLine> Blends(const std::vector<LampLine>& lines, double width) {
    std::vector<LampLine> blends;
    std::size_t i = 0;
    while (i < lines.size()) {
        std::size_t end = i + 1;
        while (end < lines.size() && lines[end].nm - lines[end - 1].nm < width &&
               lines[end].nm - lines[i].nm < 1.5 * width)
            ++end;
        LampLine blend;
        double sum = 0.0;
        double shares = 0.0;
        double strongest = -1.0;
        for (std::size_t k = i; k < end; ++k) {
            sum += lines[k].intensity;
            shares += lines[k].weight * lines[k].weight;
            blend.nm += lines[k].intensity * lines[k].nm;
            if (lines[k].intensity > strongest) {
                strongest = lines[k].intensity;
                blend.element = lines[k].element;
                blend.stage = lines[k].stage;
            }
        }
        blend.nm /= sum;
        blend.intensity = sum;
        blend.weight = std::sqrt(shares);
        blends.push_back(blend);
        i = end;
    }
    return blends;
}

// The lines that vote: of each element, the strongest of every window of the range and the
// strongest overall (each element apart, so that one lamp's many faint lines of a band leave
// room for another's few strong ones).
std::vector<LampLine> VotingLines(const std::vector<LampLine>& lines) {
    std::vector<std::size_t> order(lines.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return lines[a].weight > lines[b].weight; });
    std::vector<std::size_t> chosen;
    std::unordered_map<int, std::size_t> perElement;
    std::unordered_map<long long, std::size_t> perWindow;
    for (const std::size_t i : order) {
        const long long window = static_cast<long long>(std::floor(lines[i].nm / kLineWindow));
        const long long key = window * 128 + lines[i].element;
        if (perElement[lines[i].element]++ < kStrongestLines || perWindow[key]++ < kLinesPerWindow)
            chosen.push_back(i);
    }
    std::sort(chosen.begin(), chosen.end());
    std::vector<LampLine> voting;
    for (const std::size_t i : chosen) voting.push_back(lines[i]);
    return voting;
}

// The nearest line to `nm` in lines sorted by wavelength.
std::size_t Nearest(const std::vector<LampLine>& lines, double nm) {
    const auto it = std::lower_bound(lines.begin(), lines.end(), nm,
                                     [](const LampLine& line, double v) { return line.nm < v; });
    auto index = static_cast<std::size_t>(it - lines.begin());
    if (index >= lines.size()) return lines.size() - 1;
    if (index > 0 && nm - lines[index - 1].nm < lines[index].nm - nm) --index;
    return index;
}

// What the search knows of the profile and its priors.
struct Search {
    double low = 0.0;  // the axis' ends
    double high = 0.0;
    double centre = 0.0;
    double widthPx = 0.0;          // the typical peak's width in units of the axis
    double tolerancePx = 0.0;      // the final matching tolerance, units of the axis
    std::vector<PeakPoint> peaks;  // line peaks, highest first
    int bands = 0;
    // Priors.
    double lineLow = 0.0;
    double lineHigh = 0.0;
    double minSlope = 0.0;  // of |dispersion|
    double maxSlope = 0.0;
    bool positiveOnly = false;
    double centreLow = 0.0;
    double centreHigh = 0.0;
};

// Three peaks matched with three lines whose spacings agree: a piece of the scale.
struct Triple {
    std::array<double, 3> position{};
    std::array<double, 3> nm{};
    double weight = 0.0;
    std::uint64_t cell = 0;
};

// A cell of the vote: the dispersion (by its logarithm and sign) and the wavelength at the
// profile's centre, with the triples that voted for it and its neighbours.
struct Hypothesis {
    double votes = 0.0;
    std::vector<const Triple*> triples;
};

constexpr std::uint64_t CellKey(long long slopeBin, long long centreBin, bool negative) {
    return (static_cast<std::uint64_t>(slopeBin + (1 << 20)) << 40) ^
           (static_cast<std::uint64_t>(centreBin + (1LL << 38)) << 1) ^
           static_cast<std::uint64_t>(negative ? 1 : 0);
}

// Every triple of neighbouring strong peaks held against every triple of voting lines: where the
// middle line lies where the middle peak's share of the outer peaks' spacing puts it, the triple
// votes for the linear scale its outer pair gives. Spacings' ratios do not change with the
// dispersion, so chance triples are few and the lamp's own stand out.
class TripleSearch {
public:
    TripleSearch(const Search& problem, const std::vector<LampLine>& voting)
        : problem_(problem),
          voting_(voting),
          peaks_(problem.peaks.begin(),
                 problem.peaks.begin() +
                     static_cast<std::ptrdiff_t>(std::min(problem.peaks.size(), kVotingPeaks))),
          span_(problem.high - problem.low),
          logMin_(std::log(problem.minSlope)),
          logMax_(std::log(problem.maxSlope)) {
        std::sort(peaks_.begin(), peaks_.end(),
                  [](const PeakPoint& x, const PeakPoint& y) { return x.position < y.position; });
        for (const LampLine& line : voting) nm_.push_back(line.nm);
    }

    // The triples of peaks a, b, c (a peak and two of the next kNeighbours by position) whose
    // spacing is wide enough and whose middle peak is not at either end.
    std::vector<Triple> Find() {
        for (std::size_t a = 0; a < peaks_.size(); ++a) {
            for (std::size_t b = a + 1; b < peaks_.size() && b <= a + kNeighbours; ++b) {
                for (std::size_t c = b + 1; c < peaks_.size() && c <= a + kNeighbours + 1; ++c) {
                    const double d = peaks_[c].position - peaks_[a].position;
                    const double ratio = (peaks_[b].position - peaks_[a].position) / d;
                    if (!(d > 2.0 * problem_.widthPx) || ratio < 0.02 || ratio > 0.98) continue;
                    MatchLines(a, b, c, d, ratio);
                }
            }
        }
        return std::move(triples_);
    }

private:
    // The lines i (at the first peak) and k (at the last, the dispersion within the bounds from
    // it) of either sign of the dispersion, and the middle line between them.
    void MatchLines(std::size_t a, std::size_t b, std::size_t c, double d, double ratio) {
        const std::vector<double>& nm = nm_;
        for (int sign = 1; sign >= -1; sign -= 2) {
            if (sign < 0 && problem_.positiveOnly) break;
            for (std::size_t i = 0; i < nm.size(); ++i) {
                // The line at the first peak; the last at the given dispersion from it.
                const double low = nm[i] + sign * problem_.minSlope * d;
                const double high = nm[i] + sign * problem_.maxSlope * d;
                const auto from = std::lower_bound(nm.begin(), nm.end(), std::min(low, high));
                const auto to = std::upper_bound(nm.begin(), nm.end(), std::max(low, high));
                for (auto k = from; k != to; ++k) {
                    const double dl = *k - nm[i];
                    const double slope = dl / d;
                    const double middle = nm[i] + ratio * dl;
                    const double tolerance =
                        std::fabs(slope) * (0.5 + 0.25 * problem_.widthPx) + 0.003 * std::fabs(dl);
                    const auto j = static_cast<std::size_t>(
                        std::lower_bound(nm.begin(), nm.end(), middle - tolerance) - nm.begin());
                    if (j >= nm.size() || nm[j] > middle + tolerance) continue;
                    const std::size_t kk = static_cast<std::size_t>(k - nm.begin());
                    if (j == i || j == kk) continue;
                    AddTriple({a, b, c}, {i, j, kk}, sign, slope, tolerance);
                }
            }
        }
    }

    // The triple of peaks `p` with the lines `l` added when its scale keeps to the priors and a
    // fourth peak confirms it: its vote's cell and weight.
    void AddTriple(const std::array<std::size_t, 3>& p, const std::array<std::size_t, 3>& l,
                   int sign, double slope, double tolerance) {
        const std::vector<double>& nm = nm_;
        const double centre = nm[l[0]] + slope * (problem_.centre - peaks_[p[0]].position);
        if (centre < problem_.centreLow || centre > problem_.centreHigh) return;
        // The profile's whole range within the lines' (a twentieth beyond).
        const double half = std::fabs(slope) * span_ / 2.0;
        if (centre - half < problem_.lineLow - 0.1 * half ||
            centre + half > problem_.lineHigh + 0.1 * half)
            return;
        const double logSlope = std::log(std::fabs(slope));
        if (logSlope < logMin_ || logSlope > logMax_) return;
        const auto slopeBin = static_cast<long long>(std::floor(logSlope / kSlopeBin));
        const double binSlope = std::exp((static_cast<double>(slopeBin) + 0.5) * kSlopeBin);
        const auto centreBin =
            static_cast<long long>(std::floor(centre / (kCentreBin * binSlope * span_)));
        const int confirmed = Confirmations(p, nm[l[0]], slope, tolerance);
        if (confirmed == 0) return;
        Triple triple;
        triple.position = {peaks_[p[0]].position, peaks_[p[1]].position, peaks_[p[2]].position};
        triple.nm = {nm[l[0]], nm[l[1]], nm[l[2]]};
        // A wider tolerance lets more chance triples through: each vote weighs as much less.
        triple.weight = peaks_[p[0]].weight * peaks_[p[1]].weight * peaks_[p[2]].weight *
                        voting_[l[0]].weight * voting_[l[1]].weight * voting_[l[2]].weight *
                        confirmed / tolerance;
        triple.cell = CellKey(slopeBin, centreBin, sign < 0);
        triples_.push_back(triple);
    }

    // The peaks near the triple (`p`) where its scale (line `first` at the first peak, `slope`)
    // puts a line: a chance triple seldom has one.
    int Confirmations(const std::array<std::size_t, 3>& p, double first, double slope,
                      double tolerance) const {
        const std::vector<double>& nm = nm_;
        int confirmed = 0;
        for (std::size_t q = p[0] > 3 ? p[0] - 3 : 0; q < peaks_.size() && q <= p[2] + 3; ++q) {
            if (q == p[0] || q == p[1] || q == p[2]) continue;
            const double at = first + slope * (peaks_[q].position - peaks_[p[0]].position);
            const auto near = std::lower_bound(nm.begin(), nm.end(), at - 1.5 * tolerance);
            if (near != nm.end() && *near <= at + 1.5 * tolerance) ++confirmed;
        }
        return confirmed;
    }

    const Search& problem_;
    const std::vector<LampLine>& voting_;
    std::vector<PeakPoint> peaks_;  // the voting peaks, by position
    std::vector<double> nm_;        // the voting lines' wavelengths
    const double span_;
    const double logMin_;
    const double logMax_;
    std::vector<Triple> triples_;
};

std::vector<Triple> Triples(const Search& problem, const std::vector<LampLine>& voting) {
    if (voting.size() < 3) return {};
    return TripleSearch(problem, voting).Find();
}

// The best cells of the triples' vote, each with its neighbours' votes and triples; no two
// within a cell of each other.
std::vector<Hypothesis> Vote(const std::vector<Triple>& triples) {
    std::unordered_map<std::uint64_t, std::vector<const Triple*>> cells;
    std::unordered_map<std::uint64_t, double> votes;
    for (const Triple& t : triples) {
        cells[t.cell].push_back(&t);
        votes[t.cell] += t.weight;
    }
    struct Cell {
        long long slopeBin, centreBin;
        bool negative;
        double votes;
    };
    const auto decode = [](std::uint64_t key) {
        Cell c{};
        c.negative = (key & 1u) != 0;
        c.slopeBin = static_cast<long long>(key >> 40) - (1 << 20);
        c.centreBin =
            static_cast<long long>((key >> 1) & ((std::uint64_t{1} << 39) - 1)) - (1LL << 38);
        return c;
    };
    std::vector<Cell> all;
    for (const auto& [key, own] : votes) {
        Cell c = decode(key);
        c.votes = 0.0;
        for (long long ds = -1; ds <= 1; ++ds)
            for (long long dc = -1; dc <= 1; ++dc) {
                const auto it = votes.find(CellKey(c.slopeBin + ds, c.centreBin + dc, c.negative));
                if (it != votes.end()) c.votes += it->second;
            }
        all.push_back(c);
    }
    std::sort(all.begin(), all.end(), [](const Cell& a, const Cell& b) {
        return a.votes != b.votes ? a.votes > b.votes
                                  : std::tie(a.slopeBin, a.centreBin, a.negative) <
                                        std::tie(b.slopeBin, b.centreBin, b.negative);
    });
    std::vector<Hypothesis> hypotheses;
    std::vector<Cell> taken;
    for (const Cell& c : all) {
        bool near = false;
        for (const Cell& t : taken)
            near = near || (t.negative == c.negative && std::llabs(t.slopeBin - c.slopeBin) <= 1 &&
                            std::llabs(t.centreBin - c.centreBin) <= 1);
        if (near) continue;
        taken.push_back(c);
        Hypothesis hypothesis;
        hypothesis.votes = c.votes;
        for (long long ds = -1; ds <= 1; ++ds)
            for (long long dc = -1; dc <= 1; ++dc) {
                const auto it = cells.find(CellKey(c.slopeBin + ds, c.centreBin + dc, c.negative));
                if (it != cells.end())
                    hypothesis.triples.insert(hypothesis.triples.end(), it->second.begin(),
                                              it->second.end());
            }
        hypotheses.push_back(std::move(hypothesis));
        if (hypotheses.size() >= kHypotheses) break;
    }
    return hypotheses;
}

// The matches of a scale: each peak with the nearest line within `tolerancePx` (in units of
// the axis), each line given to one peak only, the nearest.
std::vector<AutoMatch> Match(const Search& problem, const Calibration& scale,
                             const std::vector<LampLine>& lines, double tolerancePx,
                             std::size_t peakCount) {
    std::vector<AutoMatch> matches;
    std::vector<std::size_t> lineOf;
    if (lines.empty()) return matches;
    const std::size_t count = std::min(peakCount, problem.peaks.size());
    for (std::size_t i = 0; i < count; ++i) {
        const PeakPoint& peak = problem.peaks[i];
        const double nm = scale.Wavelength(peak.position);
        const double dispersion = std::fabs(Dispersion(scale, peak.position));
        if (!std::isfinite(nm) || !(dispersion > 0.0)) continue;
        const std::size_t line = Nearest(lines, nm);
        const double residual = nm - lines[line].nm;
        if (!(std::fabs(residual) <= tolerancePx * dispersion)) continue;
        AutoMatch match;
        match.position = peak.position;
        match.wavelength = lines[line].nm;
        match.element = lines[line].element;
        match.stage = lines[line].stage;
        match.height = peak.height;
        match.residualNm = residual;
        match.residualPx = residual / dispersion;
        // One peak per line: the nearer keeps it.
        bool taken = false;
        for (std::size_t k = 0; k < matches.size(); ++k) {
            if (lineOf[k] != line) continue;
            taken = true;
            if (std::fabs(match.residualPx) < std::fabs(matches[k].residualPx)) matches[k] = match;
        }
        if (!taken) {
            matches.push_back(match);
            lineOf.push_back(line);
        }
    }
    std::sort(matches.begin(), matches.end(),
              [](const AutoMatch& a, const AutoMatch& b) { return a.position < b.position; });
    return matches;
}

std::vector<ReferencePoint> Points(const std::vector<AutoMatch>& matches) {
    std::vector<ReferencePoint> points;
    for (const AutoMatch& m : matches) points.push_back({m.position, m.wavelength});
    return points;
}

// The fit of the matches of degree 1 up to `most` (with two matches more than coefficients), the
// one with the least Bayesian information criterion (the RMS against the number of coefficients); a
// lower degree when a higher one turns back.
std::optional<Calibration> Fit(const Search& problem, const std::vector<AutoMatch>& matches,
                               int most) {
    if (matches.size() < 2) return std::nullopt;
    const auto points = Points(matches);
    const double n = static_cast<double>(points.size());
    std::optional<Calibration> best;
    double bestCriterion = HUGE_VAL;
    for (int d = 1; d <= most; ++d) {
        if (d > 1 && points.size() < static_cast<std::size_t>(d + 3)) break;
        auto fit = FitCalibration(points, problem.low, problem.high, d);
        if (!fit) continue;
        const double variance = std::max(fit->rms * fit->rms, 1e-12);
        const double criterion = n * std::log(variance) + (d + 1.0) * std::log(n);
        if (criterion < bestCriterion) {
            bestCriterion = criterion;
            best = std::move(fit.Value());
        }
    }
    return best;
}

// Whether a scale keeps to the priors: its dispersion everywhere within the bounds (a third
// either way) and its range overlapping the lines'.
bool Plausible(const Search& problem, const Calibration& scale) {
    const double a = scale.Wavelength(problem.low);
    const double b = scale.Wavelength(problem.high);
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    if (hi - lo <= 0.0) return false;
    // The profile's range within the lines' (a tenth of it beyond at most).
    if (lo < problem.lineLow - 0.1 * (hi - lo) || hi > problem.lineHigh + 0.1 * (hi - lo))
        return false;
    for (int k = 0; k <= 4; ++k) {
        const double x = problem.low + (problem.high - problem.low) * k / 4.0;
        const double d = Dispersion(scale, x);
        if (problem.positiveOnly && !(d > 0.0)) return false;
        if (!(std::fabs(d) >= problem.minSlope / 1.5 && std::fabs(d) <= problem.maxSlope * 1.5))
            return false;
    }
    return true;
}

// A random sample consensus over the triples of a hypothesis: two triples make a parabola (a
// straight line when they lie close together); the one the strongest peaks agree with wins.
std::optional<Calibration> Consensus(const Search& problem, const Hypothesis& hypothesis,
                                     const std::vector<LampLine>& lines, std::mt19937& random) {
    const std::vector<const Triple*>& triples = hypothesis.triples;
    if (triples.empty()) return std::nullopt;
    double peakLow = HUGE_VAL;
    double peakHigh = -HUGE_VAL;
    const std::size_t count = std::min(problem.peaks.size(), kModelPeaks);
    for (std::size_t i = 0; i < count; ++i) {
        peakLow = std::min(peakLow, problem.peaks[i].position);
        peakHigh = std::max(peakHigh, problem.peaks[i].position);
    }
    const double tolerancePx = 2.5 * problem.tolerancePx;
    std::optional<Calibration> best;
    double bestScore = 0.0;
    const auto trySample = [&](const Triple& first, const Triple* second) {
        std::vector<ReferencePoint> points;
        for (const Triple* t : {&first, second}) {
            if (!t) continue;
            for (std::size_t k = 0; k < 3; ++k) {
                bool clash = false;
                for (const ReferencePoint& p : points) {
                    if (p.position == t->position[k] && p.wavelength == t->nm[k])
                        clash = true;
                    else if (p.position == t->position[k] || p.wavelength == t->nm[k])
                        return;  // one peak given two lines, or one line two peaks
                }
                if (!clash) points.push_back({t->position[k], t->nm[k]});
            }
        }
        double lo = HUGE_VAL;
        double hi = -HUGE_VAL;
        for (const ReferencePoint& p : points) {
            lo = std::min(lo, p.position);
            hi = std::max(hi, p.position);
        }
        const int degree = points.size() >= 5 && hi - lo >= 0.3 * (peakHigh - peakLow) ? 2 : 1;
        auto fit = FitCalibration(points, problem.low, problem.high, degree);
        if (!fit || !Plausible(problem, fit.Value())) return;
        double score = 0.0;
        for (const AutoMatch& m : Match(problem, fit.Value(), lines, tolerancePx, kModelPeaks))
            score += std::sqrt(m.height) * (1.0 - 0.5 * std::fabs(m.residualPx) / tolerancePx);
        if (score > bestScore) {
            bestScore = score;
            best = std::move(fit.Value());
        }
    };
    if (triples.size() <= kAllPairs) {
        for (std::size_t i = 0; i < triples.size(); ++i) {
            trySample(*triples[i], nullptr);
            for (std::size_t j = i + 1; j < triples.size(); ++j) trySample(*triples[i], triples[j]);
        }
        return best;
    }
    std::vector<double> weights;
    for (const Triple* t : triples) weights.push_back(t->weight);
    std::discrete_distribution<std::size_t> draw(weights.begin(), weights.end());
    for (int iteration = 0; iteration < kSamples; ++iteration) {
        const std::size_t i = draw(random);
        const std::size_t j = draw(random);
        trySample(*triples[i], i == j ? nullptr : triples[j]);
    }
    return best;
}

// Matching within a shrinking tolerance, the fit's degree growing with the matches, the worst
// matches left out.
std::optional<Solution> Refine(const Search& problem, Calibration scale,
                               const std::vector<LampLine>& lines) {
    std::vector<AutoMatch> matches;
    // At the widest tolerance again while the matches grow: a scale true over part of the
    // profile reaches further each time.
    for (const double factor : {3.0, 3.0, 3.0, 3.0, 2.0, 1.4, 1.0, 1.0}) {
        const double tolerance = factor * problem.tolerancePx;
        const int most = factor > 2.5 ? 2 : 3;
        matches = Match(problem, scale, lines, tolerance, kMatchPeaks);
        if (matches.size() < 3) return std::nullopt;
        auto fit = Fit(problem, matches, most);
        if (!fit) return std::nullopt;
        // Outliers: beyond three robust deviations (and beyond half the tolerance).
        std::vector<double> sizes;
        for (const double r : fit->residuals) sizes.push_back(std::fabs(r));
        const double sigma = 1.4826 * Median(sizes);
        std::vector<AutoMatch> kept;
        for (std::size_t i = 0; i < matches.size(); ++i) {
            const double dispersion = std::fabs(Dispersion(*fit, matches[i].position));
            if (std::fabs(fit->residuals[i]) <= std::max(3.0 * sigma, 0.5 * tolerance * dispersion))
                kept.push_back(matches[i]);
        }
        if (kept.size() != matches.size() && kept.size() >= 3) {
            auto again = Fit(problem, kept, most);
            if (again) fit = std::move(again);
        }
        if (!Plausible(problem, *fit)) return std::nullopt;
        scale = std::move(*fit);
    }
    matches = Match(problem, scale, lines, problem.tolerancePx, kMatchPeaks);
    if (matches.size() < 3) return std::nullopt;
    auto fit = Fit(problem, matches, 3);
    if (!fit || !Plausible(problem, *fit)) return std::nullopt;
    Solution solution;
    solution.calibration = std::move(*fit);
    double sumPx = 0.0;
    for (std::size_t i = 0; i < matches.size(); ++i) {
        AutoMatch& m = matches[i];
        const double dispersion = std::fabs(Dispersion(solution.calibration, m.position));
        m.residualNm = solution.calibration.residuals[i];
        m.residualPx = m.residualNm / dispersion;
        sumPx += m.residualPx * m.residualPx;
    }
    solution.rmsNm = solution.calibration.rms;
    solution.rmsPx = std::sqrt(sumPx / static_cast<double>(matches.size()));
    solution.matches = std::move(matches);
    solution.tolerancePx = problem.tolerancePx;
    return solution;
}

// The score of a scale for a lamp: the share of each element's strongest lines in range that
// it finds (averaged over the elements), the share of the peaks it explains (by the square
// roots of their heights), the RMS beside the tolerance, and the number of matches.
void Score(const Search& problem, const Lamp& lamp, const std::vector<LampLine>& lines,
           Solution& solution) {
    const Calibration& scale = solution.calibration;
    const double a = scale.Wavelength(problem.low);
    const double b = scale.Wavelength(problem.high);
    const double edge = 2.0 * problem.widthPx * std::fabs(Dispersion(scale, problem.centre));
    const double lo = std::min(a, b) + edge;
    const double hi = std::max(a, b) - edge;
    std::vector<double> matched;
    for (const AutoMatch& m : solution.matches) matched.push_back(m.wavelength);
    std::sort(matched.begin(), matched.end());
    double shares = 0.0;
    for (const int element : lamp.elements) {
        std::vector<const LampLine*> own;
        for (const LampLine& line : lines)
            if (line.element == element && line.stage == 1 && line.nm >= lo && line.nm <= hi)
                own.push_back(&line);
        std::sort(own.begin(), own.end(),
                  [](const LampLine* x, const LampLine* y) { return x->intensity > y->intensity; });
        if (own.size() > kExpected) own.resize(kExpected);
        double found = 0.0;
        double expected = 0.0;
        for (const LampLine* line : own) {
            expected += line->weight;
            if (std::binary_search(matched.begin(), matched.end(), line->nm)) found += line->weight;
        }
        shares += expected > 0.0 ? found / expected : 0.0;
    }
    solution.foundShare =
        lamp.elements.empty() ? 0.0 : shares / static_cast<double>(lamp.elements.size());
    double explained = 0.0;
    double all = 0.0;
    const std::size_t count = std::min(problem.peaks.size(), kModelPeaks);
    for (std::size_t i = 0; i < count; ++i) all += problem.peaks[i].weight;
    for (const AutoMatch& m : solution.matches)
        for (std::size_t i = 0; i < count; ++i)
            if (problem.peaks[i].position == m.position) explained += problem.peaks[i].weight;
    const double explainedShare = all > 0.0 ? explained / all : 0.0;
    // A lamp's true lines sit on the scale far closer than the tolerance that finds them.
    const double r = solution.rmsPx / (0.25 * problem.tolerancePx);
    const double n = static_cast<double>(solution.matches.size());
    solution.score = solution.foundShare * explainedShare / (1.0 + r * r) * n / (n + 3.0);
}

// Whether two scales differ anywhere between `low` and `high` by more than `tolerance` nm.
bool Differ(double low, double high, const Calibration& a, const Calibration& b, double tolerance) {
    for (int k = 0; k <= 8; ++k) {
        const double x = low + (high - low) * k / 8.0;
        if (!(std::fabs(a.Wavelength(x) - b.Wavelength(x)) <= tolerance)) return true;
    }
    return false;
}

std::string Number(double value, int decimals) { return FormatNumber(value, decimals); }

// The lamps of a blind search: the usual ones, then the pairs of the best singles.
std::vector<Lamp> PairsOf(const std::vector<Lamp>& singles, const std::vector<std::size_t>& best) {
    std::vector<Lamp> pairs;
    for (std::size_t i = 0; i < best.size(); ++i)
        for (std::size_t j = i + 1; j < best.size(); ++j) {
            const Lamp& a = singles[best[i]];
            const Lamp& b = singles[best[j]];
            if (a.elements.size() != 1 || b.elements.size() != 1 || a.phosphor || b.phosphor)
                continue;
            pairs.push_back({a.name + "+" + b.name, {a.elements[0], b.elements[0]}, false});
        }
    return pairs;
}

// The line peaks of the profile, highest first, with the typical width, the matching tolerance
// and the number of broad bands; false, with the reason in `result`, when there are too few.
bool FindLinePeaks(const Spectrum& profile, const AutoCalibrationSettings& settings,
                   Search& problem, AutoCalibrationResult& result) {
    const PeakSearch search = FindPeaks(profile, PeakSettings{5.0, 5, 3.0});
    double highest = 0.0;
    std::vector<double> widths;
    std::vector<double> bandWidths;
    for (const Peak& peak : search.peaks) {
        if (peak.band) {
            bandWidths.push_back(peak.width);
            continue;
        }
        problem.peaks.push_back({peak.wavelength, peak.height, 0.0});
        highest = std::max(highest, peak.height);
        if (peak.width > 0.0) widths.push_back(peak.width);
    }
    result.peaks = problem.peaks.size();
    if (problem.peaks.size() < static_cast<std::size_t>(std::max(settings.minLines, 3))) {
        result.message = "Nie skalibrowano: profil ma za mało wyraźnych pików (" +
                         std::to_string(problem.peaks.size()) +
                         "), by rozpoznać w nich wzór linii lampy.";
        return false;
    }
    std::sort(problem.peaks.begin(), problem.peaks.end(),
              [](const PeakPoint& a, const PeakPoint& b) { return a.height > b.height; });
    for (PeakPoint& p : problem.peaks) p.weight = std::sqrt(p.height / highest);
    const double axisStep = (problem.high - problem.low) / static_cast<double>(profile.Size() - 1);
    problem.widthPx =
        std::max(search.resolution > 0.0 ? search.resolution : Median(widths), 2.0 * axisStep);
    problem.tolerancePx = std::max(0.6 * problem.widthPx, 1.5 * axisStep);
    // A phosphor's bands are many lines wide; a blend of a few lines is not.
    for (const double width : bandWidths) problem.bands += width > 5.0 * problem.widthPx ? 1 : 0;
    return true;
}

// The priors: the lines' range, the dispersion's bounds and sign, and where the profile's centre
// may lie.
void SetPriors(const AutoCalibrationSettings& settings, Search& problem) {
    const std::pair<double, double> lineRange =
        AutoCalibrationRange(settings, problem.low, problem.high);
    const double lineLow = lineRange.first;
    const double lineHigh = lineRange.second;
    problem.lineLow = lineLow;
    problem.lineHigh = lineHigh;
    if (settings.ownAxis) {
        problem.minSlope = 0.65;
        problem.maxSlope = 1.45;
        problem.positiveOnly = true;
        const double reach = 60.0 + 0.25 * (problem.high - problem.low);
        problem.centreLow = problem.centre - reach;
        problem.centreHigh = problem.centre + reach;
    } else {
        problem.minSlope = std::max(settings.minDispersion, 1e-6);
        // The whole profile within the lines' range.
        problem.maxSlope = std::min(settings.maxDispersion,
                                    1.1 * (lineHigh - lineLow) / (problem.high - problem.low));
        problem.maxSlope = std::max(problem.maxSlope, problem.minSlope * 1.5);
        problem.centreLow = lineLow;
        problem.centreHigh = lineHigh;
    }
    problem.centreLow = std::max(problem.centreLow, lineLow - 0.25 * (lineHigh - lineLow));
    problem.centreHigh = std::min(problem.centreHigh, lineHigh + 0.25 * (lineHigh - lineLow));
}

// The lamps tried first: the named one, or every usual lamp but the fluorescent one, whose
// lines are mercury's (told apart by the bands afterwards).
std::vector<Lamp> FirstLamps(const AutoCalibrationSettings& settings) {
    if (!settings.lamp.elements.empty()) return {settings.lamp};
    std::vector<Lamp> lamps;
    for (const Lamp& lamp : UsualLamps())
        if (!lamp.phosphor) lamps.push_back(lamp);
    return lamps;
}

// The lamps tried against the profile, and the scales they gave.
struct LampTrials {
    LampTrials(const Search& problem_, const LineTable& table_, std::vector<Lamp> lamps_)
        : problem(problem_), table(table_), lamps(std::move(lamps_)) {}

    const Search& problem;
    const LineTable& table;
    std::vector<Lamp> lamps;
    std::vector<Solution> solutions;
    std::mt19937 random{20261217u};

    // The starts of a lamp's scales, each with its dispersion: from the vote's hypotheses (a
    // consensus over each one's triples), and from `seeds`.
    std::vector<std::pair<Calibration, double>> Starts(const std::vector<LampLine>& lines,
                                                       const std::vector<Calibration>& seeds) {
        std::vector<std::pair<Calibration, double>> starts;
        const std::vector<Triple> triples = Triples(problem, VotingLines(lines));
        for (const Hypothesis& hypothesis : Vote(triples)) {
            // The lines as the spectrum's resolution shows them, at this dispersion.
            const Triple& first = *hypothesis.triples.front();
            const double slope =
                (first.nm[2] - first.nm[0]) / (first.position[2] - first.position[0]);
            const std::vector<LampLine> blends =
                Blends(lines, 0.8 * problem.widthPx * std::fabs(slope));
            if (auto start = Consensus(problem, hypothesis, blends, random))
                starts.emplace_back(std::move(*start), slope);
        }
        for (const Calibration& seed : seeds)
            starts.emplace_back(seed, Dispersion(seed, problem.centre));
        return starts;
    }

    // A solution kept unless one of `own` gives the same scale, which the better of the two
    // then is.
    void KeepDistinct(std::vector<Solution>& own, Solution solution) const {
        bool same = false;
        for (Solution& other : own) {
            if (Differ(problem.low, problem.high, other.calibration, solution.calibration,
                       problem.tolerancePx *
                           std::fabs(Dispersion(solution.calibration, problem.centre))))
                continue;
            same = true;
            if (solution.score > other.score) other = solution;
        }
        if (!same) own.push_back(std::move(solution));
    }

    // The scales one lamp's lines give: from the vote's hypotheses, and from `seeds` (the scales
    // of the lamp's elements alone, which a pair's lines then extend).
    std::vector<Solution> SearchLamp(const Lamp& lamp, const std::vector<Calibration>& seeds) {
        std::vector<Solution> own;
        const std::vector<LampLine> lines =
            LampLines(table, lamp, problem.lineLow, problem.lineHigh);
        if (lines.size() < 3) return own;
        for (auto& [start, slope] : Starts(lines, seeds)) {
            const std::vector<LampLine> blends =
                Blends(lines, 0.8 * problem.widthPx * std::fabs(slope));
            auto solution = Refine(problem, std::move(start), blends);
            if (!solution) continue;
            Score(problem, lamp, blends, *solution);
            KeepDistinct(own, std::move(*solution));
        }
        return own;
    }

    // The best scales of each of a pair's elements alone, as its seeds.
    std::vector<Calibration> SeedsOf(const Lamp& lamp, const std::vector<Solution>& known) const {
        std::vector<Calibration> seeds;
        for (const int element : lamp.elements) {
            std::vector<const Solution*> alone;
            for (const Solution& s : known)
                if (lamps[s.lamp].elements == std::vector<int>{element}) alone.push_back(&s);
            std::sort(alone.begin(), alone.end(),
                      [](const Solution* x, const Solution* y) { return x->score > y->score; });
            for (std::size_t k = 0; k < alone.size() && k < 2; ++k)
                seeds.push_back(alone[k]->calibration);
        }
        return seeds;
    }

    // The seeds of a lamp of several elements: the elements alone searched first (the blind
    // search has them already).
    std::vector<Calibration> MemberSeeds(const Lamp& lamp) {
        std::vector<Solution> members;
        for (const int element : lamp.elements) {
            std::size_t at = lamps.size();
            for (std::size_t k = 0; k < lamps.size(); ++k)
                if (lamps[k].elements == std::vector<int>{element}) at = k;
            if (at == lamps.size()) {
                lamps.push_back({ElementSymbol(element), {element}, false});
                for (Solution& s : SearchLamp(lamps[at], {})) {
                    s.lamp = at;
                    members.push_back(std::move(s));
                }
            }
        }
        members.insert(members.end(), solutions.begin(), solutions.end());
        return SeedsOf(lamp, members);
    }

    // Tries lamp `index`, its scales added to the solutions; the best one's score.
    double Trial(std::size_t index) {
        std::vector<Calibration> seeds;
        const Lamp lamp = lamps[index];
        if (lamp.elements.size() > 1) seeds = MemberSeeds(lamp);
        double bestScore = 0.0;
        for (Solution& s : SearchLamp(lamp, seeds)) {
            s.lamp = index;
            bestScore = std::max(bestScore, s.score);
            solutions.push_back(std::move(s));
        }
        return bestScore;
    }

    // The blind search's pairs of the best four single lamps (of `singles`, score and index),
    // each not tried yet.
    void TryPairs(std::vector<std::pair<double, std::size_t>> singles) {
        std::sort(singles.begin(), singles.end(), std::greater<>());
        std::vector<std::size_t> best;
        for (std::size_t k = 0; k < singles.size() && best.size() < 4; ++k)
            if (singles[k].first > 0.0) best.push_back(singles[k].second);
        for (Lamp& pair : PairsOf(lamps, best)) {
            bool known = false;
            for (const Lamp& lamp : lamps) {
                auto a = lamp.elements;
                auto b = pair.elements;
                std::sort(a.begin(), a.end());
                std::sort(b.begin(), b.end());
                known = known || (a == b && !lamp.phosphor);
            }
            if (known) continue;
            lamps.push_back(std::move(pair));
            Trial(lamps.size() - 1);
        }
    }
};

// The best of the solutions (sorted, it comes first) into `result`, with the other lamps that
// give the same scale; the best solution whose scale differs from it, if any.
const Solution* ChooseBest(std::vector<Solution>& solutions, const std::vector<Lamp>& lamps,
                           const Search& problem, bool blind, AutoCalibrationResult& result) {
    std::sort(solutions.begin(), solutions.end(),
              [](const Solution& a, const Solution& b) { return a.score > b.score; });
    const Solution& best = solutions.front();
    const double tolerance =
        3.0 * best.tolerancePx * std::fabs(Dispersion(best.calibration, problem.centre));
    const Solution* runner = nullptr;
    for (std::size_t i = 1; i < solutions.size(); ++i) {
        const Solution& s = solutions[i];
        // Scales that agree where the best one's lines are are one scale.
        if (Differ(best.matches.front().position, best.matches.back().position, best.calibration,
                   s.calibration, tolerance)) {
            if (!runner) runner = &s;
            continue;
        }
        const std::string& name = lamps[s.lamp].name;
        if (s.score >= 0.9 * best.score && name != lamps[best.lamp].name &&
            std::find(result.alsoFitting.begin(), result.alsoFitting.end(), name) ==
                result.alsoFitting.end())
            result.alsoFitting.push_back(name);
    }
    result.lamp = lamps[best.lamp];
    // Mercury's lines over a phosphor's bands: a fluorescent lamp.
    if (blind && result.lamp.elements == std::vector<int>{80} && problem.bands >= 2)
        result.lamp = UsualLamps().back();
    result.calibration = best.calibration;
    result.matches = best.matches;
    result.rmsNm = best.rmsNm;
    result.rmsPx = best.rmsPx;
    result.score = best.score;
    result.runnerUp = runner ? runner->score : 0.0;
    result.runnerUpLamp = runner ? lamps[runner->lamp].name : std::string();
    result.confidence = best.score > 0.0 ? 1.0 - result.runnerUp / best.score : 0.0;
    return runner;
}

// Whether the best scale is taken, and the message that says so or why not: too few lines, too
// few of the lamp's strongest, or a different scale nearly as good.
void Conclude(const Solution& best, const Solution* runner, const AutoCalibrationSettings& settings,
              AutoCalibrationResult& result) {
    const std::string found = "najlepsze rozwiązanie (lampa " + result.lamp.name + ") dopasowuje " +
                              CountWithNoun(best.matches.size(), "linię", "linie", "linii");
    if (best.matches.size() < static_cast<std::size_t>(settings.minLines)) {
        result.message = "Nie skalibrowano: " + found + ", a potrzeba co najmniej " +
                         std::to_string(settings.minLines) + ".";
        return;
    }
    if (best.foundShare < settings.minFoundShare) {
        result.message = "Nie skalibrowano: " + found + ", lecz brak w nim " +
                         Number(100.0 * (1.0 - best.foundShare), 0) +
                         " % najsilniejszych linii tej lampy — takie dopasowanie może być "
                         "przypadkowe.";
        return;
    }
    if (runner && runner->score >= settings.ambiguity * best.score) {
        result.message = "Nie skalibrowano: " + found + ", ale inna, wyraźnie różna skala (lampa " +
                         result.runnerUpLamp +
                         ") pasuje prawie równie dobrze — nie wiadomo, która jest prawdziwa.";
        return;
    }
    result.calibrated = true;
    std::string sure;
    if (result.confidence >= 0.6)
        sure = "Wynik jest pewny";
    else if (result.confidence >= 0.4)
        sure = "Wynik jest dość pewny";
    else
        sure = "Wynik jest niepewny — sprawdź punkty";
    sure += runner ? ": następna, różna skala (lampa " + result.runnerUpLamp + ") ma wynik o " +
                         Number(100.0 * result.confidence, 0) + " % niższy."
                   : ": żadna inna skala nie pasuje.";
    result.message = "Skalibrowano automatycznie: lampa " + result.lamp.name + ", " +
                     CountWithNoun(best.matches.size(), "linia", "linie", "linii") + ", stopień " +
                     std::to_string(best.calibration.degree) + ", RMS " + Number(best.rmsNm, 3) +
                     " nm. " + sure;
}

}  // namespace

const std::vector<Lamp>& UsualLamps() {
    static const std::vector<Lamp> lamps = {
        {"H", {1}, false},          {"He", {2}, false},         {"Ne", {10}, false},
        {"Ar", {18}, false},        {"Kr", {36}, false},        {"Xe", {54}, false},
        {"Hg", {80}, false},        {"Na", {11}, false},        {"Cd", {48}, false},
        {"Zn", {30}, false},        {"Cu", {29}, false},        {"Hg+Ar", {80, 18}, false},
        {"Ne+Ar", {10, 18}, false}, {"świetlówka", {80}, true},
    };
    return lamps;
}

Result<Lamp> ParseLamp(std::string_view text) {
    const QString whole = QString::fromUtf8(text.data(), static_cast<int>(text.size())).trimmed();
    if (whole.compare(QStringLiteral("świetlówka"), Qt::CaseInsensitive) == 0)
        return UsualLamps().back();
    Lamp lamp;
    const QStringList parts = whole.split(QRegularExpression(QStringLiteral("[,+]")));
    for (const QString& raw : parts) {
        const QString part = raw.trimmed();
        int found = 0;
        for (int z = 1; z <= 99 && found == 0; ++z)
            if (part.compare(QString::fromStdString(ElementSymbol(z)), Qt::CaseInsensitive) == 0)
                found = z;
        if (found == 0)
            return Problem{QuoteForMessage(part.toStdString()) +
                           " nie jest symbolem pierwiastka (np. Hg, Ar, Ne)"};
        if (std::find(lamp.elements.begin(), lamp.elements.end(), found) != lamp.elements.end())
            continue;
        lamp.elements.push_back(found);
        if (!lamp.name.empty()) lamp.name += "+";
        lamp.name += ElementSymbol(found);
    }
    return lamp;
}

Result<std::pair<double, double>> ParseRange(std::string_view text) {
    const std::size_t dash = text.find('-', 1);
    if (dash == std::string_view::npos)
        return Problem{QuoteForMessage(text) + " nie ma postaci OD-DO (w nm, np. 350-750)"};
    const auto low = ParseNumber(text.substr(0, dash), false);
    const auto high = ParseNumber(text.substr(dash + 1), false);
    if (!low || !high)
        return Problem{QuoteForMessage(text) + " nie ma postaci OD-DO z liczbami nanometrów"};
    if (!(*low > 0.0) || !(*high > *low))
        return Problem{QuoteForMessage(text) +
                       ": początek musi być większy od zera i mniejszy od końca"};
    return std::make_pair(*low, *high);
}

std::pair<double, double> AutoCalibrationRange(const AutoCalibrationSettings& settings,
                                               double axisLow, double axisHigh) {
    double low = kAnywhereLow;
    double high = kAnywhereHigh;
    if (settings.ownAxis && std::isfinite(axisLow) && std::isfinite(axisHigh) &&
        axisHigh > axisLow) {
        const double margin = 60.0 + 0.3 * (axisHigh - axisLow);
        low = std::max(axisLow - margin, 150.0);
        high = std::min(axisHigh + margin, 1200.0);
    }
    if (settings.low > 0.0 && settings.high > settings.low) {
        low = settings.ownAxis ? std::max(low, settings.low) : settings.low;
        high = settings.ownAxis ? std::min(high, settings.high) : settings.high;
        if (!(high > low)) {
            low = settings.low;
            high = settings.high;
        }
    }
    return {low, high};
}

AutoCalibrationResult AutoCalibrate(const Spectrum& profile, const LineTable& table,
                                    const AutoCalibrationSettings& settings) {
    AutoCalibrationResult result;
    if (profile.Size() < kMinPoints || profile.y.size() != profile.Size()) {
        result.message = "Profil ma za mało punktów, by go skalibrować.";
        return result;
    }
    Search problem;
    problem.low = profile.x.front();
    problem.high = profile.x.back();
    if (!std::isfinite(problem.low) || !std::isfinite(problem.high) ||
        !(problem.high > problem.low)) {
        result.message = "Oś profilu jest niepoprawna.";
        return result;
    }
    problem.centre = (problem.low + problem.high) / 2.0;
    if (!FindLinePeaks(profile, settings, problem, result)) return result;
    SetPriors(settings, problem);

    // The trials: the named lamp, or every usual lamp and then pairs of the best of them.
    const bool blind = settings.lamp.elements.empty();
    LampTrials trials(problem, table, FirstLamps(settings));
    std::vector<std::pair<double, std::size_t>> singles;
    const std::size_t tried = trials.lamps.size();
    for (std::size_t i = 0; i < tried; ++i) singles.emplace_back(trials.Trial(i), i);
    if (blind) trials.TryPairs(std::move(singles));
    // A pair wins over one of its lamps only by explaining more.
    for (Solution& s : trials.solutions)
        if (trials.lamps[s.lamp].elements.size() > 1) s.score *= 0.97;

    if (trials.solutions.empty()) {
        result.message = "Nie skalibrowano: żaden układ linii " +
                         std::string(blind ? "znanych lamp" : "lampy " + settings.lamp.name) +
                         " nie pasuje do pików profilu.";
        return result;
    }
    const Solution* runner = ChooseBest(trials.solutions, trials.lamps, problem, blind, result);
    Conclude(trials.solutions.front(), runner, settings, result);
    return result;
}

std::string DescribeAutoCalibration(const AutoCalibrationResult& result, const char* positionName) {
    if (!result.calibrated) return result.message + "\n";
    std::string text;
    text += "lampa: " + result.lamp.name + "\n";
    if (!result.alsoFitting.empty()) {
        text += "tę samą skalę dają też:";
        for (const std::string& name : result.alsoFitting) text += " " + name;
        text += "\n";
    }
    text += "dopasowane linie: " + std::to_string(result.matches.size()) + "\n";
    text += "stopień wielomianu: " + std::to_string(result.calibration.degree) + "\n";
    text += "RMS: " + Number(result.rmsNm, 4) + " nm, " + Number(result.rmsPx, 3) + " (" +
            positionName + ")\n";
    for (const AutoMatch& m : result.matches)
        text += "linia: " + std::string(positionName) + " " + Number(m.position, 3) + " -> " +
                ElementSymbol(m.element) + " " + StageText(1u << (m.stage - 1)) + " " +
                Number(m.wavelength, 4) + " nm, reszta " + Number(m.residualNm, 4) + " nm (" +
                Number(m.residualPx, 3) + ")\n";
    text += result.message + "\n";
    return text;
}

std::vector<ReferencePoint> AutoCalibrationPoints(const AutoCalibrationResult& result,
                                                  std::size_t most) {
    const std::vector<AutoMatch>& all = result.matches;
    if (most == 0 || all.size() <= most) return Points(all);
    std::vector<AutoMatch> chosen = {all.front()};
    if (most >= 2) {
        const double from = all.front().position;
        const double to = all.back().position;
        const std::size_t parts = most - 2;
        for (std::size_t part = 0; part < parts; ++part) {
            const double low =
                from + (to - from) * static_cast<double>(part) / static_cast<double>(parts);
            const double high =
                from + (to - from) * static_cast<double>(part + 1) / static_cast<double>(parts);
            const AutoMatch* highest = nullptr;
            for (std::size_t i = 1; i + 1 < all.size(); ++i)
                if (all[i].position >= low && all[i].position < high &&
                    (!highest || all[i].height > highest->height))
                    highest = &all[i];
            if (highest) chosen.push_back(*highest);
        }
        chosen.push_back(all.back());
    }
    return Points(chosen);
}

}  // namespace measure
