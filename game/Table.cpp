/*
 * Lays out and drives the card table of a hand: card slots 0..11 in blocks of three (the human's
 * from 9), the dealer marker, the bet controls and the chip cells. StartGame and NextHand charge
 * the antes, shuffle, pick the dealer and the first speaker, then DealCards fills the slots;
 * ResetTable puts every slot back face down in its final-round place. Each dealt slot keeps its
 * card code as text in its tag, and only the human's slots show faces, so TableCards and
 * ShowScoringCards read the codes back from the tags. AnnounceTurn locks the human's controls
 * whenever a computer player is to act.
 */
#include "game/FormMain.h"

#include "game/rules/Announcements.h"
#include "game/rules/HandValue.h"
#include "resources/resource.h"
#include "toolkit/Button.h"
#include "toolkit/Image.h"
#include "toolkit/Panel.h"
#include "toolkit/Slider.h"
#include "toolkit/Sound.h"
#include "toolkit/TextServices.h"

#include <algorithm>

namespace MyGame {

using Tavrik::Image;
using Tavrik::Int64ToText;
using Tavrik::IntToText;

namespace {

// First slot of a player's block; the human's block starts at 9.
int FirstSlot(int player) {
    // A block begins at three times one less than the player's slot number, so slot number 4
    // begins at 9.
    return 3 * (PlayerSlot(player) - 1);
}

// The player whose deal-round block holds the slot.
int SlotOwner(int slot) {
    // Slot 7 gives 3; slots 9 to 11 all give 4, and the min keeps any later slot on the human too.
    return std::min(slot / 3 + 1, 4);
}

// A slot's place in the final-round layout.
POINT RestingPlace(int slot) {
    // Computer blocks sit left, top and right, the human's along the bottom, each card 63 units
    // after the one before: slot 4 goes to (288, 40), slot 10 to (68, 329).
    if (slot < 3) {
        return {5 + 63 * slot, 183};
    }
    if (slot < 6) {
        return {225 + 63 * (slot - 3), 40};
    }
    if (slot < 9) {
        return {445 + 63 * (slot - 6), 183};
    }
    return {5 + 63 * (slot - 9), 329};
}

// The leading decimal digits of a tag; 0 without digits.
int TagCode(const std::string& tag) {
    int code = 0;
    for (char c : tag) {
        // Stops at the first non-digit, so "12x" gives 12 and an empty tag 0; once the code passes
        // 1000 no further digit is added, which keeps it far from int overflow.
        if (c < '0' || c > '9' || code > 1000) {
            break;
        }
        code = code * 10 + (c - '0');
    }
    return code;
}

void ShowFace(Image* slot, int code) {
    slot->tag = Int64ToText(code);
    slot->SetResourceId(CardBitmap(code));
    slot->Show();
}

} // namespace

void FormMain::ResetBetting() {
    pot = 0;
    dealPending = false;
    dealDelay = false;
    closePending = false;
    closeDelay = false;
    advancePending = false;
    actionCount = 0;
    cellActionPc1->Hide();
    cellActionPc2->Hide();
    cellActionPc3->Hide();
    cellActionPlayer->Hide();
}

Tavrik::CellControl* FormMain::ActionCell(int player) {
    switch (player) {
    case 1:
        return cellActionPc1;
    case 2:
        return cellActionPc2;
    case 3:
        return cellActionPc3;
    default:
        return cellActionPlayer;
    }
}

void FormMain::Shuffle() {
    ShuffleDeck(deckState, Tavrik::RandomUpTo);
}

std::vector<int> FormMain::HandCards(int player) {
    return HandOf(deckState, player);
}

void FormMain::MoveControl(Tavrik::GUIElement* control, int left, int top) {
    control->MoveTo(left, top);
}

void FormMain::DealCards() {
    PlaceDealerMarker();
    ResetBetting();
    bets.fill(0);
    for (Image* slot : imageCards) {
        slot->tag.clear();
        slot->SetResourceId(IDB_CARD_BACK);
        slot->Hide();
    }
    // During the deal rounds the human's three cards sit under PC 2's.
    for (int k = 0; k < 3; ++k) {
        Image* upper = imageCards[3 + k];
        Image* lower = imageCards[9 + k];
        // Only the horizontal place changes: each lower card takes the x of the PC 2 card above it
        // and keeps its own y.
        MoveControl(lower, upper->GetPosition().x, lower->y);
    }
    // Dealing starts at the current player's block and walks the slots in order, wrapping after
    // 11, so blocks fill in turn order: starting at 6 gives 6..8, 9..11, 0..2, 3..5.
    int slot = FirstSlot(currentPlayer);
    for (int turn = 0; turn < 4; ++turn) {
        for (int i = 0; i < 3; ++i) {
            // While cardsLeft is above 4 every slot of a block gets a card; otherwise only each
            // block's middle slot does, one card a player.
            if (cardsLeft > 4 || i == 1) {
                int code = DealNextCard(deckState, SlotOwner(slot));
                // A zero code leaves the slot hidden, and so out of TableCards.
                if (code != 0) {
                    Image* target = imageCards[slot];
                    target->tag = Int64ToText(code);
                    // Computer cards keep the back bitmap; their code lives only in the tag until
                    // a showdown turns them up.
                    if (slot >= 9) {
                        target->SetResourceId(CardBitmap(code));
                    }
                    target->Show();
                }
            }
            ++slot;
        }
        // Blocks start at multiples of three, so the wrap always falls between two blocks.
        if (slot > 11) {
            slot = 0;
        }
    }
    Announce(NewCardsText(TableCards(4)));
}

void FormMain::PlaceDealerMarker() {
    POINT place{0, 0};
    switch (dealer) {
    case 1:
        place = {10, 289};
        break;
    case 2:
        place = {418, 105};
        break;
    case 3:
        place = {TableWidth - 43, 289};
        break;
    case 4:
        place = {418, 335};
        break;
    // Any other dealer value leaves the marker at (0, 0), still shown.
    default:
        break;
    }
    MoveControl(imageMarker, place.x, place.y);
    imageMarker->Show();
}

std::vector<int> FormMain::TableCards(int player) {
    std::vector<int> cards;
    int first = FirstSlot(player);
    for (int slot = first; slot < first + 3; ++slot) {
        // Hidden slots are skipped, so in the one-card round only the middle card comes back.
        if (imageCards[slot]->visible) {
            cards.push_back(TagCode(imageCards[slot]->tag));
        }
    }
    return cards;
}

void FormMain::ResetBetSlider() {
    sliderBet->SetValue(1);
    // Calls the handler itself so the bet button's label follows the reset position, one BetUnit.
    OnBetSliderMoved(sliderBet, 1);
}

void FormMain::ResetTable() {
    imageMarker->Hide();
    ResetBetSlider();
    buttonPasso->SetEnabled(false);
    buttonVedo->SetEnabled(false);
    buttonPunto->SetEnabled(false);
    sliderBet->SetEnabled(false);
    cellActionPc1->Hide();
    cellActionPc2->Hide();
    cellActionPc3->Hide();
    cellActionPlayer->Hide();
    bets.fill(0);
    panelResults->Hide();
    for (int slot = 0; slot < CardSlotCount; ++slot) {
        Image* image = imageCards[slot];
        image->Hide();
        POINT place = RestingPlace(slot);
        MoveControl(image, place.x, place.y);
        image->SetResourceId(IDB_CARD_BACK);
        image->tag.clear();
        // Every slot ends shown, face down and untagged at its final-round place, ready for the
        // next deal.
        image->Show();
    }
    cellStatus->SetText("");
}

void FormMain::ShowFinalHand() {
    ResetBetting();
    const std::vector<int>& human = hands[4];
    // The second bound keeps the loop inside imageCards whatever the size of the human's hand.
    for (size_t k = 0; k < human.size() && 9 + k < imageCards.size(); ++k) {
        ShowFace(imageCards[9 + k], human[k]);
    }
    Announce(NewCardsText(human));
}

void FormMain::ShowScoringCards(const std::vector<int>& cards, int player) {
    std::vector<int> scoring = ScoringCards(cards);
    // In the deal rounds each scoring code turns up the first slot whose tag holds it; in the
    // final round a computer's scoring cards are written over its block from its first slot, and
    // the human's slots are left alone.
    if (!finalRound) {
        for (int code : scoring) {
            for (Image* slot : imageCards) {
                if (!slot->tag.empty() && TagCode(slot->tag) == code) {
                    slot->SetResourceId(CardBitmap(code));
                    slot->Show();
                    break;
                }
            }
        }
    } else if (player >= 1 && player <= 3) {
        int slot = FirstSlot(player);
        for (int code : scoring) {
            ShowFace(imageCards[slot++], code);
        }
    }
    // The human's own cards are face up already.
    if (player >= 1 && player <= 3 && !scoring.empty()) {
        Announce(ShownCardsText(player, scoring));
    }
}

void FormMain::ShowChips() {
    cellChipsPc1->SetText(IntToText(chips[1]));
    cellChipsPc2->SetText(IntToText(chips[2]));
    cellChipsPc3->SetText(IntToText(chips[3]));
    cellChipsPlayer->SetText(IntToText(chips[4]));
}

void FormMain::AnnounceTurn() {
    if (currentPlayer < 4) {
        ShowStatus("Tocca al pc " + Int64ToText(currentPlayer));
        SetHumanControls(true);
        return;
    }
    ShowStatus("Tocca a te");
    Tavrik::PlayWaveResource(IDW_TURN);
    SetHumanControls(false);
    // VEDO needs a computer bet above the human's: with the human at 300 and the highest computer
    // bet 300 it stays disabled.
    if (HighestComputerBet() <= bets[4]) {
        buttonVedo->SetEnabled(false);
    }
}

void FormMain::SetHumanControls(bool lock) {
    Tavrik::GUIElement* controls[] = {buttonVedo, buttonPasso, buttonPunto, sliderBet};
    const HWND focus = GetFocus();
    bool focusLocked = false;
    for (Tavrik::GUIElement* control : controls) {
        // Only locking can strand the focus, and only when it sits on one of these four controls.
        focusLocked = focusLocked || (lock && focus != nullptr && control->handle == focus);
        // A control needs changing only when its enabled state equals lock, the opposite of what
        // is wanted.
        if (control->enabled == lock) {
            control->SetEnabled(!lock);
        }
    }
    // A disabled control drops the keyboard focus, and keys would then reach
    // nothing: the table takes it, so that Tab finds the controls next turn.
    if (focusLocked) {
        Focus();
    }
    if (lock) {
        // Each lock brings the slider back to one unit, so the human's next turn starts from the
        // smallest bet.
        ResetBetSlider();
    }
}

void FormMain::OnBetSliderMoved(Tavrik::GUIElement*, int position) {
    // Position 3 labels the button 3 × BetUnit.
    buttonPunto->SetText(IntToText(position * BetUnit));
}

void FormMain::ChargeAntes() {
    for (int p = 1; p <= 4; ++p) {
        // The total before the ante is kept; nothing stops chips from going below zero.
        startChips[p] = chips[p];
        chips[p] -= Ante;
    }
    ShowChips();
}

void FormMain::ShowSeats() {
    cellSeatPc1->Show();
    cellSeatPc2->Show();
    cellSeatPc3->Show();
}

void FormMain::StartGame() {
    ShowSeats();
    ChargeAntes();
    Shuffle();
    currentPlayer = Tavrik::RandomUpTo(4);
    // The dealer is the seat before the first speaker: first speaker 1 gives dealer 4, first
    // speaker 3 gives dealer 2.
    dealer = currentPlayer == 1 ? 4 : currentPlayer - 1;
    DealCards();
    AnnounceTurn();
    handInProgress = true;
    buttonGioca->SetText("ABBANDONA");
}

void FormMain::NextHand() {
    // "Continua" is live only while the summary shows.
    if (handInProgress || !panelResults->visible) {
        return;
    }
    // The hidden panel takes the keyboard focus with it: the table keeps it.
    const bool continuaFocused = GetFocus() == buttonContinua->handle;
    for (Image* slot : imageCards) {
        slot->SetEnabled(true);
    }
    ResetTable();
    ShowSeats();
    ChargeAntes();
    Shuffle();
    // The dealer moves one seat on, 4 wrapping to 1, and the first speaker is the seat after the
    // new dealer: old dealer 3 gives dealer 4 and first speaker 1.
    dealer = dealer % 4 + 1;
    currentPlayer = dealer % 4 + 1;
    DealCards();
    AnnounceTurn();
    handInProgress = true;
    panelResults->Hide();
    if (continuaFocused) {
        Focus();
    }
}

void FormMain::AbandonGame() {
    handInProgress = false;
    ResetTable();
    // Chips are left as they are; only the table and the button's text go back to the start.
    buttonGioca->SetText("GIOCA");
}

} // namespace MyGame
