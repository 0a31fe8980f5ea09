/*
 * Drives one hand of the card game as a state machine advanced one step per timer tick. OnTimer
 * throttles ticks into RunStep, which acts on the first pending flag (skipNextStep,
 * advancePending, closePending, closeDelay, dealDelay, dealPending) or else lets a computer player
 * act. Computer turns go through ScanBets, a strategy decision and ApplyDecision, then AdvanceTurn
 * picks the next player or schedules the round's close. The human's buttons (Pass, Call, Bet)
 * record the action and set a flag through HandTurnBack, so the next step carries on. Bets stay in
 * chips until a pass forfeits them to the pot or SettleRound collects them.
 */
#include "game/FormMain.h"

#include "game/rules/Announcements.h"
#include "game/rules/HandValue.h"
#include "game/rules/Strategy.h"
#include "toolkit/Button.h"
#include "toolkit/Image.h"
#include "toolkit/Panel.h"
#include "toolkit/Slider.h"
#include "toolkit/TextServices.h"

#include <algorithm>

namespace MyGame {

using Tavrik::Int64ToText;
using Tavrik::IntToText;

// Counts ticks since the last step; shared by every FormMain, and a driver may preset it to
// TicksPerStep so the next OnTimer runs a step at once.
int tickCount = 0;
// Set while OnTimer runs, so a tick that arrives during a step is dropped rather than nested.
bool tickBusy = false;
bool skipNextStep = false;

// After a reset the count reaches TicksPerStep + 1 on that many ticks, and only then does a step
// run; with no hand in progress the count stays at zero.
void FormMain::OnTimer() {
    if (tickBusy) {
        return;
    }
    tickBusy = true;
    if (!handInProgress) {
        tickCount = 0;
    } else if (++tickCount > TicksPerStep) {
        tickCount = 0;
        RunStep();
    }
    tickBusy = false;
}

int FormMain::RoundPrize() {
    return finalRound ? FinalRoundPrize : DealRoundPrize;
}

// At most one branch runs per step, in this order, so each flag set here or by the human's buttons
// takes effect one step later.
void FormMain::RunStep() {
    if (skipNextStep) {
        skipNextStep = false;
    } else if (advancePending) {
        advancePending = false;
        AdvanceTurn(ScanBets().unequal);
    } else if (closePending) {
        closePending = false;
        if (ScanBets().unequal) {
            AdvanceTurn(true);
        } else {
            SettleRound();
            // Leaves one idle step with the settled result on screen before dealing.
            skipNextStep = true;
            dealPending = true;
        }
    } else if (closeDelay) {
        closeDelay = false;
        closePending = true;
    } else if (dealDelay) {
        dealDelay = false;
        dealPending = true;
        cellStatus->SetText("");
    } else if (dealPending) {
        dealPending = false;
        // Deal rounds repeat while cards remain, then the table is reset for the final round, and
        // the hand ends after the final round settles.
        if (!finalRound && cardsLeft != 0) {
            DealCards();
            AdvanceTurn(false);
        } else if (!finalRound) {
            ResetTable();
            finalRound = true;
            ShowFinalHand();
            AdvanceTurn(false);
        } else {
            EndHand();
        }
    } else if (currentPlayer != 4) {
        PlayComputerTurn();
    }
}

void FormMain::PlayComputerTurn() {
    const int p = PlayerSlot(currentPlayer);
    BetScan scan = ScanBets();
    std::vector<int> cards = finalRound ? HandCards(p) : TableCards(p);
    if (scan.maxBet == 0 && p == dealer) {
        // Bets forfeited earlier in the round go with the prize, so no chip is lost.
        int prize = RoundPrize() + pot;
        AddChips(p, prize);
        AnnounceWinner(p, prize);
        dealPending = true;
        return;
    }
    // In a re-raise (unequal) pass, only a player whose own bet is above zero and below the
    // maximum has anything to decide.
    if (scan.unequal && !(bets[p] > 0 && bets[p] < scan.maxBet)) {
        // Nothing to match: the turn goes on rather than waiting here.
        AdvanceTurn(true);
        return;
    }
    const int toCall = scan.maxBet - bets[p];
    const int points = BestSuitValue(cards);
    Tavrik::CellControl* cell = ActionCell(p);
    if (finalRound) {
        FinalRoundStrategy(toCall, points, cell);
    } else if (cardsLeft != 0) {
        DealRoundStrategy(toCall, points, cell);
    } else {
        LastDealStrategy(toCall, points, cell);
    }
    ++actionCount;
    // The dealer acts last, so his action schedules the round's close instead of passing the turn.
    if (p != dealer) {
        AdvanceTurn(scan.unequal);
    } else {
        closePending = true;
        cellStatus->SetText("");
    }
}

// Bets of zero (passed or never placed) never make the table unequal. Example: bets 0, 20, 10, 0
// after five actions give maxBet 20 and unequal true.
BetScan FormMain::ScanBets() {
    BetScan scan;
    for (int p = 1; p <= 4; ++p) {
        scan.maxBet = std::max(scan.maxBet, bets[p]);
    }
    // Until four actions are made, unequal stays false so every player gets a first turn.
    if (actionCount >= 4 && scan.maxBet != 0) {
        for (int p = 1; p <= 4; ++p) {
            if (bets[p] > 0 && bets[p] != scan.maxBet) {
                scan.unequal = true;
            }
        }
    }
    return scan;
}

void FormMain::AdvanceTurn(bool skipIdle) {
    // Passing over players without a bet only makes sense while someone has one.
    const bool anyBet = std::any_of(bets.begin() + 1, bets.end(), [](int b) { return b > 0; });
    skipIdle = skipIdle && anyBet;
    for (;;) {
        // Wraps round the table: 4 is followed by 1.
        currentPlayer = PlayerSlot(currentPlayer) % 4 + 1;
        if (skipIdle && bets[currentPlayer] <= 0) {
            continue;
        }
        BetScan scan = ScanBets();
        // After the first move, players without a bet are skipped only while the bets are still
        // unequal.
        skipIdle = scan.unequal;
        if (currentPlayer == 4 && dealer == 4) {
            break;
        }
        // A player is asked to act in the first lap, or when he holds a bet that differs from the
        // maximum.
        if (actionCount <= 4 || (bets[currentPlayer] != scan.maxBet && bets[currentPlayer] != 0)) {
            AnnounceTurn();
            return;
        }
        // With bets equal, players are passed over until the dealer comes up, whose turn then
        // closes the round.
        if (scan.unequal || currentPlayer != dealer) {
            continue;
        }
        closeDelay = true;
        cellStatus->SetText("");
        return;
    }
    // The human is the dealer and his turn has come.
    BetScan scan = ScanBets();
    if (scan.maxBet == 0) {
        int prize = RoundPrize() + pot;
        AddChips(4, prize);
        AnnounceWinner(4, prize);
        dealDelay = true;
        return;
    }
    // A human dealer with no bet is asked only in the first lap; once he passed, with equal bets
    // the round closes.
    if (scan.unequal || (bets[4] != scan.maxBet && (bets[4] != 0 || actionCount <= 4))) {
        AnnounceTurn();
        return;
    }
    closeDelay = true;
    cellStatus->SetText("");
}

void FormMain::ForfeitBet() {
    const int p = PlayerSlot(currentPlayer);
    if (bets[p] <= 0) {
        return;
    }
    // The bet leaves the player's chips only now, moving into the pot.
    chips[p] -= bets[p];
    ShowChips();
    pot += bets[p];
    bets[p] = 0;
}

void FormMain::AddChips(int player, int amount) {
    chips[PlayerSlot(player)] += amount;
    ShowChips();
}

int FormMain::OthersWithBets(int player) {
    int others = 0;
    for (int q = 1; q <= 4; ++q) {
        if (q != player && bets[q] > 0) {
            ++others;
        }
    }
    return others;
}

// A pass forfeits the current player's bet; any other action replaces his bet with the decided
// one, then the text is shown and announced.
void FormMain::ApplyDecision(const BetDecision& decision, Tavrik::CellControl* cell) {
    const int p = PlayerSlot(currentPlayer);
    if (decision.action == BetAction::Pass) {
        ForfeitBet();
    } else {
        bets[p] = decision.bet;
    }
    cell->SetText(decision.text);
    cell->Show();
    Announce(PlayerSays(p, decision.text));
}

namespace {

BetSituation Situation(int toCall, int points, int ownBet, int others) {
    BetSituation situation;
    situation.toCall = toCall;
    situation.points = points;
    situation.ownBet = ownBet;
    situation.others = others;
    return situation;
}

} // namespace

// Each phase's strategy gets the same situation, the library's random source and formatter; only
// the decision function differs.
void FormMain::DealRoundStrategy(int toCall, int points, Tavrik::CellControl* cell) {
    const int p = PlayerSlot(currentPlayer);
    ApplyDecision(DecideDealRound(Situation(toCall, points, bets[p], OthersWithBets(p)),
                                  Tavrik::RandomUpTo, IntToText),
                  cell);
}

void FormMain::LastDealStrategy(int toCall, int points, Tavrik::CellControl* cell) {
    const int p = PlayerSlot(currentPlayer);
    ApplyDecision(DecideLastDeal(Situation(toCall, points, bets[p], OthersWithBets(p)),
                                 Tavrik::RandomUpTo, IntToText),
                  cell);
}

void FormMain::FinalRoundStrategy(int toCall, int points, Tavrik::CellControl* cell) {
    const int p = PlayerSlot(currentPlayer);
    ApplyDecision(DecideFinalRound(Situation(toCall, points, bets[p], OthersWithBets(p)),
                                   Tavrik::RandomUpTo, IntToText),
                  cell);
}

void FormMain::SettleRound() {
    cellStatus->SetText("");
    const int prize = RoundPrize();
    int bettors = 0;
    int lone = 0;
    for (int p = 1; p <= 4; ++p) {
        if (bets[p] != 0) {
            ++bettors;
            lone = p;
        }
    }
    if (bettors <= 1) {
        // With nobody left in, the dealer takes the round as when nobody bets.
        const int winner = bettors == 1 ? lone : PlayerSlot(dealer);
        // The lone bettor's bet was never taken from his chips, so he keeps it and wins the pot
        // and the prize.
        const int amount = pot + prize;
        AddChips(winner, amount);
        AnnounceWinner(winner, amount);
        return;
    }
    int best = 0;
    int winner = 0;
    std::vector<int> winningCards;
    for (int k = 0; k < 4; ++k) {
        // Visits players from the one after the dealer round to the dealer, so on equal values the
        // earliest of them keeps the win; winner 0 lets a first value of 0 count.
        const int p = (PlayerSlot(dealer) + k) % 4 + 1;
        if (bets[p] == 0) {
            continue;
        }
        std::vector<int> cards = finalRound ? HandCards(p) : TableCards(p);
        const int value = BestSuitValue(cards);
        Tavrik::CellControl* cell = ActionCell(p);
        cell->SetText("PUNTI: " + Int64ToText(value));
        cell->Show();
        Announce(PlayerSays(p, cell->GetNarrowText()));
        if (value > best || winner == 0) {
            best = value;
            winner = p;
            winningCards = cards;
        }
    }
    // Every live bet is taken from its owner here and added to the winnings.
    int total = prize;
    for (int q = 1; q <= 4; ++q) {
        if (bets[q] > 0) {
            total += bets[q];
            chips[q] -= bets[q];
            ShowChips();
        }
    }
    const int amount = pot + total;
    // The winner's own bet was deducted above and comes back in amount, so gain is his net.
    // Example: prize P, pot 10, bets 20 and 20 make amount P + 50 and gain P + 30.
    const int gain = amount - bets[winner];
    AddChips(winner, amount);
    AnnounceWinner(winner, gain);
    ShowScoringCards(winningCards, winner);
}

// Players 1 to 3 are computers; any other number is announced as the human's win.
void FormMain::AnnounceWinner(int player, int amount) {
    const std::string a = IntToText(amount);
    ShowStatus(player >= 1 && player < 4 ? "PC " + Int64ToText(player) + " vince " + a
                                         : "Vinci " + a);
}

void FormMain::EndHand() {
    handInProgress = false;
    ResetBetting();
    for (Tavrik::Image* slot : imageCards) {
        slot->SetEnabled(false);
    }
    cellStatus->SetText("");
    imageMarker->Hide();
    cellResultsHeading->SetText("Vincite Mano");
    // Each line is a gain since startChips; chips only move between players, pot and prize, so a
    // driver checking the lines can expect them to add up to zero.
    cellResultsLine1->SetText("PC 1: " + IntToText(chips[1] - startChips[1]));
    cellResultsLine2->SetText("PC 2: " + IntToText(chips[2] - startChips[2]));
    cellResultsLine3->SetText("PC 3: " + IntToText(chips[3] - startChips[3]));
    cellResultsLine4->SetText("Giocatore: " + IntToText(chips[4] - startChips[4]));
    panelResults->Show();
    for (Tavrik::CellControl* line : {cellResultsHeading, cellResultsLine1, cellResultsLine2,
                                      cellResultsLine3, cellResultsLine4}) {
        Announce(line->GetNarrowText());
    }
    // A player at the keyboard finds "Continua" under the focus, now or when
    // the table is active again (after the About box, for one).
    FocusControl(buttonContinua);
}

int FormMain::HighestComputerBet() {
    return std::max({0, bets[1], bets[2], bets[3]});
}

// After the human acts, a human dealer facing equal bets closes the round; otherwise the next step
// advances the turn with a fresh scan.
void FormMain::HandTurnBack(bool unequal) {
    if (dealer == 4 && !unequal) {
        closeDelay = true;
    } else {
        advancePending = true;
    }
    cellStatus->SetText("");
}

void FormMain::Pass() {
    // A click that arrives after the controls locked is not a second action.
    if (!buttonPasso->enabled) {
        return;
    }
    ++actionCount;
    SetHumanControls(true);
    // Scanned before the forfeit, so the human's bet still counts when deciding whether the bets
    // are unequal.
    BetScan scan = ScanBets();
    cellActionPlayer->Show();
    cellActionPlayer->SetText("PASSO");
    Announce(PlayerSays(4, "PASSO"));
    ForfeitBet();
    HandTurnBack(scan.unequal);
}

void FormMain::Call() {
    if (!buttonVedo->enabled) {
        return;
    }
    ++actionCount;
    SetHumanControls(true);
    // The call sets the bet only; chips move at the forfeit or the settlement.
    bets[4] = HighestComputerBet();
    cellActionPlayer->Show();
    cellActionPlayer->SetText("VEDO: " + IntToText(bets[4]));
    Announce(PlayerSays(4, cellActionPlayer->GetNarrowText()));
    HandTurnBack(ScanBets().unequal);
}

void FormMain::Bet() {
    if (!buttonPunto->enabled) {
        return;
    }
    const int amount = sliderBet->GetValue() * BetUnit;
    const int highest = HighestComputerBet();
    // A refused bet changes no count or bet and leaves the turn with the human.
    if (highest > amount) {
        ShowStatus("Puntata non valida!");
        MessageBeep(0xFFFFFFFF);
        return;
    }
    ++actionCount;
    SetHumanControls(true);
    bets[4] = amount;
    cellActionPlayer->Show();
    cellActionPlayer->SetText((amount == highest ? "VEDO: " : "PUNTO: ") + IntToText(amount));
    Announce(PlayerSays(4, cellActionPlayer->GetNarrowText()));
    HandTurnBack(ScanBets().unequal);
}

} // namespace MyGame
