#pragma once

// What assistive tools (screen readers, test drivers) learn about the program's own controls.
namespace platform {

// Installs, once, the descriptions of the program's own controls: the picture and text buttons
// and the switch (Qt's buttons, whose caption, state, press and toggle they report) keep the
// button role when they can be checked and are clicked at once by a press (the switch has a
// toggle too), named by their caption or hint; the description label reports its text; the
// animated picture is a button when it can be clicked. Standard controls keep Qt's own
// descriptions.
void InstallAccessibility();

}  // namespace platform
