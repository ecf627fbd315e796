// How well the identification names the elements of a spectrum: a quality benchmark, not a
// timing one. Spectra are made at run time from the full catalogue:
//
//   - 300 spectra of 1 to 4 elements (a quarter of them the lamps of the classroom's light
//     sources), each element's stage I (and, for some, its stage II) with random weights, lines
//     scattered in intensity (log-normal, 30 %) under a smooth sensitivity curve, resolutions
//     0.1–3 nm (log-uniform), 180–380 nm wide windows between 330 and 900 nm, noise of 0.5–5 on
//     a strongest peak of 1000, a continuum or a fluorescent lamp's phosphor bands under some,
//     lines of no element (about four per spectrum), the strongest lines cut flat in a fifth of
//     them, and the calibration off by a shift and a tilt up to the matching tolerance;
//   - 50 spectra of noise only, on a continuum or phosphor bands for some.
//
// Reported (a table on standard output, and counters): precision and recall of the elements
// declared ("pewne" or "prawdopodobne") overall, by resolution and by number of elements;
// recall also for the elements with at least five of their stage's 15 strongest lines (of
// 200–1000 nm) in the window, parted at its resolution; false declarations per noise spectrum.
//
//   TARNEVIK_LINES=/path/to/lines.csv build-bench/bench/tarnevik_identify_quality
//
// TARNEVIK_QUALITY_SEED=N makes another set of spectra (the figures in BENCHMARKS.md are of the
// default seed and two others); TARNEVIK_SHOW_MISSED=1 prints every element missed or declared
// wrongly, with its verdict.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Catalogues.h"
#include "catalog/Index.h"
#include "catalog/Reader.h"
#include "measure/Identify.h"
#include "measure/Peaks.h"
#include "view/LightSources.h"

namespace {

constexpr std::uint32_t kSeed = 20261217;
constexpr int kMixtures = 300;
constexpr int kNoise = 50;

// Holds one generated spectrum with its answer key: truth is every element put into the mixture,
// eligible the subset whose strongest lines are resolvable in the window, and fwhm, rms and lamp
// feed the per-resolution bins, the calibration tolerance and the lamp row.
struct Made {
    measure::Spectrum spectrum;
    std::set<int> truth;     // elements rendered
    std::set<int> eligible;  // of those, with five of their strongest lines in the window
    double fwhm = 1.0;
    double rms = 0.0;
    bool lamp = false;
};

struct Tally {
    int truePositive = 0;
    int falsePositive = 0;
    int falseNegative = 0;
    int eligibleFound = 0;
    int eligible = 0;
    int spectra = 0;
    // Example: truth {11, 18}, strong {18}, declared {11, 80} gives one true positive (11), one
    // false positive (80), one false negative (18) and eligible 0 of 1.
    void Add(const std::set<int>& truth, const std::set<int>& strong,
             const std::set<int>& declared) {
        ++spectra;
        // The conditional picks which counter to increment, so each declared element lands in
        // exactly one of the two.
        for (const int e : declared) (truth.count(e) ? truePositive : falsePositive) += 1;
        for (const int e : truth) falseNegative += declared.count(e) ? 0 : 1;
        for (const int e : strong) {
            ++eligible;
            eligibleFound += declared.count(e) ? 1 : 0;
        }
    }
    double Precision() const {
        const int declared = truePositive + falsePositive;
        return declared ? static_cast<double>(truePositive) / declared : 1.0;
    }
    double Recall() const {
        const int truth = truePositive + falseNegative;
        return truth ? static_cast<double>(truePositive) / truth : 1.0;
    }
    double EligibleRecall() const {
        return eligible ? static_cast<double>(eligibleFound) / eligible : 1.0;
    }
};

// The stage-by-stage lines of one element, by wavelength (the table is ordered so).
std::vector<const measure::CatalogueLine*> LinesOf(const measure::LineTable& table, int element,
                                                   int stage) {
    // Pointers into table.lines, so the table must outlive the returned vector.
    std::vector<const measure::CatalogueLine*> lines;
    for (const auto& line : table.lines)
        if (line.element == element && line.stage == stage) lines.push_back(&line);
    return lines;
}

// Generates the test spectra; Window must run first for each spectrum because it sets low_, high_
// and the resolution that CountInWindow, Add, the eligibility count and Render all read. Every
// random draw comes from the one generator in a fixed order, so changing the order or number of
// draws changes the whole set produced for a seed.
class Maker {
public:
    // Keeps, for each element 1 to kElementCount and stages 1 and 2, up to 15 lines sorted by
    // falling intensity, taken from whatever range the table covers (200–1000 nm in
    // BM_IdentificationQuality); light sources marked Absorption are left out of lamps_.
    explicit Maker(const measure::LineTable& table) : table_(table) {
        for (int z = 1; z <= state::kElementCount; ++z) {
            for (int stage = 1; stage <= 2; ++stage) {
                auto lines = LinesOf(table, z, stage);
                std::sort(lines.begin(), lines.end(),
                          [](const auto* a, const auto* b) { return a->intensity > b->intensity; });
                if (lines.size() > 15) lines.resize(15);
                strongest_[{z, stage}] = lines;
            }
        }
        for (const view::TLightSource& source : view::LightSources())
            if (!source.Absorption) lamps_.push_back(&source);
    }

