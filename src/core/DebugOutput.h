// The library's trace lines. They are off until a client switches them on. Then each line goes to standard error, to
// the system log, to the debug target (a file or terminal) and to whoever listens on 127.0.0.1 port 4322.
//
// Any thread may call these functions. An output that fails is skipped silently.
#pragma once

#include "support/Export.h"

/// "/dev/tty1": the debug target when diagconfig.xml is there but its root has no `debugOutputTarget`.
VEX_EXPORT extern char* defaultOutputTarget;

VEX_EXPORT void EnableDebugOutput(bool on);
VEX_EXPORT bool DebugOutputEnabled();

/// Sets the switch and answers how it stood before.
VEX_EXPORT bool SetDebugOutput(bool on);

/// Writes to every output and answers the number of characters written to standard error: 0 while the switch is off.
/// It leaves errno as it was.
VEX_EXPORT int dbgprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Writes bytes in hexadecimal, `perLine` on a line, or all on one line when that is 0.
VEX_EXPORT void PrintBinaryData(unsigned char* data, unsigned int length, unsigned int perLine);

/// Writes a backtrace of the calling thread, with source locations where addr2line is installed.
VEX_EXPORT void dbgprinttrace();

/// Reads the debug target from diagconfig.xml in the working directory, once in the life of the process. The first
/// line written does so. A missing or malformed file leaves the target at "/dev/tty1".
VEX_EXPORT void getDebugConsole();

/// Waits for a key on "/dev/tty1", whatever the debug target, but only while the switch is on.
VEX_EXPORT void WaitForKeyStroke();

/// A TCP connection to 127.0.0.1 for the caller to close, or -1.
VEX_EXPORT int Connect(unsigned short port);

/// Hooks that have nothing to do on Linux. They answer 0.
VEX_EXPORT int InitializeSystemException();
VEX_EXPORT int LogSystemException(void*);
