// Elements: the base of every window-backed object of the toolkit, the
// element registry and the process-wide id counter.
#pragma once

#include "toolkit/Win32.h"

#include <string>
#include <vector>

namespace Tavrik {

class Font;
class Drawing;
class GUIElement;
class Child;
struct AccessibleDescription;

// A colour field holding this value has no colour of its own.
constexpr COLORREF NoColor = static_cast<COLORREF>(-1);

using CreateCallback = void (*)(GUIElement* element, HWND handle);
using MouseButtonCallback = int (*)(GUIElement* element, HWND handle, int x, int y);
using KeyCallback = int (*)(GUIElement* element, int key);
using CharCallback = bool (*)(GUIElement* element, int character);
using EventCallback = int (*)(GUIElement* element);
using NotifyCallback = void (*)(GUIElement* element);
using QueryCallback = bool (*)(GUIElement* element);
using MouseMoveCallback = void (*)(GUIElement* element, int x, int y);
using CommandHandler = void (*)(GUIElement* element);
using DescribeCallback = void (*)(Child* element, AccessibleDescription& description);

// Every callback field of an element, in declaration order: X(type, name).
// The one list both declares the fields and clears them, so that no callback
// is left out of either.
#define TAVRIK_ELEMENT_CALLBACKS(X)                                                                \
    X(CreateCallback, onCreate)                                                                    \
    X(MouseButtonCallback, onLeftButtonUp)                                                         \
    X(MouseButtonCallback, onLeftButtonDown)                                                       \
    X(MouseButtonCallback, onLeftDoubleClick)                                                      \
    X(MouseButtonCallback, onRightButtonUp)                                                        \
    X(MouseButtonCallback, onRightButtonDown)                                                      \
    X(MouseButtonCallback, onRightDoubleClick)                                                     \
    X(KeyCallback, onKeyUp)                                                                        \
    X(KeyCallback, onKeyDown)                                                                      \
    X(CharCallback, onChar)                                                                        \
    X(EventCallback, onMove)                                                                       \
    X(EventCallback, onResize)                                                                     \
    X(NotifyCallback, onPaint)                                                                     \
    X(QueryCallback, onCloseQuery)                                                                 \
    X(NotifyCallback, onDestroy)                                                                   \
    X(EventCallback, onGotFocus)                                                                   \
    X(NotifyCallback, onLostFocus)                                                                 \
    X(EventCallback, onActivate)                                                                   \
    X(EventCallback, onDeactivate)                                                                 \
    X(EventCallback, onTextChanged)                                                                \
    X(MouseMoveCallback, onMouseMove)                                                              \
    X(NotifyCallback, onMouseHover)                                                                \
    X(NotifyCallback, onMouseLeave)

class GUIElement {
public:
    explicit GUIElement(HINSTANCE instance);
    GUIElement(const GUIElement&) = delete;
    GUIElement& operator=(const GUIElement&) = delete;

    virtual void SetBackColor(COLORREF colour);
    virtual void SetEnabled(bool value);
    virtual void SetText(const std::wstring& value);
    virtual void SetText(const std::string& value);
    virtual int OnLeftButtonUp(int x, int y);
    virtual int OnLeftButtonDown(int x, int y);
    virtual int OnLeftDoubleClick(int x, int y);
    virtual int OnRightButtonUp(int x, int y);
    virtual int OnRightButtonDown(int x, int y);
    virtual int OnRightDoubleClick(int x, int y);
    virtual int OnKeyUp(int key);
    virtual int OnKeyDown(int key);
    virtual bool OnChar(int character);
    virtual void OnMouseMove(int x, int y);
    virtual void OnMouseHover();
    virtual void OnMouseLeave();
    virtual void Focus();
    virtual int OnMove();
    virtual int OnResize();
    virtual void OnPaint();
    virtual LRESULT OnControlColor(HDC dc);
    virtual bool OnCloseQuery();
    virtual void OnDestroy();
    virtual int OnGotFocus();
    virtual void OnLostFocus();
    virtual int OnActivate();
    virtual int OnDeactivate();
    virtual void OnCreate(HWND window);
    virtual void Refresh();
    virtual bool GetWaitCursor();
    virtual bool GetHandCursor();
    virtual void SetWaitCursor(bool value);
    virtual void SetHandCursor(bool value);
    virtual void OnShow();
    virtual void OnItemNotify(int kind, std::vector<int> numbers, std::vector<std::string> texts);
    virtual void Create() = 0;
    // Puts the control's window where its fields say at the DPI of its form,
    // with its font at that DPI; forms and windowless elements have nothing to do.
    virtual void ApplyScale();

    // Leaves the registry; never destroys the window of a control.
    virtual ~GUIElement();

