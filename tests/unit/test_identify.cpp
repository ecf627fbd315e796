// Which elements a spectrum shows: the peak finder on small made-up profiles, the typed list of
// wavelengths, the chance figure, and the ranking on lamps rendered at test time from the full
// catalogue (skipped in a build without a line list).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <random>
#include <vector>

#include "catalog/Index.h"
#include "catalog/Reader.h"
#include "measure/Calibration.h"
#include "measure/Identify.h"
#include "measure/Peaks.h"
#include "measure/ReferenceLines.h"
#include "support/CatalogFixture.h"
#include "support/MeasuredSpectra.h"
#include "view/LightSources.h"

namespace {

using measure::Peak;

// A profile in nm with Gaussian lines on a ground, sampled every `step` nm, with noise.
measure::Spectrum Profile(const std::vector<std::pair<double, double>>& lines, double fwhm,
                          double step, double noise, std::uint32_t seed, double low = 400.0,
                          double high = 700.0) {
    // The profile is marked as nanometres, as the wavelengths it is filled with are.
    measure::Spectrum spectrum;
    spectrum.unit = measure::AxisUnit::Nanometre;
    // Seeded generator: the same seed always gives the same noise, so thresholds and expected
    // counts are reproducible.
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss(0.0, noise);
    // Converts the full width at half maximum to a Gaussian deviation with the factor 2√(2 ln 2).
    // For example, a fwhm of 1.5 gives sigma ≈ 0.637.
    const double sigma = fwhm / 2.354820045;
    // x grows by repeated addition, so the last sample can fall slightly short of `high`.
    for (double nm = low; nm <= high; nm += step) {
        // Constant ground of 50 under every line, so the finder must measure heights above a
        // level, not above zero.
        double value = 50.0;
        for (const auto& [centre, height] : lines) {
            const double d = (nm - centre) / sigma;
            value += height * std::exp(-0.5 * d * d);
        }
        spectrum.x.push_back(nm);
        // The noise is added per sample after the lines, so peak heights carry the same noise as
        // the ground.
        spectrum.y.push_back(value + gauss(random));
    }
    return spectrum;
}

// The lines of a small catalogue between 400 and 700 nm, read as the identification reads them.
void ReadTable(const testing_support::CatalogueFile& catalogue, measure::LineTable& table) {
    // The progress callback of ScanCatalogue does nothing here. The ASSERTs return from this
    // helper only, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    catalog::CatalogReader reader(catalogue.Path());
    state::ElementIndexArray index{};
    std::uint32_t size = 0;
    ASSERT_EQ(catalog::ScanCatalogue(reader, index, size, [] {}), catalog::ReadStatus::Ok);
    // Only lines between 400 and 700 nm enter the table, the same span as the default Profile.
    ASSERT_EQ(measure::ReadLineTable(reader, index, 400.0, 700.0, table), catalog::ReadStatus::Ok);
}

TEST(Peaks, FoundWithTheirCentreWidthAndHeight) {
    const auto spectrum =
        Profile({{450.0, 400.0}, {520.3, 100.0}, {600.77, 1000.0}}, 1.5, 0.1, 2.0, 1);
    const measure::PeakSearch search = measure::FindPeaks(spectrum);
    // The noise estimate should come back near the deviation of 2.0 that Profile added.
    EXPECT_NEAR(search.noise, 2.0, 0.3);
    ASSERT_EQ(search.peaks.size(), 3u);
    const double expected[3][2] = {{450.0, 400.0}, {520.3, 100.0}, {600.77, 1000.0}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(search.peaks[i].wavelength, expected[i][0], 0.03);
        // The height tolerance is 8 % plus 4. For the line of height 100 that is ±12.
        EXPECT_NEAR(search.peaks[i].height, expected[i][1], expected[i][1] * 0.08 + 4.0);
        // Each width should come back as the 1.5 nm fwhm used to render it, and resolution,
        // checked below, as the same figure.
        EXPECT_NEAR(search.peaks[i].width, 1.5, 0.15);
        EXPECT_FALSE(search.peaks[i].band);
    }
    EXPECT_NEAR(search.resolution, 1.5, 0.15);
}

TEST(Peaks, TheThresholdFollowsTheNoise) {
    struct Case {
        const char* name;
        // Height over noise with deviation 2. For example, 3 is 1.5× the noise, below a threshold
        // of 5, while 16 is 8×, above 4 but below 12.
        double height;     // of the one line, over noise of deviation 2
        double threshold;  // × noise
        std::size_t peaks;
    };
    for (const Case& c : {Case{"far above", 60.0, 5.0, 1}, Case{"below five times", 3.0, 5.0, 0},
                          Case{"found with a lower threshold", 16.0, 4.0, 1},
                          Case{"hidden by a higher one", 16.0, 12.0, 0}}) {
        SCOPED_TRACE(c.name);
        // The same seed for every case keeps the noise identical, so only the height and threshold
        // differ.
        const auto spectrum = Profile({{550.0, c.height}}, 2.0, 0.2, 2.0, 7);
        measure::PeakSettings settings;
        settings.threshold = c.threshold;
        EXPECT_EQ(measure::FindPeaks(spectrum, settings).peaks.size(), c.peaks);
    }
}

TEST(Peaks, ABroadHumpIsABandAndALineOnItIsFound) {
    const auto spectrum = Profile({{480.0, 300.0}, {520.0, 500.0}, {546.07, 800.0}, {611.0, 150.0}},
                                  1.0, 0.1, 2.0, 3);
    // A band 12 nm wide beside the line at 546.07.
    measure::Spectrum lamp = spectrum;
    for (std::size_t i = 0; i < lamp.Size(); ++i) {
        const double d = (lamp.x[i] - 542.0) / (12.0 / 2.354820045);
        lamp.y[i] += 400.0 * std::exp(-0.5 * d * d);
    }
    const auto search = measure::FindPeaks(lamp);
    std::vector<double> lines;
    std::vector<double> bands;
    // Separates narrow lines from broad bands by the band flag.
    for (const Peak& p : search.peaks) (p.band ? bands : lines).push_back(p.wavelength);
    // All four narrow lines survive the hump, in wavelength order 480, 520, 546.07 and 611, so
    // index 2 is the one riding on the band.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NEAR(lines[2], 546.07, 0.05);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_NEAR(bands[0], 542.0, 1.5);
}

TEST(Peaks, FlatAndTinyProfilesHaveNone) {
    measure::Spectrum flat;
    for (int i = 0; i < 50; ++i) {
        flat.x.push_back(400 + i);
        flat.y.push_back(7.0);
    }
    // A constant profile, a profile of two samples, and one with a single NaN sample are each
    // expected to yield no peaks.
    EXPECT_TRUE(measure::FindPeaks(flat).peaks.empty());
    measure::Spectrum two;
    two.x = {1, 2};
    two.y = {1, 5};
    EXPECT_TRUE(measure::FindPeaks(two).peaks.empty());
    measure::Spectrum bad = flat;
    bad.y[20] = std::nan("");
    EXPECT_TRUE(measure::FindPeaks(bad).peaks.empty());
}

TEST(Peaks, ATypedListOfWavelengths) {
    struct Case {
        const char* text;
        std::vector<double> values;
    };
    // The cases expect ';', newlines and spaces to separate values. A comma between digits is read
    // as a decimal comma in "404,7" and "404,656". It separates values when the item already has a
    // point ("404.7,435.8") or when more than one comma appears ("404,435,546").
    for (const Case& c :
         {Case{"404.7; 435.8; 546.1; 577.0; 579.1", {404.7, 435.8, 546.1, 577.0, 579.1}},
          Case{"404,7; 435,8\n546,1", {404.7, 435.8, 546.1}},
          Case{"404.7,435.8 546.1", {404.7, 435.8, 546.1}}, Case{"  656.28  ", {656.28}},
          Case{"404,656", {404.656}}, Case{"404,435,546", {404.0, 435.0, 546.0}}}) {
        SCOPED_TRACE(c.text);
        const auto parsed = measure::ParseWavelengthList(c.text);
        ASSERT_TRUE(parsed.Ok()) << parsed.Message();
        EXPECT_EQ(parsed.Value(), c.values);
    }
    struct Bad {
        const char* text;
        const char* message;
    };
    // Errors are Polish messages that count items from 1. An empty item between two commas is
    // reported as item 2 with empty quotes.
    for (const Bad& c : {Bad{"404.7; abc", "pozycja 2: „abc” nie jest długością fali w nm"},
                         Bad{"404.7; -3", "pozycja 2: długość fali musi być większa od zera"},
                         Bad{" ; ", "nie podano żadnej długości fali"},
                         Bad{"1.5,,2", "pozycja 2: „” nie jest długością fali w nm"}}) {
        SCOPED_TRACE(c.text);
        const auto parsed = measure::ParseWavelengthList(c.text);
        ASSERT_FALSE(parsed.Ok());
        EXPECT_EQ(parsed.Message(), c.message);
    }
}

TEST(Peaks, TheToleranceFollowsTheCalibrationAndTheWidth) {
    // Expected values: (0, 3) → 1.0, (0.1, 1.5) → 0.7, (0.05, 0) → 0.6, (0, 0.03) → 0.05, and NaN
    // for both inputs falls back to 0.5.
    EXPECT_DOUBLE_EQ(measure::MatchTolerance(0.0, 3.0), 1.0);
    EXPECT_DOUBLE_EQ(measure::MatchTolerance(0.1, 1.5), 0.7);
    EXPECT_DOUBLE_EQ(measure::MatchTolerance(0.05, 0.0), 0.6);
    EXPECT_DOUBLE_EQ(measure::MatchTolerance(0.0, 0.03), 0.05);
    EXPECT_DOUBLE_EQ(measure::MatchTolerance(std::nan(""), std::nan("")), 0.5);
}

TEST(Identify, TheChanceIsABinomialTail) {
    // The cases match P(X ≥ k) for X binomial with n trials and chance p. (3, 2, 0.5) is 3/8 + 1/8
    // = 0.5, (5, 5, 0.1) is 0.1^5, k = 0 gives 1, and k > n gives 0.
    EXPECT_DOUBLE_EQ(measure::BinomialTail(5, 0, 0.3), 1.0);
    EXPECT_NEAR(measure::BinomialTail(1, 1, 0.3), 0.3, 1e-12);
    EXPECT_NEAR(measure::BinomialTail(5, 5, 0.1), 1e-5, 1e-15);
    EXPECT_NEAR(measure::BinomialTail(3, 2, 0.5), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(measure::BinomialTail(3, 4, 0.5), 0.0);
}

TEST(Identify, NamesAndStages) {
    // Stages are a bit mask read from the lowest bit: 1 is I, 3 is I+II, and 0b10101 sets bits 0,
    // 2 and 4, giving I+III+V.
    EXPECT_EQ(measure::StageText(1), "I");
    EXPECT_EQ(measure::StageText(3), "I+II");
    EXPECT_EQ(measure::StageText(0b10101), "I+III+V");
    EXPECT_EQ(measure::ElementName(80), "Rtęć");
    EXPECT_EQ(measure::ElementNameLower(80), "rtęć");
    EXPECT_EQ(measure::ElementNameLower(26), "żelazo");
    measure::Candidate candidate;
    candidate.element = 80;
    candidate.stages = 1;
    candidate.found = 5;
    candidate.expected = 5;
    // The candidate's verdict is left at its default, and its description reads as not found,
    // followed by the found/expected counts.
    EXPECT_EQ(measure::DescribeCandidate(candidate),
              "Rtęć (Hg I): nie stwierdzono — 5 z 5 najsilniejszych linii, brak linii, które "
              "powinny być jaśniejsze");
    EXPECT_EQ(measure::ChanceText(0.0312), "0.031");
    EXPECT_EQ(measure::ChanceText(2.4e-7), "2e-07");
}

// A small made-up catalogue: the element whose lines the peaks show comes first, and its
// persistent line missing where the spectrum shows nothing weighs more than another.
TEST(Identify, OnAMadeUpCatalogue) {
    std::vector<testing_support::FixtureLine> lines = testing_support::SodiumBesidePotassiumLines();
    // Wavelengths in fixture lines are ten times the nanometre value: 5200.2 is read as 520.02 nm.
    // "P" marks a persistent line.
    lines.insert(lines.end(), {
                                  {"Ca", 1, 5200.2, 900, "P"},
                                  {"Ca", 1, 4500.0, 1000},
                                  {"Fe", 2, 5400.1, 100},
                              });
    const testing_support::CatalogueFile catalogue(lines);
    // The builder keeps the persistent mark.
    measure::LineTable table;
    ASSERT_NO_FATAL_FAILURE(ReadTable(catalogue, table));
    // Nine lines fall within 400–700 nm: the fixture's sodium and potassium lines plus the three
    // added here.
    ASSERT_EQ(table.lines.size(), 9u);
    EXPECT_TRUE(table.lines[0].persistent);  // Na I 500.0
    EXPECT_FALSE(table.lines[1].persistent);

    // Peaks at 500, 520, 540 and 560 nm, which are meant to be sodium's lines.
    const auto spectrum = Profile({{500.0, 1000.0}, {520.0, 800.0}, {540.0, 600.0}, {560.0, 500.0}},
                                  1.0, 0.1, 2.0, 5);
    const auto search = measure::FindPeaks(spectrum);
    ASSERT_EQ(search.peaks.size(), 4u);
    const auto result = measure::Identify(table, search);
    ASSERT_FALSE(result.ranking.empty());
    const measure::Candidate& first = result.ranking.front();
    // Sodium (11), neutral only (stage mask 1), 4 of 4 lines found, named in the first round.
    EXPECT_EQ(first.element, 11);
    EXPECT_EQ(first.stages, 1u);
    EXPECT_EQ(first.found, 4);
    EXPECT_EQ(first.expected, 4);
    EXPECT_TRUE(first.significant);
    EXPECT_EQ(first.round, 1);
    // Every peak explained by sodium, none left to another element.
    ASSERT_EQ(result.peaks.size(), 4u);
    for (const auto& peak : result.peaks) EXPECT_EQ(peak.element, 11);
    // No other candidate is significant, since sodium already explains every peak.
    for (std::size_t i = 1; i < result.ranking.size(); ++i)
        EXPECT_FALSE(result.ranking[i].significant) << measure::RankingText(result);

    // Potassium's 500.03 is found, its strong 580.0 missing where nothing shows; calcium's
    // persistent 520.02 is found, its stronger 450.0 missing: both score below sodium, and a
    // calcium whose missing line were persistent would score lower still.
    const auto text = measure::RankingText(result);
    // The first RankingText row is tab-separated: rank, symbol, stage, found, expected, chance,
    // score with two decimals, and verdict.
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "1\tNa\tI\t4\t4\t" + measure::ChanceText(first.chance) + "\t" +
                  measure::FormatNumber(first.score, 2) + "\tpewne");

    // The copy: each table under Polish titles, the ranking with the round and the verdict, so
    // that the later candidates do not read as findings.
    ASSERT_GE(result.ranking.size(), 2u);
    // Both copies must have the same layout, with tab in the text form and comma in the CSV form.
    for (const char separator : {'\t', ','}) {
        SCOPED_TRACE(separator);
        const std::string copied = separator == '\t' ? measure::IdentificationText(result)
                                                     : measure::IdentificationCsv(result);
        std::vector<std::string> rows;
        // Splits the copied text into rows at each newline.
        for (std::size_t from = 0; from < copied.size();) {
            const std::size_t end = copied.find('\n', from);
            rows.push_back(copied.substr(from, end - from));
            from = end + 1;
        }
        // Builds the expected row by joining fields with the separator under test.
        const auto joined = [&](std::vector<std::string> fields) {
            std::string row;
            for (std::size_t i = 0; i < fields.size(); ++i)
                row += (i > 0 ? std::string(1, separator) : "") + fields[i];
            return row;
        };
        EXPECT_EQ(rows[0], joined({"Miejsce", "Pierwiastek", "Stopnie", "Znalezione linie",
                                   "Oczekiwane linie", "Szansa", "Wynik", "Runda", "Wniosek"}));
        // Row 1 ends with the round and the verdict: "1", the separator and "pewne" make the last
        // 7 characters.
        EXPECT_EQ(rows[1].substr(rows[1].size() - 7), joined({"1", "pewne"}));
        // The element as the window names it; the command line's ranking keeps the symbol.
        EXPECT_EQ(rows[1].rfind(joined({"1", "Sód (Na)", "I", ""}), 0), 0u) << rows[1];
        EXPECT_EQ(rows[2].rfind(joined({"2", ""}), 0), 0u) << rows[2];
        // The second-ranked candidate's row carries the not-found verdict.
        EXPECT_NE(rows[2].find(joined({"\xE2\x80\x94", "nie stwierdzono"})), std::string::npos)
            << rows[2];
        // Header plus one row per candidate come first, then an empty row, then the per-peak
        // table's header.
        const std::size_t gap = 1 + result.ranking.size();
        ASSERT_GT(rows.size(), gap + 1);
        EXPECT_EQ(rows[gap], "");
        EXPECT_EQ(rows[gap + 1], joined({"Pik [nm]", "Linia [nm]", "Pierwiastek", "Stopień",
                                         "Natężenie", "Odległość [nm]"}));
    }
}

// Two elements alike but for the mark on the line the spectrum lacks: the one whose missing line
// is persistent scores lower.
TEST(Identify, AMissingPersistentLineWeighsMore) {
    // Calcium and strontium have identical lines. The only difference is that strontium's 450.0 nm
    // line is persistent, and the spectrum shows no peak there.
    const testing_support::CatalogueFile catalogue({
        {"Ca", 1, 4500.0, 1000},
        {"Ca", 1, 5200.0, 900},
        {"Ca", 1, 6100.0, 800},
        {"Sr", 1, 4500.0, 1000, "P"},
        {"Sr", 1, 5200.0, 900},
        {"Sr", 1, 6100.0, 800},
    });
    measure::LineTable table;
    ASSERT_NO_FATAL_FAILURE(ReadTable(catalogue, table));
    const auto search =
        measure::FindPeaks(Profile({{520.0, 900.0}, {610.0, 800.0}}, 1.0, 0.1, 2.0, 9));
    ASSERT_EQ(search.peaks.size(), 2u);
    const auto result = measure::Identify(table, search);
    // Returns a copy of the element's row. If there is none, the test records a failure and goes
    // on with a default candidate.
    const auto find = [&](int element) {
        for (const auto& c : result.ranking)
            if (c.element == element) return c;
        ADD_FAILURE() << "no row for " << element;
        return measure::Candidate{};
    };
    const measure::Candidate calcium = find(20);
    const measure::Candidate strontium = find(38);
    EXPECT_EQ(calcium.found, 2);
    EXPECT_EQ(strontium.found, 2);
    EXPECT_EQ(calcium.expected, 3);
    // Same found and expected counts give the same chance. Only the score reflects the persistent
    // mark.
    EXPECT_DOUBLE_EQ(calcium.chance, strontium.chance);
    EXPECT_LT(strontium.score, calcium.score);
}

// ---------------------------------------------------------------------------------------------
// Declarations on a small made-up catalogue: a lamp, a look-alike whose weak lines coincide with
// the lamp's, a gas with lines of its own, and an element shown without its strongest line.

std::vector<testing_support::FixtureLine> LookAlikeLines() {
    return {
        // The lamp.
        {"Hg", 1, 4046.56, 1800},
        {"Hg", 1, 4077.83, 150},
        {"Hg", 1, 4358.33, 4000},
        {"Hg", 1, 4916.04, 80},
        {"Hg", 1, 5460.74, 1100},
        {"Hg", 1, 5769.60, 240},
        {"Hg", 1, 5790.66, 280},
        {"Hg", 1, 6907.46, 250},
        // The look-alike: its weak lines within a tenth of a nanometre of the lamp's, its
        // strong ones where the lamp has none.
        {"Cd", 1, 4358.90, 300},
        {"Cd", 1, 5461.20, 200},
        {"Cd", 1, 5790.10, 150},
        {"Cd", 1, 4046.90, 120},
        {"Cd", 1, 6438.47, 2000, "P"},
        {"Cd", 1, 5085.82, 1000},
        {"Cd", 1, 4799.91, 800},
        {"Cd", 1, 4678.15, 500},
        // A gas of many lines.
        {"Ne", 1, 5400.56, 6000},
        {"Ne", 1, 5852.49, 20000},
        {"Ne", 1, 6143.06, 10000},
        {"Ne", 1, 6266.50, 10000},
        {"Ne", 1, 6334.43, 10000},
        {"Ne", 1, 6402.25, 20000},
        {"Ne", 1, 6929.47, 15000},
        // An element of a few lines, the first its strongest.
        {"Sr", 1, 4607.33, 10000, "P"},
        {"Sr", 1, 4832.08, 3000},
        {"Sr", 1, 4962.26, 2000},
        {"Sr", 1, 6408.46, 2000},
        {"Sr", 1, 6550.24, 2500},
        {"Sr", 1, 6791.05, 2200},
    };
}

// Gaussian lines of the named elements of a fixture list, each element's strongest line at
// `weight` × 1000 (its lines in `drop`, nm, left out).
std::vector<std::pair<double, double>> FixtureEmissions(
    const std::vector<testing_support::FixtureLine>& lines,
    const std::vector<std::pair<std::string, double>>& elements,
    const std::vector<double>& drop = {}) {
    // For each named element, the peak height is 1000 × weight for its strongest line and
    // proportional for the rest. For example, Hg 404.656 gets 1000 × 1800 / 4000 = 450.
    std::vector<std::pair<double, double>> emissions;
    for (const auto& [symbol, weight] : elements) {
        double top = 0.0;
        for (const auto& line : lines)
            if (line.element == symbol) top = std::max(top, line.intensity);
        for (const auto& line : lines) {
            if (line.element != symbol) continue;
            const double nm = line.wavelength / 10.0;
            // Lines within 0.01 nm of a `drop` value are left out. For example, 460.733 removes
            // strontium's 4607.33.
            if (std::any_of(drop.begin(), drop.end(),
                            [&](double d) { return std::fabs(d - nm) < 0.01; }))
                continue;
            // Intensities are scaled by the strongest line of the same element, so weights compare
            // elements, not catalogue scales.
            emissions.emplace_back(nm, 1000.0 * weight * line.intensity / top);
        }
    }
    return emissions;
}

std::vector<std::string> DeclaredSymbols(const measure::Identification& result) {
    // Symbols of every row not judged Absent, sorted. Unlike DeclaredElements, duplicates are
    // kept.
    std::vector<std::string> symbols;
    for (const auto& c : result.ranking)
        if (c.verdict != measure::Verdict::Absent)
            symbols.push_back(measure::ElementSymbol(c.element));
    std::sort(symbols.begin(), symbols.end());
    return symbols;
}

// The declared elements by atomic number, each once, in order; every row of the ranking in
// words into `words`.
std::vector<int> DeclaredElements(const measure::Identification& result, std::string& words) {
    std::vector<int> declared;
    for (const auto& r : result.ranking) {
        if (r.verdict != measure::Verdict::Absent) declared.push_back(r.element);
        words += measure::DescribeCandidate(r) + "\n";
    }
    // Sorting before std::unique makes each atomic number appear once.
    std::sort(declared.begin(), declared.end());
    declared.erase(std::unique(declared.begin(), declared.end()), declared.end());
    return declared;
}

// Returns a pointer into result.ranking, valid only while `result` lives, or nullptr if the
// element has no row.
const measure::Candidate* RowOf(const measure::Identification& result, int element) {
    for (const auto& c : result.ranking)
        if (c.element == element) return &c;
    return nullptr;
}

TEST(Identify, DeclaresExactlyTheElementsShown) {
    const auto lines = LookAlikeLines();
    const testing_support::CatalogueFile catalogue(lines);
    measure::LineTable table;
    ASSERT_NO_FATAL_FAILURE(ReadTable(catalogue, table));
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, double>> shown;
        std::vector<double> drop;
        std::vector<std::string> declared;
    };
    const std::vector<Case> cases = {
        {"a lamp with a look-alike's weak lines on its own", {{"Hg", 1.0}}, {}, {"Hg"}},
        {"a mixture with a weak part", {{"Hg", 1.0}, {"Ne", 0.08}}, {}, {"Hg", "Ne"}},
        {"noise alone", {}, {}, {}},
        {"an element without its strongest line", {{"Sr", 1.0}}, {460.733}, {}},
        {"a lamp beside that element", {{"Hg", 1.0}, {"Sr", 0.5}}, {460.733}, {"Hg"}},
    };
    // The seed is incremented per run, so each of the ten spectra, five cases by two widths, has
    // its own noise.
    std::uint32_t seed = 301;
    for (const Case& c : cases) {
        for (const double fwhm : {0.3, 1.0}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(fwhm) + " nm");
            const auto spectrum =
                Profile(FixtureEmissions(lines, c.shown, c.drop), fwhm, fwhm / 5.0, 2.0, ++seed);
            measure::IdentifySettings settings;
            // A stated calibration error of 0.03 nm feeds the matching tolerance.
            settings.calibrationRms = 0.03;
            const auto result = measure::Identify(table, measure::FindPeaks(spectrum), settings);
            std::string ranking;
            for (const auto& r : result.ranking) ranking += measure::DescribeCandidate(r) + "\n";
            EXPECT_EQ(DeclaredSymbols(result), c.declared) << ranking;
            // The look-alike found its coinciding lines but is refused, its strongest missing.
            if (const auto* cd = RowOf(result, 48);
                cd && !c.shown.empty() && c.shown.front().first == "Hg") {
                EXPECT_EQ(cd->verdict, measure::Verdict::Absent);
            }
            // In the cases with a dropped line, strontium (38) must be refused and flagged as
            // missing its strongest line, with the wavelength named in the reason.
            if (!c.drop.empty()) {
                const auto* sr = RowOf(result, 38);
                ASSERT_NE(sr, nullptr) << ranking;
                EXPECT_EQ(sr->verdict, measure::Verdict::Absent);
                EXPECT_TRUE(sr->strongestMissing) << ranking;
                EXPECT_NE(sr->reason.find("brak najsilniejszej linii (460.73 nm)"),
                          std::string::npos)
                    << sr->reason;
            }
            // A declared element says how sure, and why.
            for (const auto& r : result.ranking) {
                if (r.verdict == measure::Verdict::Absent) continue;
                EXPECT_GT(r.round, 0);
                EXPECT_LE(r.corrected, settings.significance);
                EXPECT_NE(r.reason.find(" z "), std::string::npos) << r.reason;
            }
        }
    }
}

