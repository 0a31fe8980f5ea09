/*
 * Implements the base element and the process-wide element registry. Each element adds itself to
 * the registry on construction and leaves it on destruction. Window messages find their element by
 * handle, or by id for commands and menu items. While a window is being made, WindowCreation marks
 * its element, so messages that arrive before the handle is stored can still be matched by the
 * window's class name. Most event methods forward to an optional callback field and return a
 * default when it is null. A control's geometry is kept in 96-DPI units and converted with the DPI
 * of its outermost parent.
 */
#include "toolkit/GUIElement.h"

#include "toolkit/Accessible.h"
#include "toolkit/Drawing.h"
#include "toolkit/Scale.h"
#include "toolkit/SystemColors.h"
#include "toolkit/TextServices.h"
#include "toolkit/WindowProcedure.h"

#include <algorithm>
#include <cwchar>

namespace Tavrik {

namespace {

std::vector<GUIElement*>& Registry() {
    // As a function-local static, the vector is built on first use, so an element constructed
    // during static initialisation still finds it.
    static std::vector<GUIElement*> elements;
    return elements;
}

// NextElementId pre-increments this, so the first id handed out is 1.
int idCounter = 0;

// The element whose window is being created; creations nest (a form builds
// its controls while its own window is being created).
GUIElement* elementBeingCreated = nullptr;

// An element without a class name never matches. GetClassNameW truncates names longer than the
// 256-character buffer.
bool IsOfOwnClass(HWND window, const GUIElement& element) {
    const wchar_t* own = element.windowClass.lpszClassName;
    wchar_t name[256];
    return own != nullptr && GetClassNameW(window, name, 256) > 0 && wcscmp(name, own) == 0;
}

} // namespace

// The previous marked element is saved here and put back by the destructor. When a control
// finishes being created inside its form's creation, the mark returns to the form.
WindowCreation::WindowCreation(GUIElement* element) : outer(elementBeingCreated) {
    elementBeingCreated = element;
}

WindowCreation::~WindowCreation() {
    elementBeingCreated = outer;
}

void RegisterElement(GUIElement* element) {
    Registry().push_back(element);
}

const std::vector<GUIElement*>& RegisteredElements() {
    return Registry();
}

void UnregisterElement(GUIElement* element) {
    std::vector<GUIElement*>& elements = Registry();
    // The erase-remove idiom drops every occurrence of the element, not just the first.
    elements.erase(std::remove(elements.begin(), elements.end(), element), elements.end());
}

GUIElement* FindElementByHandle(HWND window) {
    if (window == nullptr) {
        return nullptr;
    }
    GUIElement* found = nullptr;
    // The loop keeps the last element with this handle, not the first.
    for (GUIElement* element : Registry()) {
        if (element->handle == window) {
            found = element;
        }
    }
    // The fallback applies only to an element whose handle is still null. Messages sent inside
    // CreateWindowExW, before it returns the handle, then reach the element being created. An
    // element that already has a window never claims other windows this way.
    if (found == nullptr && elementBeingCreated != nullptr &&
        elementBeingCreated->handle == nullptr && IsOfOwnClass(window, *elementBeingCreated)) {
        found = elementBeingCreated;
    }
    return found;
}

GUIElement* FindElementById(int id) {
    // Elements never given an id keep 0, so asking for id 0 returns the first such element.
    for (GUIElement* element : Registry()) {
        if (element->id == id) {
            return element;
        }
    }
    return nullptr;
}

Child* FindSubMenuById(int id) {
    for (GUIElement* element : Registry()) {
        // Both the "submenu" type and the CommandElement base must hold. The result is null if the
        // element is not also a Child.
        if (element->id == id && element->type == "submenu" &&
            dynamic_cast<CommandElement*>(element) != nullptr) {
            return dynamic_cast<Child*>(element);
        }
    }
    return nullptr;
}

int CurrentElementId() {
    return idCounter;
}

int NextElementId() {
    return ++idCounter;
}

GUIElement::GUIElement(HINSTANCE instance)
    : visible(true), keyPreview(false), destroyed(false), waitCursor(false), handCursor(false),
      handle(nullptr), instance(instance), windowClass(), font(nullptr), width(100), height(50),
      x(100), y(100), created(false), backColor(NoColor), contrastBack(COLOR_BTNFACE),
      contrastText(COLOR_BTNTEXT), backPainted(false), enabled(true), id(0), parent(nullptr),
      oldWindowProc(nullptr), createNotified(false) {
    // The element registers itself before any derived constructor has run.
    RegisterElement(this);
}

GUIElement::~GUIElement() {
    // A control window that outlives its element goes back to its own procedure.
    if (oldWindowProc != nullptr && handle != nullptr && IsWindow(handle) &&
        GetWindowLongPtrW(handle, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&WindowProcedure)) {
        SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oldWindowProc));
    }
    // This keeps FindElementByHandle's fallback from returning a destroyed element.
    if (elementBeingCreated == this) {
        elementBeingCreated = nullptr;
    }
    ForgetRecords(this);
    UnregisterElement(this);
}

