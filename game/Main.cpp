#include "game/FormMain.h"
#include "resources/resource.h"
#include "toolkit/MessageLoop.h"

#include <string>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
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
