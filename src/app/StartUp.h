#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Splash.h"
#include "ui/about/OProgramie.h"
#include "ui/main/GlownaForma.h"
#include "ui/options/OpcjeForm.h"

namespace app {

// The program's four windows, created once and kept until the end.
struct ProgramWindows {
    std::unique_ptr<TGlownaForma> main;
    std::unique_ptr<TOProgramie> about;
    std::unique_ptr<TOpcjeForm> options;
    std::unique_ptr<TSplashForm> splash;
    // Object names in the order the windows were created.
    QStringList creationOrder;
};

// The program's data folder (catalogue and help) for a program in `applicationDir`: the installed
// <prefix>/share/tarnevik beside <prefix>/bin, or its copy in the build tree, which has the same
// shape.
QString DataFolder(const QString& applicationDir);
// The help's contents page in the data folder.
QString HelpFilePath(const QString& applicationDir);
// Where the catalogue is looked for: catalog.dat in the current folder, then in the data folder.
std::vector<std::string> CataloguePlaces(const QString& applicationDir);

// Creates the windows in order: main window, About window, options dialog, splash window; the
// splash window's construction runs the rest of start-up. Returns false when the program was
// ended on the way (only seen when the exit is hooked, as in tests).
bool CreateProgramWindows(ProgramWindows& windows, bool hasArguments);

// Runs `body` and returns its exit code; a failure that escapes it is shown in a box and the run
// ends with exit code 1.
int RunGuarded(const std::function<int()>& body);

// The whole program: settings, windows, message loop. Returns the exit code.
int RunProgram(int argc, char** argv);

}  // namespace app
