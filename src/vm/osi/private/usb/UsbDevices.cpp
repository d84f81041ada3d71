// A device and the levels below it.
#include "vm/osi/Usb.h"

#include <algorithm>
#include <cstring>

void vmUSBparseclass::GetString(char* line, char* tag, int length, std::string& out)
{
    const char* const found = std::strstr(line, tag);
    const char* const text = found ? found + std::strlen(tag) : "";
    out.assign(text, std::min<std::size_t>(std::strcspn(text, "\n"), std::max(length, 0)));
}

void vmUSBparseclass::Chomp(char* text)
{
    text[std::strcspn(text, "\n")] = '\0';
}

void vmUSBendpoint::GenerateXML(XmlObject&) {}
void vmUSBendpoint::Dump() {}

vmUSBInterface::vmUSBInterface() = default;

vmUSBInterface::vmUSBInterface(char*) : hasDriver(driver != "(none)") {}

void vmUSBInterface::AddEndpoint(vmUSBendpoint* endpoint)
{
    if (const auto slot = std::find(endpoints.begin(), endpoints.end(), nullptr); slot != endpoints.end())
        slot->reset(endpoint);
}

void vmUSBInterface::GenerateXML(XmlObject&) {}
void vmUSBInterface::Dump() {}

void vmUSBconfig::DeleteAllInterfaces()
{
    interfaces = {};
}

void vmUSBconfig::AddInterface(char*) {}
void vmUSBconfig::AddEndpoint(char*) {}
void vmUSBconfig::GenerateXML(XmlObject&) {}
void vmUSBconfig::Dump() {}

vmUSBbandwidth::vmUSBbandwidth() = default;
vmUSBbandwidth::vmUSBbandwidth(char*) {}

vmUSBdevice::vmUSBdevice(vmUSBdevice* parentDevice) : parent(parentDevice) {}

void vmUSBdevice::Add(vmUSBbandwidth* record)
{
    if (record != bandwidth.get())
        bandwidth.reset(record);
}

void vmUSBdevice::Load(char*) {}
void vmUSBdevice::AddConfig(char*) {}
void vmUSBdevice::GetDeviceInformation(char*) {}
void vmUSBdevice::AddEndpoint(char*) {}
void vmUSBdevice::AddInterface(char*) {}
void vmUSBdevice::GetProductInformation(char*) {}
void vmUSBdevice::GetDeviceString(char*) {}
void vmUSBdevice::GenerateXML(XmlObject&) {}
void vmUSBdevice::Dump() {}
