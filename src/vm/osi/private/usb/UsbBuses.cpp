// The buses, the reader that fills them, and the report.
#include "vm/osi/Usb.h"

#include "core/DebugOutput.h"
#include "core/Translation.h"
#include "machine/Machine.h"
#include "vm/lhw/SmbiosVocabulary.h"

#include <utility>

using namespace vex;

namespace {

constexpr int kLineBufferSize = 256;

constexpr struct {
    char letter;
    void (vmUSBdevice::*handle)(char* line);
} kHandlers[] = {
    {'T', &vmUSBdevice::Load},
    {'C', &vmUSBdevice::AddConfig},
    {'D', &vmUSBdevice::GetDeviceInformation},
    {'E', &vmUSBdevice::AddEndpoint},
    {'I', &vmUSBdevice::AddInterface},
    {'P', &vmUSBdevice::GetProductInformation},
    {'S', &vmUSBdevice::GetDeviceString},
};

void handOver(char* line, vmUSBdevice& device)
{
    if (line[0] == 'B')
        device.Add(new vmUSBbandwidth(line));
    for (const auto& [letter, handle] : kHandlers) {
        if (line[0] == letter)
            (device.*handle)(line);
    }
}

void makeReportRoot(XmlObject& root)
{
    root.SetTag(xmldef::structure);
    root.SetAttribute(xmldef::name, smbdef::osUSBResources);
    root.SetAttribute(xmldef::caption, Translate("Operating System USB Resource Summary"));
}

} // namespace

vmUSBBus::vmUSBBus(int busNumber) : number(busNumber) {}

vmUSBBus::~vmUSBBus()
{
    DeleteAllDevices();
}

void vmUSBBus::AddDevice(vmUSBdevice* device)
{
    device->next = nullptr;
    (lastDevice ? lastDevice->next : firstDevice) = device;
    lastDevice = device;
}

void vmUSBBus::DeleteAllDevices()
{
    while (firstDevice)
        delete std::exchange(firstDevice, firstDevice->next);
    lastDevice = nullptr;
}

void vmUSBBus::GenerateXML(XmlObject& root)
{
    dbgprintf("debug: vmUSBBus GenerateXML\n");
    try {
        for (vmUSBdevice* device = firstDevice; device; device = device->next)
            device->GenerateXML(root);
    } catch (...) {
        dbgprintf("Exception in vmUSBBus::GenerateXML()\n");
    }
}

void vmUSBBus::Dump()
{
    dbgprintf("USB Bus %d (DUMP)\n", number);
}

vmUSB::vmUSB()
{
    int number = 0;
    for (vmUSBBus& bus : buses)
        bus.number = number++;
}

vmUSB::~vmUSB() = default;

int vmUSB::ParseDevTree()
{
    txtFile list;
    char mode[] = "r";
    if (!list.open(machine::systemPath("/proc/bus/usb/devices").data(), mode))
        return 0;

    std::unique_ptr<vmUSBdevice> device;
    char line[kLineBufferSize];
    while (list.ReadString(line, sizeof line)) {
        if (line[0] == 'T') {
            AddDevice(device.release());
            device = std::make_unique<vmUSBdevice>();
        }
        if (device)
            handOver(line, *device);
    }
    AddDevice(device.release());
    return 1;
}

void vmUSB::AddDevice(vmUSBdevice* device)
{
    if (device && device->busNumber >= 0 && device->busNumber < std::ssize(buses))
        buses[device->busNumber].AddDevice(device);
}

void vmUSB::GenerateXML(XmlObject& root)
{
    makeReportRoot(root);
    for (vmUSBBus& bus : buses) {
        if (bus.firstDevice)
            bus.GenerateXML(root);
    }
    dbgprintf("leaving vmUSBBus::GenerateXML\n");
}

std::string hwxGetUSBResourceInfo()
{
    XmlObject root;
    if (vmUSB tree; tree.ParseDevTree())
        tree.GenerateXML(root);
    else
        makeReportRoot(root);
    return root.GetXmlString();
}
