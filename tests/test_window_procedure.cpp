// The window procedure with real windows and real messages: owner-drawn
// buttons, commands, menu items, timers, sliders, keyboard, cursor, hover,
// mouse buttons, notifications and control colours.
#include "support/GdiHeadroom.h"
#include "support/TestWindows.h"
#include "toolkit/Button.h"
#include "toolkit/Menu.h"
#include "toolkit/Drawing.h"
#include "toolkit/Form.h"
#include "toolkit/Panel.h"
#include "toolkit/WindowProcedure.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Tavrik;

namespace {

// The test executable's module handle, used as the instance for the extra form and the registered
// window class.
HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

// Shared log of handler calls. SetUp clears it after the form is created, so events from creation
// never count.
std::vector<std::string> events;

// A form that hands out fixed colours to its controls.
class ColourForm : public Form {
public:
    ColourForm() : Form(GetModuleHandleW(nullptr)) {}
    // The brush is created lazily in OnControlColor and deleted only here, once the form is gone.
    ~ColourForm() override {
        if (brush != nullptr) {
            DeleteObject(brush);
        }
    }
    // Returning 0 stands for not answering, and the colour test expects default processing in that
    // case. Otherwise the brush handle is returned as the result, as WM_CTLCOLOR messages require.
    LRESULT OnControlColor(HDC dc) override {
        if (!answerColours) {
            return 0;
        }
        SetBkColor(dc, background);
        SetTextColor(dc, foreground);
        // One brush is created on first use and reused for later colour requests, so repeated
        // paints create no new GDI objects.
        if (brush == nullptr) {
            brush = CreateSolidBrush(background);
        }
        return reinterpret_cast<LRESULT>(brush);
    }
    void OnShow() override { events.push_back("show"); }
    bool answerColours = true;
    COLORREF background = RGB(220, 220, 220);
    COLORREF foreground = RGB(0, 0, 0);
    HBRUSH brush = nullptr;
};

// An owner-drawn button that watches its picture being asked for.
class DrawnButton : public Button {
public:
    explicit DrawnButton(GUIElement* parentElement) : Button(parentElement, "") {
        // Set before Create, so the window is created owner-drawn and its painting arrives as
        // WM_DRAWITEM.
        ownerDraw = true;
    }
    int DrawPicture(Drawing& drawing, const RECT& item, bool pressed) override {
        ++pictureCalls;
        lastPressed = pressed;
        EXPECT_NE(drawing.dc, nullptr);
        EXPECT_EQ(item.left, 0);
        // The return value is the x offset where the caption starts. A positive pictureOffset
        // replaces the base class's answer.
        return pictureOffset > 0 ? pictureOffset : Button::DrawPicture(drawing, item, pressed);
    }
    int pictureCalls = 0;
    bool lastPressed = false;
    int pictureOffset = 0;
};

class MenuItem : public Child, public CommandElement {
public:
    // With no parent and a Create that makes no window, the item exists only as an id from
    // NextElementId, so WM_COMMAND with that id must find it by id alone.
    MenuItem() : Child(nullptr) {
        type = "submenu";
        id = NextElementId();
    }
    void Create() override {}
    void OnMenuChoice() override { events.push_back("choice"); }
};

class TickingTimer : public TestControl {
public:
    // A plain static window whose element type is "timer", so timer ticks are routed to it.
    explicit TickingTimer(GUIElement* parentElement)
        : TestControl(parentElement, L"static", 0, "timer") {}
    void OnTimerTick() override { ++ticks; }
    int ticks = 0;
};

class TrackSlider : public TestControl {
public:
    explicit TrackSlider(GUIElement* parentElement)
        : TestControl(parentElement, TRACKBAR_CLASSW, WS_TABSTOP, "slider") {
        width = 150;
        height = 30;
    }
    void OnTrackEnd() override {
        ++ends;
        // Reads the live position from the trackbar at the moment the end of track is reported.
        lastPosition = static_cast<int>(SendMessageW(handle, TBM_GETPOS, 0, 0));
    }
    int ends = 0;
    int lastPosition = -1;
};

class NotifiedControl : public TestControl {
public:
    explicit NotifiedControl(GUIElement* parentElement)
        : TestControl(parentElement, L"static", 0, "label") {}
    void OnItemNotify(int kind, std::vector<int> numbers, std::vector<std::string>) override {
        kinds.push_back(kind);
        lastNumbers = numbers;
    }
    std::vector<int> kinds;
    std::vector<int> lastNumbers;
};

void RecordCommand(GUIElement* element) {
    events.push_back("command " + element->type);
}

int keysDown = 0;
int lastKey = 0;
// Returns 0, and the Tab test shows that focus still moves after this handler has run.
int CountKeyDown(GUIElement*, int key) {
    ++keysDown;
    lastKey = key;
    return 0;
}

// Returning false for 'x' makes the window procedure swallow that character.
bool RefuseX(GUIElement*, int character) {
    return character != 'x';
}

int previewedChars = 0;
// Returns true so that previewed characters still reach the control.
bool CountPreview(GUIElement*, int) {
    ++previewedChars;
    return true;
}

int clickX = 0;
int clickY = 0;
int RecordClick(GUIElement*, HWND, int x, int y) {
    clickX = x;
    clickY = y;
    return 0;
}

class WindowProcedureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The form is 400 by 300 pixels, enough room for the controls placed in these tests.
        events.clear();
        form = std::make_unique<ColourForm>();
        form->width = 400;
        form->height = 300;
        form->Create();
        events.clear();
    }
    void TearDown() override {
        // Destroying the form first, then pumping, handles the messages its destruction leaves
        // behind. Any WM_QUIT left in the queue is then removed so it cannot reach the next test.
        form.reset();
        PumpMessages();
        MSG quit;
        PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
    void Repaint(HWND window) {
        // RDW_UPDATENOW paints before the call returns, so pixels can be read right after.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    std::unique_ptr<ColourForm> form;
};

// Counts the client pixels of one colour.
int CountColour(HWND window, COLORREF colour) {
    RECT client;
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    int count = 0;
    // Reads every client pixel with GetPixel through a screen DC.
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            if (GetPixel(dc, x, y) == colour) {
                ++count;
            }
        }
    }
    ReleaseDC(window, dc);
    return count;
}

