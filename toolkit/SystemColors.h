// The system's colours as the toolkit's windows take them.
#pragma once

#include "toolkit/Win32.h"

namespace Tavrik {

// A window class background of the system colour `index` that follows every
// change of it; a brush of GetSysColorBrush would not under Wine, which
// replaces those brushes when the colours change.
HBRUSH SystemColorClassBrush(int index);

} // namespace Tavrik