void GUIElement::SetBackColor(COLORREF colour) {
    backColor = colour;
    if (!HasWindow()) {
        return;
    }
    // After invalidating, BeginPaint fills the whole client area with the shown colour. It does
    // this by drawing an empty string with ETO_OPAQUE.
    InvalidateRect(handle, nullptr, FALSE);
    RECT client;
    GetClientRect(handle, &client);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle, &paint);
    SetBkColor(dc, ShownBackColor());
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, L"", 0, nullptr);
    EndPaint(handle, &paint);
    // From now on OnPaint repeats this fill on every paint.
    backPainted = true;
}

void GUIElement::SetEnabled(bool value) {
    enabled = value;
    if (HasWindow()) {
        EnableWindow(handle, value ? TRUE : FALSE);
    }
}

void GUIElement::SetText(const std::wstring& value) {
    text = value;
    if (HasWindow()) {
        SetWindowTextW(handle, text.c_str());
    }
}

void GUIElement::SetText(const std::string& value) {
    SetText(TextToWide(value));
}

int GUIElement::OnLeftButtonUp(int x, int y) {
    // Each mouse and key handler returns 0 when no callback is set.
    return onLeftButtonUp != nullptr ? onLeftButtonUp(this, handle, x, y) : 0;
}

int GUIElement::OnLeftButtonDown(int x, int y) {
    return onLeftButtonDown != nullptr ? onLeftButtonDown(this, handle, x, y) : 0;
}

int GUIElement::OnLeftDoubleClick(int x, int y) {
    return onLeftDoubleClick != nullptr ? onLeftDoubleClick(this, handle, x, y) : 0;
}

int GUIElement::OnRightButtonUp(int x, int y) {
    return onRightButtonUp != nullptr ? onRightButtonUp(this, handle, x, y) : 0;
}

int GUIElement::OnRightButtonDown(int x, int y) {
    return onRightButtonDown != nullptr ? onRightButtonDown(this, handle, x, y) : 0;
}

int GUIElement::OnRightDoubleClick(int x, int y) {
    return onRightDoubleClick != nullptr ? onRightDoubleClick(this, handle, x, y) : 0;
}

int GUIElement::OnKeyUp(int key) {
    return onKeyUp != nullptr ? onKeyUp(this, key) : 0;
}

int GUIElement::OnKeyDown(int key) {
    return onKeyDown != nullptr ? onKeyDown(this, key) : 0;
}

bool GUIElement::OnChar(int character) {
    return onChar != nullptr ? onChar(this, character) : true;
}

void GUIElement::OnMouseMove(int x, int y) {
    if (onMouseMove != nullptr) {
        onMouseMove(this, x, y);
    }
}

void GUIElement::OnMouseHover() {
    if (onMouseHover != nullptr) {
        onMouseHover(this);
    }
}

void GUIElement::OnMouseLeave() {
    if (onMouseLeave != nullptr) {
        onMouseLeave(this);
    }
}

void GUIElement::Focus() {
    if (HasWindow()) {
        SetFocus(handle);
    }
}

