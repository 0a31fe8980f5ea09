// The game's windows in the system's colours: when those change, and while
// high contrast is on. Wine cannot switch high contrast on, so the program's
// view of the setting is replaced here; the system colours are real, set to
// distinctive values and put back.
#include "support/ImportRedirect.h"
#include "test_form_main_fixture.h"
#include "toolkit/FormAbout.h"

#include <map>

using namespace GameTest;
using Tavrik::GUIElement;

namespace {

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

    COLORREF ownColours[DistinctiveCount] = {};
};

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

} // namespace
