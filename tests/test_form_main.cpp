// The game window as built: frame, menu bar, every control of the table,
// colours of the child controls and the form's own event connections.
#include "test_form_main_fixture.h"

#include "support/TeardownWatch.h"
#include "toolkit/FormAbout.h"
#include "toolkit/Menu.h"

#include <functional>

using namespace GameTest;
using MyGame::FormMain;
using Tavrik::GUIElement;

namespace {

class FormMainWindow : public TableTest {
protected:
    // A key press as the focused control receives it.
    void Key(WPARAM key, bool shift = false) {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
        SendMessageW(GetFocus(), WM_KEYDOWN, key, 0);
        SendMessageW(GetFocus(), WM_KEYUP, key, 0);
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
        Pump();
    }

    // Steps the engine, the human passing at his turns, until `reached`.
    void PlayUntil(const std::function<bool()>& reached) {
        for (int steps = 0; !reached(); ++steps) {
            ASSERT_LT(steps, 2000) << "never reached";
            if (form->currentPlayer == 4 && IsWindowEnabled(form->buttonPasso->handle) &&
                !reached()) {
                Click(form->buttonPasso);
            } else {
                Step();
            }
        }
    }

    // The buttons a player can use, in the order he reads the table: the
    // right column from the top, the summary, the action row from the left.
    std::vector<HWND> UsableButtons() {
        std::vector<HWND> usable;
        for (GUIElement* control : {static_cast<GUIElement*>(form->buttonGioca),
                                    static_cast<GUIElement*>(form->buttonInfo),
                                    static_cast<GUIElement*>(form->buttonChiudi),
                                    static_cast<GUIElement*>(form->buttonContinua),
                                    static_cast<GUIElement*>(form->buttonPasso),
                                    static_cast<GUIElement*>(form->buttonVedo),
                                    static_cast<GUIElement*>(form->buttonPunto),
                                    static_cast<GUIElement*>(form->sliderBet)}) {
            if (IsWindowVisible(control->handle) && IsWindowEnabled(control->handle)) {
                usable.push_back(control->handle);
            }
        }
        return usable;
    }

    // Tab from the first usable button goes round them all in order, and
    // Shift+Tab round them the other way.
    void ExpectTabCycle(size_t count) {
        const std::vector<HWND> usable = UsableButtons();
        ASSERT_EQ(usable.size(), count);
        SetFocus(usable[0]);
        for (size_t k = 1; k <= usable.size(); ++k) {
            Key(VK_TAB);
            ASSERT_EQ(GetFocus(), usable[k % usable.size()]) << "Tab " << k;
        }
        for (size_t k = 1; k <= usable.size(); ++k) {
            Key(VK_TAB, true);
            ASSERT_EQ(GetFocus(), usable[(usable.size() - k) % usable.size()]) << "Shift+Tab " << k;
        }
    }
};

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring MenuText(HMENU menu, int position) {
    wchar_t buffer[64] = {};
    GetMenuStringW(menu, position, buffer, 64, MF_BYPOSITION);
    return buffer;
}

} // namespace

