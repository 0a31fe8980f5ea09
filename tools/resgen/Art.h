// The pictures and the sound of the program, each drawn from code.
#pragma once

#include "Raster.h"

#include <cstdint>
#include <vector>

namespace Resgen {

constexpr int kCardWidth = 63;
constexpr int kCardHeight = 101;

enum Suit { Coins = 1, Cups, Swords, Batons };

// Each picture is drawn for a screen scale (1, 1.5, 2): Scaled(size, scale) pixels.
Canvas DrawCardBack(double scale);
// code = 10 * (suit - 1) + rank, rank 1..10 (8 fante, 9 cavallo, 10 re).
Canvas DrawCardFace(int code, double scale);
// The game icon in 16 colours, its lines on the pixel grid, for sizes up to 48 pixels;
// Vga::Fuchsia marks the transparent pixels.
Canvas DrawIcon(int size);
// The game icon in true colour, smooth, for sizes that are multiples of 32 pixels: its
// silhouette then lies on whole pixels, so Vga::Fuchsia marks the transparent ones exactly.
Canvas DrawLargeIcon(int size);
Canvas DrawBanner(int width, double scale);
Canvas DrawDealerMarker(double scale);
std::vector<int16_t> MakeChime(int rate);

} // namespace Resgen
