// A serial port through its terminal device.
#include "vm/osi/SerialPort.h"

#include "base/FileDescriptor.h"
#include "base/ScopeExit.h"
#include "core/DebugOutput.h"
#include "core/Errors.h"
#include "core/Strings.h"
#include "machine/Hardware.h"
#include "machine/Machine.h"

#include <cerrno>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using namespace std::chrono_literals;
using namespace vex;

namespace {

constexpr struct {
    int rate;
    speed_t speed;
} kSpeeds[] = {
    {0, B0},         {50, B50},       {75, B75},         {110, B110},       {134, B134},
    {150, B150},     {200, B200},     {300, B300},       {600, B600},       {1200, B1200},
    {1800, B1800},   {2400, B2400},   {4800, B4800},     {9600, B9600},     {19200, B19200},
    {38400, B38400}, {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800},
};

constexpr int kInitialRate = 9600;
constexpr int kMaxDrainCalls = 5;
constexpr auto kReadTimeOut = 1s;

void logForPort(int portNumber, const std::string& line)
{
    appendToFile(strprintf("debug%d.txt", portNumber), line);
}

bool applyWithRate(int descriptor, termios settings, int wantedRate)
{
    for (const auto& [rate, speed] : kSpeeds) {
        if (rate == wantedRate)
            return cfsetispeed(&settings, speed) == 0 && cfsetospeed(&settings, speed) == 0 &&
                   tcsetattr(descriptor, TCSANOW, &settings) == 0;
    }
    return false;
}

bool makeRaw(int descriptor)
{
    termios settings{};
    if (tcgetattr(descriptor, &settings) != 0)
        return false;

    settings.c_iflag = IGNBRK;
    settings.c_oflag = 0;
    settings.c_cflag = CS8 | CREAD | CLOCAL;
    settings.c_lflag = 0;
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    return applyWithRate(descriptor, settings, kInitialRate);
}

bool waitForByte(int descriptor)
{
    FileDescriptor borrowed(descriptor);
    const ScopeExit giveBack([&] { borrowed.release(); });
    return machine::waitUntilReadable(borrowed, machine::monotonicTime() + kReadTimeOut);
}

bool drain(int descriptor)
{
    for (int call = 0; call < kMaxDrainCalls; ++call) {
        if (tcdrain(descriptor) == 0)
            return true;
        if (errno != EINTR)
            break;
    }
    return false;
}

} // namespace

SerialPortLinux::SerialPortLinux(int portNumber, int ioBase) : SerialPortBase(portNumber, ioBase) {}

void SerialPortLinux::Open()
{
    if (m_open)
        return;

    const std::string path = strprintf("/dev/ttyS%d", m_portNumber);
    logForPort(m_portNumber, strprintf("opening %d %s..\n", m_portNumber, path.c_str()));

    FileDescriptor terminal = machine::openDevice(path, O_RDWR | O_NONBLOCK);
    if (!terminal || !makeRaw(terminal.get()))
        throw VexError("Open Error", "", "");

    m_descriptor = terminal.release();
    m_open = true;
    dbgprintf("ok.\n");
}

void SerialPortLinux::Close()
{
    m_open = false;
    if (!FileDescriptor(std::exchange(m_descriptor, -1)).close())
        throw -1;
}

void SerialPortLinux::WriteByte(unsigned char value)
{
    if (write(m_descriptor, &value, 1) != 1 || (m_waitForTransmit && !drain(m_descriptor)))
        throw -1;
}

unsigned char SerialPortLinux::ReadByte()
{
    unsigned char value = 0;
    if (m_descriptor < 0 || !waitForByte(m_descriptor) || read(m_descriptor, &value, 1) != 1)
        throw VexError("Unable to read serial port", "", "");
    return value;
}

void SerialPortLinux::SetBaud(int rate)
{
    termios settings{};
    if (tcgetattr(m_descriptor, &settings) != 0)
        throw -1;
    logForPort(m_portNumber, strprintf("SetBaud %d %d\n", m_portNumber, rate));

    settings.c_cflag = (settings.c_cflag & ~(CSIZE | PARENB | PARODD)) | CS8;
    if (!applyWithRate(m_descriptor, settings, rate))
        throw -1;
}
