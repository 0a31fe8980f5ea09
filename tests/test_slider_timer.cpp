// Slider and Timer over real windows, with real mouse input, under Wine.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/Slider.h"
#include "toolkit/TextBox.h"
#include "toolkit/Timer.h"

#include "support/TestWindows.h"

using namespace Tavrik;

namespace {

// Fixture that gives each test a fresh 700 by 560 form at (20, 20). Slider and Timer tests both
// reuse it through type aliases.
class WindowTest : public ::testing::Test {
protected:
    // Pumps messages after Create so the form's creation messages are handled before the test body
    // starts sending its own.
    void SetUp() override {
        form = new Form(GetModuleHandleW(nullptr));
        form->x = 20;
        form->y = 20;
        form->width = 700;
        form->height = 560;
        form->Create();
        PumpMessages();
    }
    // Deleting the form and then pumping drains its destroy messages, so they cannot reach the
    // next test's windows.
    void TearDown() override {
        delete form;
        PumpMessages();
    }
    Form* form = nullptr;
};

// One call to the slider change handler: which slider reported and the value it passed.
struct Report {
    Slider* slider;
    int value;
};
// Shared across tests. Each test that checks it clears it after Create, so reports made during
// setup are not counted.
std::vector<Report> reports;
void Record(Slider* slider, int value) {
    reports.push_back({slider, value});
}

// GetWindowRect gives screen coordinates. Mapping the RECT as two POINTs (its top-left and
// bottom-right corners) turns it into the parent's client coordinates, which are the coordinates
// the toolkit's x and y fields use.
RECT PlaceInParent(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Reads at most 31 characters plus the terminator. That is enough for the short numeric label
// texts compared here.
std::wstring WindowText(HWND window) {
    wchar_t buffer[32] = {};
    GetWindowTextW(window, buffer, 32);
    return buffer;
}

// Messages sent to one window while a piece of code runs.
std::vector<UINT> seen;
// Stays null until the CBT hook in the page-size test finds the new trackbar. Until then WatchSent
// records nothing.
HWND watched = nullptr;
// WH_CALLWNDPROC hook procedure. It keeps only messages at or above WM_USER, so the list holds the
// TBM_ control messages the toolkit sends and skips ordinary window traffic. It always passes the
// call on down the hook chain.
LRESULT CALLBACK WatchSent(int code, WPARAM wParam, LPARAM lParam) {
    const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->hwnd == watched && sent->message >= WM_USER)
        seen.push_back(sent->message);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

using SliderTest = WindowTest;

// First checks the defaults before any window exists, then checks that Create carries them into
// the trackbar and into two label windows.
TEST_F(SliderTest, NewSliderAndItsEndLabels) {
    Slider slider(form);
    EXPECT_EQ("slider", slider.type);
    EXPECT_EQ(1, slider.minimum);
    EXPECT_EQ(8, slider.maximum);
    EXPECT_EQ(1, slider.value);
    EXPECT_TRUE(slider.showLabels);
    EXPECT_FALSE(slider.vertical);
    EXPECT_EQ(L"1", slider.minLabel->text);
    EXPECT_EQ(L"8", slider.maxLabel->text);
    for (Label* label : {slider.minLabel, slider.maxLabel}) {
        EXPECT_EQ(10, label->width);
        EXPECT_EQ(30, label->height);
        // Labels are children of the form rather than of the slider, so they are positioned in
        // form coordinates.
        EXPECT_EQ(form, label->parent) << "the labels live beside the slider";
    }

    slider.x = 100;
    slider.y = 60;
    slider.width = 200;
    slider.height = 30;
    slider.Create();
    ASSERT_NE(nullptr, slider.handle);
    EXPECT_EQ(0x50010001, GetWindowLongW(slider.handle, GWL_STYLE) & 0xFFFF000F);
    EXPECT_EQ(1, SendMessageW(slider.handle, TBM_GETRANGEMIN, 0, 0));
    EXPECT_EQ(8, SendMessageW(slider.handle, TBM_GETRANGEMAX, 0, 0));
    EXPECT_EQ(1, SendMessageW(slider.handle, TBM_GETPOS, 0, 0));
    // Ids are expected in creation order: the slider first, then the minimum label, then the
    // maximum label.
    EXPECT_LT(slider.id, slider.minLabel->id);
    EXPECT_LT(slider.minLabel->id, slider.maxLabel->id);
    for (Label* label : {slider.minLabel, slider.maxLabel}) {
        ASSERT_NE(nullptr, label->handle);
        EXPECT_EQ(form->handle, GetParent(label->handle));
        EXPECT_TRUE(IsWindowVisible(label->handle));
        RECT r = PlaceInParent(label->handle);
        EXPECT_EQ(10, r.right - r.left);
        EXPECT_EQ(30, r.bottom - r.top);
    }
    EXPECT_EQ(L"1", WindowText(slider.minLabel->handle));
    EXPECT_EQ(L"8", WindowText(slider.maxLabel->handle));
    // With TRUE, TBM_GETBUDDY returns the left or top buddy, which must be the minimum label. With
    // FALSE it returns the right or bottom buddy, the maximum label.
    EXPECT_EQ(reinterpret_cast<LRESULT>(slider.minLabel->handle),
              SendMessageW(slider.handle, TBM_GETBUDDY, TRUE, 0));
    EXPECT_EQ(reinterpret_cast<LRESULT>(slider.maxLabel->handle),
              SendMessageW(slider.handle, TBM_GETBUDDY, FALSE, 0));
}

// Each case uses a fresh slider with the default range 1..8. An out-of-range value is expected to
// be pulled to the nearer end by Create, for example 12 becomes 8 and -3 becomes 1.
TEST_F(SliderTest, ValueIsClampedIntoTheRange) {
    struct Case {
        int value;
        int expected;
    } cases[] = {{12, 8}, {-3, 1}, {5, 5}, {8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Slider slider(form);
        slider.value = c.value;
        slider.Create();
        EXPECT_EQ(c.expected, slider.value);
        EXPECT_EQ(c.expected, SendMessageW(slider.handle, TBM_GETPOS, 0, 0));
        EXPECT_EQ(c.expected, slider.GetValue());
        // The owner moves the thumb too, within the range.
        slider.SetValue(c.value - 2);
        // Clamps value minus 2 into 1..8 in the same way. For the four cases: 12 gives 10 then 8,
        // -3 gives -5 then 1, 5 gives 3, and 8 gives 6.
        int moved = c.value - 2 < 1 ? 1 : (c.value - 2 > 8 ? 8 : c.value - 2);
        EXPECT_EQ(moved, slider.value);
        EXPECT_EQ(moved, SendMessageW(slider.handle, TBM_GETPOS, 0, 0));
    }
    // SetValue on a slider with no window still clamps and stores the value. Here 40 becomes 8.
    Slider unmade(form);
    unmade.SetValue(40);
    EXPECT_EQ(8, unmade.value);
    EXPECT_EQ(8, unmade.GetValue());
}

// Counts the TBM_ messages sent during Create. Page size and tick frequency are expected only for
// ranges of at least 10: 0..100 and 0..10 get them, while 0..9 and 1..8 do not.
TEST_F(SliderTest, PageAndTickFrequencyOnlyForWideRanges) {
    struct Case {
        int minimum;
        int maximum;
        bool stepped;
    } cases[] = {{0, 100, true}, {1, 8, false}, {0, 10, true}, {0, 9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maximum);
        Slider slider(form);
        slider.minimum = c.minimum;
        slider.maximum = c.maximum;
        seen.clear();
        watched = nullptr;
        // The send hook is installed before the CBT hook and removed after it, so it covers the
        // whole of Create.
        HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &WatchSent, nullptr, GetCurrentThreadId());
        // The first message of the new window names it.
        struct Namer {
            // HCBT_CREATEWND fires before the new window receives any message. Naming the first
            // trackbar-class window here means every message sent to it afterwards is recorded.
            static LRESULT CALLBACK Cbt(int code, WPARAM wParam, LPARAM lParam) {
                if (code == HCBT_CREATEWND && !watched) {
                    wchar_t name[64] = {};
                    GetClassNameW(reinterpret_cast<HWND>(wParam), name, 64);
                    if (lstrcmpiW(name, TRACKBAR_CLASSW) == 0)
                        watched = reinterpret_cast<HWND>(wParam);
                }
                return CallNextHookEx(nullptr, code, wParam, lParam);
            }
        };
        HHOOK cbt = SetWindowsHookExW(WH_CBT, &Namer::Cbt, nullptr, GetCurrentThreadId());
        slider.Create();
        UnhookWindowsHookEx(cbt);
        UnhookWindowsHookEx(hook);
        ASSERT_EQ(slider.handle, watched);
        auto count = [](UINT message) {
            int n = 0;
            for (UINT m : seen)
                n += m == message;
            return n;
        };
        EXPECT_EQ(1, count(TBM_SETRANGE));
        EXPECT_EQ(1, count(TBM_SETPOS));
        // Two buddy messages are expected, one for each end label.
        EXPECT_EQ(2, count(TBM_SETBUDDY));
        EXPECT_EQ(c.stepped ? 1 : 0, count(TBM_SETPAGESIZE));
        EXPECT_EQ(c.stepped ? 1 : 0, count(TBM_SETTICFREQ));
        // The expected page size is a tenth of the range, using integer division: 0..100 gives 10
        // and 0..10 gives 1.
        if (c.stepped) {
            EXPECT_EQ((c.maximum - c.minimum) / 10,
                      SendMessageW(slider.handle, TBM_GETPAGESIZE, 0, 0));
        }
    }
}

// Placement is checked twice: on the fields before any window exists, and on the real label
// windows after Create.
TEST_F(SliderTest, PlaceLabelsBesideTheTrack) {
    Slider slider(form);
    slider.x = 435;
    slider.y = 435;
    slider.width = 100;
    slider.height = 30;
    slider.PlaceLabels();
    // The expected numbers match a 5-pixel gap beside each end. The minimum label starts at 435 -
    // 10 - 5 = 420, and the maximum label starts at 435 + 100 + 5 = 540. Both keep the slider's y.
    EXPECT_EQ(420, slider.minLabel->x);
    EXPECT_EQ(540, slider.maxLabel->x);
    EXPECT_EQ(435, slider.minLabel->y);
    EXPECT_EQ(435, slider.maxLabel->y);
    slider.Create();
    slider.PlaceLabels();
    RECT low = PlaceInParent(slider.minLabel->handle);
    RECT high = PlaceInParent(slider.maxLabel->handle);
    EXPECT_EQ(420, low.left);
    EXPECT_EQ(540, high.left);
    EXPECT_EQ(435, low.top);
    EXPECT_EQ(435, high.top);
    EXPECT_EQ(10, low.right - low.left) << "moved, not resized";

    Slider upright(form);
    upright.vertical = true;
    upright.x = 300;
    upright.y = 100;
    upright.width = 30;
    upright.height = 120;
    upright.PlaceLabels();
    // Upright, the gap is taken along y using the labels' 30-pixel height: 100 - 30 - 5 = 65
    // above, and 100 + 120 + 5 = 225 below. Both keep the slider's x.
    EXPECT_EQ(300, upright.minLabel->x);
    EXPECT_EQ(65, upright.minLabel->y);
    EXPECT_EQ(300, upright.maxLabel->x);
    EXPECT_EQ(225, upright.maxLabel->y);
}

// Toggles label visibility both before the label windows exist and after Create. Both labels are
// checked after each toggle.
TEST_F(SliderTest, ShowLabelsHidesAndShowsBoth) {
    Slider slider(form);
    slider.showLabels = false;
    slider.SetShowLabels(false);
    EXPECT_EQ(nullptr, slider.minLabel->handle) << "no window made for a hidden label";
    slider.Create();
    EXPECT_FALSE(IsWindowVisible(slider.minLabel->handle));
    EXPECT_FALSE(IsWindowVisible(slider.maxLabel->handle));
    slider.SetShowLabels(true);
    EXPECT_TRUE(IsWindowVisible(slider.minLabel->handle));
    EXPECT_TRUE(IsWindowVisible(slider.maxLabel->handle));
    slider.SetShowLabels(false);
    EXPECT_FALSE(IsWindowVisible(slider.minLabel->handle));
    EXPECT_FALSE(slider.maxLabel->visible);
}

// Uses heap allocation so the slider can be deleted mid-test. Afterwards neither label id may be
// found by id lookup.
TEST_F(SliderTest, DestroyingTheSliderDeletesItsLabels) {
    Slider* slider = new Slider(form);
    slider->Create();
    int low = slider->minLabel->id;
    int high = slider->maxLabel->id;
    ASSERT_NE(nullptr, FindElementById(low));
    delete slider;
    EXPECT_EQ(nullptr, FindElementById(low));
    EXPECT_EQ(nullptr, FindElementById(high));
}

// Absolute SendInput coordinates are normalized to the range 0..65536 across the screen. On a
// 1280-pixel-wide screen, for example, x = 640 becomes MulDiv(640, 65536, 1280) = 32768.
void MouseTo(POINT screen) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(screen.x, 65536, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = MulDiv(screen.y, 65536, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(input));
}

// Sends a single button event with no movement, at the cursor's current position.
void MouseButton(DWORD flag) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flag;
    SendInput(1, &input, sizeof(input));
}

// Uses real mouse input: press on the thumb, drag until the position reads 5, then release. The
// change handler must fire once, on release, with 5.
TEST_F(SliderTest, DraggingTheThumbReportsOnlyTheSettledValue) {
    Slider slider(form);
    slider.x = 100;
    slider.y = 100;
    slider.width = 300;
    slider.height = 40;
    slider.changeHandler = &Record;
    slider.Create();
    // The form is brought to the foreground and messages are pumped so the synthesized input
    // reaches it. Reports are cleared only after that.
    SetForegroundWindow(form->handle);
    PumpFor(50);
    reports.clear();

    RECT thumb;
    SendMessageW(slider.handle, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    POINT at = {(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    ClientToScreen(slider.handle, &at);
    // Fails early if another window covers the thumb, because the drag would otherwise act on the
    // wrong window.
    ASSERT_EQ(slider.handle, WindowFromPoint(at)) << "the thumb is not under the mouse";
    MouseTo(at);
    PumpFor(20);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    PumpFor(20);
    int steps = 0;
    // Moves 3 pixels per step. The 100-step cap (300 pixels, the slider's width) ends the loop
    // even if the thumb never reaches 5.
    while (SendMessageW(slider.handle, TBM_GETPOS, 0, 0) < 5 && steps < 100) {
        at.x += 3;
        MouseTo(at);
        PumpFor(10);
        ++steps;
    }
    EXPECT_EQ(5, SendMessageW(slider.handle, TBM_GETPOS, 0, 0));
    PumpFor(30);
    EXPECT_TRUE(reports.empty()) << "reported during the drag";
    MouseButton(MOUSEEVENTF_LEFTUP);
    PumpFor(60);
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ(&slider, reports[0].slider);
    EXPECT_EQ(5, reports[0].value);
    EXPECT_EQ(5, slider.value);
}

// Right arrow moves the default value from 1 to 2 and End moves it to 8. Each key press is
// expected to produce exactly one report.
TEST_F(SliderTest, KeyboardStepReportsItsNewValueOnce) {
    Slider slider(form);
    slider.changeHandler = &Record;
    slider.Create();
    reports.clear();
    PostMessageW(slider.handle, WM_KEYDOWN, VK_RIGHT, 0);
    PostMessageW(slider.handle, WM_KEYUP, VK_RIGHT, 0xC0000001);
    PumpFor(20);
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ(2, reports[0].value);
    // Key releases and repeated end notifications with the value unchanged
    // report nothing new.
    PostMessageW(slider.handle, WM_KEYUP, VK_RIGHT, 0xC0000001);
    PumpFor(20);
    // A second TB_ENDTRACK with the position still equal to the stored value must not report.
    SendMessageW(form->handle, WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(slider.handle));
    EXPECT_EQ(1u, reports.size());
    PostMessageW(slider.handle, WM_KEYDOWN, VK_END, 0);
    PostMessageW(slider.handle, WM_KEYUP, VK_END, 0xC0000001);
    PumpFor(20);
    ASSERT_EQ(2u, reports.size());
    EXPECT_EQ(8, reports[1].value);
    // A value the owner set is no news either.
    slider.SetValue(3);
    SendMessageW(form->handle, WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(slider.handle));
    EXPECT_EQ(2u, reports.size());
    // Other scroll codes are not acted on.
    SendMessageW(slider.handle, TBM_SETPOS, TRUE, 6);
    SendMessageW(form->handle, WM_HSCROLL, TB_THUMBPOSITION,
                 reinterpret_cast<LPARAM>(slider.handle));
    EXPECT_EQ(2u, reports.size());
    SendMessageW(form->handle, WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(slider.handle));
    ASSERT_EQ(3u, reports.size());
    EXPECT_EQ(6, reports[2].value);
}

int textChanges = 0;
int CountTextChange(GUIElement*) {
    return ++textChanges;
}

// A value change seen through TB_ENDTRACK should also call onTextChanged once and update the
// stored value.
TEST_F(SliderTest, TextChangedFollowsTheChangeHandler) {
    Slider slider(form);
    slider.onTextChanged = &CountTextChange;
    slider.Create();
    textChanges = 0;
    SendMessageW(slider.handle, TBM_SETPOS, TRUE, 4);
    SendMessageW(form->handle, WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(slider.handle));
    EXPECT_EQ(1, textChanges);
    EXPECT_EQ(4, slider.value);
}

TEST_F(SliderTest, ScrollNotificationsFromOtherWindowsAreIgnored) {
    Slider slider(form);
    slider.changeHandler = &Record;
    slider.Create();
    reports.clear();
    // Moves the position away from the stored value 1. A notification wrongly taken as coming from
    // this slider would then produce a report.
    SendMessageW(slider.handle, TBM_SETPOS, TRUE, 7);
    HWND others[] = {slider.minLabel->handle, form->handle, reinterpret_cast<HWND>(0x4321)};
    for (HWND other : others) {
        SendMessageW(form->handle, WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(other));
        SendMessageW(form->handle, WM_VSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(other));
    }
    // A zero lParam, meaning no source control, must be ignored too.
    SendMessageW(form->handle, WM_HSCROLL, TB_ENDTRACK, 0);
    EXPECT_TRUE(reports.empty());
}

// Shared tick counter. Tests reset it just before the period they measure.
int ticks = 0;
Timer* lastTicked = nullptr;
void CountTick(Timer* timer) {
    ++ticks;
    lastTicked = timer;
}

using TimerTest = WindowTest;

// The timer's window is only made by Start, and it must be a hidden child of the form.
TEST_F(TimerTest, NewTimerAndItsHiddenWindow) {
    Timer timer(form, 30);
    EXPECT_EQ("timer", timer.type);
    EXPECT_EQ(L"timer", timer.text);
    EXPECT_EQ(50, timer.width);
    EXPECT_EQ(22, timer.height);
    EXPECT_EQ(30, timer.interval);
    EXPECT_FALSE(timer.running);
    timer.Start();
    EXPECT_TRUE(timer.running);
    ASSERT_NE(nullptr, timer.handle);
    EXPECT_EQ(0x40000000, GetWindowLongW(timer.handle, GWL_STYLE));
    EXPECT_FALSE(IsWindowVisible(timer.handle));
    EXPECT_EQ(form->handle, GetParent(timer.handle));
}

// A 30 ms interval over 600 ms gives 20 ticks in theory. The bounds 8..24 allow for a loaded
// machine and for timer granularity.
TEST_F(TimerTest, TicksArriveAboutEveryInterval) {
    Timer timer(form, 30);
    timer.tickHandler = &CountTick;
    timer.Start();
    HWND window = timer.handle;
    int id = timer.id;
    // A second Start on a running timer must keep the same window and id.
    timer.Start();
    EXPECT_EQ(window, timer.handle) << "a second start does nothing";
    EXPECT_EQ(id, timer.id);
    ticks = 0;
    PumpFor(600);
    // Twenty ticks in theory; a loaded machine delivers fewer.
    EXPECT_GE(ticks, 8);
    EXPECT_LE(ticks, 24);
    EXPECT_EQ(&timer, lastTicked);
    timer.Stop();
    EXPECT_FALSE(timer.running);
    // Pumping for 40 ms first lets any tick already queued before Stop be delivered. Only after
    // that does the count restart.
    PumpFor(40);
    ticks = 0;
    PumpFor(120);
    EXPECT_EQ(0, ticks);
}

TEST_F(TimerTest, DestroyingARunningTimerStopsItsTicks) {
    Timer* timer = new Timer(form, 20);
    timer->tickHandler = &CountTick;
    timer->Start();
    int id = timer->id;
    PumpFor(80);
    delete timer;
    // The test expects the system timer to have been set on the form's window under the element's
    // id. If the destructor has already killed it, KillTimer returns FALSE.
    EXPECT_FALSE(KillTimer(form->handle, id)) << "the system timer is already gone";
    ticks = 0;
    PumpFor(100);
    EXPECT_EQ(0, ticks);
}

// Ticks for an unknown id, for another element's id, and for a second timer with no handler must
// all leave the count at zero. Only the timer's own id counts.
TEST_F(TimerTest, TicksForOtherIdsAreIgnored) {
    Timer timer(form, 1000);
    timer.tickHandler = &CountTick;
    timer.Start();
    Label label(form, "x");
    label.Create();
    Timer silent(form, 1000);
    silent.Start();
    ticks = 0;
    SendMessageW(form->handle, WM_TIMER, 9999, 0);
    SendMessageW(form->handle, WM_TIMER, label.id, 0);
    SendMessageW(form->handle, WM_TIMER, silent.id, 0);
    EXPECT_EQ(0, ticks);
    SendMessageW(form->handle, WM_TIMER, timer.id, 0);
    EXPECT_EQ(1, ticks);
}

// Uses a plain TEST with a form that is never created, so the parent has no window. Start must
// then leave the timer not running.
TEST(TimerWithoutWindow, AParentWithoutAWindowGetsNoSystemTimer) {
    Form parent(GetModuleHandleW(nullptr));
    {
        Timer timer(&parent, 10);
        timer.Start();
        EXPECT_FALSE(timer.running);
    }
    // A timer set for no window would tick for the thread, out of reach.
    bool threadTicks = false;
    const DWORD start = GetTickCount();
    // Polls for 60 ms, several 10 ms intervals. Any WM_TIMER with a null hwnd in that time would
    // be a thread timer.
    while (GetTickCount() - start < 60) {
        MSG message;
        while (PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
            threadTicks = threadTicks || message.hwnd == nullptr;
        }
        Sleep(5);
    }
    EXPECT_FALSE(threadTicks);
}

// The timer's id is sent as WM_TIMER to other windows, including the timer's own hidden window.
// Only the copy sent to the parent form may produce a tick.
TEST_F(TimerTest, OnlyTheParentWindowsTicksReachTheTimer) {
    Timer timer(form, 1000);
    timer.tickHandler = &CountTick;
    timer.Start();
    // Subclassed controls run timers of their own with small ids.
    TextBox edit(form, "x");
    edit.Create();
    Slider slider(form);
    slider.Create();
    Form other(GetModuleHandleW(nullptr));
    other.Create();
    ticks = 0;
    for (HWND window : {edit.handle, slider.handle, other.handle, timer.handle}) {
        SendMessageW(window, WM_TIMER, timer.id, 0);
    }
    EXPECT_EQ(0, ticks);
    SendMessageW(form->handle, WM_TIMER, timer.id, 0);
    EXPECT_EQ(1, ticks);
}

} // namespace
