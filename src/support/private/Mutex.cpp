#include "support/Mutex.h"

Mutex::Mutex() = default;
Mutex::~Mutex() = default;

void Mutex::Lock(unsigned, int, const char*)
{
    m_mutex.lock();
}

void Mutex::Unlock()
{
    m_mutex.unlock();
}

MutexLock::MutexLock(Mutex& mutex, unsigned timeOut, int line) : m_mutex(mutex)
{
    m_mutex.Lock(timeOut, line, "");
}

MutexLock::~MutexLock()
{
    m_mutex.Unlock();
}
