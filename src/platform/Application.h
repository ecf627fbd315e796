#pragma once

#include <QFont>
#include <QString>

class QApplication;

// Application-wide settings: the program's font, its translations and the help file path.
namespace platform {

// Liberation Sans at 11 pixels, the font every window of the program sets on itself.
QFont ProgramFont();

// Loads Qt's own Polish texts, so that standard buttons read "OK" and "Anuluj".
void InstallPolishTranslations(QApplication& app);

void SetHelpFile(const QString& path);
QString HelpFile();

}  // namespace platform