    // Creates the window when needed, then shows it without activating it.
    void Show();
    // Hides the window; an element without a window is left as it is.
    void Hide();
    // The window text (refreshing `text`), or the stored text without a window.
    std::wstring GetText();
    std::string GetNarrowText();
    // Top-left corner in the parent's client coordinates (screen for forms).
    POINT GetPosition();
    int GetClientWidth();
    // Moves the window to (left, top) of its parent, keeping its size.
    void MoveTo(int left, int top);
    // Puts the window just above `sibling` in the z-order, which Tab follows.
    void PlaceAbove(GUIElement* sibling);

    // The DPI the element is drawn at: its form's (the outermost parent's).
    int Dpi() const;
    // A 96-DPI figure in this element's pixels, and back.
    int ToPixels(int value) const;
    int FromPixels(int value) const;

    // The element is created and its window was made.
    bool HasWindow() const;
    // The background colour shown: `backColor`, or while high contrast is on
    // the system colour `contrastBack`.
    COLORREF ShownBackColor() const;

    // For controls wrapping a standard window: routes the window to the
    // toolkit's window procedure, keeping the system's in `oldWindowProc`;
    // in high contrast the control draws without its visual style.
    void Subclass();
    // Sends `font` to the window (WM_SETFONT with redraw) when both exist.
    void ApplyFont();
    // Clears every callback: no event reaches the code that stored them.
    void DisconnectCallbacks();

    bool visible;
    bool keyPreview;
    bool destroyed;
    bool waitCursor;
    bool handCursor;
    HWND handle;
    HINSTANCE instance;
    WNDCLASSW windowClass;
    Font* font;
    // Of a form: the DPI its controls are laid out at. Controls use their form's.
    int dpi = 96;
    // A form's position and size are its window's in pixels; a control's are
    // in 96-DPI units of its form's client area.
    int width;
    int height;
    int x;
    int y;
    bool created;
    COLORREF backColor;
    // The system colours (COLOR_ indices) that stand for the element's own
    // while high contrast is on: its background, and the text of a cell or
    // of a panel's controls. A dialog's colours unless the owner chooses.
    int contrastBack;
    int contrastText;
    std::wstring text;
    std::wstring focusText;
    bool backPainted;
    bool enabled;
    int id;
    std::string type;
    GUIElement* parent;
    WNDPROC oldWindowProc;
    bool createNotified;
#define TAVRIK_DECLARE_CALLBACK(Type, name) Type name = nullptr;
    TAVRIK_ELEMENT_CALLBACKS(TAVRIK_DECLARE_CALLBACK)
#undef TAVRIK_DECLARE_CALLBACK
};

// Base of every control placed inside a form or a panel.
class Child : public GUIElement {
public:
    explicit Child(GUIElement* parentElement);

    // The window procedure reaches the control kinds through these, whatever
    // their classes; each kind overrides the one that concerns it, the others
    // do nothing.
    // A timer: WM_TIMER arrived with this element's id ("timer" elements).
    virtual void OnTimerTick();
    // A slider: the user finished moving the thumb, TB_ENDTRACK ("slider").
    virtual void OnTrackEnd();
    // A menu item: chosen from the menu, just before its command handler runs;
    // a checkable item flips its check mark here ("submenu").
    virtual void OnMenuChoice();
    // An owner-drawn button: draws its picture and returns the x offset at
    // which its caption starts; 0 without a picture ("button").
    virtual int DrawPicture(Drawing& drawing, const RECT& item, bool pressed);
    // A screen reader asks what the control is (toolkit/Accessible.h): true
    // when the control answers with an object of its own, described here;
    // false leaves it to the system's object, which reads the window text.
    // Each kind fills in its role and text, then `onDescribe` may say more.
    virtual bool OnDescribe(AccessibleDescription& description);

    // Set by the owner to name the control the way the table means it.
    DescribeCallback onDescribe = nullptr;
};

// Second base of the elements that carry a command (buttons, menu items).
class CommandElement {
public:
    CommandElement();
    virtual ~CommandElement();

    CommandHandler commandHandler;
};

// The registry: every element from construction to destruction, in
// construction order. It owns nothing.
void RegisterElement(GUIElement* element);
void UnregisterElement(GUIElement* element);
// Every registered element, in construction order.
const std::vector<GUIElement*>& RegisteredElements();
// The last registered element with this handle; when none has it, the element
// whose window is being created, for a window of that element's class while
// its handle is still null; else null (always null for a null handle).
GUIElement* FindElementByHandle(HWND window);

// Marks an element's window as being created for as long as it lives, so that
// the messages the window receives inside CreateWindowExW reach the element.
class WindowCreation {
public:
    explicit WindowCreation(GUIElement* element);
    ~WindowCreation();
    WindowCreation(const WindowCreation&) = delete;
    WindowCreation& operator=(const WindowCreation&) = delete;

private:
    GUIElement* outer;
};
// The first registered element with this id, or null.
GUIElement* FindElementById(int id);
// The first registered menu item ("submenu" command element) with this id.
Child* FindSubMenuById(int id);

// The process-wide id counter: its current value (0 before any window), and
// the next id, which increments it.
int CurrentElementId();
int NextElementId();

} // namespace Tavrik
