#include "core/DebugOutput.h"

#include "base/FileDescriptor.h"
#include "base/Printf.h"
#include "base/ScopeExit.h"
#include "core/XmlObject.h"
#include "machine/Machine.h"
#include "support/Files.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace vex;

namespace {

constexpr char kConsole[] = "/dev/tty1";
constexpr char kConfigurationFile[] = "diagconfig.xml";
constexpr std::uint16_t kListenerPort = 4322;

// Destructors write debug lines while the process ends, so nothing here may have a destructor of its own.
char defaultTarget[] = "/dev/tty1";
char configuredTarget[PATH_MAX];
std::atomic<const char*> target = kConsole;
std::atomic<bool> targetRead = false;
std::atomic<bool> enabled = false;

void sendToListener(const std::string& line)
{
    // The listener tells the end of a line by its zero byte.
    if (const FileDescriptor connection = machine::connectToLocalPort(kListenerPort))
        send(connection.get(), line.c_str(), line.size() + 1, MSG_NOSIGNAL);
}

} // namespace

char* defaultOutputTarget = defaultTarget;

void EnableDebugOutput(bool on)
{
    enabled = on;
}

bool DebugOutputEnabled()
{
    return enabled;
}

bool SetDebugOutput(bool on)
{
    return enabled.exchange(on);
}

int dbgprintf(const char* format, ...)
{
    if (!enabled)
        return 0;
    const ScopeExit restoreErrno([saved = errno] { errno = saved; });

    std::va_list arguments;
    va_start(arguments, format);
    const std::string line = formatArguments(format, arguments);
    va_end(arguments);

    const std::size_t written = std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    machine::writeSystemLog(line);
    getDebugConsole();
    appendToFile(machine::systemPath(target.load()), line);
    sendToListener(line);
    return static_cast<int>(written);
}

void PrintBinaryData(unsigned char* data, unsigned int length, unsigned int perLine)
{
    for (unsigned int i = 0; i < length; ++i) {
        dbgprintf("%02x ", data[i]);
        if (perLine != 0 && (i + 1) % perLine == 0)
            dbgprintf("\n");
    }
    dbgprintf("\n");
}

void getDebugConsole()
{
    // Marked first, because the parser complains about a malformed file through dbgprintf.
    if (targetRead.exchange(true) || !FileExists(kConfigurationFile))
        return;

    try {
        XmlObject configuration;
        configuration.LoadFromFile(kConfigurationFile);
        const std::string path = configuration.GetAttributeValue("debugOutputTarget", defaultOutputTarget);
        path.copy(configuredTarget, sizeof configuredTarget - 1);
        target = configuredTarget;
    } catch (const std::exception&) {
        // The parser has said what is wrong, and our caller may be a destructor.
    }
}

void WaitForKeyStroke()
{
    if (!enabled)
        return;
    if (const FileDescriptor console = FileDescriptor::open(machine::systemPath(kConsole), O_RDONLY)) {
        char key = 0;
        TEMP_FAILURE_RETRY(read(console.get(), &key, 1));
    }
}

int Connect(unsigned short port)
{
    return machine::connectToLocalPort(port).release();
}

int InitializeSystemException()
{
    return 0;
}

int LogSystemException(void*)
{
    return 0;
}
