// The sound service through the wave output calls it makes, answered by the
// test, and the turn sound that the game asks it for: one device opened for
// many sounds, closed after a minute without one, looked for seldom while
// there is none or it takes no sound.
#include "resources/resource.h"
#include "support/ImportRedirect.h"
#include "test_form_main_fixture.h"
#include "toolkit/Sound.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

using Tavrik::PlayWaveResource;

namespace {

// The machine as the service sees it: a wave output device that is there or
// not and takes sounds or refuses them, a clock and the one timer of the
// service, all moved by the test. Everything the service does is counted.
class WaveOutStandIn {
public:
    WaveOutStandIn() {
        present = true;
        writesFail = false;
        looks = opens = closes = writes = 0;
        deviceOpen = false;
        prepared = false;
        idleTimer = nullptr;
        timerSets.clear();
        onWrite = nullptr;
        // Whatever an earlier test left, every look is due a day later.
        now += 24 * 60 * 60 * 1000;
        Tavrik::SetWaveOutputCalls(&calls);
        for (Redirect& r : redirects) {
            r.system = RedirectImport(r.library, r.function, r.standIn);
            EXPECT_NE(r.system, nullptr) << r.function;
        }
    }

    ~WaveOutStandIn() {
        // The device goes as the idle timer would close it.
        FireIdleTimer();
        for (Redirect& r : redirects) {
            RedirectImport(r.library, r.function, r.system);
        }
        Tavrik::SetWaveOutputCalls(nullptr);
    }

    WaveOutStandIn(const WaveOutStandIn&) = delete;
    WaveOutStandIn& operator=(const WaveOutStandIn&) = delete;

    // A minute has gone by without a sound: the service's idle timer fires.
    static void FireIdleTimer() {
        if (idleTimer != nullptr) {
            idleTimer(nullptr, WM_TIMER, TimerId, now);
        }
    }

    static inline bool present = true;
    static inline bool writesFail = false;
    static inline int looks = 0;
    static inline int opens = 0;
    static inline int closes = 0;
    static inline int writes = 0;
    static inline bool deviceOpen = false;
    static inline DWORD now = 0;
    // Elapse of every SetTimer of the service, and the timer's callback while set.
    static inline std::vector<UINT> timerSets;
    static inline TIMERPROC idleTimer = nullptr;
    // Called with the samples of every sound the device takes.
    static inline void (*onWrite)(const char* samples) = nullptr;

private:
    static constexpr UINT_PTR TimerId = 77;

    static HWAVEOUT Device() { return reinterpret_cast<HWAVEOUT>(0x5EED); }

    static UINT WINAPI GetNumDevs() {
        ++looks;
        return present ? 1 : 0;
    }

    static MMRESULT WINAPI Open(HWAVEOUT* device, UINT, const WAVEFORMATEX* format, DWORD_PTR,
                                DWORD_PTR, DWORD) {
        EXPECT_FALSE(deviceOpen) << "a second device opened";
        EXPECT_EQ(format->wFormatTag, WAVE_FORMAT_PCM);
        if (!present) {
            return MMSYSERR_NODRIVER;
        }
        ++opens;
        deviceOpen = true;
        *device = Device();
        return MMSYSERR_NOERROR;
    }

    static MMRESULT WINAPI Prepare(HWAVEOUT device, WAVEHDR* header, UINT) {
        EXPECT_EQ(device, Device());
        EXPECT_GT(header->dwBufferLength, 0u);
        header->dwFlags |= WHDR_PREPARED;
        prepared = true;
        return MMSYSERR_NOERROR;
    }

    static MMRESULT WINAPI Unprepare(HWAVEOUT device, WAVEHDR* header, UINT) {
        EXPECT_EQ(device, Device());
        header->dwFlags &= ~static_cast<DWORD>(WHDR_PREPARED);
        prepared = false;
        return MMSYSERR_NOERROR;
    }

    static MMRESULT WINAPI Write(HWAVEOUT device, WAVEHDR* header, UINT) {
        EXPECT_TRUE(deviceOpen);
        EXPECT_EQ(device, Device());
        EXPECT_NE(header->dwFlags & WHDR_PREPARED, 0u) << "an unprepared buffer written";
        if (writesFail) {
            return MMSYSERR_NODRIVER;
        }
        ++writes;
        if (onWrite != nullptr) {
            onWrite(header->lpData);
        }
        return MMSYSERR_NOERROR;
    }

    static MMRESULT WINAPI Reset(HWAVEOUT device) {
        EXPECT_EQ(device, Device());
        return MMSYSERR_NOERROR;
    }

