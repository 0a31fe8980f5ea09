// "Regole del gioco": the rules text the program carries, and the window
// that shows it: opened with F1 and from the menu at any moment of the table,
// one only, owned by the table and inside the work area; read with the keys;
// closed with Esc, its close box or "Chiudi", the focus back on the table;
// read whole through MSAA from another process; the hand going on meanwhile.
// Run with "--read-msaa WINDOW" this program is that other process: it
// writes what MSAA and the windows tell of WINDOW and its children.
#include "test_form_main_fixture.h"

#include "game/rules/HandValue.h"
#include "game/rules/RulesText.h"
#include "game/rules/Stakes.h"
#include "resources/resource.h"
#include "toolkit/FormText.h"
#include "toolkit/Label.h"
#include "toolkit/Menu.h"
#include "toolkit/MessageLoop.h"
#include "toolkit/TextBox.h"
#include "toolkit/WorkArea.h"

#include <fcntl.h>
#include <io.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <functional>
#include <string>
#include <vector>

using namespace GameTest;
using MyGame::FormMain;

namespace {

const wchar_t* const Title = L"Regole del gioco";

std::wstring RulesResource() {
    return Tavrik::TextResource(GetModuleHandleW(nullptr), IDR_RULES);
}

std::wstring FromUtf8(const std::string& text) {
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    return wide;
}

std::string ToUtf8(const std::wstring& text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &narrow[0], length,
                        nullptr, nullptr);
    return narrow;
}

// `number` in `text` as a number of its own, not as part of a longer one.
bool HoldsNumber(const std::wstring& text, int number) {
    const std::wstring digits = std::to_wstring(number);
    for (size_t at = text.find(digits); at != std::wstring::npos; at = text.find(digits, at + 1)) {
        const bool before = at > 0 && std::iswdigit(text[at - 1]);
        const size_t after = at + digits.size();
        if (!before && !(after < text.size() && std::iswdigit(text[after]))) {
            return true;
        }
    }
    return false;
}

// What a reader finds: the figures of the game and its own words.
void ExpectEverythingAPlayerNeeds(const std::wstring& text) {
    EXPECT_GT(text.size(), 800u);
    const int figures[] = {MyGame::StartingChips,
                           MyGame::Ante,
                           MyGame::DealRoundPrize,
                           MyGame::FinalRoundPrize,
                           MyGame::BetUnit,
                           MyGame::BetSteps * MyGame::BetUnit,
                           4 * MyGame::DealRoundPrize + MyGame::FinalRoundPrize};
    for (int figure : figures) {
        EXPECT_TRUE(HoldsNumber(text, figure)) << figure;
    }
    // Each card with its value, the scale from the best card down.
    const struct {
        int rank;
        const wchar_t* name;
    } scale[] = {{7, L"sette"},   {6, L"sei"}, {1, L"asso"}, {5, L"cinque"},
                 {4, L"quattro"}, {3, L"tre"}, {2, L"due"},  {10, L"Fante, Cavallo e Re"}};
    size_t previous = 0;
    for (const auto& card : scale) {
        const std::wstring line = L"\x2022 " + std::wstring(card.name) + L" " +
                                  std::to_wstring(MyGame::CardValue(card.rank));
        const size_t at = text.find(line);
        EXPECT_NE(at, std::wstring::npos) << Tavrik::WideToText(line);
        EXPECT_GT(at, previous) << Tavrik::WideToText(line);
        previous = at == std::wstring::npos ? previous : at;
    }
    const wchar_t* const words[] = {L"\"PASSO\"",
                                    L"\"VEDO\"",
                                    L"\"PUNTO\"",
                                    L"\"PUNTO: \"",
                                    L"\"PUNTI: \"",
                                    L"\"Vincite Mano\"",
                                    L"\"Continua\"",
                                    L"\"GIOCA\"",
                                    L"\"ABBANDONA\"",
                                    L"\"Tocca a te\"",
                                    L"\"Puntata non valida!\"",
                                    L"\"Chiudi\"",
                                    L"Denari",
                                    L"Coppe",
                                    L"Spade",
                                    L"Bastoni",
                                    L"Fante",
                                    L"Cavallo",
                                    L"Re",
                                    L"mazziere",
                                    L"Maiusc+Tab",
                                    L"barra spaziatrice",
                                    L"frecce",
                                    L"F1",
                                    L"Pag gi\x00F9",
                                    L"Esc",
                                    L"C legge",
                                    L"S legge",
                                    L"R ripete",
                                    L"non finisce mai"};
    for (const wchar_t* word : words) {
        EXPECT_NE(text.find(word), std::wstring::npos) << ToUtf8(word);
    }
}

