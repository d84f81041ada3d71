// The packets that the management processor exchanges. They are little-endian and have no gaps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

/// How every packet begins. The body of most requests follows at once.
struct [[gnu::packed, gnu::may_alias]] SMIFPREFIX
{
    std::uint16_t length; ///< Of the whole packet
    std::uint16_t sequence;
    std::uint16_t command;  ///< A reply adds 0x8000.
    std::uint16_t reserved; ///< The fan service has its number here.
};

/// How replies and I2C requests begin.
struct [[gnu::packed, gnu::may_alias]] smifpkthdr
{
    std::uint16_t length;
    std::uint16_t sequence;
    std::uint16_t command;
    std::uint16_t reserved;
    std::uint32_t status; ///< 0 for success
};
using SMIFHDR = smifpkthdr;

/// The largest packet that a channel carries.
struct [[gnu::packed]] SMIFPACKET {
    SMIFPREFIX header;
    std::uint8_t body[4088];
};

struct [[gnu::packed]] GetStatus_CMD {
    SMIFPREFIX header;
};

struct [[gnu::packed]] GetStatus_R {
    SMIFHDR header;
    std::uint8_t reserved0[4];
    std::uint8_t firmwareMinor;
    std::uint8_t firmwareMajor;
    std::uint8_t reserved1[12];
    std::uint32_t hardwareVersion;
    std::uint8_t reserved2[66];
};

struct [[gnu::packed]] Set_CLI_Configuration_CMD {
    SMIFPREFIX header;
    std::uint8_t settings[4];
    std::uint8_t reserved[8];
};

struct [[gnu::packed]] Set_CLI_Configuration_R {
    SMIFHDR header;
};

struct [[gnu::packed]] Network_Loopback_CMD {
    SMIFPREFIX header;
    std::array<std::uint8_t, 8> guard;
    std::uint32_t mode;
    std::uint32_t packetCount;
};

struct [[gnu::packed]] Network_Loopback_R {
    SMIFHDR header;
    std::uint32_t running;
    std::uint32_t packetsSent;
    std::uint32_t packetsReceived;
    std::uint32_t badPackets;
    std::uint32_t discardedPackets;
};

struct [[gnu::packed]] IOBitsAccess_CMD {
    SMIFPREFIX header;
    std::uint32_t operation;
    std::uint32_t index;
    std::uint8_t reserved[11];
    std::uint8_t value;
};

struct [[gnu::packed]] IOBitsAccess_R {
    SMIFPREFIX header;
    std::uint8_t reserved0[12];
    std::uint32_t errorCode;
    std::uint8_t reserved1[3];
    std::uint8_t value;
};

static_assert(sizeof(SMIFPREFIX) == 8 && sizeof(SMIFHDR) == 12 && sizeof(SMIFPACKET) == 4096);
static_assert(sizeof(GetStatus_CMD) == 8 && sizeof(GetStatus_R) == 100);
static_assert(offsetof(GetStatus_R, firmwareMinor) == 16 && offsetof(GetStatus_R, hardwareVersion) == 30);
static_assert(sizeof(Set_CLI_Configuration_CMD) == 20 && sizeof(Set_CLI_Configuration_R) == 12);
static_assert(sizeof(Network_Loopback_CMD) == 24 && sizeof(Network_Loopback_R) == 32);
static_assert(sizeof(IOBitsAccess_CMD) == 28 && sizeof(IOBitsAccess_R) == 28);
static_assert(offsetof(IOBitsAccess_R, errorCode) == 20);
