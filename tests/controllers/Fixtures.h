#pragma once

#include "core/Strings.h"
#include "tests/machine/PciTree.h"
#include "tests/machine/SmbiosTable.h"
#include "tests/machine/TestBed.h"
#include "tests/machine/processor/ManagementProcessor.h"
#include "tests/platform/Failures.h"

#include <numeric>

namespace vex::test {

inline constexpr std::uint16_t kAsicBase = 0xE800;

inline std::string repeated(const std::string& text, int count)
{
    std::string result;
    while (count-- > 0)
        result += text;
    return result;
}

/// A packet with 0 for its random sequence number.
inline std::string unnumbered(std::string packet)
{
    return packet.replace(2, 2, 2, '\0');
}

/// 256 registers, each of which holds its own number.
inline std::string countingRegisters()
{
    std::string registers(256, '\0');
    std::iota(registers.begin(), registers.end(), '\0');
    return registers;
}

/// An element of a PCI summary.
inline std::string listedFunction(const char* vendor, const char* device, int function, const char* base,
                                  const char* baseName = "BAR0")
{
    return strprintf("<structure><property name='vendorID' value='%s'/><property name='deviceID' value='%s'/>"
                     "<property name='function' value='%d'/><property name='%s' value='%s'/></structure>",
                     vendor, device, function, baseName, base);
}

/// Stands for the machine's PCI functions where a test needs no configuration space.
inline void storePciSummary(const std::string& functions = listedFunction("1D6E", "5A01", 0, "0000E801"))
{
    theMachine().writeFile("pcisummary.xml", "<structure name='pciSummary'>" + functions + "</structure>");
}

/// Installs an SMBIOS table. Null leaves a structure out.
inline void identifyMachine(const char* boardProduct, const char* systemId = nullptr, const char* productName = nullptr)
{
    SmbiosTable table;
    if (productName)
        table.structures.push_back(SmbiosStructure(1, 0x08, 1).string(0x05, productName));
    const auto withText = [](SmbiosStructure structure, unsigned offset, const char* text) {
        return *text ? structure.string(offset, text) : structure;
    };
    if (boardProduct)
        table.structures.push_back(withText(SmbiosStructure(2, 0x08, 2), 0x05, boardProduct));
    if (systemId)
        table.structures.push_back(withText(SmbiosStructure(195, 0x05, 3), 0x04, systemId));
    table.install();
}

} // namespace vex::test