TEST_F(WindowProcedureTest, OwnerDrawnButtonIsPaintedInTheControlColours) {
    DrawnButton button(form.get());
    button.SetText(std::string("VEDO"));
    button.Create();
    form->foreground = RGB(0, 0, 0);
    Repaint(button.handle);
    EXPECT_GE(button.pictureCalls, 1);
    // The button's default size is 80 by 30, so (0,0), (79,29) and (40,0) lie on the frame. Those
    // points are drawn in the foreground colour, while inner points show the background grey.
    EXPECT_EQ(ClientPixel(button.handle, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(ClientPixel(button.handle, 79, 29), RGB(0, 0, 0));
    EXPECT_EQ(ClientPixel(button.handle, 40, 0), RGB(0, 0, 0));
    EXPECT_EQ(ClientPixel(button.handle, 2, 15), RGB(220, 220, 220));
    EXPECT_EQ(ClientPixel(button.handle, 77, 27), RGB(220, 220, 220));
    // 216 is the number of pixels on the outline of an 80 by 30 rectangle, 2 * (80 + 30) - 4. A
    // count above it means the caption added ink of its own.
    EXPECT_GT(CountColour(button.handle, RGB(0, 0, 0)), 2 * (80 + 30) - 4);
}

TEST_F(WindowProcedureTest, PressedButtonFrameIsTheInverseOfTheText) {
    DrawnButton button(form.get());
    button.SetText(std::string("VEDO"));
    button.Create();
    form->foreground = RGB(0, 0, 255);
    // BM_SETSTATE marks the button pressed, and DrawPicture must then receive pressed as true.
    SendMessageW(button.handle, BM_SETSTATE, TRUE, 0);
    Repaint(button.handle);
    EXPECT_TRUE(button.lastPressed);
    // RGB(0, 0, 255) is 0xFF0000 as a COLORREF, so the pressed frame is 0x00FFFF. The caption
    // keeps the blue of the text.
    EXPECT_EQ(ClientPixel(button.handle, 0, 0), 0xFFFFFF - RGB(0, 0, 255));
    EXPECT_EQ(ClientPixel(button.handle, 79, 29), 0xFFFFFF - RGB(0, 0, 255));
    EXPECT_GT(CountColour(button.handle, RGB(0, 0, 255)), 10);
    SendMessageW(button.handle, BM_SETSTATE, FALSE, 0);
    Repaint(button.handle);
    EXPECT_FALSE(button.lastPressed);
    EXPECT_EQ(ClientPixel(button.handle, 0, 0), RGB(0, 0, 255));
}

TEST_F(WindowProcedureTest, DisabledButtonUsesTheGreyTextAndFrame) {
    DrawnButton button(form.get());
    button.SetText(std::string("PUNTO"));
    button.Create();
    button.SetEnabled(false);
    Repaint(button.handle);
    // Disabled buttons draw the frame in 0x69 grey and the caption in 0x96 grey, and no black is
    // left anywhere.
    EXPECT_EQ(ClientPixel(button.handle, 0, 0), RGB(0x69, 0x69, 0x69));
    EXPECT_EQ(ClientPixel(button.handle, 79, 29), RGB(0x69, 0x69, 0x69));
    EXPECT_GT(CountColour(button.handle, RGB(0x96, 0x96, 0x96)), 10);
    EXPECT_EQ(CountColour(button.handle, RGB(0, 0, 0)), 0);
}

TEST_F(WindowProcedureTest, CaptionStartsAfterThePicture) {
    DrawnButton button(form.get());
    button.SetText(std::string("I"));
    button.Create();
    button.pictureOffset = 60;
    Repaint(button.handle);
    // ink.left of 0 shows that the frame still starts at the left edge whatever the picture offset
    // is.
    RECT ink = InkBounds(button.handle, RGB(220, 220, 220));
    // Only the frame is left of the offset: the caption is centred in 60..80.
    HDC dc = GetDC(button.handle);
    int captionLeft = 80;
    // Scanning only 1..78 by 1..28 skips the frame. captionLeft stays 80 when no caption pixel is
    // found.
    for (int x = 1; x < 79; ++x) {
        for (int y = 1; y < 29; ++y) {
            if (GetPixel(dc, x, y) == RGB(0, 0, 0)) {
                captionLeft = std::min(captionLeft, x);
            }
        }
    }
    ReleaseDC(button.handle, dc);
    EXPECT_EQ(ink.left, 0);
    EXPECT_GE(captionLeft, 60);
}

TEST_F(WindowProcedureTest, DrawItemForANonButtonGoesToDefaultProcessing) {
    TestControl label(form.get(), L"static", 0, "label");
    label.Create();
    DrawnButton button(form.get());
    button.Create();
    HDC dc = GetDC(form->handle);
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(label.id);
    item.hwndItem = label.handle;
    item.hDC = dc;
    item.rcItem = RECT{0, 0, 10, 10};
    // Computed once and reused, because every case that is not handled must give exactly what
    // default processing gives.
    const LRESULT expected =
        DefWindowProcW(form->handle, WM_DRAWITEM, label.id, reinterpret_cast<LPARAM>(&item));
    // A button message for a label element goes to default processing.
    EXPECT_EQ(SendMessageW(form->handle, WM_DRAWITEM, label.id, reinterpret_cast<LPARAM>(&item)),
              expected);
    item.CtlID = static_cast<UINT>(button.id);
    item.CtlType = ODT_STATIC;
    // A button element with a non-button CtlType goes to default processing as well, and
    // DrawPicture is never called.
    EXPECT_EQ(SendMessageW(form->handle, WM_DRAWITEM, button.id, reinterpret_cast<LPARAM>(&item)),
              expected);
    EXPECT_EQ(button.pictureCalls, 0);
    item.CtlType = ODT_BUTTON;
    // Only a button element with ODT_BUTTON is drawn, and the handled message returns 1.
    EXPECT_EQ(SendMessageW(form->handle, WM_DRAWITEM, button.id, reinterpret_cast<LPARAM>(&item)),
              1);
    // An id with no element behind it also goes to default processing.
    item.CtlID = 60000;
    EXPECT_EQ(SendMessageW(form->handle, WM_DRAWITEM, 60000, reinterpret_cast<LPARAM>(&item)),
              expected);
    ReleaseDC(form->handle, dc);
}

TEST_F(WindowProcedureTest, PaintingButtonsLosesNoGdiHeadroom) {
    DrawnButton button(form.get());
    button.SetText(std::string("GIOCA"));
    button.Create();
    Repaint(button.handle);
    const int before = GdiHeadroom();
    for (int round = 0; round < 2000; ++round) {
        Repaint(button.handle);
    }
    // 2001 counts the first paint plus the 2000 in the loop. The headroom may drop by at most 2
    // across them.
    EXPECT_EQ(button.pictureCalls, 2001);
    EXPECT_GE(GdiHeadroom(), before - 2);
}

TEST_F(WindowProcedureTest, ButtonCommandsReachTheHandlerWhateverTheCode) {
    DrawnButton button(form.get());
    button.commandHandler = RecordCommand;
    button.Create();
    // BM_CLICK makes the button send its own notification to the form, which passes it to the
    // handler.
    SendMessageW(button.handle, BM_CLICK, 0, 0);
    ASSERT_GE(events.size(), 1u);
    EXPECT_EQ(events.back(), "command button");
    events.clear();
    SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(button.id, BN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(button.handle));
    // Neither BN_KILLFOCUS nor an unknown code such as 0x1234 is filtered out, so each reaches the
    // handler.
    SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(button.id, 0x1234),
                 reinterpret_cast<LPARAM>(button.handle));
    EXPECT_EQ(events, (std::vector<std::string>{"command button", "command button"}));
    events.clear();
    // With no handler, a click logs nothing and does not fail.
    button.commandHandler = nullptr;
    SendMessageW(button.handle, BM_CLICK, 0, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(WindowProcedureTest, MenuChoiceRunsTheItemBeforeItsHandler) {
    MenuItem item;
    item.commandHandler = RecordCommand;
    // A zero lParam with code 0 is the form WM_COMMAND takes for a menu choice, and the item's own
    // OnMenuChoice runs before its command handler.
    SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "choice");
    EXPECT_EQ(events[1], "command submenu");
    events.clear();
    // An accelerator with the item's id runs the item as a menu choice does.
    SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(item.id, 1), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"choice", "command submenu"}));
    events.clear();
    // An unknown item and a stray code run nothing.
    SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(item.id + 100, 0), 0);
    // Only codes 0 and 1 run a menu item. Code 2 and an id with no element log nothing.
    SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(item.id, 2), 0);
    EXPECT_TRUE(events.empty());
}

