#include "game/FormMain.h"
#include "resources/resource.h"
#include "toolkit/Accessible.h"
#include "toolkit/LateBinding.h"
#include "toolkit/MessageLoop.h"

#include <string>

namespace {

// The program takes no typed text, only keys: without an input method its
// keys reach the table as they are, and its first window is made without the
// system's default IME window, a few milliseconds of every start. Looked up
// at run time: the input method library comes with user32 anyway.
void TurnOffInputMethod() {
    using DisableIme = BOOL(WINAPI*)(DWORD);
    const auto disable =
        Tavrik::CallOf<DisableIme>(GetModuleHandleW(L"imm32.dll"), "ImmDisableIME");
    if (disable != nullptr) {
        disable(static_cast<DWORD>(-1));
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    TurnOffInputMethod();
    // Screen readers in other processes reach the table's objects through COM.
    const Tavrik::ComApartment apartment;
    const std::string title = std::string(CARVELLA_NAME) + " " + CARVELLA_COPYRIGHT;
    auto* form = new MyGame::FormMain(instance, title);
    // Without its window (no display to show it on) no message would ever
    // come: the program ends at once and says so in its exit code.
    const bool shown = form->HasWindow();
    if (shown) {
        Tavrik::RunMessageLoop(form);
    }
    delete form;
    return shown ? 0 : 1;
}
