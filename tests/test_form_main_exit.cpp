// Leaving the program, the two web pages and the About box.
#include "test_form_main_fixture.h"

#include "toolkit/FormAbout.h"
#include "toolkit/Label.h"
#include "toolkit/Menu.h"

using namespace GameTest;

namespace {

class Leaving : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        // Each test starts with `current` pointing at the new form, because the `whileOpen`
        // callbacks are argument-less static functions and can reach the form only through this
        // static.
        current = form;
        opened.clear();
        // `Record` replaces the real opener, so the Home and Help menu items append their target
        // to `opened` in order instead of opening anything, and always report success.
        Tavrik::SetDocumentOpener(Record);
    }
    void TearDown() override {
        // The opener and `current` are cleared before the base `TearDown` deletes the form, so no
        // static callback is left holding a deleted form.
        Tavrik::SetDocumentOpener(nullptr);
        current = nullptr;
        TableTest::TearDown();
    }

    // `Menu` sends `WM_COMMAND` synchronously with the item's id in the low word and 0 in the high
    // word, as a menu choice arrives, then `Pump` dispatches whatever the handler posted.
    void Menu(Tavrik::GUIElement* item) {
        SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(item->id, 0), 0);
        Pump();
    }

    static bool Record(const std::string& target) {
        opened.push_back(target);
        return true;
    }

    static inline std::vector<std::string> opened;
    static inline MyGame::FormMain* current = nullptr;

    // Timer ticks while the question is open: two due steps' worth.
    static void TicksWhileOpen() {
        // `OnTimer` is called directly 182 times in a row; the fixture stopped the real timer, so
        // these are the only ticks the engine gets while the box is open.
        for (int tick = 0; tick < 2 * 91; ++tick) {
            current->OnTimer();
        }
    }

    // A second close request while the question is open.
    static void CloseAgain() { SendMessageW(current->handle, WM_CLOSE, 0, 0); }
};

// What a question box left behind as it went: its owner, and whether the
// table was enabled by then.
struct GoneBox {
    // `owner` and `tableEnabled` are sampled at the moment the box is destroyed, while `GW_OWNER`
    // still answers for it; `seen` counts dialog destructions so a test can require exactly one.
    HWND owner = nullptr;
    bool tableEnabled = false;
    int seen = 0;
};
// These are globals because a hook procedure gets no context pointer of its own.
GoneBox goneBox;
HWND watchedTable = nullptr;

// `HCBT_DESTROYWND` arrives before the window goes, with its handle in `wParam`. Only windows of
// class "#32770", the system dialog class that message boxes use, are recorded. The call is passed
// on with `CallNextHookEx`, so the answerer's own CBT hook on the same thread still runs.
LRESULT CALLBACK WatchBoxGoing(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_DESTROYWND) {
        HWND window = reinterpret_cast<HWND>(wParam);
        wchar_t className[32] = {};
        GetClassNameW(window, className, 32);
        if (std::wstring(className) == L"#32770") {
            goneBox.owner = GetWindow(window, GW_OWNER);
            goneBox.tableEnabled = IsWindowEnabled(watchedTable) != FALSE;
            ++goneBox.seen;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// `FindWindowExW` with a null parent walks the top-level windows; passing the previous match as
// the start window continues after it. So one open About box gives 1, and none gives 0.
int AboutWindows() {
    int count = 0;
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, nullptr, L"Info...")) != nullptr) {
        ++count;
    }
    return count;
}

} // namespace

