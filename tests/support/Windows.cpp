#include "support/Windows.h"

namespace testing_support {

ProgramWindows::ProgramWindows(bool scan) {
    main = std::make_unique<TGlownaForma>();
    GlownaForma = main.get();
    about = std::make_unique<TOProgramie>();
    OProgramie = about.get();
    options = std::make_unique<TOpcjeForm>();
    OpcjeForm = options.get();
    if (scan) main->ScanCatalogue({});
    main->setEnabled(true);
}

ProgramWindows::~ProgramWindows() {
    main.reset();
    options.reset();
    about.reset();
}

}  // namespace testing_support
