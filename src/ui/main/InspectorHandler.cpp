// The line inspector: what lies under the pointer, in the status line and the description box.
#include "platform/widgets/DescriptionLabel.h"
#include "render/Mapping.h"
#include "ui/NavigatedView.h"
#include "ui/main/GlownaForma.h"
#include "view/Inspector.h"

static_assert(TGlownaForma::kClientWidth <= state::kColumnCount,
              "every column of the drawing area has its entry in the column table");

void TGlownaForma::FormMouseMove(int x, int) {
    if (x <= 0 || x >= ClientWidth()) return;
    StopAnimation();

    const QString unit = QString::fromStdString(State.UnitSuffix);
    SetStatusText(view::PointerText(render::PointerWavelength(AxisView(), x), unit));

    // The column table holds the lines of the last element picture; over the rainbow it would
    // describe lines that are not shown, so the box then keeps its invitation.
    const state::TLinia& column = State.Columns[x];
    if (State.SpectrumMode && view::HoldsLines(column)) {
        RxLabel1->setText(view::LineDescription(column, unit));
    }

    // A selection being dragged follows the pointer.
    navigation_->FollowSelection(x, ClientWidth(), SelectionMarkRow());
}

void TGlownaForma::DescribeLineAt(double wavelength) {
    const render::TAxisView view = AxisView();
    // Only a picture drawn for this view has its lines in the column table.
    const render::TAxisView& drawn = shownPicture_.View;
    if (!State.SpectrumMode || drawn.ViewLo != view.ViewLo || drawn.ViewHi != view.ViewHi ||
        drawn.LogScale != view.LogScale || drawn.LogKind != view.LogKind) {
        return;
    }
    const int x = render::LineColumn(view, render::PxPerUnit(view), wavelength);
    // The line's own column; the next ones only should the wavelength round the other way.
    for (const long long step : {0LL, -1LL, 1LL}) {
        const long long column = x + step;
        if (column <= 0 || column >= ClientWidth()) continue;
        const state::TLinia& lines = State.Columns[static_cast<std::size_t>(column)];
        if (!view::HoldsLines(lines)) continue;
        RxLabel1->setText(view::LineDescription(lines, QString::fromStdString(State.UnitSuffix)));
        return;
    }
}
