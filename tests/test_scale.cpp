// The table, the summary and the About box at the screen's scale: at start
// (the test prefix's DPI) and after a WM_DPICHANGED to each of the scales.
#include "game/FormMain.h"
#include "resources/resource.h"
#include "toolkit/Button.h"
#include "toolkit/Drawing.h"
#include "toolkit/FormAbout.h"
#include "toolkit/FormText.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/Slider.h"
#include "toolkit/Scale.h"
#include "toolkit/TextBox.h"
#include "toolkit/TextServices.h"
#include "toolkit/Timer.h"
#include "support/ImportRedirect.h"
#include "toolkit/WorkArea.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Tavrik::ToDpi;

// A desktop of its own, large enough for the table at 3x with its frame: the
// table is never laid out larger than the work area lets it.
const bool onLargeDesktop = UseOwnDesktop(L"CarvellaScaleTests", L"2560x1600");

const int Scales[] = {96, 120, 144, 192};

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message != WM_QUIT) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

// A window's rectangle in its parent's client area (the screen for a top-level one).
RECT PlaceOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

std::vector<HWND> Descendants(HWND window) {
    std::vector<HWND> children;
    EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

// As Windows sends it: the new DPI and the window rectangle it suggests.
void SendDpiChange(HWND window, int dpi, const RECT& suggested) {
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    Pump();
}

SIZE TextSize(HFONT font, const std::wstring& text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size;
}

SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

LONG FontHeight(HFONT font) {
    LOGFONTW description{};
    GetObjectW(font, sizeof(description), &description);
    return description.lfHeight;
}

// The pixels of a bitmap as 32-bit rows, with its size.
struct Pixels {
    int w = 0;
    int h = 0;
    std::vector<DWORD> bits;
};

Pixels PixelsOf(HBITMAP bitmap) {
    Pixels pixels;
    BITMAP info{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) == 0) {
        return pixels;
    }
    pixels.w = info.bmWidth;
    pixels.h = info.bmHeight;
    pixels.bits.resize(static_cast<size_t>(pixels.w) * pixels.h);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = pixels.w;
    format.bmiHeader.biHeight = -pixels.h;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(pixels.h), pixels.bits.data(), &format,
              DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    return pixels;
}

class Scale : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(onLargeDesktop);
        form = new MyGame::FormMain(GetModuleHandleW(nullptr), "Carvella prova");
        form->timerGame->Stop();
        Pump();
    }

    void TearDown() override {
        delete form;
        Pump();
    }

    // The table at `dpi`, moved to the desktop's corner as a suggested rectangle.
    void ChangeTo(int dpi) {
        RECT outer{};
        GetWindowRect(form->handle, &outer);
        const RECT suggested = {20, 10, 20 + outer.right - outer.left,
                                10 + outer.bottom - outer.top};
        SendDpiChange(form->handle, dpi, suggested);
    }

    MyGame::FormMain* form = nullptr;
};

// Started on the test prefix's screen, the table is at that screen's scale.
TEST_F(Scale, TheTableStartsAtTheScreensScale) {
    const int dpi = Tavrik::SystemDpi();
    EXPECT_EQ(form->dpi, dpi);
    const SIZE client = ClientSize(form->handle);
    EXPECT_EQ(client.cx, ToDpi(MyGame::TableWidth, dpi));
    EXPECT_EQ(client.cy, ToDpi(MyGame::TableHeight, dpi));
    EXPECT_EQ(FontHeight(form->fontLarge->GetHandle()), ToDpi(22, dpi));
}

