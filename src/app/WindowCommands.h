#pragma once

class TGlownaForma;

namespace app {

// The main window's menu commands that open the program's other windows: one line a window.
// Start-up adds them once the main window exists; the main window itself knows no other window.
void AddWindowCommands(TGlownaForma& main);

}  // namespace app
