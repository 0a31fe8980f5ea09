// The element model: defaults, setters before and after the window exists,
// creation notification, focus text tracking and the element registry.
#include "support/TestWindows.h"
#include "toolkit/Form.h"
#include "toolkit/GUIElement.h"
#include "toolkit/WindowProcedure.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tavrik;

namespace {

// SetUp gives every test in this fixture a created Form, built on the running module's instance,
// to serve as parent. TearDown destroys that form first and then calls PumpMessages, so whatever
// the destruction queued is handled before the next test starts.
class ElementModel : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<Form>(GetModuleHandleW(nullptr));
        form->Create();
    }
    void TearDown() override {
        form.reset();
        PumpMessages();
    }
    std::unique_ptr<Form> form;
};

// These counters are globals and persist from one test to the next, so each test that checks
// createCalls sets it back to 0 before installing CountCreate.
int createCalls = 0;
HWND createdWith = nullptr;
void CountCreate(GUIElement*, HWND window) {
    ++createCalls;
    createdWith = window;
}

int textChanges = 0;
// It returns the updated count only to match the int-returning callback type.
int CountTextChange(GUIElement*) {
    return ++textChanges;
}

// Only its address is used, cast to each callback type, as a non-null value to store and later see
// cleared.
void AnyEvent() {}

// Every callback field the element declares, each set, is cleared by one
// disconnection: a callback added to the element cannot be left out.
TEST_F(ElementModel, DisconnectingClearsEveryCallback) {
    TestControl element(form.get(), L"static", 0, "label");
// TAVRIK_ELEMENT_CALLBACKS expands the macro it is given once per (Type, name) pair, so both
// helper macros cover whatever callback list the element declares.
#define EXPECT_CLEARED(Type, name) EXPECT_EQ(element.name, nullptr) << #name;
#define SET_CALLBACK(Type, name) element.name = reinterpret_cast<Type>(&AnyEvent);
    // The first pass shows every callback starts null. That is what makes the final pass
    // meaningful after every one was set.
    TAVRIK_ELEMENT_CALLBACKS(EXPECT_CLEARED)
    TAVRIK_ELEMENT_CALLBACKS(SET_CALLBACK)
    element.DisconnectCallbacks();
    TAVRIK_ELEMENT_CALLBACKS(EXPECT_CLEARED)
#undef SET_CALLBACK
#undef EXPECT_CLEARED
}

TEST_F(ElementModel, NewElementHasTheDefaults) {
    TestControl element(form.get(), L"static", 0, "label");
    EXPECT_EQ(element.x, 100);
    EXPECT_EQ(element.y, 100);
    EXPECT_EQ(element.width, 100);
    EXPECT_EQ(element.height, 50);
    EXPECT_EQ(element.backColor, NoColor);
    EXPECT_TRUE(element.enabled);
    EXPECT_TRUE(element.visible);
    // The element is not created by construction: created stays false and handle stays null until
    // Create runs.
    EXPECT_FALSE(element.created);
    EXPECT_EQ(element.handle, nullptr);
    EXPECT_TRUE(element.text.empty());
    EXPECT_EQ(element.id, 0);
    EXPECT_EQ(element.parent, form.get());
    EXPECT_EQ(element.instance, nullptr);
    EXPECT_EQ(element.font, nullptr);
    EXPECT_EQ(element.onLeftButtonDown, nullptr);
    EXPECT_EQ(element.onMouseLeave, nullptr);
}

// With no callback installed, OnChar and OnCloseQuery answer true and the other three answer 0.
// Here 0 stands for their neutral result.
TEST_F(ElementModel, CallbacklessOperationsGiveTheirNeutralAnswers) {
    TestControl element(form.get(), L"static", 0, "label");
    EXPECT_TRUE(element.OnChar('a'));
    EXPECT_TRUE(element.OnCloseQuery());
    EXPECT_EQ(element.OnKeyDown(VK_RETURN), 0);
    EXPECT_EQ(element.OnLeftButtonUp(1, 2), 0);
    EXPECT_EQ(element.OnControlColor(nullptr), 0);
}

