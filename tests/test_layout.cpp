// The table's layout does not depend on the client area the game window's
// frame and menu bar leave while the window is being created.
#include "support/ImportRedirect.h"
#include "test_form_main_fixture.h"

namespace {

using MyGame::FormMain;

decltype(&GetClientRect) systemGetClientRect = nullptr;
SIZE growth = {0, 0};

// A window not shown yet (being created) reports its client area changed by
// `growth`, as a menu bar of another height or another frame would leave it.
BOOL WINAPI ChangedClientRect(HWND window, RECT* client) {
    const BOOL answer = systemGetClientRect(window, client);
    if (answer && !IsWindowVisible(window) && (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) == 0) {
        client->right += growth.cx;
        client->bottom += growth.cy;
    }
    return answer;
}

TEST(TableLayout, ControlsKeepTheirPlacesWhateverTheClientAreaAtCreation) {
    ASSERT_TRUE(GameTest::onPrivateDesktop);
    const SIZE growths[] = {{0, 0}, {0, -19}, {0, 23}, {40, 0}};
    for (const SIZE& g : growths) {
        SCOPED_TRACE(testing::Message() << g.cx << " x " << g.cy);
        growth = g;
        systemGetClientRect = reinterpret_cast<decltype(&GetClientRect)>(RedirectImport(
            "user32.dll", "GetClientRect", reinterpret_cast<void*>(&ChangedClientRect)));
        ASSERT_NE(systemGetClientRect, nullptr);
        auto* form = new FormMain(GetModuleHandleW(nullptr), "Carvella");
        RedirectImport("user32.dll", "GetClientRect", reinterpret_cast<void*>(systemGetClientRect));
        GameTest::Pump();
        struct Place {
            const char* name;
            Tavrik::GUIElement* element;
            int x, y, w, h;
        } places[] = {
            {"GIOCA", form->buttonGioca, 512, 20, 100, 40},
            {"Info", form->buttonInfo, 512, 70, 100, 40},
            {"PASSO", form->buttonPasso, 105, 435, 100, 40},
            {"PUNTO", form->buttonPunto, 325, 435, 100, 40},
            {"slider", form->sliderBet, 435, 435, 100, 40},
            {"status", form->cellStatus, 60, 290, 520, 35},
            {"results", form->panelResults, 170, 110, 300, 300},
        };
        for (const Place& p : places) {
            SCOPED_TRACE(p.name);
            const POINT at = GameTest::PlaceOf(p.element->handle);
            const SIZE size = GameTest::SizeOf(p.element->handle);
            EXPECT_EQ(at.x, p.x);
            EXPECT_EQ(at.y, p.y);
            EXPECT_EQ(size.cx, p.w);
            EXPECT_EQ(size.cy, p.h);
        }
        RECT client{};
        GetClientRect(form->handle, &client);
        EXPECT_EQ(client.right, MyGame::TableWidth);
        EXPECT_EQ(client.bottom, MyGame::TableHeight);
        delete form;
        GameTest::Pump();
    }
}

} // namespace
