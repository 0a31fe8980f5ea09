/*
 * Records the messages that reach a form's windows after teardown has removed something they
 * depend on. The constructor collects the form itself and every descendant window that belongs to
 * a toolkit element, then installs a WH_CALLWNDPROC hook on the current thread, which sees sent
 * messages but not posted ones. For each message to a watched window, the hook checks whether any
 * watched window's element has left the registry or any watched font has stopped being a GDI
 * object, and records the message if so. The static hook finds the live watch through one
 * file-level pointer, so only one watch can run at a time.
 */
#include "support/TeardownWatch.h"

#include "toolkit/GUIElement.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

TeardownWatch* current = nullptr;

} // namespace

TeardownWatch::TeardownWatch(HWND form, const std::vector<HFONT>& fonts)
    : windows{form}, fonts(fonts), hook(nullptr) {
    // EnumChildWindows visits descendants at every depth, not only the direct children.
    EnumChildWindows(form, AddWindow, reinterpret_cast<LPARAM>(this));
    current = this;
    hook = SetWindowsHookExW(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
}

TeardownWatch::~TeardownWatch() {
    UnhookWindowsHookEx(hook);
    current = nullptr;
}

BOOL CALLBACK TeardownWatch::AddWindow(HWND window, LPARAM watch) {
    // Only the windows of the toolkit's elements: those are what a deleted
    // element leaves behind.
    if (Tavrik::FindElementByHandle(window) != nullptr) {
        reinterpret_cast<TeardownWatch*>(watch)->windows.push_back(window);
    }
    return TRUE;
}

bool TeardownWatch::SomethingGone() const {
    const bool elementGone = std::any_of(windows.begin(), windows.end(), [](HWND window) {
        return Tavrik::FindElementByHandle(window) == nullptr;
    });
    // GetObjectType returns 0 for a handle that no longer names a GDI object.
    return elementGone || std::any_of(fonts.begin(), fonts.end(),
                                      [](HFONT font) { return GetObjectType(font) == 0; });
}

LRESULT CALLBACK TeardownWatch::Hook(int code, WPARAM wParam, LPARAM lParam) {
    // Only HC_ACTION carries a message to inspect; every code is still passed down the chain.
    if (code == HC_ACTION && current != nullptr) {
        const auto& message = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        const std::vector<HWND>& watched = current->windows;
        if (std::find(watched.begin(), watched.end(), message.hwnd) != watched.end() &&
            current->SomethingGone()) {
            current->late.push_back(message.message);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

std::string TeardownWatch::LateMessages() const {
    // The map orders the kinds by message number: late messages 0xf, 0xf, 0x14 print as " 0xf x2
    // 0x14 x1".
    std::map<UINT, int> counts;
    for (UINT message : late) {
        ++counts[message];
    }
    std::string text;
    for (const auto& [message, count] : counts) {
        char kind[32];
        std::snprintf(kind, sizeof kind, " %#x x%d", message, count);
        text += kind;
    }
    return text;
}
