// The system's colours and its high-contrast setting. While high contrast is
// on, forms, panels and cells are drawn in the system's colours instead of
// their own, and standard controls put their visual style aside to do the same.
#pragma once

#include "toolkit/Win32.h"

namespace Tavrik {

// The setting as last read.
bool HighContrast();
// Reads the setting again from the system and returns it.
bool ReadHighContrast();
// Lets a standard control draw with its visual style, or in the system's
// colours without it.
void UseVisualStyle(HWND control, bool use);
// A window class background of the system colour `index` that follows every
// change of it; a brush of GetSysColorBrush would not under Wine, which
// replaces those brushes when the colours change.
HBRUSH SystemColorClassBrush(int index);

} // namespace Tavrik
