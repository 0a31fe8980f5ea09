// The table as a player who cannot see it reads and hears it through a screen
// reader: the name of every control, what is announced as it happens, in
// order and without the focus moving, and the keys that read the table.
#include "test_form_main_fixture.h"

#include "game/rules/Announcements.h"
#include "game/rules/HandValue.h"
#include "support/ScreenReader.h"
#include "toolkit/Accessible.h"
#include "toolkit/MessageLoop.h"

#include <algorithm>
#include <map>

using namespace GameTest;
using MyGame::CardName;

namespace {

// Widens the rules layer's narrow strings so they can be compared with window text.
std::wstring W(const std::string& text) {
    return Tavrik::TextToWide(text);
}

// Indexed by player number, with an empty entry at 0, so Players[p] matches the form's numbering
// from 1 to 4.
const wchar_t* const Players[] = {L"", L"PC 1", L"PC 2", L"PC 3", L"Giocatore"};

// Fixture that reads the table through its accessible objects and listens to what it announces.
class Reader : public TableTest {
protected:
    // Gives the window the foreground and the focus on GIOCA, then drops every event raised while
    // doing so, so each test hears only its own.
    void SetUp() override {
        TableTest::SetUp();
        SetForegroundWindow(form->handle);
        form->buttonGioca->Focus();
        Pump();
        listener.Take();
    }

    // The card codes whose faces the slots first..last show, in slot order.
    std::vector<int> FacesShown(int first, int last) {
        std::vector<int> codes;
        for (int slot = first; slot <= last; ++slot) {
            Tavrik::Image* image = form->imageCards[slot];
            // A slot counts only if it is visible and its resource id is above 1100; the code is
            // the id minus 1100, so id 1105 gives card 5. Hidden slots and backs are skipped.
            if (image->visible && image->resourceId > 1100) {
                codes.push_back(image->resourceId - 1100);
            }
        }
        return codes;
    }

    // The text the rules layer makes for newly shown cards, in the window's wide form.
    std::wstring Announced(const std::vector<int>& cards) { return W(MyGame::NewCardsText(cards)); }

    // A key pressed on the keyboard, as the program's message loop takes it.
    void Press(WORD key, bool shift = false) {
        // Messages are pumped here rather than by Pump, so the key passes through the accelerator
        // step as it does in the program. The loop stops at the key-up of the same key or after
        // 2000 ms, waiting 50 ms each time the queue is empty.
        SendKey(key, shift ? VK_SHIFT : 0);
        const DWORD start = GetTickCount();
        bool keyUpSeen = false;
        while (!keyUpSeen && GetTickCount() - start < 2000) {
            MSG message;
            if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
                continue;
            }
            keyUpSeen = message.message == WM_KEYUP && message.wParam == key;
            // A message the accelerator takes is not dispatched again, and WM_QUIT is skipped so
            // it cannot end the test's loop.
            if (message.message == WM_QUIT || Tavrik::TranslateFormAccelerator(message)) {
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        EXPECT_TRUE(keyUpSeen) << "the key never reached the table";
        Pump();
    }

    // Declared before the listener, so it is built before it and destroyed after it.
    Tavrik::ComApartment apartment;
    // Tests call Take to drop what was heard before the action under test.
    EventListener listener;
};

// One control's expected accessible name and role, with a label shown in the trace when it fails.
struct Expected {
    const char* what;
    Tavrik::GUIElement* control;
    std::wstring name;
    long role;
};

void ExpectNames(const std::vector<Expected>& cases) {
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadObject read = ReadWindow(c.control->handle);
        // ASSERT_TRUE returns from this helper on the first missing object, so the later cases are
        // skipped.
        ASSERT_TRUE(read.found);
        EXPECT_EQ(read.name, c.name);
        EXPECT_EQ(read.role, c.role);
    }
}

} // namespace

