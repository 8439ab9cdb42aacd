#include "book/Cores.h"

#include <algorithm>
#include <sched.h>
#include <thread>

int coresAvailable() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        if (const int n = CPU_COUNT(&set); n > 0) return n;
    return int(std::max(1u, std::thread::hardware_concurrency()));
}
