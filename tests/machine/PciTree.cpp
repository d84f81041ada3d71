/*
 * Builds PCI functions as configuration files of the simulated machine. A PciFunction holds just
 * the path, so its setters are const, patch the file at once and return a copy for chaining.
 */
#include "tests/machine/PciTree.h"

#include "base/ByteView.h"
#include "tests/machine/SimulatedMachine.h"

namespace vex::test {

PciFunction PciFunction::setBytes(unsigned offset, std::string_view bytes) const
{
    SimulatedMachine::current().patchFile(m_configPath, offset, bytes);
    return *this;
}

PciFunction PciFunction::set(unsigned offset, std::uint32_t value, unsigned width) const
{
    return setBytes(offset, ByteView(&value, width).characters());
}

PciFunction PciFunction::bridgeTo(std::uint8_t secondaryBus, std::uint8_t subordinateBus) const
{
    // The two digits before the last colon are the bus, in hexadecimal: "0000:1e:04.0" gives 30.
    const int ownBus = std::stoi(m_configPath.substr(m_configPath.rfind(':') - 2, 2), nullptr, 16);
    // Replaces the class given at creation, so a class set through the identity does not survive
    // this call.
    setWord(0x0A, 0x0604).setByte(0x0E, 1);
    return setByte(0x18, ownBus).setByte(0x19, secondaryBus).setByte(0x1A, subordinateBus);
}

std::uint32_t PciFunction::dword(unsigned offset) const
{
    return ByteView(SimulatedMachine::current().readFile(m_configPath)).dword(offset);
}

PciFunction addPciFunction(const std::string& address, const PciIdentity& identity)
{
    // Two different colons mean that the address already names its domain.
    const bool hasDomain = address.find(':') != address.rfind(':');
    const PciFunction function("/sys/bus/pci/devices/" + (hasDomain ? address : "0000:" + address) + "/config");
    SimulatedMachine::current().writeFile(function.configPath(), std::string(256, '\0'));
    return function.setWord(0x00, identity.vendor)
        .setWord(0x02, identity.device)
        .setDWord(0x08, identity.classCode << 8 | identity.revision)
        .setWord(0x2C, identity.subVendor)
        .setWord(0x2E, identity.subsystem);
}

} // namespace vex::test
