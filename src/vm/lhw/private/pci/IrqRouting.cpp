/*
 * Finds physical slot numbers by asking an external program first and searching the "$PIR" table
 * in firmware memory second. Both the IRT class and the exported C-style function go through
 * findPhysicalSlot, so they give the same answers. Nothing is kept between lookups: each one runs
 * the program again and, if that gives no slot, maps the firmware area anew.
 */
#include "vm/lhw/private/pci/IrqRouting.h"

#include "core/DebugOutput.h"
#include "machine/Hardware.h"
#include "machine/Machine.h"
#include "vm/lhw/PciSlots.h"
#include "vm/lhw/private/smbios/FirmwareArea.h"

#include <cerrno>
#include <fcntl.h>

namespace vex {
namespace {

constexpr const char* kSlotProgram = "./pcislotnumber";
// The program answers through its exit status. One that ends with -1 yields 255, which is above
// this bound and so counts as no answer.
constexpr int kHighestSlotStatus = 127;

constexpr std::size_t kTableAlignment = 16;
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kEntrySize = 16;

// From the last signature to the end of the area; empty without one.
ByteView findLastTable(ByteView area)
{
    ByteView table;
    // The signature is looked for only at multiples of 16 bytes from the start of the area.
    for (std::size_t offset = 0; offset < area.size(); offset += kTableAlignment) {
        if (area.slice(offset).characters().starts_with("$PIR")) {
            dbgprintf("getPCIPhysSlotByPir: found irt table\n");
            table = area.slice(offset);
        }
    }
    return table;
}

std::optional<std::uint8_t> getPCIPhysSlotByPir(PciAddress address)
{
    const FileDescriptor memory = machine::openDevice("/dev/mem", O_RDONLY);
    if (!memory) {
        dbgprintf("getPCIPhysSlotByPir: error opening /dev/mem:\n");
        return std::nullopt;
    }

    const machine::Mapping area = machine::mapDevice(memory, smbios::kFirmwareAreaStart, smbios::kFirmwareAreaSize);
    if (!area) {
        dbgprintf("getPCIPhysSlotByPir: mmap failed with errno: %d\n", errno);
        return std::nullopt;
    }
    // The view points into the mapping, so the search has to finish before the mapping goes out of
    // scope.
    return findSlotInRoutingTable(ByteView(area.get(), smbios::kFirmwareAreaSize), address);
}

std::optional<std::uint8_t> askSlotProgram(PciAddress address)
{
    dbgprintf("calling %s %d %d %d\n", kSlotProgram, address.bus, address.device, address.function);
    const std::optional<machine::ProgramResult> result = machine::runProgram(
        {kSlotProgram, std::to_string(address.bus), std::to_string(address.device), std::to_string(address.function)},
        machine::ProgramOutput::Inherited);

    // A program that did not run and one that left no exit status are both treated as -1.
    const int exitStatus = result ? result->exitStatus.value_or(-1) : -1;
    // Logged in the form of a wait status, with the exit code in the second byte: 3 appears as
    // 768.
    dbgprintf("callStatus: %d\n", exitStatus < 0 ? -1 : exitStatus << 8);
    dbgprintf("exitCode: %d\n", static_cast<signed char>(exitStatus));
    if (exitStatus < 0 || exitStatus > kHighestSlotStatus)
        return std::nullopt;
    return exitStatus;
}

std::optional<std::uint8_t> findPhysicalSlot(PciAddress address)
{
    const std::optional<std::uint8_t> slot = askSlotProgram(address);
    // Tests whether there is an answer, not its value: a slot 0 from the program also keeps the
    // table from being searched.
    return slot ? slot : getPCIPhysSlotByPir(address);
}

} // namespace

std::optional<std::uint8_t> findSlotInRoutingTable(ByteView firmwareArea, PciAddress address)
{
    const ByteView table = findLastTable(firmwareArea);
    if (table.empty())
        return std::nullopt;
    // The word at offset 6 is the size of the table with its header: 112 bytes leave 80, or five
    // entries. Raising it to the header size first keeps a smaller value from wrapping round to a
    // huge unsigned number.
    const std::size_t entriesSize = std::max<std::size_t>(table.word(6), kHeaderSize) - kHeaderSize;
    dbgprintf("numberOfEntries: %zu\n", entriesSize / kEntrySize);

    std::optional<std::uint8_t> found;
    const ByteView entries = table.slice(kHeaderSize, entriesSize);
    for (std::size_t offset = 0; entries.covers(offset, kEntrySize); offset += kEntrySize) {
        const std::uint8_t bus = entries.byte(offset);
        // One byte holds the device in its upper five bits and the function in its lower three:
        // 0xFA is device 31, function 2.
        const std::uint8_t device = entries.byte(offset + 1) >> 3;
        const std::uint8_t function = entries.byte(offset + 1) & 7;
        const std::uint8_t slot = entries.byte(offset + 14);
        dbgprintf("%x:%x - %d\n", bus, device, slot);
        if (address == PciAddress{bus, device, function})
            found = slot;
    }
    return found;
}

std::optional<std::uint8_t> IRT::GetSlotNumberByAddress(PciAddress address, const BridgeTable&) const
{
    return findPhysicalSlot(address);
}

} // namespace vex

int hwxGetPCIPhysSlot(char bus, char device, char function)
{
    const std::optional<std::uint8_t> slot = vex::findPhysicalSlot(
        {static_cast<std::uint8_t>(bus), static_cast<std::uint8_t>(device), static_cast<std::uint8_t>(function)});
    // Slot 0 is a possible answer, so a missing one is reported as -1.
    return slot ? *slot : -1;
}
