#pragma once

#include "controllers/BusWiring.h"
#include "controllers/ChannelInterface.h"
#include "controllers/SmifPackets.h"
#include "platform/Controller.h"
#include "support/Export.h"

#include <array>
#include <string>

class XmlObject;

/// The I2C buses of the management ASIC, reached by asking the management processor (see ChannelInterface.h).
///
/// The processor refuses I2C and EEPROM requests that lack its signature. That is taken from the environment variable
/// VEX_I2C_SIGNATURE (16 hexadecimal digits), and is zeros without it.
///
/// A failing channel throws VexError, as the error catalogs word it for the device "ENUMERATE" and the test
/// "DummyTest". The channel then stays open for the caller to close. The destructor closes none, because a copy shares
/// the channels of its source.
///
/// One thread uses a controller at a time. The operations marked "locked" also take turns with the other programs of
/// the same directory.
class VEX_EXPORT TroverController : public I2CController {
public:
    TroverController();
    /// Takes the wiring from the description and the I/O base from the PCI summary, whose exceptions pass.
    explicit TroverController(XmlObject& description);
    ~TroverController() override;

    /// Streams everything but the channels. A stored buffer that is too large throws std::runtime_error.
    void ReadAndWrite(ptstream& stream, direction dir, unsigned int version) override;

    /// These pass the low bytes of the bus, address and register to the byte forms.
    int ReadByte(int engine, int bus, int address, int reg, int, int, int) override;
    int WriteByte(int engine, int bus, int address, unsigned char value, int reg, int, int, int) override;
    bool isEepromInstall(int engine, int bus, int address, int, int, int, int) override;

    void CopyFromPointer(const Persistent* other) override;
    const char* GetRealClassName() const override;
    Persistent* CreateCopy() const override;

    // Transactions on the main channel. Each selects the bus, opens the channel and closes it again. The address is
    // sent as it is. A refusal throws VexError with its reason, as does a count above 32, unless noted.

    /// Sends a command and its complement to a microcontroller, and answers the word of a reply whose checksum is
    /// right. After 15 tries without one it throws std::domain_error. The counts are the processor's to judge.
    virtual unsigned short ReadPicBytes(unsigned char bus, unsigned char address, unsigned char command,
                                        unsigned char writeCount, unsigned char readCount);
    /// The I/O base of the management ASIC, or 0.
    virtual unsigned short GetIOBase();
    /// Fills 16 bytes, also when it then throws for a refusal.
    virtual void Read16(unsigned char bus, unsigned char address, unsigned char reg, unsigned char* output);
    /// Fills 128 bytes from register 0 or, with `upperHalf`, from 0x80.
    virtual void Read128(unsigned char bus, unsigned char address, unsigned char upperHalf, unsigned char* output);
    virtual void WriteMultiple(unsigned char bus, unsigned char address, unsigned char count, unsigned char* data);
    /// Fills the read buffer, also when it then throws for a refusal.
    virtual void WriteRead(unsigned char bus, unsigned char address, unsigned char* readBuffer,
                           unsigned char* writeBuffer, unsigned char readCount, unsigned char writeCount);
    /// Hands the processor an image of 128 bytes for its own EEPROM. No bus is selected.
    virtual void WriteEprom(unsigned char* image);

    // The main channel itself

    virtual void RmxInitialize();
    /// Opens the channel to a processor that is restarting. It takes 40 seconds, and gives up after 120.
    virtual void RmxOpen();
    /// Locked. Opens the channel, exchanges a request of at most 4096 bytes, whose sequence it sets, and closes it.
    /// `reply` receives as many bytes as the processor answers, at most 4096. Its status is the caller's to judge.
    virtual void SendSMIFCommand(smifpkthdr* request, smifpkthdr* reply);
    /// Zeroes the controller's own request behind its command.
    virtual void ClearPut();
    virtual void Close();

    // The diagnosis channel, which the caller opens and closes around these