int GUIElement::OnMove() {
    // x and y are refreshed from the window first, so the callback sees the new position.
    GetPosition();
    return onMove != nullptr ? onMove(this) : 0;
}

int GUIElement::OnResize() {
    return onResize != nullptr ? onResize(this) : 0;
}

void GUIElement::OnPaint() {
    if (backPainted) {
        SetBackColor(backColor);
    }
    if (onPaint != nullptr) {
        onPaint(this);
    }
}

LRESULT GUIElement::OnControlColor(HDC) {
    return 0;
}

bool GUIElement::OnCloseQuery() {
    return onCloseQuery != nullptr ? onCloseQuery(this) : true;
}

// The destroyed flag is set only after onDestroy, so the callback still sees a live element.
void GUIElement::OnDestroy() {
    if (onDestroy != nullptr) {
        onDestroy(this);
    }
    destroyed = true;
}

int GUIElement::OnGotFocus() {
    // The text on gaining focus is kept, so OnLostFocus can tell whether it changed.
    focusText = GetText();
    return onGotFocus != nullptr ? onGotFocus(this) : 0;
}

void GUIElement::OnLostFocus() {
    if (onLostFocus != nullptr) {
        onLostFocus(this);
    }
    // onTextChanged runs after onLostFocus, and only when the text differs. For example, "abc"
    // edited to "abd" fires it, while "abc" changed and then restored does not.
    if (GetText() != focusText && onTextChanged != nullptr) {
        onTextChanged(this);
    }
}

int GUIElement::OnActivate() {
    return onActivate != nullptr ? onActivate(this) : 0;
}

int GUIElement::OnDeactivate() {
    return onDeactivate != nullptr ? onDeactivate(this) : 0;
}

void GUIElement::OnCreate(HWND window) {
    // A handle already stored, for example from CreateWindowExW, is kept.
    if (handle == nullptr) {
        handle = window;
    }
    // createNotified makes onCreate run at most once per element.
    if (!createNotified && onCreate != nullptr) {
        onCreate(this, window);
    }
    createNotified = true;
}