// The program's loop: a form's keys become its commands, then the rest.
void PumpWithKeys() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT || Tavrik::TranslateFormAccelerator(message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// A key as the keyboard delivers it to the focused window, with Ctrl or Shift
// held when asked.
void PressKey(WPARAM key, WPARAM held = 0) {
    BYTE keys[256];
    GetKeyboardState(keys);
    if (held != 0) {
        keys[held] = 0x80;
        SetKeyboardState(keys);
    }
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), 0)) << 16;
    HWND target = GetFocus();
    PostMessageW(target, WM_KEYDOWN, key, scan | 1);
    PostMessageW(target, WM_KEYUP, key, scan | 0xC0000001);
    PumpWithKeys();
    if (held != 0) {
        keys[held] = 0;
        SetKeyboardState(keys);
    }
}

BOOL CALLBACK CountRulesWindow(HWND window, LPARAM count) {
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId() &&
        WindowText(window) == Title && IsWindowVisible(window)) {
        ++*reinterpret_cast<int*>(count);
    }
    return TRUE;
}

int RulesWindowsShown() {
    int count = 0;
    EnumWindows(CountRulesWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The window whose client object last took the focus, as a screen reader hears it.
HWND focusHeard = nullptr;

void CALLBACK HearFocus(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG, DWORD, DWORD) {
    if (object == OBJID_CLIENT) {
        focusHeard = window;
    }
}

class RulesWindow : public TableTest {
protected:
    Tavrik::FormText* Rules() { return form->rulesWindow; }

    bool Open() { return Rules() != nullptr && Rules()->IsOpen() && IsWindow(Rules()->handle); }

    // F1 pressed wherever the focus is.
    void F1() { PressKey(VK_F1); }

    void ChooseMenuItem() {
        SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(form->menuItemRegole->id, 0), 0);
        PumpWithKeys();
    }

    // Plays on, the human passing at his turns, until `reached`.
    void PlayUntil(const std::function<bool()>& reached) {
        for (int steps = 0; !reached(); ++steps) {
            ASSERT_LT(steps, 2000) << "never reached";
            if (form->currentPlayer == 4 && IsWindowEnabled(form->buttonPasso->handle)) {
                Click(form->buttonPasso);
            } else {
                Step();
            }
        }
    }

    // Opened with F1 from a control of the table: one window, owned by the
    // table, inside its work area, the focus in the text, the table usable.
    void ExpectOpenedFrom(Tavrik::GUIElement* control) {
        control->Focus();
        ASSERT_EQ(GetFocus(), control->handle);
        F1();
        ASSERT_TRUE(Open());
        EXPECT_EQ(RulesWindowsShown(), 1);
        EXPECT_EQ(WindowText(Rules()->handle), Title);
        EXPECT_EQ(GetWindow(Rules()->handle, GW_OWNER), form->handle);
        RECT frame{};
        GetWindowRect(Rules()->handle, &frame);
        EXPECT_TRUE(Inside(frame, Tavrik::WorkAreaOf(form->handle)));
        EXPECT_EQ(GetFocus(), Rules()->textBox->handle);
        EXPECT_TRUE(IsWindowEnabled(form->handle)) << "the table waits for the rules";
    }
};

// Every number the text gives is one of the game's: an amount, a card value,
// a count of cards or players, the best points; a figure typed by hand that
// differs from the game's shows up as a number the game does not have.
void ExpectOnlyTheGamesNumbers(const std::wstring& text) {
    std::vector<int> values;
    for (int rank = 1; rank <= 10; ++rank) {
        values.push_back(MyGame::CardValue(rank));
    }
    std::sort(values.rbegin(), values.rend());
    const int known[] = {MyGame::StartingChips,
                         MyGame::Ante,
                         MyGame::DealRoundPrize,
                         MyGame::FinalRoundPrize,
                         MyGame::BetUnit,
                         MyGame::BetSteps * MyGame::BetUnit,
                         4 * MyGame::DealRoundPrize + MyGame::FinalRoundPrize,
                         MyGame::DeckSize,
                         MyGame::DeckSize / 4,
                         values[0] + values[1] + values[2],
                         1,
                         2,
                         3};
    for (size_t at = 0; at < text.size();) {
        if (!std::iswdigit(text[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && std::iswdigit(text[end])) {
            ++end;
        }
        const int number = std::stoi(text.substr(at, end - at));
        EXPECT_TRUE(std::find(std::begin(known), std::end(known), number) != std::end(known) ||
                    std::find(values.begin(), values.end(), number) != values.end())
            << number << " at " << at;
        at = end;
    }
}

TEST(RulesText, TheResourceIsTheRulesTextWithEveryFigureOfTheGame) {
    const std::wstring text = RulesResource();
    EXPECT_EQ(text, FromUtf8(MyGame::RulesPlainText(MyGame::GameRules(), "\r\n")));
    ExpectEverythingAPlayerNeeds(text);
    ExpectOnlyTheGamesNumbers(text);
    // Lines as a text control wants them.
    EXPECT_EQ(text.find(L'\n'), text.find(L"\r\n") + 1);
}

TEST_F(RulesWindow, TheItemComesLastInTheHelpMenuWithItsKeyAndTheNextId) {
    HMENU help = GetSubMenu(GetMenu(form->handle), 1);
    ASSERT_EQ(GetMenuItemCount(help), 3);
    wchar_t caption[64] = {};
    GetMenuStringW(help, 2, caption, 64, MF_BYPOSITION);
    EXPECT_STREQ(caption, L"&Regole del gioco\tF1");
    EXPECT_EQ(static_cast<int>(GetMenuItemID(help, 2)), form->menuItemRegole->id);
    for (Tavrik::GUIElement* element : Tavrik::RegisteredElements()) {
        if (element != form->menuItemRegole && element->id != 0) {
            EXPECT_LT(element->id, form->menuItemRegole->id) << element->type;
        }
    }
}

// F1 at rest, during a hand and at the summary, and the menu item: one
// window, which F1 or the item again brings to the front.
TEST_F(RulesWindow, F1AndTheMenuItemOpenOneWindowAtEveryMomentOfTheTable) {
    {
        SCOPED_TRACE("at rest");
        ExpectOpenedFrom(form->buttonGioca);
        PressKey(VK_ESCAPE);
    }
    Click(form->buttonGioca);
    {
        SCOPED_TRACE("during a hand");
        ExpectOpenedFrom(form->buttonInfo);
        PressKey(VK_ESCAPE);
    }
    PlayUntil([&] { return form->panelResults->visible; });
    {
        SCOPED_TRACE("at the summary");
        ExpectOpenedFrom(form->buttonContinua);
    }
    HWND first = Rules()->handle;
    const std::function<void()> again[] = {[&] { F1(); }, [&] { ChooseMenuItem(); }};
    for (const auto& open : again) {
        SetForegroundWindow(form->handle);
        form->buttonContinua->Focus();
        ASSERT_NE(GetForegroundWindow(), first);
        open();
        EXPECT_EQ(Rules()->handle, first);
        EXPECT_EQ(RulesWindowsShown(), 1);
        EXPECT_EQ(GetForegroundWindow(), first);
        EXPECT_TRUE(IsChild(first, GetFocus()));
    }
    PressKey(VK_ESCAPE);
    EXPECT_EQ(RulesWindowsShown(), 0);
    ChooseMenuItem();
    EXPECT_TRUE(Open());
    EXPECT_NE(Rules()->handle, nullptr);
    EXPECT_EQ(RulesWindowsShown(), 1);
}

// Esc, the close box and "Chiudi" close it, and the focus is back on the
// control of the table that had it, where a screen reader hears it.
TEST_F(RulesWindow, EscTheCloseBoxAndChiudiCloseItAndTheFocusComesBack) {
    const struct {
        const char* name;
        std::function<void(Tavrik::FormText*)> close;
    } ways[] = {
        {"Esc", [](Tavrik::FormText*) { PressKey(VK_ESCAPE); }},
        {"close box",
         [](Tavrik::FormText* rules) {
             PostMessageW(rules->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
             PumpWithKeys();
         }},
        {"Chiudi",
         [](Tavrik::FormText* rules) {
             rules->closeButton->Focus();
             PressKey(VK_SPACE);
         }},
    };
    Tavrik::GUIElement* controls[] = {form->buttonInfo, form->buttonChiudi, form->buttonGioca};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(ways[k].name);
        Tavrik::GUIElement* control = controls[k];
        ExpectOpenedFrom(control);
        HWND window = Rules()->handle;
        focusHeard = nullptr;
        HWINEVENTHOOK hook =
            SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, HearFocus,
                            GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        ways[k].close(Rules());
        PumpWithKeys();
        UnhookWinEvent(hook);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_FALSE(Rules()->IsOpen());
        EXPECT_EQ(GetFocus(), control->handle);
        EXPECT_EQ(GetForegroundWindow(), form->handle);
        EXPECT_EQ(focusHeard, control->handle);
    }
}

// Wherever the table stands, even partly off the screen, the rules open
// inside the work area of its monitor.
TEST_F(RulesWindow, InsideTheWorkAreaWhereverTheTableIs) {
    const RECT area = Tavrik::WorkAreaOf(form->handle);
    RECT table{};
    GetWindowRect(form->handle, &table);
    const int w = table.right - table.left;
    const int h = table.bottom - table.top;
    const POINT places[] = {{area.left + 10, area.top + 10},
                            {area.right - w / 3, area.bottom - h / 4},
                            {area.left - 2 * w / 3, area.top - h / 5},
                            {area.right - w / 2, area.top - h / 2}};
    for (const POINT& place : places) {
        SCOPED_TRACE(testing::Message() << place.x << "," << place.y);
        SetWindowPos(form->handle, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ExpectOpenedFrom(form->buttonGioca);
        PressKey(VK_ESCAPE);
    }
}

// The focus in the text: the arrows move line by line, Page Down a page on,
// Ctrl+End to the end; Tab reaches "Chiudi" and Shift+Tab the text again.
TEST_F(RulesWindow, TheKeyboardMovesThroughTheWholeText) {
    ExpectOpenedFrom(form->buttonGioca);
    HWND text = Rules()->textBox->handle;
    const auto caretLine = [text] {
        return static_cast<int>(SendMessageW(text, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0));
    };
    const auto firstShown = [text] {
        return static_cast<int>(SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0));
    };
    ASSERT_EQ(caretLine(), 0);
    ASSERT_EQ(firstShown(), 0);
    PressKey(VK_DOWN);
    EXPECT_EQ(caretLine(), 1);
    PressKey(VK_NEXT);
    EXPECT_GT(caretLine(), 5);
    EXPECT_GT(firstShown(), 0);
    PressKey(VK_END, VK_CONTROL);
    const int lines = static_cast<int>(SendMessageW(text, EM_GETLINECOUNT, 0, 0));
    EXPECT_EQ(caretLine(), lines - 1);
    DWORD end = 0;
    SendMessageW(text, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthW(text)));
    PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), Rules()->closeButton->handle);
    PressKey(VK_TAB, VK_SHIFT);
    EXPECT_EQ(GetFocus(), text);
    EXPECT_TRUE(Open()) << "keys other than Esc leave it open";
}

