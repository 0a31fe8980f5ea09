// Short sounds of the program, played without waiting for them.
#pragma once

namespace Tavrik {

// Starts playing a WAVE resource of the program and returns at once; no
// default sound plays when it cannot. False when nothing was started: no
// wave output device, or no such resource.
bool PlayWaveResource(int resourceId);

} // namespace Tavrik
