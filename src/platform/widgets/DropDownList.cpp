#include "platform/widgets/DropDownList.h"

#include <QComboBox>
#include <QProxyStyle>

namespace platform {
namespace {

// The combo box's style, except that the list opens below the box and keeps its row count.
class DropDownListStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

void SetDropDownRows(QComboBox* combo, int rows) {
    auto* style = new DropDownListStyle;
    style->setParent(combo);
    combo->setStyle(style);
    combo->setMaxVisibleItems(rows);
}

}  // namespace platform
