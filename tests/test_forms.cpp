// Forms: window styles, client size, centring, icon, closing and the quit
// message of the main window.
#include "support/GdiHeadroom.h"
#include "support/TestWindows.h"
#include "toolkit/Form.h"
#include "toolkit/MessageLoop.h"
#include "toolkit/WindowProcedure.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Tavrik;

namespace {

// Every form is built on the module handle of the test executable itself.
HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

// `PeekMessageW`, filtered to `WM_QUIT` alone, removes one quit message if there is one. A second
// call is false unless another quit was posted, so tests can both check for a quit and clear it.
bool QuitPosted() {
    MSG message;
    return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

// One row per combination of frame settings, with the style and extended style a form made with
// them must have after masking.
struct StyleCase {
    const char* name;
    bool dialog;
    bool titleBar;
    bool minimizeBox;
    bool maximizeBox;
    bool topMost;
    bool modalFrame;
    bool enabled;
    DWORD style;
    DWORD extendedStyle;
};

// Style bits the system adds by itself (clipping, visibility) are masked out.
constexpr DWORD StyleMask = ~static_cast<DWORD>(WS_CLIPSIBLINGS | WS_CLIPCHILDREN);

// The expected words are compared whole. The popup row, with no title bar, expects only `WS_POPUP
// | WS_VISIBLE`, and the disabled row differs from "no maximize box" only in `enabled`.
const StyleCase styleCases[] = {
    {"plain", false, true, true, true, true, false, true, 0x10CF0000, 0},
    {"no maximize box", false, true, true, false, true, false, true, 0x10CA0000, 0},
    {"no minimize box", false, true, false, true, true, false, true, 0x10CD0000, 0},
    {"no boxes", false, true, false, false, true, false, true, 0x10C80000, 0},
    {"popup", false, false, true, true, true, false, true, WS_POPUP | WS_VISIBLE, 0},
    {"disabled", false, true, true, false, true, false, false, 0x18CA0000, 0},
    {"dialog", true, true, true, true, true, false, true, 0x10C90000, 0x89},
    {"dialog not topmost", true, true, true, true, false, false, true, 0x10C90000, 0x81},
    {"dialog modal frame", true, true, false, false, false, true, true, 0x10C80080, 0x81},
    {"dialog topmost modal frame", true, true, false, false, true, true, true, 0x10C80080, 0x89},
};

TEST(FormStyles, StylesFollowTheFrameSettings) {
    for (const StyleCase& c : styleCases) {
        SCOPED_TRACE(c.name);
        // Every row builds a fresh form and sets the fields before `Create`, since the style is
        // chosen when the window is made; the form's destructor removes it at the end of each
        // pass.
        Form form(Instance(), c.dialog);
        form.titleBar = c.titleBar;
        form.minimizeBox = c.minimizeBox;
        form.maximizeBox = c.maximizeBox;
        form.topMost = c.topMost;
        form.modalFrame = c.modalFrame;
        form.enabled = c.enabled;
        form.Create();
        ASSERT_NE(form.handle, nullptr);
        EXPECT_EQ(StyleOf(form.handle) & StyleMask, c.style);
        // Captioned windows get WS_EX_WINDOWEDGE from the system.
        EXPECT_EQ(ExtendedStyleOf(form.handle) & ~static_cast<DWORD>(WS_EX_WINDOWEDGE),
                  c.extendedStyle);
        EXPECT_TRUE(form.created);
        // `Create` also marks the element created and tags its type as "form".
        EXPECT_EQ(form.type, "form");
    }
}

// A default form is topmost, has both boxes and a title bar, no modal frame, no modal child and no
// icon id; only the second argument turns on `dialog`.
TEST(FormStyles, ConstructorsSetTheDialogFlag) {
    Form plain(Instance());
    Form dialog(Instance(), true);
    EXPECT_FALSE(plain.dialog);
    EXPECT_TRUE(dialog.dialog);
    EXPECT_TRUE(plain.topMost);
    EXPECT_TRUE(plain.minimizeBox);
    EXPECT_TRUE(plain.maximizeBox);
    EXPECT_TRUE(plain.titleBar);
    EXPECT_FALSE(plain.modalFrame);
    EXPECT_EQ(plain.modalChild, nullptr);
    EXPECT_EQ(plain.iconId, 0);
}

// `width` and `height` are the outer size: they are checked against `GetWindowRect`, not the
// client area, and `Create` shows the window.
TEST(FormStyles, TitleAndPlacementComeFromTheFields) {
    Form form(Instance());
    form.SetText(std::string("Titolo"));
    form.x = 50;
    form.y = 60;
    form.width = 300;
    form.height = 200;
    form.Create();
    wchar_t title[32] = {};
    GetWindowTextW(form.handle, title, 32);
    EXPECT_STREQ(title, L"Titolo");
    RECT outer;
    GetWindowRect(form.handle, &outer);
    EXPECT_EQ(outer.right - outer.left, 300);
    EXPECT_EQ(outer.bottom - outer.top, 200);
    EXPECT_TRUE(IsWindowVisible(form.handle));
}

TEST(FormSize, SetClientSizeGivesExactlyThatClientArea) {
    Form form(Instance());
    form.minimizeBox = true;
    form.maximizeBox = false;
    form.Create();
    // `SetClientSize` grows the outer window by the frame around the requested client area and
    // writes the new outer size back into `width` and `height`.
    form.SetClientSize(640, 480);
    RECT client;
    GetClientRect(form.handle, &client);
    EXPECT_EQ(client.right - client.left, 640);
    EXPECT_EQ(client.bottom - client.top, 480);
    RECT outer;
    GetWindowRect(form.handle, &outer);
    EXPECT_EQ(form.width, outer.right - outer.left);
    EXPECT_EQ(form.height, outer.bottom - outer.top);
}

// Without a window there is nothing to measure, so the call leaves the defaults unchanged: 100 by
// 50 at (100, 100).
TEST(FormSize, SetClientSizeWithoutAWindowChangesNothing) {
    Form form(Instance());
    form.SetClientSize(640, 480);
    EXPECT_EQ(form.width, 100);
    EXPECT_EQ(form.height, 50);
    EXPECT_EQ(form.x, 100);
    EXPECT_EQ(form.y, 100);
}

// A form made at the size OuterSizeFor gives has that client area from the
// start, with or without a menu bar, and SetClientSize then leaves it alone.
TEST(FormSize, AWindowMadeAtItsOuterSizeNeedsNoResize) {
    struct Case {
        bool dialog;
        bool withMenu;
    };
    // A dialog with a menu is not among the cases; only these three combinations are checked.
    for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(std::string(c.dialog ? "dialog" : "plain") + (c.withMenu ? " with menu" : ""));
        Form form(Instance(), c.dialog);
        form.minimizeBox = true;
        form.maximizeBox = false;
        // `OuterSizeFor` adds the frame, and the menu bar when `withMenu` is set, to 640 by 480.
        // The menu is attached only after `Create`, so the exact client size shows that its bar
        // was counted in advance.
        const SIZE outer = form.OuterSizeFor(640, 480, c.withMenu);
        form.width = outer.cx;
        form.height = outer.cy;
        form.Create();
        HMENU menu = nullptr;
        if (c.withMenu) {
            menu = CreateMenu();
            AppendMenuW(menu, MF_STRING, 1, L"&File");
            SetMenu(form.handle, menu);
        }
        RECT client;
        GetClientRect(form.handle, &client);
        EXPECT_EQ(client.right - client.left, 640);
        EXPECT_EQ(client.bottom - client.top, 480);

        // `UpdateWindow` first paints whatever is pending, so afterwards an empty update region
        // means `SetClientSize` neither resized the window nor invalidated any part of it.
        UpdateWindow(form.handle);
        form.SetClientSize(640, 480);
        EXPECT_FALSE(GetUpdateRect(form.handle, nullptr, FALSE)) << "nothing to repaint";
        RECT window;
        GetWindowRect(form.handle, &window);
        EXPECT_EQ(form.width, window.right - window.left);
        EXPECT_EQ(form.height, window.bottom - window.top);
        DestroyWindow(form.handle);
        if (menu != nullptr) {
            DestroyMenu(menu);
        }
        // Messages left by the destroyed window are drained before the next case.
        PumpMessages();
    }
}

// In the middle of the screen's work area (the screen without its task bar).
TEST(FormSize, CenterOnScreenUsesTheSizeAndMovesTheWindow) {
    RECT area{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
    Form form(Instance(), true);
    form.width = 600;
    form.height = 301;
    // Before `Create`, `CenterOnScreen` only computes `x` and `y` from the fields, with truncating
    // division. With a work area from 0 to 1024 wide, x = (1024 − 600) / 2 = 212.
    form.CenterOnScreen();
    EXPECT_EQ(form.x, area.left + (area.right - area.left - 600) / 2);
    EXPECT_EQ(form.y, area.top + (area.bottom - area.top - 301) / 2);

    form.Create();
    // The window is resized behind the form's back to 400 by 201. The expected position uses 400
    // and 201, not 600 and 301, so once a window exists, centring measures the window and moves
    // it.
    SetWindowPos(form.handle, nullptr, 0, 0, 400, 201, SWP_NOZORDER | SWP_NOMOVE);
    form.CenterOnScreen();
    RECT outer;
    GetWindowRect(form.handle, &outer);
    EXPECT_EQ(outer.left, area.left + (area.right - area.left - 400) / 2);
    EXPECT_EQ(outer.top, area.top + (area.bottom - area.top - 201) / 2);
}

TEST(FormIcon, AMissingIconLeavesTheDefault) {
    Form form(Instance());
    // An id with no icon resource is stored, but no handle results, either before or after the
    // window exists.
    form.SetIcon(4321);
    EXPECT_EQ(form.iconId, 4321);
    EXPECT_EQ(form.icon, nullptr);
    form.Create();
    form.SetIcon(4322);
    EXPECT_EQ(form.iconId, 4322);
    EXPECT_EQ(form.icon, nullptr);
}

TEST(FormIcon, TheProgramIconBecomesTheSmallIcon) {
    Form form(Instance());
    form.SetIcon(IDI_CARVELLA);
    EXPECT_EQ(form.icon, nullptr);
    form.Create();
    // Before `Create` no handle is loaded; afterwards each call loads a new small icon. The
    // failing `GetIconInfo` on the first handle shows the replaced icon is destroyed.
    form.SetIcon(IDI_CARVELLA);
    ASSERT_NE(form.icon, nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(form.handle, WM_GETICON, ICON_SMALL, 0)),
              form.icon);
    HICON first = form.icon;
    form.SetIcon(IDI_CARVELLA);
    EXPECT_NE(form.icon, first);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(form.handle, WM_GETICON, ICON_SMALL, 0)),
              form.icon);
    ICONINFO info = {};
    EXPECT_FALSE(GetIconInfo(first, &info));
}

