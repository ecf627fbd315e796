// Start-up as the benchmarks time it, in a process of its own: "program" runs the program's
// start-up (splash, catalogue scan in the given folder) up to the first paint of the enabled main
// window; "bare" shows a bare Qt window of the same size up to its first paint. Either way the
// process ends at once after that paint.

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <cstring>

#include "app/StartUp.h"
#include "platform/Application.h"
#include "platform/Hints.h"

namespace {

// Ends the run after the first paint of the watched widget.
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) QCoreApplication::exit(0);
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    QDir::setCurrent(QString::fromLocal8Bit(argv[2]));
    QApplication application(argc, argv);
    FirstPaint firstPaint;
    if (std::strcmp(argv[1], "bare") == 0) {
        QWidget window;
        window.setFixedSize(640, 449);
        window.installEventFilter(&firstPaint);
        window.show();
        QApplication::exec();
        ::_exit(0);
    }
    platform::InstallPolishTranslations(application);
    QApplication::setApplicationName(QStringLiteral("Tarnevik"));
    platform::SetHelpFile(app::HelpFilePath(QCoreApplication::applicationDirPath()));
    app::ProgramWindows windows;
    if (!app::CreateProgramWindows(windows, false)) ::_exit(1);
    windows.main->findChild<QWidget*>(QStringLiteral("ClientArea"))
        ->installEventFilter(&firstPaint);
    windows.main->show();
    QApplication::exec();
    ::_exit(windows.main->isEnabled() ? 0 : 1);
}
