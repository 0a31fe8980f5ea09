// Short sounds of the program, played without waiting for them.
#pragma once

#include "toolkit/Win32.h"

#include <mmsystem.h>

namespace Tavrik {

// Starts playing a WAVE resource of the program and returns at once; a sound
// of the program still playing stops first. Nothing plays, no default sound
// either, and nothing is reported when there is no wave output device or no
// such resource: then the result is false. While there is no device, or the
// device takes no sound, a later call looks for one again (a second after the
// first miss, then less and less often, at least every 5 minutes), so a device
// that appears later is used. The device closes after a minute without a sound.
bool PlayWaveResource(int resourceId);

// The wave output calls the sounds are played with.
struct WaveOutputCalls {
    UINT(WINAPI* getNumDevs)();
    MMRESULT(WINAPI* open)(HWAVEOUT*, UINT, const WAVEFORMATEX*, DWORD_PTR, DWORD_PTR, DWORD);
    MMRESULT(WINAPI* prepareHeader)(HWAVEOUT, WAVEHDR*, UINT);
    MMRESULT(WINAPI* unprepareHeader)(HWAVEOUT, WAVEHDR*, UINT);
    MMRESULT(WINAPI* write)(HWAVEOUT, WAVEHDR*, UINT);
    MMRESULT(WINAPI* reset)(HWAVEOUT);
    MMRESULT(WINAPI* close)(HWAVEOUT);
};

// Plays with these calls from now on (a test's stand-ins), or with the
// system's for null: those of winmm, which is loaded at the first sound, not
// with the program, as it brings COM and more along and would make the start
// slower.
void SetWaveOutputCalls(const WaveOutputCalls* calls);

} // namespace Tavrik
