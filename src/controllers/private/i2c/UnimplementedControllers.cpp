#include "controllers/UnimplementedControllers.h"

#include "controllers/private/ControllerBasics.h"

#include <stdexcept>

namespace {

constexpr char kNotImplemented[] = "Not Implemented";

} // namespace

VEX_PERSISTENT_CONTROLLER(CSBController)

CSBController::CSBController() = default;

CSBController::CSBController(XmlObject&) {}

CSBController::~CSBController() = default;

int CSBController::ReadByte(int, int, int, int, int, int, int)
{
    throw std::runtime_error(kNotImplemented);
}

int CSBController::WriteByte(int, int, int, unsigned char, int, int, int, int)
{
    throw std::runtime_error(kNotImplemented);
}

VEX_PERSISTENT_CONTROLLER(HaldenController)

HaldenController::HaldenController() = default;

HaldenController::HaldenController(XmlObject&) {}

HaldenController::~HaldenController() = default;

int HaldenController::ReadByte(int, int, int, int, int, int, int)
{
    throw std::runtime_error(kNotImplemented);
}

int HaldenController::WriteByte(int, int, int, unsigned char, int, int, int, int)
{
    throw std::runtime_error(kNotImplemented);
}
