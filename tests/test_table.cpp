// The table: starting, dealing, showing and leaving hands on a real game window.
#include "test_form_main_fixture.h"

#include "game/rules/HandValue.h"
#include "support/GdiHeadroom.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

using namespace GameTest;

namespace {

// Fixture for the table tests, adding two helpers over TableTest that later tests use to place the
// dealer marker and to finish dealing a hand.
class Table : public TableTest {
protected:
    // The marker's position as PlaceOf reports it, so it can be compared field by field with
    // ExpectedMarker.
    POINT MarkerPlace() { return PlaceOf(form->imageMarker->handle); }

    // Deals the rest of the hand's four deals, each starting with the dealer.
    void DealRemaining() {
        // Stops only when cardsLeft reaches zero, so each DealCards call must lower it: after
        // StartGame it goes 28, 16, 4, 0. currentPlayer is reset before every call because
        // DealCards deals from whoever currentPlayer names, as ADealFromTheHumanWrapsToPcOne
        // shows.
        while (form->cardsLeft > 0) {
            form->currentPlayer = form->dealer;
            form->DealCards();
        }
    }
};

// Fixed pixel places of the marker for each dealer, written out rather than read from the form.
// Any value other than 1, 2 or 3, including 4, takes the last place; the third x is 640 - 43, that
// is 597.
POINT ExpectedMarker(int dealer) {
    switch (dealer) {
    case 1:
        return {10, 289};
    case 2:
        return {418, 105};
    case 3:
        return {640 - 43, 289};
    default:
        return {418, 335};
    }
}

} // namespace

// The same tests run under English and Italian settings, chosen by LANG.
TEST(RegionalSettings, FollowLang) {
    // ItalianUser must agree with LANG: rfind with position 0 is a prefix test, so "it_IT.UTF-8"
    // counts as Italian, while an unset LANG counts as not Italian.
    const char* lang = std::getenv("LANG");
    EXPECT_EQ(ItalianUser(), lang != nullptr && std::string(lang).rfind("it_IT", 0) == 0);
}

