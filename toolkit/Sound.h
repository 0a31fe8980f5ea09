// Short sounds of the program, played without waiting for them.
#pragma once

namespace Tavrik {

// Starts playing a WAVE resource of the program and returns at once; a sound
// of the program still playing stops first. Nothing plays, no default sound
// either, and nothing is reported when there is no wave output device or no
// such resource: then the result is false. While there is no device, or the
// device takes no sound, a later call looks for one again (a second after the
// first miss, then less and less often, at least every 5 minutes), so a device
// that appears later is used. The device closes after a minute without a sound.
bool PlayWaveResource(int resourceId);

} // namespace Tavrik