void RecordCheck(GUIElement* element) {
    // Logs the checked state as the handler sees it, after the toggle.
    events.push_back(static_cast<SubMenu*>(element)->checked ? "checked" : "unchecked");
}

TEST_F(WindowProcedureTest, ChoosingACheckableMenuItemTogglesItBeforeItsHandler) {
    MenuBar bar(form.get());
    Menu menu("&Opzioni", &bar);
    SubMenu item(&menu, "&Suono");
    item.checkable = true;
    // Starting checked, the first choice gives "unchecked" and the second gives "checked" again,
    // so each toggle happens before the handler runs.
    item.checked = true;
    item.commandHandler = RecordCheck;
    bar.Create();
    EXPECT_EQ(FindSubMenuById(item.id), &item);
    SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
    SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"unchecked", "checked"}));
    // The menu's own check mark follows the element, back to checked after two choices.
    EXPECT_EQ(GetMenuState(menu.menuHandle, item.id, MF_BYCOMMAND) & MF_CHECKED,
              static_cast<UINT>(MF_CHECKED));
    // The bar is detached from the form and its menu destroyed before the elements leave scope.
    SetMenu(form->handle, nullptr);
    DestroyMenu(bar.menuHandle);
}

TEST_F(WindowProcedureTest, CommandFromAControlWithoutElementIsIgnored) {
    HWND stray = CreateWindowExW(0, L"Button", L"x", WS_CHILD, 0, 0, 10, 10, form->handle, nullptr,
                                 nullptr, nullptr);
    DrawnButton button(form.get());
    button.commandHandler = RecordCommand;
    button.Create();
    // Id 77 and the stray window have no element, so nothing runs, even though another button has
    // a handler.
    SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(77, BN_CLICKED),
                 reinterpret_cast<LPARAM>(stray));
    EXPECT_TRUE(events.empty());
    DestroyWindow(stray);
}