TEST_F(Table, StartGameWithEachFirstPlayer) {
    std::set<int> seen;
    int firstTotals = 0;
    // Tries at most 199 seeds, stopping once all four players have been first. Chips are reset to
    // 50000 before each start so the ante check below always sees 50000 - 1500 = 48500.
    for (unsigned seed = 1; seed < 200 && seen.size() < 4; ++seed) {
        Tavrik::SeedRandom(seed);
        for (int p = 1; p <= 4; ++p) {
            form->chips[p] = 50000;
        }
        Click(form->buttonGioca);
        const int first = form->currentPlayer;
        SCOPED_TRACE(first);
        ASSERT_GE(first, 1);
        ASSERT_LE(first, 4);
        // insert(...).second is true only the first time a player is seen, so the checks below run
        // once per first player and firstTotals counts those runs.
        if (seen.insert(first).second) {
            // The dealer is the player before the first one, wrapping around: first 1 gives dealer
            // 4, first 3 gives dealer 2.
            EXPECT_EQ(form->dealer, first == 1 ? 4 : first - 1);
            EXPECT_TRUE(form->handInProgress);
            EXPECT_EQ(WindowText(form->buttonGioca->handle), L"ABBANDONA");
            for (int p = 1; p <= 4; ++p) {
                EXPECT_EQ(form->chips[p], 48500);
                EXPECT_EQ(form->startChips[p], 50000);
            }
            for (Tavrik::GUIElement* cell : {form->cellChipsPc1, form->cellChipsPc2,
                                             form->cellChipsPc3, form->cellChipsPlayer}) {
                EXPECT_EQ(WindowText(cell->handle), Amount(L"48,500", L"48.500"));
            }
            // The human's three cards sit in slots 9 to 11, 63 pixels apart starting at x 225, all
            // at y 329.
            const int humanX[] = {225, 288, 351};
            for (int k = 0; k < 3; ++k) {
                EXPECT_TRUE(FaceUp(9 + k));
                EXPECT_TRUE(Shown(form->imageCards[9 + k]));
                EXPECT_EQ(PlaceOf(form->imageCards[9 + k]->handle).x, humanX[k]);
                EXPECT_EQ(PlaceOf(form->imageCards[9 + k]->handle).y, 329);
            }
            // Slots 0 to 8 hold the computer players' cards: shown, face down, yet each carrying a
            // card code.
            for (int slot = 0; slot < 9; ++slot) {
                EXPECT_TRUE(FaceDown(slot));
                EXPECT_TRUE(Shown(form->imageCards[slot]));
                EXPECT_NE(Code(slot), 0);
            }
            for (int slot = 12; slot < 19; ++slot) {
                EXPECT_FALSE(form->imageCards[slot]->visible);
            }
            POINT marker = MarkerPlace();
            EXPECT_EQ(marker.x, ExpectedMarker(form->dealer).x);
            EXPECT_EQ(marker.y, ExpectedMarker(form->dealer).y);
            EXPECT_TRUE(Shown(form->imageMarker));
            // 28 = 40 cards minus the twelve of the first deal, three to each of four players.
            EXPECT_EQ(form->cardsLeft, 28);
            // The first player gets the first three cards of the deck.
            EXPECT_EQ(form->HandCards(first),
                      std::vector<int>(form->deck.begin(), form->deck.begin() + 3));
            // The status names whose turn it is, and PASSO is enabled only when that turn is the
            // human's.
            EXPECT_EQ(WindowText(form->cellStatus->handle),
                      first == 4 ? L"Tocca a te" : L"Tocca al pc " + std::to_wstring(first));
            EXPECT_EQ(IsWindowEnabled(form->buttonPasso->handle) != FALSE, first == 4);
            ++firstTotals;
        }
        // A second click on the same button abandons the hand, so the next seed starts from an
        // idle table.
        Click(form->buttonGioca);
        EXPECT_EQ(WindowText(form->buttonGioca->handle), L"GIOCA");
        EXPECT_FALSE(form->handInProgress);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(firstTotals, 4);
}

TEST_F(Table, FourDealsFillTheHandsWithTheWholeDeck) {
    form->StartGame();
    EXPECT_EQ(form->cardsLeft, 28);
    // StartGame has already dealt once; three more deals take 12, 12 and then 4 cards, one to each
    // player, leaving 16, 4 and 0.
    const int expectedLeft[] = {16, 4, 0};
    for (int left : expectedLeft) {
        form->currentPlayer = form->dealer;
        form->DealCards();
        EXPECT_EQ(form->cardsLeft, left);
        if (left != 0) {
            for (int p = 1; p <= 4; ++p) {
                EXPECT_EQ(form->TableCards(p).size(), 3u);
            }
        }
    }
    // The fourth deal: one card each, in the middle slot of every block.
    for (int slot = 0; slot < 19; ++slot) {
        SCOPED_TRACE(slot);
        // Slots come in blocks of three (PC 1 at 0 to 2, PC 2 at 3 to 5, PC 3 at 6 to 8, the human
        // from 9), so 1, 4, 7 and 10 are the middle slots. Every other slot is hidden and has an
        // empty tag.
        const bool middle = slot == 1 || slot == 4 || slot == 7 || slot == 10;
        EXPECT_EQ(form->imageCards[slot]->visible, middle);
        EXPECT_EQ(form->imageCards[slot]->tag.empty(), !middle);
    }
    EXPECT_TRUE(FaceUp(10));
    // Slot 10 is the human's middle slot, at the same x 288 used in the first deal.
    EXPECT_EQ(PlaceOf(form->imageCards[10]->handle).x, 288);
    std::multiset<int> all;
    for (int p = 1; p <= 4; ++p) {
        // Each player ends with 3 + 3 + 3 + 1 = 10 cards.
        ASSERT_EQ(form->hands[p].size(), 10u);
        all.insert(form->hands[p].begin(), form->hands[p].end());
        // Only the visible slot counts: the card just dealt.
        std::vector<int> table = form->TableCards(p);
        ASSERT_EQ(table.size(), 1u);
        // The last card in a hand is the one just dealt, which is the only one on the table.
        EXPECT_EQ(table[0], form->hands[p].back());
    }
    // Forty entries each counted once means the four hands together are the whole deck, with no
    // code repeated or missing.
    EXPECT_EQ(all.size(), 40u);
    for (int code = 1; code <= 40; ++code) {
        EXPECT_EQ(all.count(code), 1u) << code;
    }
}

TEST_F(Table, ADealFromTheHumanWrapsToPcOne) {
    form->Shuffle();
    // With dealer 3 the deal begins at the human (4) and wraps to PC 1, each player taking the
    // next three cards of the deck in that order.
    form->dealer = 3;
    form->currentPlayer = 4;
    form->DealCards();
    const std::vector<int>& deck = form->deck;
    EXPECT_EQ(form->hands[4], std::vector<int>(deck.begin(), deck.begin() + 3));
    EXPECT_EQ(form->hands[1], std::vector<int>(deck.begin() + 3, deck.begin() + 6));
    EXPECT_EQ(form->hands[2], std::vector<int>(deck.begin() + 6, deck.begin() + 9));
    EXPECT_EQ(form->hands[3], std::vector<int>(deck.begin() + 9, deck.begin() + 12));
    EXPECT_EQ(form->TableCards(1), form->hands[1]);
    // TableCards(0) and TableCards(9) both resolve to the human's cards here.
    EXPECT_EQ(form->TableCards(0), form->hands[4]);
    EXPECT_EQ(form->TableCards(9), form->hands[4]);
    for (int slot = 9; slot < 12; ++slot) {
        EXPECT_TRUE(FaceUp(slot));
    }
}

TEST_F(Table, MarkerFollowsTheDealer) {
    form->Shuffle();
    for (int dealer : {1, 2, 3, 4}) {
        form->dealer = dealer;
        form->PlaceDealerMarker();
        EXPECT_EQ(MarkerPlace().x, ExpectedMarker(dealer).x);
        EXPECT_EQ(MarkerPlace().y, ExpectedMarker(dealer).y);
        EXPECT_TRUE(Shown(form->imageMarker));
    }
}

// The marker's places are the table's, whatever the window's client area.
TEST_F(Table, MarkerKeepsToTheTableWhenTheWindowIsWider) {
    // Widens the window by 40 pixels, keeping its height; SWP_NOMOVE makes the 0, 0 position
    // ignored.
    RECT outer{};
    GetWindowRect(form->handle, &outer);
    SetWindowPos(form->handle, nullptr, 0, 0, outer.right - outer.left + 40,
                 outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Lets the resize messages be handled before the marker is placed, so the placement sees the
    // new client area.
    Pump();
    for (int dealer = 1; dealer <= 4; ++dealer) {
        SCOPED_TRACE(dealer);
        form->dealer = dealer;
        form->PlaceDealerMarker();
        EXPECT_EQ(MarkerPlace().x, ExpectedMarker(dealer).x);
        EXPECT_EQ(MarkerPlace().y, ExpectedMarker(dealer).y);
    }
}

TEST_F(Table, ResetTableAndTheFinalHand) {
    form->StartGame();
    DealRemaining();
    // Index 0 of bets is never a player; PC 1 and PC 3 get bets so that ResetTable has something
    // to clear.
    form->bets = {0, 500, 0, 1500, 0};
    form->ResetTable();
    ExpectCardsAtRest();
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(form->bets[p], 0);
        EXPECT_FALSE(form->ActionCell(p)->visible);
    }
    EXPECT_EQ(WindowText(form->cellStatus->handle), L"");
    EXPECT_FALSE(IsWindowEnabled(form->buttonPunto->handle));

    form->finalRound = true;
    // With finalRound set, the human's ten cards are laid face up in slots 9 to 18 in hand order.
    form->ShowFinalHand();
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const int slot = 9 + k;
        EXPECT_TRUE(FaceUp(slot));
        EXPECT_EQ(Code(slot), form->hands[4][k]);
        // Each card is 63 pixels from the last, from x 5: k = 0 gives 5 and k = 9 gives 572.
        EXPECT_EQ(PlaceOf(form->imageCards[slot]->handle).x, 5 + 63 * k);
        EXPECT_EQ(PlaceOf(form->imageCards[slot]->handle).y, 329);
    }
    // The computer players' cards stay face down while the human's final hand is shown.
    for (int slot = 0; slot < 9; ++slot) {
        EXPECT_TRUE(FaceDown(slot));
        EXPECT_TRUE(Shown(form->imageCards[slot]));
    }
}

