#include "toolkit/SystemColors.h"

namespace Tavrik {

HBRUSH SystemColorClassBrush(int index) {
    return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(index + 1));
}

} // namespace Tavrik
