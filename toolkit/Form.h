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
    // Makes the client area exactly this size (96-DPI units, at the form's
    // DPI); nothing without a window. A window that already has that client
    // area is not touched.
    void SetClientSize(int clientWidth, int clientHeight);
    // The window size in pixels that gives this client area (96-DPI units,
    // at the form's DPI) with the form's frame at its monitor's DPI and, when
    // `withMenu`, a one-row menu bar.
    SIZE OuterSizeFor(int clientWidth, int clientHeight, bool withMenu) const;
    // `wantedDpi` (the DPI of the monitor, at which the system draws the
    // frame, caption and menu bar), or the largest DPI below it at which this
    // client area (96-DPI units) with that frame still fits the work area of
    // the form's monitor (before the window exists: where it will be made);
    // never below 96.
    int FittingDpi(int wantedDpi, int clientWidth, int clientHeight, bool withMenu) const;
    // Moves the form by as little as it takes to lie inside the work area of
    // its monitor: the window, or before it exists the place it will be made at.
    void KeepInsideWorkArea();
    // Centres the form in the work area of its monitor, or before its window
    // exists in that of its owner's (the primary monitor's without either).
    void CenterOnScreen();
    // Destroys the window, and with it the windows of the controls, without
    // a close query; the elements stay. A derived form's destructor calls it
    // before deleting the controls and fonts that those windows draw with.
    void Destroy();
    // Gives the keyboard focus to a control of the form at once when the
    // focus is in the form, else when the form is next activated: a window
    // that is not the active one does not take the focus from it.
    void FocusControl(GUIElement* control);
    // The keyboard focus is on the form or on one of its controls.
    bool HoldsFocus() const;
    // Icon resource of the program's module as the window's small and large
    // icon, each at the size the form's DPI asks for; set before `Create`,
    // the window has them before it shows.
    void SetIcon(int resourceId);
    // Lays the form out again at `newDpi`, or at the largest DPI below it at
    // which it fits the work area of its monitor: every control, font and
    // picture, the client area and the icons, the window then kept inside the
    // work area; `suggested`, when given, is the window rectangle to take
    // first (WM_DPICHANGED: the window moved to a screen of another DPI).
    void ApplyDpi(int newDpi, const RECT* suggested);
    // Keys that stand for commands while the focus is in the form (the
    // message loop translates them): a menu item's id runs that item, any
    // other id reaches `OnAccelerator`. Replaces the form's earlier table.
    void SetAccelerators(const std::vector<ACCEL>& keys);
    // An accelerator whose command is no menu item's.
    virtual void OnAccelerator(int command);
    // The system's colours or settings changed: reads high contrast again
    // and, when the colours changed or high contrast was turned on or off,
    // passes that on to the form's controls and repaints the form at once.
    void FollowSystemColors(bool coloursChanged);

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
    // The small and the large icon the form owns.
    HICON icon;
    HICON bigIcon;
    int iconId;
    // The window inside the form that gets the focus back when the form is
    // activated again: the one that had it when the form lost the activation.
    HWND activationFocus;
    // The form's accelerator table, which it owns; null without one.
    HACCEL accelerators;
    // The form's windows were last drawn in high contrast.
    bool drawnInHighContrast;

private:
    // The icons of `iconId` at the form's DPI, sent to the window.
    void LoadIcons();
    SIZE OuterSizeAt(int clientWidth, int clientHeight, bool withMenu, int clientDpi,
                     int frameDpi) const;
    DWORD WindowStyle() const;
    DWORD WindowExStyle() const;

    std::wstring className;
};

// The form of type `Kind` an element belongs to: the element itself, or the
// nearest `Kind` among the parents of a control (a control may sit inside a
// panel); null when there is none.
template <class Kind> Kind* EnclosingForm(GUIElement* element) {
    for (GUIElement* e = element; e != nullptr; e = e->parent) {
        if (auto* form = dynamic_cast<Kind*>(e)) {
            return form;
        }
        if (dynamic_cast<Child*>(e) == nullptr) {
            return nullptr;
        }
    }
    return nullptr;
}

} // namespace Tavrik
