#pragma once

#include <array>
#include <vector>

#include "catalog/Levels.h"
#include "catalog/Record.h"
#include "render/Mapping.h"
#include "render/Spectrum.h"

// Which of an element's shown lines a picture takes, beyond the one rule of ShownLine: the
// strong lines only, as a hand spectroscope shows them, and the lines a cool gas in front of a
// hotter source absorbs. Both need to know the element's lines first, so a picture with a choice
// reads the element twice: Learn on every record, Finish, then Keeps on every record.
namespace render {

// The share of the strongest line in view (of one stage) that an absorbing line must reach where
// the stage has no persistent line in view.
constexpr double kAbsorbingShareInView = 0.5;

struct TLineChoice {
    // 0: every line. Otherwise a line is kept when its intensity is at least this percentage of
    // the strongest line of its element and stage in the whole catalogue.
    int StrongerThanPercent = 0;
    // Only the lines a gas in front of a hotter source absorbs strongly, approximated: of every
    // ticked stage its persistent lines in view, and where the stage has none in view its lines
    // in view of at least kAbsorbingShareInView of the strongest of them.
    bool AbsorbingOnly = false;
    // With AbsorbingOnly and a level table: the lines whose lower level lies at most
    // LowerLevelUpToEv above the ground level (0: the ground level itself), as a gas at rest
    // absorbs; lines the table has no levels for are left out. Negative, or without a table: the
    // approximation above. The table is the caller's and outlives the picture.
    const catalog::TLevelTable* Levels = nullptr;
    double LowerLevelUpToEv = -1.0;

    bool ByLevels() const { return AbsorbingOnly && Levels && LowerLevelUpToEv >= 0.0; }
    bool Any() const { return StrongerThanPercent > 0 || AbsorbingOnly; }
};

// The choice for one element picture.
class TLineChoiceFilter {
public:
    TLineChoiceFilter(const TLineChoice& choice, const TStageSelection& stages,
                      const TAxisView& view, bool angstroms, std::int32_t elementNo = 0);

    // The first pass: every record of the element, in any order.
    void Learn(const catalog::TCatalogRecord& record);
    // After the first pass.
    void Finish();
    // The second pass: whether the picture takes the record's line; never a line of a stage not
    // ticked (ShownLine still decides whether it lies in the view).
    bool Keeps(const catalog::TCatalogRecord& record) const;
    // Whether the choice goes by levels and the table has none for the record's line.
    bool LacksLevels(const catalog::TCatalogRecord& record) const;

private:
    // 0..4 for a stage '1'..'5', -1 otherwise.
    static int StageIndex(char stage);
    bool StrongEnough(int stage, double intensity) const;

    TLineChoice choice_;
    TStageSelection stages_;
    TAxisView view_;
    bool angstroms_;
    std::int32_t elementNo_;
    std::array<double, 5> strongest_{};  // of each stage, whole catalogue
    // The lines in the picture, learnt for the absorbing choice.
    struct TShown {
        int Stage = 0;
        double Intensity = 0.0;
        bool Persistent = false;
    };
    std::vector<TShown> shown_;
    std::array<double, 5> strongestShown_{};  // of each stage, shown and strong enough
    std::array<bool, 5> persistentShown_{};   // a persistent line shown and strong enough
};

// The intensity a line is compared by: the intensity field, 0 when it is not a positive number.
double ChoiceIntensity(const catalog::TCatalogRecord& record);

}  // namespace render
