// The toolkit's controls as a screen reader reads them through their
// accessible objects, and announcements as a reader hears them.
#include "support/HeapUsage.h"
#include "support/ScreenReader.h"
#include "support/TestWindows.h"
#include "toolkit/Accessible.h"
#include "toolkit/Button.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/Panel.h"
#include "toolkit/Slider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Tavrik;

namespace {

constexpr int CardBack = 1100;

// Ignores the element and always gives the same name. The first case expects this text in place of
// the image's own empty name.
void NameTheCard(Child*, AccessibleDescription& description) {
    description.name = L"PC 2: carta coperta";
}

// Reads the cell's text at each call. That is why the name read after a later SetText shows the
// new amount.
void NameWithPlayer(Child* element, AccessibleDescription& description) {
    description.name = L"PC 1: " + element->text;
}

// Only valid on a Slider, since the cast result is dereferenced without a check. The slider set to
// 3 reads as 3 * 500 = "1500", and the fixed name "Puntata" replaces the slider's own.
void ValueAsAmount(Child* element, AccessibleDescription& description) {
    description.name = L"Puntata";
    description.value = std::to_wstring(dynamic_cast<Slider*>(element)->GetValue() * 500);
}

class AccessibleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fails before any window is made if the separate desktop could not be set up.
        ASSERT_TRUE(onOwnDesktop);
        // The form sits at the desktop's origin at 500 x 300, and every control placed below fits
        // inside it.
        form = std::make_unique<Form>(GetModuleHandleW(nullptr));
        form->width = 500;
        form->height = 300;
        form->x = 0;
        form->y = 0;
        form->Create();
    }
    void TearDown() override {
        // Destroys the form, then pumps so the destruction messages are handled within this test.
        // Finally it drops any queued WM_QUIT, so one cannot carry over into the next test's
        // pumping.
        form.reset();
        PumpMessages();
        MSG quit;
        PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }

    // Returns the same pointer so Create, SetText or a field assignment can be chained. Every
    // caller places a control before creating it.
    template <class Control> Control* Place(Control* control, int left, int top, int w, int h) {
        control->x = left;
        control->y = top;
        control->width = w;
        control->height = h;
        return control;
    }

    // A static inline member, so UseOwnDesktop runs once for the whole test program, not once per
    // test.
    static inline const bool onOwnDesktop = UseOwnDesktop(L"CarvellaAccessible", L"1024x768");
    // Declared before form, so the apartment is destroyed after it and COM stays initialized while
    // the form's windows exist.
    ComApartment apartment;
    std::unique_ptr<Form> form;
};

TEST_F(AccessibleTest, ControlsNameThemselvesWithTheirRoles) {
    Image card(form.get(), CardBack);
    Place(&card, 10, 10, 63, 101)->Create();
    Image unnamed(form.get(), CardBack);
    Place(&unnamed, 80, 10, 63, 101)->Create();
    CellControl chips(form.get());
    Place(&chips, 150, 10, 80, 22)->SetText(std::string("48.500"));
    chips.Create();
    CellControl seat(form.get());
    Place(&seat, 150, 40, 80, 22)->SetText(std::string("PC 3"));
    seat.Create();
    Slider slider(form.get());
    Place(&slider, 250, 10, 100, 40)->minimum = 1;
    slider.maximum = 8;
    slider.Create();
    slider.SetValue(3);
    // The callbacks are set after Create, so the cases only pass if the description is consulted
    // when it is read.
    card.onDescribe = NameTheCard;
    chips.onDescribe = NameWithPlayer;
    slider.onDescribe = ValueAsAmount;

    struct Case {
        const char* what;
        HWND window;
        std::wstring name;
        std::wstring value;
        long role;
    };
    const Case cases[] = {
        {"a card named by its owner", card.handle, L"PC 2: carta coperta", L"",
         ROLE_SYSTEM_GRAPHIC},
        {"a picture nobody named", unnamed.handle, L"", L"", ROLE_SYSTEM_GRAPHIC},
        {"a cell named with its player", chips.handle, L"PC 1: 48.500", L"",
         ROLE_SYSTEM_STATICTEXT},
        {"a cell that keeps its text", seat.handle, L"PC 3", L"", ROLE_SYSTEM_STATICTEXT},
        {"a slider with the amount as its value", slider.handle, L"Puntata", L"1500",
         ROLE_SYSTEM_SLIDER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadObject read = ReadWindow(c.window);
        ASSERT_TRUE(read.found);
        EXPECT_EQ(read.name, c.name);
        EXPECT_EQ(read.value, c.value);
        EXPECT_EQ(read.role, c.role);
        // Every control here is visible and enabled, so neither bit may be set.
        EXPECT_EQ(read.state & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE), 0);
        RECT box{};
        GetWindowRect(c.window, &box);
        // The object's location must match the window's rectangle in screen coordinates.
        EXPECT_TRUE(EqualRect(&read.location, &box));
    }
    // The name follows the text the cell shows now.
    chips.SetText(std::string("51.000"));
    EXPECT_EQ(ReadWindow(chips.handle).name, L"PC 1: 51.000");
}

