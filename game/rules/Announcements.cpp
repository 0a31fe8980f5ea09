/*
 * Builds the Italian texts the screen reader speaks: card and player names, lists of cards, the
 * human's cards with points, and a summary of chips and bets. Larger texts are assembled from the
 * smaller ones, so a card or a player reads the same in every announcement.
 */
#include "game/rules/Announcements.h"

#include "game/rules/Cards.h"

#include <algorithm>

namespace MyGame {

namespace {

const char* const RankNames[] = {"Asso", "Due",   "Tre",   "Quattro", "Cinque",
                                 "Sei",  "Sette", "Fante", "Cavallo", "Re"};
const char* const SuitNames[] = {"Denari", "Coppe", "Spade", "Bastoni"};

bool IsCard(int code) {
    return code >= 1 && code <= DeckSize;
}

} // namespace

std::string CardName(int code) {
    if (!IsCard(code)) {
        return "Carta coperta";
    }
    // CardRank is used as a 1-based index and CardSuit as a 0-based one.
    return std::string(RankNames[CardRank(code) - 1]) + " di " + SuitNames[CardSuit(code)];
}

std::string PlayerName(int player) {
    const int slot = PlayerSlot(player);
    // Players are named through PlayerSlot; only slot 4 is the human.
    return slot == 4 ? "Giocatore" : "PC " + std::to_string(slot);
}

std::string SlotName(int player, int shownCode) {
    return PlayerSays(player, IsCard(shownCode) ? CardName(shownCode) : "carta coperta");
}

std::string PlayerSays(int player, const std::string& text) {
    return PlayerName(player) + ": " + text;
}

std::string CardList(const std::vector<int>& cards) {
    std::string list;
    for (int code : cards) {
        // The separator goes in only once the list has text: three cards read "a, b, c", no cards
        // give an empty string.
        list += (list.empty() ? "" : ", ") + CardName(code);
    }
    return list;
}

std::string NewCardsText(const std::vector<int>& cards) {
    // Exactly one card takes the singular; an empty list reads "Le tue carte: " with nothing after
    // it.
    return (cards.size() == 1 ? "La tua carta: " : "Le tue carte: ") + CardList(cards);
}

std::string OwnCardsText(const std::vector<int>& cards, int points) {
    if (cards.empty()) {
        return "Non hai carte.";
    }
    return NewCardsText(cards) + ". Punti: " + std::to_string(points) + ".";
}

std::string ShownCardsText(int player, const std::vector<int>& cards) {
    return PlayerName(player) + " mostra: " + CardList(cards);
}

std::string ChipsAndBetsText(const ChipsAndBets& table, const AmountWriter& amount) {
    std::string text;
    for (int p = 1; p <= 4; ++p) {
        const int bet = table.bets[p];
        text += PlayerSays(p, amount(table.chips[p])) + ", " +
                (bet > 0 ? "puntata " + amount(bet) : std::string("nessuna puntata")) + ". ";
    }
    if (table.dealer >= 1 && table.dealer <= 4) {
        text += "Mazziere: " + PlayerName(table.dealer) + ". ";
    }
    // The cost of calling counts only computer bets, floored at 0: computer bets 200, 500 and 0
    // against a human bet of 300 give 500 − 300 = 200; a human bet at or above the highest reads
    // as nothing to call.
    const int highest = std::max({0, table.bets[1], table.bets[2], table.bets[3]});
    const int toCall = highest - table.bets[4];
    text += toCall > 0 ? "Vedere costa " + amount(toCall) + "." : "Niente da vedere.";
    return text;
}

} // namespace MyGame
