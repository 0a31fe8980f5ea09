/*
 * Helpers for tests that drive real windows: moving the thread onto a Wine desktop of its own,
 * pumping the thread's queue, creating plain system controls through the toolkit's element
 * machinery, and reading back window styles and client-area pixels.
 */
#include "support/TestWindows.h"

#include <algorithm>
#include <cwchar>

bool UseOwnDesktop(const wchar_t* name, const wchar_t* size) {
    HKEY key = nullptr;
    // The size is written under Wine's Explorer desktops key before the desktop is created; if the
    // key cannot be opened, the desktop is still created without it.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Explorer\\Desktops", 0, nullptr, 0,
                        KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(size),
                       static_cast<DWORD>((wcslen(size) + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
    HDESK desktop = CreateDesktopW(name, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    // SetThreadDesktop fails on a thread that already has windows or hooks, so this must run
    // before any window is made.
    return desktop != nullptr && SetThreadDesktop(desktop);
}

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void PumpFor(DWORD ms) {
    DWORD start = GetTickCount();
    while (true) {
        PumpMessages();
        // The unsigned subtraction stays correct even when the tick counter wraps around.
        DWORD spent = GetTickCount() - start;
        if (spent >= ms) {
            break;
        }
        // Waits at most the time left but wakes early on any input: with ms 30 and 12 spent, it
        // waits up to 18.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - spent, QS_ALLINPUT);
    }
}

TestControl::TestControl(Tavrik::GUIElement* parentElement, const wchar_t* systemClass,
                         DWORD styleBits, const char* kind)
    : Child(parentElement), systemClass(systemClass), styleBits(styleBits) {
    type = kind;
}

void TestControl::Create() {
    // Create runs once; later calls leave the existing window alone.
    if (created) {
        return;
    }
    // The fresh element id doubles as the control id passed in place of a menu handle.
    id = Tavrik::NextElementId();
    DWORD style = WS_CHILD | WS_VISIBLE | styleBits;
    if (!enabled) {
        style |= WS_DISABLED;
    }
    HWND parentWindow = parent != nullptr ? parent->handle : nullptr;
    handle = CreateWindowExW(0, systemClass.c_str(), text.c_str(), style, x, y, width, height,
                             parentWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             nullptr, nullptr);
    // The window is subclassed before the element counts as created and before its font is
    // applied.
    Subclass();
    created = true;
    ApplyFont();
}

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
}

DWORD ExtendedStyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
}

COLORREF ClientPixel(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

RECT InkBounds(HWND window, COLORREF background) {
    RECT client;
    GetClientRect(window, &client);
    // The bounds start inverted, left and top at the far edges and right and bottom at 0, so the
    // first differing pixel sets all four edges. Ink only at (3, 4) gives {3, 4, 4, 5}.
    RECT bounds = {client.right, client.bottom, 0, 0};
    HDC dc = GetDC(window);
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            if (GetPixel(dc, x, y) != background) {
                bounds.left = std::min<LONG>(bounds.left, x);
                bounds.top = std::min<LONG>(bounds.top, y);
                bounds.right = std::max<LONG>(bounds.right, x + 1);
                bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
            }
        }
    }
    ReleaseDC(window, dc);
    // Right still being 0 means no pixel differed from the background.
    if (bounds.right == 0) {
        return RECT{0, 0, 0, 0};
    }
    return bounds;
}
