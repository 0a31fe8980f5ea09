/*
 * Draws with GDI for toolkit elements. A Font creates its HFONT lazily at the height scaled to its
 * DPI and drops it when the DPI changes. A Drawing holds a device context either from BeginPaint
 * on its element's window or borrowed from a caller, and every drawing call does nothing without
 * one. EndPaint runs on destruction and before Borrow, so a context the Drawing began is always
 * ended, while a borrowed one is only forgotten. Each drawing call selects its GDI objects and
 * restores the previous ones before deleting its own.
 */
#include "toolkit/Drawing.h"

#include "toolkit/GUIElement.h"
#include "toolkit/Scale.h"
#include "toolkit/TextServices.h"

namespace Tavrik {

// A height of 0 asks CreateFontW for the font's default height.
Font::Font()
    : fontHandle(nullptr), faceName(L"System"), height(0), dpi(BaseDpi), bold(false), italic(false),
      underline(false), fixedPitch(false) {}

Font::Font(const std::string& face, int fontHeight)
    : fontHandle(nullptr), faceName(TextToWide(face)), height(fontHeight), dpi(BaseDpi),
      bold(false), italic(false), underline(false), fixedPitch(false) {}

Font::~Font() {
    if (fontHandle != nullptr) {
        DeleteObject(fontHandle);
    }
}

// Created on first use and cached until SetDpi changes the DPI or the Font is destroyed.
HFONT Font::GetHandle() {
    if (fontHandle == nullptr) {
        fontHandle =
            CreateFontW(ToDpi(height, dpi), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, underline,
                        FALSE, DEFAULT_CHARSET, OUT_OUTLINE_PRECIS, CLIP_DEFAULT_PRECIS,
                        CLEARTYPE_QUALITY, fixedPitch ? FIXED_PITCH : 0, faceName.c_str());
    }
    return fontHandle;
}

// An unchanged DPI keeps the handle. A new one deletes it, so the next GetHandle creates the font
// at the new scaled height.
void Font::SetDpi(int value) {
    if (value == dpi) {
        return;
    }
    dpi = value;
    if (fontHandle != nullptr) {
        DeleteObject(fontHandle);
        fontHandle = nullptr;
    }
}

Drawing::Drawing(GUIElement* paintedElement)
    : element(paintedElement), dc(nullptr), borrowed(false), paint() {}

Drawing::~Drawing() {
    EndPaint();
}

void Drawing::OnGdiFailure() {}

// Does nothing when a context is already held or the element has no window, so BeginPaint is never
// called twice before EndPaint.
void Drawing::BeginPaint() {
    if (dc == nullptr && element != nullptr && element->handle != nullptr) {
        dc = ::BeginPaint(element->handle, &paint);
        borrowed = false;
    }
}

void Drawing::Borrow(HDC context) {
    EndPaint();
    dc = context;
    borrowed = true;
}

// A borrowed context belongs to whoever lent it, so only one begun here is ended.
void Drawing::EndPaint() {
    if (dc == nullptr) {
        return;
    }
    if (!borrowed && !::EndPaint(element->handle, &paint)) {
        OnGdiFailure();
    }
    dc = nullptr;
    borrowed = false;
}

// For example, w = 10 draws Rectangle up to left + 11, which fills exactly 10 pixels. The objects
// are deselected before deletion, since a selected GDI object cannot be deleted.
void Drawing::FillRect(int left, int top, int w, int h, COLORREF colour) {
    if (dc == nullptr) {
        return;
    }
    HPEN pen = CreatePen(PS_NULL, 0, 0);
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    // A null pen draws nothing, and Rectangle then fills one pixel short.
    Rectangle(dc, left, top, left + w + 1, top + h + 1);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

// PS_INSIDEFRAME keeps the whole line width inside left..left+w, and the null brush leaves the
// interior untouched.
void Drawing::FrameRect(int left, int top, int w, int h, COLORREF colour) {
    if (dc == nullptr) {
        return;
    }
    // One 96-DPI pixel wide, inside the rectangle at every scale.
    const int lineWidth = element != nullptr ? element->ToPixels(1) : 1;
    HPEN pen = CreatePen(PS_INSIDEFRAME, lineWidth, colour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, left, top, left + w, top + h);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// The text is cut to 1023 characters. With both w and h nonzero it is drawn in the box with the
// chosen alignment; otherwise TextOutW writes it from the point and ignores the alignment. The
// colour and the font are restored afterwards.
void Drawing::DrawText(int left, int top, int h, const std::wstring& value, COLORREF colour,
                       Font* textFont, int alignment, int w) {
    if (dc == nullptr) {
        return;
    }
    SetBkMode(dc, TRANSPARENT);
    const std::wstring shown = value.substr(0, 1023);
    // Texts are shown as they are: an "&" is no mnemonic prefix here.
    UINT format = DT_NOPREFIX | (alignment == AlignRight    ? DT_RIGHT
                                 : alignment == AlignCenter ? DT_CENTER
                                                            : DT_LEFT);
    RECT box = {left, top, left + w, top + h};
    HGDIOBJ oldFont = nullptr;
    if (textFont != nullptr) {
        oldFont = SelectObject(dc, textFont->GetHandle());
    }
    COLORREF oldColour = SetTextColor(dc, colour);
    if (w != 0 && h != 0) {
        DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &box, format);
    } else {
        TextOutW(dc, left, top, shown.c_str(), static_cast<int>(shown.size()));
    }
    SetTextColor(dc, oldColour);
    if (textFont != nullptr) {
        SelectObject(dc, oldFont);
    }
}

void Drawing::DrawText(int left, int top, int h, const std::string& value, COLORREF colour,
                       Font* textFont, int alignment, int w) {
    DrawText(left, top, h, TextToWide(value), colour, textFont, alignment, w);
}

// Returns -1 with no context, no font, or failed metrics, so callers can tell a failure from a
// real height.
int Drawing::GetTextHeight(Font* textFont) {
    if (dc == nullptr || textFont == nullptr) {
        return -1;
    }
    HGDIOBJ oldFont = SelectObject(dc, textFont->GetHandle());
    TEXTMETRICW metrics;
    BOOL measured = GetTextMetricsW(dc, &metrics);
    SelectObject(dc, oldFont);
    return measured ? metrics.tmHeight : -1;
}

// Black pixels of the picture are treated as transparent. Zero for either w or h draws at the
// bitmap's own size; otherwise the bitmap is stretched to w by h.
void Drawing::DrawBitmap(int left, int top, int w, int h, HBITMAP bitmap) {
    if (dc == nullptr || bitmap == nullptr) {
        return;
    }
    BITMAP info;
    if (GetObjectW(bitmap, sizeof(info), &info) == 0) {
        OnGdiFailure();
        return;
    }
    HDC pictureDc = CreateCompatibleDC(dc);
    HDC maskDc = CreateCompatibleDC(dc);
    HBITMAP mask = CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(maskDc, mask);
    HGDIOBJ oldPicture = SelectObject(pictureDc, bitmap);
    // Converting colour to monochrome makes pixels of the source background colour white, so black
    // is the colour that becomes white in the mask.
    SetBkColor(pictureDc, RGB(0, 0, 0));
    // The mask is white where the picture is black: those pixels keep the target.
    BitBlt(maskDc, 0, 0, info.bmWidth, info.bmHeight, pictureDc, 0, 0, SRCCOPY);
    // The target's colours for the mask's black and white bits.
    COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    // SRCAND with the mask clears the target where the picture has colour and keeps it where the
    // mask is white. SRCPAINT then ORs the picture in, and its black pixels add nothing.
    BOOL drawn;
    if (w != 0 && h != 0) {
        drawn =
            StretchBlt(dc, left, top, w, h, maskDc, 0, 0, info.bmWidth, info.bmHeight, SRCAND) &&
            StretchBlt(dc, left, top, w, h, pictureDc, 0, 0, info.bmWidth, info.bmHeight, SRCPAINT);
    } else {
        drawn = BitBlt(dc, left, top, info.bmWidth, info.bmHeight, maskDc, 0, 0, SRCAND) &&
                BitBlt(dc, left, top, info.bmWidth, info.bmHeight, pictureDc, 0, 0, SRCPAINT);
    }
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
    if (!drawn) {
        OnGdiFailure();
    }
    // The bitmaps are deselected before the mask and the contexts are deleted, which also leaves
    // the caller's bitmap free to be selected elsewhere.
    SelectObject(pictureDc, oldPicture);
    SelectObject(maskDc, oldMask);
    DeleteObject(mask);
    DeleteDC(maskDc);
    DeleteDC(pictureDc);
}

// Returns null when the file cannot be loaded as a bitmap. The caller owns the returned handle and
// must free it with DeleteObject.
HBITMAP LoadBitmapFromFile(const std::string& path) {
    return static_cast<HBITMAP>(LoadImageW(nullptr, TextToWide(path).c_str(), IMAGE_BITMAP, 0, 0,
                                           LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}

} // namespace Tavrik
