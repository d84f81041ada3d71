#pragma once

#include "health/HealthDriverFacade.h"

#include <cstdint>

namespace vex {

/// The facade of the process, or null when there is none that can open devices.
HealthDriverFacadeImpl* deviceFacade();

/// A health device that is open until the end of the scope, if it opened at all.
class ScopedHealthDevice {
public:
    explicit ScopedHealthDevice(DeviceType type) : ScopedHealthDevice(deviceFacade(), type) {}
    /// The facade may be null.
    ScopedHealthDevice(HealthDriverFacadeImpl* facade, DeviceType type);
    ScopedHealthDevice(const ScopedHealthDevice&) = delete;
    ScopedHealthDevice& operator=(const ScopedHealthDevice&) = delete;
    ~ScopedHealthDevice();

    explicit operator bool() const { return m_device != nullptr; }
    OsDevice* get() const { return m_device; }

    /// Whether it opened. When it did not, the line goes to the debug output.
    bool opened(const char* complaint = "unable to open driver\n") const;

    /// False also when the device did not open.
    bool submit(_DRIVER_REQUEST& request, int* actualSize = nullptr) const;

private:
    HealthDriverFacadeImpl* m_facade;
    OsDevice* m_device;
};

} // namespace vex
