// Menu bars, drop-downs and items on a real form, and the yes/no question,
// under Wine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/AskYesNo.h"
#include "toolkit/Form.h"
#include "toolkit/Menu.h"
#include "toolkit/Timer.h"

#include "support/TestWindows.h"

using namespace Tavrik;

namespace {

// Reads the caption of the item at a position, not an id, into a zeroed 64-character buffer.
// Longer captions come back cut short, and a failed call gives an empty string.
std::wstring Caption(HMENU menu, UINT position) {
    wchar_t buffer[64] = {};
    GetMenuStringW(menu, position, buffer, 64, MF_BYPOSITION);
    return buffer;
}

// These two records grow together, one entry per handler call. checkedWhenChosen holds the item's
// checked flag at the moment its handler ran, so a test can tell whether the toggle came before
// the handler. It holds false for an element that is not a SubMenu.
std::vector<GUIElement*> chosen;
std::vector<bool> checkedWhenChosen;
void Choose(GUIElement* element) {
    chosen.push_back(element);
    SubMenu* item = dynamic_cast<SubMenu*>(element);
    checkedWhenChosen.push_back(item && item->checked);
}

// Each test gets a fresh 400 by 300 form whose window does not exist yet. Tests call Create
// themselves, and NothingIsMadeWithoutTheLevelAbove depends on that.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new Form(GetModuleHandleW(nullptr));
        form->width = 400;
        form->height = 300;
        chosen.clear();
        checkedWhenChosen.clear();
    }
    // Owned elements are deleted in reverse order. Every test here owns a child after its parent,
    // so items go before their menus, menus before the bar, and everything before the form.
    // PumpFor(0) then handles what the destruction left in the queue.
    void TearDown() override {
        for (auto it = owned.rbegin(); it != owned.rend(); ++it)
            delete *it;
        delete form;
        PumpFor(0);
    }
    // Records the element for TearDown and returns the same pointer, so building and registering
    // take one line.
    template <typename T> T* Own(T* element) {
        owned.push_back(element);
        return element;
    }
    // Sends WM_COMMAND synchronously with the item's id in the low word and 0 in the high word,
    // the form a menu click takes. This member hides the free Choose, which is why handlers are
    // set as &::Choose.
    void Choose(SubMenu* item) {
        SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(item->id, 0), 0);
    }

    Form* form = nullptr;
    std::vector<GUIElement*> owned;
};

// First in this program: the form is the first window of the process.
TEST_F(MenuTest, ItemIdsAreTakenAtConstruction) {
    // The form takes id 1. Items then take 2, 3 and 4 in construction order, while the bar and the
    // menus keep 0.
    form->Create();
    ASSERT_EQ(1, form->id);
    MenuBar* bar = Own(new MenuBar(form));
    Menu* file = Own(new Menu("&File", bar));
    SubMenu* esci = Own(new SubMenu(file, "&Esci"));
    Menu* help = Own(new Menu("&Aiuto", bar));
    SubMenu* guida = Own(new SubMenu(help, "&Guida"));
    SubMenu* home = Own(new SubMenu(help, "&Home"));
    EXPECT_EQ(2, esci->id);
    EXPECT_EQ(3, guida->id);
    EXPECT_EQ(4, home->id);
    EXPECT_EQ(0, bar->id);
    EXPECT_EQ(0, file->id);
    // Creating the native menus renumbers nothing: the ids were fixed when each object was built.
    bar->Create();
    EXPECT_EQ(0, bar->id) << "menus take no id";
    EXPECT_EQ(0, help->id);
    EXPECT_EQ(2, esci->id);
    EXPECT_EQ(4, home->id);
    // Ids come from one running counter, so after the form and three items the next element gets
    // 5.
    EXPECT_EQ(5, NextElementId()) << "the next control follows the items";
}

