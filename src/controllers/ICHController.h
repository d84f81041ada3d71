#pragma once

#include "platform/Controller.h"
#include "support/Export.h"

class XmlObject;

/// The SMBus host of an Intel ICH5 hub, switched to I2C mode for each transfer. Where the PCI summary lists no such
/// hub, the host is taken to be 00:1f.3. The host has one bus, so the bus number is ignored.
///
/// Each transfer leaves the SMBus function disabled, however it found it. A failed one throws VexError after it has
/// restored the host:
///
///     "SMBus controller not found"     the function has no I/O base; no port was touched
///     "I2C Bus Stuck Busy"             the host stayed in use
///     "No ACK From I2C Device"         the host reported a device or bus error
///     "Slow Response From I2C Device"  the transfer did not finish
///
/// There is no lock: callers take turns.
class VEX_EXPORT ICHController : public I2CController {
public:
    ICHController();
    /// Nothing in the description matters, and no hardware is touched yet.
    explicit ICHController(XmlObject& description);
    ~ICHController() override;

    /// Streams what Initialize found, so a controller that is read back does not search again.
    void ReadAndWrite(ptstream& stream, direction dir, unsigned int version) override;

    /// These pass the low bytes of the bus, address and register to the forms below.
    int ReadByte(int engine, int bus, int address, int reg, int, int, int) override;
    int WriteByte(int engine, int bus, int address, unsigned char value, int reg, int, int, int) override;
    bool isEepromInstall(int engine, int bus, int address, int, int, int, int) override;

    void CopyFromPointer(const Persistent* other) override;
    const char* GetRealClassName() const override;
    Persistent* CreateCopy() const override;

    /// The I/O base of the management ASIC, not of the host: 0 before Initialize, and without the ASIC.
    virtual unsigned short GetIOBase();
    /// Finds the host, once. Every transfer calls it. Exceptions of the PCI summary pass.
    virtual void Initialize();

    virtual unsigned char ReadByte(unsigned char bus, unsigned char address, unsigned char reg);
    /// Ends with 20 ms for an EEPROM to store the byte.
    virtual void WriteByte(unsigned char bus, unsigned char address, unsigned char reg, unsigned char value);
    /// Always true.
    virtual bool isEepromInstall(unsigned char bus, unsigned char address);

    /// The steps around a transfer, for use after Initialize. iic2smb_mode restores what smb2iic_mode found.
    void EnableFunction3();
    void DisableFunction3();
    void smb2iic_mode();
    void iic2smb_mode();

    /// As those of KZTController.
    static unsigned short ConvertStringtoWord(const char* text);
    static unsigned int ConvertStringtoDWord(const char* text);

private:
    void TakeHost();
    void ReleaseHost();
    const char* RunPhase(unsigned char protocol, unsigned char address, unsigned char reg, unsigned char data);

    bool m_initialized = false;
    unsigned int m_pciDevice = 0;
    unsigned int m_pciBus = 0;
    unsigned int m_pciFunction = 0;
    unsigned long m_smbusBase = 0;
    unsigned long m_statusPort = 0;
    unsigned long m_controlPort = 0;
    unsigned long m_commandPort = 0;
    unsigned long m_addressPort = 0;
    unsigned long m_data0Port = 0;
    unsigned long m_data1Port = 0;
    unsigned short m_ioBase = 0;
    unsigned char m_savedHostConfig = 0;
};