TEST_F(FormMainWindow, FrameTitleSizeAndBackground) {
    EXPECT_EQ(WindowText(form->handle), L"Carvella prova");
    RECT client{};
    GetClientRect(form->handle, &client);
    EXPECT_EQ(client.right - client.left, 640);
    EXPECT_EQ(client.bottom - client.top, 480);
    LONG style = GetWindowLongW(form->handle, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    auto brush = reinterpret_cast<HBRUSH>(GetClassLongPtrW(form->handle, GCLP_HBRBACKGROUND));
    LOGBRUSH fill{};
    ASSERT_EQ(GetObjectW(brush, sizeof fill, &fill), static_cast<int>(sizeof fill));
    EXPECT_EQ(fill.lbColor, 0x008000u);
    EXPECT_NE(SendMessageW(form->handle, WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_EQ(form->font->faceName, L"Lucida Console");
    EXPECT_EQ(form->font->height, 14);
    EXPECT_FALSE(form->font->bold);
    EXPECT_EQ(form->fontLarge->faceName, L"Arial");
    EXPECT_EQ(form->fontLarge->height, 22);
    EXPECT_TRUE(form->fontLarge->bold);
    EXPECT_EQ(form->fontMedium->faceName, L"Arial");
    EXPECT_EQ(form->fontMedium->height, 14);
    EXPECT_FALSE(form->fontMedium->bold);
}

// The window is made at its final size: the table is painted once, when the
// window is shown, and the constructor leaves nothing to paint again.
TEST(FormMainStartUp, TheTableIsPaintedOnceAtItsFinalSize) {
    ASSERT_TRUE(onPrivateDesktop);
    Pump();
    auto* form = new FormMain(GetModuleHandleW(nullptr), "Carvella prova");
    EXPECT_FALSE(GetUpdateRect(form->handle, nullptr, FALSE));
    EXPECT_FALSE(GetUpdateRect(form->cellStatus->handle, nullptr, FALSE));
    EXPECT_FALSE(GetUpdateRect(form->imageCards[12]->handle, nullptr, FALSE));
    RECT client{};
    GetClientRect(form->handle, &client);
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
    EXPECT_EQ(form->buttonInfo->x, 512);
    EXPECT_EQ(form->buttonPasso->y, 435);
    delete form;
    Pump();
}

TEST_F(FormMainWindow, MenuBarEntriesAndCommandIds) {
    HMENU bar = GetMenu(form->handle);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(MenuText(bar, 0), L"&File");
    EXPECT_EQ(MenuText(bar, 1), L"&?");
    HMENU file = GetSubMenu(bar, 0);
    HMENU help = GetSubMenu(bar, 1);
    ASSERT_EQ(GetMenuItemCount(file), 1);
    ASSERT_EQ(GetMenuItemCount(help), 3);
    EXPECT_EQ(MenuText(file, 0), L"&Esci");
    EXPECT_EQ(MenuText(help, 0), L"&Guida");
    EXPECT_EQ(MenuText(help, 1), L"&Home");
    EXPECT_EQ(MenuText(help, 2), L"&Regole del gioco\tF1");
    // The items take the three ids right after the form's.
    EXPECT_EQ(static_cast<int>(GetMenuItemID(file, 0)), form->id + 1);
    EXPECT_EQ(static_cast<int>(GetMenuItemID(help, 0)), form->id + 2);
    EXPECT_EQ(static_cast<int>(GetMenuItemID(help, 1)), form->id + 3);
    EXPECT_EQ(form->menuItemEsci->id, form->id + 1);
    EXPECT_EQ(form->menuItemGuida->id, form->id + 2);
    EXPECT_EQ(form->menuItemHome->id, form->id + 3);
}

namespace {

enum Kind { ButtonKind, ImageKind, CellKind, SliderKind, PanelKind };

// Text alignment of a cell; the other controls have none of their own.
constexpr int Left = 0;
constexpr int Centre = 2;
constexpr int NoText = -1;

} // namespace

TEST_F(FormMainWindow, EveryControlAtTheEndOfTheLayout) {
    struct Row {
        const char* name;
        GUIElement* element;
        Kind kind;
        int x, y, w, h;
        std::wstring text;
        bool visible;
        bool enabled;
        int align;
    };
    const std::wstring chips = Amount(L"50,000", L"50.000");
    const Row rows[] = {
        {"imageBanner", form->imageBanner, ImageKind, 9, 10, 200, 60, L"", true, true, NoText},
        {"cellChipsNamePc1", form->cellChipsNamePc1, CellKind, 9, 60, 90, 22, L"PC 1:", true, true,
         Left},
        {"cellChipsPc1", form->cellChipsPc1, CellKind, 99, 60, 80, 22, chips, true, true, Centre},
        {"cellChipsNamePc2", form->cellChipsNamePc2, CellKind, 9, 85, 90, 22, L"PC 2:", true, true,
         Left},
        {"cellChipsPc2", form->cellChipsPc2, CellKind, 99, 85, 80, 22, chips, true, true, Centre},
        {"cellChipsNamePc3", form->cellChipsNamePc3, CellKind, 9, 110, 90, 22, L"PC 3:", true, true,
         Left},
        {"cellChipsPc3", form->cellChipsPc3, CellKind, 99, 110, 80, 22, chips, true, true, Centre},
        {"cellChipsNamePlayer", form->cellChipsNamePlayer, CellKind, 9, 135, 90, 22, L"Giocatore:",
         true, true, Left},
        {"cellChipsPlayer", form->cellChipsPlayer, CellKind, 99, 135, 80, 22, chips, true, true,
         Centre},
        {"imageMarker", form->imageMarker, ImageKind, 0, 0, 33, 33, L"", false, true, NoText},
        {"buttonInfo", form->buttonInfo, ButtonKind, 512, 70, 100, 40, L"Info", true, true, NoText},
        {"buttonChiudi", form->buttonChiudi, ButtonKind, 512, 120, 100, 40, L"Chiudi", true, true,
         NoText},
        {"buttonGioca", form->buttonGioca, ButtonKind, 512, 20, 100, 40, L"GIOCA", true, true,
         NoText},
        {"cellSeatPc1", form->cellSeatPc1, CellKind, 207, 225, 50, 30, L"PC 1", true, true, Centre},
        {"cellSeatPc2", form->cellSeatPc2, CellKind, 295, 10, 50, 30, L"PC 2", true, true, Centre},
        {"cellSeatPc3", form->cellSeatPc3, CellKind, 385, 225, 50, 30, L"PC 3", true, true, Centre},
        {"cellStatus", form->cellStatus, CellKind, 60, 290, 520, 35, L"", true, true, Centre},
        {"buttonPasso", form->buttonPasso, ButtonKind, 105, 435, 100, 40, L"PASSO", true, false,
         NoText},
        {"buttonVedo", form->buttonVedo, ButtonKind, 215, 435, 100, 40, L"VEDO", true, false,
         NoText},
        {"buttonPunto", form->buttonPunto, ButtonKind, 325, 435, 100, 40, L"500", true, false,
         NoText},
        {"sliderBet", form->sliderBet, SliderKind, 435, 435, 100, 40, L"", true, false, NoText},
        {"cellActionPc1", form->cellActionPc1, CellKind, 206, 186, 100, 22, L"xxx!", false, true,
         Centre},
        {"cellActionPc2", form->cellActionPc2, CellKind, 270, 146, 100, 22, L"xxx!", false, true,
         Centre},
        {"cellActionPc3", form->cellActionPc3, CellKind, 334, 186, 100, 22, L"xxx!", false, true,
         Centre},
        {"cellActionPlayer", form->cellActionPlayer, CellKind, 270, 265, 100, 22, L"xxx!", false,
         true, Centre},
        {"panelResults", form->panelResults, PanelKind, 170, 110, 300, 300, L"", false, true,
         NoText},
        {"cellResultsHeading", form->cellResultsHeading, CellKind, 75, 10, 150, 25, L"Punteggio",
         true, true, Centre},
        {"cellResultsLine1", form->cellResultsLine1, CellKind, 10, 40, 200, 18, L"", true, true,
         Left},
        {"cellResultsLine2", form->cellResultsLine2, CellKind, 10, 65, 200, 18, L"", true, true,
         Left},
        {"cellResultsLine3", form->cellResultsLine3, CellKind, 10, 90, 200, 18, L"", true, true,
         Left},
        {"cellResultsLine4", form->cellResultsLine4, CellKind, 10, 115, 200, 18, L"title", true,
         true, Left},
        {"buttonContinua", form->buttonContinua, ButtonKind, 190, 250, 100, 40, L"Continua", true,
         true, NoText},
    };
    int previousId = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HWND window = row.element->handle;
        ASSERT_TRUE(IsWindow(window));
        // The rows are in the order the layout makes the controls, which numbers them.
        EXPECT_GT(row.element->id, previousId);
        EXPECT_EQ(GetDlgCtrlID(window), row.element->id);
        previousId = row.element->id;
        const std::wstring windowClass = ClassOf(window);
        switch (row.kind) {
        case ButtonKind:
            EXPECT_EQ(windowClass, L"Button");
            break;
        case ImageKind:
            EXPECT_EQ(lstrcmpiW(windowClass.c_str(), L"static"), 0);
            EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & SS_TYPEMASK, SS_BITMAP);
            break;
        case CellKind:
        case PanelKind:
            EXPECT_EQ(windowClass.rfind(L"PanelChildren", 0), 0u);
            break;
        case SliderKind:
            EXPECT_EQ(lstrcmpiW(windowClass.c_str(), L"msctls_trackbar32"), 0);
            break;
        }
        POINT place = PlaceOf(window);
        EXPECT_EQ(place.x, row.x);
        EXPECT_EQ(place.y, row.y);
        EXPECT_EQ(row.element->width, row.w);
        EXPECT_EQ(row.element->height, row.h);
        // A bitmap control takes the size of its picture.
        if (row.kind != ImageKind) {
            EXPECT_EQ(SizeOf(window).cx, row.w);
            EXPECT_EQ(SizeOf(window).cy, row.h);
        }
        if (row.kind != ImageKind && row.kind != SliderKind) {
            EXPECT_EQ(WindowText(window), row.text);
        }
        if (row.kind == CellKind) {
            EXPECT_EQ(static_cast<Tavrik::CellControl*>(row.element)->textAlign, row.align);
        } else {
            EXPECT_EQ(row.align, NoText);
        }
        // Controls inside the hidden panel keep their own visible style.
        bool visibleStyle = (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
        EXPECT_EQ(visibleStyle, row.visible);
        EXPECT_EQ(IsWindowEnabled(window) != FALSE, row.enabled);
    }
    // Owner-drawn buttons, except the system push button of the results panel,
    // all in the table's font.
    for (GUIElement* button : {form->buttonInfo, form->buttonChiudi, form->buttonGioca,
                               form->buttonPasso, form->buttonVedo, form->buttonPunto}) {
        EXPECT_EQ(GetWindowLongW(button->handle, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
        EXPECT_EQ(button->font, form->font);
    }
    // The right column after the menu items, the banner, the chip cells, the
    // card slots and the marker: 34, 35 and 36 when the table is the
    // process's first window.
    EXPECT_EQ(form->buttonInfo->id - form->id, 33);
    EXPECT_EQ(form->buttonChiudi->id - form->id, 34);
    EXPECT_EQ(form->buttonGioca->id - form->id, 35);
    EXPECT_NE(GetWindowLongW(form->buttonContinua->handle, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_EQ(form->buttonContinua->font, form->font);
    // The hand cursor over the play button and the action row only.
    EXPECT_TRUE(form->buttonGioca->handCursor);
    EXPECT_TRUE(form->buttonPasso->handCursor);
    EXPECT_TRUE(form->buttonVedo->handCursor);
    EXPECT_TRUE(form->buttonPunto->handCursor);
    EXPECT_FALSE(form->buttonInfo->handCursor);
    EXPECT_FALSE(form->buttonChiudi->handCursor);
    // Frames: sunken chip values, a flat one-pixel results panel, no frame elsewhere.
    for (GUIElement* cell : {form->cellChipsPc1, form->cellChipsPlayer}) {
        EXPECT_TRUE(GetWindowLongW(cell->handle, GWL_STYLE) & WS_BORDER);
        EXPECT_TRUE(GetWindowLongW(cell->handle, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    }
    EXPECT_TRUE(GetWindowLongW(form->panelResults->handle, GWL_STYLE) & WS_BORDER);
    EXPECT_FALSE(GetWindowLongW(form->panelResults->handle, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // The results panel is a tab stop like every panel, not a control parent.
    EXPECT_TRUE(GetWindowLongW(form->panelResults->handle, GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(GetWindowLongW(form->panelResults->handle, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    EXPECT_FALSE(GetWindowLongW(form->cellStatus->handle, GWL_STYLE) & WS_BORDER);
    // Fonts and colours of the cells.
    EXPECT_EQ(form->cellChipsNamePc1->font, form->font);
    EXPECT_EQ(form->cellChipsNamePc1->textColor, 0xFFFFFFu);
    EXPECT_EQ(form->cellChipsNamePc1->backColor, 0x008000u);
    EXPECT_EQ(form->cellChipsPc1->font, form->font);
    EXPECT_EQ(form->cellChipsPc1->backColor, Tavrik::NoColor);
    EXPECT_EQ(form->cellSeatPc2->font, form->fontLarge);
    EXPECT_EQ(form->cellStatus->font, form->fontLarge);
    EXPECT_EQ(form->cellStatus->textColor, 0xFFFFFFu);
    EXPECT_EQ(form->cellActionPc3->font, nullptr);
    EXPECT_EQ(form->cellActionPc3->faceName, "Tahoma");
    EXPECT_EQ(form->cellActionPc3->fontSize, 14);
    EXPECT_EQ(form->cellActionPc3->backColor, 0x0000FFu);
    EXPECT_EQ(form->cellActionPc3->textColor, 0xFFFFFFu);
    EXPECT_EQ(form->panelResults->font, form->fontMedium);
    EXPECT_EQ(form->panelResults->backColor, 0xFFFFFFu);
    EXPECT_EQ(form->panelResults->controlBackColor, 0xFFFFFFu);
    EXPECT_EQ(form->panelResults->controlTextColor, 0x000000u);
    EXPECT_EQ(form->cellResultsHeading->faceName, "Arial");
    EXPECT_EQ(form->cellResultsHeading->fontSize, 22);
    EXPECT_TRUE(form->cellResultsHeading->bold);
    EXPECT_EQ(form->cellResultsLine1->fontSize, 16);
    EXPECT_FALSE(form->cellResultsLine1->bold);
    EXPECT_TRUE(form->cellResultsLine4->bold);
    // The slider: range 1..8 at 1, its two labels made but hidden.
    EXPECT_EQ(SendMessageW(form->sliderBet->handle, TBM_GETRANGEMIN, 0, 0), 1);
    EXPECT_EQ(SendMessageW(form->sliderBet->handle, TBM_GETRANGEMAX, 0, 0), 8);
    EXPECT_EQ(SendMessageW(form->sliderBet->handle, TBM_GETPOS, 0, 0), 1);
    EXPECT_FALSE(form->sliderBet->showLabels);
    // The pacing timer was created and running (the fixture stopped it).
    EXPECT_TRUE(form->timerGame->created);
    EXPECT_EQ(form->timerGame->interval, 30);
    EXPECT_EQ(form->timerGame->parent, form);
}

TEST_F(FormMainWindow, CardSlotsFaceDownInTheRestingLayout) {
    for (int slot = 0; slot < 19; ++slot) {
        SCOPED_TRACE(slot);
        HWND window = form->imageCards[slot]->handle;
        POINT place = PlaceOf(window);
        int x = slot < 3   ? 5 + 63 * slot
                : slot < 6 ? 225 + 63 * (slot - 3)
                : slot < 9 ? 445 + 63 * (slot - 6)
                           : 5 + 63 * (slot - 9);
        int y = slot < 3 || (slot >= 6 && slot < 9) ? 183 : slot < 6 ? 40 : 329;
        EXPECT_EQ(place.x, x);
        EXPECT_EQ(place.y, y);
        EXPECT_EQ(SizeOf(window).cx, 63);
        EXPECT_EQ(SizeOf(window).cy, 101);
        EXPECT_TRUE(Shown(form->imageCards[slot]));
        EXPECT_TRUE(FaceDown(slot));
        EXPECT_EQ(form->imageCards[slot]->tag, "");
    }
}

TEST_F(FormMainWindow, InitialTableState) {
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(form->chips[p], 50000);
        EXPECT_EQ(form->startChips[p], 50000);
        EXPECT_EQ(form->bets[p], 0);
    }
    EXPECT_EQ(form->pot, 0);
    EXPECT_EQ(form->currentPlayer, 0);
    EXPECT_EQ(form->dealer, 0);
    EXPECT_EQ(form->actionCount, 0);
    EXPECT_FALSE(form->handInProgress);
    EXPECT_FALSE(form->finalRound);
    EXPECT_FALSE(form->advancePending || form->closeDelay || form->closePending ||
                 form->dealDelay || form->dealPending);
    EXPECT_TRUE(form->deck.empty());
    EXPECT_EQ(form->ActionCell(1), form->cellActionPc1);
    EXPECT_EQ(form->ActionCell(2), form->cellActionPc2);
    EXPECT_EQ(form->ActionCell(3), form->cellActionPc3);
    for (int other : {0, 4, 7, -1}) {
        EXPECT_EQ(form->ActionCell(other), form->cellActionPlayer);
    }
}

TEST_F(FormMainWindow, PlayButtonWhiteOnRedOthersBlackOnGrey) {
    struct Case {
        GUIElement* control;
        COLORREF back;
        COLORREF textColour;
    };
    const Case cases[] = {
        {form->buttonGioca, 0x0000FF, 0xFFFFFF}, {form->buttonPasso, 0xDCDCDC, 0x000000},
        {form->buttonVedo, 0xDCDCDC, 0x000000},  {form->buttonPunto, 0xDCDCDC, 0x000000},
        {form->buttonInfo, 0xDCDCDC, 0x000000},  {form->buttonChiudi, 0xDCDCDC, 0x000000}};
    HBRUSH previous = nullptr;
    for (const Case& c : cases) {
        HDC dc = GetDC(c.control->handle);
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(form->handle, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(c.control->handle)));
        LOGBRUSH fill{};
        ASSERT_EQ(GetObjectW(brush, sizeof fill, &fill), static_cast<int>(sizeof fill));
        EXPECT_EQ(fill.lbColor, c.back);
        EXPECT_EQ(GetBkColor(dc), c.back);
        EXPECT_EQ(GetTextColor(dc), c.textColour);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), form->font->GetHandle());
        ReleaseDC(c.control->handle, dc);
        // One brush alive at a time: the previous one is gone.
        if (previous != nullptr) {
            EXPECT_EQ(GetObjectType(previous), 0u);
        }
        previous = brush;
    }
}

TEST_F(FormMainWindow, EscapeAndTypingLeaveTheWindowOpen) {
    QuestionAnswerer answerer(IDNO);
    SendMessageW(form->handle, WM_KEYDOWN, VK_ESCAPE, 0);
    SendMessageW(form->handle, WM_CHAR, VK_ESCAPE, 0);
    SendMessageW(form->handle, WM_KEYUP, VK_ESCAPE, 0);
    SendMessageW(form->handle, WM_CHAR, 'a', 0);
    SendMessageW(form->handle, WM_LBUTTONDOWN, 0, MAKELPARAM(300, 300));
    SendMessageW(form->handle, WM_LBUTTONUP, 0, MAKELPARAM(300, 300));
    Pump();
    EXPECT_EQ(answerer.asked, 0);
    EXPECT_TRUE(IsWindow(form->handle));
    EXPECT_TRUE(form->OnFormChar('x'));
    EXPECT_FALSE(form->OnTextBoxChar(nullptr, 9));
    EXPECT_FALSE(form->OnTextBoxChar(nullptr, 13));
    EXPECT_TRUE(form->OnTextBoxChar(nullptr, 'x'));
}

TEST_F(FormMainWindow, TeardownLeavesNoWindowAndAsksNothing) {
    QuestionAnswerer answerer(IDNO);
    HWND window = form->handle;
    HWND slot = form->imageCards[0]->handle;
    delete form;
    form = nullptr;
    Pump();
    EXPECT_EQ(answerer.asked, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(slot));
    form = new FormMain(GetModuleHandleW(nullptr), "Carvella prova");
    form->timerGame->Stop();
}

// The windows go before the controls and fonts they draw with: no message
// reaches the table once one of them is gone, with the summary on show.
TEST_F(FormMainWindow, TeardownDeliversNothingOnceAControlOrFontIsGone) {
    Click(form->buttonGioca);
    form->EndHand();
    Pump();
    std::vector<HFONT> fonts;
    for (Tavrik::Font* font : {form->font, form->fontLarge, form->fontMedium}) {
        fonts.push_back(font->GetHandle());
    }
    TeardownWatch watch(form->handle, fonts);
    delete form;
    form = nullptr;
    EXPECT_TRUE(watch.late.empty()) << watch.late.size() << " messages:" << watch.LateMessages();
    form = new FormMain(GetModuleHandleW(nullptr), "Carvella prova");
    form->timerGame->Stop();
}

// The keyboard alone plays the game: the play button has the focus when the
// window opens, and a control that is locked or hidden during a hand hands the
// focus to the table, from where Tab reaches the controls again.
TEST_F(FormMainWindow, KeyboardFocusFromTheOpeningThroughAHand) {
    ASSERT_EQ(GetFocus(), form->buttonGioca->handle);
    // Space, as the system delivers it to the focused button, deals.
    SendMessageW(GetFocus(), WM_KEYDOWN, VK_SPACE, 0);
    SendMessageW(GetFocus(), WM_KEYUP, VK_SPACE, 0);
    Pump();
    ASSERT_TRUE(form->handInProgress);

    int turns = 0;
    for (int steps = 0; form->handInProgress; ++steps) {
        ASSERT_LT(steps, 2000) << "the hand stalled";
        if (form->currentPlayer == 4 && IsWindowEnabled(form->buttonPasso->handle)) {
            GUIElement* action = turns % 2 == 0 ? form->buttonPunto : form->buttonPasso;
            action->Focus();
            Click(action);
            EXPECT_EQ(GetFocus(), form->handle) << "after the human's action " << turns;
            ++turns;
        }
        Step();
    }
    EXPECT_GT(turns, 0);
    // The hand ended with the focus on the table: "Continua" takes it.
    EXPECT_EQ(GetFocus(), form->buttonContinua->handle);
    Click(form->buttonContinua);
    ASSERT_TRUE(form->handInProgress);
    EXPECT_EQ(GetFocus(), form->handle);
    SendMessageW(form->handle, WM_KEYDOWN, VK_TAB, 0);
    EXPECT_TRUE(IsChild(form->handle, GetFocus()));

    // A summary shown while the focus is elsewhere leaves it there.
    SetFocus(nullptr);
    form->EndHand();
    EXPECT_EQ(GetFocus(), nullptr);
}

// Every usable button is reached with Tab and Shift+Tab in every state of
// the table, in the order the player reads it, and nothing else is.
TEST_F(FormMainWindow, TabGoesRoundEveryUsableButtonInEveryStateOfTheTable) {
    {
        SCOPED_TRACE("between hands");
        ExpectTabCycle(3);
    }
    Click(form->buttonGioca);
    {
        SCOPED_TRACE("a computer player's turn");
        PlayUntil([&] { return form->currentPlayer != 4; });
        ExpectTabCycle(3);
    }
    {
        SCOPED_TRACE("the human's turn");
        PlayUntil(
            [&] { return form->currentPlayer == 4 && IsWindowEnabled(form->buttonPasso->handle); });
        ExpectTabCycle(IsWindowEnabled(form->buttonVedo->handle) ? 7 : 6);
    }
    {
        SCOPED_TRACE("the summary");
        PlayUntil([&] { return form->panelResults->visible; });
        ExpectTabCycle(4);
    }
}

// The About box open when the hand ends: when it closes, "Continua" has the
// focus, as it would have had at once without the box.
TEST_F(FormMainWindow, TheSummaryShownUnderTheAboutBoxGetsTheFocusWhenTheBoxCloses) {
    Click(form->buttonGioca);
    Click(form->buttonInfo);
    Tavrik::FormAbout* box = form->aboutBox;
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(IsChild(box->handle, GetFocus()));
    form->EndHand();
    EXPECT_TRUE(IsChild(box->handle, GetFocus())) << "the summary took the focus from the box";
    Key(VK_SPACE);
    ASSERT_FALSE(IsWindow(box->handle));
    EXPECT_EQ(GetFocus(), form->buttonContinua->handle);
}

// At the summary, the About box and the exit question answered No give the
// focus back to the button that opened them, from where Tab goes on.
TEST_F(FormMainWindow, AtTheSummaryTheFocusComesBackAfterTheAboutBoxAndTheExitQuestion) {
    Click(form->buttonGioca);
    PlayUntil([&] { return form->panelResults->visible; });
    ASSERT_EQ(GetFocus(), form->buttonContinua->handle);
    Key(VK_TAB);
    Key(VK_TAB);
    ASSERT_EQ(GetFocus(), form->buttonInfo->handle);
    Key(VK_SPACE);
    ASSERT_NE(form->aboutBox, nullptr);
    EXPECT_EQ(GetFocus(), form->aboutBox->okButton->handle);
    Key(VK_SPACE);
    EXPECT_EQ(GetFocus(), form->buttonInfo->handle) << "after the About box";

    Key(VK_TAB);
    ASSERT_EQ(GetFocus(), form->buttonChiudi->handle);
    {
        QuestionAnswerer answerer(IDNO);
        Key(VK_SPACE);
        ASSERT_EQ(answerer.asked, 1);
    }
    EXPECT_EQ(GetFocus(), form->buttonChiudi->handle) << "after the exit question";
    Key(VK_TAB);
    ASSERT_EQ(GetFocus(), form->buttonContinua->handle);
    Key(VK_SPACE);
    EXPECT_TRUE(form->handInProgress);
}

// Both icons of the window are the program's: the small one of the title bar
// and the large one that task switchers and desktop frames show.
TEST_F(FormMainWindow, LargeAndSmallIconsAreTheProgramsOwn) {
    const HICON generic = LoadIconW(nullptr, IDI_APPLICATION);
    for (WPARAM kind : {ICON_SMALL, ICON_BIG}) {
        SCOPED_TRACE(kind);
        auto icon = reinterpret_cast<HICON>(SendMessageW(form->handle, WM_GETICON, kind, 0));
        ASSERT_NE(icon, nullptr);
        EXPECT_NE(icon, generic);
    }
    // The form's own, loaded from the program's icon at the size of its scale.
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(form->handle, WM_GETICON, ICON_BIG, 0)),
              form->bigIcon);
    EXPECT_EQ(form->iconId, 1005);
}
