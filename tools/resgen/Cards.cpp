/*
 * Draws the card pictures: a shared blank with rounded corners, a lattice back, and faces made of
 * suit pips, a single large ace symbol, or one of three figures, with the rank written in two
 * corners. Shapes are placed in card units and filled on a Canvas whose scale turns units into
 * pixels, and Shows lets small details appear only when there are enough pixels for them.
 * DrawCardFace splits the code into suit and rank and picks the drawing. DrawNumber sets the
 * digits pixel by pixel at scale 1 and as strokes snapped to whole pixels at larger scales.
 */
#include "Art.h"

#include <cmath>

namespace Resgen {

namespace {

using namespace Vga;

// A light colour for fills and a darker one for their outlines.
struct Colours {
    Rgb main, dark;
};

// The colour a suit is known by, also worn by its figures.
Colours SuitColours(int suit) {
    // Any value other than the first three suits, Batons included, falls to the green pair.
    switch (suit) {
    case Coins:
        return {Yellow, Olive};
    case Cups:
        return {Red, Maroon};
    case Swords:
        return {Blue, Navy};
    default:
        return {Lime, Green};
    }
}

// A detail shows when its picture has this many pixels for it: more of them at a larger scale.
bool Shows(const Canvas& c, double units, double pixels) {
    // Example: a coin of radius 5 units at scale 1.5 has 7.5 pixels of radius, which passes the
    // 6-pixel test but not the 14-pixel one.
    return units * c.Scale() >= pixels;
}

void DrawCoin(Canvas& c, double cx, double cy, double r) {
    c.FillOutlined(Circle(cx, cy, r), Yellow, Olive);
    if (Shows(c, r, 6)) {
        // Outlines an inner disc of 0.58 r, giving the coin a rim.
        Mask inner = c.Cover(Circle(cx, cy, r * 0.58));
        c.Paint(c.Ring(inner), Olive);
    }
    // Without the rim the centre is a fixed 1.1-unit dot, so it stays visible on small coins.
    c.Fill(Circle(cx, cy, Shows(c, r, 6) ? r * 0.26 + 0.3 : 1.1), Red);
    if (Shows(c, r, 14)) {
        // Eight dots at 45-degree steps starting from 22.5 degrees, on a circle of 0.79 r.
        for (int i = 0; i < 8; ++i) {
            double a = (i * 45 + 22.5) * kPi / 180;
            c.Fill(Circle(cx + r * 0.79 * Cos(a), cy + r * 0.79 * Sin(a), r * 0.07), Maroon);
        }
        c.Paint(c.Ring(c.Cover(Circle(cx, cy, r * 0.36))), Maroon);
    }
}

// A chalice h pixels tall standing on (cx, cy + h / 2).
void DrawCup(Canvas& c, double cx, double cy, double h) {
    // w is the bowl's half-width. The bowl is the lower half of an ellipse centred on the top
    // edge, cut by a box that starts at that edge.
    double top = cy - h / 2, w = h * 0.36;
    double bowlDepth = h * 0.46;
    Shape bowl =
        Intersect(Ellipse(cx, top, w, bowlDepth), Box(cx - w - 1, top, cx + w + 1, top + h));
    Shape stem = Box(cx - h * 0.06, top + bowlDepth - 1, cx + h * 0.06, top + h * 0.9);
    Shape knob = Ellipse(cx, top + h * 0.66, h * 0.13, h * 0.07);
    // The foot is an ellipse centred on the bottom edge, and the box keeps only its upper half.
    Shape foot = Intersect(Ellipse(cx, top + h, h * 0.27, h * 0.16), Box(0, 0, 999, top + h));
    // Stem, knob and foot are filled as one union so they share a single outline. The bowl and
    // then the rim are drawn over them.
    c.FillOutlined(Union({stem, knob, foot}), Yellow, Olive);
    c.FillOutlined(bowl, Red, Maroon);
    c.FillOutlined(Ellipse(cx, top + 1.5, w, h * 0.06 + 1), Yellow, Olive);
}

// An upright sword h pixels tall, point up.
void DrawSword(Canvas& c, double cx, double cy, double h) {
    // bw is the blade's half-width, and its constant term gives small blades a minimum width.
    double top = cy - h / 2, guardY = top + h * 0.7, bw = h * 0.085 + 0.6;
    Shape blade = Polygon({{cx, top},
                           {cx + bw, top + h * 0.14},
                           {cx + bw * 0.85, guardY},
                           {cx - bw * 0.85, guardY},
                           {cx - bw, top + h * 0.14}});
    c.FillOutlined(blade, Aqua, Navy);
    // A one-unit white ridge, drawn only when the sword is at least 40 pixels tall.
    if (Shows(c, h, 40))
        c.Fill(Box(cx - 0.5, top + h * 0.12, cx + 0.5, guardY), White);
    double gw = h * 0.2 + 1;
    // The guard is a bar with round ends. It is filled together with the pommel so the two share
    // one outline.
    Shape guard = Union({Capsule({cx - gw, guardY + 1}, {cx + gw, guardY + 1}, h * 0.035 + 0.9),
                         Circle(cx - gw, guardY + 1, h * 0.05 + 0.7),
                         Circle(cx + gw, guardY + 1, h * 0.05 + 0.7)});
    Shape grip = Box(cx - h * 0.045 - 0.5, guardY + 1, cx + h * 0.045 + 0.5, top + h * 0.93);
    Shape pommel = Circle(cx, top + h * 0.95, h * 0.06 + 0.8);
    // The grip goes first, so the guard and pommel cover its ends.
    c.FillOutlined(grip, Red, Maroon);
    c.FillOutlined(Union({guard, pommel}), Yellow, Olive);
}

// A knotted club h pixels tall, knob up, with lopped branches showing light wood.
void DrawBaton(Canvas& c, double cx, double cy, double h) {
    double top = cy - h / 2, bottom = cy + h / 2;
    // knob is the head's radius, and wt and wb are the shaft's half-widths at its top and bottom.
    double knob = h * 0.13 + 1, wt = h * 0.1 + 0.8, wb = h * 0.065 + 0.7;
    Shape shaft = Polygon({{cx - wt, top + knob},
                           {cx + wt, top + knob},
                           {cx + wb, bottom - wb},
                           {cx - wb, bottom - wb}});
    Shape head = Circle(cx, top + knob, knob);
    Shape end = Circle(cx, bottom - wb, wb);
    std::vector<Shape> stubs;
    std::vector<P> cuts;
    for (int i = 0; i < 2; ++i) {
        // Two branches: the first at 0.38 of the height points left, the second at 0.62 points
        // right.
        double y = top + h * (0.38 + 0.24 * i), side = i == 0 ? -1 : 1;
        // The shaft's half-width at height y, so each stub reaches h * 0.08 + 0.6 past the shaft's
        // edge.
        double half = wt + (wb - wt) * (y - top) / h;
        P from{cx, y + h * 0.04}, to{cx + side * (half + h * 0.08 + 0.6), y - h * 0.05};
        stubs.push_back(Capsule(from, to, h * 0.045 + 0.6));
        // The outer end of each stub is kept so a light cut face can be painted there once the
        // outline is done.
        cuts.push_back(to);
    }
    // Filling everything as one union gives the club a single black outline, with no seams where
    // the parts meet.
    c.FillOutlined(Union({shaft, head, end, Union(stubs)}), Olive, Black);
    for (const P& p : cuts)
        c.Fill(Circle(p.x, p.y, h * 0.025 + 0.5), Yellow);
    if (Shows(c, h, 24))
        c.Fill(Circle(cx - knob * 0.35, top + knob * 0.7, knob * 0.3), Yellow);
    // A red band across the lower shaft, one unit wider on each side than the bottom half-width.
    c.Fill(Box(cx - wb - 1, bottom - h * 0.22, cx + wb + 1, bottom - h * 0.22 + h * 0.04 + 0.6),
           Red);
    // The ace's leaves and grain: part of its design, not a detail of a larger picture.
    if (h >= 40) {
        // Pips are at most 36 units tall (PipHeight) and figures' pips 17 or 18, so only the ace's
        // 80-unit club reaches this block, at any scale.
        c.Fill(Capsule({cx - wt * 0.45, top + knob * 1.6}, {cx - wb * 0.45, bottom - h * 0.28},
                       h * 0.012 + 0.5),
               Yellow);
        // Each leaf is an ellipse turned about its own centre: the right one by -35 degrees, the
        // left one by 35.
        Shape leaf =
            Rotate(Ellipse(cx + wt + 6, top + h * 0.5, 6, 2.6), cx + wt + 6, top + h * 0.5, -35);
        c.FillOutlined(leaf, Lime, Green);
        Shape leaf2 =
            Rotate(Ellipse(cx - wt - 6, top + h * 0.3, 6, 2.6), cx - wt - 6, top + h * 0.3, 35);
        c.FillOutlined(leaf2, Lime, Green);
    }
}

// A suit symbol about h pixels tall centred on (cx, cy).
void DrawPip(Canvas& c, int suit, double cx, double cy, double h) {
    switch (suit) {
    case Coins:
        // The radius is 0.42 of h, so the coin's diameter is about h, like the other symbols'
        // heights.
        DrawCoin(c, cx, cy, h * 0.42);
        break;
    case Cups:
        DrawCup(c, cx, cy, h);
        break;
    case Swords:
        DrawSword(c, cx, cy, h);
        break;
    default:
        DrawBaton(c, cx, cy, h);
        break;
    }
}

// Each digit as a 3 x 5 bitmap read row by row: cell (i, j) is character j * 3 + i.
const char* const kDigits[10] = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001010010010", "111101111101111", "111101111001111"};

// The same digits as strokes through the centres of their 3 x 5 cells, for the larger scales.
const std::vector<std::vector<P>>& DigitStrokes(int d) {
    // Points are in digit cells, with 0.5 marking a cell's centre. The table is indexed by digit,
    // like kDigits.
    static const std::vector<std::vector<P>> strokes[10] = {
        {{{0.5, 0.5}, {2.5, 0.5}, {2.5, 4.5}, {0.5, 4.5}, {0.5, 0.5}}},
        {{{0.5, 1.5}, {1.5, 0.5}, {1.5, 4.5}}, {{0.5, 4.5}, {2.5, 4.5}}},
        {{{0.5, 0.5}, {2.5, 0.5}, {2.5, 2.5}, {0.5, 2.5}, {0.5, 4.5}, {2.5, 4.5}}},
        {{{0.5, 0.5}, {2.5, 0.5}, {2.5, 4.5}, {0.5, 4.5}}, {{0.5, 2.5}, {2.5, 2.5}}},
        {{{0.5, 0.5}, {0.5, 2.5}, {2.5, 2.5}}, {{2.5, 0.5}, {2.5, 4.5}}},
        {{{2.5, 0.5}, {0.5, 0.5}, {0.5, 2.5}, {2.5, 2.5}, {2.5, 4.5}, {0.5, 4.5}}},
        {{{2.5, 0.5}, {0.5, 0.5}, {0.5, 4.5}, {2.5, 4.5}, {2.5, 2.5}, {0.5, 2.5}}},
        {{{0.5, 0.5}, {2.5, 0.5}, {2.5, 1.5}, {1.5, 2.5}, {1.5, 4.5}}},
        {{{0.5, 0.5}, {2.5, 0.5}, {2.5, 4.5}, {0.5, 4.5}, {0.5, 0.5}}, {{0.5, 2.5}, {2.5, 2.5}}},
        {{{2.5, 2.5}, {0.5, 2.5}, {0.5, 0.5}, {2.5, 0.5}, {2.5, 4.5}, {0.5, 4.5}}}};
    return strokes[d];
}

// The card's number in a 3 x 5 unit digit: cell by cell at 1x, as smooth strokes above it.
void DrawNumber(Canvas& c, int n, int x, int y, Rgb colour) {
    // Only 10 takes two characters. Ranks 1 to 9 are a single digit.
    std::string text = n == 10 ? "10" : std::string(1, static_cast<char>('0' + n));
    for (size_t k = 0; k < text.size(); ++k) {
        // Each character sits 4 units after the previous one: 3 for the digit and 1 for the gap.
        int d = text[k] - '0', left = x + static_cast<int>(k) * 4;
        // At scale 1 a unit is a pixel, so each lit cell sets one pixel.
        if (c.Scale() == 1) {
            for (int j = 0; j < 5; ++j)
                for (int i = 0; i < 3; ++i)
                    if (kDigits[d][j * 3 + i] == '1')
                        c.Set(left + i, y + j, colour);
            continue;
        }
        // Lines of whole pixels, centred where they cover whole pixels: the digit stays sharp.
        int width = static_cast<int>(c.Scale());
        P corner = c.Pixels({static_cast<double>(left), static_cast<double>(y)});
        // An odd width is centred on a pixel's middle and an even one on a pixel boundary. At
        // scale 1.5 the origin moves half a pixel in, and at scale 2 it stays on the floored
        // corner.
        double shift = width % 2 ? 0.5 : 0;
        P origin{std::floor(corner.x) + shift, std::floor(corner.y) + shift};
        std::vector<Shape> parts;
        for (const std::vector<P>& stroke : DigitStrokes(d)) {
            std::vector<P> moved;
            for (const P& p : stroke)
                moved.push_back(c.Units(
                    {origin.x + (p.x - 0.5) * c.Scale(), origin.y + (p.y - 0.5) * c.Scale()}));
            parts.push_back(Stroke(moved, c.Units({width / 2.0, 0}).x));
        }
        c.Fill(Union(parts), colour);
    }
}

// A blank card: corners rounded on 3.5 units into the table's green, a black edge one unit wide.
Canvas BlankCard(Rgb fill, double scale) {
    Canvas c(kCardWidth, kCardHeight, fill, false, scale);
    const double radius = 3.5;
    Mask card;
    card.w = c.Width();
    card.h = c.Height();
    // Every pixel starts fully covered. Pixels cut at the corners are set to 0 below, so Ring
    // outlines the rounded edge.
    card.cover.assign(card.w * card.h, 16);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            // u and v are the pixel's position in units. dx and dy say how far it lies into the
            // radius-sized square at its nearest corner.
            double u = c.UnitX(x), v = c.UnitY(y);
            double dx = radius - (u < kCardWidth - u ? u : kCardWidth - u);
            double dy = radius - (v < kCardHeight - v ? v : kCardHeight - v);
            // A pixel is cut when it lies in a corner square but outside the corner's circle.
            // Example: u = v = 0.5 gives dx = dy = 3, and 18 > 12.25, so the pixel turns green.
            if (dx > 0 && dy > 0 && dx * dx + dy * dy > radius * radius) {
                card.cover[y * card.w + x] = 0;
                c.Set(x, y, Green);
            }
        }
    c.Paint(c.Ring(card), Black);
    return c;
}

struct Spot {
    double x, y;
};

// Pip centres in card units for ranks 2 to 7, in columns l, m and r. The rows are mirrored about
// the middle at 50.5, and rank 7 (the default) adds one pip at 36.
std::vector<Spot> PipSpots(int rank) {
    const double l = 17, m = 31.5, r = 46;
    switch (rank) {
    case 2:
        return {{m, 27}, {m, 74}};
    case 3:
        return {{m, 21}, {m, 50.5}, {m, 80}};
    case 4:
        return {{l, 27}, {r, 27}, {l, 74}, {r, 74}};
    case 5:
        return {{l, 23}, {r, 23}, {m, 50.5}, {l, 78}, {r, 78}};
    case 6:
        return {{l, 21}, {r, 21}, {l, 50.5}, {r, 50.5}, {l, 80}, {r, 80}};
    default:
        return {{l, 21}, {r, 21}, {m, 36}, {l, 50.5}, {r, 50.5}, {l, 80}, {r, 80}};
    }
}

double PipHeight(int suit, int rank) {
    // Indexed by rank; entries 0 and 1 are unused. Pips shrink as more of them must fit, and
    // swords and batons both use the blades row.
    static const double coins[8] = {0, 0, 26, 24, 24, 22, 21, 18};
    static const double cups[8] = {0, 0, 30, 26, 28, 26, 24, 20};
    static const double blades[8] = {0, 0, 36, 27, 34, 29, 27, 23};
    return suit == Coins ? coins[rank] : suit == Cups ? cups[rank] : blades[rank];
}

// A single large symbol at the card's centre. The cup is set lower, at 52.
void DrawAce(Canvas& c, int suit) {
    switch (suit) {
    case Coins:
        DrawCoin(c, 31.5, 50.5, 22);
        break;
    case Cups:
        DrawCup(c, 31.5, 52, 66);
        break;
    case Swords:
        DrawSword(c, 31.5, 50.5, 84);
        break;
    default:
        DrawBaton(c, 31.5, 50.5, 80);
        break;
    }
}

void DrawFace(Canvas& c, double cx, double cy, double r, Rgb hair) {
    c.FillOutlined(Ellipse(cx, cy - 1, r + 1.5, r + 0.5), hair, Black);
    c.FillOutlined(Intersect(Circle(cx, cy, r), Box(0, cy - r * 0.55, 99, 99)), White, Black);
    c.Dot(static_cast<int>(cx - r * 0.4), static_cast<int>(cy - r * 0.1), Black);
    c.Dot(static_cast<int>(cx + r * 0.4), static_cast<int>(cy - r * 0.1), Black);
    c.Dot(static_cast<int>(cx), static_cast<int>(cy + r * 0.45), Red);
}

// The page: a slim standing youth in a feathered cap, legs showing.
void DrawFante(Canvas& c, int suit) {
    Colours k = SuitColours(suit);
    // Legs and shoes come first, so the tunic drawn next covers their tops.
    c.FillOutlined(Union({Box(24, 62, 30, 87), Box(33, 62, 39, 87)}), Silver, Black);
    c.FillOutlined(Union({Ellipse(26, 89, 5, 3), Ellipse(37, 89, 5, 3)}), Black, Black);
    Shape tunic = Polygon({{23, 31}, {40, 31}, {44, 64}, {19, 64}});
    c.FillOutlined(tunic, k.main, k.dark);
    // A black belt across the tunic.
    c.Fill(Box(20, 49, 43, 52), Black);
    c.FillOutlined(Capsule({22, 33}, {16, 56}, 3), k.main, k.dark);
    c.FillOutlined(Capsule({41, 33}, {46, 44}, 3), k.main, k.dark);
    c.FillOutlined(Box(29, 27, 34, 32), White, Black);
    DrawFace(c, 31.5, 22, 6.5, Olive);
    c.FillOutlined(Ellipse(31.5, 15, 9, 4), Red, Maroon);
    // The feather: a wide white stroke with a thin black one over it.
    c.Fill(Stroke({{37, 14}, {43, 9}, {47, 8}}, 1.2), White);
    c.Fill(Stroke({{37, 14}, {43, 9}, {47, 8}}, 0.5), Black);
    // A small suit symbol beside the raised arm.
    DrawPip(c, suit, 47, 40, 18);
}

// The knight: a rider on a horse, the horse filling the card.
void DrawCavallo(Canvas& c, int suit) {
    Colours k = SuitColours(suit);
    Shape legs = Union({Capsule({16, 65}, {13, 88}, 2.2), Capsule({23, 68}, {22, 89}, 2.2),
                        Capsule({38, 68}, {40, 89}, 2.2), Capsule({44, 64}, {48, 87}, 2.2)});
    Shape horse = Polygon({{14, 56},
                           {24, 54},
                           {37, 53},
                           {43, 40},
                           {46, 34},
                           {47, 28},
                           {50, 33},
                           {53, 36},
                           {58, 46},
                           {58, 50},
                           {54, 51},
                           {50, 47},
                           {47, 48},
                           {47, 57},
                           {49, 62},
                           {43, 71},
                           {18, 71},
                           {12, 64}});
    Shape tail = Stroke({{14, 58}, {9, 64}, {7, 76}}, 2.2);
    // Legs, body and tail are filled as one union and share one outline.
    c.FillOutlined(Union({legs, horse, tail}), Silver, Black);
    // Black hooves at the foot of each leg.
    c.Fill(
        Union({Box(11, 87, 16, 90), Box(20, 88, 25, 91), Box(38, 88, 43, 91), Box(46, 86, 51, 89)}),
        Black);
    // The mane, a grey stroke along the neck.
    c.Fill(Stroke({{45, 33}, {42, 41}, {38, 50}}, 1.3), Grey);
    c.Dot(52, 38, Black);
    c.Dot(56, 47, Black);
    c.Fill(Stroke({{52, 50}, {44, 45}, {40, 52}}, 0.5), Maroon);
    // The rider is drawn over the horse in order: saddle cloth, leg, torso, arm, face and a black
    // hat.
    c.FillOutlined(Box(20, 54, 37, 69), k.main, k.dark);
    c.FillOutlined(Capsule({29, 55}, {28, 73}, 2.6), k.dark, Black);
    c.FillOutlined(Polygon({{24, 35}, {34, 35}, {36, 56}, {22, 56}}), k.main, k.dark);
    c.FillOutlined(Capsule({33, 38}, {41, 27}, 2.6), k.main, k.dark);
    DrawFace(c, 29, 29, 5.5, Maroon);
    c.FillOutlined(Polygon({{21, 25}, {37, 25}, {33, 20}, {25, 20}}), Black, Black);
    DrawPip(c, suit, 43, 16, 17);
}

// The king: crowned and bearded in a wide robe.
void DrawRe(Canvas& c, int suit) {
    Colours k = SuitColours(suit);
    Shape robe = Polygon({{19, 37}, {44, 37}, {55, 93}, {8, 93}});
    c.FillOutlined(robe, k.main, k.dark);
    // The robe's central band is red for Coins, whose robe is yellow, and yellow for the other
    // suits.
    c.Fill(Box(29, 40, 34, 93), suit == Coins ? Red : Yellow);
    c.FillOutlined(Ellipse(31.5, 38, 15, 5), White, Black);
    // Five black dots on the white collar, alternately one unit lower.
    for (int i = 0; i < 5; ++i)
        c.Dot(21 + i * 5, 38 + (i % 2), Black);
    c.FillOutlined(Capsule({44, 43}, {46, 58}, 3), k.main, k.dark);
    DrawFace(c, 31.5, 26, 7.5, Silver);
    // The beard, drawn over the lower face.
    c.FillOutlined(Polygon({{25, 30}, {38, 30}, {35, 38}, {31.5, 41}, {28, 38}}), Silver, Grey);
    Shape crown =
        Polygon({{22, 20}, {22, 8}, {26.5, 14}, {31.5, 5}, {36.5, 14}, {41, 8}, {41, 20}});
    c.FillOutlined(crown, Yellow, Olive);
    // A red jewel on the crown, above an olive band.
    c.Fill(Circle(31.5, 16, 1.6), Red);
    c.Fill(Box(22, 18, 41, 19), Olive);
    DrawPip(c, suit, 47, 60, 18);
}

} // namespace

