// The turn sound: played without waiting, without a cost that stays, and
// asked for at the human's turns only.
#include "resources/resource.h"
#include "support/HeapUsage.h"
#include "test_form_main_fixture.h"
#include "toolkit/Sound.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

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

// What the table looked like when a sound was asked for.
struct SoundRequest {
    int resourceId;
    int player;
    std::wstring status;
    bool summaryShown;
};

class TurnSound : public GameTest::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        watched = form;
        requests.clear();
        Tavrik::SetWavePlayer(Record);
    }

    void TearDown() override {
        Tavrik::SetWavePlayer(nullptr);
        watched = nullptr;
        TableTest::TearDown();
    }

    static bool Record(int resourceId) {
        requests.push_back({resourceId, watched->currentPlayer,
                            GameTest::WindowText(watched->cellStatus->handle),
                            watched->panelResults->visible});
        return true;
    }

    static inline MyGame::FormMain* watched = nullptr;
    static inline std::vector<SoundRequest> requests;
};

// Whole hands through the engine's steps, with every dealer: one sound at
// each turn of the human, none at the computer players' turns, the deals,
// the showdowns or the summaries.
TEST_F(TurnSound, OnceAtEveryTurnOfTheHumanAndAtNoOtherTime) {
    Click(form->buttonGioca);
    size_t humanTurns = 0;
    std::set<int> dealers;
    for (int step = 0; step < 5000 && dealers.size() < 4; ++step) {
        if (IsWindowEnabled(form->buttonPasso->handle)) {
            ++humanTurns;
            ASSERT_EQ(requests.size(), humanTurns) << "at the human's turn " << humanTurns;
            // Calls and passes in turn, so that rounds end both ways.
            const bool call = humanTurns % 2 == 0 && IsWindowEnabled(form->buttonVedo->handle);
            Click(call ? form->buttonVedo : form->buttonPasso);
        } else if (form->panelResults->visible) {
            ASSERT_EQ(requests.size(), humanTurns) << "at the summary of dealer " << form->dealer;
            dealers.insert(form->dealer);
            Click(form->buttonContinua);
        } else {
            Step();
        }
    }
    EXPECT_EQ(dealers.size(), 4u);
    EXPECT_GE(humanTurns, 8u);
    ASSERT_EQ(requests.size(), humanTurns);
    for (const SoundRequest& request : requests) {
        EXPECT_EQ(request.resourceId, IDW_TURN);
        EXPECT_EQ(request.player, 4);
        EXPECT_EQ(request.status, L"Tocca a te");
        EXPECT_FALSE(request.summaryShown);
    }
}

} // namespace
