// The lock is a name in the kernel's abstract socket namespace. Only one socket can be bound to it, it goes away with
// that socket, and it has no file that somebody could plant a link for.
#include "support/LinuxNamedSemaphore.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr useconds_t kRetryMicroseconds = 1000;

// FNV-1a, because programs built with different compilers must agree, and a path is longer than a socket's name.
std::uint64_t stableHash(const std::string& text)
{
    std::uint64_t hash = 0xCBF29CE484222325;
    for (const unsigned char byte : text)
        hash = (hash ^ byte) * 0x100000001B3;
    return hash;
}

class LockAddress {
public:
    LockAddress(const std::string& name, unsigned id)
    {
        m_address.sun_family = AF_UNIX;
        // The leading zero byte selects the abstract namespace.
        std::snprintf(m_address.sun_path + 1, sizeof m_address.sun_path - 1, "vexsupport/%016lx/%u", stableHash(name),
                      id);
    }

    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&m_address); }
    socklen_t size() const { return sizeof m_address; }

private:
    sockaddr_un m_address{};
};

int openSocket()
{
    return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

// The holder listens but never accepts, so a read ends just when the holder's socket is closed.
void waitForRelease(const LockAddress& address)
{
    const int waiter = openSocket();
    char byte = 0;
    if (connect(waiter, address.get(), address.size()) != 0 || read(waiter, &byte, 1) >= 0)
        usleep(kRetryMicroseconds);
    if (waiter >= 0)
        close(waiter);
}

} // namespace

LinuxNamedSemaphore::LinuxNamedSemaphore(std::string name, unsigned id, bool, int) : m_socket(openSocket())
{
    const LockAddress address(name, id);
    while (bind(m_socket, address.get(), address.size()) != 0 && errno == EADDRINUSE)
        waitForRelease(address);
    listen(m_socket, SOMAXCONN);
}

LinuxNamedSemaphore::~LinuxNamedSemaphore()
{
    if (m_socket >= 0)
        close(m_socket);
}
