#pragma once

#include <memory>

#include "ui/about/OProgramie.h"
#include "ui/main/GlownaForma.h"
#include "ui/options/OpcjeForm.h"

namespace testing_support {

// The main window with the About window and the options dialog it talks to, as start-up leaves
// them, without the splash window. The windows are reachable through their global pointers.
struct ProgramWindows {
    // With `scan`, the element index is built from catalog.dat in the current folder.
    explicit ProgramWindows(bool scan = false);
    ~ProgramWindows();

    std::unique_ptr<TGlownaForma> main;
    std::unique_ptr<TOProgramie> about;
    std::unique_ptr<TOpcjeForm> options;
};

}  // namespace testing_support
