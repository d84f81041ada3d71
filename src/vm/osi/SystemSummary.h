// What the machine and its operating system call themselves. Nothing here keeps state.
#pragma once

#include "support/Export.h"

#include <string>

/// The report "systemSummary": the host's names, the kernel, C library and distribution, and the dates of the two boot
/// block ROMs. The dates are empty without the right to read physical memory.
///
/// On a diagnostics boot medium (TALOS or ZQDIAGS_CD is set) the operating system and the hardware type are left out.
VEX_EXPORT std::string hwxGetSystemSummary();

/// The number of processor packages in "/proc/cpuinfo", or 0 when that cannot be read. A processor that names no
/// package counts as one.
VEX_EXPORT int CountCPUSSeenByOS();