    Made Mixture(std::mt19937& random) {
        Made made;
        Window(random, made);
        std::vector<std::pair<int, unsigned>> parts;  // element, stages
        std::vector<double> weights;
        // A quarter of mixtures copy a light source's strips: the first strip at weight 1, the
        // rest at 0.15–0.5.
        if (std::uniform_real_distribution<double>(0, 1)(random) < 0.25) {
            made.lamp = true;
            const auto* lamp = lamps_[Pick(random, lamps_.size())];
            for (const view::TSourceStrip& strip : lamp->Strips) {
                unsigned mask = 0;
                // Bit s of the mask stands for stage s+1; only the first two bits are rendered
                // below.
                for (std::size_t s = 0; s < strip.Stages.size(); ++s)
                    if (strip.Stages[s]) mask |= 1u << s;
                parts.emplace_back(strip.Element, mask);
                weights.push_back(parts.size() == 1 ? 1.0 : Uniform(random, 0.15, 0.5));
            }
        } else {
            // Otherwise one to four distinct elements, each needing at least three stage-I lines
            // in the window, so the detector has something to find; stage II is added with
            // probability 0.3 when it also has three lines there.
            const int count = 1 + static_cast<int>(Pick(random, 4));
            while (static_cast<int>(parts.size()) < count) {
                const int z = 1 + static_cast<int>(Pick(random, state::kElementCount));
                if (std::any_of(parts.begin(), parts.end(),
                                [&](const auto& p) { return p.first == z; }))
                    continue;
                if (CountInWindow(z, 1, made) < 3) continue;
                unsigned mask = 1u;
                if (Uniform(random, 0, 1) < 0.3 && CountInWindow(z, 2, made) >= 3) mask |= 2u;
                parts.emplace_back(z, mask);
                // Later elements get a log-uniform weight between 0.1 and 1.
                weights.push_back(parts.size() == 1 ? 1.0
                                                    : std::exp(Uniform(random, std::log(0.1), 0)));
            }
        }
        std::vector<std::pair<double, double>> emissions;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            const auto [z, mask] = parts[k];
            // The element counts as truth even when Add finds none of its lines in the window and
            // renders nothing.
            made.truth.insert(z);
            bool eligible = false;
            for (int stage = 1; stage <= 2; ++stage) {
                if (!(mask & (1u << (stage - 1)))) continue;
                // Stage II gets a further 0.2–1 factor relative to its element's weight.
                const double stageWeight = stage == 1 ? 1.0 : Uniform(random, 0.2, 1.0);
                Add(z, stage, weights[k] * stageWeight, made, random, emissions);
                // Lines the spectrum parts: closer than its resolution they are one.
                std::vector<double> inRange;
                for (const auto* line : strongest_[{z, stage}])
                    if (line->wavelength >= low_ && line->wavelength <= high_)
                        inRange.push_back(line->wavelength);
                std::sort(inRange.begin(), inRange.end());
                int strong = 0;
                // Counts groups of the up-to-15 strongest in-window lines, a new group starting
                // only where the gap exceeds the resolution. Example: 400.0, 400.5, 402, 405, 410,
                // 415 nm at fwhm 1 gives 5 groups, enough for eligibility.
                for (std::size_t i = 0; i < inRange.size(); ++i)
                    strong += i == 0 || inRange[i] - inRange[i - 1] > made.fwhm ? 1 : 0;
                eligible = eligible || strong >= 5;
            }
            if (eligible) made.eligible.insert(z);
        }
        // Lines of no element of the catalogue (an impurity, a ghost, a cosmic ray).
        std::poisson_distribution<int> extra(4.0);
        // On average four extra lines, each log-uniform between 0.01 and 0.3 before Render
        // normalises.
        for (int k = extra(random); k > 0; --k)
            emissions.emplace_back(Uniform(random, low_, high_),
                                   std::exp(Uniform(random, std::log(0.01), std::log(0.3))));
        Render(emissions, made, random);
        return made;
    }

