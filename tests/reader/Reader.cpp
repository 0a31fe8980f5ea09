// A screen reader for the end-to-end check, in a process of its own: it starts
// carvella.exe, hears it only through focus and live-region events (hooked out
// of context), reads it only through its accessible objects, and plays whole
// hands with Space, Tab and the reading keys, choosing its moves from what it
// heard. Along the way it checks what a sighted player would see: every card
// by the face on the screen (compared with the card pictures inside
// carvella.exe), every chip total and action with its player, every text.
// Usage: carvella_reader C:\path\carvella.exe [hands]
// Exits with 0 when every check held and the game ended with code 0.

#include "support/ScreenReader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

// The card back's resource id, the same as IDB_CARD_BACK in resource.h. Card code c (1..40) has
// its face at CardBack + c, so Load reads ids CardBack..CardBack+40, and an id Match returns,
// minus CardBack, is a card code.
constexpr int CardBack = 1100;
// The size of a card picture at the 1x scale. Match compares only rectangles of exactly this size,
// and Pixels reads every bitmap at this size. Cards drawn at 150 % or 200 % therefore never match.
constexpr int CardWidth = 63;
constexpr int CardHeight = 101;
// Something is said at least every few steps of 2.7 s.
constexpr DWORD QuietLimitMs = 30000;
// How long each call of Next waits for the next event while WaitAnnouncement looks for an answer,
// and how long WaitFocus waits for a focus event. Each event that arrives starts a fresh wait.
constexpr DWORD AnswerMs = 5000;
// Painting follows the announcement that the table changed.
constexpr DWORD PaintMs = 300;
// The table's own steps never come closer than this to the reader's checks twice.
constexpr int Attempts = 4;
// Whether a turn came unannounced is looked at this often.
constexpr DWORD TurnLookMs = 500;
// How long PASSO may stay usable without a heard "Tocca a te". Since LookForSilentTurn looks only
// every TurnLookMs, the failure comes at the first look more than 1.5 s after the first usable
// look.
constexpr DWORD SilentTurnLimitMs = 1500;
// The bet slider's step and its number of positions.
constexpr int BetStep = 500;
// With BetStep this mirrors BetSteps and BetUnit in Stakes.h, so the slider's highest bet is 8 ×
// 500 = 4000.
constexpr int MostSteps = 8;

// Indexed by (code - 1) % 10 in CardName: codes 1..10 run from Asso to Re in one suit, 11..20 do
// the same in the next suit, and so on.
const wchar_t* const Ranks[] = {L"Asso", L"Due",   L"Tre",   L"Quattro", L"Cinque",
                                L"Sei",  L"Sette", L"Fante", L"Cavallo", L"Re"};
// Indexed by (code - 1) / 10, so each block of ten codes is one suit.
const wchar_t* const Suits[] = {L"Denari", L"Coppe", L"Spade", L"Bastoni"};
// The names that open the game's texts before ": ", by owner index. Indexes 0..2 are the computer
// players and 3 is the human; OwnerOf, OwnerByPlace, lastAction and the chip maps all use this
// index.
const wchar_t* const Owners[] = {L"PC 1", L"PC 2", L"PC 3", L"Giocatore"};

// Set at the start of Run; every printed line shows the seconds elapsed since then.
DWORD startTick = 0;

// A card as an Italian player names it.
std::wstring CardName(int code) {
    // Code 17 gives rank index 16 % 10 = 6, Sette, and suit index 16 / 10 = 1, Coppe, so the name
    // is "Sette di Coppe".
    return std::wstring(Ranks[(code - 1) % 10]) + L" di " + Suits[(code - 1) / 10];
}

bool StartsWith(const std::wstring& text, const std::wstring& prefix) {
    // Texts shorter than the prefix work too: compare clips the substring at the text's end, and
    // the comparison then differs.
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool Contains(const std::wstring& text, const std::wstring& part) {
    return text.find(part) != std::wstring::npos;
}

// Converts to UTF-8 for printf. The first call returns the size including the terminating null,
// hence size - 1 characters. An empty text or a failed conversion gives an empty string.
std::string Narrow(const std::wstring& text) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 1 ? size - 1 : 0, '\0');
    if (size > 1) {
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], size, nullptr, nullptr);
    }
    return out;
}

// The first amount in a text, whatever the digit grouping; false without one.
bool AmountIn(const std::wstring& text, int& amount) {
    // A '-' counts only when a digit follows it; otherwise the search goes on. So "x - 12" reads
    // 12, while "x -12" reads -12.
    size_t at = text.find_first_of(L"-0123456789");
    while (at != std::wstring::npos && text[at] == L'-' &&
           (at + 1 >= text.size() || text[at + 1] < L'0' || text[at + 1] > L'9')) {
        at = text.find_first_of(L"-0123456789", at + 1);
    }
    if (at == std::wstring::npos) {
        return false;
    }
    const bool negative = text[at] == L'-';
    std::wstring digits;
    for (size_t i = negative ? at + 1 : at; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // A dot, comma, no-break space or narrow no-break space counts as digit grouping only when
        // a digit follows it. So "1.500" and "1 500" both give 1500, while "1500." and "1500, 3"
        // stop at 1500.
        const bool separator = (c == L'.' || c == L',' || c == 0xA0 || c == 0x202F) &&
                               i + 1 < text.size() && text[i + 1] >= L'0' && text[i + 1] <= L'9';
        if (c >= L'0' && c <= L'9') {
            digits += c;
        } else if (!separator) {
            break;
        }
    }
    // The digits never include the sign, so the sign is applied after parsing. The text always
    // holds at least one digit here, because `at` points to a digit or to a '-' followed by a
    // digit.
    amount = (negative ? -1 : 1) * static_cast<int>(std::wcstol(digits.c_str(), nullptr, 10));
    return true;
}