// The engine's steps go on with the rules open and the focus in them: the
// computer players act, the human plays at the table, the hand reaches the
// summary, and the rules keep the focus all along.
TEST_F(RulesWindow, TheHandGoesOnWhileItIsOpen) {
    Click(form->buttonGioca);
    ExpectOpenedFrom(form->buttonInfo);
    int turns = 0;
    int computerActions = 0;
    for (int steps = 0; form->handInProgress; ++steps) {
        ASSERT_LT(steps, 2000) << "the hand stalled";
        ASSERT_TRUE(IsChild(Rules()->handle, GetFocus())) << "step " << steps;
        if (form->currentPlayer == 4 && IsWindowEnabled(form->buttonPasso->handle)) {
            // The button's command, as a click sends it, without the click's focus.
            SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(form->buttonPasso->id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(form->buttonPasso->handle));
            PumpWithKeys();
            ++turns;
            continue;
        }
        const int before = form->actionCount;
        Step();
        computerActions += form->actionCount > before;
    }
    EXPECT_GT(turns, 0);
    EXPECT_GT(computerActions, 0);
    EXPECT_TRUE(form->panelResults->visible);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(IsChild(Rules()->handle, GetFocus())) << "the summary took the focus";
}

// What another process reads of the window, one record per window: MSAA's
// role, name and value of its client object, and the window's text.
struct Read {
    long role = 0;
    std::wstring name;
    std::wstring value;
    std::wstring text;
};