// Whether t lies on a line of a lattice of period 8 units, lines one unit wide.
bool OnLattice(double t) {
    // m is t's place within its period, in [0, 1). A line spans half a unit either side of each
    // multiple of 8. Example: t = 8.3 gives m = 0.0375 < 0.0625, so it is on a line.
    double m = t / 8 - std::floor(t / 8);
    return m < 0.5 / 8 || m >= 1 - 0.5 / 8;
}

Canvas DrawCardBack(double scale) {
    Canvas c = BlankCard(White, scale);
    // The lattice fills a field 3 units in from each edge, and the field's outline is painted grey
    // at the end.
    Mask field = c.Cover(Box(3, 3, kCardWidth - 3, kCardHeight - 3));
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            if (!field.At(x, y))
                continue;
            // Diagonals on the pixel grid, so they stay even at every scale.
            bool a = OnLattice((x + y + 1) / scale - 1), b = OnLattice((x - y) / scale);
            // Where lines of both diagonal families cross the pixel turns white, on a single line
            // it turns grey, and elsewhere silver.
            c.Set(x, y, a && b ? White : a || b ? Grey : Silver);
        }
    c.Paint(c.Ring(field), Grey);
    return c;
}

Canvas DrawCardFace(int code, double scale) {
    // Example: code 23 gives suit (22 / 10) + 1 = 3, Swords, and rank (22 % 10) + 1 = 3.
    int suit = (code - 1) / 10 + 1, rank = (code - 1) % 10 + 1;
    Canvas c = BlankCard(White, scale);
    if (rank == 1)
        DrawAce(c, suit);
    else if (rank <= 7)
        for (const Spot& s : PipSpots(rank))
            DrawPip(c, suit, s.x, s.y, PipHeight(suit, rank));
    else if (rank == 8)
        DrawFante(c, suit);
    else if (rank == 9)
        DrawCavallo(c, suit);
    else
        DrawRe(c, suit);
    // The top-left number sits 3 units in from both edges.
    DrawNumber(c, rank, 3, 3, Black);
    // The bottom number ends 3 units from the right edge. A digit is 3 units wide and 10 takes 7
    // (3 + 1 gap + 3).
    DrawNumber(c, rank, kCardWidth - 3 - (rank == 10 ? 7 : 3), kCardHeight - 8, Black);
    return c;
}

} // namespace Resgen
