// The line inspector: what lies under the pointer, in the status line and the description box.
#include "platform/widgets/DescriptionLabel.h"
#include "render/Mapping.h"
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

    ExtendSelectionMark(x);
}
