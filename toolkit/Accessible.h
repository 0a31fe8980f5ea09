// What screen readers learn of the toolkit's windows through Microsoft Active
// Accessibility: controls that describe themselves, and announcements spoken
// as they happen.
#pragma once

#include "toolkit/Win32.h"

#include <oleacc.h>

#include <array>
#include <string>

namespace Tavrik {

class Child;

// What a screen reader reads of a control: its name, value, role (a
// ROLE_SYSTEM_ value) and the state bits (STATE_SYSTEM_) of its own beside
// those its window gives it (hidden, disabled, focused).
struct AccessibleDescription {
    std::wstring name;
    std::wstring value;
    long role = ROLE_SYSTEM_CLIENT;
    long state = 0;
};

// Answers a WM_GETOBJECT request for the control's client area with an
// object of the control's own, when the control describes itself; false
// leaves the request to the system (and so does a thread without COM).
bool AnswerObjectRequest(Child& control, WPARAM flags, LPARAM objectId, LRESULT& result);
// The window is being destroyed: the object that answered for it lets go;
// readers still holding it hear that it is gone.
void ForgetAccessibleObject(HWND window);

// Lets the thread that makes it start COM at the first request of a screen
// reader (the objects reach readers in other processes through it), and ends
// COM with it. COM and Active Accessibility are loaded only then, so that a
// start without a reader does not pay for them.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
};

// Announcements a screen reader speaks as they happen, without the focus
// moving: each is a live region raised on a windowless child of the
// speaker's object. The recent ones keep a child each, so that a reader that
// reads an event late still reads that event's own text.
class Announcer {
public:
    // The children the recent announcements keep, before their ids come round again.
    static constexpr int Kept = 32;

    explicit Announcer(Child* speaker);
    ~Announcer();
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;

    // An empty text says nothing.
    void Announce(const std::wstring& text);
    void Announce(const std::string& text);
    // The text of a recent announcement by the child id its event named;
    // false when the id names none.
    bool Recent(long childId, std::wstring& text) const;

    Child* const speaker;

private:
    std::array<std::wstring, Kept> recent;
    // The slot of the next announcement; its child id is one more.
    int next = 0;
};

// The announcer that speaks through this window, or null.
Announcer* FindAnnouncer(HWND window);

} // namespace Tavrik
