#pragma once

#include "health/DriverRequest.h"

namespace vex {

/// A request to the event log whose record is empty but for its length.
inline _DRIVER_REQUEST logRequest(_DRIVER_REQUEST::Kel::Command command, std::size_t recordLength)
{
    _DRIVER_REQUEST request{};
    request.requestClass = _DRIVER_REQUEST::Class::EventLog;
    request.data.KelRequest.command = command;
    request.data.KelRequest.record.length = static_cast<std::uint16_t>(recordLength);
    return request;
}

inline constexpr const char* kLogNotOpened = "couldn't open /dev/cevt\n";
inline constexpr const char* kLogRequestFailed = "ioctl failed\n";

} // namespace vex
