// The table inside the screen's work area: the scale it is laid out at and
// where its window goes, at start and when the screen's scale changes, and
// where the About box opens; the monitors are made to report small work areas.
#include "game/FormMain.h"
#include "support/ImportRedirect.h"
#include "support/TestWindows.h"
#include "toolkit/FormAbout.h"
#include "toolkit/Scale.h"
#include "toolkit/Timer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Room for the table at twice its size wherever a test puts it.
const bool onLargeDesktop = UseOwnDesktop(L"CarvellaPlacementTests", L"2048x1536");

// While it lives, every monitor reports this work area (the program asks
// through GetMonitorInfoW, or SystemParametersInfoW without a monitor).
class WorkAreaOverride {
public:
    explicit WorkAreaOverride(const RECT& area) {
        reported = area;
        realMonitorInfo = reinterpret_cast<MonitorInfoFunction>(RedirectImport(
            "user32.dll", "GetMonitorInfoW", reinterpret_cast<void*>(FakeMonitorInfo)));
        realParametersInfo = reinterpret_cast<ParametersInfoFunction>(RedirectImport(
            "user32.dll", "SystemParametersInfoW", reinterpret_cast<void*>(FakeParametersInfo)));
    }
    ~WorkAreaOverride() {
        RedirectImport("user32.dll", "GetMonitorInfoW", reinterpret_cast<void*>(realMonitorInfo));
        RedirectImport("user32.dll", "SystemParametersInfoW",
                       reinterpret_cast<void*>(realParametersInfo));
    }
    WorkAreaOverride(const WorkAreaOverride&) = delete;
    WorkAreaOverride& operator=(const WorkAreaOverride&) = delete;

    bool Active() const { return realMonitorInfo != nullptr && realParametersInfo != nullptr; }

private:
    using MonitorInfoFunction = BOOL(WINAPI*)(HMONITOR, LPMONITORINFO);
    using ParametersInfoFunction = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT);

    static BOOL WINAPI FakeMonitorInfo(HMONITOR monitor, LPMONITORINFO info) {
        const BOOL done = realMonitorInfo(monitor, info);
        if (done) {
            info->rcWork = reported;
        }
        return done;
    }

    static BOOL WINAPI FakeParametersInfo(UINT action, UINT parameter, PVOID data, UINT update) {
        if (action == SPI_GETWORKAREA && data != nullptr) {
            *static_cast<RECT*>(data) = reported;
            return TRUE;
        }
        return realParametersInfo(action, parameter, data, update);
    }

    static inline RECT reported{};
    static inline MonitorInfoFunction realMonitorInfo = nullptr;
    static inline ParametersInfoFunction realParametersInfo = nullptr;
};

RECT Area(LONG left, LONG top, LONG width, LONG height) {
    return {left, top, left + width, top + height};
}

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " to " + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

bool Inside(const RECT& frame, const RECT& area) {
    return frame.left >= area.left && frame.top >= area.top && frame.right <= area.right &&
           frame.bottom <= area.bottom;
}

RECT WindowOf(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return frame;
}

SIZE ClientOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// The whole window of a 640 x 480 table laid out at `dpi`, with its frame and
// menu bar as the system draws them on a monitor of `monitorDpi`.
SIZE TableWindowAt(int dpi, int monitorDpi) {
    using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjust = reinterpret_cast<AdjustForDpi>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    RECT frame = {0, 0, MulDiv(640, dpi, 96), MulDiv(480, dpi, 96)};
    adjust(&frame, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, TRUE, 0,
           static_cast<UINT>(monitorDpi));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

bool Fits(const SIZE& window, const RECT& area) {
    return window.cx <= area.right - area.left && window.cy <= area.bottom - area.top;
}

class Placement : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(onLargeDesktop); }

    void TearDown() override {
        delete form;
        PumpMessages();
    }

    void MakeTable() {
        form = new MyGame::FormMain(GetModuleHandleW(nullptr), "Carvella prova");
        form->timerGame->Stop();
        PumpMessages();
    }

    MyGame::FormMain* form = nullptr;
};

