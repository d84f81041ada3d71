#include "vm/osi/RegistryDevices.h"

#include "base/Ascii.h"
#include "core/Strings.h"
#include "core/Translation.h"
#include "core/internal/Report.h"
#include "vm/lhw/SmbiosVocabulary.h"
#include "vm/osi/private/hwresio/DeviceLists.h"

#include <cinttypes>

using namespace vex;
using namespace vex::osi;

namespace {

constexpr std::size_t kMaxTypeLength = 32;
constexpr int kEntryBufferSize = 128;

/// By HwResCode. The names of the properties begin with these too.
constexpr const char* kResourceClasses[] = {nullptr, "IRQ", "DMA", "IO", "MEM"};

constexpr struct {
    std::string_view key;
    const char* caption;
} kCaptions[] = {
    {"class", "Class"},
    {"bus", "Bus"},
    {"detached", "Detached"},
    {"driver", "Driver"},
    {"vendorId", "Vendor ID"},
    {"deviceId", "Device ID"},
    {"subVendorId", "Subvendor ID"},
    {"subDeviceId", "Subdevice ID"},
    {"pciType", "PCI Type"},
};

// How the hardware configuration says that a device has no driver.
bool isUnknown(std::string_view driver)
{
    return ascii::equalsIgnoringCase(driver, "Unknown");
}

void addFlag(XmlObject& device, const char* name, const char* caption, bool set)
{
    device.AddClassPropFmt(name, smbdef::flag, Translate(caption), "%s", Translate(set ? "Yes" : "No").c_str());
}

void addResource(XmlObject& device, const RegResource& resource)
{
    if (resource.type < HwResIrq || resource.type > HwResMemory)
        return;

    const char* const className = kResourceClasses[resource.type];
    const std::string value =
        isRange(resource.type) ? strprintf("%04" PRIx64 "h-%04" PRIx64 "h", resource.firstValue, resource.secondValue)
                               : std::to_string(static_cast<unsigned>(resource.firstValue));
    std::string name = className + value;
    std::erase(name, '-');
    device.AddClassPropFmt(name, className, GetResourceTypeDescr(resource.type), "%s", value.c_str());
}

void addDriver(XmlObject& device, const RegDriver& driver)
{
    if (isUnknown(driver.name))
        return;

    XmlObject property = makeElement(xmldef::property);
    property.SetAttribute(xmldef::name, driver.name);
    property.SetAttribute(xmldef::class_x, smbdef::driver);
    property.SetAttribute(xmldef::caption, Translate("Driver"));
    property.SetAttribute(xmldef::value, driver.name);
    property.SetAttribute(xmldef::description, driver.description);
    device.AddObject(std::move(property));
}

void addEntry(XmlObject& device, const char* key, const char* value)
{
    const std::string caption = translateVariableName(key);
    if (!ascii::equalsIgnoringCase(caption, "Driver") || !isUnknown(value))
        device.AddProperty(key, caption, value);
}

XmlObject describeDevice(unsigned index, const RegDevice& record)
{
    XmlObject device = makeStructure(strprintf("regDevice%u", index), record.name);
    if (record.systemDevice || record.phantomDevice)
        device.AddFlagAttrs(xafTechnical);
    addFlag(device, smbdef::systemDevice, "System Device", record.systemDevice);
    addFlag(device, smbdef::phantomDevice, "Phantom Device", record.phantomDevice);

    RegResource resource{};
    for (unsigned i = 0; GetRegResource(index, i, resource); ++i)
        addResource(device, resource);

    RegDriver driver{};
    for (unsigned i = 0; GetRegDriver(index, i, driver); ++i)
        addDriver(device, driver);

    char key[kEntryBufferSize], value[kEntryBufferSize];
    for (unsigned i = 0; GetRegString(index, i, kEntryBufferSize, key, value); ++i)
        addEntry(device, key, value);
    return device;
}

std::string buildReport()
{
    XmlObject report = makeStructure(smbdef::osHWResources, Translate("Operating System Hardware Resource Summary"));
    RegDevice record{};
    for (unsigned i = 0; GetRegDevice(i, record); ++i) {
        if (GetRegResourceCount(i) > 0 || GetRegDriverCount(i) > 0)
            report.AddObject(describeDevice(i, record));
    }
    return report.GetXmlString();
}

} // namespace

std::string GetResourceTypeDescr(HwResCode type)
{
    return Translate(HrvResource{.type = type}.GetTypeDescr()).substr(0, kMaxTypeLength);
}

std::string translateVariableName(std::string key)
{
    for (const auto& row : kCaptions) {
        if (row.key == key)
            return Translate(row.caption);
    }
    return Translate(key);
}

std::string hwxGetHWResourceInfo()
{
    static const std::string report = buildReport();
    return report;
}
