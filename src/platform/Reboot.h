#pragma once

#include "support/Export.h"

/// Reboots the machine. A child process sends SIGABRT to the caller's whole process group and half a second later
/// runs the command "reboot". A caller that survives the signal is answered 0 after ten seconds, whatever became of
/// the command.
VEX_EXPORT int hwxReboot();
