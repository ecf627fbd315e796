#pragma once

#include <QList>

#include "ui/main/SystemMenu.h"

class QAction;
struct TGlownaFormaUi;

// The main window's commands in its window menu, each with its shortcut, so that a keyboard
// reaches every command of the picture and text buttons (which take no focus). F1 and Esc stay
// the window's own keys; the menu only shows them. Each button command clicks its button of `ui`;
// `copyCommands` (the window's own, which no button gives) follow the axis and unit commands.
// Returns the separator before "Opcje": where the commands that open other windows go.
QAction* AddMainWindowCommands(TSystemMenu& menu, const TGlownaFormaUi& ui,
                               const QList<TMenuCommand>& copyCommands);