TEST_F(AccessibleTest, StatesFollowTheWindow) {
    Image card(form.get(), CardBack);
    Place(&card, 10, 10, 63, 101)->Create();
    EXPECT_EQ(ReadWindow(card.handle).state & STATE_SYSTEM_INVISIBLE, 0);
    card.Hide();
    EXPECT_NE(ReadWindow(card.handle).state & STATE_SYSTEM_INVISIBLE, 0);
    // Showing the card again before disabling it checks that the unavailable state comes without
    // the invisible one.
    card.Show();
    card.SetEnabled(false);
    const long state = ReadWindow(card.handle).state;
    EXPECT_NE(state & STATE_SYSTEM_UNAVAILABLE, 0);
    EXPECT_EQ(state & STATE_SYSTEM_INVISIBLE, 0);

    Slider slider(form.get());
    Place(&slider, 250, 10, 100, 40)->Create();
    // A slider takes focus and must report both being focused and being able to be focused.
    SetFocus(slider.handle);
    EXPECT_NE(ReadWindow(slider.handle).state & STATE_SYSTEM_FOCUSED, 0);
    EXPECT_NE(ReadWindow(slider.handle).state & STATE_SYSTEM_FOCUSABLE, 0);
}

TEST_F(AccessibleTest, ButtonsAreLeftToTheSystem) {
    Button button(form.get(), "VEDO");
    // No onDescribe is set, so the name comes from the button's own text.
    Place(&button, 10, 10, 100, 40)->ownerDraw = true;
    button.Create();
    const ReadObject read = ReadWindow(button.handle);
    ASSERT_TRUE(read.found);
    EXPECT_EQ(read.name, L"VEDO");
    EXPECT_EQ(read.role, ROLE_SYSTEM_CLIENT) << "Wine's own object for a button";
}

