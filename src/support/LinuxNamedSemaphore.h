#pragma once

#include "support/Export.h"

#include <string>

/// A lock among all processes and threads that use the same name and identifier, held from construction to
/// destruction. It is not recursive. It needs no privilege and no file, and the death of its holder frees it.
///
/// It reaches as far as the network namespace. A child that is forked meanwhile shares the hold until it ends or
/// starts another program.
class VEX_EXPORT LinuxNamedSemaphore {
public:
    /// Waits until the lock is held. In a process that cannot open one more socket it goes on without the lock.
    /// The last two arguments are there for programs that supply this class themselves.
    LinuxNamedSemaphore(std::string name, unsigned id, bool, int);
    ~LinuxNamedSemaphore();
    LinuxNamedSemaphore(const LinuxNamedSemaphore&) = delete;
    LinuxNamedSemaphore& operator=(const LinuxNamedSemaphore&) = delete;

private:
    int m_socket;
};
