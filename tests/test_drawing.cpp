// Fonts and the drawing object over real device contexts: rectangles,
// aligned text, the text limit, text height and transparent bitmaps.
#include "support/GdiHeadroom.h"
#include "support/TestWindows.h"
#include "toolkit/Drawing.h"
#include "toolkit/Form.h"
#include "toolkit/Panel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace Tavrik;

namespace {

// Both colours are compared with GetPixel results, so each must come back from the canvas exactly
// as it was drawn.
constexpr COLORREF Green = RGB(0, 128, 0);
constexpr COLORREF Red = RGB(255, 0, 0);

// A memory context over a 32-bit bitmap, filled with one colour.
class Canvas {
public:
    // Makes a memory context and a screen-compatible bitmap, releases the screen context at once,
    // and keeps the context's original bitmap so the destructor can put it back.
    Canvas(int w, int h, COLORREF fill) : width(w), height(h) {
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(nullptr, screen);
        previous = SelectObject(dc, bitmap);
        HBRUSH brush = CreateSolidBrush(fill);
        RECT all = {0, 0, w, h};
        ::FillRect(dc, &all, brush);
        // The brush is deleted right after filling, since nothing else uses it.
        DeleteObject(brush);
    }
    // The original bitmap is selected back first, because a bitmap still selected into a context
    // cannot be deleted.
    ~Canvas() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // GetPixel returns CLR_INVALID for points outside the bitmap.
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
    // Bounds of the pixels that differ from `background`; empty when none.
    RECT Ink(COLORREF background) const {
        // Starts inverted, with left and top at the far edges and right and bottom at 0, so the
        // first differing pixel sets all four; a single differing pixel at (3, 4) gives {3, 4, 4,
        // 5}.
        RECT bounds = {width, height, 0, 0};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (At(x, y) != background) {
                    bounds.left = std::min<LONG>(bounds.left, x);
                    bounds.top = std::min<LONG>(bounds.top, y);
                    bounds.right = std::max<LONG>(bounds.right, x + 1);
                    bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
                }
            }
        }
        // right stays 0 only when no pixel differed, since any hit sets it to at least 1; the
        // all-zero rectangle then replaces the inverted one.
        return bounds.right == 0 ? RECT{0, 0, 0, 0} : bounds;
    }
    // This canvas's size drives both loops; pixels outside the other canvas read as CLR_INVALID
    // and count as different.
    bool SamePixels(const Canvas& other) const {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (At(x, y) != other.At(x, y)) {
                    return false;
                }
            }
        }
        return true;
    }
    int width;
    int height;
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
};

// A 4 by 4 picture: black with a red 2 by 2 square in the middle.
HBITMAP MakePicture() {
    // The square is drawn on a temporary Canvas and copied into a separate bitmap, because the
    // Canvas and its bitmap are deleted when the function returns.
    Canvas source(4, 4, RGB(0, 0, 0));
    SetPixel(source.dc, 1, 1, Red);
    SetPixel(source.dc, 2, 1, Red);
    SetPixel(source.dc, 1, 2, Red);
    SetPixel(source.dc, 2, 2, Red);
    HDC screen = GetDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screen, 4, 4);
    ReleaseDC(nullptr, screen);
    HDC copy = CreateCompatibleDC(source.dc);
    HGDIOBJ old = SelectObject(copy, picture);
    BitBlt(copy, 0, 0, 4, 4, source.dc, 0, 0, SRCCOPY);
    // The picture is taken out of the copy context before that context is deleted, so the caller
    // gets a bitmap it can select elsewhere.
    SelectObject(copy, old);
    DeleteDC(copy);
    return picture;
}

TEST(Fonts, DefaultsAndTheHandleMadeOnce) {
    Font system;
    EXPECT_EQ(system.faceName, L"System");
    EXPECT_EQ(system.height, 0);
    EXPECT_EQ(system.fontHandle, nullptr);
    Font arial("Arial", 22);
    EXPECT_EQ(arial.faceName, L"Arial");
    EXPECT_EQ(arial.height, 22);
    EXPECT_FALSE(arial.bold || arial.italic || arial.underline || arial.fixedPitch);
    arial.bold = true;
    // The handle is made from the fields at the first call; changing height to 40 afterwards
    // leaves it describing height 22 and bold.
    HFONT first = arial.GetHandle();
    ASSERT_NE(first, nullptr);
    arial.height = 40;
    EXPECT_EQ(arial.GetHandle(), first);
    LOGFONTW description = {};
    GetObjectW(first, sizeof(description), &description);
    EXPECT_EQ(description.lfHeight, 22);
    EXPECT_EQ(description.lfWeight, FW_BOLD);
    EXPECT_STREQ(description.lfFaceName, L"Arial");
}