// Every window of the table and the summary is the 96-DPI one times the scale.
TEST_F(Scale, EveryControlIsTheLayoutAt96TimesTheScale) {
    form->StartGame();
    form->panelResults->Show();
    Pump();
    ChangeTo(96);
    std::map<HWND, RECT> at96;
    for (HWND child : Descendants(form->handle)) {
        at96[child] = PlaceOf(child);
    }
    ASSERT_GT(at96.size(), 50u);
    const auto thumbLength = [this] {
        return static_cast<int>(SendMessageW(form->sliderBet->handle, TBM_GETTHUMBLENGTH, 0, 0));
    };
    const int thumbAt96 = thumbLength();
    for (int dpi : Scales) {
        SCOPED_TRACE(dpi);
        ChangeTo(dpi);
        const SIZE client = ClientSize(form->handle);
        EXPECT_EQ(client.cx, ToDpi(MyGame::TableWidth, dpi));
        EXPECT_EQ(client.cy, ToDpi(MyGame::TableHeight, dpi));
        RECT outer{};
        GetWindowRect(form->handle, &outer);
        EXPECT_EQ(outer.left, 20);
        EXPECT_EQ(outer.top, 10);
        for (HWND child : Descendants(form->handle)) {
            // The track bar places its end labels beside itself by its own measures.
            if (child == form->sliderBet->minLabel->handle ||
                child == form->sliderBet->maxLabel->handle) {
                continue;
            }
            ASSERT_EQ(at96.count(child), 1u);
            const RECT& base = at96[child];
            const RECT now = PlaceOf(child);
            wchar_t className[64] = {};
            GetClassNameW(child, className, 64);
            SCOPED_TRACE(testing::Message() << Tavrik::WideToText(className) << " at " << base.left
                                            << "," << base.top);
            EXPECT_NEAR(now.left, MulDiv(base.left, dpi, 96), 1);
            EXPECT_NEAR(now.top, MulDiv(base.top, dpi, 96), 1);
            EXPECT_NEAR(now.right - now.left, MulDiv(base.right - base.left, dpi, 96), 1);
            EXPECT_NEAR(now.bottom - now.top, MulDiv(base.bottom - base.top, dpi, 96), 1);
        }
        EXPECT_EQ(thumbLength(), ToDpi(thumbAt96, dpi));
        EXPECT_EQ(FontHeight(form->font->GetHandle()), ToDpi(14, dpi));
        EXPECT_EQ(FontHeight(form->fontLarge->GetHandle()), ToDpi(22, dpi));
        EXPECT_EQ(FontHeight(reinterpret_cast<HFONT>(
                      SendMessageW(form->buttonContinua->handle, WM_GETFONT, 0, 0))),
                  ToDpi(14, dpi));
    }
}

// The font of the device context each window last drew a text into with
// DrawTextW, as the owner-drawn buttons draw their captions.
std::map<HWND, LOGFONTW> drawnFonts;
using DrawTextFunction = int(WINAPI*)(HDC, LPCWSTR, int, LPRECT, UINT);
DrawTextFunction realDrawText = nullptr;

int WINAPI RecordDrawText(HDC dc, LPCWSTR text, int length, LPRECT rect, UINT format) {
    LOGFONTW font{};
    GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof(font), &font);
    drawnFonts[WindowFromDC(dc)] = font;
    return realDrawText(dc, text, length, rect, format);
}

// Every owner-drawn button draws its caption in the table's font at the
// scale, and says so when asked (WM_GETFONT), as the texts are measured in it.
TEST_F(Scale, ButtonsDrawTheirCaptionsInTheTablesFontAtEveryScale) {
    realDrawText = reinterpret_cast<DrawTextFunction>(
        RedirectImport("user32.dll", "DrawTextW", reinterpret_cast<void*>(RecordDrawText)));
    ASSERT_NE(realDrawText, nullptr);
    form->StartGame();
    Tavrik::GUIElement* buttons[] = {form->buttonGioca, form->buttonInfo, form->buttonChiudi,
                                     form->buttonPasso, form->buttonVedo, form->buttonPunto};
    for (int dpi : Scales) {
        SCOPED_TRACE(dpi);
        ChangeTo(dpi);
        LOGFONTW table{};
        GetObjectW(form->font->GetHandle(), sizeof(table), &table);
        EXPECT_EQ(table.lfHeight, ToDpi(14, dpi));
        for (Tavrik::GUIElement* button : buttons) {
            SCOPED_TRACE(Tavrik::WideToText(button->GetText()));
            drawnFonts.clear();
            RedrawWindow(button->handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            ASSERT_EQ(drawnFonts.count(button->handle), 1u);
            const LOGFONTW& drawn = drawnFonts[button->handle];
            EXPECT_EQ(std::wstring(drawn.lfFaceName), std::wstring(table.lfFaceName));
            EXPECT_EQ(drawn.lfHeight, table.lfHeight);
            EXPECT_EQ(drawn.lfWeight, table.lfWeight);
            EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(button->handle, WM_GETFONT, 0, 0)),
                      form->font->GetHandle());
        }
    }
    RedirectImport("user32.dll", "DrawTextW", reinterpret_cast<void*>(realDrawText));
}

