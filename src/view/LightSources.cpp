/*
 * Holds the classroom menu's fixed table of light sources, built once on first call as a
 * function-local static, and derives from it the favoured element stages for identification.
 * LightSourceStages walks every strip of every source. It turns each strip's five stage ticks into
 * a bit mask and merges strips of the same element by OR, so each element appears once, in order
 * of first appearance.
 */
#include "view/LightSources.h"

#include <algorithm>

namespace view {

namespace {

constexpr std::array<bool, 5> kNeutral{true, false, false, false, false};
constexpr std::array<bool, 5> kNeutralAndIon{true, true, false, false, false};
constexpr std::array<bool, 5> kIon{false, true, false, false, false};
// Neon I's red and orange lines, the strongest of its stage, at 20 % and more; its many blue
// lines are weaker.
constexpr int kNeonStrongLines = 20;

}  // namespace

const std::vector<TLightSource>& LightSources() {
    // Each entry gives the name, object name, absorption flag and strips, then an optional percent
    // that defaults to 0. Only the Sun is an absorption source.
    static const std::vector<TLightSource> sources = {
        {"Świetlówka",
         "ZrodloSwietlowka",
         false,
         {{80, kNeutral, "świetlówka, bez szerokich pasm luminoforu (nie są rysowane)"},
          {18, kNeutral, "świetlówka (gaz wypełniający)"}}},
        {"Niskoprężna lampa sodowa (uliczna)",
         "ZrodloLampaSodowa",
         false,
         {{11, kNeutral, "lampa sodowa"}, {10, kNeutral, "lampa sodowa (gaz zapłonowy)"}}},
        {"Neon reklamowy",
         "ZrodloNeon",
         false,
         {{10, kNeutral, "neon reklamowy, linie silne"}},
         kNeonStrongLines},
        {"Rurka wyładowcza: wodór", "ZrodloRurkaH", false, {{1, kNeutral, "rurka wyładowcza"}}},
        {"Rurka wyładowcza: hel", "ZrodloRurkaHe", false, {{2, kNeutral, "rurka wyładowcza"}}},
        {"Rurka wyładowcza: neon",
         "ZrodloRurkaNe",
         false,
         {{10, kNeutral, "rurka wyładowcza, linie silne"}},
         kNeonStrongLines},
        {"Rurka wyładowcza: argon",
         "ZrodloRurkaAr",
         false,
         {{18, kNeutralAndIon, "rurka wyładowcza"}}},
        {"Rurka wyładowcza: krypton",
         "ZrodloRurkaKr",
         false,
         {{36, kNeutralAndIon, "rurka wyładowcza"}}},
        {"Rurka wyładowcza: ksenon",
         "ZrodloRurkaXe",
         false,
         {{54, kNeutralAndIon, "rurka wyładowcza"}}},
        {"Rurka wyładowcza: rtęć", "ZrodloRurkaHg", false, {{80, kNeutral, "rurka wyładowcza"}}},
        {"Słońce",
         "ZrodloSlonce",
         true,
         {{1, kNeutral, "Słońce, linie C, F, G′, h"},
          {11, kNeutral, "Słońce, linie D1, D2"},
          {12, kNeutral, "Słońce, linie b1, b2, b4"},
          {20, kIon, "Słońce, linie H, K"}}},
    };
    return sources;
}

std::vector<measure::FavouredStages> LightSourceStages() {
    std::vector<measure::FavouredStages> stages;
    for (const TLightSource& source : LightSources()) {
        for (const TSourceStrip& strip : source.Strips) {
            unsigned mask = 0;
            for (std::size_t s = 0; s < strip.Stages.size(); ++s)
                if (strip.Stages[s]) mask |= 1u << s;
            const auto same = std::find_if(
                stages.begin(), stages.end(),
                [&](const measure::FavouredStages& f) { return f.element == strip.Element; });
            // An element met again adds its stages to the earlier entry. For example, argon (18)
            // from the fluorescent tube (mask 1) and from its discharge tube (mask 3) ends as one
            // entry with mask 3.
            if (same != stages.end()) {
                same->stages |= mask;
            } else {
                stages.push_back({strip.Element, mask});
            }
        }
    }
    return stages;
}

}  // namespace view
