// The IPMI commands that the library sends, and what their replies share.
#pragma once

#include "base/ByteView.h"
#include "ipmi/IpmiTransport.h"

#include <cstdint>
#include <span>

namespace vex::ipmi {

struct Command {
    std::uint8_t netFunction;
    std::uint8_t code;
};

inline constexpr std::uint8_t kSensorFunction = 0x04;
inline constexpr std::uint8_t kApplicationFunction = 0x06;
inline constexpr std::uint8_t kStorageFunction = 0x0A;

inline constexpr Command kGetDeviceId{kApplicationFunction, 0x01};
inline constexpr Command kGetDeviceSdrInfo{kSensorFunction, 0x20};
inline constexpr Command kGetDeviceSdr{kSensorFunction, 0x21};
inline constexpr Command kReserveDeviceSdrs{kSensorFunction, 0x22};
inline constexpr Command kGetSensorThresholds{kSensorFunction, 0x27};
inline constexpr Command kGetSensorReading{kSensorFunction, 0x2D};
inline constexpr Command kGetSdrRepositoryInfo{kStorageFunction, 0x20};
inline constexpr Command kReserveSdrRepository{kStorageFunction, 0x22};
inline constexpr Command kGetSdr{kStorageFunction, 0x23};
inline constexpr Command kReserveSel{kStorageFunction, 0x42};
inline constexpr Command kGetSelEntry{kStorageFunction, 0x43};
inline constexpr Command kClearSel{kStorageFunction, 0x47};

// Completion codes
inline constexpr std::uint8_t kCompleted = 0x00;
inline constexpr std::uint8_t kEraseInProgress = 0x81;
inline constexpr std::uint8_t kReservationCancelled = 0xC5;
inline constexpr std::uint8_t kTooManyBytesRequested = 0xCA;

/// The request points into `data`.
inline IPMI_CMD_REQUEST makeRequest(Command command, std::span<std::uint8_t> data = {})
{
    return {command.netFunction, command.code, data.data(), static_cast<std::uint8_t>(data.size())};
}

/// The bytes that the controller sent, and none when it answered with an error.
inline ByteView replyData(const IPMI_CMD_RESPONSE& response)
{
    if (response.completionCode != kCompleted || response.dataLength < 0)
        return {};
    return ByteView(response.data).slice(0, response.dataLength);
}

} // namespace vex::ipmi
