#include "health/internal/ScopedHealthDevice.h"

#include "core/DebugOutput.h"

namespace vex {

HealthDriverFacadeImpl* deviceFacade()
{
    return dynamic_cast<HealthDriverFacadeImpl*>(getFacade());
}

ScopedHealthDevice::ScopedHealthDevice(HealthDriverFacadeImpl* facade, DeviceType type)
    : m_facade(facade), m_device(facade ? facade->openDevice(type) : nullptr)
{}

ScopedHealthDevice::~ScopedHealthDevice()
{
    if (m_device)
        m_facade->closeDevice(m_device);
}

bool ScopedHealthDevice::opened(const char* complaint) const
{
    if (!m_device)
        dbgprintf("%s", complaint);
    return m_device != nullptr;
}

bool ScopedHealthDevice::submit(_DRIVER_REQUEST& request, int* actualSize) const
{
    return m_device && m_device->submitIoctl(&request, actualSize);
}

} // namespace vex
