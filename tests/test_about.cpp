// The About box over a real owner form, under Wine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "support/GdiHeadroom.h"
#include "support/TeardownWatch.h"
#include "toolkit/Button.h"
#include "toolkit/Drawing.h"
#include "toolkit/FormAbout.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/TextBox.h"
#include "toolkit/TextServices.h"

#include "support/TestWindows.h"

using namespace Tavrik;

namespace {

std::vector<std::string> opened;
// Installed as the document opener, so link clicks are recorded instead of launched; returning
// true reports success.
bool RecordOpen(const std::string& target) {
    opened.push_back(target);
    return true;
}

RECT PlaceInParent(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    // Both corners of the RECT are mapped at once, as two POINTs, into the parent's client
    // coordinates.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class AboutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The opener is in place before any box exists. The 660 by 520 owner is then created, and
        // its creation messages are pumped.
        SetDocumentOpener(&RecordOpen);
        opened.clear();
        owner = new Form(GetModuleHandleW(nullptr));
        owner->width = 660;
        owner->height = 520;
        owner->Create();
        PumpMessages();
    }
    void TearDown() override {
        // The box goes before the owner, because it disables the owner and holds a pointer to it;
        // the opener is reset so no later test records into this list.
        delete box;
        delete owner;
        SetDocumentOpener(nullptr);
        PumpMessages();
    }
    FormAbout* Open(const std::string& site = CARVELLA_SITE) {
        // Each Open deletes the previous box, so every call shows a fresh box configured the same
        // way.
        delete box;
        box = new FormAbout(owner);
        box->bannerId = IDB_BANNER_ABOUT;
        box->bannerWidth = 164;
        box->bannerHeight = 50;
        box->titleText = "Carvella 1.0.0.0";
        box->creditsText = CARVELLA_COPYRIGHT;
        box->descriptionText = "Un gioco di carte.\r\nSeconda riga.";
        box->webAddress = site;
        box->Show();
        PumpMessages();
        return box;
    }
    bool IsOpen() const { return box->handle && IsWindow(box->handle); }
    // Closed means the box's window is gone, the owner is enabled both as an element and as a
    // window, and the owner has no modal child.
    void ExpectClosed() {
        EXPECT_FALSE(IsOpen());
        EXPECT_TRUE(owner->enabled);
        EXPECT_TRUE(IsWindowEnabled(owner->handle));
        EXPECT_EQ(nullptr, owner->modalChild);
    }

    Form* owner = nullptr;
    FormAbout* box = nullptr;
};

// An open box deleted: its windows go before the controls and fonts they draw with.
TEST_F(AboutTest, TeardownDeliversNothingOnceAControlOrFontIsGone) {
    Open();
    std::vector<HFONT> fonts;
    // The three fonts are gathered before the watch starts, so that deleting any one of them
    // counts as gone.
    for (Font* font : {box->font, box->boldFont, box->linkFont}) {
        fonts.push_back(font->GetHandle());
    }
    // The watch starts on an open box, so it collects the box's control windows as well as the
    // form.
    TeardownWatch watch(box->handle, fonts);
    delete box;
    box = nullptr;
    EXPECT_TRUE(watch.late.empty()) << watch.late.size() << " messages:" << watch.LateMessages();
}

TEST_F(AboutTest, ConstructionDisablesTheOwner) {
    box = new FormAbout(owner);
    EXPECT_EQ(owner, box->owner);
    EXPECT_FALSE(owner->enabled);
    EXPECT_FALSE(IsWindowEnabled(owner->handle));
    EXPECT_EQ(box, owner->modalChild);
    EXPECT_TRUE(box->dialog);
    EXPECT_TRUE(box->modalFrame);
    EXPECT_FALSE(box->topMost || box->minimizeBox || box->maximizeBox);
    // The size is fixed, and the position centres the box on the screen: on a screen 1024 wide, x
    // is (1024 - 600) / 2 = 212.
    EXPECT_EQ(600, box->width);
    EXPECT_EQ(300, box->height);
    EXPECT_EQ((GetSystemMetrics(SM_CXSCREEN) - 600) / 2, box->x);
    EXPECT_EQ((GetSystemMetrics(SM_CYSCREEN) - 300) / 2, box->y);
    EXPECT_EQ(L"Info...", box->text);
    ASSERT_NE(nullptr, box->font);
    EXPECT_EQ(L"Arial", box->font->faceName);
    EXPECT_EQ(14, box->font->height);
    EXPECT_EQ(16, box->boldFont->height);
    EXPECT_TRUE(box->boldFont->bold);
    EXPECT_FALSE(box->boldFont->underline);
    EXPECT_TRUE(box->linkFont->underline);
    EXPECT_FALSE(box->linkFont->bold);
    // Before Show, only the fields exist; no control has been made yet.
    EXPECT_EQ(nullptr, box->okButton) << "controls come with the window";
    // Deleted before it was ever shown, it gives the owner back.
    delete box;
    box = nullptr;
    EXPECT_TRUE(owner->enabled);
    EXPECT_EQ(nullptr, owner->modalChild);
}

