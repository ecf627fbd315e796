#pragma once

struct TGlownaFormaUi;

// Names and descriptions for assistive tools of the main window's controls that neither a
// caption nor a hint names (the hints name the others, see platform::SetHint).
void NameMainWindowControls(const TGlownaFormaUi& form);
