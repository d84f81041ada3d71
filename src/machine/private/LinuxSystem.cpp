#include "machine/Machine.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <syslog.h>
#include <thread>

namespace vex::machine {

std::string systemPath(std::string_view path)
{
    return std::string(path);
}

void sleepFor(std::chrono::microseconds duration)
{
    std::this_thread::sleep_for(duration);
}

std::chrono::microseconds monotonicTime()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

std::time_t calendarTime()
{
    return std::time(nullptr);
}

void writeSystemLog(const std::string& message)
{
    syslog(LOG_INFO, "%s", message.c_str());
}

FileDescriptor connectToLocalPort(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);

    FileDescriptor connection(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!connection || connect(connection.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return {};
    return connection;
}

} // namespace vex::machine
