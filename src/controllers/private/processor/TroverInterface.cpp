// The channels and exchanges of TroverInterface.
#include "controllers/TroverInterface.h"

#include "controllers/private/processor/ChannelLibrary.h"
#include "controllers/private/processor/Smif.h"
#include "core/DebugOutput.h"
#include "platform/Clock.h"

using namespace vex;

namespace {

constexpr int kProbeAttempts = 5;
constexpr int kOpenRetries = 5;
constexpr int kSendPasses = 15;
constexpr int kFailedCreations = 10;
constexpr int kReceiveRetries = 10;
constexpr int kFanAttempts = 5;

constexpr unsigned long kProbeWait = 5000;
constexpr unsigned long kOpenWait = 10;
constexpr unsigned long kExchangeWait = 1000;
constexpr unsigned long kFanWait = 2000;

_VNTCISTATUS logged(const char* step, _VNTCISTATUS status)
{
    if (status != VNTCI_SUCCESS)
        dbgprintf("%s failed with status %u: %s\n", step, status, TroverInterface::GetStatusMessage(status).c_str());
    return status;
}

_VNTCISTATUS sendOnAnyChannel(void*& channel, void* request, std::size_t size)
{
    int creationsLeft = kFailedCreations;
    for (int pass = 0; pass < kSendPasses; ++pass) {
        _VNTCISTATUS status = interfaceLibrary.sendPacket(channel, request, size);
        if (status == VNTCI_SUCCESS || status == VNTCI_SEND_QUEUE_FULL)
            return status;

        interfaceLibrary.closeChannel(channel);
        SleepMS(100);
        do {
            status = interfaceLibrary.createChannel(channel, kExchangeWait);
            SleepMS(1);
        } while (status != VNTCI_SUCCESS && --creationsLeft > 0);
        if (status != VNTCI_SUCCESS)
            return status;
    }
    // Nothing went out, which the receive will find.
    return VNTCI_SUCCESS;
}

} // namespace

TroverInterface::TroverInterface()
{
    m_lhwAccess = checkrmxdriver() && CheckLhwAccessFirmwareVersion();
}

TroverInterface::TroverInterface(unsigned short packetNumber) : m_packetNumber(packetNumber) {}

TroverInterface::TroverInterface(const TroverInterface&) = default;

TroverInterface& TroverInterface::operator=(const TroverInterface&) = default;

TroverInterface::~TroverInterface() = default;

void* TroverInterface::GetHandle() const
{
    return m_channel;
}

unsigned short TroverInterface::GetPacketNumber() const
{
    return m_packetNumber;
}

bool TroverInterface::GetlhwAccess() const
{
    return m_lhwAccess;
}

unsigned int TroverInterface::Get_FW_Major() const
{
    return m_firmwareMajor;
}

unsigned int TroverInterface::Get_FW_Minor() const
{
    return m_firmwareMinor;
}

unsigned long TroverInterface::Get_HW_Version() const
{
    return m_hardwareVersion;
}

bool TroverInterface::checkrmxdriver()
{
    if (!LoadVntciLib())
        return false;
    const _VNTCISTATUS status = interfaceLibrary.initialize();
    SleepMS(5);
    if (status != VNTCI_SUCCESS)
        return false;

    for (int attempt = 0; attempt < kProbeAttempts; ++attempt) {
        if (void* channel = nullptr; interfaceLibrary.createChannel(channel, kProbeWait) == VNTCI_SUCCESS) {
            SleepMS(5);
            interfaceLibrary.closeChannel(channel);
            SleepMS(100);
            return true;
        }
        SleepMS(100);
    }
    return false;
}

bool isRmxDriverLoaded()
{
    return TroverInterface::checkrmxdriver();
}

_VNTCISTATUS TroverInterface::OpenChannel()
{
    _VNTCISTATUS status = interfaceLibrary.initialize();
    SleepMS(1);
    for (int retry = 0; retry < kOpenRetries && status != VNTCI_SUCCESS; ++retry) {
        status = interfaceLibrary.initialize();
        SleepMS(5);
    }
    if (status != VNTCI_SUCCESS)
        return status;

    status = interfaceLibrary.createChannel(m_channel, kOpenWait);
    SleepMS(1);
    for (int retry = 0; retry < kOpenRetries && status != VNTCI_SUCCESS; ++retry) {
        status = interfaceLibrary.createChannel(m_channel, kOpenWait);
        SleepMS(1);
        if (status != VNTCI_SUCCESS)
            SleepMS(500);
    }
    if (status == VNTCI_SUCCESS)
        SleepMS(3);
    return status;
}

_VNTCISTATUS TroverInterface::CloseChannel()
{
    const _VNTCISTATUS status = interfaceLibrary.closeChannel(m_channel);
    SleepMS(3);
    return status;
}

_VNTCISTATUS TroverInterface::BeginTransaction()
{
    return logged("Opening the channel", OpenChannel());
}

_VNTCISTATUS TroverInterface::EndTransaction(_VNTCISTATUS exchangeStatus)
{
    if (logged("The exchange", exchangeStatus) != VNTCI_SUCCESS)
        return exchangeStatus;
    const _VNTCISTATUS status = CloseChannel();
    SleepMS(5);
    return logged("Closing the channel", status);
}

_VNTCISTATUS TroverInterface::Exchange(void* reply, std::size_t replySize, void* request, std::size_t requestSize)
{
    _VNTCISTATUS status = sendOnAnyChannel(m_channel, request, requestSize);
    if (status != VNTCI_SUCCESS)
        return status;

    status = interfaceLibrary.receivePacket(m_channel, reply, replySize, kExchangeWait).status;
    if (status != VNTCI_RECEIVE_QUEUE_EMPTY)
        return status;
    for (int retry = 0; retry < kReceiveRetries && status != VNTCI_SUCCESS; ++retry) {
        SleepMS(100);
        status = interfaceLibrary.receivePacket(m_channel, reply, replySize, kExchangeWait).status;
    }
    return status;
}

_VNTCISTATUS TroverInterface::SendFanClubPacket(SMIFPACKET* request, SMIFPACKET* reply)
{
    if (request->header.length > sizeof *request)
        return VNTCI_FAILURE;
    request->header.sequence = smif::newSequence();

    _VNTCISTATUS status = VNTCI_SEND_QUEUE_FULL;
    for (int attempt = 0; attempt < kFanAttempts && status == VNTCI_SEND_QUEUE_FULL; ++attempt)
        status = interfaceLibrary.sendPacket(m_channel, request, request->header.length);
    if (status != VNTCI_SUCCESS)
        return status;

    const std::size_t capacity = std::min(std::size_t{reply->header.length}, sizeof *reply);
    status = VNTCI_RECEIVE_QUEUE_EMPTY;
    for (int attempt = 0; attempt < kFanAttempts && status == VNTCI_RECEIVE_QUEUE_EMPTY; ++attempt) {
        SleepMS(100);
        status = interfaceLibrary.receivePacket(m_channel, reply, capacity, kFanWait).status;
    }
    return status;
}

_VNTCISTATUS TroverInterface::FanClubCiTransaction(SMIFPACKET* request, SMIFPACKET* reply)
{
    const _VNTCISTATUS status = BeginTransaction();
    return status == VNTCI_SUCCESS ? EndTransaction(SendFanClubPacket(request, reply)) : status;
}