void GUIElement::Refresh() {
    if (HasWindow()) {
        RedrawWindow(handle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
}

bool GUIElement::GetWaitCursor() {
    return waitCursor;
}

bool GUIElement::GetHandCursor() {
    return handCursor;
}

void GUIElement::SetWaitCursor(bool value) {
    waitCursor = value;
}

void GUIElement::SetHandCursor(bool value) {
    handCursor = value;
}

void GUIElement::OnShow() {}

void GUIElement::OnItemNotify(int, std::vector<int>, std::vector<std::string>) {}

// A missing window is created here. SW_SHOWNA shows it without activating it, and visible is set
// even if creation made no handle.
void GUIElement::Show() {
    if (!created) {
        Create();
    }
    if (handle != nullptr) {
        ShowWindow(handle, SW_SHOWNA);
    }
    visible = true;
}

void GUIElement::Hide() {
    if (!created) {
        return;
    }
    if (handle != nullptr) {
        ShowWindow(handle, SW_HIDE);
    }
    visible = false;
}

std::wstring GUIElement::GetText() {
    if (HasWindow()) {
        int length = GetWindowTextLengthW(handle);
        if (length <= 0) {
            text.clear();
        } else {
            // One extra character makes room for the terminating NUL. If GetWindowTextW copies
            // nothing, the stored text is kept.
            std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
            int copied = GetWindowTextW(handle, buffer.data(), length + 1);
            if (copied != 0) {
                text.assign(buffer.data(), static_cast<size_t>(copied));
            }
        }
    }
    return text;
}

std::string GUIElement::GetNarrowText() {
    return WideToText(GetText());
}

POINT GUIElement::GetPosition() {
    if (HasWindow()) {
        RECT bounds;
        if (GetWindowRect(handle, &bounds)) {
            POINT corner = {bounds.left, bounds.top};
            // A control's corner is converted to its parent's client pixels, then to 96-DPI units.
            // At 144 DPI, 30 pixels become 20 units. A form keeps screen pixels.
            if (parent != nullptr) {
                ScreenToClient(parent->handle, &corner);
                corner = {FromPixels(corner.x), FromPixels(corner.y)};
            }
            x = corner.x;
            y = corner.y;
        }
    }
    return POINT{x, y};
}

int GUIElement::GetClientWidth() {
    if (HasWindow()) {
        RECT client;
        if (GetClientRect(handle, &client)) {
            // Only a parented element converts its width to 96-DPI units. A form keeps pixels.
            width = parent != nullptr ? FromPixels(client.right - client.left)
                                      : client.right - client.left;
        }
    }
    return width;
}

void GUIElement::MoveTo(int left, int top) {
    x = left;
    y = top;
    if (HasWindow()) {
        // The fields keep 96-DPI units, and the window receives pixels.
        SetWindowPos(handle, nullptr, ToPixels(left), ToPixels(top), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Refresh();
    }
}

void GUIElement::PlaceAbove(GUIElement* sibling) {
    if (!HasWindow() || sibling == nullptr || !sibling->HasWindow()) {
        return;
    }
    // SetWindowPos places a window just after its insert-after window. Inserting after the window
    // directly above the sibling therefore lands this window directly above the sibling. HWND_TOP
    // covers a sibling that is already first.
    HWND above = GetWindow(sibling->handle, GW_HWNDPREV);
    if (above == handle) {
        return;
    }
    SetWindowPos(handle, above != nullptr ? above : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

int GUIElement::Dpi() const {
    // Only the outermost parent's dpi counts. A control's own dpi field is never read here.
    const GUIElement* outermost = this;
    while (outermost->parent != nullptr) {
        outermost = outermost->parent;
    }
    return outermost->dpi;
}

int GUIElement::ToPixels(int value) const {
    return ToDpi(value, Dpi());
}

int GUIElement::FromPixels(int value) const {
    return FromDpi(value, Dpi());
}

void GUIElement::ApplyScale() {
    // A form has no parent and so is skipped. Its window is sized in pixels already.
    if (parent == nullptr || !HasWindow() || !IsWindow(handle)) {
        return;
    }
    SetWindowPos(handle, nullptr, ToPixels(x), ToPixels(y), ToPixels(width), ToPixels(height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyFont();
}

bool GUIElement::HasWindow() const {
    return created && handle != nullptr;
}

COLORREF GUIElement::ShownBackColor() const {
    return HighContrast() ? GetSysColor(contrastBack) : backColor;
}

void GUIElement::Subclass() {
    if (handle == nullptr) {
        return;
    }
    // SetWindowLongPtrW returns the previous procedure, which the destructor restores later.
    oldWindowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProcedure)));
    if (HighContrast()) {
        UseVisualStyle(handle, false);
    }
}

void GUIElement::ApplyFont() {
    if (font != nullptr && handle != nullptr) {
        font->SetDpi(Dpi());
        SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font->GetHandle()), TRUE);
    }
}

void GUIElement::DisconnectCallbacks() {
// The list expands to one null assignment per callback field. Child's onDescribe and
// commandHandler are not in it and stay set.
#define TAVRIK_CLEAR_CALLBACK(Type, name) name = nullptr;
    TAVRIK_ELEMENT_CALLBACKS(TAVRIK_CLEAR_CALLBACK)
#undef TAVRIK_CLEAR_CALLBACK
}

Child::Child(GUIElement* parentElement) : GUIElement(nullptr) {
    parent = parentElement;
}

void Child::OnTimerTick() {}

void Child::OnTrackEnd() {}

void Child::OnMenuChoice() {}

bool Child::OnDescribe(AccessibleDescription& description) {
    if (onDescribe == nullptr) {
        return false;
    }
    // The name defaults to the element's text before the callback runs, so the callback may
    // replace it.
    description.name = text;
    onDescribe(this, description);
    return true;
}

int Child::DrawPicture(Drawing&, const RECT&, bool) {
    // Zero means the caption starts at the left edge, as for a button without a picture.
    return 0;
}

CommandElement::CommandElement() : commandHandler(nullptr) {}

CommandElement::~CommandElement() = default;

} // namespace Tavrik
