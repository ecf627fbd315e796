#include "app/StartUp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <exception>

#include "app/Splash.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "ui/about/OProgramie.h"
#include "ui/main/GlownaForma.h"
#include "ui/options/OpcjeForm.h"

namespace app {

QString HelpFilePath(const QString& applicationDir) {
    const QString installed =
        QDir(applicationDir).filePath(QStringLiteral("../share/tarnevik/help/index.html"));
    if (QFileInfo::exists(installed)) return QDir::cleanPath(installed);
    const QString sourceTree = QStringLiteral(TARNEVIK_SOURCE_DIR "/help/index.html");
    if (QFileInfo::exists(sourceTree)) return sourceTree;
    return QStringLiteral(TARNEVIK_DATA_INSTALL_DIR "/help/index.html");
}

bool CreateProgramWindows(ProgramWindows& windows, bool hasArguments) {
    windows.main = std::make_unique<TGlownaForma>();
    GlownaForma = windows.main.get();
    windows.creationOrder << windows.main->objectName();

    windows.about = std::make_unique<TOProgramie>();
    OProgramie = windows.about.get();
    windows.creationOrder << windows.about->objectName();

    windows.options = std::make_unique<TOpcjeForm>();
    OpcjeForm = windows.options.get();
    windows.creationOrder << windows.options->objectName();

    windows.splash = std::make_unique<TSplashForm>(*windows.main, hasArguments);
    windows.creationOrder << windows.splash->objectName();
    return windows.splash->Completed();
}

int RunGuarded(const std::function<int()>& body) {
    try {
        return body();
    } catch (const std::exception& error) {
        // Shown, and counted as the failure it is.
        platform::MessageBox(QStringLiteral("Tarnevik"), QString::fromUtf8(error.what()),
                             platform::Buttons::Ok, platform::Icon::Warning);
        return 1;
    }
}

int RunProgram(int argc, char** argv) {
    QApplication application(argc, argv);
    return RunGuarded([&application, argc] {
        platform::InstallPolishTranslations(application);
        QApplication::setApplicationName(QStringLiteral("Tarnevik"));
        platform::SetHelpFile(HelpFilePath(QCoreApplication::applicationDirPath()));

        ProgramWindows windows;
        if (!CreateProgramWindows(windows, argc > 1)) return 1;
        windows.main->show();
        return QApplication::exec();
    });
}

}  // namespace app
