#include "controllers/SystemConfiguration.h"

#include "controllers/MachineIdentity.h"
#include "controllers/private/system/ExceptionLog.h"
#include "controllers/private/system/Lookups.h"
#include "core/DebugOutput.h"
#include "core/Errors.h"
#include "support/Files.h"

using namespace vex;

namespace {

constexpr char kPlainFile[] = "sysconf.xml";
constexpr char kScrambledFile[] = "sysconf.dat";
constexpr char kDefaultsKey[] = "0000";

XmlObject loadList(std::string_view key)
{
    const XmlObject configuration = hwxGetSysConfXml();
    const XmlObject* list = findChild(configuration, "SYSTEM", "key", key);
    return list ? *list : XmlObject();
}

const XmlObject* findDevice(const XmlObject& list, const char* attribute, std::string_view value)
{
    return findChild(list, "APPARATUS", attribute, value);
}

std::string describeDevice(const XmlObject& list, const std::string& name)
{
    const XmlObject* device = findDevice(list, xmldef::name, name);
    return device ? device->GetXmlString() : "";
}

} // namespace

XmlObject hwxGetSysConfXml()
{
    XmlObject configuration;
    if (FileExists(kPlainFile))
        configuration.LoadFromFile(kPlainFile);
    else if (FileExists(kScrambledFile))
        configuration.LoadFromFile(kScrambledFile, true);
    return configuration;
}

XmlObject GetDefaultDeviceXml()
{
    return loadList(kDefaultsKey);
}

XmlObject GetUnprobedDeviceXml()
{
    std::string key;
    try {
        key = StringParseUtility::Trim(hwxGetMachineOrProductId());
    } catch (...) {
        logCurrentException("Couldn't identify the machine:");
    }
    dbgprintf("System configuration key: %s\n", key.c_str());
    return loadList(key);
}

std::string hwxGetDefaultDeviceInfo()
{
    return GetDefaultDeviceXml().GetXmlString();
}

std::string hwxGetDefaultDeviceInfo(const std::string& name)
{
    return describeDevice(GetDefaultDeviceXml(), name);
}

std::string hwxGetUnprobedDeviceInfo()
{
    return GetUnprobedDeviceXml().GetXmlString();
}

std::string hwxGetUnprobedDeviceInfo(const std::string& name)
{
    return describeDevice(GetUnprobedDeviceXml(), name);
}

bool hwxGetDeviceStatus(const std::string& name)
{
    return findDevice(GetUnprobedDeviceXml(), xmldef::name, name) != nullptr;
}

bool hwxDoesUIDDeviceExist()
{
    constexpr char kFailure[] = "Couldn't read the system configuration:";
    bool listed = false;
    try {
        listed = findDevice(GetUnprobedDeviceXml(), "desc", "UID light") != nullptr;
    } catch (const VexError& error) {
        dbgprintf("%s %s\n", kFailure, error.GetCaption().c_str());
    } catch (const std::exception&) {
        logCurrentException(kFailure);
    }
    dbgprintf("The system configuration has %s UID light\n", listed ? "a" : "no");
    return listed;
}

int hwxGetSystemLumaSupport()
{
    const XmlObject configuration = hwxGetSysConfXml();
    const XmlObject* list = nullptr;
    try {
        list = findSystem(configuration, hwxGetMachineId());
    } catch (...) {
        logCurrentException("Couldn't get MachineId:");
    }
    const XmlObject* luma = list ? findDevice(*list, xmldef::type, "LUMA") : nullptr;
    return luma ? static_cast<int>(StringParseUtility::ParseLong(luma->GetAttributeValue("enable"), 10)) : 0;
}
