// What a player who cannot see the table hears of it: the names of the cards,
// the players' actions, the deals and the summaries of the table's state.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace MyGame {

// Writes an amount as the table writes it (the game passes Tavrik::IntToText).
using AmountWriter = std::function<std::string(int amount)>;

// "Asso di Denari" ... "Re di Bastoni" for codes 1..40; "Carta coperta" for
// anything else, the back.
std::string CardName(int code);
// "PC 1", "PC 2", "PC 3"; any other number is the human, "Giocatore".
std::string PlayerName(int player);
// What a player's card slot shows: "PC 2: carta coperta", "Giocatore: Sette di
// Coppe"; `shownCode` is the face shown, 0 for the back.
std::string SlotName(int player, int shownCode);
// A text of the table with the player it belongs to: "PC 1: PUNTO: 1.000".
std::string PlayerSays(int player, const std::string& text);
// The cards by name, in their order, separated by commas.
std::string CardList(const std::vector<int>& cards);
// The human's new cards: "Le tue carte: ...", "La tua carta: ..." for one.
std::string NewCardsText(const std::vector<int>& cards);
// The human's cards with the points of the best suit, or that he has none.
std::string OwnCardsText(const std::vector<int>& cards, int points);
// The cards a computer player turns face up at a showdown: "PC 2 mostra: ...".
std::string ShownCardsText(int player, const std::vector<int>& cards);

// The table's numbers, indexed by player 1..4 like the game's own.
struct ChipsAndBets {
    std::array<int, 5> chips{};
    std::array<int, 5> bets{};
    // 1..4 while a hand is played, 0 between hands.
    int dealer = 0;
};

// Every player's chips and bet, the dealer, and what calling costs the human.
std::string ChipsAndBetsText(const ChipsAndBets& table, const AmountWriter& amount);

} // namespace MyGame