// The bet slider's end labels stay against the ends of its track bar at
// every scale, at their scaled size, centred on its channel, as the track
// bar places the windows it is given as its buddies.
TEST_F(Scale, TheSlidersEndLabelsStayAgainstItsTrackBar) {
    Tavrik::Slider* slider = form->sliderBet;
    for (int dpi : Scales) {
        SCOPED_TRACE(dpi);
        ChangeTo(dpi);
        const RECT track = PlaceOf(slider->handle);
        RECT channel{};
        SendMessageW(slider->handle, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
        const RECT low = PlaceOf(slider->minLabel->handle);
        const RECT high = PlaceOf(slider->maxLabel->handle);
        EXPECT_EQ(low.right, track.left);
        EXPECT_EQ(high.left, track.right);
        for (const RECT& label : {low, high}) {
            EXPECT_EQ(label.right - label.left, ToDpi(10, dpi));
            EXPECT_EQ(label.bottom - label.top, ToDpi(30, dpi));
            EXPECT_EQ(label.top, track.top + (channel.top + channel.bottom) / 2 -
                                     (label.bottom - label.top) / 2);
        }
    }
}

// The font an element's text is drawn with at its form's DPI.
HFONT FontOf(Tavrik::GUIElement* element, Tavrik::Font& own) {
    if (element->font != nullptr) {
        return element->font->GetHandle();
    }
    if (auto* cell = dynamic_cast<Tavrik::CellControl*>(element)) {
        // A cell of its own settings draws with a font made like this one.
        own.faceName = Tavrik::TextToWide(cell->faceName);
        own.height = cell->fontSize;
        own.bold = cell->bold;
        own.SetDpi(element->Dpi());
        return own.GetHandle();
    }
    return reinterpret_cast<HFONT>(SendMessageW(element->handle, WM_GETFONT, 0, 0));
}

// The longest texts the table and the summary show fit their cells and buttons.
TEST_F(Scale, TextsFitTheirCellsAtEveryScale) {
    const struct {
        Tavrik::GUIElement* element;
        const wchar_t* text;
    } texts[] = {
        {form->cellChipsPlayer, L"200,000"},
        {form->cellChipsPc1, L"-15,000"},
        {form->cellChipsNamePlayer, L"Giocatore:"},
        {form->cellStatus, L"Puntata non valida!"},
        {form->cellStatus, L"PC 3 vince 12,000"},
        {form->cellActionPlayer, L"PUNTO: 4,000"},
        {form->cellActionPc2, L"PUNTI: 12"},
        {form->cellResultsHeading, L"Vincite Mano"},
        {form->cellResultsLine1, L"PC 1: -16,500"},
        {form->cellResultsLine4, L"Giocatore: -16,500"},
        {form->cellSeatPc1, L"PC 1"},
        {form->buttonGioca, L"ABBANDONA"},
        {form->buttonPunto, L"4,000"},
        {form->buttonContinua, L"Continua"},
        {form->buttonChiudi, L"Chiudi"},
    };
    for (int dpi : Scales) {
        SCOPED_TRACE(dpi);
        ChangeTo(dpi);
        for (const auto& shown : texts) {
            SCOPED_TRACE(Tavrik::WideToText(shown.text));
            Tavrik::Font own;
            const SIZE text = TextSize(FontOf(shown.element, own), shown.text);
            const SIZE room = ClientSize(shown.element->handle);
            EXPECT_LE(text.cx, room.cx);
            EXPECT_LE(text.cy, room.cy);
        }
    }
}

// At 1.5x and 2x a card is the generator's drawing at that scale, pixel for
// pixel; in between, the larger drawing reduced to the scaled size.
TEST_F(Scale, CardsAreTheDrawingForTheScale) {
    struct Case {
        int dpi;
        int set;
    } cases[] = {{96, 0}, {144, IDB_SCALE_150}, {192, IDB_SCALE_200}, {120, -1}, {288, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        ChangeTo(c.dpi);
        Tavrik::Image* slot = form->imageCards[0];
        HBITMAP shown =
            reinterpret_cast<HBITMAP>(SendMessageW(slot->handle, STM_GETIMAGE, IMAGE_BITMAP, 0));
        const Pixels onTable = PixelsOf(shown);
        EXPECT_EQ(onTable.w, ToDpi(63, c.dpi));
        EXPECT_EQ(onTable.h, ToDpi(101, c.dpi));
        if (c.set >= 0) {
            HBITMAP drawn = static_cast<HBITMAP>(
                LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_CARD_BACK + c.set),
                           IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
            ASSERT_NE(drawn, nullptr);
            const Pixels generated = PixelsOf(drawn);
            DeleteObject(drawn);
            EXPECT_EQ(onTable.w, generated.w);
            EXPECT_EQ(onTable.h, generated.h);
            EXPECT_TRUE(onTable.bits == generated.bits);
        }
        EXPECT_EQ(slot->bitmap, shown);
    }
}

// The card slots at rest share one picture of the back at the scale; the
// picture of another scale before goes.
TEST_F(Scale, TheCardSlotsShareOnePictureOfTheBack) {
    HBITMAP before = form->imageCards[0]->bitmap;
    int beforeDpi = form->dpi;
    for (int dpi : {120, 192, 96}) {
        SCOPED_TRACE(dpi);
        ChangeTo(dpi);
        HBITMAP back = form->imageCards[0]->bitmap;
        ASSERT_NE(back, nullptr);
        for (Tavrik::Image* slot : form->imageCards) {
            EXPECT_EQ(reinterpret_cast<HBITMAP>(
                          SendMessageW(slot->handle, STM_GETIMAGE, IMAGE_BITMAP, 0)),
                      back);
        }
        EXPECT_EQ(PixelsOf(back).w, ToDpi(63, dpi));
        if (dpi != beforeDpi) {
            EXPECT_EQ(GetObjectType(before), 0u);
        }
        before = back;
        beforeDpi = dpi;
    }
}

// The caption's and the task switcher's icons: the program's, at the sizes
// the DPI asks for (16 and 32 pixels at 100 %, scaled), with something drawn
// in them.
TEST_F(Scale, BothIconsAtTheSizesOfTheScale) {
    for (int dpi : Scales) {
        SCOPED_TRACE(dpi);
        ChangeTo(dpi);
        const struct {
            WPARAM which;
            int size;
        } kinds[] = {{ICON_SMALL, dpi * 16 / 96}, {ICON_BIG, dpi * 32 / 96}};
        for (const auto& kind : kinds) {
            HICON icon =
                reinterpret_cast<HICON>(SendMessageW(form->handle, WM_GETICON, kind.which, 0));
            ASSERT_NE(icon, nullptr);
            ICONINFO info{};
            ASSERT_TRUE(GetIconInfo(icon, &info));
            const Pixels colour = PixelsOf(info.hbmColor);
            const Pixels mask = PixelsOf(info.hbmMask);
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            EXPECT_EQ(colour.w, kind.size);
            EXPECT_EQ(colour.h, colour.w);
            int drawn = 0;
            for (size_t k = 0; k < colour.bits.size() && k < mask.bits.size(); ++k) {
                if ((mask.bits[k] & 0xFFFFFF) == 0 && (colour.bits[k] & 0xFFFFFF) != 0) {
                    ++drawn;
                }
            }
            EXPECT_GT(drawn, colour.w * colour.h / 4);
        }
    }
}

// The About box at the table's scale: its client area and every control
// scaled, inside the box, and its texts within their controls.
TEST_F(Scale, AboutBoxFitsAtEveryScale) {
    for (int dpi : Scales) {
        SCOPED_TRACE(dpi);
        ChangeTo(dpi);
        form->ShowAbout();
        Pump();
        Tavrik::FormAbout* box = form->aboutBox;
        const SIZE client = ClientSize(box->handle);
        EXPECT_EQ(client.cx, ToDpi(600, dpi));
        EXPECT_EQ(client.cy, ToDpi(300, dpi));
        for (HWND child : Descendants(box->handle)) {
            RECT place{};
            GetWindowRect(child, &place);
            MapWindowPoints(nullptr, box->handle, reinterpret_cast<POINT*>(&place), 2);
            EXPECT_GE(place.left, 0);
            EXPECT_GE(place.top, 0);
            EXPECT_LE(place.right, client.cx);
            EXPECT_LE(place.bottom, client.cy);
        }
        Tavrik::GUIElement* texts[] = {box->titleLabel, box->creditsLabel, box->webCell,
                                       box->mailCell, box->okButton};
        for (Tavrik::GUIElement* shown : texts) {
            const std::wstring text = shown->GetText();
            SCOPED_TRACE(Tavrik::WideToText(text));
            Tavrik::Font own;
            const SIZE size = TextSize(FontOf(shown, own), text);
            const SIZE room = ClientSize(shown->handle);
            EXPECT_LE(size.cx, room.cx);
            EXPECT_LE(size.cy, room.cy);
        }
        EXPECT_EQ(FontHeight(box->font->GetHandle()), ToDpi(14, dpi));
        delete form->aboutBox;
        form->aboutBox = nullptr;
        Pump();
    }
}

// "Regole del gioco" at the table's scale: its client area, controls and
// fonts scaled, every control inside it, owned by the table and inside the
// work area.
TEST_F(Scale, TheRulesWindowAtTheTablesScale) {
    for (int dpi : Scales) {
        SCOPED_TRACE(dpi);
        ChangeTo(dpi);
        form->ShowRules();
        Pump();
        Tavrik::FormText* rules = form->rulesWindow;
        ASSERT_NE(rules, nullptr);
        EXPECT_EQ(rules->dpi, dpi);
        const SIZE client = ClientSize(rules->handle);
        EXPECT_EQ(client.cx, ToDpi(560, dpi));
        EXPECT_EQ(client.cy, ToDpi(420, dpi));
        for (HWND child : Descendants(rules->handle)) {
            const RECT place = PlaceOf(child);
            EXPECT_GE(place.left, 0);
            EXPECT_GE(place.top, 0);
            EXPECT_LE(place.right, client.cx);
            EXPECT_LE(place.bottom, client.cy);
        }
        const RECT text = PlaceOf(rules->textBox->handle);
        EXPECT_NEAR(text.right - text.left, ToDpi(530, dpi), 1);
        EXPECT_NEAR(text.bottom - text.top, ToDpi(314, dpi), 1);
        EXPECT_EQ(FontHeight(rules->font->GetHandle()), ToDpi(16, dpi));
        EXPECT_EQ(FontHeight(rules->headingFont->GetHandle()), ToDpi(20, dpi));
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(rules->textBox->handle, WM_GETFONT, 0, 0)),
                  rules->font->GetHandle());
        const SIZE heading = TextSize(rules->headingFont->GetHandle(), rules->heading);
        EXPECT_LE(heading.cx, ClientSize(rules->headingLabel->handle).cx);
        EXPECT_LE(heading.cy, ClientSize(rules->headingLabel->handle).cy);
        const SIZE caption = TextSize(rules->font->GetHandle(), L"Chiudi");
        EXPECT_LE(caption.cy, ClientSize(rules->closeButton->handle).cy);
        EXPECT_EQ(GetWindow(rules->handle, GW_OWNER), form->handle);
        RECT frame{};
        GetWindowRect(rules->handle, &frame);
        const RECT area = Tavrik::WorkAreaOf(form->handle);
        EXPECT_GE(frame.left, area.left);
        EXPECT_GE(frame.top, area.top);
        EXPECT_LE(frame.right, area.right);
        EXPECT_LE(frame.bottom, area.bottom);
        delete form->rulesWindow;
        form->rulesWindow = nullptr;
        Pump();
    }
}

} // namespace