TEST_F(ElementModel, SettersOnlyStoreUntilTheWindowExists) {
    TestControl element(form.get(), L"static", 0, "label");
    element.SetText(std::string("prima"));
    element.SetEnabled(false);
    element.SetBackColor(RGB(1, 2, 3));
    element.Hide();
    EXPECT_EQ(element.text, L"prima");
    EXPECT_FALSE(element.enabled);
    EXPECT_EQ(element.backColor, RGB(1, 2, 3));
    // Before the window exists, SetBackColor stores the color but leaves backPainted false.
    EXPECT_FALSE(element.backPainted);
    EXPECT_TRUE(element.visible);
    EXPECT_EQ(element.GetText(), L"prima");

    // Create applies the stored text and the disabled state to the new window.
    element.Create();
    ASSERT_NE(element.handle, nullptr);
    // The buffer holds 32 wide characters, so GetWindowTextW can return at most 31 characters plus
    // the terminator. That is enough for these short texts.
    wchar_t shown[32] = {};
    GetWindowTextW(element.handle, shown, 32);
    EXPECT_STREQ(shown, L"prima");
    EXPECT_FALSE(IsWindowEnabled(element.handle));

    // Once the window exists, each setter acts on it at once. Hide and Show also update the
    // visible field.
    element.SetText(std::wstring(L"dopo"));
    element.SetEnabled(true);
    GetWindowTextW(element.handle, shown, 32);
    EXPECT_STREQ(shown, L"dopo");
    EXPECT_TRUE(IsWindowEnabled(element.handle));
    element.Hide();
    EXPECT_FALSE(IsWindowVisible(element.handle));
    EXPECT_FALSE(element.visible);
    element.Show();
    EXPECT_TRUE(IsWindowVisible(element.handle));
    EXPECT_TRUE(element.visible);
}

TEST_F(ElementModel, GetTextReadsTheWindowText) {
    TestControl element(form.get(), L"edit", 0, "textbox");
    element.Create();
    // The text is changed behind the element's back, so GetText must read the window rather than
    // the cached field. It also refreshes text, and GetNarrowText returns the same text as a
    // narrow string.
    SetWindowTextW(element.handle, L"scritto");
    EXPECT_EQ(element.GetText(), L"scritto");
    EXPECT_EQ(element.text, L"scritto");
    EXPECT_EQ(element.GetNarrowText(), "scritto");
    SetWindowTextW(element.handle, L"");
    EXPECT_EQ(element.GetText(), L"");
}

TEST_F(ElementModel, OnCreateTwiceNotifiesOnceAndKeepsTheFirstHandle) {
    TestControl element(form.get(), L"static", 0, "label");
    createCalls = 0;
    element.onCreate = CountCreate;
    // The fake handles never reach any API. The second OnCreate call neither notifies nor replaces
    // the first handle.
    HWND first = reinterpret_cast<HWND>(0x1234);
    element.OnCreate(first);
    element.OnCreate(reinterpret_cast<HWND>(0x5678));
    EXPECT_EQ(createCalls, 1);
    EXPECT_EQ(createdWith, first);
    EXPECT_EQ(element.handle, first);
    // The fake handle is cleared before the element goes out of scope.
    element.handle = nullptr;
}

TEST_F(ElementModel, FormCreationNotifiesOnceWithItsWindow) {
    // A separate Form is used so this onCreate is installed before Create. The fixture's form is
    // already created by then.
    Form other(GetModuleHandleW(nullptr));
    createCalls = 0;
    other.onCreate = CountCreate;
    other.Create();
    EXPECT_EQ(createCalls, 1);
    EXPECT_EQ(createdWith, other.handle);
    EXPECT_TRUE(other.createNotified);
}