    // A window with no emissions: Render adds only the background, noise and calibration error.
    Made Noise(std::mt19937& random) {
        Made made;
        Window(random, made);
        Render({}, made, random);
        return made;
    }

private:
    static std::size_t Pick(std::mt19937& random, std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    }
    static double Uniform(std::mt19937& random, double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(random);
    }

    // Resolution log-uniform over 0.1–3 nm; the window starts at 330–520 nm, is 180–380 nm wide
    // and is capped at 900 nm, so a start of 520 and a width of 380 stops at 900.
    void Window(std::mt19937& random, Made& made) {
        made.fwhm = std::exp(Uniform(random, std::log(0.1), std::log(3.0)));
        low_ = Uniform(random, 330.0, 520.0);
        high_ = std::min(900.0, low_ + Uniform(random, 180.0, 380.0));
        made.rms = Uniform(random, 0.005, 0.05);
    }

    int CountInWindow(int z, int stage, const Made&) const {
        int count = 0;
        for (const auto& line : table_.lines)
            if (line.element == z && line.stage == stage && line.wavelength >= low_ &&
                line.wavelength <= high_)
                ++count;
        return count;
    }

    // One element's stage, its strongest line in the window at `weight`, each line scattered.
    void Add(int z, int stage, double weight, const Made&, std::mt19937& random,
             std::vector<std::pair<double, double>>& emissions) const {
        std::lognormal_distribution<double> scatter(0.0, 0.3);
        double top = 0.0;
        for (const auto& line : table_.lines)
            if (line.element == z && line.stage == stage && line.wavelength >= low_ &&
                line.wavelength <= high_)
                top = std::max(top, line.intensity);
        // The negated test returns on zero, on no in-window lines and on a NaN maximum alike.
        if (!(top > 0.0)) return;
        for (const auto& line : table_.lines)
            if (line.element == z && line.stage == stage && line.wavelength >= low_ &&
                line.wavelength <= high_)
                emissions.emplace_back(line.wavelength,
                                       weight * line.intensity / top * scatter(random));
    }

