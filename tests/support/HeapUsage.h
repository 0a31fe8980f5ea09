// What the process's heaps hold: a leak of the program or of a system
// service it calls shows as blocks that stay between two measurements.
#pragma once

struct HeapUsage {
    long long blocks = 0;
    long long bytes = 0;
};

// Busy blocks and their bytes over every heap of the process.
HeapUsage ProcessHeapUsage();