// The words of a declaration and of a refusal.
TEST(Identify, VerdictsInWords) {
    measure::Candidate c;
    c.element = 80;
    c.stages = 1;
    c.found = 7;
    c.expected = 8;
    c.verdict = measure::Verdict::Certain;
    // A declared candidate's description gives the verdict, then found of expected.
    EXPECT_EQ(measure::DescribeCandidate(c),
              "Rtęć (Hg I): pewne — 7 z 8 najsilniejszych linii, brak linii, które powinny być "
              "jaśniejsze");
    c.verdict = measure::Verdict::Absent;
    c.reason = "tylko jedna linia — to za mało";
    // A refused candidate with a reason shows the reason instead of the counts.
    EXPECT_EQ(measure::DescribeCandidate(c),
              "Rtęć (Hg I): nie stwierdzono — tylko jedna linia — to za mało");
    EXPECT_EQ(measure::VerdictText(measure::Verdict::Probable), "prawdopodobne");
}

// Typed lists: the light sources' prior, a value that is a blend, a list too short to decide.
TEST(Identify, TypedListsWithoutHeights) {
    auto lines = LookAlikeLines();
    // Sodium's D pair, 588.995 and 589.592 nm, with germanium II at 589.339 between them, so that
    // one typed value near 589.3 fits both elements.
    lines.insert(lines.end(), {
                                  {"Na", 1, 5889.95, 1000, "P"},
                                  {"Na", 1, 5895.92, 500, "P"},
                                  {"Na", 1, 5688.21, 300},
                                  {"Na", 1, 6160.75, 600},
                                  {"Ge", 2, 5893.39, 1000, "P"},
                                  {"Ge", 2, 6021.04, 1000},
                              });
    const testing_support::CatalogueFile catalogue(lines);
    struct Case {
        const char* name;
        const char* typed;
        bool prior;
        int first;  // atomic number ranked first
        std::vector<std::string> declared;
        bool tooShort;
    };
    // One or two values are too short to decide; five are not. The first-ranked element is still
    // expected even for short lists.
    const std::vector<Case> cases = {
        {"five neon lines", "640,2; 585,2; 692,9; 614,3; 540,1", true, 10, {"Ne"}, false},
        {"five neon lines, no prior",
         "640,2; 585,2; 692,9; 614,3; 540,1",
         false,
         10,
         {"Ne"},
         false},
        {"the sodium D pair as one value", "589,3", true, 11, {}, true},
        {"the lamp's lines", "404,7; 435,8; 546,1; 577,0; 579,1", true, 80, {"Hg"}, false},
        {"two values", "435,8; 546,1", true, 80, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto typed = measure::ParseWavelengthList(c.typed);
        ASSERT_TRUE(typed.Ok());
        const auto search = measure::TypedPeaks(typed.Value());
        // TypedRange gives at least 380–750 nm, and the table is read over that span.
        const auto [low, high] = measure::TypedRange(search);
        EXPECT_LE(low, 380.0);
        EXPECT_GE(high, 750.0);
        catalog::CatalogReader reader(catalogue.Path());
        state::ElementIndexArray index{};
        std::uint32_t size = 0;
        ASSERT_EQ(catalog::ScanCatalogue(reader, index, size, [] {}), catalog::ReadStatus::Ok);
        measure::LineTable table;
        ASSERT_EQ(measure::ReadLineTable(reader, index, low, high, table), catalog::ReadStatus::Ok);
        measure::IdentifySettings settings;
        // Each favoured entry pairs an atomic number with a stage mask: sodium, mercury and neon,
        // neutral.
        if (c.prior) settings.favoured = {{11, 1u}, {80, 1u}, {10, 1u}};
        const auto result = measure::Identify(table, search, settings);
        ASSERT_FALSE(result.ranking.empty());
        std::string ranking;
        for (const auto& r : result.ranking) ranking += measure::DescribeCandidate(r) + "\n";
        EXPECT_EQ(result.ranking.front().element, c.first) << ranking;
        EXPECT_EQ(DeclaredSymbols(result), c.declared) << ranking;
        EXPECT_EQ(result.tooShort, c.tooShort);
        if (c.tooShort) {
            ASSERT_FALSE(result.notes.empty());
            // rfind(…, 0) == 0 checks that the last note starts with the too-short message.
            EXPECT_EQ(result.notes.back().rfind("Lista jest za krótka, żeby rozstrzygnąć", 0), 0u);
            EXPECT_EQ(result.ranking.front().reason, "lista za krótka, żeby rozstrzygnąć");
        }
    }
}

// The prior is a stated choice: with it the favoured candidate needs less, without it none is
// favoured, and the typed value matches the blend of the D pair.
TEST(Identify, TheLightSourcesPriorWeighsTypedListsOnly) {
    const testing_support::CatalogueFile catalogue({
        {"Na", 1, 5889.95, 1000, "P"},
        {"Na", 1, 5895.92, 500, "P"},
        {"Na", 1, 5688.21, 300},
        {"Na", 1, 6160.75, 600},
        {"Ge", 2, 5893.39, 1000, "P"},
        {"Ge", 2, 6021.04, 1000},
        {"Ge", 2, 6484.18, 300},
        {"Ca", 1, 4226.73, 500},
        {"Ba", 1, 5535.48, 1000},
    });
    measure::LineTable table;
    {
        catalog::CatalogReader reader(catalogue.Path());
        state::ElementIndexArray index{};
        std::uint32_t size = 0;
        ASSERT_EQ(catalog::ScanCatalogue(reader, index, size, [] {}), catalog::ReadStatus::Ok);
        ASSERT_EQ(measure::ReadLineTable(reader, index, 380.0, 750.0, table),
                  catalog::ReadStatus::Ok);
    }
    const auto search = measure::TypedPeaks({589.3, 616.1, 568.8});
    measure::IdentifySettings with;
    with.favoured = {{11, 1u}};
    measure::IdentifySettings without;
    const auto favoured = measure::Identify(table, search, with);
    const auto plain = measure::Identify(table, search, without);
    const auto* na = RowOf(favoured, 11);
    const auto* naPlain = RowOf(plain, 11);
    ASSERT_TRUE(na && naPlain);
    EXPECT_EQ(na->found, 3);
    // The prior leaves the raw chance alone and lowers only the corrected figure.
    EXPECT_EQ(na->chance, naPlain->chance);
    EXPECT_LT(na->corrected, naPlain->corrected);
    EXPECT_EQ(favoured.ranking.front().element, 11);
    // The D pair typed as one value is matched as one blend: the peak takes the nearer line.
    const auto d = std::find_if(na->matches.begin(), na->matches.end(),
                                [](const measure::PeakMatch& m) { return m.peak == 589.3; });
    ASSERT_NE(d, na->matches.end());
    // 589.3 is 0.305 nm from 588.995 and 0.292 nm from 589.592, so the nearer line is 589.592.
    EXPECT_NEAR(d->line, 589.592, 0.001);
}

// A forest of peaks: the highest few thousand are held against the catalogue, said so; every
// peak keeps its row in the per-peak table.
TEST(Identify, AForestOfPeaksIsCapped) {
    const testing_support::CatalogueFile catalogue(LookAlikeLines());
    measure::LineTable table;
    ASSERT_NO_FATAL_FAILURE(ReadTable(catalogue, table));
    measure::PeakSearch search;
    std::mt19937 random(77);
    std::uniform_real_distribution<double> where(400.0, 700.0);
    std::uniform_real_distribution<double> height(1.0, 100.0);
    for (int i = 0; i < 50000; ++i)
        search.peaks.push_back({where(random), height(random), 0.02, false});
    std::sort(search.peaks.begin(), search.peaks.end(),
              [](const Peak& a, const Peak& b) { return a.wavelength < b.wavelength; });
    // The remaining search fields are filled by hand, since FindPeaks is not run: a flat zero
    // level across 400–700 nm, a threshold of 1 and a resolution of 0.02.
    search.x = {400.0, 700.0};
    search.level = {0.0, 0.0};
    search.threshold = 1.0;
    search.resolution = 0.02;
    measure::IdentifySettings settings;
    const auto result = measure::Identify(table, search, settings);
    // Only the 3000 highest peaks are held against the catalogue, as the note says, while all
    // 50000 keep a row.
    EXPECT_EQ(result.considered, settings.maxPeaks);
    EXPECT_EQ(result.peaks.size(), search.peaks.size());
    ASSERT_FALSE(result.notes.empty());
    EXPECT_EQ(result.notes.front(),
              "Widmo ma 50000 pików; rozpoznawanie wzięło pod uwagę 3000 najwyższych.");
    // Random peaks must not declare any element.
    EXPECT_TRUE(DeclaredSymbols(result).empty());
}

// ---------------------------------------------------------------------------------------------
// Lamps rendered from the full catalogue.

class FullCatalogueIdentify : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The table is allocated even without a catalogue, so TearDownTestSuite always has
        // something to delete and SetUp can dereference it.
        table_ = new measure::LineTable();
        if (testing_support::FullCatalogue().empty()) return;
        catalog::CatalogReader reader(testing_support::FullCatalogue());
        state::ElementIndexArray index{};
        std::uint32_t size = 0;
        // If the scan fails, the table stays empty and every test fails in SetUp's ASSERT.
        if (catalog::ScanCatalogue(reader, index, size, [] {}) != catalog::ReadStatus::Ok) return;
        reader.Close();
        testing_support::PixelAxis axis;
        // The range is the pixel axis's first and last wavelength shifted by kError, matching the
        // x values Calibrated produces.
        measure::ReadLineTable(reader, index, axis.Wavelength(0) + kError,
                               axis.Wavelength(axis.pixels - 1) + kError, *table_);
    }
    static void TearDownTestSuite() {
        delete table_;
        table_ = nullptr;
    }
    void SetUp() override {
        // Without a line list, every test of the suite is skipped before the table is touched.
        if (testing_support::FullCatalogue().empty()) GTEST_SKIP() << testing_support::kNoLineList;
        ASSERT_FALSE(table_->lines.empty());
    }

    // The rendered spectrum on the calibrated axis, off by the calibration error.
    static measure::Spectrum Calibrated(const testing_support::RenderedSpectrum& rendered) {
        measure::Spectrum spectrum;
        spectrum.unit = measure::AxisUnit::Nanometre;
        for (int p = 0; p < rendered.axis.pixels; ++p) {
            // Every wavelength is shifted by kError, as an imperfect calibration would shift it.
            spectrum.x.push_back(rendered.axis.Wavelength(p) + kError);
            spectrum.y.push_back(rendered.samples[static_cast<std::size_t>(p)]);
        }
        return spectrum;
    }

    static measure::Identification Run(const measure::Spectrum& spectrum, const char* name) {
        const auto search = measure::FindPeaks(spectrum);
        measure::IdentifySettings settings;
        // A stated calibration error of 0.05 nm, of the order of the 0.1 nm shift applied.
        settings.calibrationRms = 0.05;
        auto result = measure::Identify(*table_, search, settings);
        // Setting TARNEVIK_SHOW_IDENTIFY prints the peak count, the resolution, the first 8
        // ranking rows and the per-peak table.
        if (std::getenv("TARNEVIK_SHOW_IDENTIFY")) {
            std::cout << "== " << name << ": " << search.peaks.size() << " peaks, resolution "
                      << search.resolution << "\n"
                      << measure::RankingText(result, 8) << measure::PeakTableText(result);
        }
        return result;
    }

    // Calibration error in nm added to every wavelength of the rendered axis.
    static constexpr double kError = 0.1;
    static measure::LineTable* table_;
};

