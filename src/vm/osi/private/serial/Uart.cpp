// The registers of a 16550.
#include "vm/osi/SerialPort.h"

#include "machine/Machine.h"
#include "platform/PortIo.h"

#include <algorithm>

using namespace std::chrono_literals;
using namespace vex;

namespace {

// Line control
constexpr unsigned char kDivisorLatch = 0x80;
constexpr unsigned char kEightBitsNoParity = 0x03;

// Modem control
constexpr unsigned char kLoopback = 0x10;
constexpr unsigned char kDtrRtsOut2 = 0x0B;

// Line status
constexpr unsigned char kDataReady = 0x01;
constexpr unsigned char kTransmitterIdle = 0x60;

constexpr int kFullRate = 115200;
constexpr int kRates[] = {600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, kFullRate};

constexpr auto kTimeOut = 1s;

} // namespace

CharacterDevice::~CharacterDevice() = default;

SerialPortBase::SerialPortBase(int portNumber, int ioBase) : m_ioBase(ioBase), m_portNumber(portNumber) {}

SerialPortBase::~SerialPortBase() = default;

void SerialPortBase::WriteRegister(Register r, unsigned char value)
{
    hwxIoportoutb(m_ioBase + r, value);
}

unsigned char SerialPortBase::ReadRegister(Register r)
{
    return hwxIoportinb(m_ioBase + r);
}

void SerialPortBase::EnableInternalLoopback(bool on)
{
    const unsigned char control = ReadRegister(ModemControl);
    WriteRegister(ModemControl, on ? control | kLoopback : control & ~kLoopback);
}

void SerialPortBase::RawSetBaud(int rate)
{
    if (std::ranges::find(kRates, rate) == std::end(kRates))
        throw -1;
    const int divisor = kFullRate / rate;

    WriteRegister(InterruptEnable, 0);
    WriteRegister(LineControl, kDivisorLatch);
    WriteRegister(Data, divisor & 0xFF);
    WriteRegister(InterruptEnable, divisor >> 8);
    WriteRegister(LineControl, kEightBitsNoParity);
    WriteRegister(ModemControl, kDtrRtsOut2);
}

void SerialPortBase::RawWriteByte(unsigned char value)
{
    const auto deadline = machine::monotonicTime() + kTimeOut;
    while (ReadRegister(LineStatus) != kTransmitterIdle) {
        if (machine::monotonicTime() >= deadline)
            throw -1;
    }
    WriteRegister(Data, value);
}

unsigned char SerialPortBase::RawReadByte()
{
    // The last look comes after the time is up, so a thread that was held up meanwhile still gets its byte.
    const auto deadline = machine::monotonicTime() + kTimeOut;
    for (bool late = false; !late;) {
        late = machine::monotonicTime() > deadline;
        if (ReadRegister(LineStatus) & kDataReady)
            return ReadRegister(Data);
    }
    throw -1;
}

void SerialPortBase::SetWaitForTransmit(bool on)
{
    m_waitForTransmit = on;
}

void SerialPortBase::RequestRegisterAccess() {}

void SerialPortBase::ReleaseRegisterAccess() {}

bool SerialPortBase::LoopbackPinTest()
{
    return true;
}

void SerialPortBase::FillDeviceInfo(int, int base)
{
    m_ioBase = base;
}

int SerialPortBase::PortNumber()
{
    return m_portNumber;
}