TEST_F(Table, ScoringCardsInADealRound) {
    form->Shuffle();
    // Dealer 1 and PC 2 to play, so this deal reaches PC 3, whose cards are in slots 6 to 8.
    form->dealer = 1;
    form->currentPlayer = 2;
    form->DealCards();
    std::vector<int> cards = form->TableCards(3);
    std::vector<int> scoring = MyGame::ScoringCards(cards);
    form->ShowScoringCards(cards, 3);
    // Only the cards that ScoringCards picks are turned face up; PC 3's other cards stay face
    // down.
    for (int slot = 6; slot < 9; ++slot) {
        const bool scores = std::find(scoring.begin(), scoring.end(), Code(slot)) != scoring.end();
        EXPECT_EQ(FaceUp(slot), scores) << slot;
    }
    // The other computer players' slots are left as they were.
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_TRUE(FaceDown(slot));
    }
}

TEST_F(Table, ScoringCardsOfAComputerWinnerInTheFinalRound) {
    form->Shuffle();
    form->ResetTable();
    form->finalRound = true;
    struct Case {
        int player;
        std::vector<int> hand;
        std::vector<int> shown;
    };
    // PC 2: seven, six and ace of coins. PC 3: only the seven and six of swords (39).
    const Case cases[] = {
        {2, {12, 1, 38, 6, 23, 7, 40, 15, 29, 34}, {7, 6, 1}},
        {3, {11, 38, 27, 19, 4, 33, 26, 10, 18, 39}, {27, 26}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        // Resets before each case so face-up cards from the last case do not carry over into the
        // next.
        form->ResetTable();
        form->hands[c.player] = c.hand;
        form->ShowScoringCards(c.hand, c.player);
        // A computer player's block starts at 3 * (player - 1): PC 2 at slot 3, PC 3 at slot 6.
        const int first = 3 * (c.player - 1);
        for (int k = 0; k < 3; ++k) {
            // The scoring cards fill the block's slots from the first, in the order listed; slots
            // past their count stay face down, so PC 3's third slot is down.
            if (k < static_cast<int>(c.shown.size())) {
                EXPECT_TRUE(FaceUp(first + k));
                EXPECT_EQ(Code(first + k), c.shown[k]);
            } else {
                EXPECT_TRUE(FaceDown(first + k));
            }
        }
    }
    // The human's cards are already face up: nothing changes.
    form->ResetTable();
    form->ShowScoringCards({7, 6, 1}, 4);
    for (int slot = 0; slot < 19; ++slot) {
        EXPECT_TRUE(FaceDown(slot));
    }
}

TEST_F(Table, AnnounceTurnLocksAndUnlocksTheHumansControls) {
    struct Case {
        int player;
        std::array<int, 5> bets;
        const wchar_t* status;
        bool vedo;
        bool others;
    };
    // Across these cases VEDO is enabled only when another player's bet is above the human's: 500
    // against 0 enables it, while 500 against 500 and 1500 against 4000 leave it disabled. PASSO,
    // the bet button and the slider follow whether it is the human's turn.
    const Case cases[] = {
        {4, {0, 0, 0, 0, 0}, L"Tocca a te", false, true},
        {4, {0, 500, 0, 0, 0}, L"Tocca a te", true, true},
        {4, {0, 500, 0, 0, 500}, L"Tocca a te", false, true},
        {4, {0, 0, 1500, 0, 4000}, L"Tocca a te", false, true},
        {3, {0, 500, 0, 0, 0}, L"Tocca al pc 3", false, false},
        {1, {0, 0, 0, 0, 0}, L"Tocca al pc 1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        form->bets = c.bets;
        form->currentPlayer = c.player;
        form->AnnounceTurn();
        EXPECT_EQ(WindowText(form->cellStatus->handle), c.status);
        EXPECT_EQ(IsWindowEnabled(form->buttonVedo->handle) != FALSE, c.vedo);
        EXPECT_EQ(IsWindowEnabled(form->buttonPasso->handle) != FALSE, c.others);
        EXPECT_EQ(IsWindowEnabled(form->buttonPunto->handle) != FALSE, c.others);
        EXPECT_EQ(IsWindowEnabled(form->sliderBet->handle) != FALSE, c.others);
        // In every case the bet button is reset to the lowest bet, 500.
        EXPECT_EQ(WindowText(form->buttonPunto->handle), L"500");
    }
}

TEST_F(Table, HumanControlsAndTheBetSlider) {
    // Passing false enables the human's four controls and passing true disables them, as the
    // checks below show.
    form->SetHumanControls(false);
    for (Tavrik::GUIElement* control : {static_cast<Tavrik::GUIElement*>(form->buttonPasso),
                                        static_cast<Tavrik::GUIElement*>(form->buttonVedo),
                                        static_cast<Tavrik::GUIElement*>(form->buttonPunto),
                                        static_cast<Tavrik::GUIElement*>(form->sliderBet)}) {
        EXPECT_TRUE(IsWindowEnabled(control->handle));
    }
    // The user settles the thumb at 5: the track bar reports the end of the move.
    SendMessageW(form->sliderBet->handle, TBM_SETPOS, TRUE, 5);
    SendMessageW(form->handle, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0),
                 reinterpret_cast<LPARAM>(form->sliderBet->handle));
    // Each slider step is worth 500: position 5 gives 2,500 and position 8 gives 4,000.
    EXPECT_EQ(WindowText(form->buttonPunto->handle), Amount(L"2,500", L"2.500"));
    form->OnBetSliderMoved(form->sliderBet, 8);
    EXPECT_EQ(WindowText(form->buttonPunto->handle), Amount(L"4,000", L"4.000"));

    form->SetHumanControls(true);
    for (Tavrik::GUIElement* control : {static_cast<Tavrik::GUIElement*>(form->buttonPasso),
                                        static_cast<Tavrik::GUIElement*>(form->buttonVedo),
                                        static_cast<Tavrik::GUIElement*>(form->buttonPunto),
                                        static_cast<Tavrik::GUIElement*>(form->sliderBet)}) {
        EXPECT_FALSE(IsWindowEnabled(control->handle));
    }
    // Disabling the controls also puts the slider back at position 1, so the bet button goes back
    // to 500.
    EXPECT_EQ(SendMessageW(form->sliderBet->handle, TBM_GETPOS, 0, 0), 1);
    EXPECT_EQ(WindowText(form->buttonPunto->handle), L"500");
}

TEST_F(Table, ContinuaMovesTheDealerOn) {
    struct Case {
        int dealer;
        int nextDealer;
        int nextFirst;
    };
    // The dealer moves on by one, wrapping 4 to 1, and the new first player is the one after the
    // new dealer.
    const Case cases[] = {{4, 1, 2}, {1, 2, 3}, {2, 3, 4}, {3, 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dealer);
        form->StartGame();
        form->dealer = c.dealer;
        // EndHand shows the results panel and disables the card images until Continua is clicked.
        form->EndHand();
        EXPECT_TRUE(Shown(form->panelResults));
        EXPECT_FALSE(IsWindowEnabled(form->imageCards[0]->handle));
        Click(form->buttonContinua);
        EXPECT_EQ(form->dealer, c.nextDealer);
        EXPECT_EQ(form->currentPlayer, c.nextFirst);
        EXPECT_TRUE(form->handInProgress);
        EXPECT_FALSE(form->panelResults->visible);
        EXPECT_TRUE(IsWindowEnabled(form->imageCards[0]->handle));
        EXPECT_EQ(form->cardsLeft, 28);
        EXPECT_EQ(WindowText(form->buttonGioca->handle), L"ABBANDONA");
        // Leaves the table idle so the next case's StartGame starts from a clean hand.
        form->AbandonGame();
    }
}

TEST_F(Table, AntesAreChargedWhateverTheTotals) {
    form->StartGame();
    // As if the hand had moved some chips before it was left.
    form->chips = {0, 48000, 52000, 1000, 47500};
    // Abandons the hand in progress, which clears all bets but keeps the chip totals set above.
    Click(form->buttonGioca);
    EXPECT_FALSE(form->handInProgress);
    EXPECT_EQ(form->bets, (std::array<int, 5>{}));
    Click(form->buttonGioca);
    // startChips records the totals before the ante, and every player is charged 1500 whatever
    // they hold: 1000 - 1500 = -500 for PC 3.
    EXPECT_EQ(form->startChips, (std::array<int, 5>{0, 48000, 52000, 1000, 47500}));
    EXPECT_EQ(form->chips, (std::array<int, 5>{0, 46500, 50500, -500, 46000}));
    EXPECT_EQ(WindowText(form->cellChipsPc3->handle), L"-500");
}

TEST_F(Table, SummaryOfAHandWithNothingElseShowsTheAnte) {
    form->StartGame();
    // Ending a hand in which nothing was played leaves each player down only the ante, -1,500.
    form->EndHand();
    EXPECT_EQ(WindowText(form->cellResultsHeading->handle), L"Vincite Mano");
    EXPECT_EQ(WindowText(form->cellResultsLine1->handle), L"PC 1: " + Amount(L"-1,500", L"-1.500"));
    EXPECT_EQ(WindowText(form->cellResultsLine2->handle), L"PC 2: " + Amount(L"-1,500", L"-1.500"));
    EXPECT_EQ(WindowText(form->cellResultsLine3->handle), L"PC 3: " + Amount(L"-1,500", L"-1.500"));
    EXPECT_EQ(WindowText(form->cellResultsLine4->handle),
              L"Giocatore: " + Amount(L"-1,500", L"-1.500"));
    EXPECT_FALSE(form->handInProgress);
    EXPECT_FALSE(Shown(form->imageMarker));
    // The game stays started after the summary: the button still offers ABBANDONA, while the hand
    // itself is over and the marker hidden.
    EXPECT_EQ(WindowText(form->buttonGioca->handle), L"ABBANDONA");
}

TEST_F(Table, ClicksOnEveryButtonInEveryStateKeepTheTableWhole) {
    // Answers every question box with No; asked, checked at the end, shows that at least one was
    // raised.
    QuestionAnswerer answerer(IDNO);
    // The table stays whole if no card code is in two tagged slots at once, a dealt deck holds 40
    // distinct codes, and cardsLeft is never negative.
    auto checkWhole = [this] {
        std::multiset<int> codes;
        for (int slot = 0; slot < 19; ++slot) {
            if (!form->imageCards[slot]->tag.empty()) {
                codes.insert(Code(slot));
            }
        }
        for (int code : codes) {
            EXPECT_EQ(codes.count(code), 1u);
        }
        if (!form->deck.empty()) {
            std::set<int> deck(form->deck.begin(), form->deck.end());
            EXPECT_EQ(deck.size(), 40u);
        }
        EXPECT_GE(form->cardsLeft, 0);
    };
    Tavrik::GUIElement* buttons[] = {form->buttonPasso, form->buttonVedo, form->buttonPunto,
                                     form->buttonContinua, form->buttonChiudi};
    for (int round = 0; round < 12; ++round) {
        for (Tavrik::GUIElement* button : buttons) {
            Click(button);
            // A second click on each button reaches whatever state the first click left.
            Click(button);
            checkWhole();
        }
        // On rounds 1, 4, 7 and 10, a hand in progress is ended directly; otherwise GIOCA toggles
        // between starting and abandoning.
        if (round % 3 == 1 && form->handInProgress) {
            form->EndHand();
        } else {
            Click(form->buttonGioca);
        }
        // Rounds 2, 6 and 10 also let the game take one step.
        if (round % 4 == 2) {
            Step();
        }
        checkWhole();
    }
    EXPECT_TRUE(IsWindow(form->handle));
    EXPECT_GT(answerer.asked, 0);
}

TEST_F(Table, ACardBitmapThatCannotLoadLeavesTheSlotEmpty) {
    // This resource id loads no bitmap, as the next two checks confirm: the image holds a null
    // bitmap and the static control has no image.
    form->imageCards[4]->SetResourceId(4242);
    EXPECT_EQ(form->imageCards[4]->bitmap, nullptr);
    EXPECT_EQ(SendMessageW(form->imageCards[4]->handle, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    form->StartGame();
    // The game still starts and deals as usual, and the slot with no bitmap still reads as face
    // down.
    EXPECT_EQ(form->cardsLeft, 28);
    EXPECT_TRUE(FaceDown(4));
    form->imageCards[9]->SetResourceId(4242);
    // Changing slot 9's resource mid-hand does not drop its card: TableCards(4) still counts
    // three.
    EXPECT_EQ(form->TableCards(4).size(), 3u);
    DealRemaining();
    EXPECT_EQ(form->cardsLeft, 0);
}

TEST_F(Table, NoGdiHeadroomLostOverManyDealsAndResets) {
    // A first round makes the fonts and brushes that live as long as the window.
    form->StartGame();
    // The warm-up hand is not measured, so objects made once for the window's lifetime do not
    // count as lost.
    DealRemaining();
    form->AbandonGame();
    // Pump lets pending messages, including window teardown, run before the count is taken.
    Pump();
    const int before = GdiHeadroom();
    // Sixty hands that go through every showing path: deal, reset, final hand, scoring cards,
    // summary and abandon.
    for (int hand = 0; hand < 60; ++hand) {
        form->StartGame();
        DealRemaining();
        form->ResetTable();
        form->finalRound = true;
        form->ShowFinalHand();
        form->ShowScoringCards(form->hands[2], 2);
        form->EndHand();
        form->AbandonGame();
        Pump();
    }
    const int after = GdiHeadroom();
    // Allows a loss of up to 16 handles over the sixty hands; a leak of even one per hand would
    // exceed it.
    EXPECT_GE(after, before - 16);
}
