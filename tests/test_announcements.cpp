/*
 * Tests the text-building rules that turn game state into spoken sentences: card names from
 * numeric codes, seat and player names, card lists, and the table summary of chips and bets. Every
 * function under test returns a std::string, so plain string equality checks each one. Amounts are
 * grouped by the local Dotted helper. ChipsAndBetsText takes that helper as its formatter, so the
 * expected texts depend on it too.
 */
#include "game/rules/Announcements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MyGame;

namespace {

// Amounts grouped by threes with a dot, as under Italian regional settings.
std::string Dotted(int value) {
    // Works on the absolute value and inserts a dot every three digits from the right. The loop
    // stops at position 0, so no dot ever leads: 500 gets none. 48500 gets one at index 2, giving
    // "48.500". -1500 becomes "1.500" and then "-1.500".
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(at, ".");
    }
    return value < 0 ? "-" + digits : digits;
}

} // namespace

TEST(CardNames, EveryCodeAndTheBack) {
    struct Case {
        int code;
        const char* name;
    };
    // Codes 1 to 40 run in blocks of ten per suit (Denari, Coppe, Spade, Bastoni), each from Asso
    // to Re. The codes 0, 41 and -1 all fall outside that range and read as the card back.
    const Case cases[] = {
        {1, "Asso di Denari"},      {2, "Due di Denari"},      {3, "Tre di Denari"},
        {4, "Quattro di Denari"},   {5, "Cinque di Denari"},   {6, "Sei di Denari"},
        {7, "Sette di Denari"},     {8, "Fante di Denari"},    {9, "Cavallo di Denari"},
        {10, "Re di Denari"},       {11, "Asso di Coppe"},     {12, "Due di Coppe"},
        {13, "Tre di Coppe"},       {14, "Quattro di Coppe"},  {15, "Cinque di Coppe"},
        {16, "Sei di Coppe"},       {17, "Sette di Coppe"},    {18, "Fante di Coppe"},
        {19, "Cavallo di Coppe"},   {20, "Re di Coppe"},       {21, "Asso di Spade"},
        {22, "Due di Spade"},       {23, "Tre di Spade"},      {24, "Quattro di Spade"},
        {25, "Cinque di Spade"},    {26, "Sei di Spade"},      {27, "Sette di Spade"},
        {28, "Fante di Spade"},     {29, "Cavallo di Spade"},  {30, "Re di Spade"},
        {31, "Asso di Bastoni"},    {32, "Due di Bastoni"},    {33, "Tre di Bastoni"},
        {34, "Quattro di Bastoni"}, {35, "Cinque di Bastoni"}, {36, "Sei di Bastoni"},
        {37, "Sette di Bastoni"},   {38, "Fante di Bastoni"},  {39, "Cavallo di Bastoni"},
        {40, "Re di Bastoni"},      {0, "Carta coperta"},      {41, "Carta coperta"},
        {-1, "Carta coperta"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CardName(c.code), c.name) << c.code;
    }
}

TEST(CardNames, SlotsNameTheirOwnerFirst) {
    // Code 0 gives a lower-case "carta coperta" here, unlike CardName(0), because the card follows
    // the owner's prefix.
    EXPECT_EQ(SlotName(2, 0), "PC 2: carta coperta");
    EXPECT_EQ(SlotName(1, 17), "PC 1: Sette di Coppe");
    EXPECT_EQ(SlotName(3, 40), "PC 3: Re di Bastoni");
    // Seats 1 to 3 are computers. Both 4 and the out-of-range 9 name the human.
    EXPECT_EQ(SlotName(4, 1), "Giocatore: Asso di Denari");
    EXPECT_EQ(SlotName(9, 0), "Giocatore: carta coperta");
}

TEST(Announcements, PlayersAndTheirTexts) {
    EXPECT_EQ(PlayerName(1), "PC 1");
    EXPECT_EQ(PlayerName(3), "PC 3");
    EXPECT_EQ(PlayerName(4), "Giocatore");
    // Seat 0 also reads as the human, the same as seat 4.
    EXPECT_EQ(PlayerName(0), "Giocatore");
    EXPECT_EQ(PlayerSays(3, "PUNTO: " + Dotted(1000)), "PC 3: PUNTO: 1.000");
    EXPECT_EQ(PlayerSays(2, "PASSO"), "PC 2: PASSO");
    EXPECT_EQ(PlayerSays(1, Dotted(48500)), "PC 1: 48.500");
    EXPECT_EQ(PlayerSays(4, Dotted(51500)), "Giocatore: 51.500");
}

TEST(Announcements, CardsDealtShownAndAskedFor) {
    EXPECT_EQ(NewCardsText({17, 1, 30}),
              "Le tue carte: Sette di Coppe, Asso di Denari, Re di Spade");
    // A single card switches to the singular opening, "La tua carta".
    EXPECT_EQ(NewCardsText({36}), "La tua carta: Sei di Bastoni");
    EXPECT_EQ(OwnCardsText({17, 11, 30}, 37),
              "Le tue carte: Sette di Coppe, Asso di Coppe, Re di Spade. Punti: 37.");
    // With no cards the sentence changes entirely, and the points are left out even though a total
    // is passed.
    EXPECT_EQ(OwnCardsText({}, 0), "Non hai carte.");
    EXPECT_EQ(ShownCardsText(2, {27, 26}), "PC 2 mostra: Sette di Spade, Sei di Spade");
    // An empty list gives an empty string with no separator.
    EXPECT_EQ(CardList({}), "");
}

TEST(Announcements, ChipsBetsDealerAndTheCostOfCalling) {
    struct Case {
        const char* what;
        ChipsAndBets table;
        const char* text;
    };
    // Each table holds chips and bets per seat, with index 0 unused and seats 1 to 4 after it,
    // then the dealer seat. Dealer 0 leaves out the "Mazziere" part. The cost of calling is the
    // highest bet minus the human's bet: in the second case it is 1500 - 500 = 1000. When the
    // human's 2000 is the highest bet, or all bets are zero, the text reads "Niente da vedere".
    const Case cases[] = {
        {"between hands",
         {{0, 50000, 50000, 50000, 50000}, {}, 0},
         "PC 1: 50.000, nessuna puntata. PC 2: 50.000, nessuna puntata. PC 3: 50.000, nessuna "
         "puntata. Giocatore: 50.000, nessuna puntata. Niente da vedere."},
        {"a computer bet to call",
         {{0, 48500, 47000, -1500, 51500}, {0, 1000, 0, 1500, 500}, 2},
         "PC 1: 48.500, puntata 1.000. PC 2: 47.000, nessuna puntata. PC 3: -1.500, puntata "
         "1.500. Giocatore: 51.500, puntata 500. Mazziere: PC 2. Vedere costa 1.000."},
        {"the human's bet is the highest",
         {{0, 48500, 48500, 48500, 48500}, {0, 500, 0, 0, 2000}, 4},
         "PC 1: 48.500, puntata 500. PC 2: 48.500, nessuna puntata. PC 3: 48.500, nessuna "
         "puntata. Giocatore: 48.500, puntata 2.000. Mazziere: Giocatore. Niente da vedere."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChipsAndBetsText(c.table, Dotted), c.text) << c.what;
    }
}