measure::LineTable* FullCatalogueIdentify::table_ = nullptr;

// The elements the mixture rounds named.
std::vector<int> Named(const measure::Identification& result) {
    // Elements named by a mixture round (round > 0), in ranking order.
    std::vector<int> named;
    for (const auto& c : result.ranking)
        if (c.round > 0) named.push_back(c.element);
    return named;
}

bool AmongFirst(const measure::Identification& result, int element, std::size_t count) {
    // True if `element` is within the first `count` rows of the ranking.
    for (std::size_t i = 0; i < result.ranking.size() && i < count; ++i)
        if (result.ranking[i].element == element) return true;
    return false;
}

// Lamps and mixtures declare exactly their elements. Sodium's lines in range are the D pair and
// weak ones: one line is too little to declare an element among hundreds of candidates, so
// sodium is ranked among the first but not declared.
TEST_F(FullCatalogueIdentify, LampsAndMixtures) {
    struct Case {
        const char* name;
        std::vector<int> elements;
        std::vector<double> weights;
        std::vector<int> declared;  // by atomic number
    };
    // Each case gives the elements rendered, their weights (empty means the default) and the
    // atomic numbers expected as declared. Sodium alone declares nothing.
    const std::vector<Case> cases = {
        {"wodór", {1}, {}, {1}},
        {"hel", {2}, {}, {2}},
        {"neon", {10}, {}, {10}},
        {"argon", {18}, {}, {18}},
        {"rtęć", {80}, {}, {80}},
        {"sód", {11}, {}, {}},
        {"krypton", {36}, {}, {36}},
        {"ksenon", {54}, {}, {54}},
        {"rtęć + argon", {80, 18}, {1.0, 0.3}, {18, 80}},
        {"sód + neon", {11, 10}, {1.0, 0.3}, {10}},
        {"wodór + hel", {1, 2}, {1.0, 1.0}, {1, 2}},
    };
    std::uint32_t seed = 11;
    // Each case is rendered at 1 and 3 nm fwhm, with a new seed each time.
    for (const double fwhm : {1.0, 3.0}) {
        for (const Case& c : cases) {
            const std::string name = std::string(c.name) + ", " + std::to_string(fwhm) + " nm";
            SCOPED_TRACE(name);
            const auto lines = testing_support::CatalogueEmissions(
                testing_support::FullCatalogue(), c.elements, 370.0, 730.0, c.weights);
            const auto rendered = testing_support::Render(lines, fwhm, ++seed);
            const auto result = Run(Calibrated(rendered), name.c_str());
            ASSERT_FALSE(result.ranking.empty());
            std::string ranking;
            const std::vector<int> declared = DeclaredElements(result, ranking);
            EXPECT_EQ(declared, c.declared) << ranking;
            if (c.elements.size() == 1) {
                EXPECT_EQ(result.ranking.front().element, c.elements[0]);
                // Stage mask 1 is neutral only; 3 is neutral and singly ionised together.
                EXPECT_TRUE(result.ranking.front().stages == 1u ||
                            result.ranking.front().stages == 3u)
                    << measure::StageText(result.ranking.front().stages);
                continue;
            }
            const auto named = Named(result);
            // In mixtures, every rendered element ranks among the first three, and every declared
            // one is named by a round.
            for (const int element : c.elements)
                EXPECT_TRUE(AmongFirst(result, element, 3)) << element;
            for (const int element : c.declared)
                EXPECT_NE(std::find(named.begin(), named.end(), element), named.end()) << element;
        }
    }
}

