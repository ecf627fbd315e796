/*
 * Creates the application and the main window once per benchmark process and shares them. An
 * application or form that already exists is reused. Beeps, message boxes (answered OK) and
 * termination are hooked so they cannot stop the run. UseFullCatalogue makes the whole catalogue's
 * folder current before the form scans it.
 */
#include "RunWindows.h"

#include <QApplication>
#include <QDir>
#include <string>

#include "Catalogues.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "ui/main/GlownaForma.h"
#include "ui/options/OpcjeForm.h"

namespace bench {

QApplication& Application() {
    // argc and argv are static because QApplication keeps references to them for its whole life.
    static int argc = 1;
    static char name[] = "tarnevik_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        if (auto* existing = qobject_cast<QApplication*>(QApplication::instance())) return existing;
        // Offscreen is set only when QT_QPA_PLATFORM is unset, so an explicit choice wins.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *application;
}

TGlownaForma& MainWindow() {
    static TGlownaForma* form = [] {
        Application();
        platform::SetBeepHook([] {});
        platform::SetTerminateHook([](int) {});
        platform::SetMessageBoxHook(
            [](const platform::MessageBoxRequest&) { return platform::Result::Ok; });
        if (!GlownaForma) {
            GlownaForma = new TGlownaForma;
            GlownaForma->setEnabled(true);
            GlownaForma->show();
        }
        if (!OpcjeForm) {
            OpcjeForm = new TOpcjeForm;
            OpcjeForm->Attach(GlownaForma->Options());
        }
        // Pending events are processed once so the window is shown and laid out before any timing.
        QApplication::processEvents();
        return GlownaForma;
    }();
    return *form;
}

bool UseFullCatalogue(benchmark::State& state, TGlownaForma& form) {
    const std::string& catalogue = FullCatalogue();
    if (catalogue.empty()) {
        state.SkipWithError("no line list: set TARNEVIK_LINES or add data/lines.csv");
        return false;
    }
    // The scan is called with an empty argument after the current folder is set to the catalogue's
    // folder.
    QDir::setCurrent(QString::fromStdString(FolderOf(catalogue)));
    if (!form.ScanCatalogue({})) {
        state.SkipWithError("the catalogue could not be scanned");
        return false;
    }
    return true;
}

}  // namespace bench
