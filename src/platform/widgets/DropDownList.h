#pragma once

class QComboBox;

namespace platform {

// Makes a non-editable combo box open as a list of at most `rows` rows under the box, as the
// classic drop-down list does. Some styles (Fusion among them) otherwise open such a list as a
// menu over the box, as tall as the screen allows, whatever the box's maxVisibleItems says.
void SetDropDownRows(QComboBox* combo, int rows);

}  // namespace platform
