#include "toolkit/SystemColors.h"

#include <uxtheme.h>

namespace Tavrik {

namespace {

bool highContrast = false;

} // namespace

bool HighContrast() {
    return highContrast;
}

bool ReadHighContrast() {
    HIGHCONTRASTW setting = {};
    setting.cbSize = sizeof(setting);
    highContrast = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(setting), &setting, 0) &&
                   (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
    return highContrast;
}

void UseVisualStyle(HWND control, bool use) {
    // A blank name matches no style; an empty one is refused under Wine.
    if (use) {
        SetWindowTheme(control, nullptr, nullptr);
    } else {
        SetWindowTheme(control, L" ", L" ");
    }
}

HBRUSH SystemColorClassBrush(int index) {
    return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(index + 1));
}

} // namespace Tavrik
