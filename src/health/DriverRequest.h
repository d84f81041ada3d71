// What is handed to an opened health device. The layouts are fixed: the event-log catalogue addresses a record's
// fields by their position in the request, and clients build requests of their own.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// One record of the event log, as the driver holds it.
struct _KEL_RECORD {
    /// Local time.
    struct TimeStamp {
        std::uint8_t century, year, month, day, hour, minute;
    };

    /// Of the whole record. A read is given the room here, and the size of the log comes back here.
    std::uint16_t length;
    std::uint32_t number;
    std::uint8_t reserved;
    std::uint8_t severity;
    std::uint16_t eventClass;
    std::uint16_t code;
    TimeStamp initialUpdate;
    TimeStamp lastUpdate;
    std::uint32_t count;
    char payload[228];
};

/// `_DRIVER_REQUEST request{}` is all zeros. A device looks only at the body of the request's class, and neither keeps
/// nor frees the request.
struct _DRIVER_REQUEST {
    enum class Class : std::uint32_t {
        EventLog,
        DataTable,
        RomVariable,
        EccThreshold,
        UidLight,
        I2c,
        TemperatureThreshold,
        SdrInfo,
        SdrExtension,
    };

    struct Kel {
        enum Command : std::uint32_t { Append = 0, Read = 1, Clear = 2, WriteBack = 3, LogSize = 7 };

        Command command;
        std::uint32_t number;
        _KEL_RECORD record;
    };

    /// Also the body of the temperature-threshold and SDR classes. The driver sees the low byte of each index.
    struct Table {
        /// Reads one byte (`length` 0) or writes one through the firmware. Each index then holds two selectors, in its
        /// halves, and the byte that was read comes back in `index`.
        static constexpr std::uint32_t kByteAccess = 1504;

        std::uint32_t command;
        std::uint32_t index;
        std::uint32_t subIndex;
        std::uint32_t length;
        void* buffer;
    };

    struct Ev {
        enum Operation : std::uint32_t { Get = 1, Set = 2 };

        Operation operation;
        std::uint32_t unused;
        /// The number of bytes to get or to set.
        int* BufferSize;
        std::uint64_t requestSize;
        /// A name of 16 characters has no zero byte.
        char name[16];
        /// A get of more bytes needs a request that goes on for as many.
        char value[256];
    };

    struct Ecc {
        enum Operation : std::uint32_t { Get = 0, Set = 1 };

        Operation operation;
        std::uint32_t threshold;
    };

    struct Uid {
        enum State : std::uint32_t { Off = 0, On = 1 };

        State state;
    };

    struct I2c {
        enum Direction : std::uint32_t { Read = 0, Write = 1 };
        /// For a register or an extra selector that the device does not have.
        static constexpr std::int32_t kAbsent = -1;

        Direction direction;
        std::int32_t engine;
        std::int32_t bus;
        /// With bit 0 set for a read.
        std::int32_t address;
        std::int32_t deviceRegister;
        /// The byte to write, or the byte that was read.
        std::uint8_t value;
        std::int32_t extra1;
        std::int32_t extra2;
        std::int32_t extra3;
    };

    Class requestClass;
    union {
        /// Longer than a record, so that a text in one ends inside the request however the driver filled it.
        std::uint8_t bytes[302];
        Kel KelRequest;
        Table DtRequest;
        Ev EvRequest;
        Ecc EccRequest;
        Uid UidRequest;
        I2c IicRequest;
    } data;
};

/// An I2C transfer as the driver takes it.
struct _MGMTINFO_INPUTOUTPUT {
    std::uint16_t command;
    std::uint16_t isRead;
    std::uint8_t reserved1[4];
    /// From bit 0: the register and the three extra selectors.
    std::uint8_t present;
    /// The engine in the low half, the bus in the high one.
    std::uint8_t engineAndBus;
    std::uint8_t address;
    std::uint8_t deviceRegister;
    std::uint8_t byteToWrite;
    std::uint8_t extra1;
    std::uint8_t extra2;
    std::uint8_t extra3;
    std::uint8_t reserved2[2];
    std::uint8_t byteRead;
    std::uint8_t reserved3[1005];
};

#pragma pack(pop)

static_assert(sizeof(_KEL_RECORD) == 256 && offsetof(_KEL_RECORD, severity) == 7);
static_assert(sizeof(_DRIVER_REQUEST) == 306);
static_assert(offsetof(_DRIVER_REQUEST, data.KelRequest.record) == 12);
static_assert(offsetof(_DRIVER_REQUEST, data.KelRequest.record.payload) == 40);
static_assert(offsetof(_DRIVER_REQUEST, data.DtRequest.buffer) == 20);
static_assert(offsetof(_DRIVER_REQUEST, data.EvRequest.BufferSize) == 12);
static_assert(offsetof(_DRIVER_REQUEST, data.EvRequest.value) == 44);
static_assert(offsetof(_DRIVER_REQUEST, data.EccRequest.threshold) == 8);
static_assert(offsetof(_DRIVER_REQUEST, data.IicRequest.extra1) == 25);
static_assert(sizeof(_MGMTINFO_INPUTOUTPUT) == 1024 && offsetof(_MGMTINFO_INPUTOUTPUT, byteRead) == 18);