TEST_F(FullCatalogueIdentify, AFluorescentLampIsMercuryAndItsBandsNoElement) {
    const auto lines =
        testing_support::CatalogueEmissions(testing_support::FullCatalogue(), {80}, 370.0, 730.0);
    for (const double fwhm : {1.0, 3.0}) {
        SCOPED_TRACE(fwhm);
        auto rendered = testing_support::Render(lines, fwhm, 21);
        // The three phosphors: broad bands under the mercury lines.
        struct Band {
            double nm, width, height;
        };
        const std::vector<Band> bands = {
            {487.0, 20.0, 250.0}, {542.0, 12.0, 400.0}, {611.0, 10.0, 500.0}};
        // With mercury=false, the rendered lines are subtracted via Model, leaving ground 20 plus
        // noise. Subtracting kError returns x to the true wavelength before the bands are added.
        const auto withBands = [&](bool mercury) {
            measure::Spectrum spectrum = Calibrated(rendered);
            for (std::size_t i = 0; i < spectrum.Size(); ++i) {
                if (!mercury)
                    spectrum.y[i] = 20.0 + (spectrum.y[i] - rendered.Model(spectrum.x[i] - kError));
                for (const Band& b : bands) {
                    const double d = (spectrum.x[i] - kError - b.nm) / (b.width / 2.354820045);
                    spectrum.y[i] += b.height * std::exp(-0.5 * d * d);
                }
            }
            return spectrum;
        };
        const auto lamp = Run(withBands(true), "świetlówka");
        ASSERT_FALSE(lamp.ranking.empty());
        EXPECT_EQ(lamp.ranking.front().element, 80);
        // Mercury is named in the first round despite the bands under its lines.
        EXPECT_EQ(lamp.ranking.front().round, 1);
        const auto alone = Run(withBands(false), "same pasma");
        // The bands alone name no element and leave no significant candidate.
        EXPECT_TRUE(Named(alone).empty());
        for (const auto& c : alone.ranking) EXPECT_FALSE(c.significant) << c.element;
    }
}

