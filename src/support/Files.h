// Files and their advisory locks.
#pragma once

#include "support/Export.h"

#include <string>

/// Whether anything is found at the path. Links are followed.
VEX_EXPORT bool FileExists(const std::string& path);

/// The directory of the running program, without a closing slash; "." when the kernel does not tell.
VEX_EXPORT std::string GetProgramDirectory();

/// Waits for the exclusive advisory lock (flock) of an open file, which may be open for reading only.
/// Answers 0, or -1 when the file cannot be locked.
VEX_EXPORT int lockfile(int fd);

/// Releases the lock that lockfile took. Answers 0 or -1.
VEX_EXPORT int unlockfile(int fd);
