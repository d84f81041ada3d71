// The requests of TroverInterface: status, command-line settings, network loopback and IO bits.
#include "controllers/TroverInterface.h"

#include "controllers/private/processor/Smif.h"
#include "core/DebugOutput.h"
#include "core/Errors.h"
#include "core/Translation.h"
#include "platform/PortIo.h"

using namespace vex;

namespace {

// IO-bits operations
constexpr unsigned long kReadMemId = 1;
constexpr unsigned long kReadInput = 2;
constexpr unsigned long kWriteOutput = 4;
constexpr unsigned long kReadOutput = 10;

constexpr unsigned long kIndexMask = 0x0F;

constexpr smif::StatusText kLoopbackErrors[] = {
    {1, "RMX Bad magic in Loopback test request"},
    {2, "RMX Bad loopback mode in Loopback test request"},
    {0xFFFFFFFF, "RMX Loopback test already running"},
};

constexpr smif::StatusText kIoBitsErrors[] = {
    {1, "IO bits access : bad operation code"},
    {2, "IO bits access : bad index"},
    {3, "IO bits access : failed operation. Try again"},
};

[[noreturn]] void fail(const char* text)
{
    dbgprintf("%s\n", text);
    throw VexError(text, Translate(text), "");
}

unsigned char accessIoBits(TroverInterface& processor, unsigned long operation, unsigned long index,
                           unsigned char value)
{
    auto request = smif::makeRequest<IOBitsAccess_CMD>(smif::kIoBitsAccess);
    request.operation = static_cast<std::uint32_t>(operation);
    request.index = static_cast<std::uint32_t>(index);
    request.value = value;

    IOBitsAccess_R reply{};
    if (processor.SendSMIFPacket(reply, request) != VNTCI_SUCCESS)
        fail(smif::kSendFailed);
    dbgprintf("IO bits access : value 0x%02x\n", reply.value);
    if (reply.errorCode != 0)
        fail(smif::textOf(reply.errorCode, kIoBitsErrors, "IO bits access : unknown error"));
    return reply.value;
}

} // namespace

template _VNTCISTATUS TroverInterface::SendPacket(GetStatus_R&, GetStatus_CMD&);
template _VNTCISTATUS TroverInterface::SendPacket(Set_CLI_Configuration_R&, Set_CLI_Configuration_CMD&);
template _VNTCISTATUS TroverInterface::SendPacket(Network_Loopback_R&, Network_Loopback_CMD&);
template _VNTCISTATUS TroverInterface::SendPacket(IOBitsAccess_R&, IOBitsAccess_CMD&);
template _VNTCISTATUS TroverInterface::SendSMIFPacket(GetStatus_R&, GetStatus_CMD&);
template _VNTCISTATUS TroverInterface::SendSMIFPacket(Set_CLI_Configuration_R&, Set_CLI_Configuration_CMD&);
template _VNTCISTATUS TroverInterface::SendSMIFPacket(Network_Loopback_R&, Network_Loopback_CMD&);
template _VNTCISTATUS TroverInterface::SendSMIFPacket(IOBitsAccess_R&, IOBitsAccess_CMD&);

bool TroverInterface::CheckLhwAccessFirmwareVersion()
{
    auto request = smif::makeRequest<GetStatus_CMD>(smif::kGetStatus);
    GetStatus_R reply{};
    if (SendSMIFPacket(reply, request) != VNTCI_SUCCESS || reply.header.status != 0) {
        dbgprintf("The status request failed, error code %u\n", reply.header.status);
        return false;
    }

    m_firmwareMajor = reply.firmwareMajor;
    m_firmwareMinor = reply.firmwareMinor;
    m_hardwareVersion = reply.hardwareVersion;
    dbgprintf("RMX firmware %u.%02u, hardware %lu\n", m_firmwareMajor, m_firmwareMinor, m_hardwareVersion);
    // Only the minor version is compared, so firmware 2.05 does not qualify. Those machines keep to the ports.
    return m_hardwareVersion > 2 || (m_hardwareVersion == 2 && m_firmwareMajor != 0 && m_firmwareMinor >= 30);
}

bool TroverInterface::SetCLI_Configuration(unsigned char first, unsigned char second, unsigned char third,
                                           unsigned char fourth)
{
    auto request = smif::makeRequest<Set_CLI_Configuration_CMD>(smif::kSetCliConfiguration);
    request.header.sequence = smif::newSequence();
    std::ranges::copy(std::array{first, second, third, fourth}, request.settings);

    Set_CLI_Configuration_R reply{};
    reply.header.length = sizeof reply;
    if (SendSMIFPacket(reply, request) != VNTCI_SUCCESS)
        return false;
    dbgprintf("CLI configuration: length %u, sequence %u, command 0x%x, error code %u\n", reply.header.length,
              reply.header.sequence, reply.header.command, reply.header.status);
    return reply.header.status == 0;
}

Network_Loopback_R TroverInterface::TestNetworkLoopback(unsigned long mode, unsigned long packetCount)
{
    auto request = smif::makeRequest<Network_Loopback_CMD>(smif::kNetworkLoopback);
    request.guard = smif::loopbackGuard();
    request.mode = static_cast<std::uint32_t>(mode);
    request.packetCount = static_cast<std::uint32_t>(packetCount);

    Network_Loopback_R reply{};
    if (SendSMIFPacket(reply, request) != VNTCI_SUCCESS)
        fail(smif::kSendFailed);
    if (reply.header.status != 0)
        fail(smif::textOf(reply.header.status, kLoopbackErrors, "Unknown RMX error"));
    if (m_hardwareVersion > 2 && (reply.badPackets != 0 || reply.packetsSent > reply.packetsReceived))
        fail("Bad or discarded packets found");
    return reply;
}

unsigned char TroverInterface::ReadIOBitsAccessByte(unsigned long operation, unsigned long index)
{
    return accessIoBits(*this, operation, index, 0);
}

void TroverInterface::WriteIOBitsAccessByte(unsigned long operation, unsigned long index, unsigned char value)
{
    accessIoBits(*this, operation, index, value);
}

unsigned char TroverInterface::ReadGPOByteAt(unsigned long offset, unsigned long ioBase)
{
    return m_lhwAccess ? ReadIOBitsAccessByte(kReadOutput, offset & kIndexMask) : hwxIoportinb(offset + ioBase);
}

unsigned char TroverInterface::ReadGPIByteAt(unsigned long offset, unsigned long ioBase)
{
    return m_lhwAccess ? ReadIOBitsAccessByte(kReadInput, offset & kIndexMask) : hwxIoportinb(offset + ioBase);
}

void TroverInterface::WriteGPOByteAt(unsigned long offset, unsigned long ioBase, unsigned char value)
{
    if (m_lhwAccess)
        WriteIOBitsAccessByte(kWriteOutput, offset & kIndexMask, value);
    else
        hwxIoportoutb(offset + ioBase, value);
}

unsigned char TroverInterface::ReadMEMIDByteAt(unsigned long index)
{
    return ReadIOBitsAccessByte(kReadMemId, index);
}
