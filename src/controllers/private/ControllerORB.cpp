#include "controllers/ControllerORB.h"

#include "base/Ascii.h"
#include "controllers/HealthController.h"
#include "controllers/ICHController.h"
#include "controllers/KZTController.h"
#include "controllers/SystemConfiguration.h"
#include "controllers/TroverController.h"
#include "controllers/UnimplementedControllers.h"
#include "ipmi/IpmiController.h"
#include "support/Mutex.h"

#include <stdexcept>

using namespace vex;

namespace {

Mutex registryMutex;
// Clients use its controllers from destructors that run after ours, so it is no static object.
ControllerORB* registry = nullptr;

template <typename Class>
std::unique_ptr<Controller> build(XmlObject& description)
{
    return std::make_unique<Class>(description);
}

struct ControllerType {
    std::string_view name;
    std::unique_ptr<Controller> (*build)(XmlObject& description);
};

constexpr ControllerType kTypes[] = {
    {"KZT", build<KZTController>},   {"Trover", build<TroverController>}, {"CSB", build<CSBController>},
    {"ICH", build<ICHController>},   {"Halden", build<HaldenController>}, {"Health", build<HealthController>},
    {"Ipmi", build<IpmiController>},
};

std::unique_ptr<Controller> buildController(XmlObject description)
{
    const std::string name = description.GetAttributeValue(xmldef::type);
    if (name.empty())
        throw std::runtime_error("controller type not specified");
    for (const ControllerType& type : kTypes) {
        if (ascii::equalsIgnoringCase(name, type.name))
            return type.build(description);
    }
    throw std::runtime_error("Invalid controller");
}

} // namespace

ControllerORB* ControllerORB::Singleton()
{
    const MutexLock lock(registryMutex, kLockTimeOut, __LINE__);
    if (!registry)
        registry = new ControllerORB;
    return registry;
}

ControllerORB* hwxGetControllerORB()
{
    return ControllerORB::Singleton();
}

ControllerORB::ControllerORB() = default;

ControllerORB::~ControllerORB() = default;

Controller* ControllerORB::FindController(const std::string& name)
{
    return Find(name, hwxGetUnprobedDeviceInfo);
}

Controller* ControllerORB::FindDefaultController(const std::string& name)
{
    return Find(name, hwxGetDefaultDeviceInfo);
}

Controller* ControllerORB::Find(const std::string& name, std::string (*describe)(const std::string&))
{
    std::unique_ptr<Controller>& controller = m_controllers[name];
    if (!controller)
        controller = buildController(XmlObject(describe(name)));
    return controller.get();
}
