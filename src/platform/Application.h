#pragma once

#include <QString>

#include "platform/Font.h"

class QApplication;
class QWidget;

// Application-wide settings: the program's translations and the help file path (the font is in
// platform/Font.h, which the core uses too).
namespace platform {

// Loads Qt's own Polish texts, so that standard buttons read "OK" and "Anuluj".
void InstallPolishTranslations(QApplication& app);

// Makes the program's font the font of every window, box, dialog and tooltip that does not set
// one of its own: message boxes, the colour dialog and tooltips take the desktop's otherwise.
void UseProgramFont();

void SetHelpFile(const QString& path);
QString HelpFile();

// Moves a window to the middle of its screen's free area (the area without panels and docks).
void CentreOnScreen(QWidget& window);

}  // namespace platform
