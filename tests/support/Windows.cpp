/*
 * Builds the program's windows for tests the way start-up wires them, and points the global window
 * pointers at them. It also switches the current folder for as long as a catalogue-backed program
 * lives.
 */
#include "support/Windows.h"

#include <QDir>

#include "app/WindowCommands.h"

namespace testing_support {

ProgramWindows::ProgramWindows(bool scan) {
    main = std::make_unique<TGlownaForma>();
    GlownaForma = main.get();
    app::AddWindowCommands(*main);
    about = std::make_unique<TOProgramie>();
    OProgramie = about.get();
    options = std::make_unique<TOpcjeForm>();
    OpcjeForm = options.get();
    main->UseDialogs(*options, *about);
    if (scan) main->ScanCatalogue({});
    main->setEnabled(true);
}

// The main window goes first, before the dialogs it was handed through UseDialogs.
ProgramWindows::~ProgramWindows() {
    main.reset();
    options.reset();
    about.reset();
}

ProgramOnCatalogue::CurrentFolder::CurrentFolder(const std::string& folder)
    : previous(QDir::currentPath()) {
    QDir::setCurrent(QString::fromStdString(folder));
}

ProgramOnCatalogue::CurrentFolder::~CurrentFolder() { QDir::setCurrent(previous); }

ProgramOnCatalogue::ProgramOnCatalogue(const std::string& folder) : folder_(folder) {}

}  // namespace testing_support
