#pragma once

#include "toolkit/Win32.h"

#include <string>

namespace Tavrik {

// Asks a yes/no question; true only when the answer is Yes. Messages of the
// program's windows, timer ticks included, keep arriving while it is open.
// The owner window, when given, is disabled while the question is open and
// enabled again before it goes, so that it takes the activation back;
// without one, every window of the thread is disabled (task-modal).
bool AskYesNo(HWND owner, const std::string& text, const std::string& caption);

} // namespace Tavrik