TEST_F(AboutTest, LayoutReadFromTheWindows) {
    Open();
    ASSERT_TRUE(IsOpen());
    wchar_t title[32] = {};
    GetWindowTextW(box->handle, title, 32);
    EXPECT_STREQ(L"Info...", title);
    EXPECT_EQ(0, GetWindowLongW(box->handle, GWL_EXSTYLE) & WS_EX_TOPMOST);

    struct Expected {
        const char* name;
        GUIElement* element;
        HWND parent;
        int x, y, w, h;
    } layout[] = {
        {"banner panel", box->bannerPanel, box->handle, 10, 10, 184, 280},
        // A bitmap control takes the size of its picture, 163 by 50.
        {"banner", box->bannerImage, box->bannerPanel->handle, 5, 5, 163, 50},
        {"title", box->titleLabel, box->handle, 209, 10, 381, 25},
        {"credits", box->creditsLabel, box->handle, 209, 35, 381, 25},
        {"web link", box->webCell, box->handle, 209, 55, 150, 22},
        {"mail link", box->mailCell, box->handle, 369, 55, 150, 22},
        {"description", box->descriptionBox, box->handle, 209, 85, 381, 155},
        {"OK", box->okButton, box->handle, 359, 250, 80, 25},
    };
    for (const Expected& e : layout) {
        SCOPED_TRACE(e.name);
        ASSERT_NE(nullptr, e.element);
        ASSERT_NE(nullptr, e.element->handle);
        EXPECT_EQ(e.parent, GetParent(e.element->handle));
        RECT r = PlaceInParent(e.element->handle);
        EXPECT_EQ(e.x, r.left);
        EXPECT_EQ(e.y, r.top);
        EXPECT_EQ(e.w, r.right - r.left);
        EXPECT_EQ(e.h, r.bottom - r.top);
        EXPECT_NE(nullptr, e.element->onChar) << "every control passes its characters on";
    }
    // The element keeps the 164 by 50 it was given, even though its window takes the picture's
    // size.
    EXPECT_EQ(164, box->bannerImage->width);
    EXPECT_EQ(50, box->bannerImage->height);
    // Created in the order of the table: the panel first, OK last.
    EXPECT_LT(box->bannerPanel->id, box->bannerImage->id);
    EXPECT_LT(box->bannerImage->id, box->titleLabel->id);
    EXPECT_LT(box->mailCell->id, box->descriptionBox->id);
    EXPECT_LT(box->descriptionBox->id, box->okButton->id);
}

TEST_F(AboutTest, ControlsShowTheOwnersTexts) {
    Open();
    EXPECT_EQ(L"Carvella 1.0.0.0", box->titleLabel->GetText());
    EXPECT_EQ(TextToWide(CARVELLA_COPYRIGHT), box->creditsLabel->GetText());
    EXPECT_EQ(L"http://www.carvella.it", box->webCell->text);
    EXPECT_EQ(L"info@carvella.it", box->mailCell->text);
    EXPECT_EQ(L"Un gioco di carte.\r\nSeconda riga.", box->descriptionBox->GetText());
    EXPECT_EQ(L"OK", box->okButton->GetText());
    EXPECT_NE(nullptr, box->bannerImage->bitmap);
    EXPECT_EQ(IDB_BANNER_ABOUT, box->bannerImage->resourceId);
    EXPECT_TRUE(box->bannerPanel->border);
    LONG description = GetWindowLongW(box->descriptionBox->handle, GWL_STYLE);
    EXPECT_TRUE(description & ES_MULTILINE);
    EXPECT_TRUE(description & ES_READONLY);
    EXPECT_TRUE(description & WS_VSCROLL);
    for (CellControl* cell : {box->webCell, box->mailCell}) {
        // As a COLORREF, 0xFF0000 is pure blue, with red in the low byte.
        EXPECT_EQ(0xFF0000u, cell->textColor);
        EXPECT_EQ(AlignLeft, cell->textAlign);
        EXPECT_TRUE(cell->GetHandCursor());
        EXPECT_EQ(box->linkFont, cell->font);
    }
    EXPECT_EQ(reinterpret_cast<LRESULT>(box->boldFont->GetHandle()),
              SendMessageW(box->titleLabel->handle, WM_GETFONT, 0, 0));
    EXPECT_EQ(reinterpret_cast<LRESULT>(box->font->GetHandle()),
              SendMessageW(box->creditsLabel->handle, WM_GETFONT, 0, 0));
    EXPECT_EQ(reinterpret_cast<LRESULT>(box->font->GetHandle()),
              SendMessageW(box->descriptionBox->handle, WM_GETFONT, 0, 0));
    // Once shown, the box gives the focus to OK and keeps the owner disabled as its modal child.
    EXPECT_EQ(box->okButton->handle, GetFocus());
    EXPECT_FALSE(IsWindowEnabled(owner->handle));
    EXPECT_EQ(box, owner->modalChild);
}

