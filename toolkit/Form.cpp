/*
 * Form implements top-level windows on top of GUIElement. Create registers a window class for each
 * form, named from the current element id and carrying the form's background brush and icon. It
 * then makes the window hidden, loads icons sized for the form's DPI and shows it. Sizes are held
 * in 96-DPI units and converted at the form's `dpi`, while the frame is measured at the monitor's
 * DPI. ApplyDpi joins these steps: it picks a DPI that fits the work area, rescales the form's
 * elements, rebuilds the client area and keeps the window on screen. The destructor frees the
 * owned icons, accelerator table and class only after the window is gone.
 */
#include "toolkit/Form.h"

#include "toolkit/Scale.h"
#include "toolkit/SystemColors.h"
#include "toolkit/TextServices.h"
#include "toolkit/WindowProcedure.h"
#include "toolkit/WorkArea.h"

#include <algorithm>

namespace Tavrik {

// Delegates with `isDialog` false, so WindowStyle builds the captioned style instead of the dialog
// one.
Form::Form(HINSTANCE instance) : Form(instance, false) {}

Form::Form(HINSTANCE instance, bool isDialog)
    : GUIElement(instance), modalChild(nullptr), ownerWindow(nullptr), topMost(true),
      minimizeBox(true), maximizeBox(true), titleBar(true), dialog(isDialog), modalFrame(false),
      icon(nullptr), bigIcon(nullptr), iconId(0), activationFocus(nullptr), accelerators(nullptr),
      drawnInHighContrast(false) {
    type = "form";
    // Starts at the system DPI; ApplyDpi, or a derived constructor before Create, replaces it.
    dpi = SystemDpi();
}

Form::~Form() {
    // A derived form is gone by now, and its callbacks lead to it: the window
    // closes without them.
    DisconnectCallbacks();
    Destroy();
    // The icon is freed once no window shows it, and the class (with its
    // background brush) once no window uses it.
    if (icon != nullptr) {
        DestroyIcon(icon);
    }
    if (bigIcon != nullptr) {
        DestroyIcon(bigIcon);
    }
    // The name is only set in Create, so an empty name means no class was ever registered by this
    // form.
    if (!className.empty()) {
        UnregisterClassW(className.c_str(), instance);
    }
    if (accelerators != nullptr) {
        DestroyAcceleratorTable(accelerators);
    }
}

void Form::SetAccelerators(const std::vector<ACCEL>& keys) {
    if (accelerators != nullptr) {
        DestroyAcceleratorTable(accelerators);
        accelerators = nullptr;
    }
    if (!keys.empty()) {
        // CreateAcceleratorTableW takes a non-const pointer, so the const input is copied first;
        // an empty `keys` leaves `accelerators` null.
        std::vector<ACCEL> table = keys;
        accelerators = CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
    }
}

void Form::OnAccelerator(int) {}

void Form::FocusControl(GUIElement* control) {
    if (control == nullptr || !control->HasWindow() || !HasWindow()) {
        return;
    }
    if (HoldsFocus()) {
        control->Focus();
    } else {
        // Only the last request before the form is activated is kept, because each call overwrites
        // `activationFocus`.
        activationFocus = control->handle;
    }
}

bool Form::HoldsFocus() const {
    HWND focus = GetFocus();
    // IsChild is true for descendants at any depth, so a control inside a panel also counts.
    return focus != nullptr && (focus == handle || IsChild(handle, focus));
}

void Form::Destroy() {
    // `created` is cleared first so a later Create builds a fresh window; the checks avoid
    // destroying a window that is already gone.
    created = false;
    if (handle != nullptr && !destroyed && IsWindow(handle)) {
        DestroyWindow(handle);
    }
}

void Form::Create() {
    if (created) {
        return;
    }
    const std::wstring title = text;
    drawnInHighContrast = ReadHighContrast();
    // The class number comes from CurrentElementId before the form's own id is taken; for example
    // 7 gives the class name "Window7".
    const int classNumber = CurrentElementId();
    id = NextElementId();
    className = L"Window" + Int64ToWideText(classNumber);

    windowClass = WNDCLASSW();
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    windowClass.hInstance = instance;
    // NoColor uses a shared system brush; any other colour gets a new solid brush that the
    // registered class then owns.
    windowClass.hbrBackground =
        backColor == NoColor ? SystemColorClassBrush(COLOR_BTNFACE) : CreateSolidBrush(backColor);
    windowClass.lpfnWndProc = &WindowProcedure;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = iconId != 0 ? LoadIconW(instance, MAKEINTRESOURCEW(iconId))
                                    : LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.lpszClassName = className.c_str();
    // If registration fails, the brush made above belongs to nobody, so it is deleted here; the
    // shared system brush is never deleted.
    if (RegisterClassW(&windowClass) == 0 && backColor != NoColor) {
        DeleteObject(windowClass.hbrBackground);
    }

    const WindowCreation creation(this);
    // Made hidden and shown below, once it has its icons: its caption is
    // drawn once, with them, not again for each icon.
    HWND window = CreateWindowExW(WindowExStyle(), className.c_str(), title.c_str(),
                                  WindowStyle() & ~static_cast<DWORD>(WS_VISIBLE), x, y, width,
                                  height, ownerWindow, nullptr, instance, nullptr);
    handle = window;
    // The first form that gets a window becomes the main window; later forms leave it as it is.
    if (window != nullptr && MainWindow() == nullptr) {
        RecordMainWindow(window);
    }
    OnCreate(window);
    if (window != nullptr) {
        LoadIcons();
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
    }
    created = true;
    ApplyFont();
}

void Form::SetClientSize(int clientWidth, int clientHeight) {
    if (!created || handle == nullptr) {
        return;
    }
    RECT outer;
    RECT client;
    GetWindowRect(handle, &outer);
    GetClientRect(handle, &client);
    const int frameWidth =
        std::max(0, static_cast<int>((outer.right - outer.left) - (client.right - client.left)));
    const int frameHeight =
        std::max(0, static_cast<int>((outer.bottom - outer.top) - (client.bottom - client.top)));
    GetPosition();
    const int pixelWidth = ToPixels(clientWidth);
    const int pixelHeight = ToPixels(clientHeight);
    // Example: outer 616x339 with client 600x300 gives a frame of 16x39, so a request of 500x250
    // that ToPixels leaves unchanged stores 516x289.
    width = pixelWidth + frameWidth;
    height = pixelHeight + frameHeight;
    // The fields are updated even when no move is needed, so they always match the window.
    if (client.right - client.left == pixelWidth && client.bottom - client.top == pixelHeight) {
        return;
    }
    SetWindowPos(handle, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOMOVE);
    Refresh();
}

SIZE Form::OuterSizeFor(int clientWidth, int clientHeight, bool withMenu) const {
    // The system draws the frame at the DPI of the window's monitor, whatever
    // the scale of what is inside.
    const int frameDpi = HasWindow() ? WindowDpi(handle) : SystemDpi();
    return OuterSizeAt(clientWidth, clientHeight, withMenu, dpi, frameDpi);
}

SIZE Form::OuterSizeAt(int clientWidth, int clientHeight, bool withMenu, int clientDpi,
                       int frameDpi) const {
    // The client part is scaled at `clientDpi` and OuterRectAt adds the frame for this style at
    // `frameDpi`, so the two scales stay independent.
    const RECT client = {0, 0, ToDpi(clientWidth, clientDpi), ToDpi(clientHeight, clientDpi)};
    const RECT frame = OuterRectAt(client, WindowStyle(), withMenu, WindowExStyle(), frameDpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

int Form::FittingDpi(int wantedDpi, int clientWidth, int clientHeight, bool withMenu) const {
    const RECT area = HasWindow() ? WorkAreaOf(handle) : WorkAreaAt({x, y, x + width, y + height});
    // Steps down one DPI at a time while the frame stays at `wantedDpi`; for example, a client
    // area that fits only from 130 down returns 130. A `wantedDpi` at or below BaseDpi skips the
    // loop, and if no candidate fits, BaseDpi is returned without being checked.
    for (int candidate = wantedDpi; candidate > BaseDpi; --candidate) {
        const SIZE outer = OuterSizeAt(clientWidth, clientHeight, withMenu, candidate, wantedDpi);
        if (outer.cx <= area.right - area.left && outer.cy <= area.bottom - area.top) {
            return candidate;
        }
    }
    return BaseDpi;
}

void Form::KeepInsideWorkArea() {
    // Without a window, only the stored position moves; the size is never changed here.
    if (!HasWindow()) {
        const RECT kept =
            KeptInside({x, y, x + width, y + height}, WorkAreaAt({x, y, x + width, y + height}));
        x = kept.left;
        y = kept.top;
        return;
    }
    RECT frame;
    GetWindowRect(handle, &frame);
    const RECT kept = KeptInside(frame, WorkAreaOf(handle));
    // The window is moved only when its position differs, and never resized.
    if (kept.left != frame.left || kept.top != frame.top) {
        SetWindowPos(handle, nullptr, kept.left, kept.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    x = kept.left;
    y = kept.top;
}

DWORD Form::WindowStyle() const {
    DWORD style;
    // Dialogs have no thick frame, so the user cannot resize them; a form without a title bar
    // becomes a bare popup.
    if (dialog) {
        style = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX;
        if (modalFrame) {
            style |= DS_MODALFRAME;
        }
    } else if (titleBar) {
        style = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX;
        if (minimizeBox) {
            style |= WS_MINIMIZEBOX;
        }
        if (maximizeBox) {
            style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
        }
    } else {
        style = WS_POPUP;
    }
    // These clears apply to every kind of form, so a false flag always removes its box even if a
    // branch above added it.
    if (!maximizeBox) {
        style &= ~static_cast<DWORD>(WS_MAXIMIZEBOX);
    }
    if (!minimizeBox) {
        style &= ~static_cast<DWORD>(WS_MINIMIZEBOX);
    }
    if (!enabled) {
        style |= WS_DISABLED;
    }
    return style;
}

DWORD Form::WindowExStyle() const {
    if (!dialog) {
        return 0;
    }
    // Plain forms get no extended style. Dialogs get the modal-frame border and a tool-window
    // caption, which keeps them off the taskbar, and stay above other windows when `topMost`.
    return WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW | (topMost ? WS_EX_TOPMOST : 0);
}

void Form::CenterOnScreen() {
    const bool hasWindow = HasWindow();
    // With a window, its real outer size replaces the stored one before centring.
    if (hasWindow) {
        RECT outer;
        if (GetWindowRect(handle, &outer)) {
            width = outer.right - outer.left;
            height = outer.bottom - outer.top;
        }
    }
    const RECT area = WorkAreaOf(hasWindow ? handle : ownerWindow);
    // Integer halves: a work area 0 to 1920 wide and a width of 600 give x = 660.
    x = area.left + (area.right - area.left - width) / 2;
    y = area.top + (area.bottom - area.top - height) / 2;
    if (hasWindow) {
        SetWindowPos(handle, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOSIZE);
        Refresh();
    }
}

void Form::SetIcon(int resourceId) {
    iconId = resourceId;
    // Before Create, only the id is stored; Create loads the icons once the window exists.
    if (created) {
        LoadIcons();
    }
}

void Form::LoadIcons() {
    if (handle == nullptr || iconId == 0) {
        return;
    }
    // Icons of the form's own, not the shared ones LoadIconW hands out, so
    // that they can be freed; each drawn at the size asked for, not stretched
    // from another.
    struct Kind {
        WPARAM which;
        int widthMetric;
        int heightMetric;
        HICON* owned;
    };
    const Kind kinds[] = {{ICON_SMALL, SM_CXSMICON, SM_CYSMICON, &icon},
                          {ICON_BIG, SM_CXICON, SM_CYICON, &bigIcon}};
    for (const Kind& kind : kinds) {
        HICON loaded = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconId), IMAGE_ICON,
                                                     SystemMetricAt(kind.widthMetric, dpi),
                                                     SystemMetricAt(kind.heightMetric, dpi), 0));
        // A size that fails to load keeps the earlier icon of that kind.
        if (loaded == nullptr) {
            continue;
        }
        // The new icon is handed to the window before the old one is freed, so the window never
        // refers to a destroyed icon.
        SendMessageW(handle, WM_SETICON, kind.which, reinterpret_cast<LPARAM>(loaded));
        if (*kind.owned != nullptr) {
            DestroyIcon(*kind.owned);
        }
        *kind.owned = loaded;
    }
}

void Form::ApplyDpi(int newDpi, const RECT* suggested) {
    if (!created || handle == nullptr || newDpi <= 0) {
        return;
    }
    RECT client = {};
    GetClientRect(handle, &client);
    // The client size is read in 96-DPI units at the old `dpi`, before `dpi` changes, so
    // SetClientSize can rebuild the same logical area at the new scale.
    const int clientWidth = FromPixels(client.right - client.left);
    const int clientHeight = FromPixels(client.bottom - client.top);
    // The suggested rectangle is applied first, so FittingDpi measures the work area of the
    // monitor the window now sits on.
    if (suggested != nullptr) {
        SetWindowPos(handle, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // On the monitor the window is on now.
    dpi = FittingDpi(newDpi, clientWidth, clientHeight, GetMenu(handle) != nullptr);
    // Last made first: a track bar made before its end labels places them
    // beside itself at their new sizes when it moves.
    const std::vector<GUIElement*> elements = RegisteredElements();
    for (auto at = elements.rbegin(); at != elements.rend(); ++at) {
        GUIElement* element = *at;
        // The registry holds the elements of every form; only live windows whose top-level
        // ancestor is this form are rescaled.
        if (element != this && element->HasWindow() && IsWindow(element->handle) &&
            GetAncestor(element->handle, GA_ROOT) == handle) {
            element->ApplyScale();
        }
    }
    // The font is applied and the client area refitted before the window is kept on screen,
    // because the refitted window can reach past the work area.
    ApplyFont();
    SetClientSize(clientWidth, clientHeight);
    KeepInsideWorkArea();
    LoadIcons();
    RedrawWindow(handle, nullptr, nullptr,
                 RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

namespace {

BOOL CALLBACK PassColorChange(HWND child, LPARAM) {
    SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
    // Returning TRUE keeps EnumChildWindows going through every descendant.
    return TRUE;
}

} // namespace

void Form::FollowSystemColors(bool coloursChanged) {
    const bool contrast = ReadHighContrast();
    // Returns at once when the high-contrast state matches the last drawing and no colours
    // changed.
    if (!created || handle == nullptr || (contrast == drawnInHighContrast && !coloursChanged)) {
        return;
    }
    // Common controls keep copies of the system's colours; only top-level
    // windows hear of a change.
    if (coloursChanged) {
        EnumChildWindows(handle, PassColorChange, 0);
    }
    if (contrast != drawnInHighContrast) {
        drawnInHighContrast = contrast;
        for (GUIElement* element : RegisteredElements()) {
            if (element->oldWindowProc != nullptr && element->HasWindow() &&
                IsWindow(element->handle) && GetAncestor(element->handle, GA_ROOT) == handle) {
                // Visual styles are turned off in high contrast and on again otherwise, only for
                // elements that have an `oldWindowProc`.
                UseVisualStyle(element->handle, !contrast);
            }
        }
    }
    // RDW_UPDATENOW paints before returning instead of waiting for WM_PAINT.
    RedrawWindow(handle, nullptr, nullptr,
                 RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

} // namespace Tavrik