TEST_F(WindowProcedureTest, TimerTicksReachTheTimerElement) {
    TickingTimer timer(form.get());
    timer.Create();
    TestControl notATimer(form.get(), L"static", 0, "label");
    notATimer.Create();
    // Timer messages sent by hand reach only an element of timer type. The label's id and the
    // unknown id 59999 are ignored, which leaves one tick.
    SendMessageW(form->handle, WM_TIMER, timer.id, 0);
    SendMessageW(form->handle, WM_TIMER, notATimer.id, 0);
    SendMessageW(form->handle, WM_TIMER, 59999, 0);
    EXPECT_EQ(timer.ticks, 1);

    SetTimer(form->handle, timer.id, 10, nullptr);
    const DWORD start = GetTickCount();
    // Waits up to one second for three real ticks of the 10 ms timer, waking at least every 50 ms
    // to pump messages. The unsigned DWORD subtraction stays correct if the tick count wraps.
    while (timer.ticks < 3 && GetTickCount() - start < 1000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        PumpMessages();
    }
    KillTimer(form->handle, timer.id);
    EXPECT_GE(timer.ticks, 3);
}

TEST_F(WindowProcedureTest, EndOfTrackReachesTheSlider) {
    TrackSlider slider(form.get());
    slider.Create();
    SendMessageW(slider.handle, TBM_SETRANGE, TRUE, MAKELPARAM(1, 8));
    // TB_THUMBTRACK is a move still in progress, so it does not count as an end.
    SendMessageW(form->handle, WM_HSCROLL, TB_THUMBTRACK, reinterpret_cast<LPARAM>(slider.handle));
    EXPECT_EQ(slider.ends, 0);
    SendMessageW(form->handle, WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(slider.handle));
    // Horizontal and vertical end-of-track messages both count.
    SendMessageW(form->handle, WM_VSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(slider.handle));
    EXPECT_EQ(slider.ends, 2);
    // An lParam of 0 names no control, so the end is not delivered.
    SendMessageW(form->handle, WM_HSCROLL, TB_ENDTRACK, 0);
    EXPECT_EQ(slider.ends, 2);

    // A keyboard step: the track bar itself reports the end of the move.
    SetFocus(slider.handle);
    SendMessageW(slider.handle, WM_KEYDOWN, VK_RIGHT, 0);
    // 0xC0000001 is a key-up lParam with repeat count 1 and the previous-state and transition bits
    // set.
    SendMessageW(slider.handle, WM_KEYUP, VK_RIGHT, 0xC0000001);
    EXPECT_GE(slider.ends, 3);
    // One step to the right from the range's low end of 1 gives position 2.
    EXPECT_EQ(slider.lastPosition, 2);
}

