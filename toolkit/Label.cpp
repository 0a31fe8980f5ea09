/*
 * Label is a static text control whose style follows its border and alignment flags.
 * MakeControlWindow creates the window for any element from its text, its 96-DPI place and size in
 * pixels, its parent's window and its element id.
 */
#include "toolkit/Label.h"

#include "toolkit/TextServices.h"

namespace Tavrik {

Label::Label(GUIElement* parent, const std::string& caption)
    : Child(parent), border(false), alignRight(false), alignCenter(false) {
    type = "label";
    text = TextToWide(caption);
    width = 80;
    height = 30;
}

DWORD Label::Style() const {
    DWORD style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    if (!enabled)
        style |= WS_DISABLED;
    if (border)
        style |= WS_BORDER;
    // Right alignment wins when both alignment flags are set.
    if (alignRight)
        style |= SS_RIGHT;
    else if (alignCenter)
        style |= SS_CENTER;
    return style;
}

DWORD Label::ExtendedStyle() const {
    return border ? WS_EX_CLIENTEDGE : 0;
}

void Label::Create() {
    if (created)
        return;
    id = NextElementId();
    MakeControlWindow(*this, L"static", Style(), ExtendedStyle());
    Subclass();
    created = true;
    ApplyFont();
}

HWND MakeControlWindow(GUIElement& element, const wchar_t* windowClass, DWORD style,
                       DWORD extendedStyle) {
    // An element without a parent becomes a window with no parent.
    HWND parentWindow = element.parent ? element.parent->handle : nullptr;
    element.handle =
        CreateWindowExW(extendedStyle, windowClass, element.text.c_str(), style,
                        element.ToPixels(element.x), element.ToPixels(element.y),
                        element.ToPixels(element.width), element.ToPixels(element.height),
                        parentWindow, reinterpret_cast<HMENU>(element.id), nullptr, nullptr);
    // The handle is stored on the element even when it is null, that is, when creation failed.
    return element.handle;
}

} // namespace Tavrik
