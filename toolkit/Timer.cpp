#include "toolkit/Timer.h"

#include "toolkit/Label.h"

namespace Tavrik {

Timer::Timer(GUIElement* parent, int interval)
    : Child(parent), running(false), interval(interval), tickHandler(nullptr) {
    type = "timer";
    text = L"timer";
    width = 50;
    height = 22;
}

Timer::~Timer() {
    if (running)
        Stop();
}

DWORD Timer::Style() const {
    return enabled ? WS_CHILD : WS_CHILD | WS_DISABLED;
}

void Timer::Create() {
    if (created)
        return;
    id = NextElementId();
    MakeControlWindow(*this, L"static", Style(), 0);
    Subclass();
    created = true;
}

void Timer::Start() {
    if (running)
        return;
    Create();
    // Without a window SetTimer would make a thread timer under an id of its
    // own choosing, which no tick routing reaches and Stop cannot kill.
    HWND owner = parent ? parent->handle : nullptr;
    if (owner == nullptr)
        return;
    SetTimer(owner, id, interval, nullptr);
    running = true;
}

void Timer::Stop() {
    if (parent && parent->handle)
        KillTimer(parent->handle, id);
    running = false;
}

void Timer::OnTimerTick() {
    if (tickHandler)
        tickHandler(this);
}

} // namespace Tavrik
