/*
 * Counts the busy blocks and their bytes over every heap of the process, walking each heap only
 * while it is locked so its entries cannot change during the walk.
 */
#include "support/HeapUsage.h"

#include <windows.h>

#include <vector>

HeapUsage ProcessHeapUsage() {
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    // The first call only gives the count; the second fills the buffer, and the count it returns
    // trims the vector to the handles written.
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    HeapUsage usage;
    for (HANDLE heap : heaps) {
        if (!HeapLock(heap)) {
            continue;
        }
        // A zeroed entry, with a null lpData, starts HeapWalk at the heap's first entry.
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry)) {
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) {
                ++usage.blocks;
                usage.bytes += entry.cbData;
            }
        }
        HeapUnlock(heap);
    }
    return usage;
}
