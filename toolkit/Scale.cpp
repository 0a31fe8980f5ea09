/*
 * Converts between 96-DPI units and pixels, and reads the DPI and DPI-dependent system figures. It
 * uses the per-DPI calls of user32 when the running Windows has them, and older calls otherwise.
 * Each newer call is looked up once, in a function-local static, on first use.
 */
#include "toolkit/Scale.h"

#include "toolkit/LateBinding.h"

namespace Tavrik {

namespace {

// Newer than the Windows the program is built for: looked up at run time.
template <typename Function> Function User32Function(const char* name) {
    return CallOf<Function>(GetModuleHandleW(L"user32.dll"), name);
}

using DpiForSystem = UINT(WINAPI*)();
using DpiForWindow = UINT(WINAPI*)(HWND);
using MetricsForDpi = int(WINAPI*)(int, UINT);
using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

} // namespace

int SystemDpi() {
    static const DpiForSystem forSystem = User32Function<DpiForSystem>("GetDpiForSystem");
    if (forSystem != nullptr) {
        return static_cast<int>(forSystem());
    }
    HDC screen = GetDC(nullptr);
    // Without a screen DC or a positive reading, the figure falls back to 96.
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : BaseDpi;
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : BaseDpi;
}

int WindowDpi(HWND window) {
    static const DpiForWindow forWindow = User32Function<DpiForWindow>("GetDpiForWindow");
    const int dpi =
        forWindow != nullptr && window != nullptr ? static_cast<int>(forWindow(window)) : 0;
    // GetDpiForWindow gives 0 for a window that is not valid, which falls back to the system DPI.
    return dpi > 0 ? dpi : SystemDpi();
}

int ToDpi(int value, int dpi) {
    // MulDiv rounds rather than truncates: ToDpi(10, 144) = 15, and FromDpi(15, 144) = 10.
    return MulDiv(value, dpi, BaseDpi);
}

int FromDpi(int value, int dpi) {
    return MulDiv(value, BaseDpi, dpi);
}

int SystemMetricAt(int index, int dpi) {
    static const MetricsForDpi forDpi = User32Function<MetricsForDpi>("GetSystemMetricsForDpi");
    if (forDpi != nullptr) {
        return forDpi(index, static_cast<UINT>(dpi));
    }
    return MulDiv(GetSystemMetrics(index), dpi, SystemDpi());
}

RECT OuterRectAt(const RECT& client, DWORD style, bool withMenu, DWORD extendedStyle, int dpi) {
    static const AdjustForDpi forDpi = User32Function<AdjustForDpi>("AdjustWindowRectExForDpi");
    RECT outer = client;
    if (forDpi == nullptr ||
        !forDpi(&outer, style, withMenu ? TRUE : FALSE, extendedStyle, static_cast<UINT>(dpi))) {
        // The failed call may have changed `outer`, so it starts again from the client rectangle.
        outer = client;
        AdjustWindowRectEx(&outer, style, withMenu ? TRUE : FALSE, extendedStyle);
    }
    return outer;
}

} // namespace Tavrik