TEST_F(WindowProcedureTest, EndOfTrackFromANonSliderIsIgnored) {
    TrackSlider slider(form.get());
    // Routing goes by the element's type, so a real trackbar whose type reads "label" gets no end
    // of track.
    slider.type = "label";
    slider.Create();
    SendMessageW(form->handle, WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(slider.handle));
    EXPECT_EQ(slider.ends, 0);
}

TEST_F(WindowProcedureTest, ControlColoursComeFromTheReceivingElement) {
    TestControl label(form.get(), L"static", 0, "label");
    label.Create();
    HDC dc = GetDC(label.handle);
    const LRESULT brush =
        SendMessageW(form->handle, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(label.handle));
    // The form answers for its static child, so the result is the form's lazily created brush, and
    // the DC's background is set to its grey.
    EXPECT_EQ(brush, reinterpret_cast<LRESULT>(form->brush));
    EXPECT_EQ(GetBkColor(dc), RGB(220, 220, 220));
    // Once the form stops answering, the result must equal default processing.
    form->answerColours = false;
    const LRESULT expected =
        DefWindowProcW(form->handle, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                       reinterpret_cast<LPARAM>(label.handle));
    EXPECT_EQ(SendMessageW(form->handle, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                           reinterpret_cast<LPARAM>(label.handle)),
              expected);
    ReleaseDC(label.handle, dc);
}

TEST_F(WindowProcedureTest, TabAndShiftTabMoveTheFocusAndReachTheKeyHandler) {
    std::vector<std::unique_ptr<TestControl>> buttons;
    for (int index = 0; index < 3; ++index) {
        buttons.push_back(
            std::make_unique<TestControl>(form.get(), L"Button", WS_TABSTOP, "button"));
        // Three buttons spaced 90 pixels apart, each counting key-downs through onKeyDown.
        buttons.back()->x = index * 90;
        buttons.back()->y = 10;
        buttons.back()->onKeyDown = CountKeyDown;
        buttons.back()->Create();
    }
    keysDown = 0;
    SetFocus(buttons[0]->handle);
    SendMessageW(buttons[0]->handle, WM_KEYDOWN, VK_TAB, 0);
    // Tab moves focus to the next control and is still reported to the key handler.
    EXPECT_EQ(GetFocus(), buttons[1]->handle);
    EXPECT_EQ(keysDown, 1);
    EXPECT_EQ(lastKey, VK_TAB);

    BYTE keys[256];
    GetKeyboardState(keys);
    // SetKeyboardState sets the high bit for VK_SHIFT, so the window procedure sees Shift held.
    // The key is released right after each Shift+Tab so later steps see it up.
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(buttons[1]->handle, WM_KEYDOWN, VK_TAB, 0);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(GetFocus(), buttons[0]->handle);
    EXPECT_EQ(keysDown, 2);

    SendMessageW(buttons[0]->handle, WM_KEYDOWN, 'A', 0);
    // An ordinary key reaches the handler and leaves the focus where it is.
    EXPECT_EQ(GetFocus(), buttons[0]->handle);
    EXPECT_EQ(keysDown, 3);
    EXPECT_EQ(lastKey, 'A');

    // With the form itself focused (its controls were disabled under the
    // focus), Tab starts at the first control and Shift+Tab at the last.
    SetFocus(form->handle);
    SendMessageW(form->handle, WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(GetFocus(), buttons[0]->handle);
    SetFocus(form->handle);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(form->handle, WM_KEYDOWN, VK_TAB, 0);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(GetFocus(), buttons[2]->handle);
}

// A panel that holds controls (a tab stop, as panels are): Tab and Shift+Tab
// go into it and out of it in the form's order, never stopping on the panel.
// A panel that holds none is a stop of its own.
TEST_F(WindowProcedureTest, TabGoesThroughTheControlsOfAPanelThatHoldsControls) {
    TestControl first(form.get(), L"Button", WS_TABSTOP, "button");
    first.Create();
    PanelChildren panel(form.get());
    panel.Create();
    // The panel keeps WS_TABSTOP and has no WS_EX_CONTROLPARENT.
    EXPECT_EQ(StyleOf(panel.handle) & WS_TABSTOP, static_cast<DWORD>(WS_TABSTOP));
    EXPECT_EQ(ExtendedStyleOf(panel.handle) & WS_EX_CONTROLPARENT, 0u);
    TestControl inside(&panel, L"Button", WS_TABSTOP, "button");
    inside.Create();
    TestControl insideLast(&panel, L"Button", WS_TABSTOP, "button");
    insideLast.Create();
    TestControl last(form.get(), L"Button", WS_TABSTOP, "button");
    last.Create();
    PanelChildren empty(form.get());
    empty.Create();
    // The expected stops for Tab, in the form's order. panel.handle is left out, because a panel
    // holding controls is never a stop itself.
    const HWND order[] = {first.handle, inside.handle, insideLast.handle, last.handle,
                          empty.handle};

    BYTE keys[256];
    GetKeyboardState(keys);
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "Shift+Tab" : "Tab");
        keys[VK_SHIFT] = backwards ? 0x80 : 0;
        SetKeyboardState(keys);
        SetFocus(first.handle);
        for (int k = 1; k <= 5; ++k) {
            SendMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
            // Forward, k steps to order[k % 5], and the fifth Tab wraps back to first. Backwards,
            // order[(5 - k) % 5] visits empty, last, insideLast, inside and then first.
            EXPECT_EQ(GetFocus(), order[(backwards ? 5 - k : k) % 5]) << k;
        }
    }
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
}

