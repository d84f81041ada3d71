// The x86 I/O ports. Only the low 16 bits of a port number count.
//
// Each call raises the I/O privilege of its own thread and then makes exactly one access, so any thread may call. A
// sequence that must not be interrupted is the caller's to guard. Without the privilege nothing is accessed, and the
// call throws VexError "Internal diagnostic error" with the system's reason as its detail.
#pragma once

#include "support/Export.h"

extern "C" {

VEX_EXPORT unsigned char hwxIoportinb(unsigned int port);
VEX_EXPORT unsigned short hwxIoportinw(unsigned int port);
VEX_EXPORT unsigned int hwxIoportinl(unsigned int port);

VEX_EXPORT void hwxIoportoutb(unsigned int port, unsigned char value);
VEX_EXPORT void hwxIoportoutw(unsigned int port, unsigned short value);
VEX_EXPORT void hwxIoportoutl(unsigned int port, unsigned int value);

// Other names for the six above. The address is a port number: these do not touch memory.

VEX_EXPORT unsigned char hwxGetPhysicalByte(unsigned long address);
VEX_EXPORT unsigned short hwxGetPhysicalWord(unsigned long address);
VEX_EXPORT unsigned int hwxGetPhysicalDWord(unsigned long address);

VEX_EXPORT void hwxSetPhysicalByte(unsigned long address, unsigned char value);
VEX_EXPORT void hwxSetPhysicalWord(unsigned long address, unsigned short value);
VEX_EXPORT void hwxSetPhysicalDWord(unsigned long address, unsigned int value);

} // extern "C"