// One operation gives the window both icons, each at its system size; the
// large one goes again with the form.
TEST(FormIcon, TheProgramIconBecomesBothIcons) {
    HICON big = nullptr;
    {
        Form form(Instance());
        form.Create();
        form.SetIcon(IDI_CARVELLA);
        const struct {
            WPARAM which;
            int size;
        } kinds[] = {{ICON_SMALL, GetSystemMetrics(SM_CXSMICON)},
                     {ICON_BIG, GetSystemMetrics(SM_CXICON)}};
        for (const auto& kind : kinds) {
            SCOPED_TRACE(kind.which);
            HICON shown =
                reinterpret_cast<HICON>(SendMessageW(form.handle, WM_GETICON, kind.which, 0));
            ASSERT_NE(shown, nullptr);
            ICONINFO info = {};
            ASSERT_TRUE(GetIconInfo(shown, &info));
            BITMAP picture = {};
            // `GetIconInfo` creates copies of the color and mask bitmaps, which the caller must
            // delete; the color bitmap's dimensions are the icon's size.
            GetObjectW(info.hbmColor, sizeof(picture), &picture);
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            EXPECT_EQ(picture.bmWidth, kind.size);
            EXPECT_EQ(picture.bmHeight, kind.size);
        }
        // The large icon is read while the form exists; after the block ends, `GetIconInfo` fails
        // on it, so the form's destruction freed it.
        big = reinterpret_cast<HICON>(SendMessageW(form.handle, WM_GETICON, ICON_BIG, 0));
    }
    ICONINFO info = {};
    EXPECT_FALSE(GetIconInfo(big, &info));
}