// As in Windows' dialogs: a form activated again gives the focus back to the
// control that had it, or to the one given it while another window was active.
TEST_F(WindowProcedureTest, AFormActivatedAgainGivesTheFocusBackToItsControl) {
    TestControl first(form.get(), L"Button", WS_TABSTOP, "button");
    first.Create();
    TestControl second(form.get(), L"Button", WS_TABSTOP, "button");
    second.Create();
    SetActiveWindow(form->handle);
    SetFocus(second.handle);
    // The first pass asks for no control and expects second, which had the focus, back again. The
    // second pass names first while the other form is active.
    for (TestControl* given : {static_cast<TestControl*>(nullptr), &first}) {
        SCOPED_TRACE(given == nullptr ? "the control that had the focus" : "a control given it");
        auto other = std::make_unique<Form>(Instance());
        other->Create();
        SetActiveWindow(other->handle);
        ASSERT_EQ(GetActiveWindow(), other->handle);
        form->FocusControl(given);
        // FocusControl on an inactive form must only record the control and never activate the
        // form.
        EXPECT_EQ(GetActiveWindow(), other->handle) << "the inactive form took the activation";
        other.reset();
        SetActiveWindow(form->handle);
        EXPECT_EQ(GetFocus(), given != nullptr ? given->handle : second.handle);
    }
}

TEST_F(WindowProcedureTest, ACharacterRefusedByItsHandlerIsSwallowed) {
    TestControl box(form.get(), L"edit", 0, "textbox");
    box.onChar = RefuseX;
    box.Create();
    form->keyPreview = true;
    form->onChar = CountPreview;
    previewedChars = 0;
    // The refused 'x' returns 1 and never reaches the edit box, while 'y' is inserted.
    EXPECT_EQ(SendMessageW(box.handle, WM_CHAR, 'x', 1), 1);
    SendMessageW(box.handle, WM_CHAR, 'y', 1);
    EXPECT_EQ(box.GetText(), L"y");
    // With keyPreview on, the form's onChar sees both characters, the refused one included.
    EXPECT_EQ(previewedChars, 2);
    form->keyPreview = false;
    SendMessageW(box.handle, WM_CHAR, 'z', 1);
    // With keyPreview off, the form sees nothing more, and 'z' still reaches the box.
    EXPECT_EQ(previewedChars, 2);
    EXPECT_EQ(box.GetText(), L"yz");
}