TEST_F(ElementModel, TextChangeIsReportedOnlyWhenTheTextChanged) {
    TestControl first(form.get(), L"edit", WS_TABSTOP, "textbox");
    // The default x is 100, so x is set to 0 and 200 to keep the two edit controls apart.
    first.x = 0;
    first.Create();
    TestControl second(form.get(), L"edit", WS_TABSTOP, "textbox");
    second.x = 200;
    second.Create();
    // The text is set and the counter reset before the callback is installed, so only focus
    // changes can report.
    SetWindowTextW(first.handle, L"abc");
    textChanges = 0;
    first.onTextChanged = CountTextChange;

    // Gaining focus records "abc" in focusText. Losing focus with the same text reports nothing.
    SetFocus(first.handle);
    SetFocus(second.handle);
    EXPECT_EQ(first.focusText, L"abc");
    EXPECT_EQ(textChanges, 0);

    SetFocus(first.handle);
    // EM_SETSEL 3,3 puts the caret after "abc", so the typed 'd' gives "abcd". The next focus loss
    // reports once and stores the new text.
    SendMessageW(first.handle, EM_SETSEL, 3, 3);
    SendMessageW(first.handle, WM_CHAR, 'd', 0);
    SetFocus(second.handle);
    EXPECT_EQ(textChanges, 1);
    EXPECT_EQ(first.text, L"abcd");
}

