#pragma once

class QWidget;

namespace platform {

// What the program's small classic controls (the picture buttons, the repeating button, the
// lever switch) set first: the descriptions for assistive tools, the program's font, no focus of
// their own, and a plain widget's roles and size policy, which their faces and places were made
// for.
void SetUpPlainControl(QWidget* control);

}  // namespace platform
