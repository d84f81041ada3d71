#include "platform/Affinity.h"

#include "core/DebugOutput.h"
#include "core/RunEnvironment.h"

#include <sched.h>

namespace {

constexpr int kCpusInMask = 32;

// The kernel refuses to fill a set that is smaller than its own, and one cpu_set_t ends at 1024 CPUs.
using CpuSet = cpu_set_t[4096 / CPU_SETSIZE];

} // namespace

bool hwxCheckAffinityAvailability()
{
    return !hwxIsOnline() || hwxIsFactory();
}

int hwxGetCurrentCPU()
{
    dbgprintf("The current CPU is : [[ %d ]]", 0);
    return 0;
}

unsigned int hwxGetTaskAffinity()
{
    CpuSet cpus{};
    const int result = sched_getaffinity(0, sizeof cpus, cpus);
    if (result < 0)
        dbgprintf("sched_getaffinity call failed\n");
    dbgprintf("sched_getaffinity call returns 0x%x\n", result);

    unsigned int mask = 0;
    for (int cpu = 0; cpu < kCpusInMask; ++cpu) {
        if (CPU_ISSET_S(cpu, sizeof cpus, cpus))
            mask |= 1U << cpu;
    }
    dbgprintf("hwxGetTaskAffinity returns 0x%x\n", mask);
    return mask;
}

unsigned int hwxGetCpuAvailMask()
{
    return hwxGetTaskAffinity();
}

void hwxSetTaskAffinity(unsigned long mask)
{
    CpuSet cpus{};
    for (int cpu = 0; cpu < kCpusInMask; ++cpu) {
        if (mask >> cpu & 1)
            CPU_SET_S(cpu, sizeof cpus, cpus);
    }
    if (sched_setaffinity(0, sizeof cpus, cpus) < 0)
        dbgprintf("sched_setaffinity call failed\n");
}

void hwxSetThreadAffinity(unsigned long mask)
{
    hwxSetTaskAffinity(mask);
}