    virtual void PowerSupplyDiagnosisChannelOpen();
    /// Locked for each packet. A device that refuses is polled and asked again, up to five times. Only as many bytes
    /// are stored as the device answers.
    virtual void PowerSupplyDiagnosisWriteRead(unsigned char bus, unsigned char address, unsigned char* readBuffer,
                                               unsigned char* writeBuffer, unsigned char readCount,
                                               unsigned char writeCount);
    virtual unsigned char PowerSupplyDiagnosisReadByte(unsigned char bus, unsigned char address, unsigned char reg);
    virtual void PowerSupplyDiagnosisWriteByte(unsigned char bus, unsigned char address, unsigned char reg,
                                               unsigned char value);
    virtual void PowerSupplyDiagnosisChannelClose();
    /// Locked. After a reply to something else, the request gets a new sequence and is sent again.
    virtual void PowerSupplyDiagnosisSendReceivePacket(SMIFHDR* request, unsigned long length, _VNTCISTATUS& sendStatus,
                                                       SMIFHDR* reply, unsigned long size, _VNTCISTATUS& receiveStatus);
    virtual void PowerSupplyDiagnosisSendOnly(SMIFHDR* packet);
    virtual void PowerSupplyDiagnosisRecvOnly(SMIFHDR* packet, unsigned long size);

    // Services on the diagnosis channel

    /// Locked; opens and closes the channel. Answers whether the processor accepts. It says which flag means login.
    /// Only the first 24 bytes of the name and of the password count.
    virtual bool LoginLogoutWithPassword(bool flag, std::string& user, std::string& password);
    /// Locked; opens and closes the channel. Runs a script of at most 2048 bytes and appends the processor's answers
    /// to `response`, where they stay when it throws.
    virtual void SendXmlPassThrough(std::string& xml, std::string& response);
    /// One text of that on the open channel. An answer with a failing STATUS throws, as do more than 20 answers.
    virtual void SendXmlPacketWithMultipleReceives(std::string& text, std::string& response, unsigned short sequence);

    // The byte forms, on the main channel. The first two throw std::domain_error for a refusal.

    virtual unsigned char ReadByte(unsigned char bus, unsigned char address, unsigned char reg);
    /// Waits until the device answers again, and fails unless the value reads back.
    virtual void WriteByte(unsigned char bus, unsigned char address, unsigned char reg, unsigned char value);
    virtual bool isEepromInstall(unsigned char bus, unsigned char address);

    /// Exchanges the controller's own request on the open main channel.
    void SendCommand();

    /// Selects the bus when the description's method is "SCAN CHAIN", and none for a number above 7. That throws
    /// VexError "Trover controller not found" when there is no I/O base.
    void SetI2CBus(unsigned char bus);
    /// Looks the I/O base up in the PCI summary. Without the ASIC it stays as it is.
    void GetIOBaseAddress();

    /// As those of KZTController.
    static unsigned char ConvertSingletoByte(const char* text);
    static unsigned char ConvertStringtoByte(const char* text);
    static unsigned short ConvertStringtoWord(const char* text);
    static unsigned int ConvertStringtoDWord(const char* text);

protected:
    /// The controller's own request and reply, each at the start of 6144 bytes.
    SMIFHDR* sendPacket() { return reinterpret_cast<SMIFHDR*>(m_sendBuffer.data()); }
    SMIFHDR* replyPacket() { return reinterpret_cast<SMIFHDR*>(m_replyBuffer.data()); }

private:
    class I2cSession;
    using Buffer = std::array<unsigned char, 6144>;
    using Area = std::array<unsigned char, sizeof(SMIFPACKET)>;

    std::size_t Exchange(SMIFHDR& request);
    bool Transmit(std::size_t length);
    bool Receive(std::size_t& length);
    void RecreateChannel();

    vex::BusWiring m_wiring;
    unsigned short m_ioBase = 0;
    Buffer m_sendBuffer{};
    Buffer m_replyBuffer{};
    Area m_transmitArea{};
    Area m_receiveArea{};
    void* m_channel = nullptr;
    void* m_diagChannel = nullptr;

    // Stored controllers have these fields, so they are kept and streamed.
    unsigned short m_reserved0 = 0;
    unsigned short m_reserved1 = 0;
    std::string m_reservedText;
    Area m_reservedArea0{};
    Area m_reservedArea1{};
};
