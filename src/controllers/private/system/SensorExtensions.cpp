// What the health driver adds to the sensor records of IPMI.
#include "controllers/MachineIdentity.h"

#include "base/Bytes.h"
#include "controllers/SystemConfiguration.h"
#include "core/DebugOutput.h"
#include "core/RunEnvironment.h"
#include "health/HealthFunctions.h"
#include "ipmi/IpmiSensorInfo.h"
#include "ipmi/IpmiTransport.h"
#include "ipmi/SensorVocabulary.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace {

using Extension = std::array<unsigned char, 64>;

// Offsets in an extension
constexpr std::size_t kGpiBit = 11;
constexpr std::size_t kGpiPolarity = 12;
constexpr std::size_t kStatus = 42;
constexpr std::size_t kFeature1 = 47;

// Kinds of sensor
constexpr unsigned char kPowerSupply = 3;
constexpr unsigned char kUidLight = 5;
constexpr unsigned char kLastLight = 7;

std::optional<Extension> readExtension(long recordId)
{
    unsigned char request[] = {2, vex::lowByte(recordId), 0};
    Extension extension{};
    if (!hwxGetSdrExtension(request, sizeof request, extension.data(), extension.size()))
        return std::nullopt;
    return extension;
}

} // namespace

bool hwxGetGPIBitNumber(unsigned short recordId, unsigned char* bitNumber, unsigned char* polarity)
{
    const std::optional<Extension> extension = readExtension(recordId);
    *bitNumber = extension ? (*extension)[kGpiBit] : 0;
    *polarity = extension ? (*extension)[kGpiPolarity] & 0x80 : 0;
    return extension.has_value();
}

bool hwxIsSensorSWControllable(unsigned short recordId, unsigned char kind)
{
    const std::optional<Extension> extension = readExtension(recordId);
    if (!extension)
        return false;

    const unsigned char status = (*extension)[kStatus];
    if (kind == kPowerSupply) {
        const unsigned char feature = (*extension)[kFeature1];
        dbgprintf("Ps->bPowerSupplyStatus is %x \n", status);
        dbgprintf("Ps->bFeature1 is %x \n", feature);
        return status & feature & 0x01;
    }
    if (kind >= kUidLight && kind <= kLastLight) {
        dbgprintf("Led->bLEDStatus is %x \n", status);
        return status & 0x04;
    }
    return false;
}

bool hwxGetIpmiDeviceSdrExtension(const std::string& name, unsigned char* extension)
{
    dbgprintf("Looking for the SDR extension of %s\n", name.c_str());
    const XmlObject summary(hwxGetIPMISummary());
    for (const XmlObject* sensor : summary.FindObjects(xmldef::property)) {
        if (sensor->GetAttributeValue(xmldef::value) != name)
            continue;
        const std::string recordId = sensor->GetAttributeValue(sensorxml::ipmiRecordId);
        const std::optional<Extension> found = readExtension(std::strtol(recordId.c_str(), nullptr, 10));
        if (found)
            std::ranges::copy(*found, extension);
        return found.has_value();
    }
    return false;
}

bool hwxIsUIDTestableDevice(unsigned short recordId)
{
    return !hwxDoesUIDDeviceExist() && !hwxIsFactory() && hwxIsIpmiAvailable() &&
           hwxIsSensorSWControllable(recordId, kUidLight);
}