TEST_F(WindowProcedureTest, CursorIsChosenOnlyOverTheClientArea) {
    PanelChildren panel(form.get());
    panel.Create();
    HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    // The low word holds the hit-test code and the high word the mouse message, as WM_SETCURSOR
    // carries them.
    const LPARAM client = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    const WPARAM window = reinterpret_cast<WPARAM>(panel.handle);

    panel.SetHandCursor(true);
    panel.SetWaitCursor(true);
    // With both cursors switched on, the hand wins.
    EXPECT_EQ(SendMessageW(panel.handle, WM_SETCURSOR, window, client), 1);
    EXPECT_EQ(GetCursor(), hand);
    panel.SetHandCursor(false);
    EXPECT_EQ(SendMessageW(panel.handle, WM_SETCURSOR, window, client), 1);
    EXPECT_EQ(GetCursor(), wait);

    panel.SetHandCursor(true);
    const LPARAM border = MAKELPARAM(HTBORDER, WM_MOUSEMOVE);
    // Setting the wait cursor first makes any change by the panel visible, since the border case
    // must not show the hand.
    SetCursor(wait);
    const LRESULT expected = DefWindowProcW(panel.handle, WM_SETCURSOR, window, border);
    EXPECT_EQ(SendMessageW(panel.handle, WM_SETCURSOR, window, border), expected);
    EXPECT_NE(GetCursor(), hand);

    panel.SetHandCursor(false);
    panel.SetWaitCursor(false);
    // With neither cursor requested, even the client area goes to default processing.
    EXPECT_EQ(SendMessageW(panel.handle, WM_SETCURSOR, window, client),
              DefWindowProcW(panel.handle, WM_SETCURSOR, window, client));
}

