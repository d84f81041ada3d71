// The named variables of the system firmware, and the settings that it keeps in them. Any thread may call these
// functions. A name has at most 16 characters and a value at most 256 bytes.
#pragma once

#include "support/Export.h"

#include <string>

/// Reads `*length` bytes of the variable and sets `*length` to its full size, which may be more or less than that.
/// After a failure the buffer and `*length` are as they were.
VEX_EXPORT bool getEv(char* name, char* buffer, int* length);

/// Replaces the value of a variable that exists by `*length` bytes. When it cannot be read first, `*length` becomes 0.
VEX_EXPORT bool setEv(char* name, char* data, int* length);

/// True unless the firmware says otherwise or the health driver is not available.
VEX_EXPORT bool hwxIsHyperthreadingEnabled();

/// The reports of the APIC mode and of automatic server recovery. A variable that cannot be read is left out. Without
/// the health driver the text is empty.
VEX_EXPORT std::string hwxGetAPICInfo();
VEX_EXPORT std::string hwxGetASRInfo();