TEST(Drawing, PrimitivesDoNothingWithoutAContext) {
    // A drawing over nothing has no context: each primitive returns without drawing, and
    // GetTextHeight reports -1.
    Drawing drawing(nullptr);
    Font font("Arial", 14);
    drawing.FillRect(0, 0, 5, 5, Red);
    drawing.FrameRect(0, 0, 5, 5, Red);
    drawing.DrawText(0, 0, 10, std::string("x"), Red, &font, AlignLeft, 10);
    drawing.DrawBitmap(0, 0, 0, 0, nullptr);
    drawing.EndPaint();
    EXPECT_EQ(drawing.GetTextHeight(&font), -1);
    EXPECT_EQ(drawing.dc, nullptr);
}

TEST(Drawing, TextHeightNeedsAFont) {
    Canvas canvas(10, 10, Green);
    Drawing drawing(nullptr);
    // Borrow hands an existing context to the drawing; with a 16-high Arial font, the text height
    // equals the font height.
    drawing.Borrow(canvas.dc);
    EXPECT_EQ(drawing.GetTextHeight(nullptr), -1);
    Font font("Arial", 16);
    EXPECT_EQ(drawing.GetTextHeight(&font), 16);
}

TEST(Drawing, FillAndFrameCoverExactlyTheRectangle) {
    Canvas canvas(20, 20, Green);
    {
        // The drawing lives in its own block, so it has ended before the pixels are read.
        Drawing drawing(nullptr);
        drawing.Borrow(canvas.dc);
        // FillRect takes x, y, width and height: 2, 3, 5, 4 covers x 2 to 6 and y 3 to 6, as the
        // pixel checked at (6, 6) and the ones at (7, 6) and (6, 7) show.
        drawing.FillRect(2, 3, 5, 4, Red);
        // The 6 by 5 frame at (10, 10) colours only the edge, x 10 to 15 and y 10 to 14; (12, 12)
        // inside it stays green.
        drawing.FrameRect(10, 10, 6, 5, RGB(0, 0, 255));
    }
    // Ink covers both the fill and the frame, so only its left and top are checked.
    RECT filled = canvas.Ink(Green);
    EXPECT_EQ(canvas.At(2, 3), Red);
    EXPECT_EQ(canvas.At(6, 6), Red);
    EXPECT_EQ(canvas.At(7, 6), Green);
    EXPECT_EQ(canvas.At(6, 7), Green);
    EXPECT_EQ(canvas.At(1, 3), Green);
    EXPECT_EQ(canvas.At(10, 10), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(15, 14), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(12, 12), Green);
    EXPECT_EQ(canvas.At(16, 14), Green);
    EXPECT_EQ(filled.left, 2);
    EXPECT_EQ(filled.top, 3);
    // The borrowed context is still usable after the drawing ended.
    EXPECT_NE(GetPixel(canvas.dc, 0, 0), CLR_INVALID);
}

TEST(Drawing, TextOfWidthZeroIsWrittenAtThePointWhateverTheAlignment) {
    Font font("Arial", 16);
    Canvas left(200, 40, Green);
    Canvas right(200, 40, Green);
    Canvas centred(200, 40, Green);
    const int alignments[] = {AlignLeft, AlignRight, AlignCenter};
    Canvas* canvases[] = {&left, &right, &centred};
    for (int index = 0; index < 3; ++index) {
        Drawing drawing(nullptr);
        drawing.Borrow(canvases[index]->dc);
        // With 0 as the last argument, the three alignments must give identical pixels.
        drawing.DrawText(30, 5, 20, std::string("Carte"), RGB(255, 255, 255), &font,
                         alignments[index], 0);
    }
    RECT ink = left.Ink(Green);
    // The ink starts at most 3 pixels to the right of x = 30.
    EXPECT_GE(ink.left, 30);
    EXPECT_LE(ink.left, 33);
    EXPECT_TRUE(left.SamePixels(right));
    EXPECT_TRUE(left.SamePixels(centred));
}

