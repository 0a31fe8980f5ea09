// Calls of system libraries looked up while the program runs instead of
// imported: calls newer than the Windows the program is built for, and
// libraries loaded only when first needed, so that a start does not pay for
// them.
#pragma once

#include "toolkit/Win32.h"

namespace Tavrik {

// The call `name` of `library`; null when either is missing.
template <typename Function> Function CallOf(HMODULE library, const char* name) {
    return library != nullptr
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)))
               : nullptr;
}

// Sets `call` to the call `name` of `library`, or to null.
template <typename Function> void LookUp(Function& call, HMODULE library, const char* name) {
    call = CallOf<Function>(library, name);
}

} // namespace Tavrik
