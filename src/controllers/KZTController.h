#pragma once

#include "controllers/BusWiring.h"
#include "platform/Controller.h"
#include "support/Export.h"

#include <array>
#include <chrono>
#include <string>

class XmlObject;

/// The I2C engine of the management ASIC (PCI 1D6E:5A01, function 0), driven through its I/O ports.
///
/// A failed transfer throws VexError "I2C Bus Stuck Busy", "No ACK From I2C Device" or "Slow Response From I2C Device"
/// and is not tried again. Without the ASIC it throws "Trover controller not found" and touches no port.
///
/// Nothing guards the engine: callers take turns, also across processes.
class VEX_EXPORT KZTController : public I2CController {
public:
    KZTController();
    /// Takes the wiring from the description and the I/O base from the PCI summary, whose exceptions pass.
    explicit KZTController(XmlObject& description);
    ~KZTController() override;

    /// Streams the I/O base too, so a controller that is read back does not search for it.
    void ReadAndWrite(ptstream& stream, direction dir, unsigned int version) override;

    /// These pass the low bytes of the bus, address and register to the forms below.
    int ReadByte(int engine, int bus, int address, int reg, int, int, int) override;
    int WriteByte(int engine, int bus, int address, unsigned char value, int reg, int, int, int) override;
    bool isEepromInstall(int engine, int bus, int address, int, int, int, int) override;

    void CopyFromPointer(const Persistent* other) override;
    const char* GetRealClassName() const override;
    Persistent* CreateCopy() const override;

    virtual unsigned char ReadByte(unsigned char bus, unsigned char address, unsigned char reg);
    virtual void WriteByte(unsigned char bus, unsigned char address, unsigned char reg, unsigned char value);
    /// Always false.
    virtual bool isEepromInstall(unsigned char bus, unsigned char address);

    /// Selects the bus, whatever the description's method, and none for a number above 7. The selection stays.
    void SetI2CBus(unsigned char bus);
    /// Looks the I/O base up in the PCI summary. Without the ASIC it stays as it is.
    void GetIOBaseAddress();

    /// The first 1, 2, 4 and 8 characters as a number, read as vex::BusWiring describes.
    static unsigned char ConvertSingletoByte(const char* text);
    static unsigned char ConvertStringtoByte(const char* text);
    static unsigned short ConvertStringtoWord(const char* text);
    static unsigned int ConvertStringtoDWord(const char* text);

    /// Spins for roughly that many microseconds.
    static void MuSecDelay(unsigned int microseconds);

    /// A budget in milliseconds starts a wait and answers 1. With 0 it answers the milliseconds waited so far, at
    /// least 1, or 0 once the budget is spent.
    unsigned short Chktime(unsigned short budget);

    /// Polls until all bits of the mask are set or, when `wantSet` is 0, until one is clear. Answers 1 when that
    /// happened within the budget, else 0.
    unsigned short StatusCheck(unsigned short budget, unsigned short mask, unsigned short wantSet,
                               unsigned short dataPort, unsigned short statusPort);

    /// Tries to free a busy bus with up to 1000 stop conditions. Answers 1 when it is idle, else 0.
    unsigned short CheckBusBusy(unsigned short dataPort, unsigned short statusPort);

private:
    class Transfer;

    vex::BusWiring m_wiring;
    unsigned short m_ioBase = 0;

    // Stored controllers have these fields, so they are kept and streamed.
    std::array<std::string, 4> m_leadingTexts;
    std::array<std::string, 11> m_trailingTexts;
    unsigned char m_spareByte = 0;
    unsigned int m_spareWord = 0;

    std::chrono::microseconds m_waitStart{};
    std::chrono::milliseconds m_waitBudget{};
};
