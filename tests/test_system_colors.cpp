// The table's colours when the system's colours change. The system colours
// are real, set to distinctive values and put back.
#include "test_form_main_fixture.h"

#include <map>

using namespace GameTest;
using Tavrik::GUIElement;

namespace {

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
        for (int k = 0; k < DistinctiveCount; ++k) {
            ownColours[k] = GetSysColor(Distinctive[k].index);
        }
        TableTest::SetUp();
    }

    void TearDown() override {
        TableTest::TearDown();
        SetSystemColours(ownColours);
    }

    void UseDistinctiveColours() {
        COLORREF colours[DistinctiveCount];
        for (int k = 0; k < DistinctiveCount; ++k) {
            colours[k] = Distinctive[k].distinctive;
        }
        SetSystemColours(colours);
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

} // namespace