TEST_F(Reader, EveryControlOfTheIdleTable) {
    std::vector<Expected> cases = {
        {"banner", form->imageBanner, L"Carvella", ROLE_SYSTEM_GRAPHIC},
        {"marker", form->imageMarker, L"Mazziere", ROLE_SYSTEM_GRAPHIC},
        {"PC 1's chips", form->cellChipsPc1, L"PC 1: " + Grouped(50000), ROLE_SYSTEM_STATICTEXT},
        {"PC 2's chips", form->cellChipsPc2, L"PC 2: " + Grouped(50000), ROLE_SYSTEM_STATICTEXT},
        {"PC 3's chips", form->cellChipsPc3, L"PC 3: " + Grouped(50000), ROLE_SYSTEM_STATICTEXT},
        {"the human's chips", form->cellChipsPlayer, L"Giocatore: " + Grouped(50000),
         ROLE_SYSTEM_STATICTEXT},
        {"PC 1's chip label", form->cellChipsNamePc1, L"PC 1:", ROLE_SYSTEM_STATICTEXT},
        {"the human's chip label", form->cellChipsNamePlayer, L"Giocatore:",
         ROLE_SYSTEM_STATICTEXT},
        {"PC 1's seat", form->cellSeatPc1, L"PC 1", ROLE_SYSTEM_STATICTEXT},
        {"PC 2's seat", form->cellSeatPc2, L"PC 2", ROLE_SYSTEM_STATICTEXT},
        {"PC 3's seat", form->cellSeatPc3, L"PC 3", ROLE_SYSTEM_STATICTEXT},
        {"status line", form->cellStatus, L"", ROLE_SYSTEM_STATICTEXT},
        {"summary heading", form->cellResultsHeading, L"Punteggio", ROLE_SYSTEM_STATICTEXT},
        {"bet slider", form->sliderBet, L"Puntata", ROLE_SYSTEM_SLIDER},
        // Wine's own objects: the caption as the name, and the role "client".
        {"play button", form->buttonGioca, L"GIOCA", ROLE_SYSTEM_CLIENT},
        {"Info", form->buttonInfo, L"Info", ROLE_SYSTEM_CLIENT},
        {"Chiudi", form->buttonChiudi, L"Chiudi", ROLE_SYSTEM_CLIENT},
        {"PASSO", form->buttonPasso, L"PASSO", ROLE_SYSTEM_CLIENT},
        {"VEDO", form->buttonVedo, L"VEDO", ROLE_SYSTEM_CLIENT},
        {"bet button", form->buttonPunto, Grouped(500), ROLE_SYSTEM_CLIENT},
        {"Continua", form->buttonContinua, L"Continua", ROLE_SYSTEM_CLIENT},
    };
    for (int slot = 0; slot < 19; ++slot) {
        // Slots 0 to 8 belong to the computer player slot / 3 + 1, the rest to the human: slot 7
        // gives 7 / 3 + 1 = 3, read as "PC 3: carta coperta".
        const int player = slot < 9 ? slot / 3 + 1 : 4;
        cases.push_back({"a card slot at rest", form->imageCards[slot],
                         std::wstring(Players[player]) + L": carta coperta", ROLE_SYSTEM_GRAPHIC});
    }
    ExpectNames(cases);
    // At rest the slider's value is the lowest bet, 500.
    EXPECT_EQ(ReadWindow(form->sliderBet->handle).value, Grouped(500));
    for (Tavrik::GUIElement* hidden : {static_cast<Tavrik::GUIElement*>(form->imageMarker),
                                       static_cast<Tavrik::GUIElement*>(form->cellActionPc1)}) {
        // Hidden controls must still be found, but flagged invisible.
        EXPECT_NE(ReadWindow(hidden->handle).state & STATE_SYSTEM_INVISIBLE, 0);
    }
    // The slider is disabled at rest, so it reads as unavailable.
    EXPECT_NE(ReadWindow(form->sliderBet->handle).state & STATE_SYSTEM_UNAVAILABLE, 0);
}

