/*
 * Loads Qt's Polish texts when found, applies the program font to the application and tooltips,
 * keeps the help file path, and centres windows on their screen.
 */
#include "platform/Application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QToolTip>
#include <QTranslator>
#include <QWidget>

namespace platform {
namespace {

// Stays empty until SetHelpFile is called.
QString g_helpFile;

}  // namespace

void InstallPolishTranslations(QApplication& app) {
    // Parented to the app so it lives as long as the app; deleted when loading fails.
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_pl"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

void UseProgramFont() {
    QApplication::setFont(ProgramFont());
    // Tooltips keep a font of their own, which the theme sets.
    QToolTip::setFont(ProgramFont());
}

void SetHelpFile(const QString& path) { g_helpFile = path; }

QString HelpFile() { return g_helpFile; }

void CentreOnScreen(QWidget& window) {
    // A window without a screen stays where it is.
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

}  // namespace platform