// The largest scale up to the monitor's at which the whole window fits the
// work area, never below 100 %, at the edges of each of those rules; the
// frame is the monitor's whatever the table's scale.
TEST_F(Placement, FittingDpiIsTheLargestScaleAtWhichTheWindowFitsTheWorkArea) {
    MakeTable();
    const SIZE at144 = TableWindowAt(144, 144);
    const SIZE at120On192 = TableWindowAt(120, 192);
    const SIZE at96On144 = TableWindowAt(96, 144);
    struct Case {
        const char* what;
        int wanted;
        LONG width;
        LONG height;
        int expected;
    };
    // Work areas off the screen's corner, and smaller or larger than the screen.
    const Case cases[] = {
        {"fits exactly at the monitor's scale", 144, at144.cx, at144.cy, 144},
        {"a line too short", 144, at144.cx, at144.cy - 1, 143},
        {"a column too narrow", 144, at144.cx - 1, at144.cy, 143},
        {"wide and short: the height decides", 192, 4000, at120On192.cy, 120},
        {"narrow and tall: the width decides", 192, at120On192.cx, 3000, 120},
        {"never above the monitor's scale", 120, 4000, 3000, 120},
        {"fits exactly at 100 %", 144, at96On144.cx, at96On144.cy, 96},
        {"too small even at 100 %: 100 %", 144, at96On144.cx - 1, at96On144.cy - 1, 96},
        {"far too small: 100 %", 192, 320, 200, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT area = Area(37, 41, c.width, c.height);
        WorkAreaOverride override(area);
        ASSERT_TRUE(override.Active());
        EXPECT_EQ(form->FittingDpi(c.wanted, 640, 480, true), c.expected);
    }
}

// At start the table keeps the place it is made at, (100, 100), where its
// window fits there, and moves by as little as it takes into the work area
// where it does not.
TEST_F(Placement, TheTableStartsInsideTheWorkArea) {
    const SIZE window = TableWindowAt(96, 96);
    struct Case {
        const char* what;
        RECT area;
        POINT expected;
    };
    const Case cases[] = {
        {"room enough", Area(0, 0, 1366, 768), {100, 100}},
        {"a short screen: up", Area(0, 0, 1024, 600), {100, 600 - window.cy}},
        {"a task bar on the left and the top: right and down",
         Area(300, 200, 1000, 700),
         {300, 200}},
        {"a narrow screen: left", Area(0, 0, 700, 768), {700 - window.cx, 100}},
        {"lower than the window: its caption on the top edge", Area(0, 0, 1024, 500), {100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkAreaOverride override(c.area);
        ASSERT_TRUE(override.Active());
        MakeTable();
        const RECT frame = WindowOf(form->handle);
        SCOPED_TRACE(Text(frame));
        EXPECT_EQ(frame.left, c.expected.x);
        EXPECT_EQ(frame.top, c.expected.y);
        EXPECT_EQ(frame.right - frame.left, window.cx);
        EXPECT_EQ(frame.bottom - frame.top, window.cy);
        const SIZE client = ClientOf(form->handle);
        EXPECT_EQ(client.cx, 640);
        EXPECT_EQ(client.cy, 480);
        delete form;
        form = nullptr;
        PumpMessages();
    }
}

// A new scale (the window moved to a monitor of another DPI) is fitted to
// the work area, and the window kept inside it where the system suggested it.
TEST_F(Placement, ANewScaleIsFittedToTheWorkAreaAndTheWindowKeptInsideIt) {
    MakeTable();
    struct Case {
        const char* what;
        RECT area;
        int dpi;
        POINT suggested;
    };
    const Case cases[] = {
        {"1366 x 768 at 144 DPI", Area(0, 0, 1366, 768), 144, {100, 100}},
        {"1280 x 720 at 120 DPI", Area(0, 0, 1280, 720), 120, {100, 100}},
        {"1024 x 600 at 96 DPI", Area(0, 0, 1024, 600), 96, {100, 100}},
        {"1920 x 1080 at 192 DPI, suggested too far right",
         Area(0, 0, 1920, 1080),
         192,
         {700, 100}},
        {"a second monitor above a task bar at 192 DPI",
         Area(1920, 0, 1920, 1040),
         192,
         {2000, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkAreaOverride override(c.area);
        ASSERT_TRUE(override.Active());
        const SIZE wanted = TableWindowAt(c.dpi, c.dpi);
        const RECT suggested = {c.suggested.x, c.suggested.y, c.suggested.x + wanted.cx,
                                c.suggested.y + wanted.cy};
        SendMessageW(form->handle, WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        PumpMessages();
        const int dpi = form->dpi;
        SCOPED_TRACE(dpi);
        EXPECT_LE(dpi, c.dpi);
        EXPECT_TRUE(Fits(TableWindowAt(dpi, c.dpi), c.area));
        if (dpi < c.dpi) {
            EXPECT_FALSE(Fits(TableWindowAt(dpi + 1, c.dpi), c.area));
        }
        const RECT frame = WindowOf(form->handle);
        SCOPED_TRACE(Text(frame));
        EXPECT_TRUE(Inside(frame, c.area));
        const SIZE client = ClientOf(form->handle);
        EXPECT_EQ(client.cx, MulDiv(640, dpi, 96));
        EXPECT_EQ(client.cy, MulDiv(480, dpi, 96));
        EXPECT_GE(client.cx, 640);
        EXPECT_GE(client.cy, 480);
        // Where the suggested place lets the window lie inside, it stays there.
        if (suggested.left + (frame.right - frame.left) <= c.area.right) {
            EXPECT_EQ(frame.left, suggested.left);
        }
        if (suggested.top + (frame.bottom - frame.top) <= c.area.bottom) {
            EXPECT_EQ(frame.top, suggested.top);
        }
    }
}

// The About box opens in the middle of the work area of the table's monitor.
TEST_F(Placement, TheAboutBoxOpensOnTheTablesMonitor) {
    MakeTable();
    const RECT area = Area(1100, 60, 900, 700);
    WorkAreaOverride override(area);
    ASSERT_TRUE(override.Active());
    form->ShowAbout();
    PumpMessages();
    const RECT box = WindowOf(form->aboutBox->handle);
    SCOPED_TRACE(Text(box));
    EXPECT_TRUE(Inside(box, area));
    // Centred at its first size; its client area grows to 600 x 300 by its frame.
    EXPECT_NEAR((box.left + box.right) / 2, (area.left + area.right) / 2,
                GetSystemMetrics(SM_CXFIXEDFRAME) * 2);
    EXPECT_NEAR((box.top + box.bottom) / 2, (area.top + area.bottom) / 2,
                GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFIXEDFRAME) * 2);
}

} // namespace