const char FieldEnd = '\x1F';
const char RecordEnd = '\x1E';

std::vector<Read> Records(const std::string& output) {
    std::vector<Read> records;
    size_t at = 0;
    while (at < output.size()) {
        const size_t end = output.find(RecordEnd, at);
        if (end == std::string::npos) {
            break;
        }
        std::vector<std::string> fields;
        for (size_t field = at; field <= end;) {
            const size_t stop = std::min(output.find(FieldEnd, field), end);
            fields.push_back(output.substr(field, stop - field));
            field = stop + 1;
        }
        if (fields.size() == 4) {
            records.push_back({std::stol("0" + fields[0]), FromUtf8(fields[1]), FromUtf8(fields[2]),
                               FromUtf8(fields[3])});
        }
        at = end + 1;
    }
    return records;
}

// Runs this program as the reader of `window` and answers its output; the
// test's own window keeps answering the reader's requests meanwhile.
std::string ReadFromAnotherProcess(HWND window) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" --read-msaa " +
                           std::to_wstring(reinterpret_cast<UINT_PTR>(window));
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        return std::string();
    }
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW start = {};
    start.cb = sizeof(start);
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdOutput = writeEnd;
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    const BOOL started = CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &start, &process);
    CloseHandle(writeEnd);
    std::string output;
    if (started) {
        const DWORD deadline = GetTickCount() + 60000;
        bool running = true;
        for (;;) {
            DWORD waiting = 0;
            if (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
                std::string chunk(waiting, '\0');
                DWORD got = 0;
                ReadFile(readEnd, &chunk[0], waiting, &got, nullptr);
                output.append(chunk, 0, got);
                continue;
            }
            if (!running || GetTickCount() > deadline) {
                break;
            }
            running = MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 50, QS_ALLINPUT) !=
                      WAIT_OBJECT_0;
            PumpWithKeys();
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(readEnd);
    return output;
}

