#pragma once

class TGlownaForma;
class TSystemMenu;

// The main window's commands in its window menu, each with its shortcut, so that a keyboard
// reaches every command of the picture and text buttons (which take no focus). F1 and Esc stay
// the window's own keys; the menu only shows them.
void AddMainWindowCommands(TSystemMenu& menu, TGlownaForma& form);