    static MMRESULT WINAPI Close(HWAVEOUT device) {
        EXPECT_EQ(device, Device());
        EXPECT_FALSE(prepared) << "closed with its buffer still prepared";
        ++closes;
        deviceOpen = false;
        return MMSYSERR_NOERROR;
    }

    static DWORD WINAPI Clock() { return now; }

    // The service's timer has no window; any other goes to the system.
    static UINT_PTR WINAPI SetTimerStandIn(HWND window, UINT_PTR id, UINT elapse,
                                           TIMERPROC callback) {
        if (window != nullptr) {
            return System(&SetTimerStandIn)(window, id, elapse, callback);
        }
        EXPECT_TRUE(id == 0 || id == TimerId) << "a second timer set";
        timerSets.push_back(elapse);
        idleTimer = callback;
        return TimerId;
    }

    static BOOL WINAPI KillTimerStandIn(HWND window, UINT_PTR id) {
        if (window != nullptr) {
            return System(&KillTimerStandIn)(window, id);
        }
        EXPECT_EQ(id, TimerId);
        idleTimer = nullptr;
        return TRUE;
    }

    // The system's function that a stand-in replaces.
    template <typename Function> static Function System(Function standIn) {
        for (const Redirect& r : redirects) {
            if (r.standIn == reinterpret_cast<void*>(standIn)) {
                return reinterpret_cast<Function>(r.system);
            }
        }
        return nullptr;
    }

    struct Redirect {
        const char* library;
        const char* function;
        void* standIn;
        void* system;
    };
    static inline bool prepared = false;
    static inline const Tavrik::WaveOutputCalls calls = {&GetNumDevs, &Open,  &Prepare, &Unprepare,
                                                         &Write,      &Reset, &Close};
    static inline Redirect redirects[] = {
        {"kernel32.dll", "GetTickCount", reinterpret_cast<void*>(&Clock), nullptr},
        {"user32.dll", "SetTimer", reinterpret_cast<void*>(&SetTimerStandIn), nullptr},
        {"user32.dll", "KillTimer", reinterpret_cast<void*>(&KillTimerStandIn), nullptr},
    };
};

using Machine = WaveOutStandIn;

// The game's turns come about this far apart.
constexpr DWORD TurnGap = 2700;
constexpr DWORD Minute = 60 * 1000;

class SoundService : public ::testing::Test {
protected:
    void SetUp() override {
        // The service starts with a sound played and its device closed again.
        ASSERT_TRUE(PlayWaveResource(IDW_TURN));
        Machine::FireIdleTimer();
        Machine::looks = Machine::opens = Machine::closes = Machine::writes = 0;
        Machine::timerSets.clear();
    }

    // Plays the turn sound every TurnGap for `span` of the clock; returns the
    // times, from the first, at which the service looked for a device.
    std::vector<DWORD> PlayFor(DWORD span) {
        std::vector<DWORD> looksAt;
        const DWORD start = Machine::now;
        for (DWORD at = 0; at <= span; at += TurnGap) {
            Machine::now = start + at;
            const int before = Machine::looks;
            PlayWaveResource(IDW_TURN);
            if (Machine::looks != before) {
                looksAt.push_back(at);
            }
        }
        return looksAt;
    }

    // The looks of a service without a sound: a second after the first miss,
    // then twice as long each time, at most 5 minutes apart.
    void ExpectSpacedLooks(const std::vector<DWORD>& looksAt) {
        ASSERT_GE(looksAt.size(), 2u);
        DWORD delay = 1000;
        for (size_t k = 1; k < looksAt.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "look " << k << " at " << looksAt[k] << " ms");
            const DWORD gap = looksAt[k] - looksAt[k - 1];
            ASSERT_GE(gap, delay);
            ASSERT_LT(gap, delay + TurnGap);
            delay = std::min<DWORD>(delay * 2, 5 * Minute);
        }
    }

    Machine machine;
};

TEST_F(SoundService, OneDeviceOpenForManyChimesAndItsTimerSetAgainByEach) {
    for (int chime = 0; chime < 50; ++chime) {
        Machine::now += TurnGap;
        ASSERT_TRUE(PlayWaveResource(IDW_TURN)) << chime;
    }
    EXPECT_EQ(Machine::opens, 1);
    EXPECT_EQ(Machine::looks, 1);
    EXPECT_EQ(Machine::writes, 50);
    EXPECT_EQ(Machine::closes, 0);
    // Each chime sets the one timer again: it closes a minute after the last.
    EXPECT_EQ(Machine::timerSets, std::vector<UINT>(50, Minute));
}