    // Builds the sampled profile on an undistorted axis first and bends the wavelengths only at
    // the end, so peaks stay at true positions in sample index while their labels are off.
    void Render(const std::vector<std::pair<double, double>>& emissions, Made& made,
                std::mt19937& random) const {
        // At least four samples per FWHM, but no finer than 0.02 nm: fwhm 0.1 gives 0.025 nm and
        // 12,001 samples over 300 nm; fwhm 3 gives 0.75 nm.
        const double step = std::max(made.fwhm / 4.0, 0.02);
        const auto samples = static_cast<std::size_t>((high_ - low_) / step) + 1;
        std::vector<double> x(samples);
        std::vector<double> y(samples, 0.0);
        for (std::size_t i = 0; i < samples; ++i) x[i] = low_ + step * static_cast<double>(i);
        // A smooth sensitivity curve.
        const double peakAt = Uniform(random, low_, high_);
        const double spread = Uniform(random, 150.0, 400.0);
        // Sensitivity ranges from 0.4 far from peakAt to 1.0 at it.
        const auto response = [&](double nm) {
            const double d = (nm - peakAt) / spread;
            return 0.4 + 0.6 * std::exp(-d * d);
        };
        // Converts FWHM to a Gaussian sigma through the factor 2√(2 ln 2).
        const double sigma = made.fwhm / 2.354820045;
        double strongest = 0.0;
        std::vector<std::pair<double, double>> lines;
        for (const auto& [nm, intensity] : emissions) {
            lines.emplace_back(nm, intensity * response(nm));
            strongest = std::max(strongest, lines.back().second);
        }
        for (auto& [nm, height] : lines) {
            // Scales so the strongest line after the sensitivity curve peaks at exactly 1000; with
            // no emissions this loop never runs, so the zero strongest is never divided by.
            height *= 1000.0 / strongest;
            const double reach = 6.0 * sigma;
            // Starts at the first sample within six sigma below the line, clamped at zero; a start
            // beyond the last sample skips the line.
            const auto from =
                static_cast<std::ptrdiff_t>(std::max(0.0, (nm - reach - low_) / step));
            for (auto i = static_cast<std::size_t>(from); i < samples && x[i] <= nm + reach; ++i) {
                const double d = (x[i] - nm) / sigma;
                y[i] += height * std::exp(-0.5 * d * d);
            }
        }
        // Under some: a continuum, or the phosphor bands of a fluorescent lamp.
        const double ground = Uniform(random, 0.0, 1.0);
        // 30 % get a broad Gaussian continuum, the next 15 % the three phosphor bands, the
        // remaining 55 % neither.
        if (ground < 0.3) {
            const double amplitude = Uniform(random, 50.0, 500.0);
            const double centre = Uniform(random, 350.0, 800.0);
            const double width = Uniform(random, 100.0, 300.0);
            for (std::size_t i = 0; i < samples; ++i) {
                const double d = (x[i] - centre) / width;
                y[i] += amplitude * std::exp(-d * d);
            }
        } else if (ground < 0.45) {
            for (const auto& [centre, width, height] :
                 {std::tuple{487.0, 20.0, 250.0}, {542.0, 12.0, 400.0}, {611.0, 10.0, 500.0}}) {
                const double s = width / 2.354820045;
                for (std::size_t i = 0; i < samples; ++i) {
                    const double d = (x[i] - centre) / s;
                    y[i] += height * std::exp(-0.5 * d * d);
                }
            }
        }
        // Some saturated: the strongest lines cut flat.
        if (Uniform(random, 0.0, 1.0) < 0.2 && !lines.empty()) {
            const double ceiling =
                Uniform(random, 0.6, 0.9) * *std::max_element(y.begin(), y.end());
            for (double& value : y) value = std::min(value, ceiling);
        }
        // Noise sigma is log-uniform between 0.5 and 5, added on a constant ground of 20.
        std::normal_distribution<double> noise(
            0.0, std::exp(Uniform(random, std::log(0.5), std::log(5.0))));
        for (double& value : y) value += 20.0 + noise(random);
        // The calibration off by a shift and a tilt, up to the matching tolerance.
        const double tolerance = measure::MatchTolerance(made.rms, made.fwhm);
        const double shift = Uniform(random, -0.5, 0.5) * tolerance;
        const double tilt = Uniform(random, -0.3, 0.3) * tolerance;
        const double middle = (low_ + high_) / 2.0;
        const double half = (high_ - low_) / 2.0;
        // At the window's edges the offset is shift ± tilt, at most 0.8 tolerance; at its middle
        // only the shift.
        for (double& nm : x) nm += shift + tilt * (nm - middle) / half;
        made.spectrum.unit = measure::AxisUnit::Nanometre;
        made.spectrum.x = std::move(x);
        made.spectrum.y = std::move(y);
    }

    const measure::LineTable& table_;
    std::map<std::pair<int, int>, std::vector<const measure::CatalogueLine*>> strongest_;
    std::vector<const view::TLightSource*> lamps_;
    double low_ = 400.0;
    double high_ = 700.0;
};

