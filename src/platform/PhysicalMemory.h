// Reading physical memory through "/dev/mem". Any thread may call.
#pragma once

#include "support/Export.h"

/// The system's page size, set when the library loads.
VEX_EXPORT extern long PageSize;

/// Copies `length` bytes from a physical address and answers `length`. Neither side needs any alignment.
///
/// When a page cannot be read the answer is 0: its bytes of the destination stay as they were, and the other pages are
/// copied all the same. Each such page is reported, on standard error when the device does not open and in the debug
/// output when the kernel refuses to map it. A negative length copies nothing and answers 0.
extern "C" VEX_EXPORT long CopyPhysicalMemory(void* destination, unsigned long address, long length);

/// The value of the pointer. Nothing is translated on Linux.
VEX_EXPORT unsigned long GetPhysicalAddressFromVirtual(void* pointer);