TEST_F(ElementModel, PositionIsReadInTheParentsClientCoordinates) {
    TestControl element(form.get(), L"static", 0, "label");
    element.x = 10;
    element.y = 20;
    element.Create();
    // The window is moved after creation. GetPosition reads 33,44 back in the form's client
    // coordinates and writes them into x and y.
    SetWindowPos(element.handle, nullptr, 33, 44, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    POINT corner = element.GetPosition();
    EXPECT_EQ(corner.x, 33);
    EXPECT_EQ(corner.y, 44);
    EXPECT_EQ(element.x, 33);
    EXPECT_EQ(element.y, 44);
}

TEST_F(ElementModel, FailedWindowLeavesAUsableElement) {
    // No window class has this name, so Create marks the element created but leaves handle and
    // oldWindowProc null.
    TestControl element(form.get(), L"NoSuchClassAnywhere", 0, "label");
    element.SetText(std::string("testo"));
    element.Create();
    EXPECT_TRUE(element.created);
    EXPECT_EQ(element.handle, nullptr);
    EXPECT_EQ(element.oldWindowProc, nullptr);
    element.SetText(std::string("altro"));
    element.SetBackColor(RGB(0, 128, 0));
    element.SetEnabled(false);
    element.Focus();
    element.Refresh();
    element.Show();
    element.Hide();
    EXPECT_EQ(element.GetText(), L"altro");
    // Without a window, GetClientWidth and GetPosition fall back to the stored defaults: a width
    // of 100 and an x of 100.
    EXPECT_EQ(element.GetClientWidth(), 100);
    EXPECT_EQ(element.GetPosition().x, 100);
}

TEST(Registry, LookupByHandleAndById) {
    Form form(GetModuleHandleW(nullptr));
    form.Create();
    TestControl a(&form, L"static", 0, "label");
    a.Create();
    TestControl b(&form, L"static", 0, "label");
    b.Create();
    // The form is in the registry like any control. Unknown ids and foreign windows such as the
    // desktop give nullptr.
    EXPECT_EQ(FindElementByHandle(form.handle), &form);
    EXPECT_EQ(FindElementByHandle(a.handle), &a);
    EXPECT_EQ(FindElementByHandle(b.handle), &b);
    EXPECT_EQ(FindElementById(a.id), &a);
    EXPECT_EQ(FindElementById(b.id), &b);
    EXPECT_EQ(FindElementById(b.id + 1000), nullptr);
    EXPECT_EQ(FindElementByHandle(GetDesktopWindow()), nullptr);
}

TEST(Registry, TheLaterRegisteredElementWinsAHandle) {
    Form form(GetModuleHandleW(nullptr));
    form.Create();
    TestControl first(&form, L"static", 0, "label");
    TestControl second(&form, L"static", 0, "label");
    first.Create();
    // When two elements share a handle, lookup returns second, the later-constructed one. Once
    // second's handle changes, first is found again.
    second.handle = first.handle;
    EXPECT_EQ(FindElementByHandle(first.handle), &second);
    second.handle = reinterpret_cast<HWND>(0x42);
    EXPECT_EQ(FindElementByHandle(first.handle), &first);
    // The shared handle is removed from second before it is destroyed.
    second.handle = nullptr;
}

// It starts true, so the check after form.Create passes only if RecordVisibility ran and saw a
// hidden window.
bool visibleInOnCreate = true;
void RecordVisibility(GUIElement*, HWND window) {
    visibleInOnCreate = IsWindowVisible(window) != FALSE;
}

TEST(Registry, OnlyAWindowBeingCreatedFallsBackToItsElement) {
    Form form(GetModuleHandleW(nullptr));
    form.onCreate = RecordVisibility;
    form.Create();
    // WM_CREATE reached the form before its window was shown.
    EXPECT_FALSE(visibleInOnCreate);
    TestControl older(&form, L"static", 0, "label");
    TestControl newest(&form, L"static", 0, "label");
    // The popup has no parent and no element. The elements older and newest exist but have no
    // window, and none of them makes a foreign, desktop or null handle resolve.
    HWND stranger = CreateWindowExW(0, L"static", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    nullptr, nullptr);
    ASSERT_NE(stranger, nullptr);
    for (HWND window : {GetDesktopWindow(), stranger, static_cast<HWND>(nullptr)}) {
        EXPECT_EQ(FindElementByHandle(window), nullptr) << window;
    }
    DestroyWindow(stranger);
}

TEST(ElementWithoutWindow, AFailedCreationCallsNothingWithANullHandle) {
    Form form(GetModuleHandleW(nullptr));
    form.Create();
    TestControl failed(&form, L"NoSuchWindowClass", 0, "label");
    failed.Create();
    ASSERT_TRUE(failed.created);
    ASSERT_EQ(failed.handle, nullptr);
    // A Win32 call given a null window handle would set an error code. The code staying 0 shows
    // that none of these calls reached the API, while the fields still take the new values.
    SetLastError(0);
    failed.SetEnabled(false);
    failed.SetText(std::string("testo"));
    failed.Hide();
    failed.Show();
    failed.Focus();
    failed.Refresh();
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_FALSE(failed.enabled);
    EXPECT_EQ(failed.text, L"testo");
}

TEST(Registry, AnElementLeavesTheRegistryWhenDestroyed) {
    Form form(GetModuleHandleW(nullptr));
    form.Create();
    HWND window = nullptr;
    int id = 0;
    {
        // The element lives only in this block. Its destruction must remove both its id and its
        // handle from the registry.
        TestControl element(&form, L"static", 0, "label");
        element.Create();
        window = element.handle;
        id = element.id;
        ASSERT_EQ(FindElementById(id), &element);
    }
    EXPECT_EQ(FindElementById(id), nullptr);
    EXPECT_EQ(FindElementByHandle(window), nullptr);
    // The control went back to its own procedure and still works.
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC) ==
                  reinterpret_cast<LONG_PTR>(&Tavrik::WindowProcedure),
              false);
    // Setting and reading back text shows the window outlived its element and still handles
    // messages through its own procedure.
    SetWindowTextW(window, L"ancora");
    wchar_t shown[16] = {};
    GetWindowTextW(window, shown, 16);
    EXPECT_STREQ(shown, L"ancora");
}

TEST(Registry, UncreatedElementsAreNeverFoundById) {
    // The element has a null parent and is never created, so its id stays 0. The loop checks every
    // id issued so far and finds none that maps to it.
    TestControl element(nullptr, L"static", 0, "label");
    EXPECT_EQ(element.id, 0);
    for (int id = 1; id <= CurrentElementId(); ++id) {
        EXPECT_NE(FindElementById(id), &element);
    }
}

TEST(Registry, MenuItemsAreFoundOnlyAsCommandElements) {
    // MenuItem takes its id from NextElementId in its constructor and does nothing in Create. That
    // is enough to register it as a command element.
    class MenuItem : public Child, public CommandElement {
    public:
        MenuItem() : Child(nullptr) {
            type = "submenu";
            id = NextElementId();
        }
        void Create() override {}
    };
    TestControl notAnItem(nullptr, L"static", 0, "submenu");
    MenuItem item;
    // notAnItem shares the item's id and its "submenu" type. FindSubMenuById still returns only
    // the CommandElement.
    notAnItem.id = item.id;
    EXPECT_EQ(FindSubMenuById(item.id), &item);
    EXPECT_EQ(FindSubMenuById(item.id + 500), nullptr);
}

} // namespace