// By default Certain and Probable both count as declarations; certainOnly keeps Certain alone.
std::set<int> Declared(const measure::Identification& result, bool certainOnly = false) {
    std::set<int> declared;
    for (const auto& c : result.ranking)
        if (c.verdict == measure::Verdict::Certain ||
            (!certainOnly && c.verdict == measure::Verdict::Probable))
            declared.insert(c.element);
    return declared;
}

// Restricts the catalogue to the spectrum's distorted axis range, finds peaks, and passes the same
// rms used to make the calibration error.
measure::Identification Run(const measure::LineTable& whole, const Made& made) {
    measure::LineTable table;
    table.low = made.spectrum.x.front();
    table.high = made.spectrum.x.back();
    for (const auto& line : whole.lines)
        if (line.wavelength >= table.low && line.wavelength <= table.high)
            table.lines.push_back(line);
    const measure::PeakSearch peaks = measure::FindPeaks(made.spectrum);
    measure::IdentifySettings settings;
    settings.calibrationRms = made.rms;
    return measure::Identify(table, peaks, settings);
}

// Formats one markdown row; text past 255 characters is cut by snprintf.
std::string Row(const char* name, const Tally& t) {
    char text[256];
    std::snprintf(text, sizeof text, "| %s | %d | %d | %d | %.3f | %.3f | %.3f (%d of %d) |\n",
                  name, t.spectra, t.truePositive, t.falsePositive, t.Precision(), t.Recall(),
                  t.EligibleRecall(), t.eligibleFound, t.eligible);
    return text;
}

