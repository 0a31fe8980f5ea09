/*
 * Writes the game's rules as titled sections of text blocks, with the deck size, antes, prizes and
 * bet steps spliced in from the game's own constants, so the text follows them when they change.
 * Each section builder returns a title and blocks, and a block flagged true is a list item rather
 * than a paragraph. The card-value scale and the best point in the points section are computed
 * from CardValue instead of written out. GameRules fixes the order of the sections, and
 * RulesPlainText joins them into one string with a chosen line break.
 */
#include "game/rules/RulesText.h"

#include "game/rules/Cards.h"
#include "game/rules/HandValue.h"
#include "game/rules/Stakes.h"

#include <algorithm>
#include <numeric>

namespace MyGame {

// The text says the round prizes of a hand add up to its antes.
static_assert(4 * DealRoundPrize + FinalRoundPrize == 4 * Ante, "the prizes are the antes");

namespace {

constexpr int Players = 4;
// A deck of 40 gives 40 / 4 = 10 ranks a suit and 40 / 4 = 10 cards a player.
constexpr int CardsPerSuit = DeckSize / 4;
constexpr int CardsPerPlayer = DeckSize / Players;
// How many cards of one suit make a point.
constexpr int ScoringCards = 3;

std::string N(int value) {
    return std::to_string(value);
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The card of each rank as the scale names it; the code of a rank in coins
// is the rank itself.
const char* RankName(int rank) {
    // Index 0 is left empty so a rank 1..10 indexes directly; the three figures are capitalised.
    static const char* const names[] = {"",    "asso",  "due",   "tre",     "quattro", "cinque",
                                        "sei", "sette", "Fante", "Cavallo", "Re"};
    return names[rank];
}

// "a", "a e b", "a, b e c".
std::string Listed(const std::vector<std::string>& words) {
    // Commas go between all words but the last pair, which "e" joins; an empty list gives an empty
    // string.
    std::string text;
    for (size_t k = 0; k < words.size(); ++k) {
        if (k > 0) {
            text += k + 1 == words.size() ? " e " : ", ";
        }
        text += words[k];
    }
    return text;
}

// The ranks from the best card value down, those of equal value together.
std::vector<std::vector<int>> RanksByValue() {
    std::vector<int> ranks(CardsPerSuit);
    std::iota(ranks.begin(), ranks.end(), 1);
    // Stable, so ranks of equal value keep their rank order, which is the order the text lists
    // them in.
    std::stable_sort(ranks.begin(), ranks.end(),
                     [](int a, int b) { return CardValue(a) > CardValue(b); });
    std::vector<std::vector<int>> steps;
    for (int rank : ranks) {
        // A new step opens whenever the value changes: if ranks 8, 9 and 10 shared one value they
        // would form one step, in that order.
        if (steps.empty() || CardValue(steps.back().front()) != CardValue(rank)) {
            steps.push_back({});
        }
        steps.back().push_back(rank);
    }
    return steps;
}

RulesSection Overview() {
    return {"IL GIOCO IN BREVE",
            {{"Carvella è un gioco di carte con il mazzo italiano. Giochi tu, il " +
              Quoted("Giocatore") + ", contro tre giocatori del computer, " + Quoted("PC 1") +
              ", " + Quoted("PC 2") + " e " + Quoted("PC 3") +
              ". Si gioca a fiches: ognuno comincia con " + N(StartingChips) + " fiches."},
             {"Ogni mano comincia con una posta di " + N(Ante) +
              " fiches pagata da ogni giocatore e ha cinque giri di puntate: quattro giri di "
              "carte e un giro finale. In ogni giro si passa, si vede o si punta; vince il giro "
              "chi resta solo con una puntata oppure chi ha il punto più alto, e prende le "
              "fiches in gioco e il premio del giro."}}};
}

RulesSection Deck() {
    return {"LE CARTE",
            {{"Il mazzo ha " + N(DeckSize) +
              " carte di quattro semi: Denari, Coppe, Spade e Bastoni. Ogni seme ha " +
              N(CardsPerSuit) +
              " carte: l'asso, le carte dal due al sette e tre figure, il Fante, il Cavallo e il "
              "Re. Nessun seme vale più di un altro."},
             {"Le tue carte sono scoperte nella parte bassa del tavolo; quelle dei giocatori del "
              "computer restano coperte, tranne quelle che vincono un confronto."}}};
}

RulesSection Chips() {
    // The prize total is computed again inside the text; the static_assert above holds it equal to
    // four antes.
    return {"LE FICHES E LA POSTA",
            {{"Ognuno comincia con " + N(StartingChips) +
              " fiches. I totali dei quattro giocatori sono scritti in alto a sinistra."},
             {"All'inizio di ogni mano ogni giocatore versa una posta di " + N(Ante) +
              " fiches. Le poste pagano i premi dei giri: " + N(DealRoundPrize) +
              " fiches per ognuno dei quattro giri di carte e " + N(FinalRoundPrize) +
              " per il giro finale, in tutto " + N(4 * DealRoundPrize + FinalRoundPrize) +
              " fiches, quanto le quattro poste."},
             {"Una puntata non lascia subito il tuo totale: le fiches si spostano quando passi "
              "dopo aver puntato e quando il giro si chiude."}}};
}

RulesSection Rounds() {
    // The three blocks flagged true form the list of rounds between the opening and closing
    // paragraphs.
    return {"LA MANO: QUATTRO GIRI DI CARTE E IL GIRO FINALE",
            {{"Premi " + Quoted("GIOCA") +
              " per cominciare: ognuno versa la posta, il mazzo viene mescolato e si "
              "distribuiscono le carte. Una mano ha cinque giri di puntate:"},
             {"nei primi tre giri di carte ognuno riceve 3 carte nuove, e in ognuno di questi "
              "giri contano solo le 3 carte appena ricevute;",
              true},
             {"nel quarto giro di carte ognuno riceve 1 carta sola, e conta solo quella;", true},
             {"il giro finale si gioca con tutte le " + N(CardsPerPlayer) +
                  " carte che ognuno ha ricevuto nella mano: le tue " + N(CardsPerPlayer) +
                  " carte si vedono scoperte in basso.",
              true},
             {"Uno dei quattro giocatori è il mazziere, segnato sul tavolo da una mano "
              "che tiene le carte. Si gioca a turno, " +
              Quoted("PC 1") + ", " + Quoted("PC 2") + ", " + Quoted("PC 3") +
              ", poi tu, e poi di nuovo " + Quoted("PC 1") +
              ": in ogni giro parla per primo il giocatore dopo il mazziere e per ultimo il "
              "mazziere. Nella prima mano di una partita il primo a parlare è scelto a "
              "caso; a ogni nuova mano il mazziere passa al giocatore seguente."},
             {"La riga di stato, al centro del tavolo, dice a chi tocca: " +
              Quoted("Tocca al pc 1") + " e così via, oppure " + Quoted("Tocca a te") +
              ". I giocatori del computer giocano uno alla volta, con una breve pausa fra "
              "un'azione e l'altra, e accanto alle loro carte compare quello che hanno fatto: " +
              Quoted("PASSO") + ", " + Quoted("VEDO: ") + " oppure " + Quoted("PUNTO: ") +
              " seguiti dalla loro puntata."}}};
}

RulesSection Actions() {
    // The bet range stated runs from one BetUnit to BetSteps units, the same constants the
    // slider's label is multiplied by.
    return {
        "IL TUO TURNO: PASSO, VEDO E PUNTO",
        {{"Quando tocca a te la riga di stato dice " + Quoted("Tocca a te") +
          " e si sente un breve suono; solo allora i tasti in basso si possono usare. Hai "
          "tre scelte:"},
         {Quoted("PASSO") + ": lasci il giro. Se avevi già puntato, la tua puntata va nel piatto e "
                            "la perdi; fino alla fine del giro non giochi più.",
          true},
         {Quoted("VEDO") +
              ": punti quanto la puntata più alta dei giocatori del computer. Se "
              "nessuno di loro ha puntato più di te, " +
              Quoted("VEDO") + " non si può premere.",
          true},
         {"il tasto della puntata, accanto a " + Quoted("VEDO") +
              ": mostra una somma e punta quella somma. La scegli con il cursore alla sua "
              "destra, da " +
              N(BetUnit) + " a " + N(BetSteps * BetUnit) + " fiches a passi di " + N(BetUnit) +
              "; prima della prima mano il tasto dice " + Quoted("PUNTO") + ".",
          true},
         {"La puntata deve essere almeno pari alla puntata più alta dei giocatori del "
          "computer: se è più bassa compare " +
          Quoted("Puntata non valida!") +
          ", si sente un segnale e tocca ancora a te. Una puntata pari a quella più "
          "alta vale come " +
          Quoted("VEDO") +
          ". Una nuova puntata prende il posto della tua puntata di prima nel giro, non si "
          "aggiunge. Sul tavolo la tua azione si legge come quelle degli altri: " +
          Quoted("PASSO") + ", " + Quoted("VEDO: ") + " o " + Quoted("PUNTO: ") +
          " con la somma."}}};
}

RulesSection Dealer() {
    // Both prizes are named from DealRoundPrize and FinalRoundPrize, so the text moves with the
    // stakes constants.
    return {"IL MAZZIERE E IL PREMIO DEL GIRO",
            {{"Il mazziere parla per ultimo. Se quando tocca a lui nessuno ha puntato, prende il "
              "premio del giro senza giocare: " +
              N(DealRoundPrize) + " fiches in un giro di carte, " + N(FinalRoundPrize) +
              " nel giro finale. Se il mazziere sei tu, in quel caso il premio ti viene dato "
              "senza che tu debba scegliere."},
             {"Quando il mazziere ha parlato, se le puntate di chi è ancora in gioco non "
              "sono tutte pari, chi ha puntato meno della puntata più alta gioca di "
              "nuovo: vede, punta di più o passa. Chi ha passato non gioca più "
              "nel giro. Il giro si chiude quando tutte le puntate rimaste sono pari."}}};
}

RulesSection Alone() {
    return {"CHI RESTA SOLO",
            {{"Se tutti gli altri passano e resta un solo giocatore con una puntata, quel "
              "giocatore vince il giro senza mostrare le carte: prende il piatto, cioè le "
              "puntate perse da chi ha passato, e il premio del giro. La sua puntata resta "
              "sua."}}};
}

RulesSection Points() {
    RulesSection section{"IL PUNTO",
                         {{"Il punto si conta sulle " + N(ScoringCards) +
                           " carte migliori di un solo seme. Ogni carta vale:"}}};
    // One list item per step: the step's ranks joined by Listed, followed by their shared value.
    const std::vector<std::vector<int>> steps = RanksByValue();
    for (const std::vector<int>& step : steps) {
        std::vector<std::string> names;
        for (int rank : step) {
            names.push_back(RankName(rank));
        }
        section.blocks.push_back({Listed(names) + " " + N(CardValue(step.front())), true});
    }
    std::vector<std::string> best;
    int top = 0;
    for (const std::vector<int>& step : steps) {
        for (int rank : step) {
            // The best point takes the first ScoringCards ranks in step order and sums their
            // values; if the top step held three ranks, all three would come from it.
            if (static_cast<int>(best.size()) < ScoringCards) {
                best.push_back(RankName(rank));
                top += CardValue(rank);
            }
        }
    }
    // The mixed-suit example takes the top rank of each of the first three steps, so the scale
    // needs at least three distinct values; its stated point is the best card's value alone.
    const int bestCard = steps.front().front();
    section.blocks.push_back(
        {"Per ogni seme si sommano i valori delle sue " + N(ScoringCards) +
         " carte migliori, o di quelle che ci sono se sono meno di " + N(ScoringCards) +
         ", e il punto è quello del seme che vale di più. Il punto più alto è " + N(top) + ": " +
         Listed(best) +
         " dello stesso seme. Carte tutte di semi diversi valgono "
         "quanto la migliore di loro: " +
         RankName(bestCard) + " di Denari, " + RankName(steps[1].front()) + " di Coppe e " +
         RankName(steps[2].front()) + " di Spade fanno " + N(CardValue(bestCard)) + "."});
    // Closes the section with where the point is counted in each kind of round, using the
    // per-player card count.
    section.blocks.push_back(
        {"Nei giri di carte il punto si conta sulle carte del giro; nel giro finale sulle " +
         N(ScoringCards) + " carte migliori di un solo seme fra tutte le " + N(CardsPerPlayer) +
         " della mano."});
    return section;
}

RulesSection Showdown() {
    return {"IL CONFRONTO DELLE CARTE",
            {{"Se alla chiusura del giro più giocatori hanno ancora una puntata, si "
              "confrontano i punti: accanto a ognuno compare " +
              Quoted("PUNTI: ") +
              " seguito dal suo punto. Vince il punto più alto, e sul tavolo si scoprono "
              "le carte del vincitore che fanno il punto. A parità di punto vince chi "
              "parla prima nel giro, cioè il più vicino dopo il mazziere; il "
              "mazziere viene per ultimo."},
             {"Il vincitore prende il piatto, le puntate degli altri giocatori rimasti e il "
              "premio del giro; chi perde il confronto paga la sua puntata. La riga di stato "
              "dice chi ha vinto e quanto: " +
              Quoted("Vinci") +
              " e la somma se hai vinto tu, altrimenti il nome del "
              "giocatore, " +
              Quoted("vince") + " e la somma."}}};
}

RulesSection Summary() {
    return {"LA FINE DELLA MANO: VINCITE MANO",
            {{"Dopo il giro finale compare il riquadro " + Quoted("Vincite Mano") +
              ": per ogni giocatore quanto ha vinto o perso nella mano, posta compresa. " +
              Quoted("Continua") +
              " distribuisce la mano seguente, con il mazziere al giocatore dopo quello di "
              "prima."}}};
}

RulesSection NoEnd() {
    return {"UNA PARTITA SENZA FINE",
            {{"La partita non finisce mai: nessuno viene eliminato e le fiches possono anche "
              "andare sotto zero. Si gioca finché vuoi."},
             {Quoted("ABBANDONA") + ", il tasto che prima diceva " + Quoted("GIOCA") +
              ", lascia la partita in corso: le fiches restano come sono, e " + Quoted("GIOCA") +
              " ne comincia un'altra. " + Quoted("Chiudi") +
              ", o File e poi Esci nel menù, chiede " + Quoted("Vuoi realmente uscire?") +
              " prima di chiudere il programma; alla chiusura le fiches non vengono salvate."}}};
}

RulesSection Keyboard() {
    return {"LA TASTIERA",
            {{"Si può giocare anche solo con la tastiera:"},
             {"Tab e Maiusc+Tab passano da un tasto all'altro del tavolo; all'apertura è "
              "selezionato " +
                  Quoted("GIOCA") + ";",
              true},
             {"la barra spaziatrice preme il tasto selezionato;", true},
             {"le frecce spostano il cursore della puntata, quando è selezionato;", true},
             {"F1 apre queste regole in qualunque momento, anche durante una mano, e se sono "
              "già aperte le riporta davanti; si aprono anche dal menù " +
                  Quoted("?") +
                  ". Nelle regole le frecce e Pag giù scorrono il testo; "
                  "Esc o " +
                  Quoted("Chiudi") + " le chiudono e si torna al tasto di prima.",
              true},
             {"Mentre le regole sono aperte la mano va avanti."},
             {"Chi usa un lettore di schermo ha tre tasti che leggono il tavolo ad alta voce:"},
             {"C legge le tue carte e il punto del tuo seme migliore;", true},
             {"S legge le fiches e la puntata di ogni giocatore e quanto costa vedere;", true},
             {"R ripete l'ultimo annuncio.", true}}};
}

} // namespace

std::vector<RulesSection> GameRules() {
    // The order of this list is the order of the sections in the text.
    return {Overview(), Deck(),   Chips(),    Rounds(),  Actions(), Dealer(),
            Alone(),    Points(), Showdown(), Summary(), NoEnd(),   Keyboard()};
}

std::string RulesPlainText(const std::vector<RulesSection>& sections, const std::string& newline) {
    std::string text;
    for (const RulesSection& section : sections) {
        // A newline before each title after the first leaves one empty line between sections.
        if (!text.empty()) {
            text += newline;
        }
        text += section.title + newline;
        // afterItem tells whether the previous block was an item: paragraph, item, item, paragraph
        // gives the paragraph, an empty line, both bullets on adjacent lines, an empty line, then
        // the last paragraph.
        bool afterItem = false;
        bool first = true;
        for (const RulesBlock& block : section.blocks) {
            // Items of one list follow each other; everything else stands apart.
            if (!first && !(block.item && afterItem)) {
                text += newline;
            }
            // Items get a bullet in front; every block ends with its own newline.
            text += (block.item ? "• " : "") + block.text + newline;
            afterItem = block.item;
            first = false;
        }
    }
    // An empty list of sections gives an empty string.
    return text;
}

} // namespace MyGame
