/*
 * Finds the work area of a monitor, picked from a window handle or from a rectangle, and shifts a
 * window rectangle so it lies inside such an area. All monitor lookups go through AreaOf, which
 * supplies the fallbacks.
 */
#include "toolkit/WorkArea.h"

namespace Tavrik {

namespace {

// The offset that brings [low, high) inside [areaLow, areaHigh), the low
// edge winning when the span is the longer one.
LONG ShiftInto(LONG low, LONG high, LONG areaLow, LONG areaHigh) {
    // Example: the span [90, 130) with areaHigh 100 moves low to 60. The clamp to areaLow then
    // puts a span longer than the area back on its low edge.
    if (high > areaHigh) {
        low -= high - areaHigh;
    }
    return low < areaLow ? areaLow : low;
}

RECT AreaOf(HMONITOR monitor) {
    // Starts as the whole primary screen, so a failed SPI_GETWORKAREA call still returns a usable
    // rectangle.
    RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (monitor != nullptr && GetMonitorInfoW(monitor, &info)) {
        area = info.rcWork;
    } else {
        // Used when no monitor was found or GetMonitorInfoW failed.
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    }
    return area;
}

} // namespace

RECT WorkAreaOf(HWND window) {
    return AreaOf(window != nullptr ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                                    : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

RECT WorkAreaAt(const RECT& frame) {
    return AreaOf(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST));
}

RECT KeptInside(const RECT& frame, const RECT& area) {
    const LONG left = ShiftInto(frame.left, frame.right, area.left, area.right);
    const LONG top = ShiftInto(frame.top, frame.bottom, area.top, area.bottom);
    return {left, top, left + (frame.right - frame.left), top + (frame.bottom - frame.top)};
}

} // namespace Tavrik
