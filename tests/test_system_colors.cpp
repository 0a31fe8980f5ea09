// The game's windows in the system's colours: when those change, and while
// high contrast is on. Wine cannot switch high contrast on, so the program's
// view of the setting is replaced here; the system colours are real, set to
// distinctive values and put back.
#include "support/GdiHeadroom.h"
#include "support/ImportRedirect.h"
#include "test_form_main_fixture.h"
#include "toolkit/FormAbout.h"

#include <functional>
#include <map>

using namespace GameTest;
using Tavrik::GUIElement;

namespace {

constexpr COLORREF TableGreen = 0x008000;
constexpr COLORREF PlayRed = 0x0000FF;

// What the program is told about high contrast.
bool reportedOn = false;
decltype(&SystemParametersInfoW) systemParameters = nullptr;

BOOL WINAPI ReportedParameters(UINT action, UINT value, void* data, UINT update) {
    if (action == SPI_GETHIGHCONTRAST && data != nullptr) {
        auto* setting = static_cast<HIGHCONTRASTW*>(data);
        setting->dwFlags = HCF_AVAILABLE | (reportedOn ? HCF_HIGHCONTRASTON : 0);
        setting->lpszDefaultScheme = nullptr;
        return TRUE;
    }
    return systemParameters(action, value, data, update);
}

// System colours unlike any of the table's own or of one another.
struct SystemColour {
    int index;
    COLORREF distinctive;
};
const SystemColour Distinctive[] = {
    {COLOR_WINDOW, RGB(0, 0, 96)},        {COLOR_WINDOWTEXT, RGB(255, 255, 0)},
    {COLOR_BTNFACE, RGB(96, 0, 96)},      {COLOR_BTNTEXT, RGB(0, 255, 255)},
    {COLOR_HIGHLIGHT, RGB(0, 176, 96)},   {COLOR_HIGHLIGHTTEXT, RGB(255, 128, 0)},
    {COLOR_GRAYTEXT, RGB(128, 128, 255)}, {COLOR_HOTLIGHT, RGB(255, 0, 255)},
};
constexpr int DistinctiveCount = sizeof(Distinctive) / sizeof(Distinctive[0]);

// Sets the system colours `colours` for indices of `Distinctive`.
void SetSystemColours(const COLORREF* colours) {
    int indices[DistinctiveCount];
    for (int k = 0; k < DistinctiveCount; ++k) {
        indices[k] = Distinctive[k].index;
    }
    SetSysColors(DistinctiveCount, indices, colours);
}

// The client area of a window as drawn, its controls included.
struct Capture {
    int w = 0;
    int h = 0;
    std::vector<COLORREF> pixels;

    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
    bool operator==(const Capture& other) const {
        return w == other.w && h == other.h && pixels == other.pixels;
    }
};

Capture CaptureOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    Capture shot;
    shot.w = client.right;
    shot.h = client.bottom;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = shot.w;
    format.bmiHeader.biHeight = -shot.h;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    HDC dc = GetDC(window);
    HDC memory = CreateCompatibleDC(dc);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, shot.w, shot.h, dc, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* rows = static_cast<const DWORD*>(bits);
    for (int k = 0; k < shot.w * shot.h; ++k) {
        // The section holds 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
        const DWORD p = rows[k];
        shot.pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, dc);
    return shot;
}