TEST_F(Reader, EveryControlDuringAHandAndAtItsSummary) {
    Tavrik::SeedRandom(3);
    Click(form->buttonGioca);
    // Until every computer player has acted, and then on to the summary.
    std::map<int, bool> acted;
    // At most 400 steps; the human sees when VEDO is on, or else bets 4,000 when PASSO is on.
    for (int steps = 0; steps < 400 && form->handInProgress; ++steps) {
        if (form->currentPlayer == 4 && IsWindowEnabled(form->buttonVedo->handle)) {
            Click(form->buttonVedo);
        } else if (form->currentPlayer == 4 && IsWindowEnabled(form->buttonPasso->handle)) {
            form->sliderBet->SetValue(8);
            Click(form->buttonPunto);
        }
        Step();
        // Names are built from the window's current text, so these checks require that the
        // accessible name always matches what is on screen.
        std::vector<Expected> cases = {
            {"status line", form->cellStatus, WindowText(form->cellStatus->handle),
             ROLE_SYSTEM_STATICTEXT},
            {"marker", form->imageMarker, std::wstring(L"Mazziere: ") + Players[form->dealer],
             ROLE_SYSTEM_GRAPHIC},
            {"bet button", form->buttonPunto, WindowText(form->buttonPunto->handle),
             ROLE_SYSTEM_CLIENT},
        };
        for (int p = 1; p <= 4; ++p) {
            Tavrik::CellControl* chipCells[] = {nullptr, form->cellChipsPc1, form->cellChipsPc2,
                                                form->cellChipsPc3, form->cellChipsPlayer};
            cases.push_back({"chips", chipCells[p],
                             std::wstring(Players[p]) + L": " + Grouped(form->chips[p]),
                             ROLE_SYSTEM_STATICTEXT});
            Tavrik::CellControl* action = form->ActionCell(p);
            // acted records every player whose action cell appeared, which the check after the
            // loop needs to reach four.
            if (action->visible) {
                acted[p] = true;
                cases.push_back({"action", action,
                                 std::wstring(Players[p]) + L": " + WindowText(action->handle),
                                 ROLE_SYSTEM_STATICTEXT});
            }
        }
        // Every card by the face it shows, or as a back, with its player first.
        for (int slot = 0; slot < 19; ++slot) {
            Tavrik::Image* image = form->imageCards[slot];
            const int player = slot < 9 ? slot / 3 + 1 : 4;
            // A resource id at or below 1100 gives a face of zero or less, read as a card back.
            const int face = image->resourceId - 1100;
            cases.push_back({"card", image,
                             std::wstring(Players[player]) + L": " +
                                 (face > 0 ? W(CardName(face)) : L"carta coperta"),
                             ROLE_SYSTEM_GRAPHIC});
            EXPECT_EQ((ReadWindow(image->handle).state & STATE_SYSTEM_INVISIBLE) != 0,
                      !image->visible);
        }
        SCOPED_TRACE(steps);
        ExpectNames(cases);
        // Stops at the first failing step, so a wrong name is not reported again on every later
        // step.
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
    ASSERT_FALSE(form->handInProgress);
    EXPECT_EQ(acted.size(), 4u) << "every player's action cell was read";
    // Each summary line shows the net change for the hand, chips minus startChips.
    ExpectNames({
        {"summary heading", form->cellResultsHeading, L"Vincite Mano", ROLE_SYSTEM_STATICTEXT},
        {"first line", form->cellResultsLine1,
         L"PC 1: " + Grouped(form->chips[1] - form->startChips[1]), ROLE_SYSTEM_STATICTEXT},
        {"last line", form->cellResultsLine4,
         L"Giocatore: " + Grouped(form->chips[4] - form->startChips[4]), ROLE_SYSTEM_STATICTEXT},
        {"play button", form->buttonGioca, L"ABBANDONA", ROLE_SYSTEM_CLIENT},
    });
    // The slider's value is the amount the bet button shows.
    form->sliderBet->SetValue(5);
    // Slider position 5 reads as 5 × 500 = 2,500.
    EXPECT_EQ(ReadWindow(form->sliderBet->handle).value, Grouped(2500));
}

TEST_F(Reader, EachEventOfAHandIsAnnouncedInOrder) {
    Tavrik::SeedRandom(5);
    Click(form->buttonGioca);
    std::vector<std::wstring> heard = listener.TakeAnnouncements();
    // Starting a hand is heard twice: first the human's three new cards, then the turn.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], Announced(FacesShown(9, 11)));
    EXPECT_EQ(heard[1], WindowText(form->cellStatus->handle));

    // A computer player's turn: its action with its player, then the next turn.
    form->currentPlayer = 1;
    // Forces a fresh round with PC 1 to act and no bets, so one step gives its action and then PC
    // 2's turn.
    form->dealer = 4;
    form->actionCount = 0;
    form->bets.fill(0);
    Step();
    heard = listener.TakeAnnouncements();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], L"PC 1: " + WindowText(form->cellActionPc1->handle));
    EXPECT_EQ(heard[1], L"Tocca al pc 2");

    // The human's turn, a refused bet and the accepted ones.
    form->bets = {0, 1500, 0, 0, 0};
    form->currentPlayer = 4;
    form->AnnounceTurn();
    EXPECT_EQ(listener.TakeAnnouncements(), std::vector<std::wstring>{L"Tocca a te"});
    // With the bet button at 500 against PC 1's 1,500, this bet is refused and only the refusal is
    // heard.
    Click(form->buttonPunto);
    EXPECT_EQ(listener.TakeAnnouncements(), std::vector<std::wstring>{L"Puntata non valida!"});
    Click(form->buttonVedo);
    EXPECT_EQ(listener.TakeAnnouncements(),
              std::vector<std::wstring>{L"Giocatore: VEDO: " + Grouped(1500)});
    // AnnounceTurn is called again before each click so the human's controls are on once more.
    form->AnnounceTurn();
    form->sliderBet->SetValue(8);
    // Drops the events raised by moving the slider, so only the bet is compared.
    listener.Take();
    Click(form->buttonPunto);
    EXPECT_EQ(listener.TakeAnnouncements(),
              std::vector<std::wstring>{L"Giocatore: PUNTO: " + Grouped(4000)});
    form->AnnounceTurn();
    listener.Take();
    Click(form->buttonPasso);
    EXPECT_EQ(listener.TakeAnnouncements(), std::vector<std::wstring>{L"Giocatore: PASSO"});

    // The final round: the human's ten cards, then a showdown won by PC 2
    // with three coins, whose cards turn face up after the winner message.
    while (form->cardsLeft > 0) {
        form->currentPlayer = form->dealer;
        form->DealCards();
    }
    form->ResetTable();
    form->finalRound = true;
    listener.Take();
    form->ShowFinalHand();
    EXPECT_EQ(listener.TakeAnnouncements(),
              std::vector<std::wstring>{Announced(form->HandCards(4))});
    // PC 2 holds seven, six and ace of one suit, worth 55; PC 1's points are taken from
    // BestSuitValue rather than written out.
    form->hands[1] = {11, 21, 31, 12, 22, 32, 13, 23, 33, 14};
    form->hands[2] = {7, 6, 1, 12, 22, 32, 13, 23, 33, 14};
    form->dealer = 4;
    form->pot = 0;
    form->bets = {0, 1500, 1500, 0, 0};
    form->SettleRound();
    // Heard in this order: each player's points, the winner and the amount won, and last the
    // winner's cards.
    EXPECT_EQ(listener.TakeAnnouncements(),
              (std::vector<std::wstring>{
                  L"PC 1: PUNTI: " + std::to_wstring(MyGame::BestSuitValue(form->hands[1])),
                  L"PC 2: PUNTI: 55", L"PC 2 vince " + Grouped(5500),
                  L"PC 2 mostra: Sette di Denari, Sei di Denari, Asso di Denari"}));

    // The summary: its heading, then each line.
    form->EndHand();
    // The summary is heard as its heading followed by one net-change line for each player, in
    // player order.
    std::vector<std::wstring> summary = {L"Vincite Mano"};
    for (int p = 1; p <= 4; ++p) {
        summary.push_back(std::wstring(Players[p]) + L": " +
                          Grouped(form->chips[p] - form->startChips[p]));
    }
    EXPECT_EQ(listener.TakeAnnouncements(), summary);
}

