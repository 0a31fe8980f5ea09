/*
 * Plays the part of a screen reader inside the test process. ReadWindow and ReadAccessible read an
 * object's name, value, role, state and screen rectangle through IAccessible, and SendKey injects
 * keystrokes with SendInput. EventListener installs out-of-context WinEvent hooks for focus and
 * live-region events of this process; these reach the callback only while this thread pumps
 * messages, so Heard just queues the raw event, and Take pumps first and then resolves each
 * event's object to read its name. Only one listener can be live at a time, because the static
 * callback finds it through a single file-level pointer.
 */
#include "support/ScreenReader.h"

#include <vector>

namespace {

// The listener the static callback appends to: set by the constructor, cleared by the destructor.
EventListener* listening = nullptr;

// Takes ownership of the BSTR: it copies SysStringLen characters, so embedded nulls survive, then
// frees it; a null BSTR gives an empty string.
std::wstring Text(BSTR text) {
    std::wstring copy = text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return copy;
}

VARIANT ChildId(LONG child) {
    VARIANT id;
    VariantInit(&id);
    id.vt = VT_I4;
    id.lVal = child;
    return id;
}

std::wstring NameOf(IAccessible* object, const VARIANT& child) {
    BSTR name = nullptr;
    object->get_accName(child, &name);
    return Text(name);
}

// Unlike PumpMessages, a WM_QUIT taken from the queue here is dropped instead of being dispatched.
void DispatchQueued() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace

ReadObject ReadAccessible(IAccessible* object, const VARIANT& child) {
    ReadObject read;
    read.found = true;
    read.name = NameOf(object, child);
    BSTR value = nullptr;
    object->get_accValue(child, &value);
    read.value = Text(value);
    VARIANT number;
    VariantInit(&number);
    // Role and state stay 0 unless the call succeeds with a VT_I4; a role reported as a string,
    // for example, leaves 0.
    if (SUCCEEDED(object->get_accRole(child, &number)) && number.vt == VT_I4) {
        read.role = number.lVal;
    }
    // A VT_I4 holds nothing to release, so reinitialising is enough before the variant is reused.
    VariantInit(&number);
    if (SUCCEEDED(object->get_accState(child, &number)) && number.vt == VT_I4) {
        read.state = number.lVal;
    }
    long left = 0, top = 0, w = 0, h = 0;
    if (SUCCEEDED(object->accLocation(&left, &top, &w, &h, child))) {
        // accLocation gives a width and a height, and the RECT holds edges: left 10 and width 80
        // give right 90.
        read.location = {left, top, left + w, top + h};
    }
    return read;
}

ReadObject ReadWindow(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))) ||
        object == nullptr) {
        // A default ReadObject, with found false, means the window has no client object.
        return {};
    }
    const ReadObject read = ReadAccessible(object, ChildId(CHILDID_SELF));
    // The strings are already copied, so the object can be released before the result is returned.
    object->Release();
    return read;
}

void SendKey(WORD key, WORD modifier) {
    std::vector<INPUT> keys;
    auto add = [&keys](WORD virtualKey, DWORD flags) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.dwFlags = flags;
        keys.push_back(input);
    };
    // For a modifier the order is modifier down, key down, key up, modifier up, so Shift+Tab gives
    // four inputs; a key alone gives two.
    if (modifier != 0) {
        add(modifier, 0);
    }
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    if (modifier != 0) {
        add(modifier, KEYEVENTF_KEYUP);
    }
    // A single SendInput call keeps the whole sequence together, with no other input between its
    // events.
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

// The hooks take events from every thread of this process only; out of context, they arrive
// through this thread's message queue.
EventListener::EventListener() {
    listening = this;
    const DWORD process = GetCurrentProcessId();
    focusHook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, Heard, process, 0,
                                WINEVENT_OUTOFCONTEXT);
    liveHook = SetWinEventHook(LiveRegionChanged, LiveRegionChanged, nullptr, Heard, process, 0,
                               WINEVENT_OUTOFCONTEXT);
}

EventListener::~EventListener() {
    UnhookWinEvent(focusHook);
    UnhookWinEvent(liveHook);
    // Callbacks still queued are drained while `listening` points here, and only then is the
    // pointer cleared.
    DispatchQueued();
    listening = nullptr;
}

void CALLBACK EventListener::Heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                                   DWORD, DWORD) {
    if (listening != nullptr) {
        // The name stays empty here; Take fills it in when it reads the object.
        listening->pending.push_back({event, window, object, child, {}});
    }
}

std::vector<HeardEvent> EventListener::Take() {
    DispatchQueued();
    std::vector<HeardEvent> heard;
    // The swap empties pending, so each call returns only the events heard since the previous
    // call.
    heard.swap(pending);
    for (HeardEvent& one : heard) {
        IAccessible* object = nullptr;
        VARIANT child;
        VariantInit(&child);
        // An event whose object can no longer be resolved, such as one from a window already gone,
        // keeps an empty name.
        if (SUCCEEDED(
                AccessibleObjectFromEvent(one.window, one.object, one.child, &object, &child)) &&
            object != nullptr) {
            one.name = NameOf(object, child);
            object->Release();
        }
        VariantClear(&child);
    }
    return heard;
}

std::vector<std::wstring> EventListener::TakeAnnouncements() {
    std::vector<std::wstring> names;
    // Take empties the whole queue, so the focus events it returns are dropped here as well.
    for (const HeardEvent& one : Take()) {
        if (one.event == LiveRegionChanged) {
            names.push_back(one.name);
        }
    }
    return names;
}