// "PC 2: ..." or "Giocatore: ...": the owner's index 0..3, or -1.
int OwnerOf(const std::wstring& text) {
    // Only an owner's name followed by ": " counts. "PC 2 vince ..." therefore gives -1, and
    // "Giocatore: ..." gives 3.
    for (int owner = 0; owner < 4; ++owner) {
        if (StartsWith(text, std::wstring(Owners[owner]) + L": ")) {
            return owner;
        }
    }
    return -1;
}

std::wstring AfterOwner(const std::wstring& text) {
    // Cuts at the first ": " whether or not an owner comes before it, and a text without one comes
    // back whole. "Giocatore: VEDO: 1.000" gives "VEDO: 1.000".
    const size_t colon = text.find(L": ");
    return colon == std::wstring::npos ? text : text.substr(colon + 2);
}

bool IsAction(const std::wstring& text) {
    const std::wstring rest = AfterOwner(text);
    // "PUNTI: " lines count as actions here, so they are stored in lastAction. Note, however, does
    // not count them as moves.
    return OwnerOf(text) >= 0 && (StartsWith(rest, L"PUNTO: ") || StartsWith(rest, L"VEDO: ") ||
                                  rest == L"PASSO" || StartsWith(rest, L"PUNTI: "));
}

bool IsDeal(const std::wstring& text) {
    // A deal announcement names the human's new cards. The same opening with "Punti:" is the C
    // key's answer (IsOwnCardsAnswer), which is not a deal.
    return (StartsWith(text, L"Le tue carte: ") || StartsWith(text, L"La tua carta: ")) &&
           !Contains(text, L"Punti:");
}

// Drops any "owner: " prefix, cuts at the first ". ", and splits at each ", ". "Le tue carte: Asso
// di Coppe, Re di Spade. ..." yields those two names in order.
std::vector<std::wstring> CardsNamedIn(const std::wstring& announcement) {
    std::vector<std::wstring> cards;
    std::wstring rest = AfterOwner(announcement);
    const size_t end = rest.find(L". ");
    if (end != std::wstring::npos) {
        rest = rest.substr(0, end);
    }
    size_t from = 0;
    // The condition lets an empty list yield one empty name, which differs from a table showing no
    // cards.
    while (from <= rest.size()) {
        const size_t comma = rest.find(L", ", from);
        // With comma at npos, the count is npos and substr takes the rest of the text.
        cards.push_back(rest.substr(from, comma == std::wstring::npos ? comma : comma - from));
        if (comma == std::wstring::npos) {
            break;
        }
        from = comma + 2;
    }
    return cards;
}

// The raw event as the hook saw it; Listen fetches the accessible object later.
struct Event {
    DWORD kind;
    HWND window;
    LONG object;
    LONG child;
};

// Hear fills this and Listen empties it, both on this thread. Out-of-context hooks are called back
// through the hooking thread's message queue, which Listen pumps.
std::deque<Event> queued;

// Only queues the event; reading its object is left to Listen.
void CALLBACK Hear(HWINEVENTHOOK, DWORD kind, HWND window, LONG object, LONG child, DWORD, DWORD) {
    queued.push_back({kind, window, object, child});
}

