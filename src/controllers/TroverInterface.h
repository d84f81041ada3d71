#pragma once

#include "controllers/ChannelInterface.h"
#include "controllers/SmifPackets.h"
#include "support/Export.h"

#include <cstddef>
#include <string>

/// The management processor's own services. Each exchange opens a channel and closes it again; none is shared with a
/// TroverController.
///
/// An exchange that fails leaves its channel open: close it when GetHandle is not null. The destructor closes none,
/// because a copy shares the channel of its source. There is no lock: callers take turns, also across processes.
class VEX_EXPORT TroverInterface {
public:
    /// Probes the driver and asks the processor for its versions, which takes over 100 ms. Without an answer they are
    /// 0.
    TroverInterface();
    /// Asks nothing, so the versions stay 0.
    explicit TroverInterface(unsigned short packetNumber);
    TroverInterface(const TroverInterface& other);
    TroverInterface& operator=(const TroverInterface& other);
    virtual ~TroverInterface();

    void* GetHandle() const;
    unsigned short GetPacketNumber() const;
    /// Whether the processor was new enough for IO-bits requests when this object was made.
    bool GetlhwAccess() const;
    unsigned int Get_FW_Major() const;
    unsigned int Get_FW_Minor() const;
    unsigned long Get_HW_Version() const;

    // The channel-interface library, as in ChannelInterface.h

    static bool LoadVntciLib();
    static _VNTCISTATUS VntCiInitialize(void* controlBlock);
    static _VNTCISTATUS VntCiCreate(_VNTCICCB* controlBlock, void** handle, unsigned long sendCount,
                                    unsigned long sendSize, unsigned long receiveCount, unsigned long receiveSize,
                                    _VNTCIPRIORITY priority, unsigned long* wait);
    static _VNTCISTATUS VntCiOpen(_VNTCICCB* controlBlock, void** handle);
    static unsigned long VntCiSend(void* handle, void* packet, unsigned long length, _VNTCISTATUS* status,
                                   unsigned long* wait);
    static unsigned long VntCiRecv(void* handle, void* buffer, unsigned long capacity, _VNTCISTATUS* status,
                                   unsigned long* wait);
    static _VNTCISTATUS VntCiClose(void* handle);
    static void VntCiPrintBuffer(void* buffer, unsigned long length);
    /// The library's text for a status. Without one they answer null and the empty text.
    static const char* VntCiStatusMessage(_VNTCISTATUS status);
    static std::string GetStatusMessage(_VNTCISTATUS status);

    /// Whether a channel can be created.
    static bool checkrmxdriver();

    // Exchanges. They throw nothing, and do not check that a reply belongs to the request.

    _VNTCISTATUS OpenChannel();
    _VNTCISTATUS CloseChannel();

    /// One request and its reply on the open channel, which is replaced when it is broken. The types give the sizes.
    template <typename Reply, typename Request>
    _VNTCISTATUS SendPacket(Reply& reply, Request& request)
    {
        return Exchange(&reply, sizeof reply, &request, sizeof request);
    }

    /// The same on a channel of its own.
    template <typename Reply, typename Request>
    _VNTCISTATUS SendSMIFPacket(Reply& reply, Request& request)
    {
        const _VNTCISTATUS status = BeginTransaction();
        return status == VNTCI_SUCCESS ? EndTransaction(SendPacket(reply, request)) : status;
    }

    /// These two likewise, for the fan service. They set the request's sequence. The length in the request says how
    /// much is sent, and fails above 4096; that in the reply says how much may be received.
    _VNTCISTATUS SendFanClubPacket(SMIFPACKET* request, SMIFPACKET* reply);
    _VNTCISTATUS FanClubCiTransaction(SMIFPACKET* request, SMIFPACKET* reply);

    /// Reads the versions, and answers whether they allow IO-bits requests.
    bool CheckLhwAccessFirmwareVersion();

    // Services. All but the first throw VexError when they fail.

    /// Answers whether the processor took the settings of its command line.
    bool SetCLI_Configuration(unsigned char first, unsigned char second, unsigned char third, unsigned char fourth);

    /// The processor refuses this without its guard text, which is taken from the environment variable
    /// VEX_LOOPBACK_GUARD (16 hexadecimal digits). From hardware version 3 on, bad or lost packets throw.
    Network_Loopback_R TestNetworkLoopback(unsigned long mode, unsigned long packetCount);

    unsigned char ReadIOBitsAccessByte(unsigned long operation, unsigned long index);
    void WriteIOBitsAccessByte(unsigned long operation, unsigned long index, unsigned char value);

    /// The general-purpose outputs and inputs: the processor's byte `offset` modulo 16 or, without GetlhwAccess, the
    /// I/O port `offset + ioBase`.
    unsigned char ReadGPOByteAt(unsigned long offset, unsigned long ioBase);
    unsigned char ReadGPIByteAt(unsigned long offset, unsigned long ioBase);
    void WriteGPOByteAt(unsigned long offset, unsigned long ioBase, unsigned char value);

    /// Always asks the processor.
    unsigned char ReadMEMIDByteAt(unsigned long index);

private:
    _VNTCISTATUS BeginTransaction();
    _VNTCISTATUS EndTransaction(_VNTCISTATUS exchangeStatus);
    _VNTCISTATUS Exchange(void* reply, std::size_t replySize, void* request, std::size_t requestSize);

    void* m_channel = nullptr;
    unsigned short m_packetNumber = 0;
    bool m_lhwAccess = false;
    unsigned int m_firmwareMajor = 0;
    unsigned int m_firmwareMinor = 0;
    unsigned long m_hardwareVersion = 0;
};

/// TroverInterface::checkrmxdriver()
VEX_EXPORT bool isRmxDriverLoaded();
