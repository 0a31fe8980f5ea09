// Keyboard focus on the table's owner-drawn buttons, read from the pixels of
// a real paint of their windows.
#include "test_form_main_fixture.h"

using namespace GameTest;

namespace {

constexpr COLORREF Grey = 0xDCDCDC;

class ButtonFocus : public TableTest {
protected:
    // Paints the button now and counts the pixels that are not its grey face
    // along the lines where the focus rectangle lies, 3 pixels inside the frame.
    int MarkedPixels(Tavrik::GUIElement* button) {
        RedrawWindow(button->handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = GetDC(button->handle);
        RECT client{};
        GetClientRect(button->handle, &client);
        const int right = client.right - 4;
        const int bottom = client.bottom - 4;
        int marked = 0;
        for (int x = 3; x <= right; ++x) {
            marked += GetPixel(dc, x, 3) != Grey;
            marked += GetPixel(dc, x, bottom) != Grey;
        }
        for (int y = 4; y < bottom; ++y) {
            marked += GetPixel(dc, 3, y) != Grey;
            marked += GetPixel(dc, right, y) != Grey;
        }
        // The face itself is grey: a pixel between the frame and the focus lines.
        EXPECT_EQ(GetPixel(dc, 2, client.bottom / 2), Grey);
        ReleaseDC(button->handle, dc);
        return marked;
    }
};

} // namespace

TEST_F(ButtonFocus, OnlyTheFocusedButtonDrawsTheFocusRectangle) {
    ASSERT_TRUE(IsWindowVisible(form->handle));
    // The dotted rectangle inverts every other pixel of its four lines: about
    // (94 + 32) of the 100 x 40 button's 252 pixels there.
    struct Case {
        Tavrik::GUIElement* focused;
        Tavrik::GUIElement* other;
    };
    const Case cases[] = {{form->buttonInfo, form->buttonChiudi},
                          {form->buttonChiudi, form->buttonInfo}};
    for (const Case& c : cases) {
        SCOPED_TRACE(WindowText(c.focused->handle));
        SetFocus(c.focused->handle);
        Pump();
        ASSERT_EQ(GetFocus(), c.focused->handle);
        const int focused = MarkedPixels(c.focused);
        EXPECT_GE(focused, 100);
        EXPECT_LE(focused, 152);
        EXPECT_EQ(MarkedPixels(c.other), 0);
    }
}