// Whether a window had both icons when it was first shown.
int iconShows = 0;
bool iconsWhenShown = false;
// `WH_CALLWNDPROC` sees each sent message before the window procedure. Only a `WM_SHOWWINDOW` that
// shows (nonzero `wParam`) a window with no parent is counted, and both icons are checked at that
// moment.
LRESULT CALLBACK WatchFirstShow(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == WM_SHOWWINDOW && sent->wParam != 0 &&
        GetParent(sent->hwnd) == nullptr) {
        iconsWhenShown = SendMessageW(sent->hwnd, WM_GETICON, ICON_SMALL, 0) != 0 &&
                         SendMessageW(sent->hwnd, WM_GETICON, ICON_BIG, 0) != 0;
        ++iconShows;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Given before the window is made, the icons are the window's before it
// first shows: its caption is drawn with them, not again for each.
TEST(FormIcon, AnIconGivenBeforeTheWindowIsMadeIsThereWhenItShows) {
    iconShows = 0;
    iconsWhenShown = false;
    // The hook is installed before the form is constructed, so every show during `Create` is seen;
    // `iconShows == 1` means `Create` shows the window once.
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, WatchFirstShow, nullptr, GetCurrentThreadId());
    Form form(Instance());
    form.SetIcon(IDI_CARVELLA);
    form.Create();
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(iconShows, 1);
    EXPECT_TRUE(iconsWhenShown);
    EXPECT_TRUE(IsWindowVisible(form.handle));
}