// Each node gets its type and parent when constructed. The native menus appear only when the bar
// is created, and they mirror the tree depth first.
TEST_F(MenuTest, TreeIsBuiltDepthFirstInOrder) {
    form->Create();
    MenuBar* bar = Own(new MenuBar(form));
    Menu* game = Own(new Menu("&Partita", bar));
    Menu* help = Own(new Menu("&?", bar));
    SubMenu* esci = Own(new SubMenu(game, "&Esci"));
    SubMenu* guida = Own(new SubMenu(help, "&Guida"));
    SubMenu* home = Own(new SubMenu(help, "&Home"));
    SubMenu* more = Own(new SubMenu(help, "A&ltro"));
    SubMenu* info = Own(new SubMenu(more, "&Info"));
    EXPECT_EQ("menubar", bar->type);
    EXPECT_EQ("menu", game->type);
    EXPECT_EQ("submenu", esci->type);
    EXPECT_EQ(bar, game->parent);
    EXPECT_EQ(help, guida->parent);
    // Until bar->Create runs, the form's window has no menu attached.
    EXPECT_EQ(nullptr, GetMenu(form->handle));
    bar->Create();
    HMENU shown = GetMenu(form->handle);
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(bar->menuHandle, shown);
    ASSERT_EQ(2, GetMenuItemCount(shown));
    // Both drop-downs were built before any item, yet each native menu lists its own items in
    // construction order.
    EXPECT_EQ(L"&Partita", Caption(shown, 0));
    EXPECT_EQ(L"&?", Caption(shown, 1));
    EXPECT_EQ(game->menuHandle, GetSubMenu(shown, 0));
    HMENU helpMenu = GetSubMenu(shown, 1);
    ASSERT_EQ(help->menuHandle, helpMenu);
    ASSERT_EQ(3, GetMenuItemCount(helpMenu));
    EXPECT_EQ(L"&Guida", Caption(helpMenu, 0));
    EXPECT_EQ(L"&Home", Caption(helpMenu, 1));
    EXPECT_EQ(L"A&ltro", Caption(helpMenu, 2));
    EXPECT_EQ(static_cast<UINT>(guida->id), GetMenuItemID(helpMenu, 0));
    EXPECT_EQ(static_cast<UINT>(home->id), GetMenuItemID(helpMenu, 1));
    // A SubMenu that has children of its own becomes a pop-up at its position, and its menuHandle
    // is that nested menu.
    HMENU nested = GetSubMenu(helpMenu, 2);
    ASSERT_EQ(more->menuHandle, nested);
    EXPECT_EQ(L"&Info", Caption(nested, 0));
    EXPECT_EQ(static_cast<UINT>(info->id), GetMenuItemID(nested, 0));
    for (GUIElement* element : owned)
        EXPECT_TRUE(element->created);

    // Items added to a menu that exists appear at its end at once.
    SubMenu* late = Own(new SubMenu(game, "&Nuova"));
    // A SubMenu made under a created menu is appended and marked created at once, with no further
    // Create call.
    ASSERT_EQ(2, GetMenuItemCount(game->menuHandle));
    EXPECT_EQ(L"&Nuova", Caption(game->menuHandle, 1));
    EXPECT_TRUE(late->created);
}

TEST_F(MenuTest, ChoosingAnItemReachesItsHandler) {
    form->Create();
    MenuBar* bar = Own(new MenuBar(form));
    Menu* game = Own(new Menu("&Partita", bar));
    SubMenu* esci = Own(new SubMenu(game, "&Esci"));
    SubMenu* home = Own(new SubMenu(game, "&Home"));
    esci->commandHandler = &::Choose;
    home->commandHandler = &::Choose;
    bar->Create();
    Choose(home);
    Choose(esci);
    ASSERT_EQ(2u, chosen.size());
    EXPECT_EQ(home, chosen[0]);
    EXPECT_EQ(esci, chosen[1]);
    // Ids of no item run nothing.
    SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(9999, 0), 0);
    SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(9999, 1), 0);
    EXPECT_EQ(2u, chosen.size());
}

