#include "health/HealthFunctions.h"

#include "core/DebugOutput.h"
#include "core/RunEnvironment.h"
#include "health/private/DataTables.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <span>

using namespace vex;

namespace {

using Class = _DRIVER_REQUEST::Class;
using Table = _DRIVER_REQUEST::Table;

/// Room for any length that the callers can name.
using ShortBuffer = std::array<unsigned char, UCHAR_MAX>;

constexpr std::uint32_t kBasicIndicators = 1;

constexpr std::uint32_t kLedSelector = 6;
constexpr std::uint32_t kFirstLed = 8;
constexpr std::uint32_t kSecondLed = 4;

// The lengths of a byte access.
constexpr std::uint32_t kReadByte = 0;
constexpr std::uint32_t kWriteByte = 1;

constexpr const char* kNoDeviceForSpd = "unable to open driver...HealthDriverFacade::hwxGetSPDInfo\n";

/// Sends one request to the data-table node.
bool submit(_DRIVER_REQUEST& request, const char* complaint)
{
    const ScopedHealthDevice device(DeviceType::DataTables);
    return device.opened(complaint) && device.submit(request);
}

void traceBytes(std::span<const std::uint8_t> bytes)
{
    for (const std::uint8_t byte : bytes)
        dbgprintf("0x%x ", byte);
    dbgprintf("\n");
}

// A refusal leaves the reply at zero, which reads as "no".
template <std::size_t Size>
bool readLightFlag(ByteTable<Size> table, std::size_t offset)
{
    std::array<std::uint8_t, Size> reply{};
    traceBytes(reply);
    const ScopedHealthDevice device(DeviceType::DataTables);
    if (!device.opened())
        return false;
    readTableInto(device, table, reply);
    traceBytes(reply);
    return reply.at(offset) != 0;
}

bool exchangeEccThreshold(_DRIVER_REQUEST::Ecc::Operation operation, unsigned int& threshold)
{
    _DRIVER_REQUEST request{};
    request.requestClass = Class::EccThreshold;
    request.data.EccRequest = {operation, threshold};
    if (!ScopedHealthDevice(DeviceType::ServerManagement).submit(request))
        return false;
    threshold = request.data.EccRequest.threshold;
    return true;
}

bool readByte(const Table& access, unsigned char& value, const char* complaint)
{
    _DRIVER_REQUEST request = tableRequest(access);
    if (!submit(request, complaint))
        return false;
    value = static_cast<unsigned char>(request.data.DtRequest.index);
    return true;
}

Table spdAccess(const _SPDCRUVALUE& spd, std::uint32_t length, void* buffer)
{
    const auto join = [](std::uint32_t high, std::uint32_t low) { return high << 16 | low; };
    return {Table::kByteAccess, join(spd.firstSelectorHigh, spd.firstSelectorLow),
            join(spd.secondSelectorHigh, spd.value), length, buffer};
}

/// Copies from the buffer that the device left in the request.
bool copyReply(const _DRIVER_REQUEST& request, unsigned char* destination, unsigned char length)
{
    const auto* reply = static_cast<const unsigned char*>(request.data.DtRequest.buffer);
    if (reply)
        std::copy_n(reply, length, destination);
    return reply != nullptr;
}

} // namespace

bool hwxIsHealthAvailable()
{
    static const bool available = hwxUseHealthDriver() && ScopedHealthDevice(DeviceType::EventLog);
    return available;
}

bool hwxIsUIDAvail()
{
    return readLightFlag(table::kLightPresence, 0);
}

bool hwxGetUIDState()
{
    return readLightFlag(table::kIndicatorState, 1);
}

bool hwxSetUIDState(bool on)
{
    _DRIVER_REQUEST request{};
    request.requestClass = Class::UidLight;
    request.data.UidRequest.state = on ? _DRIVER_REQUEST::Uid::On : _DRIVER_REQUEST::Uid::Off;
    return submit(request, "unable to open driver\n");
}

bool hwxCkztSetEccThreshold(unsigned int threshold)
{
    return exchangeEccThreshold(_DRIVER_REQUEST::Ecc::Set, threshold);
}

bool hwxCkztGetEccThreshold(unsigned int* threshold)
{
    unsigned int value = 0;
    if (!threshold || !exchangeEccThreshold(_DRIVER_REQUEST::Ecc::Get, value))
        return false;
    *threshold = value;
    return true;
}

bool hwxGetHealthLEDStatus(unsigned char which, unsigned char* status)
{
    const Table access{Table::kByteAccess, kLedSelector, which ? kSecondLed : kFirstLed, kReadByte, nullptr};
    return status && readByte(access, *status, "unable to open driver...HealthDriverFacade::hwxGetHealthLEDStatus\n");
}

bool hwxGetIndicatorInfo(unsigned char* data, unsigned char length)
{
    dbgprintf("Inside hwxGetIndicatorInfo()\n");
    ShortBuffer reply{};
    _DRIVER_REQUEST request = tableRequest({table::kIndicatorState.command, kBasicIndicators, 0, length, reply.data()});
    if (!data || !submit(request, "unable to open driver...HealthDriverFacade::hwxGetIndicatorInfo\n"))
        return false;
    dbgprintf("Retrieving Basic Indicator data\n");
    return copyReply(request, data, length);
}

bool hwxGetSdrInfo(unsigned char* data, unsigned char length)
{
    _DRIVER_REQUEST request = tableRequest({}, Class::SdrInfo);
    if (!data || !submit(request, "unable to open driver...HealthDriverFacade::hwxGetSdrInfo\n"))
        return false;
    // The device allocated this reply.
    const bool copied = copyReply(request, data, length);
    std::free(request.data.DtRequest.buffer);
    return copied;
}

bool hwxGetSdrExtension(unsigned char* request, unsigned char requestLength, unsigned char* reply,
                        unsigned char replyLength)
{
    if (!request || !reply)
        return false;
    // The reply may overwrite the request, and be the longer of the two.
    ShortBuffer buffer{};
    std::copy_n(request, requestLength, buffer.begin());
    _DRIVER_REQUEST exchange = tableRequest({0, 0, 0, requestLength, buffer.data()}, Class::SdrExtension);
    return submit(exchange, "unable to open driver...HealthDriverFacade::hwxGetSdrExtension\n") &&
           copyReply(exchange, reply, replyLength);
}

int hwxReadSingleSPDValue(_SPDCRUVALUE* value)
{
    return value && readByte(spdAccess(*value, kReadByte, value), value->value, kNoDeviceForSpd);
}

int hwxPutSPDValue(_SPDCRUVALUE* value)
{
    if (!value)
        return 0;
    _DRIVER_REQUEST request = tableRequest(spdAccess(*value, kWriteByte, nullptr));
    return submit(request, kNoDeviceForSpd);
}