// The answerer replies No to every box. A close comes by three routes (button, Esci menu item,
// system close command), and the counter goes 1, 2, 3. After each No, the window, the hand in
// progress and the running timer all remain.
TEST_F(Leaving, EveryCloseRequestAsksAndNoKeepsTheGameGoing) {
    QuestionAnswerer answerer(IDNO);
    form->StartGame();
    form->timerGame->Start();
    answerer.whileOpen = TicksWhileOpen;
    // `closeDelay` is set so that its clearing proves the ticks in `TicksWhileOpen` really ran the
    // engine during the question.
    form->closeDelay = true;

    Click(form->buttonChiudi);
    EXPECT_EQ(answerer.asked, 1);
    // The engine's steps ran while the question was open.
    EXPECT_FALSE(form->closeDelay);
    EXPECT_EQ(answerer.text, L"Vuoi realmente uscire?");
    EXPECT_EQ(answerer.caption, L"Uscita");
    Menu(form->menuItemEsci);
    EXPECT_EQ(answerer.asked, 2);
    // `SC_CLOSE` is the route of the caption's close button; the default handling turns it into
    // `WM_CLOSE`, so it must reach the same question.
    SendMessageW(form->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_EQ(answerer.asked, 3);

    EXPECT_TRUE(IsWindow(form->handle));
    EXPECT_TRUE(form->handInProgress);
    EXPECT_TRUE(form->timerGame->running);
    // The test started the timer, so it stops it here.
    form->timerGame->Stop();
}

// The table owns the question, so it is enabled again before the question
// goes and takes the activation back, as the system gives it to the owner.
TEST_F(Leaving, TheTableOwnsTheQuestionAndIsEnabledBeforeItGoes) {
    // Precondition: the table must be active at the start, or the final activation check would
    // prove nothing.
    ASSERT_EQ(GetActiveWindow(), form->handle);
    QuestionAnswerer answerer(IDNO);
    // The global record is reset before the hook can write to it.
    goneBox = GoneBox();
    watchedTable = form->handle;
    HHOOK hook = SetWindowsHookExW(WH_CBT, WatchBoxGoing, nullptr, GetCurrentThreadId());
    Click(form->buttonChiudi);
    // `Click` returns only after the box has been answered and destroyed, so the hook has seen its
    // whole life.
    UnhookWindowsHookEx(hook);
    ASSERT_EQ(answerer.asked, 1);
    ASSERT_EQ(goneBox.seen, 1);
    EXPECT_EQ(goneBox.owner, form->handle);
    // The form must be enabled at the box's destruction; a disabled owner could not take the
    // activation back.
    EXPECT_TRUE(goneBox.tableEnabled);
    EXPECT_EQ(GetActiveWindow(), form->handle);
    EXPECT_EQ(GetFocus(), form->buttonChiudi->handle);
}

TEST_F(Leaving, YesStopsTheTimerAndClosesTheWindow) {
    QuestionAnswerer answerer(IDYES);
    form->timerGame->Start();
    // The handle is kept so that `IsWindow` can check destruction after the form's window is gone.
    HWND window = form->handle;
    Menu(form->menuItemEsci);
    EXPECT_EQ(answerer.asked, 1);
    // Only the window is gone; the `FormMain` object itself is still deleted by `TearDown`.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(form->timerGame->running);
}

TEST_F(Leaving, ACloseWhileTheQuestionIsOpenAsksOnlyOnce) {
    QuestionAnswerer answerer(IDNO);
    // `CloseAgain` sends `WM_CLOSE` from inside the box's modal loop. A second box would be a new
    // window and would raise `asked`, so 1 shows that the nested close opened none.
    answerer.whileOpen = CloseAgain;
    Click(form->buttonChiudi);
    EXPECT_EQ(answerer.asked, 1);
    EXPECT_TRUE(IsWindow(form->handle));
    // A later close asks again.
    answerer.whileOpen = nullptr;
    Click(form->buttonChiudi);
    EXPECT_EQ(answerer.asked, 2);
}

TEST_F(Leaving, HomeAndHelpPages) {
    Menu(form->menuItemHome);
    Menu(form->menuItemGuida);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].rfind("http://www.", 0), 0u);
    EXPECT_EQ(opened[1], opened[0] + "/Carvella.asp");
}

TEST_F(Leaving, AboutBoxRebuiltOnEveryInfo) {
    QuestionAnswerer answerer(IDNO);
    // Two rounds show that each Info click builds a fresh box and that closing it leaves no
    // "Info..." window behind.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Click(form->buttonInfo);
        // `Click` has returned while the box is still open, so the box does not block the caller;
        // the table stays disabled while it is shown.
        Tavrik::FormAbout* box = form->aboutBox;
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(IsWindow(box->handle));
        EXPECT_EQ(AboutWindows(), 1);
        EXPECT_FALSE(IsWindowEnabled(form->handle));
        EXPECT_EQ(box->titleText, "Carvella 1.0.0.0");
        EXPECT_EQ(box->creditsText, "Copyright (C) 2026 Carvella Software");
        EXPECT_EQ(box->webAddress.rfind("http://www.", 0), 0u);
        EXPECT_EQ(box->bannerId, 1006);
        EXPECT_EQ(box->bannerWidth, 164);
        EXPECT_EQ(box->bannerHeight, 50);
        EXPECT_FALSE(box->descriptionText.empty());
        // The label's window text shows that `titleText` actually reached the control, not just
        // the field.
        EXPECT_EQ(WindowText(box->titleLabel->handle), L"Carvella 1.0.0.0");
        if (round == 0) {
            // A close request while the box is open asks once; No keeps both.
            SendMessageW(form->handle, WM_CLOSE, 0, 0);
            Pump();
            EXPECT_EQ(answerer.asked, 1);
            EXPECT_TRUE(IsWindow(box->handle));
        }
        // Pressing OK and pumping must remove the box and re-enable the table; round 1 then
        // repeats all of it on a new box.
        SendMessageW(box->okButton->handle, BM_CLICK, 0, 0);
        Pump();
        EXPECT_EQ(AboutWindows(), 0);
        EXPECT_TRUE(IsWindowEnabled(form->handle));
    }
}
