// What the requests to the management processor share.
#pragma once

#include "controllers/SmifPackets.h"
#include "support/LinuxNamedSemaphore.h"

#include <algorithm>
#include <span>
#include <string>

namespace vex::smif {

// Commands
inline constexpr std::uint16_t kGetStatus = 0x02;
inline constexpr std::uint16_t kXmlText = 0x43;
inline constexpr std::uint16_t kWriteEeprom = 0x70;
inline constexpr std::uint16_t kI2cTransaction = 0x72;
inline constexpr std::uint16_t kNetworkLoopback = 0x77;
inline constexpr std::uint16_t kLogin = 0x78;
inline constexpr std::uint16_t kSetCliConfiguration = 0x84;
inline constexpr std::uint16_t kIoBitsAccess = 0x88;
inline constexpr std::uint16_t kReplyFlag = 0x8000;

inline constexpr char kCommandFailed[] = "SMIF Command Failed";
inline constexpr char kSendFailed[] = "SMIF Packet Send Failed Status";
inline constexpr char kSequenceMismatch[] = "Sequence Mismatch";

/// A zeroed request that knows its length and command.
template <typename Request>
Request makeRequest(std::uint16_t command)
{
    Request request{};
    request.header.length = sizeof request;
    request.header.command = command;
    return request;
}

std::uint16_t newSequence();

/// A word without which the processor refuses a request. We do not ship these: each is a setting, and zeros without it.
using Guard = std::array<std::uint8_t, 8>;
Guard i2cSignature();
Guard loopbackGuard();

/// Keeps other threads and programs from the processor while it lives.
LinuxNamedSemaphore lockProcessor();

/// Throws the VexError of a TroverController, which the error catalogs may reword.
[[noreturn]] void fail(const std::string& message, const std::string& detail = {});

struct StatusText {
    std::uint32_t status;
    const char* text;
};

inline const char* textOf(std::uint32_t status, std::span<const StatusText> texts, const char* otherwise)
{
    const auto found = std::ranges::find(texts, status, &StatusText::status);
    return found == texts.end() ? otherwise : found->text;
}

/// An I2C transaction, and its reply.
struct [[gnu::packed]] I2cPacket {
    SMIFHDR header;
    Guard signature;
    std::uint16_t address;
    std::uint8_t engine;
    std::uint8_t writeCount;
    std::uint8_t readCount;
    std::uint8_t data[32];
};
static_assert(sizeof(I2cPacket) == 57 && offsetof(I2cPacket, address) == 20 && offsetof(I2cPacket, data) == 25);

/// Writes the bytes and then reads. Throws when a packet cannot hold either.
I2cPacket makeI2cRequest(std::uint8_t engine, std::uint8_t address, std::span<const std::uint8_t> bytes,
                         std::size_t readCount);

const char* i2cStatusText(std::uint32_t status);

} // namespace vex::smif