// Whole hands with every dealer: whatever changes on the table is heard as
// it changes, each turn is announced before it is played, and no step moves
// the focus.
TEST_F(Reader, WholeHandsAreHeardAsTheyAreSeen) {
    Tavrik::SeedRandom(11);
    Click(form->buttonGioca);
    std::wstring lastTurn;
    // Keeps the last turn heard, so a player's action can be checked against the turn announced
    // before it.
    auto noteTurns = [&lastTurn](const std::vector<std::wstring>& heard) {
        for (const std::wstring& text : heard) {
            if (text.rfind(L"Tocca a", 0) == 0) {
                lastTurn = text;
            }
        }
    };
    noteTurns(listener.TakeAnnouncements());
    std::map<int, int> dealers;
    int humanTurns = 0;
    // At most 3000 steps; it ends once hands have closed under four different dealers.
    for (int steps = 0; steps < 3000 && dealers.size() < 4; ++steps) {
        // A finished hand counts its dealer, then Continua starts the next hand; the turn it
        // announces is noted.
        if (!form->handInProgress) {
            dealers[form->dealer]++;
            listener.Take();
            Click(form->buttonContinua);
            noteTurns(listener.TakeAnnouncements());
            continue;
        }
        if (form->currentPlayer == 4 && IsWindowEnabled(form->buttonPasso->handle)) {
            // Clearing lastTurn means each of the human's turns needs an announcement of its own.
            ASSERT_EQ(lastTurn, L"Tocca a te") << "a turn of the human nobody announced";
            lastTurn.clear();
            // Turns rotate PASSO, bet, VEDO; when the chosen control is disabled, PASSO is used
            // instead.
            Tavrik::GUIElement* choice = humanTurns % 3 == 0   ? form->buttonPasso
                                         : humanTurns % 3 == 1 ? form->buttonPunto
                                                               : form->buttonVedo;
            if (!IsWindowEnabled(choice->handle)) {
                choice = form->buttonPasso;
            }
            // The highest bet is never refused.
            form->sliderBet->SetValue(8);
            ++humanTurns;
            Click(choice);
            EXPECT_EQ(listener.TakeAnnouncements(),
                      std::vector<std::wstring>{L"Giocatore: " +
                                                WindowText(form->cellActionPlayer->handle)});
            continue;
        }
        // What the table shows before the step.
        std::map<int, std::wstring> actions;
        for (int p = 1; p <= 4; ++p) {
            if (form->ActionCell(p)->visible) {
                actions[p] = WindowText(form->ActionCell(p)->handle);
            }
        }
        const std::wstring status = WindowText(form->cellStatus->handle);
        const std::vector<int> faces = FacesShown(9, 18);
        const int mover = form->currentPlayer;
        const HWND focus = GetFocus();

        Step();
        std::vector<HeardEvent> events = listener.Take();
        std::vector<std::wstring> heard;
        for (const HeardEvent& event : events) {
            // Live-region events are what is spoken; any other event counts as the focus moving, a
            // failure while the hand is still on.
            if (event.event == LiveRegionChanged) {
                heard.push_back(event.name);
            } else if (form->handInProgress) {
                ADD_FAILURE() << "a step moved the focus to " << event.window;
            }
        }
        if (form->handInProgress) {
            EXPECT_EQ(GetFocus(), focus);
        }

        // What changed, as it must be heard.
        std::vector<std::wstring> expected;
        // An action cell that appears, or whose text changes, must be heard with its player first.
        // Lines starting with PUNTI are exempt from the turn checks; every other action must come
        // from the player who moved, after that player's turn was announced.
        for (int p = 1; p <= 4; ++p) {
            Tavrik::CellControl* cell = form->ActionCell(p);
            if (cell->visible &&
                (actions.count(p) == 0 || actions[p] != WindowText(cell->handle))) {
                expected.push_back(std::wstring(Players[p]) + L": " + WindowText(cell->handle));
                if (WindowText(cell->handle).rfind(L"PUNTI", 0) != 0) {
                    EXPECT_EQ(p, mover) << "only the player whose turn it was acts";
                    EXPECT_EQ(lastTurn, L"Tocca al pc " + std::to_wstring(p))
                        << "PC " << p << " acted on a turn nobody announced";
                }
            }
        }
        // New human faces are heard only when they change and some remain face up.
        if (FacesShown(9, 18) != faces && !FacesShown(9, 18).empty()) {
            expected.push_back(Announced(FacesShown(9, 18)));
        }
        const std::wstring statusNow = WindowText(form->cellStatus->handle);
        if (!statusNow.empty() && statusNow != status) {
            expected.push_back(statusNow);
        }
        // When the hand ends, the summary's heading and four lines must be heard too.
        if (!form->handInProgress) {
            for (Tavrik::CellControl* line :
                 {form->cellResultsHeading, form->cellResultsLine1, form->cellResultsLine2,
                  form->cellResultsLine3, form->cellResultsLine4}) {
                expected.push_back(WindowText(line->handle));
            }
        }
        std::vector<std::wstring> shown;
        for (const std::wstring& text : heard) {
            if (text.find(L" mostra: ") != std::wstring::npos) {
                shown.push_back(text);
            }
        }
        std::vector<std::wstring> spoken = heard;
        // Announcements of a player's shown cards are taken out before comparing.
        spoken.erase(std::remove_if(spoken.begin(), spoken.end(),
                                    [](const std::wstring& text) {
                                        return text.find(L" mostra: ") != std::wstring::npos;
                                    }),
                     spoken.end());
        // Both lists are sorted, so this compares what was heard, not its order.
        std::sort(spoken.begin(), spoken.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(spoken, expected) << "step " << steps;
        noteTurns(heard);
    }
    EXPECT_EQ(dealers.size(), 4u);
    EXPECT_GT(humanTurns, 4);
}

TEST_F(Reader, KeysReadTheTableWithoutMovingTheFocus) {
    // On an idle table: C reads the human's cards, S the standings and R the last announcement.
    Press('C');
    Press('S');
    Press('R');
    EXPECT_EQ(
        listener.TakeAnnouncements(),
        (std::vector<std::wstring>{L"Non hai carte.",
                                   L"PC 1: " + Grouped(50000) + L", nessuna puntata. PC 2: " +
                                       Grouped(50000) + L", nessuna puntata. PC 3: " +
                                       Grouped(50000) + L", nessuna puntata. Giocatore: " +
                                       Grouped(50000) + L", nessuna puntata. Niente da vedere.",
                                   L"Ancora nessun annuncio."}));

    Tavrik::SeedRandom(5);
    Click(form->buttonGioca);
    const std::wstring turn = WindowText(form->cellStatus->handle);
    // Forces bets and chips so the standings have something to read: seeing costs 1000 - 500 =
    // 500, PC 1's bet less the human's.
    form->bets = {0, 1000, 0, 0, 500};
    form->chips = {0, 48500, 47000, 48500, 48500};
    // The keys are pressed with the focus on Info, and it must still be there after them.
    form->buttonInfo->Focus();
    Pump();
    listener.Take();
    Press('C');
    Press('S');
    // The answers to the keys are not what the table said last: R repeats the turn.
    Press('R');
    const std::vector<int> cards = FacesShown(9, 11);
    EXPECT_EQ(
        listener.TakeAnnouncements(),
        (std::vector<std::wstring>{
            W(MyGame::OwnCardsText(cards, MyGame::BestSuitValue(cards))),
            L"PC 1: " + Grouped(48500) + L", puntata " + Grouped(1000) + L". PC 2: " +
                Grouped(47000) + L", nessuna puntata. PC 3: " + Grouped(48500) +
                L", nessuna puntata. Giocatore: " + Grouped(48500) + L", puntata " + Grouped(500) +
                L". Mazziere: " + Players[form->dealer] + L". Vedere costa " + Grouped(500) + L".",
            turn}));
    // Reading the table never moves the focus.
    EXPECT_EQ(GetFocus(), form->buttonInfo->handle);

    // The keys are plain letters: with Shift they read nothing.
    Press('C', true);
    EXPECT_TRUE(listener.TakeAnnouncements().empty());
}