// `iconId` set before `Create` gives the window class its own icon, which must differ from the
// stock application icon.
TEST(FormIcon, TheClassIconComesFromTheIconId) {
    Form form(Instance());
    form.iconId = IDI_CARVELLA;
    form.Create();
    EXPECT_NE(reinterpret_cast<HICON>(GetClassLongPtrW(form.handle, GCLP_HICON)), nullptr);
    EXPECT_NE(reinterpret_cast<HICON>(GetClassLongPtrW(form.handle, GCLP_HICON)),
              LoadIconW(nullptr, IDI_APPLICATION));
}

int closeQueries = 0;
bool keepOpen = false;
// Returning `false` while `keepOpen` is set refuses the close; each query is counted either way.
bool AnswerClose(GUIElement*) {
    ++closeQueries;
    return !keepOpen;
}
int destroyCalls = 0;
void CountDestroy(GUIElement*) {
    ++destroyCalls;
}

// `SetUp` drains leftovers and requires that no main window exists, so the first form a test
// creates becomes the main window. `TearDown` removes any quit message the test left behind.
class FormClosing : public ::testing::Test {
protected:
    void SetUp() override {
        PumpMessages();
        closeQueries = 0;
        destroyCalls = 0;
        keepOpen = false;
        ASSERT_EQ(MainWindow(), nullptr);
    }
    void TearDown() override {
        PumpMessages();
        QuitPosted();
    }
};