TEST(Drawing, AlignmentPlacesTheTextInTheBox) {
    Font font("Arial", 16);
    struct Case {
        int alignment;
        int expectedEdge;
    };
    // The box starts at x 10 with width 180, so its left edge is 10, its right edge 10 + 180 = 190
    // and its centre 10 + 90 = 100.
    const Case cases[] = {{AlignLeft, 10}, {AlignRight, 190}, {AlignCenter, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        Canvas canvas(200, 30, Green);
        Drawing drawing(nullptr);
        drawing.Borrow(canvas.dc);
        drawing.DrawText(10, 5, 20, std::wstring(L"Vedo"), RGB(0, 0, 0), &font, c.alignment, 180);
        RECT ink = canvas.Ink(Green);
        ASSERT_GT(ink.right, ink.left);
        if (c.alignment == AlignLeft) {
            EXPECT_LE(ink.left - c.expectedEdge, 3);
        } else if (c.alignment == AlignRight) {
            EXPECT_LE(c.expectedEdge - ink.right, 3);
        } else {
            EXPECT_LE(std::abs((ink.left + ink.right) / 2 - c.expectedEdge), 3);
        }
        // No ink may start above y = 5.
        EXPECT_GE(ink.top, 5);
    }
}

TEST(Drawing, AnAmpersandIsDrawnAsItIs) {
    Font font("Arial", 16);
    const std::wstring text = L"&&&&&&&&&&";
    Canvas canvas(300, 30, Green);
    Drawing drawing(nullptr);
    drawing.Borrow(canvas.dc);
    drawing.DrawText(0, 5, 20, text, RGB(0, 0, 0), &font, AlignLeft, 300);
    HGDIOBJ previous = SelectObject(canvas.dc, font.GetHandle());
    SIZE whole = {};
    // The ten characters are measured with the font used for drawing; at least 8 tenths of that
    // width must carry ink.
    GetTextExtentPoint32W(canvas.dc, text.c_str(), static_cast<int>(text.size()), &whole);
    SelectObject(canvas.dc, previous);
    RECT ink = canvas.Ink(Green);
    // Ten ampersands, not five (each "&&" read as one) nor underlines.
    EXPECT_GE(ink.right - ink.left, whole.cx * 8 / 10);
}

TEST(Drawing, AtMost1023CharactersAreDrawn) {
    Font font("Arial", 10);
    // Builds 2000 characters, spaces first and then X; with 1022 spaces one X is drawn, and with
    // 1023 none is.
    auto inkOf = [&](size_t spaces) {
        std::wstring text(spaces, L' ');
        text.append(2000 - spaces, L'X');
        Canvas canvas(6000, 14, Green);
        Drawing drawing(nullptr);
        drawing.Borrow(canvas.dc);
        drawing.DrawText(0, 0, 0, text, RGB(0, 0, 0), &font, AlignLeft, 0);
        return canvas.Ink(Green);
    };
    const RECT shown = inkOf(1022);
    EXPECT_GT(shown.right, shown.left);
    // The ink must be at most 12 pixels wide.
    EXPECT_LE(shown.right - shown.left, 12);
    const RECT hidden = inkOf(1023);
    // right is 0 only when Ink found no differing pixel at all.
    EXPECT_EQ(hidden.right, 0);
}

TEST(Drawing, BlackPixelsOfABitmapAreTransparent) {
    HBITMAP picture = MakePicture();
    {
        Canvas canvas(40, 40, Green);
        Drawing drawing(nullptr);
        drawing.Borrow(canvas.dc);
        // Width and height 0 draw the picture at its own 4 by 4 size: the black corners at (10,
        // 10) and (13, 13) leave the green, and the red lands on 11 and 12.
        drawing.DrawBitmap(10, 10, 0, 0, picture);
        EXPECT_EQ(canvas.At(10, 10), Green);
        EXPECT_EQ(canvas.At(13, 13), Green);
        EXPECT_EQ(canvas.At(11, 11), Red);
        EXPECT_EQ(canvas.At(12, 12), Red);
        EXPECT_EQ(canvas.Ink(Green).right - canvas.Ink(Green).left, 2);
    }
    {
        Canvas canvas(40, 40, Green);
        Drawing drawing(nullptr);
        drawing.Borrow(canvas.dc);
        // 8 by 8 doubles the picture: the red square at 1 to 2 becomes 2 to 5 and is placed at 12
        // to 15, so the ink ends at 16.
        drawing.DrawBitmap(10, 10, 8, 8, picture);
        EXPECT_EQ(canvas.At(10, 10), Green);
        EXPECT_EQ(canvas.At(11, 11), Green);
        EXPECT_EQ(canvas.At(12, 12), Red);
        EXPECT_EQ(canvas.At(15, 15), Red);
        EXPECT_EQ(canvas.At(16, 16), Green);
        RECT ink = canvas.Ink(Green);
        EXPECT_EQ(ink.left, 12);
        EXPECT_EQ(ink.right, 16);
    }
    DeleteObject(picture);
}

TEST(Drawing, PaintingAWindowValidatesIt) {
    Form form(GetModuleHandleW(nullptr));
    form.width = 300;
    form.height = 200;
    form.Create();
    PanelChildren panel(&form);
    panel.x = 0;
    panel.y = 0;
    panel.Create();
    // UpdateWindow handles any pending paint first, so the update region tested next comes only
    // from InvalidateRect.
    UpdateWindow(panel.handle);
    InvalidateRect(panel.handle, nullptr, FALSE);
    ASSERT_TRUE(GetUpdateRect(panel.handle, nullptr, FALSE));
    {
        // A drawing over its own window gets a context that is not borrowed, and once the block
        // ends no update region is left.
        Drawing drawing(&panel);
        drawing.BeginPaint();
        EXPECT_NE(drawing.dc, nullptr);
        EXPECT_FALSE(drawing.borrowed);
    }
    EXPECT_FALSE(GetUpdateRect(panel.handle, nullptr, FALSE));
}

TEST(Drawing, RepeatedDrawingLosesNoGdiHeadroom) {
    HBITMAP picture = MakePicture();
    Font font("Arial", 14);
    Canvas canvas(100, 40, Green);
    const int before = GdiHeadroom();
    // Each of 2000 rounds uses every primitive through a fresh drawing over the same context, and
    // GdiHeadroom may fall by at most 2 in total.
    for (int round = 0; round < 2000; ++round) {
        Drawing drawing(nullptr);
        drawing.Borrow(canvas.dc);
        drawing.FillRect(0, 0, 50, 20, Red);
        drawing.FrameRect(0, 0, 50, 20, Green);
        drawing.DrawText(0, 0, 20, std::string("12.500"), Red, &font, AlignRight, 100);
        drawing.GetTextHeight(&font);
        drawing.DrawBitmap(60, 0, 8, 8, picture);
        drawing.DrawBitmap(70, 0, 0, 0, picture);
    }
    EXPECT_GE(GdiHeadroom(), before - 2);
    DeleteObject(picture);
}

TEST(Bitmaps, LoadingAFile) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    std::string path;
    // Each wide character is narrowed to a char, giving the std::string path that
    // LoadBitmapFromFile takes.
    for (const wchar_t* c = folder; *c != 0; ++c) {
        path += static_cast<char>(*c);
    }
    path += "carvella_drawing_test.bmp";

    // A 3 by 2 bitmap of 24 bits, rows padded to 12 bytes.
    const int rowBytes = 12;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = 3;
    info.biHeight = 2;
    info.biPlanes = 1;
    info.biBitCount = 24;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    // The file size is the two headers plus two padded rows; biSizeImage stays 0, which an
    // uncompressed bitmap allows.
    file.bfSize = file.bfOffBits + rowBytes * 2;
    // All zero, so the picture is black; only its size is checked.
    unsigned char pixels[rowBytes * 2] = {};
    FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(&file, sizeof(file), 1, out);
    std::fwrite(&info, sizeof(info), 1, out);
    std::fwrite(pixels, sizeof(pixels), 1, out);
    std::fclose(out);

    HBITMAP loaded = LoadBitmapFromFile(path);
    ASSERT_NE(loaded, nullptr);
    BITMAP size = {};
    GetObjectW(loaded, sizeof(size), &size);
    EXPECT_EQ(size.bmWidth, 3);
    EXPECT_EQ(size.bmHeight, 2);
    DeleteObject(loaded);
    std::remove(path.c_str());
    // Once the file is removed, loading it gives null.
    EXPECT_EQ(LoadBitmapFromFile(path), nullptr);
}

} // namespace
