// Devices from the system's hardware configuration file, which has a block of entries for each:
//
//     -
//     class: NETWORK
//     device: eth0
//     desc: "Maker|Model"
#include "vm/osi/HardwareResourceViewer.h"

#include "base/ScopeExit.h"
#include "base/Split.h"
#include "core/Strings.h"
#include "vm/lhw/PciNames.h"
#include "vm/osi/private/hwresio/DeviceLists.h"
#include "vm/osi/private/text/LineScanner.h"
#include "vm/osi/private/text/Text.h"

#include <algorithm>

using namespace vex;
using namespace vex::osi;

namespace {

using Block = TTypeList<KeyNameString*>;

constexpr std::size_t kMaxLineLength = 1023;
constexpr std::size_t kMaxDescriptionLength = 1023;
constexpr std::string_view kDescriptionKey = "desc";

void addEntry(Block& block, std::string_view line)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return;

    std::string_view value;
    LineScanner(line.substr(colon)).expect(": ").rest(value);
    if (value.size() >= 2 && value.starts_with('"') && value.ends_with('"'))
        value = value.substr(1, value.size() - 2);

    KeyNameString& entry = appendItem(block);
    storeText(entry.key, line.substr(0, colon));
    storeText(entry.value, value);
}

void readBlocks(LinuxHardwareResourceViewer& viewer, std::string_view text)
{
    Block block;
    const ScopeExit release([&] { DeleteAllListItems(block); });
    for (const std::string_view line : splitLines(text, kMaxLineLength)) {
        if (line.starts_with('-'))
            viewer.ProcessTempStringList(block);
        else
            addEntry(block, line);
    }
    viewer.ProcessTempStringList(block);
}

// A root hub names the whole kernel version as its manufacturer, and again at the front of its description.
void dropUsbManufacturer(Block& block)
{
    KeyNameString* description = nullptr;
    for (unsigned i = 0; i < block.Count(); ++i) {
        const std::string_view key = textOf(block[i]->key);
        const std::string_view value = textOf(block[i]->value);
        if (key == kDescriptionKey && contains(value, "Linux")) {
            description = block[i];
        } else if (key == "usbmfr" && description) {
            std::string text(textOf(description->value));
            if (!value.empty() && text.starts_with(value))
                storeText(description->value, text.erase(0, value.size() + 1) + ' ');
            deleteItem(block, i);
            return;
        }
    }
}

std::string_view lastValue(const Block& block, std::string_view key)
{
    for (unsigned i = block.Count(); i-- > 0;) {
        if (textOf(block[i]->key) == key)
            return textOf(block[i]->value);
    }
    return {};
}

std::string pciNameOf(const Block& block)
{
    const auto identifier = [&](std::string_view key) {
        std::uint64_t number = 0;
        LineScanner(lastValue(block, key)).hexadecimal(number);
        return static_cast<unsigned short>(number);
    };

    std::string name;
    const bool known = hwxGetPCIDeviceName(name, identifier("vendorId"), identifier("deviceId"),
                                           identifier("subVendorId"), identifier("subDeviceId"));
    return known ? name : "PCI Device";
}

std::string descriptionOf(const Block& block)
{
    std::string description(lastValue(block, kDescriptionKey).substr(0, kMaxDescriptionLength));
    if (const std::size_t unknown = description.find("unknown device"); unknown != std::string::npos)
        description.replace(unknown, std::string::npos, pciNameOf(block));
    std::ranges::replace(description, '|', ' ');
    return description;
}

void moveEntries(Block& block, HrvDevice& device)
{
    for (unsigned i = 0; i < block.Count(); ++i) {
        const std::string_view key = textOf(block[i]->key);
        if (key == "driver")
            storeText(appendItem(device.drivers).name, textOf(block[i]->value));
        if (key != kDescriptionKey) {
            device.strings.Add(block[i]);
            block[i] = nullptr;
        }
    }
}

} // namespace

void LinuxHardwareResourceViewer::GetHWConf()
{
    readBlocks(*this, systemText("/etc/sysconfig/hwconf"));
}

void LinuxHardwareResourceViewer::ProcessTempStringList(TTypeList<KeyNameString*>& block)
{
    const ScopeExit release([&] { DeleteAllListItems(block); });
    dropUsbManufacturer(block);
    const std::string description = descriptionOf(block);
    if (description.empty())
        return;

    // The ports of one network card are described alike, but each is a device of its own.
    std::string name = description;
    for (int number = 2; IsNetworkDevicePtrPresent(name.data()); ++number)
        name = strprintf("%s (#%d)", description.c_str(), number);
    moveEntries(block, *GetDevicePtr(name.data()));
}
