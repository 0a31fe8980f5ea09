// Screen scale. Controls keep their places, sizes and font heights in units
// of a 96-DPI screen; the toolkit makes them pixels at the DPI of the form
// they belong to, with one rounding rule everywhere.
#pragma once

#include "toolkit/Win32.h"

namespace Tavrik {

constexpr int BaseDpi = 96;

// The system's DPI: GetDpiForSystem where Windows offers it, else the
// screen's logical pixels per inch.
int SystemDpi();
// The window's DPI where Windows offers it (per-monitor), else the system's.
int WindowDpi(HWND window);
// A 96-DPI figure at `dpi`, rounded half away from zero, and back.
int ToDpi(int value, int dpi);
int FromDpi(int value, int dpi);
// A system metric as Windows gives it at `dpi`; without
// GetSystemMetricsForDpi, the system's figure scaled from the system's DPI.
int SystemMetricAt(int index, int dpi);
// The window size for a client area of this many pixels at `dpi`.
RECT OuterRectAt(const RECT& client, DWORD style, bool withMenu, DWORD extendedStyle, int dpi);

} // namespace Tavrik
