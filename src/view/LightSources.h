#pragma once

#include <array>
#include <vector>

#include "measure/Identify.h"

// The light sources of a classroom, as strips of the comparison: what a pupil sees through a
// hand spectroscope pointed at each. A source is only strips (element, stages and a note for the
// strip's label) and the picture's mode; the user may change or remove the strips after.
namespace view {

struct TSourceStrip {
    int Element = 1;               // atomic number
    std::array<bool, 5> Stages{};  // stages I .. V ticked
    const char* Note = "";         // after the strip's label (UTF-8), empty for none
};

struct TLightSource {
    const char* Name = "";        // the menu's text (UTF-8)
    const char* ObjectName = "";  // the menu item's object name, for tests and scripts
    bool Absorption = false;      // shown as dark lines on the rainbow
    std::vector<TSourceStrip> Strips;
    // Only lines of at least this share (%) of their stage's strongest are drawn (0: every line):
    // a neon tube glows orange-red from its strong lines, not blue from a multitude of weak ones.
    int StrongerThanPercent = 0;
};

// The sources in the order of the menu: the fluorescent tube, the low-pressure sodium lamp, the
// neon sign, the discharge tubes of hydrogen, helium, neon, argon, krypton, xenon and mercury,
// and the Sun.
const std::vector<TLightSource>& LightSources();

// The elements and stages of every source's strips: what a pupil most likely looks at, the
// identification's prior for a typed list.
std::vector<measure::FavouredStages> LightSourceStages();

}  // namespace view
