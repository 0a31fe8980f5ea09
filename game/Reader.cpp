// The table for a player who cannot see it: the names screen readers read,
// the announcements, and the keys that read the table on demand.
#include "game/FormMain.h"

#include "game/rules/Announcements.h"
#include "game/rules/HandValue.h"
#include "resources/resource.h"
#include "toolkit/Accessible.h"
#include "toolkit/Image.h"
#include "toolkit/Panel.h"
#include "toolkit/Slider.h"
#include "toolkit/TextServices.h"

#include <algorithm>

namespace MyGame {

namespace {

// Hands a control's description request to the form that owns it; a control whose parent is not a
// FormMain keeps the description it was given.
void DescribeForForm(Tavrik::Child* control, Tavrik::AccessibleDescription& description) {
    if (auto* form = dynamic_cast<FormMain*>(control->parent)) {
        form->DescribeControl(control, description);
    }
}

// The player whose block of the table holds the slot.
int SlotPlayer(int slot) {
    // Slots 0..8 come in blocks of three for players 1..3, and every slot from 9 on is the
    // human's: slot 5 gives 5 / 3 + 1 = 2, slot 10 gives 4.
    return slot < 9 ? slot / 3 + 1 : 4;
}

} // namespace

void FormMain::ConnectReader() {
    // The announcer speaks through the status cell; each control listed here and each card slot
    // then gets its accessible name from DescribeControl.
    announcer = new Tavrik::Announcer(cellStatus);
    Tavrik::Child* named[] = {imageBanner,   imageMarker,   sliderBet,       cellChipsPc1,
                              cellChipsPc2,  cellChipsPc3,  cellChipsPlayer, cellActionPc1,
                              cellActionPc2, cellActionPc3, cellActionPlayer};
    for (Tavrik::Child* control : named) {
        control->onDescribe = DescribeForForm;
    }
    for (Tavrik::Image* slot : imageCards) {
        slot->onDescribe = DescribeForForm;
    }
}

void FormMain::Announce(const std::string& text) {
    // Kept for the repeat key; the readings OnAccelerator speaks go straight to the announcer, so
    // they are never stored or repeated.
    lastAnnouncement = text;
    announcer->Announce(text);
}

void FormMain::ShowStatus(const std::string& text) {
    cellStatus->SetText(text);
    Announce(text);
}

std::vector<int> FormMain::OwnCardsShown() {
    // Nothing is read between hands unless the summary panel is up; in the final round the cards
    // come from the deck state, in the deal rounds from the human's visible table slots.
    if (!handInProgress && !panelResults->visible) {
        return {};
    }
    return finalRound ? HandCards(4) : TableCards(4);
}

void FormMain::OnAccelerator(int command) {
    if (command == CommandReadCards) {
        const std::vector<int> cards = OwnCardsShown();
        announcer->Announce(OwnCardsText(cards, BestSuitValue(cards)));
    } else if (command == CommandReadChips) {
        // Outside a hand the bets and dealer stay zero, so the text reports no bets and names no
        // dealer.
        ChipsAndBets table;
        table.chips = chips;
        if (handInProgress) {
            table.bets = bets;
            table.dealer = dealer;
        }
        announcer->Announce(ChipsAndBetsText(table, Tavrik::IntToText));
    } else if (command == CommandRepeatAnnouncement) {
        announcer->Announce(lastAnnouncement.empty() ? "Ancora nessun annuncio."
                                                     : lastAnnouncement);
    }
}

void FormMain::DescribeControl(Tavrik::Child* control, Tavrik::AccessibleDescription& description) {
    const auto slot = std::find(imageCards.begin(), imageCards.end(), control);
    if (slot != imageCards.end()) {
        // The back bitmap gives 0, which SlotName reads as face down; a face bitmap's offset from
        // the back is taken as the card's code.
        const int shown = (*slot)->resourceId - IDB_CARD_BACK;
        const int player = SlotPlayer(static_cast<int>(slot - imageCards.begin()));
        description.name = Tavrik::TextToWide(SlotName(player, shown));
        return;
    }
    Tavrik::CellControl* const chipCells[] = {cellChipsPc1, cellChipsPc2, cellChipsPc3,
                                              cellChipsPlayer};
    for (int p = 1; p <= 4; ++p) {
        // ActionCell maps 1..3 to the computers' cells and 4 to the human's, matching index p - 1
        // of chipCells.
        if (control == ActionCell(p) || control == chipCells[p - 1]) {
            description.name = Tavrik::TextToWide(PlayerName(p) + ": ") + control->text;
            return;
        }
    }
    if (control == imageBanner) {
        description.name = Tavrik::TextToWide(CARVELLA_NAME);
    } else if (control == imageMarker) {
        description.name = Tavrik::TextToWide(
            dealer >= 1 && dealer <= 4 ? "Mazziere: " + PlayerName(dealer) : "Mazziere");
    } else if (control == sliderBet) {
        description.name = L"Puntata";
        // The reader hears the chips the bet stands for, position times BetUnit, not the raw
        // slider position.
        description.value = Tavrik::TextToWide(Tavrik::IntToText(sliderBet->GetValue() * BetUnit));
    }
}

} // namespace MyGame
