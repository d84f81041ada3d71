#pragma once

#include "support/Export.h"

#include <mutex>

/// Mutual exclusion among the threads of one process. It is not recursive.
///
/// No caller checks whether it got the lock, so locking waits for as long as it takes. The time-out, line and file
/// are there for programs that supply these functions themselves.
class VEX_EXPORT Mutex {
public:
    Mutex();
    ~Mutex();

    void Lock(unsigned timeOut, int line, const char* file);
    void Unlock();

private:
    std::mutex m_mutex;
};

/// Holds a mutex until the end of the scope.
class VEX_EXPORT MutexLock {
public:
    MutexLock(Mutex& mutex, unsigned timeOut, int line);
    ~MutexLock();
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    Mutex& m_mutex;
};

namespace vex {

/// The time-out that the library passes with its locks.
inline constexpr unsigned kLockTimeOut = 9999;

} // namespace vex
