// A PC serial port, reached through its terminal device or straight through the registers of its UART.
//
// Unless noted, a failure throws the plain int -1. A port serves one thread at a time.
#pragma once

#include "support/Export.h"

/// Anything that bytes are written to and read from, one at a time.
class VEX_EXPORT CharacterDevice {
public:
    virtual ~CharacterDevice();

    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void WriteByte(unsigned char value) = 0;
    virtual unsigned char ReadByte() = 0;
};

/// The UART of a port. Its operations work whether or not the port is open. They need the right to use I/O ports, and
/// throw VexError without it.
class VEX_EXPORT SerialPortBase : public CharacterDevice {
public:
    /// Offsets from the I/O base. While the divisor latch is open, the first two hold the divisor.
    enum Register : int { Data = 0, InterruptEnable = 1, LineControl = 3, ModemControl = 4, LineStatus = 5 };

    /// Does not close the port.
    ~SerialPortBase() override;

    /// Connects the transmitter to the receiver, inside the UART.
    virtual void EnableInternalLoopback(bool on);
    virtual void WriteRegister(Register r, unsigned char value);
    virtual unsigned char ReadRegister(Register r);

    /// Sets a standard rate from 600 to 115200 with 8 data bits, no parity and 1 stop bit, and turns interrupts and the
    /// loopback off. Any other rate throws before a register is written.
    virtual void RawSetBaud(int rate);
    /// Waits up to a second until the UART is idle. A received byte that nobody has read keeps it from being so.
    virtual void RawWriteByte(unsigned char value);
    /// Waits up to a second for a byte.
    virtual unsigned char RawReadByte();

    virtual void SetBaud(int rate) = 0;
    /// Whether WriteByte waits until its byte has left. At first it does not.
    virtual void SetWaitForTransmit(bool on);

    // Nothing has to be done for these on Linux, and the pin test always passes.
    virtual void RequestRegisterAccess();
    virtual void ReleaseRegisterAccess();
    virtual bool LoopbackPinTest();

    /// Sets the I/O base.
    void FillDeviceInfo(int, int base);
    int PortNumber();

protected:
    SerialPortBase(int portNumber, int ioBase);

    int m_ioBase;
    int m_portNumber;
    bool m_waitForTransmit = false;
    int m_descriptor = -1;
    bool m_open = false;
};

/// The port "/dev/ttyS" followed by its number. Open and SetBaud append a line to "debug<number>.txt" in the working
/// directory.
class VEX_EXPORT SerialPortLinux : public SerialPortBase {
public:
    explicit SerialPortLinux(int portNumber = 0, int ioBase = 0);

    /// Opens the port raw, at 9600 baud with 8 data bits, no parity and 1 stop bit, unless it is open. Throws VexError
    /// "Open Error" and stays closed when it cannot.
    void Open() override;
    /// The port is closed afterwards, also when this throws, as it does for a port that was not open.
    void Close() override;
    void WriteByte(unsigned char value) override;
    /// Waits up to a second for a byte. Throws VexError "Unable to read serial port" when none comes.
    unsigned char ReadByte() override;
    /// Sets one of the terminal rates up to 460800, with 8 data bits and no parity.
    void SetBaud(int rate) override;
};