// A control's window rectangle in the form's client area.
RECT AreaOf(HWND form, const GUIElement* control) {
    RECT area{};
    GetWindowRect(control->handle, &area);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

// How often each colour appears in an area of a capture.
std::map<COLORREF, int> ColoursIn(const Capture& shot, const RECT& area) {
    std::map<COLORREF, int> counts;
    for (int y = std::max<LONG>(area.top, 0); y < std::min<LONG>(area.bottom, shot.h); ++y) {
        for (int x = std::max<LONG>(area.left, 0); x < std::min<LONG>(area.right, shot.w); ++x) {
            ++counts[shot.At(x, y)];
        }
    }
    return counts;
}

COLORREF MostCommon(const std::map<COLORREF, int>& counts) {
    COLORREF colour = Tavrik::NoColor;
    int most = 0;
    for (const auto& [c, n] : counts) {
        if (n > most) {
            colour = c;
            most = n;
        }
    }
    return colour;
}

class SystemColors : public TableTest {
protected:
    void SetUp() override {
        systemParameters = reinterpret_cast<decltype(&SystemParametersInfoW)>(RedirectImport(
            "user32.dll", "SystemParametersInfoW", reinterpret_cast<void*>(&ReportedParameters)));
        ASSERT_NE(systemParameters, nullptr);
        for (int k = 0; k < DistinctiveCount; ++k) {
            ownColours[k] = GetSysColor(Distinctive[k].index);
        }
        TableTest::SetUp();
    }

    void TearDown() override {
        TableTest::TearDown();
        SetSystemColours(ownColours);
        RedirectImport("user32.dll", "SystemParametersInfoW",
                       reinterpret_cast<void*>(systemParameters));
        reportedOn = false;
    }

    void UseDistinctiveColours() {
        COLORREF colours[DistinctiveCount];
        for (int k = 0; k < DistinctiveCount; ++k) {
            colours[k] = Distinctive[k].distinctive;
        }
        SetSystemColours(colours);
    }

    // A new game window, made while the setting reads `on`.
    void Reopen(bool on) {
        delete form;
        Pump();
        reportedOn = on;
        Tavrik::SeedRandom(7);
        form = new MyGame::FormMain(GetModuleHandleW(nullptr), "Carvella prova");
        form->timerGame->Stop();
        Pump();
    }

    // The setting turned on or off while the game runs, as Windows tells it.
    void Turn(bool on) {
        reportedOn = on;
        SendMessageW(form->handle, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    }

    // Steps the engine, the human calling at his turns (or passing where
    // there is nothing to call), until `reached`.
    void PlayUntil(const std::function<bool()>& reached) {
        for (int steps = 0; !reached(); ++steps) {
            ASSERT_LT(steps, 2000) << "never reached";
            if (form->currentPlayer == 4 && IsWindowEnabled(form->buttonVedo->handle)) {
                Click(form->buttonVedo);
            } else if (form->currentPlayer == 4 && IsWindowEnabled(form->buttonPasso->handle)) {
                Click(form->buttonPasso);
            } else {
                Step();
            }
        }
        Pump();
    }

    // A computer player's action on show, or null.
    GUIElement* ShownAction() {
        for (GUIElement* cell : {form->cellActionPc1, form->cellActionPc2, form->cellActionPc3}) {
            if (Shown(cell)) {
                return cell;
            }
        }
        return nullptr;
    }

    // The human's turn, with what a computer player did on show.
    bool HumansTurn() {
        return form->handInProgress && IsWindowEnabled(form->buttonPasso->handle) &&
               ShownAction() != nullptr;
    }

    bool AtTheSummary() { return Shown(form->panelResults); }

    // Each control shown in its system colours: its most common colour is
    // `back`, and its text shows in `text`.
    struct Expected {
        const char* name;
        GUIElement* element;
        int back;
        int text;
    };
    void ExpectSystemColours(const std::vector<Expected>& expected) {
        const Capture shot = CaptureOf(form->handle);
        for (const Expected& e : expected) {
            SCOPED_TRACE(e.name);
            ASSERT_TRUE(IsWindowVisible(e.element->handle));
            const auto counts = ColoursIn(shot, AreaOf(form->handle, e.element));
            EXPECT_EQ(MostCommon(counts), GetSysColor(e.back));
            const auto ink = counts.find(GetSysColor(e.text));
            EXPECT_TRUE(ink != counts.end() && ink->second >= 8);
        }
    }

    // A capture with the areas of `controls` that are on show blanked out.
    Capture WithoutAreasOf(Capture shot, const std::vector<GUIElement*>& controls) {
        for (GUIElement* control : controls) {
            if (!IsWindowVisible(control->handle)) {
                continue;
            }
            const RECT area = AreaOf(form->handle, control);
            for (int y = std::max<LONG>(area.top, 0); y < std::min<LONG>(area.bottom, shot.h);
                 ++y) {
                for (int x = std::max<LONG>(area.left, 0); x < std::min<LONG>(area.right, shot.w);
                     ++x) {
                    shot.pixels[static_cast<size_t>(y) * shot.w + x] = Tavrik::NoColor;
                }
            }
        }
        return shot;
    }

    std::vector<GUIElement*> PictureControls() {
        std::vector<GUIElement*> pictures(form->imageCards.begin(), form->imageCards.end());
        pictures.push_back(form->imageBanner);
        pictures.push_back(form->imageMarker);
        return pictures;
    }

    // No pixel of the green table or of the red play button and action
    // cells is left outside the pictures.
    void ExpectNoOwnColoursLeft() {
        const Capture shot = WithoutAreasOf(CaptureOf(form->handle), PictureControls());
        EXPECT_EQ(std::count(shot.pixels.begin(), shot.pixels.end(), TableGreen), 0);
        EXPECT_EQ(std::count(shot.pixels.begin(), shot.pixels.end(), PlayRed), 0);
    }

    // The pixels of the pictures on show, where the summary does not cover them.
    std::vector<COLORREF> Pictures() {
        const Capture shot = WithoutAreasOf(CaptureOf(form->handle), {form->panelResults});
        std::vector<COLORREF> pixels;
        for (GUIElement* picture : PictureControls()) {
            if (!IsWindowVisible(picture->handle)) {
                continue;
            }
            const RECT area = AreaOf(form->handle, picture);
            for (int y = area.top; y < area.bottom; ++y) {
                for (int x = area.left; x < area.right; ++x) {
                    pixels.push_back(shot.At(x, y));
                }
            }
        }
        return pixels;
    }

    // The game window's windows, each with its place on the screen and its id.
    std::map<HWND, std::pair<std::vector<LONG>, LONG_PTR>> ChildWindows() {
        std::map<HWND, std::pair<std::vector<LONG>, LONG_PTR>> windows;
        for (HWND child = GetWindow(form->handle, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            RECT place{};
            GetWindowRect(child, &place);
            windows[child] = {{place.left, place.top, place.right, place.bottom},
                              GetWindowLongPtrW(child, GWLP_ID)};
        }
        return windows;
    }

    COLORREF ownColours[DistinctiveCount] = {};
};

TEST_F(SystemColors, TheTableIdleInHighContrast) {
    UseDistinctiveColours();
    Reopen(true);
    ExpectSystemColours({
        {"table", form, COLOR_WINDOW, COLOR_WINDOW},
        {"chip name", form->cellChipsNamePc2, COLOR_WINDOW, COLOR_WINDOWTEXT},
        {"chips", form->cellChipsPlayer, COLOR_WINDOW, COLOR_WINDOWTEXT},
        {"seat", form->cellSeatPc3, COLOR_WINDOW, COLOR_WINDOWTEXT},
        {"GIOCA", form->buttonGioca, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
        {"Info", form->buttonInfo, COLOR_BTNFACE, COLOR_BTNTEXT},
        {"Chiudi", form->buttonChiudi, COLOR_BTNFACE, COLOR_BTNTEXT},
        {"PASSO, disabled", form->buttonPasso, COLOR_BTNFACE, COLOR_GRAYTEXT},
        {"bet button, disabled", form->buttonPunto, COLOR_BTNFACE, COLOR_GRAYTEXT},
    });
    ExpectNoOwnColoursLeft();
}

TEST_F(SystemColors, TheTableDuringAHandInHighContrast) {
    UseDistinctiveColours();
    Reopen(true);
    Click(form->buttonGioca);
    PlayUntil([this] { return HumansTurn(); });
    ExpectSystemColours({
        {"status", form->cellStatus, COLOR_WINDOW, COLOR_WINDOWTEXT},
        {"action cell", ShownAction(), COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
        {"ABBANDONA", form->buttonGioca, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
        {"PASSO", form->buttonPasso, COLOR_BTNFACE, COLOR_BTNTEXT},
        {"VEDO", form->buttonVedo, COLOR_BTNFACE, COLOR_BTNTEXT},
        {"bet button", form->buttonPunto, COLOR_BTNFACE, COLOR_BTNTEXT},
    });
    ExpectNoOwnColoursLeft();
}

TEST_F(SystemColors, TheSummaryInHighContrast) {
    UseDistinctiveColours();
    Reopen(true);
    Click(form->buttonGioca);
    PlayUntil([this] { return AtTheSummary(); });
    ExpectSystemColours({
        {"summary", form->panelResults, COLOR_WINDOW, COLOR_WINDOWTEXT},
        {"heading", form->cellResultsHeading, COLOR_WINDOW, COLOR_WINDOWTEXT},
        {"line", form->cellResultsLine4, COLOR_WINDOW, COLOR_WINDOWTEXT},
        {"Continua", form->buttonContinua, COLOR_BTNFACE, COLOR_BTNTEXT},
    });
    ExpectNoOwnColoursLeft();
}

// Turned on and off again while the game runs, the table comes back pixel
// for pixel, with the same windows in the same places; the pictures look
// the same in both.
TEST_F(SystemColors, HighContrastTurnedOffAgainLeavesTheTableAsItWas) {
    struct Moment {
        const char* name;
        std::function<void()> reach;
    };
    const Moment moments[] = {
        {"idle", [] {}},
        {"during a hand",
         [this] {
             Click(form->buttonGioca);
             PlayUntil([this] { return HumansTurn(); });
         }},
        {"at the summary", [this] { PlayUntil([this] { return AtTheSummary(); }); }},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        moment.reach();
        Pump();
        const auto windows = ChildWindows();
        const Capture before = CaptureOf(form->handle);
        const auto picturesBefore = Pictures();
        Turn(true);
        EXPECT_FALSE(CaptureOf(form->handle) == before);
        EXPECT_TRUE(Pictures() == picturesBefore);
        Turn(false);
        Pump();
        EXPECT_TRUE(CaptureOf(form->handle) == before);
        EXPECT_EQ(ChildWindows(), windows);
    }
}

// A change arrives while the game runs: the table is drawn anew before the
// message returns, from the setting or the colours it brings, and not before.
TEST_F(SystemColors, AChangeRepaintsTheTableAtOnce) {
    Click(form->buttonGioca);
    PlayUntil([this] { return HumansTurn(); });
    const Capture before = CaptureOf(form->handle);
    // A repaint of its own does not take up a setting no message announced.
    reportedOn = true;
    RedrawWindow(form->handle, nullptr, nullptr,
                 RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_TRUE(CaptureOf(form->handle) == before);

    struct Change {
        const char* name;
        std::function<void()> send;
    };
    const Change changes[] = {
        {"the setting", [this] { SendMessageW(form->handle, WM_SETTINGCHANGE, 0, 0); }},
        {"the colours", [this] { UseDistinctiveColours(); }},
        {"the colours, announced only",
         [this] { SendMessageW(form->handle, WM_SYSCOLORCHANGE, 0, 0); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Turn(false);
        reportedOn = true;
        change.send();
        ExpectSystemColours({
            {"table", form, COLOR_WINDOW, COLOR_WINDOW},
            {"chips", form->cellChipsPc1, COLOR_WINDOW, COLOR_WINDOWTEXT},
            {"status", form->cellStatus, COLOR_WINDOW, COLOR_WINDOWTEXT},
            {"action cell", ShownAction(), COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
            {"ABBANDONA", form->buttonGioca, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
            {"VEDO", form->buttonVedo, COLOR_BTNFACE, COLOR_BTNTEXT},
        });
    }
}

// The chip totals, which have no colour of their own, follow the system's
// button face when the colours change, and come back with it.
TEST_F(SystemColors, TheChipTotalsFollowTheButtonFace) {
    const Capture before = CaptureOf(form->handle);
    UseDistinctiveColours();
    const Capture shot = CaptureOf(form->handle);
    for (GUIElement* cell : {form->cellChipsPc1, form->cellChipsPlayer}) {
        EXPECT_EQ(MostCommon(ColoursIn(shot, AreaOf(form->handle, cell))),
                  GetSysColor(COLOR_BTNFACE));
    }
    SetSystemColours(ownColours);
    EXPECT_TRUE(CaptureOf(form->handle) == before);
}

// The About box opened in high contrast: the dialog's colours, its links in
// the system's colour for links, its button without its visual style.
TEST_F(SystemColors, TheAboutBoxInHighContrast) {
    UseDistinctiveColours();
    Reopen(true);
    Click(form->buttonInfo);
    Tavrik::FormAbout* box = form->aboutBox;
    ASSERT_NE(box, nullptr);
    Pump();
    const Capture shot = CaptureOf(box->handle);
    EXPECT_EQ(MostCommon(ColoursIn(shot, AreaOf(box->handle, box))), GetSysColor(COLOR_BTNFACE));
    auto link = ColoursIn(shot, AreaOf(box->handle, box->webCell));
    EXPECT_EQ(MostCommon(link), GetSysColor(COLOR_BTNFACE));
    EXPECT_GE(link[GetSysColor(COLOR_HOTLIGHT)], 8);
    auto ok = ColoursIn(shot, AreaOf(box->handle, box->okButton));
    EXPECT_EQ(MostCommon(ok), GetSysColor(COLOR_BTNFACE));
    EXPECT_GE(ok[GetSysColor(COLOR_BTNTEXT)], 8);
    SendMessageW(box->handle, WM_CLOSE, 0, 0);
    Pump();
}

TEST_F(SystemColors, FlippingHighContrastManyTimesLeaksNothing) {
    Click(form->buttonGioca);
    PlayUntil([this] { return HumansTurn(); });
    Turn(true);
    Turn(false);
    Pump();
    const int before = GdiHeadroom();
    for (int flip = 0; flip < 40; ++flip) {
        Turn(true);
        SendMessageW(form->handle, WM_SYSCOLORCHANGE, 0, 0);
        Turn(false);
    }
    Pump();
    EXPECT_GE(GdiHeadroom(), before - 4);
}

} // namespace