TEST_F(RulesWindow, TheWholeTextIsReadThroughMsaaFromAnotherProcess) {
    ExpectOpenedFrom(form->buttonGioca);
    const std::vector<Read> records = Records(ReadFromAnotherProcess(Rules()->handle));
    ASSERT_FALSE(records.empty()) << "the reader read nothing";
    const std::wstring shown = RulesResource();
    const Read* text = nullptr;
    const Read* close = nullptr;
    std::wstring heard;
    for (const Read& record : records) {
        heard += record.name + L"\n" + record.value + L"\n" + record.text + L"\n";
        if (record.role == ROLE_SYSTEM_TEXT && record.value == shown) {
            text = &record;
        }
        if (record.name == L"Chiudi") {
            close = &record;
        }
    }
    ASSERT_NE(text, nullptr) << "no text object holds the rules; read: " << [&] {
        std::string list;
        for (const Read& record : records) {
            list += "\n" + std::to_string(record.role) + " [" + ToUtf8(record.name) + "] value " +
                    std::to_string(record.value.size()) + " text " +
                    std::to_string(record.text.size()) + " " + ToUtf8(record.value.substr(0, 40));
        }
        return list;
    }();
    EXPECT_EQ(text->name, Title) << "named by the heading before it";
    EXPECT_NE(close, nullptr) << "no Chiudi";
    EXPECT_EQ(records.front().name, Title);
    ExpectEverythingAPlayerNeeds(heard);
}

