// The turn sound on this machine's real wave output: played without waiting
// and without a cost that stays.
#include "resources/resource.h"
#include "support/HeapUsage.h"
#include "toolkit/Sound.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>

using Tavrik::PlayWaveResource;

namespace {

constexpr int MissingSound = 1999;

TEST(Sound, AMissingResourceStartsNothing) {
    EXPECT_FALSE(PlayWaveResource(MissingSound));
}

TEST(Sound, PlayingReturnsAtOnce) {
    PlayWaveResource(IDW_TURN);
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) {
        PlayWaveResource(IDW_TURN);
    }
    const auto elapsed = std::chrono::steady_clock::now() - begin;
    // Each sound lasts a tenth of a second; waiting for them would take half a second.
    EXPECT_LT(elapsed, std::chrono::milliseconds(400));
}

// A game plays the turn sound several times a hand for hours: whether the
// machine has a sound device or not, nothing may pile up in the heaps.
TEST(Sound, HundredsOfTurnSoundsLeaveTheHeapsAsTheyWere) {
    for (int i = 0; i < 5; ++i) {
        PlayWaveResource(IDW_TURN);
    }
    const HeapUsage before = ProcessHeapUsage();
    for (int i = 0; i < 300; ++i) {
        PlayWaveResource(IDW_TURN);
        // The game's turns are apart: each sound gets going before the next.
        Sleep(1);
    }
    const HeapUsage after = ProcessHeapUsage();
    EXPECT_LE(after.blocks - before.blocks, 10)
        << "heap blocks " << before.blocks << " -> " << after.blocks;
}

} // namespace