TEST_F(FullCatalogueIdentify, TheFiveMercuryLinesTyped) {
    const auto typed = measure::ParseWavelengthList("404.7; 435.8; 546.1; 577.0; 579.1");
    ASSERT_TRUE(typed.Ok());
    const auto search = measure::TypedPeaks(typed.Value());
    // A copy of the shared table is used, so the test cannot alter the suite's table.
    measure::LineTable table = *table_;
    const auto result = measure::Identify(table, search);
    ASSERT_FALSE(result.ranking.empty());
    EXPECT_EQ(result.ranking.front().element, 80);
    EXPECT_EQ(result.ranking.front().found, 5);
    EXPECT_EQ(result.ranking.front().round, 1);
    if (std::getenv("TARNEVIK_SHOW_IDENTIFY"))
        std::cout << measure::RankingText(result, 8) << measure::PeakTableText(result);
}

// Arcs of noble gases, their neutral and singly ionised lines both, scattered in intensity:
// exactly the gases are declared, no element that is not there (an arc of xenon is not xenon and
// barium, an arc of four gases not the four and iron III).
TEST_F(FullCatalogueIdentify, ArcsDeclareTheirGasesAndNothingElse) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, double>> gases;  // atomic number, weight
    };
    const std::vector<Case> cases = {
        {"ksenon", {{54, 1.0}}},
        {"neon, argon, krypton, ksenon", {{10, 1.0}, {18, 0.6}, {36, 0.5}, {54, 0.6}}},
    };
    std::uint32_t seed = 900;
    for (const Case& c : cases) {
        for (const double fwhm : {0.4, 1.0}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(fwhm) + " nm");
            std::mt19937 random(++seed);
            // Lognormal scatter with a median of 1 and a log deviation of 0.3 multiplies each
            // line's height.
            std::lognormal_distribution<double> scatter(0.0, 0.3);
            std::vector<testing_support::Emission> emissions;
            std::vector<int> truth;
            for (const auto& [element, weight] : c.gases) {
                truth.push_back(element);
                // Neutral and singly ionised lines are each scaled to their own strongest line,
                // with the ionised ones at half weight.
                for (const int stage : {1, 2}) {
                    double top = 0.0;
                    for (const auto& line : table_->lines)
                        if (line.element == element && line.stage == stage)
                            top = std::max(top, line.intensity);
                    for (const auto& line : table_->lines)
                        if (line.element == element && line.stage == stage)
                            emissions.push_back(
                                {line.wavelength, weight * (stage == 1 ? 1.0 : 0.5) *
                                                      line.intensity / top * scatter(random)});
                }
            }
            std::sort(truth.begin(), truth.end());
            const auto rendered = testing_support::Render(emissions, fwhm, ++seed);
            const auto result = Run(Calibrated(rendered), c.name);
            std::string ranking;
            const std::vector<int> declared = DeclaredElements(result, ranking);
            // Exactly the rendered gases must be declared.
            EXPECT_EQ(declared, truth) << ranking;
        }
    }
}

