#include "controllers/HealthController.h"

#include "controllers/private/ControllerBasics.h"
#include "health/DriverRequest.h"
#include "health/internal/ScopedHealthDevice.h"

#include <optional>
#include <stdexcept>

using namespace vex;

namespace {

using Transfer = _DRIVER_REQUEST::I2c;

// Answers the data byte after the transfer.
std::optional<unsigned char> submit(const Transfer& transfer)
{
    _DRIVER_REQUEST request{};
    request.requestClass = _DRIVER_REQUEST::Class::I2c;
    request.data.IicRequest = transfer;
    if (!ScopedHealthDevice(DeviceType::DataTables).submit(request))
        return std::nullopt;
    return request.data.IicRequest.value;
}

} // namespace

VEX_PERSISTENT_CONTROLLER(HealthController)

HealthController::HealthController() = default;

HealthController::HealthController(XmlObject&) {}

HealthController::~HealthController() = default;

int HealthController::ReadByte(int engine, int bus, int address, int reg, int extra1, int extra2, int extra3)
{
    return callIoctl(Transfer::Read, engine, bus, address | 0x01, 0, reg, extra1, extra2, extra3);
}

int HealthController::WriteByte(int engine, int bus, int address, unsigned char value, int reg, int extra1, int extra2,
                                int extra3)
{
    return callIoctl(Transfer::Write, engine, bus, addressForWriting(address), value, reg, extra1, extra2, extra3);
}

bool HealthController::isEepromInstall(int engine, int bus, int address, int, int extra1, int extra2, int extra3)
{
    return isEepromInstall(Transfer::Read, engine, bus, address | 0x01, 0, 0, extra1, extra2, extra3);
}

int HealthController::callIoctl(int operation, int engine, int bus, int address, unsigned char data, int reg,
                                int extra1, int extra2, int extra3)
{
    const auto direction = static_cast<Transfer::Direction>(operation);
    if (const auto value = submit({direction, engine, bus, address, reg, data, extra1, extra2, extra3}))
        return *value;
    throw std::domain_error(kDriverTransferFailed);
}

bool HealthController::isEepromInstall(int operation, int engine, int bus, int address, unsigned char data, int reg,
                                       int extra1, int extra2, int extra3)
{
    const auto direction = static_cast<Transfer::Direction>(operation);
    return submit({direction, engine, bus, address, reg, data, extra1, extra2, extra3}).has_value();
}