TEST_F(WindowProcedureTest, HoverTrackingServesOneWindowAtATime) {
    PanelChildren first(form.get());
    first.x = 0;
    first.y = 0;
    first.Create();
    PanelChildren second(form.get());
    second.x = 150;
    second.y = 0;
    second.Create();
    // No window is being tracked before the first mouse move.
    ASSERT_FALSE(HoverTracking());
    // Places the real cursor inside the window before its mouse move is sent.
    auto pointAt = [](HWND window) {
        POINT centre = {5, 5};
        ClientToScreen(window, &centre);
        SetCursorPos(centre.x, centre.y);
    };
    auto tracked = []() {
        // TME_QUERY fills hwndTrack with the window whose hover tracking is active.
        TRACKMOUSEEVENT query = {sizeof(query), TME_QUERY, nullptr, 0};
        TrackMouseEvent(&query);
        return query.hwndTrack;
    };

    pointAt(first.handle);
    SendMessageW(first.handle, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(HoverTracking());
    EXPECT_EQ(tracked(), first.handle);
    SendMessageW(second.handle, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    // A move over a second window does not take the tracking while the first still holds it.
    EXPECT_EQ(tracked(), first.handle);

    SendMessageW(first.handle, WM_MOUSELEAVE, 0, 0);
    // WM_MOUSELEAVE ends the tracking, and only then can the second window start its own.
    EXPECT_FALSE(HoverTracking());
    pointAt(second.handle);
    SendMessageW(second.handle, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(HoverTracking());
    EXPECT_EQ(tracked(), second.handle);
    SendMessageW(second.handle, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(HoverTracking());
}

TEST_F(WindowProcedureTest, MouseButtonsCarrySignedCoordinatesAndRecordTheLastPanel) {
    PanelChildren panel(form.get());
    panel.onLeftButtonDown = RecordClick;
    panel.Create();
    // MAKELPARAM packs -5 as 0xFFFB in the low word. The handler receiving -5 shows the coordinate
    // is read as signed.
    SendMessageW(panel.handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, 12));
    EXPECT_EQ(clickX, -5);
    EXPECT_EQ(clickY, 12);
    EXPECT_EQ(LastPanel(), &panel);
    SendMessageW(form->handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    // A click on the form itself clears the recorded panel.
    EXPECT_EQ(LastPanel(), nullptr);
    {
        PanelChildren other(form.get());
        other.Create();
        SendMessageW(other.handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
        EXPECT_EQ(LastPanel(), &other);
    }
    // Destroying the panel that was clicked last also clears the record, so no pointer to a dead
    // element remains.
    EXPECT_EQ(LastPanel(), nullptr);
}

TEST_F(WindowProcedureTest, NotificationsReachTheSourceElement) {
    NotifiedControl source(form.get());
    source.Create();
    NMHDR click = {source.handle, static_cast<UINT_PTR>(source.id), static_cast<UINT>(NM_RCLICK)};
    SendMessageW(form->handle, WM_NOTIFY, source.id, reinterpret_cast<LPARAM>(&click));
    HDITEMW item = {};
    item.mask = HDI_WIDTH;
    item.cxy = 77;
    NMHEADERW change = {};
    change.hdr = {source.handle, static_cast<UINT_PTR>(source.id),
                  static_cast<UINT>(HDN_ITEMCHANGEDW)};
    change.iItem = 2;
    change.pitem = &item;
    SendMessageW(form->handle, WM_NOTIFY, source.id, reinterpret_cast<LPARAM>(&change));
    // NM_RCLICK arrives as kind 3 and the width change as kind 1. Its numbers are the item index 2
    // and the new width 77.
    ASSERT_EQ(source.kinds, (std::vector<int>{3, 1}));
    EXPECT_EQ(source.lastNumbers, (std::vector<int>{2, 77}));
    change.hdr.code = static_cast<UINT>(HDN_ITEMCLICKW);
    SendMessageW(form->handle, WM_NOTIFY, source.id, reinterpret_cast<LPARAM>(&change));
    // A click on a header item carries only the item index.
    EXPECT_EQ(source.lastNumbers, (std::vector<int>{2}));
}

// The frame of a control that has one is drawn when the control's frame is
// painted again; a control without one keeps its client area as it is.
TEST_F(WindowProcedureTest, FramesAreDrawnOnlyWhereAControlHasOne) {
    struct Case {
        const char* what;
        bool border;
        bool flat;
    };
    // Two bordered panels, flat and sunken, and one without a border.
    const Case cases[] = {
        {"flat border", true, true}, {"sunken border", true, false}, {"no border", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PanelChildren panel(form.get());
        panel.x = 20;
        panel.y = 20;
        panel.width = 60;
        panel.height = 40;
        panel.border = c.border;
        panel.flat = c.flat;
        // 0x00FF00 is the background, so a bordered corner must show neither this colour nor the
        // 0x0000FF mark.
        panel.SetBackColor(0x00FF00);
        panel.Create();
        Repaint(panel.handle);
        // The window's corner, painted over, then its frame painted again.
        HDC dc = GetWindowDC(panel.handle);
        // With no border, the window's corner is also the client corner, so the mark written here
        // must survive the frame repaint.
        SetPixel(dc, 0, 0, 0x0000FF);
        ReleaseDC(panel.handle, dc);
        RedrawWindow(panel.handle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        dc = GetWindowDC(panel.handle);
        const COLORREF corner = GetPixel(dc, 0, 0);
        ReleaseDC(panel.handle, dc);
        if (c.border) {
            EXPECT_NE(corner, 0x0000FFu) << "the frame was not drawn again";
            EXPECT_NE(corner, 0x00FF00u);
        } else {
            EXPECT_EQ(corner, 0x0000FFu) << "the client area was painted over";
        }
        // Each case destroys its own window so the next panel starts alone on the form.
        DestroyWindow(panel.handle);
    }
}

TEST_F(WindowProcedureTest, ShowingAFormCallsOnShow) {
    // Hiding first and then clearing the log leaves only the call caused by SW_SHOW.
    ShowWindow(form->handle, SW_HIDE);
    events.clear();
    ShowWindow(form->handle, SW_SHOW);
    EXPECT_EQ(events, (std::vector<std::string>{"show"}));
}

TEST_F(WindowProcedureTest, WindowsWithoutAnElementGetDefaultProcessing) {
    WNDCLASSW plain = {};
    // A class whose windows use WindowProcedure directly while no element is attached to them.
    plain.lpfnWndProc = &WindowProcedure;
    plain.hInstance = Instance();
    plain.lpszClassName = L"ElementlessWindow";
    RegisterClassW(&plain);
    HWND window = CreateWindowExW(0, L"ElementlessWindow", L"prima", WS_OVERLAPPED, 0, 0, 50, 50,
                                  nullptr, nullptr, Instance(), nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(FindElementByHandle(window), nullptr);
    // Setting the window text still works, which shows default processing handles WM_SETTEXT.
    SetWindowTextW(window, L"dopo");
    wchar_t shown[16] = {};
    GetWindowTextW(window, shown, 16);
    EXPECT_STREQ(shown, L"dopo");
    // Timer and command messages with no element behind them must not fail.
    SendMessageW(window, WM_TIMER, 1, 0);
    SendMessageW(window, WM_COMMAND, 0, 0);
    SendMessageW(window, WM_CLOSE, 0, 0);
    // Default processing of WM_CLOSE destroys the window.
    EXPECT_FALSE(IsWindow(window));
    // Unregistering the class lets the name be registered again by a later run.
    UnregisterClassW(L"ElementlessWindow", Instance());
}

} // namespace
