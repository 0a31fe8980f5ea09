/*
 * Makes a push button from the system's Button window class. Its style follows enabled and
 * ownerDraw, and Create builds the window once, then subclasses it and applies the font.
 * DrawPicture draws the bitmap for the current enabled state near the item's left edge and returns
 * where the caption should begin.
 */
#include "toolkit/Button.h"

#include "toolkit/Drawing.h"
#include "toolkit/Label.h"
#include "toolkit/TextServices.h"

namespace Tavrik {

Button::Button(GUIElement* parent, const std::string& caption)
    : Child(parent), ownerDraw(false), bitmapEnabled(nullptr), bitmapDisabled(nullptr) {
    type = "button";
    text = TextToWide(caption);
    width = 80;
    height = 30;
}

DWORD Button::Style() const {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    if (!enabled)
        style |= WS_DISABLED;
    if (ownerDraw)
        style |= BS_OWNERDRAW;
    return style;
}

// A second call returns at once, so the window and its id are made only once.
void Button::Create() {
    if (created)
        return;
    id = NextElementId();
    MakeControlWindow(*this, L"Button", Style(), 0);
    Subclass();
    created = true;
    ApplyFont();
}

// With no bitmap for the current state it draws nothing and returns 0. Otherwise it returns the x
// just past the bitmap plus a scaled gap of 8 for the caption.
int Button::DrawPicture(Drawing& drawing, const RECT& item, bool) {
    HBITMAP picture = enabled ? bitmapEnabled : bitmapDisabled;
    if (!picture)
        return 0;
    BITMAP info = {};
    GetObjectW(picture, sizeof(info), &info);
    int top = (item.bottom - item.top - info.bmHeight) / 2;
    drawing.DrawBitmap(item.left + ToPixels(5), top, info.bmWidth, info.bmHeight, picture);
    return item.left + info.bmWidth + ToPixels(8);
}

} // namespace Tavrik
