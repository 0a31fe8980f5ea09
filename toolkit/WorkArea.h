// Where windows may go on the screen: the work area of a monitor (the screen
// without the task bar and docked bars), and keeping a window inside it.
#pragma once

#include "toolkit/Win32.h"

namespace Tavrik {

// The work area of the monitor the window is on (the nearest one when it is
// on none); the primary monitor's for a null window.
RECT WorkAreaOf(HWND window);
// The work area of the monitor that holds most of `frame` (a window
// rectangle, or where a window will be made), or of the nearest one.
RECT WorkAreaAt(const RECT& frame);
// `frame` (a window rectangle) moved by as little as it takes to lie inside
// `area`. A frame wider or taller than the area keeps its left or top edge
// on the area's, so that its caption stays reachable.
RECT KeptInside(const RECT& frame, const RECT& area);

} // namespace Tavrik