std::wstring WindowText(HWND window) {
    // Reads at most 255 characters; a longer window text is cut.
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// The card pictures of carvella.exe, 32-bit pixels top-down, by resource id.
class CardPictures {
public:
    // Opens the exe as a data file and reads the back plus all forty faces, 41 ids. It returns
    // false if the module or any bitmap fails to load, and keeps every picture that did load.
    bool Load(const std::wstring& exe) {
        HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (module == nullptr) {
            return false;
        }
        bool all = true;
        for (int id = CardBack; id <= CardBack + 40; ++id) {
            HBITMAP bitmap = static_cast<HBITMAP>(
                LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
            all = all && bitmap != nullptr;
            if (bitmap != nullptr) {
                pictures[id] = Pixels(bitmap);
                DeleteObject(bitmap);
            }
        }
        FreeLibrary(module);
        return all;
    }

    // The picture the screen shows in the rectangle: its id, or 0; `closest`
    // is the least number of pixels in which it differs from a picture.
    int Match(const RECT& place, int& closest) const {
        // closest starts at the count of all pixels. A rectangle of the wrong size therefore
        // reports every pixel as off and returns id 0.
        closest = CardWidth * CardHeight;
        if (place.right - place.left != CardWidth || place.bottom - place.top != CardHeight) {
            return 0;
        }
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP shot = CreateCompatibleBitmap(screen, CardWidth, CardHeight);
        HGDIOBJ old = SelectObject(memory, shot);
        // Copies what the screen shows right now at the rectangle's screen coordinates, including
        // anything covering the card.
        BitBlt(memory, 0, 0, CardWidth, CardHeight, screen, place.left, place.top, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        const std::vector<DWORD> shown = Pixels(shot);
        DeleteObject(shot);
        int best = 0;
        for (const auto& [id, pixels] : pictures) {
            int differing = 0;
            for (size_t i = 0; i < pixels.size(); ++i) {
                // Only the low 24 colour bits are compared, and the top byte is ignored. Both
                // vectors hold CardWidth × CardHeight pixels, because Pixels always returns that
                // many.
                differing += (pixels[i] & 0xFFFFFF) != (shown[i] & 0xFFFFFF);
            }
            if (differing < closest) {
                closest = differing;
                best = id;
            }
        }
        // Only an exact match names a picture. With even one pixel off, the result is 0 and
        // closest tells by how much. On a tie, the lowest id wins, since the comparison is strict
        // and the map iterates in id order.
        return closest == 0 ? best : 0;
    }

private:
    // Reads any bitmap as CardWidth × CardHeight 32-bit pixels. The negative height asks for
    // top-down rows, so index i is row i / CardWidth, column i % CardWidth, for pictures and shots
    // alike.
    static std::vector<DWORD> Pixels(HBITMAP bitmap) {
        BITMAPINFO format = {};
        format.bmiHeader.biSize = sizeof(format.bmiHeader);
        format.bmiHeader.biWidth = CardWidth;
        format.bmiHeader.biHeight = -CardHeight;
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        std::vector<DWORD> pixels(CardWidth * CardHeight);
        HDC screen = GetDC(nullptr);
        GetDIBits(screen, bitmap, 0, CardHeight, pixels.data(), &format, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
        return pixels;
    }

    std::map<int, std::vector<DWORD>> pictures;
};

// The owner of a control of the table by where the table puts it (its
// top-left corner in the table's client area at 100 %), or -1.
int OwnerByPlace(POINT corner, bool card) {
    // Cards are told apart by their row: y 40 is owner 1 and y 329 is the human. Row y 183 holds
    // owners 0 and 2, split at x 222.
    if (card) {
        if (corner.y == 40) {
            return 1;
        }
        if (corner.y == 329) {
            return 3;
        }
        if (corner.y == 183) {
            return corner.x < 222 ? 0 : 2;
        }
        return -1;
    }
    // Eight text cells, two for each owner; a cell's index modulo 4 is its owner. So (99, 85) and
    // (270, 146) both belong to owner 1.
    const POINT cells[] = {{99, 60},   {99, 85},   {99, 110},  {99, 135},
                           {206, 186}, {270, 146}, {334, 186}, {270, 265}};
    for (int i = 0; i < 8; ++i) {
        if (corner.x == cells[i].x && corner.y == cells[i].y) {
            return i % 4;
        }
    }
    return -1;
}

// Plays one run on the thread that set the hooks. It owns the game process, the events heard, the
// turn bookkeeping and the counters printed at the end.
class ScreenReader {
public:
    int Run(const std::wstring& exe, int hands);

private:
    // An event already read: its kind, its window and the accessible name, which is all the checks
    // go by.
    struct Heard {
        DWORD kind;
        HWND window;
        std::wstring name;
    };

    void Fail(const std::string& what);
    bool GameRuns();
    // Reads the events that came, in order, into `pending`, for `ms`.
    void Listen(DWORD ms);
    void Note(const Heard& heard);
    bool Next(Heard& heard, DWORD ms);
    bool WaitAnnouncement(bool (*wanted)(const std::wstring&), std::wstring& text);
    // Waits for a focus event after the `seen`th.
    bool WaitFocus(int seen);

    // Asks which window has the focus, as readers do where no event said so
    // (Wine raises none when the focus goes to a top-level window).
    void AskFocus();
    bool TabTo(bool (*wanted)(const std::wstring&), const char* what);
    void PlayTurn();
    void PlayHand(int hand);
    void Leave();

    std::vector<HWND> Controls();
    POINT Corner(const RECT& place);
    void CheckTable(const char* when, bool cards);
    void CheckOwnCards(const std::wstring& announced);
    void LookForSilentTurn();
    std::map<int, int> ChipTotals();

    CardPictures pictures;
    // Filled by CreateProcessW. Listen filters events by its process id, and AskFocus queries its
    // thread id.
    PROCESS_INFORMATION game{};
    // The top-level window that held GIOCA at start. Controls, Corner and TabTo look only inside
    // it; it stays null when GIOCA never got the focus.
    HWND table = nullptr;
    // Events heard but not yet taken by Next; Note has already seen each one.
    std::deque<Heard> pending;
    std::wstring focusName;
    HWND focusWindow = nullptr;
    // Counts focus events, so WaitFocus can wait for the first one after a count taken before a
    // key was sent.
    int focusEvents = 0;
    // The next announcement answers the repeat key: it is no news.
    bool repeatAsked = false;
    bool failed = false;
    // Set by "Tocca a te" and cleared by the human's own action. While it is set,
    // LookForSilentTurn accepts a usable PASSO.
    bool ourTurn = false;
    // The computer player whose turn was announced and who has not acted yet.
    int awaited = -1;
    // The last action text for each owner, cleared at each deal. CheckTable requires an action
    // shown on the table to equal this text.
    std::map<int, std::wstring> lastAction;
    DWORD lastTurnLook = 0;
    DWORD silentSince = 0;
    // Found by name in Run; while it is null, LookForSilentTurn does nothing.
    HWND passButton = nullptr;
    int turnsHeard = 0;
    int turnsPlayed = 0;
    int dealsHeard = 0;
    int actionsHeard = 0;
    int cardsChecked = 0;
    int textsChecked = 0;
    // Bets made so far. The first bet sets the slider, and later bets take the bet button as it
    // reads.
    int bets = 0;
};

void ScreenReader::Fail(const std::string& what) {
    // Records a failure without stopping. PlayHand and the hand loop in Run stop once failed is
    // set, and Run then returns 1.
    std::printf("FAIL %.1f s: %s\n", (GetTickCount() - startTick) / 1000.0, what.c_str());
    std::fflush(stdout);
    failed = true;
}

bool ScreenReader::GameRuns() {
    // A zero timeout only checks whether the process has already ended.
    return WaitForSingleObject(game.hProcess, 0) == WAIT_TIMEOUT;
}

void ScreenReader::Listen(DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        // Pumping messages is what lets the out-of-context hook run Hear and fill queued.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        while (!queued.empty()) {
            const Event event = queued.front();
            queued.pop_front();
            DWORD process = 0;
            GetWindowThreadProcessId(event.window, &process);
            // Events from other processes are dropped. So is an event whose window is already
            // gone, because process stays 0.
            if (process != game.dwProcessId) {
                continue;
            }
            IAccessible* object = nullptr;
            VARIANT child;
            VariantInit(&child);
            if (FAILED(AccessibleObjectFromEvent(event.window, event.object, event.child, &object,
                                                 &child)) ||
                object == nullptr) {
                continue;
            }
            const ReadObject read = ReadAccessible(object, child);
            object->Release();
            VariantClear(&child);
            const Heard heard = {event.kind, event.window, read.name};
            Note(heard);
            pending.push_back(heard);
        }
        // The queue is drained at least once even when ms is 0. Each wait below lasts at most 20
        // ms or until input arrives.
        if (GetTickCount() - start >= ms) {
            return;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// What every event tells as it is heard: whose turn it is, who acted.
void ScreenReader::Note(const Heard& heard) {
    // Prints every event. Focus events then update what has the focus; all other events go through
    // the turn bookkeeping below. Listen calls this as each event arrives, before Next hands it
    // on, so this state is current whatever the caller is waiting for.
    std::printf("%7.1f %s: %s\n", (GetTickCount() - startTick) / 1000.0,
                heard.kind == LiveRegionChanged ? "heard" : "focus", Narrow(heard.name).c_str());
    std::fflush(stdout);
    if (heard.kind == EVENT_OBJECT_FOCUS) {
        focusName = heard.name;
        focusWindow = heard.window;
        ++focusEvents;
        return;
    }
    // The answer to R is skipped once, so the repeated "Tocca a te" does not count a second turn.
    // PlayTurn sets the flag just before pressing R.
    if (repeatAsked) {
        repeatAsked = false;
        return;
    }
    const std::wstring& text = heard.name;
    // A new turn while a computer player is still awaited means that player's action was never
    // heard.
    const bool turn = StartsWith(text, L"Tocca a");
    if (turn && awaited >= 0) {
        Fail(Narrow(Owners[awaited]) + "'s turn went by with no action heard");
    }
    if (text == L"Tocca a te") {
        ourTurn = true;
        ++turnsHeard;
        awaited = -1;
    } else if (StartsWith(text, L"Tocca al pc ")) {
        // The owner comes from the last character: "Tocca al pc 3" awaits owner 2.
        awaited = text.back() - L'1';
    } else if (IsAction(text)) {
        const int owner = OwnerOf(text);
        lastAction[owner] = text;
        // "PUNTI: " lines show points and are not moves. They are stored, but neither counted nor
        // checked against the turn.
        if (!StartsWith(AfterOwner(text), L"PUNTI: ")) {
            ++actionsHeard;
            // The human's own action ends the human's turn; any other player who acts must be the
            // one awaited.
            if (owner == 3) {
                ourTurn = false;
            } else if (owner != awaited) {
                Fail(Narrow(Owners[owner]) + " acted out of turn: " + Narrow(text));
            }
            awaited = -1;
        }
    } else if (StartsWith(text, L"PC ") && Contains(text, L" vince ")) {
        // A dealer with no bet to meet takes the round without acting.
        awaited = -1;
    } else if (IsDeal(text)) {
        // A deal starts a new round of actions, so the earlier actions no longer belong on the
        // table.
        ++dealsHeard;
        lastAction.clear();
    }
}

// Returns the oldest pending event. When none is waiting, it listens in 50 ms slices up to ms,
// looking for a silent turn after each slice. It returns false if ms passes or the game ends with
// nothing pending.
bool ScreenReader::Next(Heard& heard, DWORD ms) {
    const DWORD start = GetTickCount();
    while (pending.empty() && GetTickCount() - start < ms && GameRuns()) {
        Listen(50);
        LookForSilentTurn();
    }
    if (pending.empty()) {
        return false;
    }
    heard = pending.front();
    pending.pop_front();
    return true;
}

bool ScreenReader::WaitAnnouncement(bool (*wanted)(const std::wstring&), std::wstring& text) {
    Heard heard;
    // Unwanted events, focus events included, are consumed and lost. The wait fails only after
    // AnswerMs pass with no event at all, so a steady stream of other news keeps it going.
    while (Next(heard, AnswerMs)) {
        if (heard.kind == LiveRegionChanged && wanted(heard.name)) {
            text = heard.name;
            return true;
        }
    }
    return false;
}

bool ScreenReader::WaitFocus(int seen) {
    const DWORD start = GetTickCount();
    // seen is the count read before the key was sent, so a focus event that arrived even before
    // this call counts.
    while (focusEvents <= seen && GetTickCount() - start < AnswerMs && GameRuns()) {
        Listen(20);
    }
    return focusEvents > seen;
}

void ScreenReader::AskFocus() {
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    // Nothing changes when the thread is unknown, when nothing has the focus, or when the focus is
    // already known. Otherwise the focus is read directly, without raising focusEvents.
    if (!GetGUIThreadInfo(game.dwThreadId, &info) || info.hwndFocus == nullptr ||
        info.hwndFocus == focusWindow) {
        return;
    }
    focusWindow = info.hwndFocus;
    focusName = ReadWindow(focusWindow).name;
    std::printf("%7.1f asked: the focus is on %s\n", (GetTickCount() - startTick) / 1000.0,
                Narrow(focusName).c_str());
}

// Tab until the focus is on the wanted control; Space is never pressed elsewhere.
bool ScreenReader::TabTo(bool (*wanted)(const std::wstring&), const char* what) {
    // Presses Tab at most 12 times. The control must also belong to the table window, so a
    // same-named control in a dialog does not count. The search stops early when a Tab brings no
    // focus event.
    for (int tabs = 0; tabs < 12; ++tabs) {
        AskFocus();
        if (wanted(focusName) && GetAncestor(focusWindow, GA_ROOT) == table) {
            return true;
        }
        const int seen = focusEvents;
        SendKey(VK_TAB);
        if (!WaitFocus(seen)) {
            break;
        }
    }
    Fail(std::string("Tab never reached ") + what);
    return false;
}

// EnumChildWindows visits every descendant, not only direct children; hidden windows are skipped,
// and TRUE keeps the enumeration going.
BOOL CALLBACK CollectShown(HWND window, LPARAM list) {
    if (IsWindowVisible(window)) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    }
    return TRUE;
}

std::vector<HWND> ScreenReader::Controls() {
    std::vector<HWND> found;
    EnumChildWindows(table, CollectShown, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Converts a screen rectangle's corner into the table's client coordinates, which OwnerByPlace
// compares exactly.
POINT ScreenReader::Corner(const RECT& place) {
    POINT corner = {place.left, place.top};
    ScreenToClient(table, &corner);
    return corner;
}

// Every visible control as a reader reads it, against what the screen shows:
// cards by their faces, texts by the window's own text, players by place.
void ScreenReader::CheckTable(const char* when, bool cards) {
    // Lets painting catch up with the news before the screen is read.
    Listen(PaintMs);
    for (HWND control : Controls()) {
        // Each control is read afresh up to Attempts times. The checks below take the first case
        // that applies, so reordering them changes which case a control falls into.
        for (int attempt = 1;; ++attempt) {
            const ReadObject read = ReadWindow(control);
            const std::wstring text = WindowText(control);
            const POINT corner = Corner(read.location);
            const int owner = OwnerOf(read.name);
            std::string problem;
            if (!read.found) {
                problem = "no accessible object";
            } else if (read.role == ROLE_SYSTEM_GRAPHIC && owner >= 0) {
                // When checking the summary (cards false), a player's card is neither counted nor
                // failed.
                if (!cards) {
                    break;
                }
                int closest = 0;
                const int picture = pictures.Match(read.location, closest);
                // The back reads "carta coperta"; any face reads its card's name by code.
                const std::wstring face =
                    picture == CardBack ? L"carta coperta" : CardName(picture - CardBack);
                if (picture == 0) {
                    problem = "a card whose face is no card picture (" + std::to_string(closest) +
                              " pixels off the nearest)";
                } else if (AfterOwner(read.name) != face) {
                    problem = "the card shows " + Narrow(face);
                } else if (OwnerByPlace(corner, true) != owner) {
                    problem = "the card lies in another player's place";
                } else {
                    ++cardsChecked;
                }
            } else if (read.role == ROLE_SYSTEM_GRAPHIC && read.name.empty()) {
                problem = "a picture without a name";
            } else if (read.role == ROLE_SYSTEM_STATICTEXT && owner >= 0 && read.name == text) {
                // A text that names its player itself (a line of the summary).
                ++textsChecked;
            } else if (read.role == ROLE_SYSTEM_STATICTEXT && owner >= 0 &&
                       read.name != std::wstring(Owners[owner]) + L": " + text) {
                // An owner's text that is not a summary line must be named "owner: text". For
                // example, the text "48.500" in PC 1's cell must read "PC 1: 48.500".
                problem = "the name is not the player and the text \"" + Narrow(text) + "\"";
            } else if (read.role == ROLE_SYSTEM_STATICTEXT && owner >= 0 &&
                       OwnerByPlace(corner, false) != owner) {
                // The owner named must also own the cell where the text lies.
                problem = "the text belongs to another player's place";
            } else if (read.role == ROLE_SYSTEM_STATICTEXT && owner >= 0 && IsAction(read.name) &&
                       lastAction[owner] != read.name) {
                // An action on the table must be the last one heard for its owner. An action never
                // announced, or an older one left over, fails.
                problem = "an action nobody announced (last heard: \"" + Narrow(lastAction[owner]) +
                          "\")";
            } else if (owner < 0 && !text.empty() && read.name != text) {
                // A text of no player must read exactly as its window text; controls with empty
                // window text skip this test.
                problem = "the name is not the text \"" + Narrow(text) + "\"";
            } else if (read.role == ROLE_SYSTEM_SLIDER &&
                       (read.name.empty() || read.value.empty())) {
                problem = "a slider without a name or value";
            } else {
                ++textsChecked;
            }
            if (problem.empty()) {
                break;
            }
            // A step of the game may have changed the table between two reads.
            if (attempt == Attempts) {
                // Only the last attempt's problem is reported, with the control's corner in client
                // coordinates.
                Fail(std::string(when) + ": \"" + Narrow(read.name) + "\" at (" +
                     std::to_string(corner.x) + ", " + std::to_string(corner.y) + "): " + problem);
                break;
            }
            Listen(PaintMs);
        }
    }
}

// The cards announced are the human's cards on the table, in order.
void ScreenReader::CheckOwnCards(const std::wstring& announced) {
    // Checks the whole table first, then orders the human's card names by their left edge. The
    // table's left-to-right order must therefore equal the announced order, and two cards at the
    // same left edge keep only one.
    CheckTable("a deal", true);
    std::map<LONG, std::wstring> shown;
    for (HWND control : Controls()) {
        const ReadObject read = ReadWindow(control);
        if (read.role == ROLE_SYSTEM_GRAPHIC && OwnerOf(read.name) == 3) {
            shown[read.location.left] = AfterOwner(read.name);
        }
    }
    std::vector<std::wstring> onTable;
    for (const auto& [left, name] : shown) {
        onTable.push_back(name);
    }
    if (onTable != CardsNamedIn(announced)) {
        Fail("the cards announced are not the cards on the table: " + Narrow(announced));
    }
}

std::map<int, int> ScreenReader::ChipTotals() {
    // Looks through the table for one chip total per owner.
    std::map<int, int> totals;
    for (HWND control : Controls()) {
        const ReadObject read = ReadWindow(control);
        const int owner = OwnerOf(read.name);
        // A chip total is an owner's text in that owner's cell whose rest holds only digits, signs
        // and grouping marks. Summary lines and actions fail this test and are skipped. A later
        // control overwrites an earlier one for the same owner.
        int amount = 0;
        // The chip column, not the summary's lines.
        if (read.role == ROLE_SYSTEM_STATICTEXT && owner >= 0 &&
            OwnerByPlace(Corner(read.location), false) == owner &&
            AfterOwner(read.name).find_first_not_of(L"-0123456789.,\u00a0\u202f") ==
                std::wstring::npos &&
            AmountIn(AfterOwner(read.name), amount)) {
            totals[owner] = amount;
        }
    }
    // Exactly four owners must be found; the map is returned either way.
    if (totals.size() != 4) {
        Fail("the table does not read four chip totals with their players");
    }
    return totals;
}

// A turn of the human that nobody announced: his buttons usable while the
// last turn heard is not his.
void ScreenReader::LookForSilentTurn() {
    // Looks at most once every TurnLookMs, and only once PASSO is known.
    if (GetTickCount() - lastTurnLook < TurnLookMs || passButton == nullptr) {
        return;
    }
    lastTurnLook = GetTickCount();
    // The button's usable state is read from its accessible state, as a reader would see it.
    const bool usable = (ReadWindow(passButton).state & STATE_SYSTEM_UNAVAILABLE) == 0;
    // The clock starts at the first look that finds PASSO usable outside a heard turn, and resets
    // whenever it is not. After a failure it restarts, so a lasting silent turn fails again only
    // after another 1.5 s.
    if (!usable || ourTurn) {
        silentSince = 0;
    } else if (silentSince == 0) {
        silentSince = GetTickCount();
    } else if (GetTickCount() - silentSince > SilentTurnLimitMs) {
        Fail("PASSO is usable but nobody said \"Tocca a te\"");
        silentSince = GetTickCount();
    }
}

// The C key's answer: the card opening plus "Punti: ", the opposite of IsDeal.
bool IsOwnCardsAnswer(const std::wstring& text) {
    return (StartsWith(text, L"Le tue carte: ") || StartsWith(text, L"La tua carta: ")) &&
           Contains(text, L"Punti: ");
}
// The S key's answer states either what calling costs or that there is nothing to call.
bool IsChipsAnswer(const std::wstring& text) {
    return Contains(text, L"Vedere costa ") || Contains(text, L"Niente da vedere.");
}
bool IsAnything(const std::wstring&) {
    return true;
}
bool IsOwnAction(const std::wstring& text) {
    return StartsWith(text, L"Giocatore: ");
}
bool IsPass(const std::wstring& name) {
    return name == L"PASSO";
}
bool IsCall(const std::wstring& name) {
    return name == L"VEDO";
}
bool IsSlider(const std::wstring& name) {
    return name == L"Puntata";
}
// The bet button is known by a name made only of digits and grouping marks, with no minus sign.
bool IsAmount(const std::wstring& name) {
    return !name.empty() &&
           name.find_first_not_of(L"0123456789.,\u00a0\u202f") == std::wstring::npos;
}

// One turn, played from what the reading keys say: the points of its cards
// and what calling costs.
void ScreenReader::PlayTurn() {
    // Counted before any check, so a turn cut short by a failure still matches turnsHeard.
    ++turnsPlayed;
    CheckTable("a turn of the human", true);
    // Taken before the reading keys, so it can be compared with what S says.
    const std::map<int, int> chips = ChipTotals();

    std::wstring cards;
    SendKey('C');
    if (!WaitAnnouncement(IsOwnCardsAnswer, cards)) {
        Fail("C said nothing of the cards");
        return;
    }
    int points = 0;
    // IsOwnCardsAnswer already required "Punti: ", so the points are the first amount from there
    // on.
    AmountIn(cards.substr(cards.find(L"Punti: ")), points);
    std::wstring everyone;
    SendKey('S');
    if (!WaitAnnouncement(IsChipsAnswer, everyone)) {
        Fail("S said nothing of the chips");
        return;
    }
    // For each owner, the amount after "owner: " in the S answer must equal the table's chip
    // total.
    for (int owner = 0; owner < 4; ++owner) {
        const std::wstring said = std::wstring(Owners[owner]) + L": ";
        const size_t at = everyone.find(said);
        int amount = 0;
        if (at == std::wstring::npos || !AmountIn(everyone.substr(at + said.size()), amount) ||
            chips.count(owner) == 0 || amount != chips.at(owner)) {
            Fail("S reads another total for " + Narrow(Owners[owner]) + " than the table");
        }
    }
    // cost stays 0 when S says there is nothing to call.
    int cost = 0;
    if (Contains(everyone, L"Vedere costa ")) {
        AmountIn(everyone.substr(everyone.find(L"Vedere costa ")), cost);
    }
    std::wstring again;
    // Set before the key so that Note drops the answer from its turn counting.
    repeatAsked = true;
    SendKey('R');
    if (!WaitAnnouncement(IsAnything, again) || again != L"Tocca a te") {
        Fail("R did not repeat \"Tocca a te\" but said \"" + Narrow(again) + "\"");
    }

    std::wstring expected;
    // The very first turn bets. Later turns bet when nothing is owed and points are 30 or more.
    // They call when something is owed and either points are 25 or more or the cost is at most
    // 1000. Otherwise they pass.
    if (bets == 0 || (cost == 0 && points >= 30)) {
        // The first bet of the game is set on the slider, a step of 500 above
        // what calling costs, and the bet button then reads that amount; later
        // bets take the button's 500.
        if (bets++ == 0) {
            // The check below expects (steps + 1) × 500 after steps presses of Right. With cost
            // 1000, steps = min(3, 8) - 1 = 2, a bet of 1500; with nothing owed, steps = 0 and the
            // bet is 500.
            const int steps = std::min(cost / BetStep + 1, MostSteps) - 1;
            if (!TabTo(IsSlider, "the bet slider")) {
                return;
            }
            for (int step = 0; step < steps; ++step) {
                SendKey(VK_RIGHT);
            }
            Listen(PaintMs);
            const ReadObject slider = ReadWindow(focusWindow);
            int amount = 0;
            if (!AmountIn(slider.value, amount) || amount != (steps + 1) * BetStep) {
                Fail("the slider moved " + std::to_string(steps) + " steps reads \"" +
                     Narrow(slider.value) + "\"");
            }
            // Shift+Tab from the slider must land on the bet button, which must now read the
            // slider's amount.
            const int seen = focusEvents;
            SendKey(VK_TAB, VK_SHIFT);
            WaitFocus(seen);
            int shown = 0;
            if (!IsAmount(focusName) || !AmountIn(focusName, shown) || shown != amount) {
                Fail("the bet button reads \"" + Narrow(focusName) + "\" after the slider");
            }
        }
        // Later bets Tab straight to the bet button and take whatever it reads.
        if (!TabTo(IsAmount, "the bet button")) {
            return;
        }
        int amount = 0;
        // A bet equal to the cost is announced as VEDO, any other as PUNTO; either is followed by
        // the button's text.
        AmountIn(focusName, amount);
        expected =
            std::wstring(L"Giocatore: ") + (amount == cost ? L"VEDO: " : L"PUNTO: ") + focusName;
    } else if (cost > 0 && (points >= 25 || cost <= 1000)) {
        if (!TabTo(IsCall, "VEDO")) {
            return;
        }
        // Only the start is compared, since the amount called follows it.
        expected = L"Giocatore: VEDO: ";
    } else {
        if (!TabTo(IsPass, "PASSO")) {
            return;
        }
        expected = L"Giocatore: PASSO";
    }
    // Space is pressed only after TabTo has confirmed the focus.
    SendKey(VK_SPACE);
    std::wstring action;
    if (!WaitAnnouncement(IsOwnAction, action) || !StartsWith(action, expected)) {
        Fail("the action heard is \"" + Narrow(action) + "\", not \"" + Narrow(expected) + "\"");
    }
}

void ScreenReader::PlayHand(int hand) {
    // Chip totals before the hand, for checking each summary gain against.
    const std::map<int, int> before = ChipTotals();
    const int dealsBefore = dealsHeard;
    // Space presses whatever has the focus: GIOCA at the first hand, then the Continua button that
    // the previous summary left focused.
    SendKey(VK_SPACE);
    const DWORD start = GetTickCount();
    Heard heard;
    for (;;) {
        // Each event restarts the 30 s quiet limit; the hand as a whole has no time limit.
        if (!Next(heard, QuietLimitMs)) {
            Fail("nothing heard for " + std::to_string(QuietLimitMs / 1000) + " s");
            return;
        }
        if (heard.kind != LiveRegionChanged) {
            continue;
        }
        const std::wstring& text = heard.name;
        // Deals, turns and round results each trigger their checks. "Vincite Mano" opens the
        // summary and ends the loop.
        if (IsDeal(text)) {
            CheckOwnCards(text);
        } else if (text == L"Tocca a te") {
            PlayTurn();
        } else if (StartsWith(text, L"Vinci ") || Contains(text, L" vince ")) {
            CheckTable("a round's winner", true);
        } else if (text == L"Vincite Mano") {
            break;
        }
        if (failed) {
            return;
        }
    }
    // The four lines of the summary, each the player's gain over the hand.
    const std::map<int, int> after = ChipTotals();
    // Each heard gain must equal the change in that owner's total, and the four gains must add up
    // to zero.
    int sum = 0;
    for (int owner = 0; owner < 4; ++owner) {
        std::wstring line;
        int gain = 0;
        // The four lines must follow "Vincite Mano" directly, in owner order PC 1, PC 2, PC 3,
        // Giocatore; any other announcement in between fails.
        if (!WaitAnnouncement(IsAnything, line) || OwnerOf(line) != owner ||
            !AmountIn(AfterOwner(line), gain)) {
            Fail("the summary line of " + Narrow(Owners[owner]) + " was not heard");
            return;
        }
        if (gain != after.at(owner) - before.at(owner)) {
            Fail("heard \"" + Narrow(line) + "\" but the chips went from " +
                 std::to_string(before.at(owner)) + " to " + std::to_string(after.at(owner)));
        }
        sum += gain;
    }
    if (sum != 0) {
        Fail("the summary's gains add up to " + std::to_string(sum));
    }
    Listen(PaintMs);
    if (focusName != L"Continua") {
        Fail("the focus is on \"" + Narrow(focusName) + "\", not on \"Continua\", at the summary");
        return;
    }
    CheckTable("the summary", false);
    // The human's cards must have been announced five times, once at each of the four deals and
    // once at the final round.
    if (dealsHeard - dealsBefore != 5) {
        Fail("hand " + std::to_string(hand) + ": the human's cards were heard at " +
             std::to_string(dealsHeard - dealsBefore) +
             " deals, not at the four deals and the "
             "final round");
    }
    std::printf("hand %d: summary after %.0f s\n", hand, (GetTickCount() - start) / 1000.0);
}

void ScreenReader::Leave() {
    // Sends Alt+F4, then waits focus by focus until the focus lands in a window of the dialog
    // class "#32770", and confirms with Enter. Waiting 5 s with no focus event fails.
    SendKey(VK_F4, VK_MENU);
    for (int seen = focusEvents;; seen = focusEvents) {
        if (!WaitFocus(seen)) {
            Fail("Alt+F4 asked nothing");
            return;
        }
        wchar_t className[32] = {};
        GetClassNameW(GetAncestor(focusWindow, GA_ROOT), className, 32);
        if (std::wstring(className) == L"#32770") {
            break;
        }
    }
    SendKey(VK_RETURN);
}

int ScreenReader::Run(const std::wstring& exe, int hands) {
    startTick = GetTickCount();
    // Pictures are loaded before the game starts; without all 41 the run ends at once with 1.
    if (!pictures.Load(exe)) {
        std::printf("FAIL: no card pictures in %s\n", Narrow(exe).c_str());
        return 1;
    }
    // Out-of-context hooks on every process and thread (0, 0); Listen filters by process id once
    // the game has started.
    HWINEVENTHOOK focusHook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, Hear,
                                              0, 0, WINEVENT_OUTOFCONTEXT);
    HWINEVENTHOOK liveHook = SetWinEventHook(LiveRegionChanged, LiveRegionChanged, nullptr, Hear, 0,
                                             0, WINEVENT_OUTOFCONTEXT);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    // The command line is the quoted path. CreateProcessW may write into this buffer, so it must
    // be a modifiable string.
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &game)) {
        std::printf("FAIL: carvella.exe did not start\n");
        return 1;
    }
    const DWORD launched = GetTickCount();
    // Waits up to 20 s for the focus to reach GIOCA, whose top-level window becomes the table.
    while (focusName != L"GIOCA" && GetTickCount() - launched < 20000 && GameRuns()) {
        Listen(50);
    }
    if (focusName == L"GIOCA") {
        table = GetAncestor(focusWindow, GA_ROOT);
    } else {
        Fail("the focus is not on \"GIOCA\" when the window opens");
    }
    // PASSO's window is kept for LookForSilentTurn.
    for (HWND control : table != nullptr ? Controls() : std::vector<HWND>()) {
        if (ReadWindow(control).name == L"PASSO") {
            passButton = control;
        }
    }
    if (table != nullptr) {
        CheckTable("the table at rest", true);
    }
    // Hands stop at the first failure, and Leave runs only after a clean run. Otherwise the wait
    // below times out and the game is ended.
    for (int hand = 1; hand <= hands && !failed; ++hand) {
        PlayHand(hand);
    }
    if (!failed) {
        Leave();
    }
    DWORD code = 1;
    // Gives the game 20 s to close. A nonzero exit code fails, and so does a game still running,
    // which is then terminated.
    if (WaitForSingleObject(game.hProcess, 20000) == WAIT_OBJECT_0) {
        GetExitCodeProcess(game.hProcess, &code);
        if (code != 0) {
            Fail("carvella.exe ended with code " + std::to_string(code));
        }
    } else {
        Fail("carvella.exe still runs");
        TerminateProcess(game.hProcess, 1);
    }
    CloseHandle(game.hThread);
    CloseHandle(game.hProcess);
    UnhookWinEvent(focusHook);
    UnhookWinEvent(liveHook);
    // Every announced turn must have been played, and at least one turn must have been.
    if (turnsPlayed == 0 || turnsPlayed != turnsHeard) {
        Fail("turns heard " + std::to_string(turnsHeard) + ", played " +
             std::to_string(turnsPlayed));
    }
    std::printf("reader: %s, %d hands in %.0f s: %d turns heard and played, %d deals heard, "
                "%d actions heard, %d cards and %d texts checked\n",
                failed ? "FAIL" : "PASS", hands, (GetTickCount() - startTick) / 1000.0, turnsPlayed,
                dealsHeard, actionsHeard, cardsChecked, textsChecked);
    return failed ? 1 : 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::printf("usage: carvella_reader C:\\path\\carvella.exe [hands]\n");
        return 2;
    }
    // The second argument is the number of hands; a missing, zero, negative or unreadable value
    // gives 2.
    const int hands = argc > 2 ? static_cast<int>(std::wcstol(argv[2], nullptr, 10)) : 2;
    // Apartment-threaded COM for the accessibility calls; if it fails, the program exits with 2,
    // like a usage error.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        return 2;
    }
    int result = 0;
    {
        // The reader goes out of scope before CoUninitialize.
        ScreenReader reader;
        result = reader.Run(argv[1], hands > 0 ? hands : 2);
    }
    CoUninitialize();
    return result;
}
