/*
 * Derives the data folder, help page and catalogue places from the program's folder and runs the
 * whole start-up. RunProgram builds the QApplication, building it a second time when the grey
 * visual is chosen, and then runs the rest inside RunGuarded. That rest sets translations, window
 * placement, the font and names, points the catalogue reader at its places, and creates the
 * windows. CreateProgramWindows fills the global window pointers in a fixed order, ending with the
 * splash window, whose construction scans the catalogue. Only when the splash reports completion
 * is the main window shown and the event loop entered.
 */
#include "app/StartUp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <exception>
#include <optional>

#include "app/Splash.h"
#include "app/WindowCommands.h"
#include "catalog/Reader.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Display.h"
#include "platform/WindowPlacement.h"
#include "ui/about/OProgramie.h"
#include "ui/main/GlownaForma.h"
#include "ui/options/OpcjeForm.h"

namespace app {

QString DataFolder(const QString& applicationDir) {
    // TARNEVIK_DATA_FROM_BIN is a path relative to the program's folder; cleanPath folds away its
    // ".." parts.
    return QDir::cleanPath(QDir(applicationDir).filePath(QStringLiteral(TARNEVIK_DATA_FROM_BIN)));
}

QString HelpFilePath(const QString& applicationDir) {
    return DataFolder(applicationDir) + QStringLiteral("/help/index.html");
}

std::vector<std::string> CataloguePlaces(const QString& applicationDir) {
    const QString installed =
        DataFolder(applicationDir) + QLatin1Char('/') + QLatin1String(catalog::kCatalogFileName);
    // The first place is the bare file name, so it is looked up relative to the current folder;
    // encodeName gives the local file-system encoding.
    return {catalog::kCatalogFileName, QFile::encodeName(installed).toStdString()};
}

bool CreateProgramWindows(ProgramWindows& windows, bool hasArguments) {
    windows.main = std::make_unique<TGlownaForma>();
    GlownaForma = windows.main.get();
    // The window commands need the main window, so they are added right after it is made.
    AddWindowCommands(*windows.main);
    windows.creationOrder << windows.main->objectName();

    windows.about = std::make_unique<TOProgramie>();
    OProgramie = windows.about.get();
    windows.creationOrder << windows.about->objectName();

    windows.options = std::make_unique<TOpcjeForm>();
    OpcjeForm = windows.options.get();
    // The options and About windows must already exist when the main window is handed them.
    windows.main->UseDialogs(*windows.options, *windows.about);
    windows.creationOrder << windows.options->objectName();

    // Last, because this constructor scans into the main window's catalogue and enables that
    // window.
    windows.splash = std::make_unique<TSplashForm>(*windows.main, hasArguments);
    windows.creationOrder << windows.splash->objectName();
    return windows.splash->Completed();
}

int RunGuarded(const std::function<int()>& body) {
    try {
        // Only std::exception is caught; anything else passes through.
        return body();
    } catch (const std::exception& error) {
        // Shown, and counted as the failure it is.
        platform::MessageBox(QStringLiteral("Tarnevik"), QString::fromUtf8(error.what()),
                             platform::Buttons::Ok, platform::Icon::Warning);
        return 1;
    }
}

int RunProgram(int argc, char** argv) {
    // Any argument counts, also one the toolkit takes for itself.
    const bool hasArguments = argc > 1;
    platform::TDisplayArguments arguments(argc, argv);
    std::optional<QApplication> application(std::in_place, arguments.Count(), arguments.Values());
    if (arguments.ChooseGreyVisual()) {
        // Made again, to paint in the grey visual of a screen of 256 colours.
        application.reset();
        application.emplace(arguments.Count(), arguments.Values());
    }
    platform::UseGreyLevels(arguments);
    return RunGuarded([&application, hasArguments] {
        platform::InstallPolishTranslations(*application);
        platform::KeepWindowPositions();
        platform::UseProgramFont();
        QApplication::setApplicationName(QStringLiteral("Tarnevik"));
        // Wayland compositors find the program's icon and name through its desktop entry.
        QGuiApplication::setDesktopFileName(QStringLiteral(TARNEVIK_APP_ID));
        const QString programFolder = QCoreApplication::applicationDirPath();
        platform::SetHelpFile(HelpFilePath(programFolder));
        // Set before the windows exist, so the splash window's scan finds the catalogue.
        catalog::LocateCatalogue(CataloguePlaces(programFolder));

        ProgramWindows windows;
        // A run ended during start-up shows no window and skips the event loop.
        if (!CreateProgramWindows(windows, hasArguments)) return 1;
        windows.main->show();
        // The windows are destroyed when this lambda returns, after the event loop ends.
        return QApplication::exec();
    });
}

}  // namespace app
