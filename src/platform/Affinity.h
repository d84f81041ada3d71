// Binding the calling thread to CPUs. A mask covers the CPUs 0 to 31. A refusal by the kernel shows only in the debug
// output.
#pragma once

#include "support/Export.h"

extern "C" {

/// Whether a diagnostic may bind its threads: everywhere but on a system that is online and not in the factory.
VEX_EXPORT bool hwxCheckAffinityAvailability();

/// Always 0.
VEX_EXPORT int hwxGetCurrentCPU();

/// The CPUs on which the calling thread may run, or 0 when the kernel does not tell. The two functions are the same.
VEX_EXPORT unsigned int hwxGetTaskAffinity();
VEX_EXPORT unsigned int hwxGetCpuAvailMask();

/// Binds the calling thread; bits 32 to 63 are ignored. The two functions are the same.
VEX_EXPORT void hwxSetTaskAffinity(unsigned long mask);
VEX_EXPORT void hwxSetThreadAffinity(unsigned long mask);

} // extern "C"
