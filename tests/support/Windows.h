#pragma once

#include <QString>
#include <memory>
#include <string>

#include "support/Hooks.h"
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

// The program's windows on a test catalogue, with the platform hooked: while the object lives the
// current folder is the catalogue's, and the element index is built from it.
class ProgramOnCatalogue {
    // Entered before the windows are made and left after they are gone.
    struct CurrentFolder {
        explicit CurrentFolder(const std::string& folder);
        ~CurrentFolder();
        QString previous;
    } folder_;

public:
    explicit ProgramOnCatalogue(const std::string& folder);

    PlatformHooks hooks;
    ProgramWindows windows{true};
};

}  // namespace testing_support