// Closing the second form destroys it without a quit. The first is closed through
// `RunMessageLoop`, which handles the posted `WM_CLOSE` and returns only because the main window's
// destruction ended the loop.
TEST_F(FormClosing, ClosingTheFirstFormEndsTheMessageLoop) {
    auto first = std::make_unique<Form>(Instance());
    first->Create();
    auto second = std::make_unique<Form>(Instance());
    second->Create();
    EXPECT_EQ(MainWindow(), first->handle);

    SendMessageW(second->handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(second->handle));
    EXPECT_TRUE(second->destroyed);
    EXPECT_FALSE(QuitPosted());

    PostMessageW(first->handle, WM_CLOSE, 0, 0);
    RunMessageLoop(first.get());
    EXPECT_FALSE(IsWindow(first->handle));
    EXPECT_TRUE(first->destroyed);
    EXPECT_EQ(MainWindow(), nullptr);
}

TEST_F(FormClosing, ACloseQueryAnsweringFalseKeepsTheWindow) {
    Form form(Instance());
    form.onCloseQuery = AnswerClose;
    form.onDestroy = CountDestroy;
    form.Create();
    keepOpen = true;
    // A refused close answers `WM_CLOSE` with 1, keeps the window, skips `onDestroy` and posts no
    // quit; the second, accepted close destroys it, and the quit follows because this form is the
    // main window.
    EXPECT_EQ(SendMessageW(form.handle, WM_CLOSE, 0, 0), 1);
    EXPECT_TRUE(IsWindow(form.handle));
    EXPECT_EQ(closeQueries, 1);
    EXPECT_EQ(destroyCalls, 0);
    EXPECT_FALSE(QuitPosted());

    keepOpen = false;
    SendMessageW(form.handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(form.handle));
    EXPECT_EQ(destroyCalls, 1);
    EXPECT_TRUE(QuitPosted());
}

