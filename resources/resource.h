// Resource identifiers and program texts, shared by the resource script and the C++ code.
#ifndef CARVELLA_RESOURCE_H
#define CARVELLA_RESOURCE_H

// Card back; the face of card code c (1..40) is IDB_CARD_BACK + c.
#define IDB_CARD_BACK 1100
#define IDB_DEALER 1141
#define IDB_BANNER_TABLE 1007
#define IDB_BANNER_ABOUT 1006
// The cards, the marker and the banners are also drawn for larger screen scales, each
// round(size * scale) pixels: such a picture's id is its 1x id plus the scale's step.
#define IDB_SCALE_150 1000
#define IDB_SCALE_200 2000
#define IDI_CARVELLA 1005
#define IDW_TURN 1008
// The rules window's text, UTF-8 (RCDATA).
#define IDR_RULES 1009

#define CARVELLA_NAME "Carvella"
#define CARVELLA_VERSION_TEXT "1.0.0.0"
#define CARVELLA_COPYRIGHT "Copyright (C) 2026 Carvella Software"
#define CARVELLA_SITE "http://www.carvella.it"
// The About box's description (8-bit text, lines ended by CR LF).
#define CARVELLA_DESCRIPTION                                                                       \
    "Carvella \xE8 un gioco di carte con il mazzo italiano da 40\r\n"                              \
    "carte: giochi contro tre giocatori del computer, e ognuno\r\n"                                \
    "comincia con 50000 fiches.\r\n"                                                               \
    "Ogni mano comincia con una quota di 1500 fiches pagata da\r\n"                                \
    "ogni giocatore: le quote pagano i premi dei giri, 500 per\r\n"                                \
    "ognuno dei quattro giri di carte (3, 3, 3 e 1 carta) e 4000\r\n"                              \
    "per il giro finale, giocato con tutte le dieci carte ricevute.\r\n"                           \
    "In ogni giro si passa, si vede o si punta. Chi passa lascia\r\n"                              \
    "nel piatto quanto aveva puntato. Chi resta solo con una\r\n"                                  \
    "puntata prende il piatto e il premio del giro senza mostrare\r\n"                             \
    "le carte; altrimenti chi ha il punto pi\xF9 alto prende il\r\n"                               \
    "piatto, le puntate degli altri e il premio.\r\n"                                              \
    "Il punto \xE8 dato dalle tre carte migliori di un solo seme:\r\n"                             \
    "sette 21, sei 18, asso 16, cinque 15, quattro 14, tre 13,\r\n"                                \
    "due 12, figure 10.\r\n"                                                                       \
    "Il mazziere gioca per ultimo e, se nessuno punta, prende\r\n"                                 \
    "il premio del giro."

#endif
