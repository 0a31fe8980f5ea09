#include "toolkit/Sound.h"

#include "toolkit/Win32.h"

#include <mmsystem.h>

namespace Tavrik {

namespace {

enum class Output { Unknown, Present, Missing };

Output output = Output::Unknown;

} // namespace

bool PlayWaveResource(int resourceId) {
    // Without a wave output device the system's sound service gains nothing
    // from being asked, and under Wine it keeps a small block of memory on
    // every call; so the device is looked for once and a missing one is
    // remembered for the session.
    if (output == Output::Unknown) {
        output = waveOutGetNumDevs() > 0 ? Output::Present : Output::Missing;
    }
    if (output == Output::Missing) {
        return false;
    }
    return PlaySoundW(MAKEINTRESOURCEW(resourceId), GetModuleHandleW(nullptr),
                      SND_RESOURCE | SND_ASYNC | SND_NODEFAULT) != FALSE;
}

} // namespace Tavrik
