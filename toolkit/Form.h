// Top-level windows, each with a window class of its own.
#pragma once

#include "toolkit/GUIElement.h"
#include "toolkit/MessageLoop.h"

#include <string>
#include <vector>

namespace Tavrik {

class Form : public GUIElement {
public:
    // A plain form.
    explicit Form(HINSTANCE instance);
    // A dialog form when `isDialog` is true.
    Form(HINSTANCE instance, bool isDialog);
    // Disconnects the callbacks, then destroys the window without asking.
    ~Form() override;

    void Create() override;
    // Makes the client area exactly this size; nothing without a window. A
    // window that already has that client area is not touched.
    void SetClientSize(int clientWidth, int clientHeight);
    // The window size that gives this client area with the form's frame and,
    // when `withMenu`, a one-row menu bar.
    SIZE OuterSizeFor(int clientWidth, int clientHeight, bool withMenu) const;
    void CenterOnScreen();
    // Destroys the window, and with it the windows of the controls, without
    // a close query; the elements stay. A derived form's destructor calls it
    // before deleting the controls and fonts that those windows draw with.
    void Destroy();
    // Icon resource of the program's module as the window's small icon.
    void SetIcon(int resourceId);
    // Gives the keyboard focus to a control of the form at once when the
    // focus is in the form, else when the form is next activated: a window
    // that is not the active one does not take the focus from it.
    void FocusControl(GUIElement* control);

    Form* modalChild;
    // The window that owns this form's window (it stays above its owner and
    // minimises with it); null for a window of its own.
    HWND ownerWindow;
    bool topMost;
    bool minimizeBox;
    bool maximizeBox;
    bool titleBar;
    bool dialog;
    bool modalFrame;
    std::vector<HotKey> hotKeys;
    HICON icon;
    int iconId;
    // The window inside the form that gets the focus back when the form is
    // activated again: the one that had it when the form lost the activation.
    HWND activationFocus;

private:
    DWORD WindowStyle() const;
    DWORD WindowExStyle() const;

    std::wstring className;
};

} // namespace Tavrik
