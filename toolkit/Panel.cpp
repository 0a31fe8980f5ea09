/*
 * PanelChildren is a container window with a window class registered for each panel. Its
 * background comes from its back colour, and its messages pass through WindowProcedure. It colours
 * its child controls and sets the range of its scroll bars. CellControl paints its own line of
 * text, an optional marker and an optional bitmap. It uses the element's font, or one built from
 * its own settings and kept until they change. The destructor destroys the window before
 * unregistering its class.
 */
#include "toolkit/Panel.h"

#include "toolkit/Accessible.h"
#include "toolkit/Drawing.h"
#include "toolkit/SystemColors.h"
#include "toolkit/TextServices.h"
#include "toolkit/WindowProcedure.h"

namespace Tavrik {

PanelChildren::PanelChildren(GUIElement* parentElement)
    : Child(parentElement), border(false), flat(false), verticalScroll(false),
      horizontalScroll(false), scrollMin(0), scrollMax(100), tabStop(true), controlBrush(nullptr),
      controlTextColor(NoColor), controlBackColor(NoColor), floating(false) {
    type = "panel";
}

PanelChildren::~PanelChildren() {
    // The window and its class (with its background brush) go with the panel.
    if (handle != nullptr && !destroyed && IsWindow(handle)) {
        DestroyWindow(handle);
    }
    if (!className.empty()) {
        // This comes after DestroyWindow because Windows does not unregister a class that still
        // has windows.
        UnregisterClassW(className.c_str(), windowClass.hInstance);
    }
    if (controlBrush != nullptr) {
        DeleteObject(controlBrush);
    }
}

void PanelChildren::Create() {
    if (created) {
        return;
    }
    // The class name takes the element counter's value from before this panel's id is drawn.
    const int classNumber = CurrentElementId();
    id = NextElementId();
    className = L"PanelChildren" + Int64ToWideText(classNumber);
    HINSTANCE parentInstance = parent != nullptr ? parent->instance : nullptr;

    windowClass = WNDCLASSW();
    windowClass.style = CS_DBLCLKS;
    windowClass.hInstance = parentInstance;
    // With no back colour the class uses the system button-face brush; otherwise it gets a new
    // solid brush.
    windowClass.hbrBackground =
        backColor == NoColor ? SystemColorClassBrush(COLOR_BTNFACE) : CreateSolidBrush(backColor);
    windowClass.lpfnWndProc = &WindowProcedure;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className.c_str();
    // If registration fails, a brush made here is deleted at once; the system brush is never
    // deleted.
    if (RegisterClassW(&windowClass) == 0 && backColor != NoColor) {
        DeleteObject(windowClass.hbrBackground);
    }

    // A floating panel gets a modal frame and no parent or control id. Without WS_VISIBLE it is
    // not shown here.
    DWORD style = floating ? DS_MODALFRAME : WS_CHILD | WS_VISIBLE;
    if (tabStop) {
        style |= WS_TABSTOP;
    }
    if (!enabled) {
        style |= WS_DISABLED;
    }
    if (border) {
        style |= WS_BORDER;
    }
    if (horizontalScroll) {
        style |= WS_HSCROLL;
    }
    if (verticalScroll) {
        style |= WS_VSCROLL;
    }
    DWORD extendedStyle = floating ? WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW : 0;
    // A flat panel keeps the thin WS_BORDER line without the sunken client edge.
    if (border && !flat) {
        extendedStyle |= WS_EX_CLIENTEDGE;
    }
    HWND owner = !floating && parent != nullptr ? parent->handle : nullptr;
    HMENU controlId = floating ? nullptr : reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
    const WindowCreation creation(this);
    handle = CreateWindowExW(extendedStyle, className.c_str(), text.c_str(), style, ToPixels(x),
                             ToPixels(y), ToPixels(width), ToPixels(height), owner, controlId,
                             nullptr, nullptr);
    // Only child panels are shown and painted at once.
    if (!floating && handle != nullptr) {
        ShowWindow(handle, SW_SHOW);
        UpdateWindow(handle);
    }
    created = true;
    if (onCreate != nullptr) {
        onCreate(this, handle);
    }
    // A range stored before the window existed is applied now.
    SetScrollRange(scrollMin, scrollMax);
    ApplyFont();
}

// Answers a child control's colour message. The previous brush is deleted and a new one made, so
// at most one control brush exists at a time.
LRESULT PanelChildren::OnControlColor(HDC dc) {
    if (controlBrush != nullptr) {
        DeleteObject(controlBrush);
        controlBrush = nullptr;
    }
    if (font != nullptr) {
        SelectObject(dc, font->GetHandle());
    }
    // In high contrast the controls take the panel's own system colours.
    const bool contrast = HighContrast();
    // The controls' own back colour wins over the panel's, and high contrast overrides both.
    COLORREF back = controlBackColor != NoColor ? controlBackColor : backColor;
    if (contrast) {
        back = ShownBackColor();
    }
    HBRUSH brush;
    if (back != NoColor) {
        SetBkColor(dc, back);
        brush = controlBrush = CreateSolidBrush(back);
    } else {
        // The system brush is not stored in controlBrush, so it is never deleted.
        brush = GetSysColorBrush(COLOR_BTNFACE);
    }
    // Without high contrast and with no text colour set, the DC's text colour is left as it is.
    const COLORREF ink = contrast ? GetSysColor(contrastText) : controlTextColor;
    if (ink != NoColor) {
        SetTextColor(dc, ink);
    }
    return reinterpret_cast<LRESULT>(brush);
}

// Always stores the range so Create can apply it later. The page is a tenth of the range: 0 to 100
// gives 10, and a range under 10 gives 0. Both bars get the same range.
void PanelChildren::SetScrollRange(int minimum, int maximum) {
    scrollMin = minimum;
    scrollMax = maximum;
    if (!created || handle == nullptr) {
        return;
    }
    SCROLLINFO range = SCROLLINFO();
    range.cbSize = sizeof(range);
    range.fMask = SIF_RANGE | SIF_PAGE;
    range.nMin = minimum;
    range.nMax = maximum;
    range.nPage = static_cast<UINT>((maximum - minimum) / 10);
    if (verticalScroll) {
        SetScrollInfo(handle, SB_VERT, &range, TRUE);
    }
    if (horizontalScroll) {
        SetScrollInfo(handle, SB_HORZ, &range, TRUE);
    }
}

CellControl::CellControl(GUIElement* parentElement)
    : PanelChildren(parentElement), image(nullptr), imageAlign(1), imageWidth(0), imageHeight(0),
      marker(false), bold(false), underline(false), italic(false), faceName("Tahoma"), fontSize(14),
      textAlign(AlignCenter), textColor(0), ownFont(nullptr) {
    // Cells are not tab stops unless their owner sets one.
    tabStop = false;
}

CellControl::~CellControl() {
    delete ownFont;
}

Font* CellControl::OwnFont() {
    const std::wstring face = TextToWide(faceName);
    // A change to any one setting replaces the cached font.
    if (ownFont != nullptr &&
        (ownFont->faceName != face || ownFont->height != fontSize || ownFont->bold != bold ||
         ownFont->italic != italic || ownFont->underline != underline)) {
        delete ownFont;
        ownFont = nullptr;
    }
    if (ownFont == nullptr) {
        ownFont = new Font(faceName, fontSize);
        ownFont->bold = bold;
        ownFont->italic = italic;
        ownFont->underline = underline;
    }
    return ownFont;
}

void CellControl::SetText(const std::wstring& value) {
    PanelChildren::SetText(value);
    if (created && handle != nullptr) {
        // TRUE erases the background, so shorter text leaves no trace of the old text.
        InvalidateRect(handle, nullptr, TRUE);
    }
}

void CellControl::SetText(const std::string& value) {
    SetText(TextToWide(value));
}

void CellControl::OnPaint() {
    RECT client;
    if (created && handle != nullptr && GetClientRect(handle, &client)) {
        const int w = client.right - client.left;
        const int h = client.bottom - client.top;
        Drawing drawing(this);
        drawing.BeginPaint();
        if (backPainted) {
            drawing.FillRect(0, 0, w, h, ShownBackColor());
        }
        const COLORREF ink = HighContrast() ? GetSysColor(contrastText) : textColor;
        // The own font is built only when the element has no font of its own.
        Font* textFont = font != nullptr ? font : OwnFont();
        // The font takes the cell's DPI before it is measured, so the line height is in pixels.
        textFont->SetDpi(Dpi());
        const int lineHeight = drawing.GetTextHeight(textFont);
        if (!text.empty()) {
            // Centres one line vertically: a client height of 40 with a 16-pixel line gives a top
            // of 12.
            const int top = (client.bottom - lineHeight - client.top) / 2;
            drawing.DrawText(0, top, client.bottom - top, text, ink, textFont, textAlign, w);
        }
        if (marker) {
            // The marker is a star in a square one line high, in the bottom-right corner.
            drawing.DrawText(client.right - lineHeight, client.bottom - lineHeight, lineHeight,
                             std::wstring(L"*"), ink, textFont, AlignCenter, lineHeight);
        }
        if (image != nullptr) {
            const int pictureWidth = ToPixels(imageWidth);
            const int pictureHeight = ToPixels(imageHeight);
            const int top = (client.bottom - pictureHeight - client.top) / 2;
            int left = ToPixels(3);
            // imageAlign 1 puts the picture at the right, 2 centres it, and any other value puts
            // it at the left, 3 units from the edge.
            if (imageAlign == 1) {
                left = client.right - pictureWidth - ToPixels(3);
            } else if (imageAlign == 2) {
                left = (client.right - pictureWidth - client.left) / 2;
            }
            drawing.DrawBitmap(left, top, pictureWidth, pictureHeight, image);
        }
        drawing.EndPaint();
    }
    // The owner's paint callback runs even when the cell drew nothing.
    if (onPaint != nullptr) {
        onPaint(this);
    }
}

bool CellControl::OnDescribe(AccessibleDescription& description) {
    description.name = text;
    description.role = ROLE_SYSTEM_STATICTEXT;
    description.state = STATE_SYSTEM_READONLY;
    if (onDescribe != nullptr) {
        onDescribe(this, description);
    }
    return true;
}

} // namespace Tavrik