// A pupil's readings from a hand spectroscope: five neon lines are neon; the unresolved D pair
// alone is sodium first, but one value is too short to decide.
TEST_F(FullCatalogueIdentify, TypedListsOfAPupil) {
    catalog::CatalogReader reader(testing_support::FullCatalogue());
    state::ElementIndexArray index{};
    std::uint32_t size = 0;
    ASSERT_EQ(catalog::ScanCatalogue(reader, index, size, [] {}), catalog::ReadStatus::Ok);
    // The scanned index is kept for reading one table per typed list.
    reader.Close();
    struct Case {
        const char* typed;
        bool prior;
        int first;
        std::vector<int> declared;
    };
    for (const Case& c : {Case{"640,2; 585,2; 703,2; 692,9; 540,1", true, 10, {10}},
                          Case{"640,2; 585,2; 703,2; 692,9; 540,1", false, 10, {10}},
                          Case{"589,3", true, 11, {}}, Case{"656,3; 486,1; 434,0", true, 1, {1}}}) {
        SCOPED_TRACE(std::string(c.typed) + (c.prior ? ", prior" : ", no prior"));
        const auto typed = measure::ParseWavelengthList(c.typed);
        ASSERT_TRUE(typed.Ok());
        const auto search = measure::TypedPeaks(typed.Value());
        const auto [low, high] = measure::TypedRange(search);
        measure::LineTable table;
        ASSERT_EQ(measure::ReadLineTable(reader, index, low, high, table), catalog::ReadStatus::Ok);
        measure::IdentifySettings settings;
        // The prior comes from the light sources' stage list.
        if (c.prior) settings.favoured = view::LightSourceStages();
        const auto result = measure::Identify(table, search, settings);
        ASSERT_FALSE(result.ranking.empty());
        std::string ranking;
        std::vector<int> declared;
        for (std::size_t i = 0; i < result.ranking.size(); ++i) {
            const auto& r = result.ranking[i];
            if (r.verdict != measure::Verdict::Absent) declared.push_back(r.element);
            // Only the first six rows are described, to keep the failure message short.
            if (i < 6) ranking += measure::DescribeCandidate(r) + "\n";
        }
        EXPECT_EQ(result.ranking.front().element, c.first) << ranking;
        EXPECT_EQ(declared, c.declared) << ranking;
    }
}

TEST_F(FullCatalogueIdentify, PureNoiseNamesNothing) {
    for (const std::uint32_t seed : {5u, 6u, 7u}) {
        SCOPED_TRACE(seed);
        // Render with no lines gives ground and noise only. Three seeds check that none of them
        // names an element.
        const auto rendered = testing_support::Render({}, 1.0, seed);
        const auto result = Run(Calibrated(rendered), "szum");
        EXPECT_TRUE(Named(result).empty());
        for (const auto& c : result.ranking) EXPECT_FALSE(c.significant) << c.element;
    }
}

}  // namespace