void BM_IdentificationQuality(benchmark::State& state) {
    const std::string& path = bench::FullCatalogue();
    if (path.empty()) {
        state.SkipWithError("no line list: set TARNEVIK_LINES or add data/lines.csv");
        return;
    }
    // The catalogue is read once over 200–1000 nm, outside the timed loop, and every spectrum
    // filters it afresh in Run.
    measure::LineTable whole;
    {
        catalog::CatalogReader reader(path);
        state::ElementIndexArray index{};
        std::uint32_t size = 0;
        catalog::ScanCatalogue(reader, index, size, [] {});
        reader.Close();
        measure::ReadLineTable(reader, index, 200.0, 1000.0, whole);
    }
    for (auto _ : state) {
        const char* seedText = std::getenv("TARNEVIK_QUALITY_SEED");
        // A non-numeric seed parses as 0 through strtoul.
        const auto seed =
            seedText ? static_cast<std::uint32_t>(std::strtoul(seedText, nullptr, 10)) : kSeed;
        std::mt19937 random(seed);
        // Built inside the loop so each iteration starts from the same generator state and Maker
        // state.
        Maker maker(whole);
        Tally all;
        Tally certain;
        Tally lamps;
        std::map<int, Tally> byCount;
        std::map<int, Tally> byResolution;
        const char* const kResolutions[] = {"0.1–0.3 nm", "0.3–1 nm", "1–3 nm"};
        std::map<int, int> wrong;           // falsely declared elements, how often
        std::map<std::string, int> missed;  // why an element of five strong lines was not
        double seconds = 0.0;
        for (int i = 0; i < kMixtures; ++i) {
            const Made made = maker.Mixture(random);
            // Only Run is timed; making the spectra is left out of the mean.
            const auto start = std::chrono::steady_clock::now();
            const auto result = Run(whole, made);
            seconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const auto declared = Declared(result);
            all.Add(made.truth, made.eligible, declared);
            certain.Add(made.truth, made.eligible, Declared(result, true));
            if (made.lamp) lamps.Add(made.truth, made.eligible, declared);
            byCount[static_cast<int>(made.truth.size())].Add(made.truth, made.eligible, declared);
            // Bins match kResolutions: below 0.3 nm, below 1 nm, and the rest.
            const int bin = made.fwhm < 0.3 ? 0 : made.fwhm < 1.0 ? 1 : 2;
            byResolution[bin].Add(made.truth, made.eligible, declared);
            // Any declared element not rendered is counted in wrong, keyed by atomic number.
            for (const int e : declared) {
                if (made.truth.count(e)) continue;
                ++wrong[e];
                if (!std::getenv("TARNEVIK_SHOW_MISSED")) continue;
                std::string truth;
                for (const int t : made.truth) truth += " " + std::to_string(t);
                for (const auto& c : result.ranking)
                    if (c.element == e)
                        std::printf("wrong %d at %.2f nm (truth%s): %s, chance %g\n", e, made.fwhm,
                                    truth.c_str(), measure::DescribeCandidate(c).c_str(), c.chance);
            }
            // Each eligible element not declared is tallied by reason: "not ranked" when absent
            // from the ranking, otherwise sorted by substrings of the candidate's reason.
            for (const int e : made.eligible) {
                if (declared.count(e)) continue;
                std::string why = "not ranked";
                for (const auto& c : result.ranking) {
                    if (c.element != e) continue;
                    // The two marker substrings are checked in order, first match wins; any other
                    // reason is kept up to its first ';', '(' or digit so variants with different
                    // numbers share one bucket.
                    why = c.reason.find("szansa") != std::string::npos ? "chance too large"
                          : c.reason.find("brakuje linii") != std::string::npos
                              ? "brighter lines missing"
                              : c.reason.substr(0, c.reason.find_first_of(";(0123456789"));
                    if (std::getenv("TARNEVIK_SHOW_MISSED"))
                        std::printf("missed %d at %.2f nm: %s\n", e, made.fwhm,
                                    measure::DescribeCandidate(c).c_str());
                    // Only the first ranking entry for the element is used.
                    break;
                }
                ++missed[why];
            }
        }
        // Noise spectra have empty truth, so every declaration there is false.
        int falseOnNoise = 0;
        for (int i = 0; i < kNoise; ++i) {
            const Made made = maker.Noise(random);
            falseOnNoise += static_cast<int>(Declared(Run(whole, made)).size());
        }

        std::string table =
            "| spectra | n | declared right | declared wrong | precision | recall | recall, five "
            "strongest lines in range |\n|---|---:|---:|---:|---:|---:|---:|\n";
        table += Row("all mixtures", all);
        table += Row("\"pewne\" only", certain);
        table += Row("lamps of the light sources", lamps);
        // Maps iterate in key order, so rows run from finest resolution and from fewest elements.
        for (const auto& [bin, tally] : byResolution) table += Row(kResolutions[bin], tally);
        for (const auto& [count, tally] : byCount)
            table += Row((std::to_string(count) + (count == 1 ? " element" : " elements")).c_str(),
                         tally);
        char noise[160];
        std::snprintf(noise, sizeof noise,
                      "\nNoise or continuum only: %d spectra, %d declarations (%.3f per "
                      "spectrum).\n",
                      kNoise, falseOnNoise, static_cast<double>(falseOnNoise) / kNoise);
        table += noise;
        table += "Declared wrongly (atomic number × times):";
        for (const auto& [element, times] : wrong)
            table += " " + std::to_string(element) + "×" + std::to_string(times);
        table += "\nWhy an element with five strong lines in range was not declared:";
        for (const auto& [why, times] : missed)
            table += " \"" + why + "\" ×" + std::to_string(times) + ";";
        char timing[96];
        std::snprintf(timing, sizeof timing, "\nIdentification per spectrum: %.1f ms (mean).\n",
                      1000.0 * seconds / kMixtures);
        table += timing;
        std::printf("\n%s\n", table.c_str());
        // The counters report the overall tally; the per-bin figures appear only in the printed
        // table.
        state.counters["precision"] = all.Precision();
        state.counters["recall"] = all.Recall();
        state.counters["recall_eligible"] = all.EligibleRecall();
        state.counters["false_per_noise"] = static_cast<double>(falseOnNoise) / kNoise;
    }
}
// One iteration suffices because the outcome is fixed by the seed, and the whole run is timed in
// seconds.
BENCHMARK(BM_IdentificationQuality)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
