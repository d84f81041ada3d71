// The request codes of the interface library, and the blocks that go with them.
#pragma once

#include "health/DriverRequest.h"

namespace vex::driver {

inline constexpr unsigned long kGetVariable = 1;
inline constexpr unsigned long kSetVariable = 2;
inline constexpr unsigned long kDataTable = 0x45;
inline constexpr unsigned long kI2c = 0x46;
inline constexpr unsigned long kByteAccess = 0x4A;
inline constexpr unsigned long kEventLog = 0x51;
inline constexpr unsigned long kGetEccThreshold = 0x564E5409;
inline constexpr unsigned long kSetEccThreshold = 0x564E540A;

#pragma pack(push, 1)

struct LogBlock {
    enum Command : std::uint32_t { Unknown = 0, Append = 1, Read = 2, WriteBack = 3, Clear = 5, LogSize = 7 };
    /// What the driver wants added to the record's length in `size`, although the block is longer.
    static constexpr std::uint32_t kOverhead = 18;

    std::uint32_t size;
    Command command;
    std::uint32_t reserved;
    /// The size of the log comes back here.
    std::uint32_t number;
    _KEL_RECORD record;
    std::uint8_t slack[40];
};

struct TableBlock {
    std::uint32_t replyLength;
    std::uint16_t command;
    std::uint8_t index;
    std::uint8_t subIndex;
    std::uint8_t setsLight;
    std::uint8_t lightCode;
    void* reply;
};

struct ByteAccessReply {
    enum Status : std::uint8_t { Done = 0, NotTransferred = 1, BadData = 2 };
    static constexpr std::uint32_t kCarry = 1;

    /// The status is its low byte.
    std::uint32_t result;
    std::uint8_t value;
    std::uint8_t reserved[23];
    std::uint32_t flags;
};

struct ByteAccessBlock {
    enum Function : std::uint16_t { Read = 0x0602, Write = 0x0702 };

    std::uint32_t replyLength;
    std::uint16_t command;
    std::uint8_t selectors[4];
    std::uint32_t reserved;
    Function function;
    ByteAccessReply* reply;
};

struct VariableBlock {
    char name[256];
    std::uint32_t reserved;
    std::int32_t DataLength;
    char data[256];
};

#pragma pack(pop)

static_assert(sizeof(LogBlock) == sizeof(_KEL_RECORD) + 56 && offsetof(LogBlock, record) == 16);
static_assert(sizeof(TableBlock) == 18 && offsetof(TableBlock, reply) == 10);
static_assert(sizeof(ByteAccessReply) == 32 && offsetof(ByteAccessReply, flags) == 28);
static_assert(sizeof(ByteAccessBlock) == 24 && offsetof(ByteAccessBlock, function) == 14);
static_assert(sizeof(VariableBlock) == 520 && offsetof(VariableBlock, data) == 264);

} // namespace vex::driver
