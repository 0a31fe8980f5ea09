// What a screen reader does, in the test process: it reads a window's
// accessible object and listens, out of context, to the focus and
// live-region events of the process's own windows, reading each event's
// object only when it gets to it.
#pragma once

#include "toolkit/Win32.h"

#include <oleacc.h>

#include <string>
#include <vector>

// The client area's object of a window, as a reader reads it.
struct ReadObject {
    bool found = false;
    std::wstring name;
    std::wstring value;
    long role = 0;
    long state = 0;
    RECT location{};
};
ReadObject ReadWindow(HWND window);
// An object, or its simple child, as a reader reads it.
ReadObject ReadAccessible(IAccessible* object, const VARIANT& child);

// A key pressed on the keyboard, with a modifier key (VK_SHIFT, VK_MENU) held
// when one is given: the window with the focus gets it.
void SendKey(WORD key, WORD modifier = 0);

// The live-region event a reader hears, or the focus.
constexpr DWORD LiveRegionChanged = 0x8019;

struct HeardEvent {
    DWORD event = 0;
    HWND window = nullptr;
    LONG object = 0;
    LONG child = 0;
    // The name the event's object has when the reader reads it.
    std::wstring name;
};

class EventListener {
public:
    EventListener();
    ~EventListener();
    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;

    // Dispatches what is queued, then reads the objects of the events heard
    // since the last call, in the order they came.
    std::vector<HeardEvent> Take();
    // The names of the live-region events among them.
    std::vector<std::wstring> TakeAnnouncements();

private:
    static void CALLBACK Heard(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object,
                               LONG child, DWORD thread, DWORD time);

    HWINEVENTHOOK focusHook;
    HWINEVENTHOOK liveHook;
    std::vector<HeardEvent> pending;
};
