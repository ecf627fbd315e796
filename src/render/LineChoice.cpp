/*
 * Implements the two-pass line choice. Learn records each stage's strongest intensity over every
 * record and, for the absorbing choice, the lines that are shown. Finish reduces those shown
 * lines, among those strong enough, to each stage's strongest shown intensity and whether it has a
 * persistent line. Keeps then decides each record. Finish must follow the last Learn, because the
 * percent test needs the final strongest_.
 */
#include "render/LineChoice.h"

#include <cmath>

namespace render {

double ChoiceIntensity(const catalog::TCatalogRecord& record) {
    const double intensity = record.Intensity();
    // NaN, infinite, zero and negative intensities all compare as 0, so such a line passes the
    // percent test only while its stage's strongest is also 0.
    return std::isfinite(intensity) && intensity > 0.0 ? intensity : 0.0;
}

TLineChoiceFilter::TLineChoiceFilter(const TLineChoice& choice, const TStageSelection& stages,
                                     const TAxisView& view, bool angstroms, std::int32_t elementNo)
    : choice_(choice), stages_(stages), view_(view), angstroms_(angstroms), elementNo_(elementNo) {}

int TLineChoiceFilter::StageIndex(char stage) {
    // For example, '3' gives 2. Any other character gives -1, which Learn skips and Keeps rejects.
    return stage >= '1' && stage <= '5' ? stage - '1' : -1;
}

bool TLineChoiceFilter::StrongEnough(int stage, double intensity) const {
    if (choice_.StrongerThanPercent <= 0) return true;
    const double strongest = strongest_[static_cast<std::size_t>(stage)];
    // With a strongest of 200 and a percentage of 10, the threshold is 20, so a line of exactly 20
    // is kept.
    return intensity >= strongest * choice_.StrongerThanPercent / 100.0;
}

void TLineChoiceFilter::Learn(const catalog::TCatalogRecord& record) {
    const int stage = StageIndex(record.Stage());
    if (stage < 0) return;
    double& strongest = strongest_[static_cast<std::size_t>(stage)];
    const double intensity = ChoiceIntensity(record);
    if (intensity > strongest) strongest = intensity;
    // The percent test waits for Finish, since strongest_ may still grow while records are being
    // learnt.
    if (choice_.AbsorbingOnly && ShownLine(record, stages_, view_, angstroms_))
        shown_.push_back({stage, intensity, record.Persistent()});
}

void TLineChoiceFilter::Finish() {
    for (const TShown& line : shown_) {
        // A weak persistent line is dropped here, so it cannot restrict its stage to persistent
        // lines.
        if (!StrongEnough(line.Stage, line.Intensity)) continue;
        const auto i = static_cast<std::size_t>(line.Stage);
        if (line.Persistent) persistentShown_[i] = true;
        if (line.Intensity > strongestShown_[i]) strongestShown_[i] = line.Intensity;
    }
    shown_.clear();
    shown_.shrink_to_fit();
}

bool TLineChoiceFilter::Keeps(const catalog::TCatalogRecord& record) const {
    const int stage = StageIndex(record.Stage());
    if (stage < 0 || !stages_.Keeps(record.Stage())) return false;
    const double intensity = ChoiceIntensity(record);
    if (!StrongEnough(stage, intensity)) return false;
    if (!choice_.AbsorbingOnly) return true;
    if (choice_.ByLevels()) {
        const catalog::TLineLevels* levels =
            choice_.Levels->Find(elementNo_, record.Stage(), record.Wavelength());
        return levels && catalog::AbsorbsFromLevel(*levels, choice_.LowerLevelUpToEv);
    }
    const auto i = static_cast<std::size_t>(stage);
    // Once a stage shows a persistent line, only persistent lines are kept, whatever their
    // intensity.
    if (persistentShown_[i]) return record.Persistent();
    // With a strongest shown line of 80, lines of 40 or more are kept.
    return intensity >= strongestShown_[i] * kAbsorbingShareInView;
}

bool TLineChoiceFilter::LacksLevels(const catalog::TCatalogRecord& record) const {
    return choice_.ByLevels() &&
           !choice_.Levels->Find(elementNo_, record.Stage(), record.Wavelength());
}

}  // namespace render
