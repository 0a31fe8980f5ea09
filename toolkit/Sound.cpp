#include "toolkit/Sound.h"

#include "toolkit/LateBinding.h"

#include <cstring>

namespace Tavrik {

namespace {

// Winmm's wave output calls, looked up at the first sound; null members when
// winmm or a call is missing.
WaveOutputCalls SystemCalls() {
    WaveOutputCalls calls{};
    HMODULE winmm = LoadLibraryW(L"winmm.dll");
    LookUp(calls.getNumDevs, winmm, "waveOutGetNumDevs");
    LookUp(calls.open, winmm, "waveOutOpen");
    LookUp(calls.prepareHeader, winmm, "waveOutPrepareHeader");
    LookUp(calls.unprepareHeader, winmm, "waveOutUnprepareHeader");
    LookUp(calls.write, winmm, "waveOutWrite");
    LookUp(calls.reset, winmm, "waveOutReset");
    LookUp(calls.close, winmm, "waveOutClose");
    return calls;
}

const WaveOutputCalls* givenCalls = nullptr;

// The calls in use: a test's, or the system's, which stay loaded for the
// rest of the program once looked up.
const WaveOutputCalls& Calls() {
    static const WaveOutputCalls system = SystemCalls();
    return givenCalls != nullptr ? *givenCalls : system;
}

bool Complete(const WaveOutputCalls& calls) {
    return calls.getNumDevs != nullptr && calls.open != nullptr && calls.prepareHeader != nullptr &&
           calls.unprepareHeader != nullptr && calls.write != nullptr && calls.reset != nullptr &&
           calls.close != nullptr;
}

// PCM samples of a WAVE resource, read in place from the loaded module.
struct Wave {
    WAVEFORMATEX format{};
    char* samples = nullptr;
    DWORD size = 0;
};

bool ReadWave(int resourceId, Wave& wave) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resourceId), L"WAVE");
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    auto* data = static_cast<char*>(loaded != nullptr ? LockResource(loaded) : nullptr);
    const DWORD size = found != nullptr ? SizeofResource(module, found) : 0;
    if (data == nullptr || size < 12 || std::memcmp(data, "RIFF", 4) != 0 ||
        std::memcmp(data + 8, "WAVE", 4) != 0) {
        return false;
    }
    bool haveFormat = false;
    for (DWORD at = 12; at + 8 <= size;) {
        DWORD chunkSize = 0;
        std::memcpy(&chunkSize, data + at + 4, 4);
        const DWORD body = at + 8;
        if (chunkSize > size - body) {
            return false;
        }
        if (std::memcmp(data + at, "fmt ", 4) == 0 && chunkSize >= sizeof(PCMWAVEFORMAT)) {
            std::memcpy(&wave.format, data + body, sizeof(PCMWAVEFORMAT));
            wave.format.cbSize = 0;
            haveFormat = wave.format.wFormatTag == WAVE_FORMAT_PCM;
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            wave.samples = data + body;
            wave.size = chunkSize;
            return haveFormat && chunkSize > 0;
        }
        at = body + chunkSize + (chunkSize & 1);
    }
    return false;
}

void CALLBACK CloseIdleOutput(HWND, UINT, UINT_PTR, DWORD);

// One wave output device, opened at the first sound and kept open while
// sounds come: under Wine every open and close of a device leaves a block in
// the heaps, so the chime's buffer is prepared once and written again for
// every turn. A device that has played keeps costing about 2 % of a CPU under
// Wine until it is closed, so it closes after a minute without a sound.
class WaveOutput {
public:
    WaveOutput() = default;
    WaveOutput(const WaveOutput&) = delete;
    WaveOutput& operator=(const WaveOutput&) = delete;
    ~WaveOutput() { Close(); }

    bool Play(int resourceId) {
        if (resourceId != loadedId) {
            Wave other;
            if (!ReadWave(resourceId, other)) {
                return false;
            }
            Close();
            wave = other;
            loadedId = resourceId;
        }
        const DWORD now = GetTickCount();
        if (device == nullptr) {
            if (!LookDue(now)) {
                return false;
            }
            if (!Open()) {
                Missed(now);
                return false;
            }
        }
        calls->reset(device);
        if (calls->write(device, &header, sizeof header) != MMSYSERR_NOERROR) {
            // The device went away or takes no sound: it is looked for again
            // as seldom as a missing one, since every open costs as much.
            Close();
            Missed(now);
            return false;
        }
        missed = false;
        lookDelay = FirstLookDelay;
        idleTimer = SetTimer(nullptr, idleTimer, IdleTime, CloseIdleOutput);
        return true;
    }

    void Close() {
        if (idleTimer != 0) {
            KillTimer(nullptr, idleTimer);
            idleTimer = 0;
        }
        if (device == nullptr) {
            return;
        }
        calls->reset(device);
        calls->unprepareHeader(device, &header, sizeof header);
        calls->close(device);
        device = nullptr;
    }

private:
    // Under Wine every look for a device while there is none, and every open
    // of one, leaves a small block in the heaps, so after a miss the looks
    // grow apart: the first a second after it, then twice as long each time,
    // at most 5 minutes. A sound played starts them over.
    bool LookDue(DWORD now) const { return !missed || now - lastLook >= lookDelay; }

    void Missed(DWORD now) {
        if (missed) {
            lookDelay = lookDelay * 2 < LastLookDelay ? lookDelay * 2 : LastLookDelay;
        }
        missed = true;
        lastLook = now;
    }

    bool Open() {
        // The device is closed with the calls it was opened with.
        calls = &Calls();
        if (!Complete(*calls)) {
            return false;
        }
        // Counting the devices first: under Wine a failed open with no device
        // restarts its sound thread and keeps megabytes of it, while the count
        // leaves a few bytes.
        if (calls->getNumDevs() == 0 || calls->open(&device, WAVE_MAPPER, &wave.format, 0, 0,
                                                    CALLBACK_NULL) != MMSYSERR_NOERROR) {
            device = nullptr;
            return false;
        }
        header = WAVEHDR{};
        header.lpData = wave.samples;
        header.dwBufferLength = wave.size;
        if (calls->prepareHeader(device, &header, sizeof header) != MMSYSERR_NOERROR) {
            calls->close(device);
            device = nullptr;
            return false;
        }
        return true;
    }

    static constexpr UINT IdleTime = 60 * 1000;
    static constexpr DWORD FirstLookDelay = 1000;
    static constexpr DWORD LastLookDelay = 5 * 60 * 1000;

    int loadedId = 0;
    bool missed = false;
    DWORD lastLook = 0;
    DWORD lookDelay = FirstLookDelay;
    Wave wave;
    WAVEHDR header{};
    HWAVEOUT device = nullptr;
    const WaveOutputCalls* calls = nullptr;
    UINT_PTR idleTimer = 0;
};

// Closed when the program ends.
WaveOutput output;

void CALLBACK CloseIdleOutput(HWND, UINT, UINT_PTR, DWORD) {
    output.Close();
}

} // namespace

bool PlayWaveResource(int resourceId) {
    return output.Play(resourceId);
}

void SetWaveOutputCalls(const WaveOutputCalls* calls) {
    givenCalls = calls;
}

} // namespace Tavrik
