/*
 * Slider wraps a track bar with two end labels for its minimum and maximum. They sit beside it, or
 * above and below it when it is vertical, and are attached as the track bar's buddies. The value
 * is kept inside the range. settledValue holds the last value reported, so NotifyChange informs
 * the change handler, the text callback and screen readers only when the position has really
 * moved. ScaleThumb keeps the thumb's length in 96-DPI units, and ApplyScale orders thumb, resize
 * and label attachment.
 */
#include "toolkit/Slider.h"

#include <cstdlib>

#include "toolkit/Accessible.h"
#include "toolkit/Label.h"
#include "toolkit/Scale.h"
#include "toolkit/TextServices.h"

namespace Tavrik {

namespace {

Label* MakeEndLabel(GUIElement* parent, int number) {
    Label* label = new Label(parent, Int64ToText(number));
    // Ten units per character: "8" is 10 wide.
    label->width = 10 * static_cast<int>(label->text.size());
    label->height = 30;
    return label;
}

// Takes an end label's size from its window, once it has one.
void RefreshSize(Label& label) {
    RECT r;
    if (label.created && label.handle && GetWindowRect(label.handle, &r)) {
        label.width = label.FromPixels(r.right - r.left);
        label.height = label.FromPixels(r.bottom - r.top);
    }
}

} // namespace

Slider::Slider(GUIElement* parent)
    : Child(parent), showLabels(true), minimum(1), maximum(8), value(1), minLabel(nullptr),
      maxLabel(nullptr), vertical(false), changeHandler(nullptr), settledValue(1), thumbLength(0) {
    type = "slider";
    // The labels are siblings of the slider under its parent. The slider owns them and creates
    // them in Create.
    maxLabel = MakeEndLabel(parent, maximum);
    minLabel = MakeEndLabel(parent, minimum);
}

Slider::~Slider() {
    delete minLabel;
    delete maxLabel;
}

DWORD Slider::Style() const {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS;
    if (!enabled)
        style |= WS_DISABLED;
    if (vertical)
        style |= TBS_VERT;
    return style;
}

int Slider::Clamp(int candidate) const {
    if (candidate < minimum)
        return minimum;
    if (candidate > maximum)
        return maximum;
    return candidate;
}

void Slider::Create() {
    if (created)
        return;
    id = NextElementId();
    // The track bar class must be registered by common controls before the window is made.
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    MakeControlWindow(*this, TRACKBAR_CLASSW, Style(), 0);
    Subclass();
    created = true;
    if (handle) {
        SendMessageW(handle, TBM_SETRANGE, TRUE, MAKELPARAM(minimum, maximum));
        // Page size and tick spacing are a tenth of the range. From 1 to 8 that is 0, so the track
        // bar keeps its own defaults.
        int step = std::abs(maximum - minimum) / 10;
        if (step > 0) {
            SendMessageW(handle, TBM_SETPAGESIZE, 0, step);
            SendMessageW(handle, TBM_SETTICFREQ, step, 0);
        }
    }
    // A value set before creation is clamped now and taken as settled, so it is never reported as
    // a change.
    value = Clamp(value);
    settledValue = value;
    if (handle)
        SendMessageW(handle, TBM_SETPOS, TRUE, value);
    ScaleThumb();
    // The labels are placed before their windows exist, so they are created in place; RefreshSize
    // does nothing yet.
    PlaceLabels();
    minLabel->Create();
    maxLabel->Create();
    // Attaching needs the labels' windows, so it comes after their Create.
    AttachLabels();
    ShowLabels();
    ApplyFont();
}

void Slider::PlaceLabels() {
    RefreshSize(*minLabel);
    RefreshSize(*maxLabel);
    if (vertical) {
        minLabel->MoveTo(x, y - minLabel->height - 5);
        maxLabel->MoveTo(x, y + height + 5);
    } else {
        minLabel->MoveTo(x - minLabel->width - 5, y);
        maxLabel->MoveTo(x + width + 5, y);
    }
}

void Slider::ShowLabels() {
    if (showLabels) {
        minLabel->Show();
        maxLabel->Show();
    } else {
        minLabel->Hide();
        maxLabel->Hide();
    }
}

void Slider::SetShowLabels(bool on) {
    showLabels = on;
    if (created)
        ShowLabels();
}

// Reads the live position from the track bar and caches it.
int Slider::GetValue() {
    if (created && handle)
        value = static_cast<int>(SendMessageW(handle, TBM_GETPOS, 0, 0));
    return value;
}

void Slider::SetValue(int newValue) {
    value = Clamp(newValue);
    // A value set in code becomes the settled one, so NotifyChange does not report it later.
    settledValue = value;
    if (created && handle)
        SendMessageW(handle, TBM_SETPOS, TRUE, value);
}

void Slider::NotifyChange() {
    int current = GetValue();
    // Repeated notifications at the same position, such as at the end of a drag, report nothing.
    if (current == settledValue)
        return;
    settledValue = current;
    if (changeHandler)
        changeHandler(this, current);
    if (onTextChanged)
        onTextChanged(this);
    // A reader on the slider speaks the value the owner has settled now.
    if (HasWindow())
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, handle, OBJID_CLIENT, CHILDID_SELF);
}

void Slider::OnTrackEnd() {
    NotifyChange();
}

bool Slider::OnDescribe(AccessibleDescription& description) {
    description.role = ROLE_SYSTEM_SLIDER;
    description.value = Int64ToWideText(GetValue());
    if (onDescribe)
        onDescribe(this, description);
    return true;
}

void Slider::ApplyScale() {
    // The thumb's length first: the track bar works out its channel from it
    // when it is resized, and centres its end labels on that channel.
    ScaleThumb();
    Child::ApplyScale();
    AttachLabels();
}

void Slider::AttachLabels() {
    if (!HasWindow())
        return;
    SendMessageW(handle, TBM_SETBUDDY, TRUE, reinterpret_cast<LPARAM>(minLabel->handle));
    SendMessageW(handle, TBM_SETBUDDY, FALSE, reinterpret_cast<LPARAM>(maxLabel->handle));
}

void Slider::ScaleThumb() {
    if (!HasWindow())
        return;
    const LONG style = GetWindowLongW(handle, GWL_STYLE);
    // The first reading is kept and taken as 96-DPI units for every later DPI.
    if (thumbLength == 0)
        thumbLength = static_cast<int>(SendMessageW(handle, TBM_GETTHUMBLENGTH, 0, 0));
    // At 96 DPI the track bar keeps a thumb of its own making.
    if (Dpi() == BaseDpi && (style & TBS_FIXEDLENGTH) == 0)
        return;
    // The track bar takes a thumb length only with a fixed-length style.
    SetWindowLongW(handle, GWL_STYLE, style | TBS_FIXEDLENGTH);
    SendMessageW(handle, TBM_SETTHUMBLENGTH, ToPixels(thumbLength), 0);
}

} // namespace Tavrik