// Measures the text with the font selected into the window's DC; the DC's previous object is put
// back before the DC is released.
int TextWidth(HWND window, HFONT font, const std::wstring& text) {
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE extent = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return extent.cx;
}

TEST_F(AboutTest, TheLinksFitTheirCells) {
    Open();
    for (CellControl* cell : {box->webCell, box->mailCell}) {
        SCOPED_TRACE(WideToText(cell->text));
        RECT client = {};
        GetClientRect(cell->handle, &client);
        // The client rectangle starts at 0, so its right edge is its width.
        EXPECT_LE(TextWidth(cell->handle, box->linkFont->GetHandle(), cell->text), client.right);
    }
}

TEST_F(AboutTest, TheDescriptionFitsTheBoxLineByLineAndScrollsDown) {
    Open();
    box->descriptionBox->SetText(std::string(CARVELLA_DESCRIPTION));
    HWND edit = box->descriptionBox->handle;
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
    // A null WM_GETFONT means the control draws with the system font, which is measured in its
    // place.
    if (font == nullptr)
        font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    RECT format = {};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const std::wstring text = TextToWide(CARVELLA_DESCRIPTION);
    int lines = 0;
    // The loop splits the text on CRLF. Allowing start to equal the size counts a trailing empty
    // line, the way the edit control does: "a\r\n" gives the lines "a" and "", two in all.
    for (size_t start = 0; start <= text.size(); ++lines) {
        size_t end = text.find(L"\r\n", start);
        if (end == std::wstring::npos)
            end = text.size();
        const std::wstring line = text.substr(start, end - start);
        EXPECT_LE(TextWidth(edit, font, line), format.right - format.left) << WideToText(line);
        start = end + 2;
    }
    // An equal line count shows that no line wrapped, and a first visible line above 0 after page
    // down shows the box scrolls.
    EXPECT_EQ(lines, SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
    EXPECT_GT(lines, 8);
    SendMessageW(edit, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_GT(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(AboutTest, AMailTextNeedsTheUsualWebAddress) {
    // With any site other than the default, the mail cell shows the site itself; with no site,
    // both cells are empty.
    Open("https://carvella.example");
    EXPECT_EQ(L"https://carvella.example", box->mailCell->text);
    Open("");
    EXPECT_EQ(L"", box->mailCell->text);
    EXPECT_EQ(L"", box->webCell->text);
}

// A real left click of the mouse at a point of the screen.
void ClickAtScreen(POINT at) {
    INPUT inputs[3] = {};
    for (INPUT& input : inputs)
        input.type = INPUT_MOUSE;
    // Absolute mouse coordinates run from 0 to 65536 across the screen: x 512 on a screen 1024
    // wide becomes 32768.
    inputs[0].mi.dx = MulDiv(at.x, 65536, GetSystemMetrics(SM_CXSCREEN));
    inputs[0].mi.dy = MulDiv(at.y, 65536, GetSystemMetrics(SM_CYSCREEN));
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(3, inputs, sizeof(INPUT));
}

void ClickAt(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    ClickAtScreen({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

TEST_F(AboutTest, LinksOpenTheWebAndMailAddresses) {
    Open();
    SetForegroundWindow(box->handle);
    PumpFor(30);
    // The mail cell is 150 by 22, so (75, 11) is its centre. The check confirms that a real click
    // there hits the cell and no other window.
    POINT centre = {75, 11};
    ClientToScreen(box->mailCell->handle, &centre);
    ASSERT_EQ(box->mailCell->handle, WindowFromPoint(centre));
    ClickAt(box->mailCell->handle);
    PumpFor(60);
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ("mailto:info@carvella.it", opened[0]);
    // After the real click, messages sent straight to the cells test the handler without going
    // through input.
    SendMessageW(box->webCell->handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ASSERT_EQ(2u, opened.size());
    EXPECT_EQ(CARVELLA_SITE, opened[1]);
    // The mail address follows what the cell shows.
    box->mailCell->SetText(std::string("posta@carvella.it"));
    SendMessageW(box->mailCell->handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ASSERT_EQ(3u, opened.size());
    EXPECT_EQ("mailto:posta@carvella.it", opened[2]);
    // Other controls open nothing.
    box->OnLinkClick(box->titleLabel, 0, 0);
    box->OnLinkClick(nullptr, 0, 0);
    EXPECT_EQ(3u, opened.size());
    EXPECT_TRUE(IsOpen());
}

struct CloseCase {
    const char* name;
    void (*close)(FormAbout* box);
    bool throughOk;
};

// The posted keys go through the queue and take effect during PumpFor, as typed keys would; the
// sent messages act at once.
const CloseCase closeCases[] = {
    {"Enter in the description",
     [](FormAbout* box) {
         box->descriptionBox->Focus();
         PostMessageW(box->descriptionBox->handle, WM_KEYDOWN, VK_RETURN, 0x001C0001);
     },
     true},
    {"Escape on OK",
     [](FormAbout* box) { PostMessageW(box->okButton->handle, WM_KEYDOWN, VK_ESCAPE, 0x00010001); },
     true},
    {"Enter typed to the box itself",
     [](FormAbout* box) { SendMessageW(box->handle, WM_CHAR, VK_RETURN, 0); }, true},
    {"OK clicked", [](FormAbout* box) { SendMessageW(box->okButton->handle, BM_CLICK, 0, 0); },
     true},
    {"close box", [](FormAbout* box) { PostMessageW(box->handle, WM_CLOSE, 0, 0); }, false},
};

TEST_F(AboutTest, ClosingGivesTheOwnerBack) {
    for (const CloseCase& c : closeCases) {
        SCOPED_TRACE(c.name);
        Open();
        ASSERT_TRUE(IsOpen());
        c.close(box);
        PumpFor(20);
        ExpectClosed();
        EXPECT_TRUE(box->destroyed);
        // Only the closes that go through OK also reset created; the close box only destroys the
        // window.
        if (c.throughOk) {
            EXPECT_FALSE(box->created);
        }
    }
}

TEST_F(AboutTest, OtherCharactersStayInTheBox) {
    Open();
    // A true result means the character stays in the box instead of closing it.
    EXPECT_TRUE(box->OnCharTyped('a'));
    EXPECT_TRUE(box->descriptionBox->OnChar('a'));
    box->descriptionBox->Focus();
    PostMessageW(box->descriptionBox->handle, WM_KEYDOWN, 'A', 0x001E0001);
    PostMessageW(box->descriptionBox->handle, WM_KEYDOWN, VK_TAB, 0x000F0001);
    PumpFor(20);
    EXPECT_TRUE(IsOpen());
    EXPECT_FALSE(owner->enabled);
    // The banner sits in a panel; its characters still find the box.
    EXPECT_FALSE(box->bannerImage->OnChar(VK_ESCAPE));
    PumpFor(10);
    ExpectClosed();
}

TEST_F(AboutTest, ClosingAgainAndLateClicksAreHarmless) {
    Open();
    HWND window = box->handle;
    HWND ok = box->okButton->handle;
    // After one close, further clicks, a WM_CLOSE, an Enter and a link click on the stale box must
    // leave it closed. The link click still opens its address, which is the only entry recorded.
    SendMessageW(ok, BM_CLICK, 0, 0);
    PumpFor(10);
    ExpectClosed();
    box->OnButtonClick(box->okButton);
    box->OnButtonClick(nullptr);
    box->OnButtonClick(box->titleLabel);
    SendMessageW(window, WM_CLOSE, 0, 0);
    SendMessageW(ok, BM_CLICK, 0, 0);
    EXPECT_FALSE(box->OnCharTyped(VK_RETURN));
    box->OnLinkClick(box->mailCell, 1, 1);
    PumpFor(10);
    ExpectClosed();
    EXPECT_EQ(1u, opened.size()) << "the link object still answers";
}

TEST_F(AboutTest, DeletingAnOpenBoxClosesItFirst) {
    Open();
    HWND window = box->handle;
    HWND description = box->descriptionBox->handle;
    // Deleting an open box destroys its window and the windows of its controls before the delete
    // returns.
    delete box;
    box = nullptr;
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(description));
    EXPECT_TRUE(owner->enabled);
    EXPECT_TRUE(IsWindowEnabled(owner->handle));
    EXPECT_EQ(nullptr, owner->modalChild);
    PumpMessages();
}

TEST_F(AboutTest, RebuiltAnyNumberOfTimesWithoutLeaks) {
    Open();
    SendMessageW(box->okButton->handle, BM_CLICK, 0, 0);
    PumpMessages();
    // The baseline is taken after one full open and close. In the loop, odd rounds close through
    // OK, while even rounds are left open and deleted by the next Open.
    int before = GdiHeadroom();
    std::vector<int> oldIds;
    for (int i = 0; i < 12; ++i) {
        Open();
        ASSERT_TRUE(IsOpen());
        oldIds.push_back(box->okButton->id);
        oldIds.push_back(box->id);
        if (i % 2)
            SendMessageW(box->okButton->handle, BM_CLICK, 0, 0);
        PumpFor(5);
    }
    delete box;
    box = nullptr;
    PumpMessages();
    // Ten handles of slack are allowed; every id of a box or OK button must be gone from the
    // registry.
    EXPECT_GE(GdiHeadroom(), before - 10);
    for (int id : oldIds)
        EXPECT_EQ(nullptr, FindElementById(id));
    EXPECT_TRUE(owner->enabled);
    EXPECT_EQ(nullptr, owner->modalChild);
}

// Counts the owner's activation callbacks; each case resets them to 0 before it acts.
int ownerActivations = 0;
int ownerDeactivations = 0;
int CountOwnerActivate(GUIElement*) {
    return ++ownerActivations;
}
int CountOwnerDeactivate(GUIElement*) {
    return ++ownerDeactivations;
}

// Walks the z-order upward from `lower`; true only when `upper` is met on the way.
bool IsAbove(HWND upper, HWND lower) {
    for (HWND w = GetWindow(lower, GW_HWNDPREV); w != nullptr; w = GetWindow(w, GW_HWNDPREV))
        if (w == upper)
            return true;
    return false;
}

void ClickOwnerCorner(FormAbout* box) {
    POINT corner = {10, 10};
    ClientToScreen(box->owner->handle, &corner);
    // A failed ASSERT here ends only this helper, not the test that called it.
    ASSERT_EQ(box->owner->handle, WindowFromPoint(corner));
    ClickAtScreen(corner);
}

struct ActivationCase {
    const char* name;
    void (*activate)(FormAbout* box);
    // A program may activate a disabled window; the user's click cannot.
    bool boxKeepsFocus;
};

const ActivationCase activationCases[] = {
    {"click on the disabled game window", &ClickOwnerCorner, true},
    {"SetForegroundWindow", [](FormAbout* box) { SetForegroundWindow(box->owner->handle); }, false},
    {"SetActiveWindow", [](FormAbout* box) { SetActiveWindow(box->owner->handle); }, false},
};

TEST_F(AboutTest, TheBoxBelongsToTheGameWindowAndStaysAboveIt) {
    owner->onActivate = &CountOwnerActivate;
    owner->onDeactivate = &CountOwnerDeactivate;
    Open();
    // The box is owned by the game window, and each case starts with the box active.
    EXPECT_EQ(owner->handle, GetWindow(box->handle, GW_OWNER));
    for (const ActivationCase& c : activationCases) {
        SCOPED_TRACE(c.name);
        SetForegroundWindow(box->handle);
        PumpFor(50);
        ASSERT_EQ(box->handle, GetActiveWindow());
        ownerActivations = 0;
        ownerDeactivations = 0;
        c.activate(box);
        PumpFor(150);
        EXPECT_TRUE(IsAbove(box->handle, owner->handle));
        EXPECT_TRUE(IsWindowVisible(box->handle));
        if (c.boxKeepsFocus) {
            EXPECT_EQ(box->handle, GetActiveWindow());
            HWND focus = GetFocus();
            EXPECT_TRUE(focus == box->handle || IsChild(box->handle, focus));
            EXPECT_EQ(0, ownerActivations);
        } else {
            // Activated once, with no activation passed back and forth.
            EXPECT_LE(ownerActivations, 1);
        }
        EXPECT_EQ(0, ownerDeactivations);
    }
    // No case enables the owner while the box is open.
    EXPECT_FALSE(IsWindowEnabled(owner->handle));
}

} // namespace