int closeMessages = 0;
// Counts every `WM_CLOSE` sent to any window of this thread while the hook is installed.
LRESULT CALLBACK CountCloseMessages(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && reinterpret_cast<const CWPSTRUCT*>(lParam)->message == WM_CLOSE) {
        ++closeMessages;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(FormClosing, TheDestructorDestroysTheWindowWithoutAsking) {
    HWND window = nullptr;
    closeMessages = 0;
    HHOOK hook = nullptr;
    {
        Form form(Instance());
        form.onCloseQuery = AnswerClose;
        form.onDestroy = CountDestroy;
        form.Create();
        window = form.handle;
        keepOpen = true;
        // The hook goes in after `Create` and just before the block ends, so only messages sent
        // during destruction are counted.
        hook = SetWindowsHookExW(WH_CALLWNDPROC, CountCloseMessages, nullptr, GetCurrentThreadId());
    }
    UnhookWindowsHookEx(hook);
    // A close request that no one could refuse is not sent at all.
    EXPECT_EQ(closeMessages, 0);
    EXPECT_EQ(closeQueries, 0);
    EXPECT_EQ(destroyCalls, 0);
    EXPECT_FALSE(IsWindow(window));
    // The destroyed handle no longer maps back to an element.
    EXPECT_EQ(FindElementByHandle(window), nullptr);
}

TEST_F(FormClosing, AClosedFormIsNotClosedAgainByItsDestructor) {
    auto form = std::make_unique<Form>(Instance());
    form->onCloseQuery = AnswerClose;
    form->Create();
    SendMessageW(form->handle, WM_CLOSE, 0, 0);
    EXPECT_EQ(closeQueries, 1);
    // The destructor of an already closed form must not query again, so the count stays at 1.
    form.reset();
    EXPECT_EQ(closeQueries, 1);
}

TEST_F(FormClosing, ADestroyedFormLeavesTheActiveFormRecord) {
    auto form = std::make_unique<Form>(Instance());
    form->Create();
    SetForegroundWindow(form->handle);
    ASSERT_EQ(GetForegroundWindow(), form->handle);
    // `WM_ACTIVATE` is sent explicitly so the active-form record surely points at this form before
    // it is destroyed.
    SendMessageW(form->handle, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(ActiveForm(), form.get());
    form.reset();
    EXPECT_EQ(ActiveForm(), nullptr);
}

int activations = 0;
int deactivations = 0;
int CountActivate(GUIElement*) {
    return ++activations;
}
int CountDeactivate(GUIElement*) {
    return ++deactivations;
}

// `IsAbove` walks the z-order upward from `lower` with `GW_HWNDPREV` until the top. With A, B, C
// from top to bottom, `IsAbove(A, C)` visits B and then finds A.
bool IsAbove(HWND upper, HWND lower) {
    for (HWND w = GetWindow(lower, GW_HWNDPREV); w != nullptr; w = GetWindow(w, GW_HWNDPREV)) {
        if (w == upper) {
            return true;
        }
    }
    return false;
}

TEST(FormActivation, TheForegroundFormBecomesActiveAndTellsThePreviousOne) {
    Form owner(Instance());
    owner.onActivate = CountActivate;
    owner.Create();
    Form other(Instance());
    other.onDeactivate = CountDeactivate;
    other.Create();
    SetForegroundWindow(other.handle);
    ASSERT_EQ(GetForegroundWindow(), other.handle);
    EXPECT_EQ(ActiveForm(), &other);
    activations = 0;
    deactivations = 0;
    SetForegroundWindow(owner.handle);
    ASSERT_EQ(GetForegroundWindow(), owner.handle);
    EXPECT_EQ(ActiveForm(), &owner);
    // At least one activation and one deactivation are required, since the window manager may send
    // more than one.
    EXPECT_GE(activations, 1);
    EXPECT_GE(deactivations, 1);
}

// The window manager settles the stacking asynchronously; under load that takes a moment.
bool SettlesAbove(HWND upper, HWND lower) {
    // Polls for up to 3000 ms, pumping 20 ms at a time. Unsigned subtraction of tick counts stays
    // correct across a counter wrap, and the check after the loop gives the answer on timeout.
    const DWORD start = GetTickCount();
    while (!IsAbove(upper, lower) && GetTickCount() - start < 3000) {
        PumpFor(20);
    }
    return IsAbove(upper, lower);
}

TEST(FormActivation, AnOwnedFormStaysAboveItsOwner) {
    Form owner(Instance());
    owner.Create();
    Form owned(Instance());
    owned.ownerWindow = owner.handle;
    owned.Create();
    EXPECT_EQ(GetWindow(owned.handle, GW_OWNER), owner.handle);
    activations = 0;
    deactivations = 0;
    owner.onActivate = CountActivate;
    owner.onDeactivate = CountDeactivate;
    SetForegroundWindow(owner.handle);
    ASSERT_EQ(GetForegroundWindow(), owner.handle);
    // With the owner brought to the front, the owned form must still settle above it, and the
    // owner's activation must be reported exactly once.
    EXPECT_TRUE(SettlesAbove(owned.handle, owner.handle));
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(deactivations, 0);
    // Activation also forgets the last clicked panel.
    EXPECT_EQ(LastPanel(), nullptr);
}

// A form of the program's kind: its callbacks lead to its derived part.
GUIElement* departed = nullptr;
std::vector<std::string> lateCalls;
// Only calls for the element being destroyed are recorded; every other element is ignored.
void Late(GUIElement* element, const char* what) {
    if (element == departed) {
        lateCalls.push_back(what);
    }
}

class DerivedForm : public Form {
public:
    DerivedForm() : Form(Instance()) {
        onCloseQuery = [](GUIElement* e) {
            Late(e, "close query");
            return true;
        };
        onDestroy = [](GUIElement* e) { Late(e, "destroy"); };
        onDeactivate = [](GUIElement* e) {
            Late(e, "deactivate");
            return 0;
        };
        onActivate = [](GUIElement* e) {
            Late(e, "activate");
            return 0;
        };
        onResize = [](GUIElement* e) {
            Late(e, "resize");
            return 0;
        };
        onMove = [](GUIElement* e) {
            Late(e, "move");
            return 0;
        };
        onPaint = [](GUIElement* e) { Late(e, "paint"); };
        onLostFocus = [](GUIElement* e) { Late(e, "lost focus"); };
    }
    // This body runs before `~Form`, so from here on any callback that the base's teardown
    // delivers for this element is recorded by `Late`.
    ~DerivedForm() override { departed = this; }
};

TEST(FormDestruction, NothingReachesTheDerivedPartOnceItIsGone) {
    auto* form = new DerivedForm();
    form->Create();
    // The form is brought to the front so its deletion would normally bring deactivation and focus
    // messages; none of them may reach a callback.
    SetForegroundWindow(form->handle);
    PumpFor(30);
    ASSERT_EQ(GetForegroundWindow(), form->handle);
    const HWND window = form->handle;
    lateCalls.clear();
    delete form;
    // `departed` is reset so that a later element created at the same address is not mistaken for
    // this one.
    departed = nullptr;
    EXPECT_FALSE(IsWindow(window));
    std::string calls;
    for (const std::string& call : lateCalls) {
        calls += call + "; ";
    }
    EXPECT_TRUE(lateCalls.empty()) << calls;
    PumpMessages();
}

TEST(FormResources, CreatingAndDeletingFormsLosesNoGdiHeadroom) {
    // Three warm-up rounds let one-time allocations happen before the baseline is taken.
    for (int round = 0; round < 3; ++round) {
        Form warm(Instance());
        warm.SetBackColor(RGB(0, 128, 0));
        warm.Create();
    }
    PumpMessages();
    const int before = GdiHeadroom();
    // Forty forms, alternating dialog and plain, each with two back-color changes; afterwards the
    // headroom may be at most 2 below the baseline.
    for (int round = 0; round < 40; ++round) {
        Form form(Instance(), round % 2 == 0);
        form.SetBackColor(RGB(0, 128, 0));
        form.Create();
        form.SetBackColor(RGB(0, 0, 128));
    }
    PumpMessages();
    EXPECT_GE(GdiHeadroom(), before - 2);
}

TEST(FormHotKeys, AFormWithoutRecordsIgnoresHotKeys) {
    Form form(Instance());
    form.Create();
    // A form with no hot-key records answers 0 to `WM_HOTKEY` for either id.
    EXPECT_EQ(SendMessageW(form.handle, WM_HOTKEY, 1, 0), 0);
    EXPECT_EQ(SendMessageW(form.handle, WM_HOTKEY, 0, 0), 0);
}

int hotKeyCalls = 0;
UINT hotKeySeen = 0;
void CountHotKey(Form*, UINT, UINT key) {
    ++hotKeyCalls;
    hotKeySeen = key;
}

TEST(FormHotKeys, AHotKeyReachesItsHandlerWhenTheFormIsInFront) {
    Form form(Instance());
    // The record is added before `Create`, and the test is skipped when the form cannot be brought
    // to the front.
    form.hotKeys.push_back(HotKey{MOD_CONTROL, 'K', CountHotKey});
    form.Create();
    SetForegroundWindow(form.handle);
    if (GetForegroundWindow() != form.handle) {
        GTEST_SKIP() << "the window manager did not bring the form to the front";
    }
    hotKeyCalls = 0;
    // The same modifiers and key arrive under ids 1 and 2; only one of the two reaches the
    // handler, and the key comes from the high word of `lParam`.
    SendMessageW(form.handle, WM_HOTKEY, 1, MAKELPARAM(MOD_CONTROL, 'K'));
    SendMessageW(form.handle, WM_HOTKEY, 2, MAKELPARAM(MOD_CONTROL, 'K'));
    EXPECT_EQ(hotKeyCalls, 1);
    EXPECT_EQ(hotKeySeen, static_cast<UINT>('K'));
}

} // namespace
