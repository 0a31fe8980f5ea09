// Watches the teardown of a form: the messages that still reach its windows
// once something they draw with is gone.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class TeardownWatch {
public:
    // Watches `form` and every window inside it, the elements of those
    // windows and the given fonts, until the watch ends.
    TeardownWatch(HWND form, const std::vector<HFONT>& fonts);
    ~TeardownWatch();
    TeardownWatch(const TeardownWatch&) = delete;
    TeardownWatch& operator=(const TeardownWatch&) = delete;

    // Every message delivered to a watched window after the element of one
    // of them had left the registry or one of the fonts had been deleted.
    std::vector<UINT> late;
    // The late messages as numbers, each kind once with its count.
    std::string LateMessages() const;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    static BOOL CALLBACK AddWindow(HWND window, LPARAM watch);
    bool SomethingGone() const;

    std::vector<HWND> windows;
    std::vector<HFONT> fonts;
    HHOOK hook;
};