// A form that records the accelerators that stand for no menu item.
class KeyForm : public Form {
public:
    // The base form needs only the module handle; the size is set here, as in the fixture.
    KeyForm() : Form(GetModuleHandleW(nullptr)) {
        width = 400;
        height = 300;
    }
    // Receives command ids that match no menu item, in arrival order.
    void OnAccelerator(int command) override { commands.push_back(command); }
    std::vector<int> commands;
};

// Posts the key's down and up messages to the window, then runs the message
// loop until they are handled.
void PressKey(HWND window, UINT key) {
    // The key-down lParam carries a repeat count of 1. The key-up value 0xC0000001 also sets the
    // previous-state and transition bits. WM_QUIT is retrieved only after the posted keys, so the
    // loop handles both keys and then returns.
    PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
    PostQuitMessage(0);
    RunMessageLoop(nullptr);
}

// F1 for a menu item and a letter for a command of the form, pressed in the
// form's message loop.
void PressAcceleratorKeys() {
    // All these objects live on the stack, so they are destroyed in reverse order: the item, then
    // the menu, then the bar, then the form.
    KeyForm form;
    form.Create();
    MenuBar bar(&form);
    Menu help("&?", &bar);
    SubMenu rules(&help, "&Regole\tF1");
    rules.commandHandler = &::Choose;
    bar.Create();
    chosen.clear();
    // A command id that no menu item here has, so it must reach OnAccelerator.
    const int readCards = 0x7101;
    // Accelerator command fields are 16 bits wide, hence the WORD casts. F1 maps to the rules
    // item's id and 'C' to the form-only command.
    form.SetAccelerators({{FVIRTKEY, VK_F1, static_cast<WORD>(rules.id)},
                          {FVIRTKEY, 'C', static_cast<WORD>(readCards)}});
    ASSERT_NE(form.accelerators, nullptr);

    // F1 runs the menu item it stands for.
    PressKey(form.handle, VK_F1);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], &rules);
    // A letter with no item becomes the form's command.
    PressKey(form.handle, 'C');
    EXPECT_EQ(form.commands, std::vector<int>{readCards});
    // Another key is an ordinary key.
    form.commands.clear();
    // 'D' is not in the table, so it arrives as an ordinary key and no command is recorded.
    PressKey(form.handle, 'D');
    EXPECT_TRUE(form.commands.empty());

    // Without the table, nothing is translated.
    form.SetAccelerators({});
    // An empty table leaves the form without an accelerator handle. F1 then runs no item, and
    // chosen keeps its single entry.
    EXPECT_EQ(form.accelerators, nullptr);
    PressKey(form.handle, VK_F1);
    EXPECT_EQ(chosen.size(), 1u);
}

TEST(Accelerators, KeysBecomeTheFormsCommandsInTheMessageLoop) {
    PressAcceleratorKeys();
    // The form may have been the process's first window, whose end posts the
    // quit message: it is taken here, not by the next test's message loop.
    PumpFor(0);
}

