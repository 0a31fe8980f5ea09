/*
 * Shows a long text in a modeless window owned by another form. The constructor copies the owner's
 * DPI and sets the onCreate and onChar trampolines. Create sizes the window from a fixed client
 * area and centres it over the owner. Form::Create then reaches InitializeLayout through onCreate,
 * which builds the heading, the read-only text box and the close button. Every control sends its
 * typed characters to OnCharTyped, so Esc works wherever the focus is. Esc and the button post
 * WM_CLOSE through OnButtonClick, while Open creates the window once and later only brings it
 * forward.
 */
#include "toolkit/FormText.h"

#include "toolkit/Button.h"
#include "toolkit/Drawing.h"
#include "toolkit/Label.h"
#include "toolkit/TextBox.h"
#include "toolkit/WorkArea.h"

namespace Tavrik {

namespace {

// The client area and the places in it, in 96-DPI units.
constexpr int ClientWidth = 560;
constexpr int ClientHeight = 420;
constexpr int Margin = 15;
constexpr int ButtonWidth = 100;
constexpr int ButtonHeight = 30;

// When EnclosingForm finds no FormText, the trampolines do nothing, and the character trampoline
// lets the character through.
FormText* WindowOf(GUIElement* element) {
    return EnclosingForm<FormText>(element);
}

void CreateTrampoline(GUIElement* element, HWND) {
    if (FormText* window = WindowOf(element)) {
        window->InitializeLayout();
    }
}

// A true result lets the character go on as usual (the default of GUIElement::OnChar), and false
// swallows it.
bool CharTrampoline(GUIElement* element, int character) {
    FormText* window = WindowOf(element);
    return window == nullptr || window->OnCharTyped(character);
}

void ButtonTrampoline(GUIElement* element) {
    if (FormText* window = WindowOf(element)) {
        window->OnButtonClick(element);
    }
}

// Positions are in 96-DPI units. Each placed control gets the character trampoline, so a key typed
// in any of them reaches the form's OnCharTyped.
void Place(GUIElement& element, int left, int top, int w, int h) {
    element.x = left;
    element.y = top;
    element.width = w;
    element.height = h;
    element.onChar = &CharTrampoline;
}

} // namespace

// With a null owner the form has no module instance and keeps the default DPI of 96. onCreate is
// the only path that runs InitializeLayout.
FormText::FormText(Form* owner)
    : Form(owner != nullptr ? owner->instance : nullptr), owner(owner), headingFont(nullptr),
      headingLabel(nullptr), textBox(nullptr), closeButton(nullptr) {
    font = new Font("Arial", 16);
    headingFont = new Font("Arial", 20);
    headingFont->bold = true;
    if (owner != nullptr) {
        dpi = owner->dpi;
    }
    minimizeBox = false;
    maximizeBox = false;
    onCreate = &CreateTrampoline;
    onChar = &CharTrampoline;
}

FormText::~FormText() {
    // The window goes first, so no message reaches the controls while their elements are being
    // deleted.
    Destroy();
    delete headingLabel;
    delete textBox;
    delete closeButton;
    delete headingFont;
    delete font;
    font = nullptr;
}

void FormText::Create() {
    if (created) {
        return;
    }
    const SIZE outer = OuterSizeFor(ClientWidth, ClientHeight, false);
    width = outer.cx;
    height = outer.cy;
    // This is set before Form::Create, and PlaceOverOwner reads it both before and after the
    // window exists.
    ownerWindow = owner != nullptr ? owner->handle : nullptr;
    // Before creation this only moves the x and y the window will be made at.
    PlaceOverOwner();
    Form::Create();
    // The frame the system draws may differ from the one reckoned at the
    // form's scale: the text keeps its room, and the window its place.
    SetClientSize(ClientWidth, ClientHeight);
    PlaceOverOwner();
}

// Before the window exists, the frame is reckoned from the fields. Afterwards it is the real
// window rectangle.
void FormText::PlaceOverOwner() {
    RECT frame = {x, y, x + width, y + height};
    if (HasWindow()) {
        GetWindowRect(handle, &frame);
    }
    RECT over = {};
    if (ownerWindow != nullptr && GetWindowRect(ownerWindow, &over)) {
        // The offset puts the frame's left edge at the owner's centre minus half the frame width.
        // For example, with an owner spanning 100 to 900 and a 600-wide frame at 0, the left edge
        // becomes (1000 - 600) / 2 = 200, so the centres match at 500.
        OffsetRect(&frame, (over.left + over.right - (frame.right - frame.left)) / 2 - frame.left,
                   (over.top + over.bottom - (frame.bottom - frame.top)) / 2 - frame.top);
    }
    frame = KeptInside(frame, WorkAreaOf(ownerWindow));
    x = frame.left;
    y = frame.top;
    if (HasWindow()) {
        // Only the position changes here. The size and the z-order stay as they are, and the
        // window is not activated.
        SetWindowPos(handle, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

LRESULT FormText::OnControlColor(HDC dc) {
    // The text reads as a page in the system's colours, not as a greyed field.
    if (textBox != nullptr && WindowFromDC(dc) == textBox->handle) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    return Form::OnControlColor(dc);
}

void FormText::InitializeLayout() {
    // With the constants, the column is 530 wide and the buttons start at 375. The text box then
    // spans 375 - 15 - 46 = 314 units.
    const int column = ClientWidth - 2 * Margin;
    const int textTop = 46;
    const int buttonTop = ClientHeight - Margin - ButtonHeight;

    // Made before the text, so that a screen reader names the text after it.
    headingLabel = new Label(this, "");
    Place(*headingLabel, Margin, 12, column, 28);
    headingLabel->text = heading;
    headingLabel->font = headingFont;
    headingLabel->Create();

    textBox = new TextBox(this, "");
    Place(*textBox, Margin, textTop, column, buttonTop - Margin - textTop);
    textBox->text = body;
    textBox->font = font;
    textBox->multiline = true;
    textBox->wordWrap = true;
    textBox->readOnly = true;
    textBox->verticalScroll = true;
    textBox->Create();

    closeButton = new Button(this, "Chiudi");
    Place(*closeButton, ClientWidth - Margin - ButtonWidth, buttonTop, ButtonWidth, ButtonHeight);
    closeButton->font = font;
    // OnButtonClick recognises this button by its id.
    closeButton->commandHandler = &ButtonTrampoline;
    closeButton->Create();
}

bool FormText::OnCharTyped(int character) {
    if (character == VK_ESCAPE) {
        // The window is closed through the button's path. False keeps Esc from going any further.
        OnButtonClick(closeButton);
        return false;
    }
    // Nothing to type into a text that is only read: no beep for these.
    return !(character == VK_TAB || character == VK_RETURN);
}

void FormText::OnButtonClick(GUIElement* element) {
    // The IsOpen check keeps a window that is already closed from being sent WM_CLOSE.
    if (element != nullptr && closeButton != nullptr && element->id == closeButton->id &&
        IsOpen()) {
        SendMessageW(handle, WM_CLOSE, 0, 0);
    }
}

void FormText::Open() {
    // The text box exists only after Create has run InitializeLayout, so the focus is set after
    // it.
    if (!created) {
        Create();
        textBox->Focus();
        return;
    }
    if (!IsOpen()) {
        return;
    }
    if (IsIconic(handle)) {
        ShowWindow(handle, SW_RESTORE);
    }
    SetForegroundWindow(handle);
    // The focus is moved only when HoldsFocus says the window does not already have it.
    if (!HoldsFocus()) {
        textBox->Focus();
    }
}

bool FormText::IsOpen() const {
    return HasWindow() && !destroyed;
}

std::wstring TextResource(HINSTANCE module, int resourceId) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resourceId), RT_RCDATA);
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const char* bytes =
        loaded != nullptr ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    const int size = found != nullptr ? static_cast<int>(SizeofResource(module, found)) : 0;
    if (bytes == nullptr || size <= 0) {
        return std::wstring();
    }
    // The resource is not NUL-terminated, so its byte count is passed. The first call measures the
    // UTF-16 length and the second fills the string.
    const int length = MultiByteToWideChar(CP_UTF8, 0, bytes, size, nullptr, 0);
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes, size, &text[0], length);
    return text;
}

} // namespace Tavrik
