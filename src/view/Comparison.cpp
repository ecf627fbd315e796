/*
 * Works out where each strip and its label sit in a stack of spectra, joins the strips' full
 * extents into one range, and builds each strip's label and the status line. All four are plain
 * arithmetic and text over data passed in, with no state kept between calls.
 */
#include "view/Comparison.h"

#include <QStringList>

#include "view/LineSearch.h"

namespace view {

render::TBand TStackLayout::StripBand(int strip) const {
    // Each strip's band starts right below its label row: strip 1 has LabelTop 56, so its band is
    // {72, 112}.
    const int top = LabelTop(strip) + kLabelHeight;
    return {top, top + kStripHeight};
}

render::TBand TStackLayout::ScaleBand() const {
    // The scale starts right below the last strip: with 3 strips its band is {168, 200}.
    const int top = Strips * kPitch;
    return {top, top + kScaleHeight};
}

int TStackLayout::StripAt(int y) const {
    if (y < 0 || y >= Strips * kPitch) return -1;
    const int strip = y / kPitch;
    // The row's offset within its pitch tells label from strip: y = 60 gives strip 1 at offset 4,
    // below 16, so -1; y = 80 gives offset 24, so strip 1.
    return y - LabelTop(strip) >= kLabelHeight ? strip : -1;
}

TRange UnionOfExtents(const std::vector<render::TExtent>& extents) {
    TRange range;
    bool any = false;
    for (const render::TExtent& extent : extents) {
        if (!(extent.FullLo < extent.FullHi)) continue;
        // The flag makes the first usable extent set both ends, so a default TRange never takes
        // part in the minimum or maximum.
        if (!any || extent.FullLo < range.Lo) range.Lo = extent.FullLo;
        if (!any || extent.FullHi > range.Hi) range.Hi = extent.FullHi;
        any = true;
    }
    // The fallback runs only when no extent was usable, so a stack whose elements have no lines
    // still gets the first extent's values.
    if (!any && !extents.empty()) range = {extents.front().FullLo, extents.front().FullHi};
    return range;
}

QString StripLabel(int atomicNumber, const render::TStageSelection& stages) {
    QStringList parts{ElementText(atomicNumber)};
    for (std::size_t i = 0; i < stages.Ticked.size(); ++i) {
        // Entry i of Ticked stands for stage character '1' + i.
        if (stages.Ticked[i]) parts << StageNumeral(static_cast<char>('1' + i));
    }
    if (parts.size() == 1) parts << QString::fromUtf8("—");
    return parts.join(QLatin1Char(' '));
}

QString StackStatusText(const std::vector<TStripOutcome>& strips) {
    QStringList unticked, empty;
    for (const TStripOutcome& strip : strips) {
        // A strip with no ticked stage is reported only as unticked, even though it also shows no
        // lines.
        if (!strip.AnyStage) {
            unticked << ElementText(strip.ElementNo);
        } else if (!strip.AnyLines) {
            empty << ElementText(strip.ElementNo);
        }
    }
    QStringList parts;
    if (!unticked.isEmpty()) {
        parts << QString::fromUtf8("Nie zaznaczono żadnego stopnia jonizacji: ") +
                     unticked.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    if (!empty.isEmpty()) {
        parts << QString::fromUtf8("Brak linii do wyświetlenia w tym zakresie: ") +
                     empty.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    return parts.isEmpty() ? QStringLiteral("OK.") : parts.join(QLatin1Char(' '));
}

}  // namespace view