// The reader: one record per window, the window and each of its children.
std::string ReadRecord(HWND window) {
    Read read;
    IAccessible* object = nullptr;
    if (SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                             IID_IAccessible, reinterpret_cast<void**>(&object))) &&
        object != nullptr) {
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        BSTR value = nullptr;
        VARIANT role;
        VariantInit(&role);
        if (object->get_accName(self, &name) == S_OK && name != nullptr) {
            read.name = name;
        }
        if (object->get_accValue(self, &value) == S_OK && value != nullptr) {
            read.value = value;
        }
        if (object->get_accRole(self, &role) == S_OK && role.vt == VT_I4) {
            read.role = role.lVal;
        }
        SysFreeString(name);
        SysFreeString(value);
        VariantClear(&role);
        object->Release();
    }
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(&text[0]),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    read.text = text.substr(0, copied);
    return std::to_string(read.role) + FieldEnd + ToUtf8(read.name) + FieldEnd +
           ToUtf8(read.value) + FieldEnd + ToUtf8(read.text) + RecordEnd;
}

BOOL CALLBACK ReadChild(HWND child, LPARAM output) {
    *reinterpret_cast<std::string*>(output) += ReadRecord(child);
    return TRUE;
}

int ReadThroughMsaa(HWND window) {
    CoInitialize(nullptr);
    std::string output = ReadRecord(window);
    EnumChildWindows(window, ReadChild, reinterpret_cast<LPARAM>(&output));
    CoUninitialize();
    // The text's own line ends, not the console's.
    _setmode(_fileno(stdout), _O_BINARY);
    std::fwrite(output.data(), 1, output.size(), stdout);
    return IsWindow(window) ? 0 : 1;
}

// For the checks of the real program: this thread onto the desktop the
// program's windows are on.
bool OnDesktop(const char* name) {
    HDESK desktop = OpenDesktopW(Tavrik::TextToWide(name).c_str(), 0, FALSE, GENERIC_ALL);
    return desktop != nullptr && SetThreadDesktop(desktop);
}

struct Search {
    std::wstring start;
    HWND found = nullptr;
};

BOOL CALLBACK FindByTitleStart(HWND window, LPARAM search) {
    auto* wanted = reinterpret_cast<Search*>(search);
    if (IsWindowVisible(window) && WindowText(window).rfind(wanted->start, 0) == 0) {
        wanted->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND WindowTitled(const char* start) {
    Search search;
    search.start = FromUtf8(start);
    EnumWindows(FindByTitleStart, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The window that has the focus in the thread of the window whose title
// begins with `start`, as its text.
int ReadFocus(const char* start) {
    HWND window = WindowTitled(start);
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof(thread);
    if (window == nullptr ||
        !GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread) ||
        thread.hwndFocus == nullptr) {
        return 1;
    }
    const std::string text = ToUtf8(WindowText(thread.hwndFocus));
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

} // namespace

// "--read-msaa WINDOW": what MSAA and the windows tell of WINDOW (a handle).
// "--read-msaa-on DESKTOP TITLE": the same for the window of that desktop
// whose title begins with TITLE; exit code 1 when there is none.
// "--focus-on DESKTOP TITLE": the text of the window that has the focus in
// that window's thread.
int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc == 3 && mode == "--read-msaa") {
        return ReadThroughMsaa(reinterpret_cast<HWND>(std::stoul(argv[2])));
    }
    if (argc == 4 && mode == "--read-msaa-on") {
        HWND window = OnDesktop(argv[2]) ? WindowTitled(argv[3]) : nullptr;
        return window != nullptr ? ReadThroughMsaa(window) : 1;
    }
    if (argc == 4 && mode == "--focus-on") {
        return OnDesktop(argv[2]) ? ReadFocus(argv[3]) : 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