// Only a checkable item shows and toggles its mark. The flag changes before the handler is called.
TEST_F(MenuTest, CheckMarkToggleComesBeforeTheHandler) {
    form->Create();
    MenuBar* bar = Own(new MenuBar(form));
    Menu* view = Own(new Menu("&Vista", bar));
    SubMenu* sound = Own(new SubMenu(view, "&Suono"));
    SubMenu* plain = Own(new SubMenu(view, "&Fisso"));
    sound->checkable = true;
    sound->checked = true;
    sound->commandHandler = &::Choose;
    plain->checked = true;
    plain->commandHandler = &::Choose;
    bar->Create();
    HMENU menu = view->menuHandle;
    // GetMenuState returns exactly MF_CHECKED here, which shows no other state bits are set on the
    // item.
    EXPECT_EQ(static_cast<UINT>(MF_CHECKED), GetMenuState(menu, sound->id, MF_BYCOMMAND));
    EXPECT_TRUE(sound->GetChecked());
    EXPECT_EQ(0u, GetMenuState(menu, plain->id, MF_BYCOMMAND) & MF_CHECKED)
        << "an item that is not checkable shows no mark";

    // The first choice clears the mark; the second puts it back. The handler recorded false, then
    // true.
    Choose(sound);
    EXPECT_EQ(0u, GetMenuState(menu, sound->id, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(sound->checked);
    Choose(sound);
    EXPECT_EQ(static_cast<UINT>(MF_CHECKED), GetMenuState(menu, sound->id, MF_BYCOMMAND));
    EXPECT_TRUE(sound->checked);
    // The plain item's handler records its untouched checked flag, which is the third entry.
    Choose(plain);
    ASSERT_EQ(3u, checkedWhenChosen.size());
    EXPECT_FALSE(checkedWhenChosen[0]) << "the handler sees the new state";
    EXPECT_TRUE(checkedWhenChosen[1]);
    EXPECT_TRUE(plain->checked) << "choosing does not touch a plain item";

    // The shown mark is what counts: a mark cleared behind the item's back.
    CheckMenuItem(menu, sound->id, MF_BYCOMMAND | MF_UNCHECKED);
    // The toggle starts from the mark the menu shows, not from the stored flag. The flag was true
    // and the mark cleared, so choosing checks the item again.
    Choose(sound);
    EXPECT_TRUE(sound->checked);
    EXPECT_EQ(static_cast<UINT>(MF_CHECKED), GetMenuState(menu, sound->id, MF_BYCOMMAND));
    // For a non-checkable item, ApplyCheck removes the mark even though checked is true.
    plain->ApplyCheck();
    EXPECT_EQ(0u, GetMenuState(menu, plain->id, MF_BYCOMMAND) & MF_CHECKED);
}

// SetEnabled before creation is remembered and applied when the menu is built. After creation it
// greys or enables the native item at once.
TEST_F(MenuTest, GreyedItems) {
    form->Create();
    MenuBar* bar = Own(new MenuBar(form));
    Menu* game = Own(new Menu("&Partita", bar));
    SubMenu* greyed = Own(new SubMenu(game, "&Gioca"));
    SubMenu* open = Own(new SubMenu(game, "&Esci"));
    greyed->SetEnabled(false);
    EXPECT_FALSE(greyed->enabled);
    bar->Create();
    HMENU menu = game->menuHandle;
    EXPECT_TRUE(GetMenuState(menu, greyed->id, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(GetMenuState(menu, open->id, MF_BYCOMMAND) & MF_GRAYED);
    greyed->SetEnabled(true);
    EXPECT_FALSE(GetMenuState(menu, greyed->id, MF_BYCOMMAND) & MF_GRAYED);
    open->SetEnabled(false);
    EXPECT_TRUE(GetMenuState(menu, open->id, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(MenuTest, NothingIsMadeWithoutTheLevelAbove) {
    MenuBar* bar = Own(new MenuBar(form));
    Menu* game = Own(new Menu("&Partita", bar));
    SubMenu* item = Own(new SubMenu(game, "&Esci"));
    // A menu with no parent can never be attached, even after the form exists.
    Menu* loose = Own(new Menu("&Sciolto", nullptr));
    SubMenu* orphan = Own(new SubMenu(loose, "&Niente"));
    // The form has no window yet: the bar and everything under it wait.
    bar->Create();
    game->Create();
    item->Create();
    loose->Create();
    orphan->Create();
    for (GUIElement* element : owned)
        EXPECT_FALSE(element->created);
    // With no native menu, these calls leave the window alone. The enabled flag is still stored
    // for later.
    EXPECT_FALSE(item->GetChecked());
    item->ApplyCheck();
    item->SetEnabled(false);
    EXPECT_FALSE(item->enabled);
    form->Create();
    // Once the form has a window, a single bar->Create builds the whole tree below it. The item
    // comes up greyed from the earlier SetEnabled(false).
    bar->Create();
    EXPECT_TRUE(item->created);
    EXPECT_TRUE(GetMenuState(game->menuHandle, item->id, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(loose->created);
    EXPECT_FALSE(orphan->created);
    // Only the attached drop-down is in the bar; the loose menu added nothing.
    EXPECT_EQ(1, GetMenuItemCount(bar->menuHandle));
}

// Answers the question box from a CBT hook as soon as it is activated.
int answer = 0;
// The CBT hook sees every activation on this thread. #32770 is the dialog class that message boxes
// use. BM_CLICK is posted rather than sent, so the click is handled in the box's own loop after
// the hook returns.
int boxesSeen = 0;
std::wstring questionCaption;
LRESULT CALLBACK AnswerBox(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        HWND window = reinterpret_cast<HWND>(wParam);
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (lstrcmpW(name, L"#32770") == 0) {
            ++boxesSeen;
            wchar_t caption[64] = {};
            GetWindowTextW(window, caption, 64);
            questionCaption = caption;
            PostMessageW(GetDlgItem(window, answer), BM_CLICK, 0, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(AskYesNoTest, AnswersYesAndNo) {
    struct Case {
        int button;
        bool expected;
    } cases[] = {{IDYES, true}, {IDNO, false}};
    for (const Case& c : cases) {
        answer = c.button;
        boxesSeen = 0;
        // The hook is limited to this thread, where the box runs. It is removed right after the
        // answer, so later dialogs are not clicked.
        HHOOK hook = SetWindowsHookExW(WH_CBT, &AnswerBox, nullptr, GetCurrentThreadId());
        bool result = AskYesNo(nullptr, "Vuoi realmente uscire?", "Uscita");
        UnhookWindowsHookEx(hook);
        EXPECT_EQ(c.expected, result);
        EXPECT_EQ(1, boxesSeen);
        EXPECT_EQ(L"Uscita", questionCaption);
    }
}

// Answers the question from a tick, after the program's own timer has ticked
// a few times inside the question's message loop.
int gameTicks = 0;
std::wstring questionText;
// Called on each tick of the program's Timer; the count shows ticks kept coming while the box was
// open.
void CountGameTick(Timer*) {
    ++gameTicks;
}
// A thread timer callback, run from the message box's own loop. It waits until the game timer has
// ticked at least five times and the box exists. It then saves the text of the box's item 0xFFFF
// and clicks No synchronously.
void CALLBACK AnswerLater(HWND, UINT, UINT_PTR, DWORD) {
    if (gameTicks < 5)
        return;
    HWND box = FindWindowW(L"#32770", L"Uscita");
    if (!box)
        return;
    wchar_t text[128] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 128);
    questionText = text;
    SendMessageW(GetDlgItem(box, IDNO), BM_CLICK, 0, 0);
}

TEST(AskYesNoTest, TicksKeepArrivingWhileTheQuestionIsOpen) {
    Form form(GetModuleHandleW(nullptr));
    form.Create();
    // Game ticks every 30 ms and the answering timer every 50 ms. Five game ticks take about 150
    // ms, well under the 5000 ms bound below.
    Timer timer(&form, 30);
    timer.tickHandler = &CountGameTick;
    timer.Start();
    gameTicks = 0;
    UINT_PTR answerer = SetTimer(nullptr, 0, 50, &AnswerLater);
    DWORD start = GetTickCount();
    bool result = AskYesNo(nullptr, "Vuoi realmente uscire?", "Uscita");
    KillTimer(nullptr, answerer);
    EXPECT_FALSE(result);
    EXPECT_EQ(L"Vuoi realmente uscire?", questionText);
    EXPECT_GE(gameTicks, 5);
    EXPECT_LT(GetTickCount() - start, 5000u);
    // The box is destroyed before AskYesNo returns.
    EXPECT_EQ(nullptr, FindWindowW(L"#32770", L"Uscita"));
}

} // namespace