TEST_F(SoundService, TheDeviceClosesAMinuteAfterTheLastChimeAndOpensAgainForTheNext) {
    ASSERT_TRUE(PlayWaveResource(IDW_TURN));
    ASSERT_TRUE(Machine::deviceOpen);
    Machine::now += Minute;
    Machine::FireIdleTimer();
    EXPECT_FALSE(Machine::deviceOpen);
    EXPECT_EQ(Machine::closes, 1);
    EXPECT_EQ(Machine::idleTimer, nullptr) << "the timer outlived the device";
    Machine::now += TurnGap;
    EXPECT_TRUE(PlayWaveResource(IDW_TURN));
    EXPECT_EQ(Machine::opens, 2);
    EXPECT_EQ(Machine::writes, 2);
}

TEST_F(SoundService, WithoutADeviceTheLooksGrowApartAndALaterDeviceIsUsed) {
    Machine::present = false;
    const std::vector<DWORD> looksAt = PlayFor(60 * Minute);
    ExpectSpacedLooks(looksAt);
    EXPECT_EQ(Machine::opens, 0);
    EXPECT_EQ(Machine::writes, 0);

    // A device that appears is used at the next look, and plays from then on.
    Machine::present = true;
    Machine::now += 5 * Minute;
    EXPECT_TRUE(PlayWaveResource(IDW_TURN));
    Machine::now += TurnGap;
    EXPECT_TRUE(PlayWaveResource(IDW_TURN));
    EXPECT_EQ(Machine::opens, 1);
    EXPECT_EQ(Machine::writes, 2);
}

// A device that opens but takes no sound is closed again and looked for as
// seldom as a missing one: opening it at every turn would cost as much.
TEST_F(SoundService, ADeviceThatTakesNoSoundIsOpenedAsSeldomAsAMissingOneIsLookedFor) {
    Machine::writesFail = true;
    const std::vector<DWORD> looksAt = PlayFor(60 * Minute);
    EXPECT_EQ(Machine::opens, static_cast<int>(looksAt.size()));
    EXPECT_EQ(Machine::closes, Machine::opens);
    EXPECT_FALSE(Machine::deviceOpen);
    ExpectSpacedLooks(looksAt);

    // Once it takes sounds again, every turn plays on the one device.
    Machine::writesFail = false;
    Machine::now += 5 * Minute;
    const int opensBefore = Machine::opens;
    for (int chime = 0; chime < 5; ++chime) {
        Machine::now += TurnGap;
        EXPECT_TRUE(PlayWaveResource(IDW_TURN));
    }
    EXPECT_EQ(Machine::opens, opensBefore + 1);
    EXPECT_EQ(Machine::writes, 5);
}

// What the table looked like when a sound was played.
struct SoundRequest {
    bool turnSound;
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
        machine = std::make_unique<Machine>();
        Machine::onWrite = Record;
    }

    void TearDown() override {
        machine.reset();
        watched = nullptr;
        TableTest::TearDown();
    }

    // Whether the samples lie in the turn sound's resource.
    static bool OfTheTurnSound(const char* samples) {
        HMODULE module = GetModuleHandleW(nullptr);
        HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(IDW_TURN), L"WAVE");
        const auto* begin = static_cast<const char*>(LockResource(LoadResource(module, found)));
        return samples > begin && samples < begin + SizeofResource(module, found);
    }

    static void Record(const char* samples) {
        requests.push_back({OfTheTurnSound(samples), watched->currentPlayer,
                            GameTest::WindowText(watched->cellStatus->handle),
                            watched->panelResults->visible});
    }

    std::unique_ptr<Machine> machine;
    static inline MyGame::FormMain* watched = nullptr;
    static inline std::vector<SoundRequest> requests;
};

// Whole hands through the engine's steps, with every dealer: the turn sound
// plays at each turn of the human, never at the computer players' turns, the
// deals, the showdowns or the summaries.
TEST_F(TurnSound, OnceAtEveryTurnOfTheHumanAndAtNoOtherTime) {
    Click(form->buttonGioca);
    size_t humanTurns = 0;
    std::set<int> dealers;
    for (int step = 0; step < 5000 && dealers.size() < 4; ++step) {
        Machine::now += TurnGap;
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
        EXPECT_TRUE(request.turnSound);
        EXPECT_EQ(request.player, 4);
        EXPECT_EQ(request.status, L"Tocca a te");
        EXPECT_FALSE(request.summaryShown);
    }
    // The chimes of all those hands played on one device.
    EXPECT_EQ(Machine::opens, 1);
}

} // namespace