TEST_F(AccessibleTest, AnObjectOutlivingItsControlSaysItIsGone) {
    auto cell = std::make_unique<CellControl>(form.get());
    Place(cell.get(), 10, 10, 80, 22)->SetText(std::string("PASSO"));
    cell->Create();
    IAccessible* object = nullptr;
    ASSERT_HRESULT_SUCCEEDED(
        AccessibleObjectFromWindow(cell->handle, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                   reinterpret_cast<void**>(&object)));
    // Destroys the control while the object is still referenced. The pump lets the destruction
    // finish before the object is queried.
    cell.reset();
    PumpMessages();
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    // The object stays alive through its reference, but it must refuse calls and leave the output
    // null.
    EXPECT_EQ(object->get_accName(self, &name), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(name, nullptr);
    // The reference taken above is still owed even though the control is gone.
    object->Release();
}

TEST_F(AccessibleTest, OneObjectAnswersEveryRequestAndLeavesNothingBehind) {
    CellControl cell(form.get());
    Place(&cell, 10, 10, 80, 22)->SetText(std::string("Tocca a te"));
    cell.Create();
    IAccessible* first = nullptr;
    IAccessible* second = nullptr;
    ASSERT_HRESULT_SUCCEEDED(
        AccessibleObjectFromWindow(cell.handle, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                   reinterpret_cast<void**>(&first)));
    ASSERT_HRESULT_SUCCEEDED(
        AccessibleObjectFromWindow(cell.handle, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                   reinterpret_cast<void**>(&second)));
    // Both requests return the same object, and each adds a reference, so both must be released.
    EXPECT_EQ(first, second);
    first->Release();
    second->Release();
    // A reader reads the same control many times over a game.
    constexpr int Reads = 300;
    const HeapUsage before = ProcessHeapUsage();
    for (int read = 0; read < Reads; ++read) {
        ASSERT_EQ(ReadWindow(cell.handle).name, L"Tocca a te");
    }
    const HeapUsage after = ProcessHeapUsage();
    // A block kept per read would add about 300 blocks, so fewer than 16 allows only incidental
    // growth. The byte count is printed only when the check fails.
    EXPECT_LT(after.blocks - before.blocks, 16) << (after.bytes - before.bytes) << " bytes kept";
}

class AnnouncerTest : public AccessibleTest {
protected:
    // A status cell receives the announcements while a button holds the focus. The final Take
    // discards the events raised while building all this, so each test hears only its own
    // announcements.
    void SetUp() override {
        AccessibleTest::SetUp();
        status = std::make_unique<CellControl>(form.get());
        Place(status.get(), 10, 200, 400, 30)->Create();
        button = std::make_unique<Button>(form.get(), "GIOCA");
        Place(button.get(), 10, 10, 100, 40)->Create();
        SetForegroundWindow(form->handle);
        button->Focus();
        announcer = std::make_unique<Announcer>(status.get());
        listener.Take();
    }
    void TearDown() override {
        // The announcer goes first, since it points at the status cell, and the base teardown
        // destroys the form last.
        announcer.reset();
        button.reset();
        status.reset();
        AccessibleTest::TearDown();
    }
    std::unique_ptr<CellControl> status;
    std::unique_ptr<Button> button;
    std::unique_ptr<Announcer> announcer;
    EventListener listener;
};

TEST_F(AnnouncerTest, EachAnnouncementIsHeardWithItsOwnTextInOrder) {
    // A burst, read only after all of it was raised, as a slow reader does.
    const std::vector<std::wstring> burst = {L"Vincite Mano", L"PC 1: -1.500", L"PC 2: 3.000",
                                             L"PC 3: -1.500", L"Giocatore: 0"};
    for (const std::wstring& text : burst) {
        announcer->Announce(text);
    }
    const std::vector<HeardEvent> heard = listener.Take();
    // Five announcements raised before any reading must yield five events, each keeping its own
    // text rather than the last one.
    ASSERT_EQ(heard.size(), burst.size());
    for (size_t i = 0; i < burst.size(); ++i) {
        EXPECT_EQ(heard[i].event, LiveRegionChanged);
        EXPECT_EQ(heard[i].window, status->handle);
        EXPECT_EQ(heard[i].object, OBJID_CLIENT);
        EXPECT_EQ(heard[i].name, burst[i]);
    }
    // The status line itself keeps its own text.
    EXPECT_EQ(ReadWindow(status->handle).name, L"");
}

TEST_F(AnnouncerTest, NoAnnouncementMovesTheFocus) {
    ASSERT_EQ(GetFocus(), button->handle);
    announcer->Announce(std::string("Tocca a te"));
    announcer->Announce(std::string("PC 2: PASSO"));
    EXPECT_EQ(GetFocus(), button->handle);
    EXPECT_EQ(GetActiveWindow(), form->handle);
    // None of the announcements may raise a focus event.
    for (const HeardEvent& event : listener.Take()) {
        EXPECT_NE(event.event, static_cast<DWORD>(EVENT_OBJECT_FOCUS))
            << "focus moved to " << event.window;
    }
}

TEST_F(AnnouncerTest, TheRecentOnesKeepTheirTextUntilTheirChildComesRound) {
    // Fills exactly Announcer::Kept slots, one per announcement.
    for (int n = 1; n <= Announcer::Kept; ++n) {
        announcer->Announce("annuncio " + std::to_string(n));
    }
    std::vector<HeardEvent> heard = listener.Take();
    ASSERT_EQ(heard.size(), static_cast<size_t>(Announcer::Kept));
    EXPECT_EQ(heard.front().name, L"annuncio 1");
    EXPECT_EQ(heard.back().name, L"annuncio " + std::to_wstring(Announcer::Kept));
    // One more takes the first one's child: an event read that late reads the newer text.
    const LONG firstChild = heard.front().child;
    announcer->Announce(std::string("ancora"));
    heard = listener.Take();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].child, firstChild);
    EXPECT_EQ(heard[0].name, L"ancora");
    // Nothing to say raises nothing, and a child id that names no announcement is refused.
    announcer->Announce(std::string());
    EXPECT_TRUE(listener.Take().empty());
    std::wstring text;
    // Ids 0 and Kept + 1 are refused, one at each end just outside the ids in use.
    EXPECT_FALSE(announcer->Recent(0, text));
    EXPECT_FALSE(announcer->Recent(Announcer::Kept + 1, text));
}

TEST_F(AnnouncerTest, AWindowWithoutAnnouncerHasNoAnnouncements) {
    announcer->Announce(std::string("Tocca a te"));
    const std::vector<HeardEvent> heard = listener.Take();
    ASSERT_EQ(heard.size(), 1u);
    IAccessible* object = nullptr;
    VARIANT child;
    VariantInit(&child);
    // The same child id on another cell names nothing there.
    CellControl other(form.get());
    Place(&other, 10, 240, 100, 20)->Create();
    ASSERT_HRESULT_SUCCEEDED(
        AccessibleObjectFromEvent(other.handle, OBJID_CLIENT, heard[0].child, &object, &child));
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(child, &name), E_INVALIDARG);
    object->Release();
    // FindAnnouncer maps a window to the announcer bound to it, and gives null for a window with
    // none.
    EXPECT_EQ(FindAnnouncer(other.handle), nullptr);
    EXPECT_EQ(FindAnnouncer(status->handle), announcer.get());
}

} // namespace
