/*
 * Builds a Win32 edit control from the box's option fields. Style turns the flags into window
 * style bits, and Create makes and subclasses the window once, then applies the length limit and
 * the font. Each setter stores its flag and calls ApplyOptions, which rewrites the style of a live
 * window. A setter called before Create only stores the flag, which Create then reads through
 * Style.
 */
#include "toolkit/TextBox.h"

#include "toolkit/Label.h"
#include "toolkit/TextServices.h"

namespace Tavrik {

TextBox::TextBox(GUIElement* parent, const std::string& caption)
    : Child(parent), maxLength(-1), multiline(false), horizontalScroll(false),
      verticalScroll(false), readOnly(false), numbersOnly(false), password(false), lowercase(false),
      uppercase(false), alignRight(false), alignCenter(false), border(true), wordWrap(false) {
    type = "textbox";
    text = TextToWide(caption);
    width = 80;
    height = 30;
}

DWORD TextBox::Style() const {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    if (!enabled)
        style |= WS_DISABLED;
    if (horizontalScroll)
        style |= WS_HSCROLL;
    if (verticalScroll)
        style |= WS_VSCROLL;
    if (numbersOnly)
        style |= ES_NUMBER;
    if (border)
        style |= WS_BORDER;
    // A multiline box with word wrap leaves out ES_AUTOHSCROLL, so its lines wrap at the right
    // edge instead of scrolling sideways.
    if (multiline) {
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        if (!wordWrap)
            style |= ES_AUTOHSCROLL;
    } else {
        style |= ES_AUTOHSCROLL;
    }
    if (readOnly)
        style |= ES_READONLY;
    // When both case flags are set, uppercase wins.
    if (uppercase)
        style |= ES_UPPERCASE;
    else if (lowercase)
        style |= ES_LOWERCASE;
    // When both alignment flags are set, right alignment wins over centring.
    if (alignRight)
        style |= ES_RIGHT;
    else if (alignCenter)
        style |= ES_CENTER;
    return style;
}

DWORD TextBox::ExtendedStyle() const {
    return border ? WS_EX_CLIENTEDGE : 0;
}

void TextBox::Create() {
    if (created)
        return;
    id = NextElementId();
    MakeControlWindow(*this, L"edit", Style(), ExtendedStyle());
    Subclass();
    created = true;
    // A maxLength of -1 sends no limit, so the edit control keeps its default limit.
    if (maxLength != -1 && handle)
        SendMessageW(handle, EM_LIMITTEXT, maxLength, 0);
    ApplyFont();
}

void TextBox::ApplyOptions() {
    if (!created || !handle)
        return;
    // The options leave the box shown or hidden as it is.
    const DWORD shown = static_cast<DWORD>(GetWindowLongW(handle, GWL_STYLE)) & WS_VISIBLE;
    // A result of 0 is taken as failure, and the messages below are then skipped.
    if (SetWindowLongW(handle, GWL_STYLE, (Style() & ~WS_VISIBLE) | shown) == 0)
        return;
    // Read-only and the password character are set by message; the password character is '*', and
    // 0 turns masking off.
    SendMessageW(handle, EM_SETREADONLY, readOnly, 0);
    SendMessageW(handle, EM_SETPASSWORDCHAR, password ? L'*' : 0, 0);
    // SWP_FRAMECHANGED makes the window redraw its frame, so changes to the border and scroll bars
    // show at once.
    SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void TextBox::SetMultiline(bool on) {
    multiline = on;
    ApplyOptions();
}

void TextBox::SetHorizontalScroll(bool on) {
    horizontalScroll = on;
    ApplyOptions();
}

void TextBox::SetVerticalScroll(bool on) {
    verticalScroll = on;
    ApplyOptions();
}

void TextBox::SetReadOnly(bool on) {
    readOnly = on;
    ApplyOptions();
}

void TextBox::SetNumbersOnly(bool on) {
    numbersOnly = on;
    ApplyOptions();
}

void TextBox::SetPassword(bool on) {
    password = on;
    ApplyOptions();
}

void TextBox::SetLowercase(bool on) {
    lowercase = on;
    ApplyOptions();
}

void TextBox::SetUppercase(bool on) {
    uppercase = on;
    ApplyOptions();
}

void TextBox::SetAlignRight(bool on) {
    alignRight = on;
    ApplyOptions();
}

void TextBox::SetAlignCenter(bool on) {
    alignCenter = on;
    ApplyOptions();
}

void TextBox::SetBorder(bool on) {
    border = on;
    ApplyOptions();
}

void TextBox::SetWordWrap(bool on) {
    wordWrap = on;
    ApplyOptions();
}

} // namespace Tavrik
