#include "controllers/private/ManagementDevice.h"

#include "base/Ascii.h"
#include "base/Bytes.h"
#include "core/DebugOutput.h"
#include "platform/PortIo.h"
#include "vm/lhw/SmbiosVocabulary.h"

#include <cstdlib>

namespace vex {
namespace {

constexpr char kAbsent[] = "n/a";

unsigned long hexProperty(const XmlObject& function, const char* name)
{
    return std::strtoul(function.GetProperty(name).c_str(), nullptr, 16);
}

std::uint16_t ioBaseOf(const XmlObject& function)
{
    const char* source = "BAR0";
    auto base = static_cast<std::uint16_t>(fixedWidthHex(function.GetProperty(source).c_str(), 8) & ~3U);
    if (base == 0) {
        source = "ioPortBaseAddress0";
        base = static_cast<std::uint16_t>(fixedWidthHex(function.GetProperty(source).c_str(), 4) & ~1U);
    }
    dbgprintf("%s = %x\n", source, base);
    return base;
}

} // namespace

std::uint32_t fixedWidthHex(const char* text, unsigned digits)
{
    std::uint32_t value = 0;
    for (; digits > 0; --digits) {
        const char digit = *text == '\0' ? '0' : *text++;
        // Existing configurations were tuned against a reader that knows no lower case.
        const bool counts = ascii::isDigit(digit) || (digit >= 'A' && digit <= 'F');
        value = value * 16 + (counts ? ascii::hexDigitValue(digit) : 0);
    }
    return value;
}

PciId pciIdOf(const XmlObject& function)
{
    return {hexProperty(function, smbdef::vendorID), hexProperty(function, smbdef::deviceID)};
}

int decimalProperty(const XmlObject& function, const char* name)
{
    return static_cast<int>(std::strtol(function.GetProperty(name).c_str(), nullptr, 10));
}

std::optional<std::uint16_t> findIoBase(const XmlObject& pciSummary, std::initializer_list<PciId> ids)
{
    for (const XmlObject& function : pciSummary.GetObjects()) {
        if (std::ranges::count(ids, pciIdOf(function)) > 0 && hexProperty(function, smbdef::function) == 0)
            return ioBaseOf(function);
    }
    dbgprintf("Trover controller not found\n");
    return std::nullopt;
}

BusWiring readBusWiring(const XmlObject& description, unsigned char otherMethod)
{
    const auto text = [&](const std::string& name) { return description.GetAttributeValue(name, kAbsent); };
    const auto reads = [&](const char* name, const char* word) { return ascii::equalsIgnoringCase(text(name), word); };
    const auto number = [&](const std::string& name, unsigned digits) {
        return lowByte(fixedWidthHex(text(name).c_str(), digits));
    };

    BusWiring wiring;
    wiring.pciId = text("pciid");
    wiring.busNumber = number("bus", 1);
    wiring.selectRegister = number("register", 2);
    wiring.noSlave = reads("slave", "no");
    wiring.noIsolate = reads("isolate", "no");

    wiring.method = otherMethod;
    if (reads("method", "SCAN CHAIN"))
        wiring.method = kScanChainMethod;
    else if (reads("method", "GPIO"))
        wiring.method = kGpioMethod;

    wiring.keepMask = 0xFF;
    for (std::size_t bus = 0; bus < wiring.busSelect.size(); ++bus) {
        wiring.busSelect[bus] = number("bus" + std::to_string(bus), 2);
        wiring.keepMask &= ~wiring.busSelect[bus];
    }
    return wiring;
}

void selectBus(const BusWiring& wiring, std::uint16_t ioBase, unsigned char bus)
{
    const unsigned port = ioBase + wiring.selectRegister;
    const unsigned char select = bus < wiring.busSelect.size() ? wiring.busSelect[bus] : 0;
    hwxIoportoutb(port, select | (hwxIoportinb(port) & wiring.keepMask));
}

} // namespace vex
