// OEM structures about memory: types 200, 202, 206 and 208.
#include "vm/lhw/SmbiosDecoders.h"

#include "vm/lhw/private/smbios/StructureWriter.h"

using namespace vex::smbios;

namespace {

constexpr Text kDimmStatuses[] = {
    "No Information Available", "Not In Use",          "RAID Parity Memory",    "Hot Add In Progress",
    "Hot Upgrade In Progress",  "Online Spare Memory", "Mirrored Spare Memory",
};

} // namespace

void PrintType200ServiceRequiredDimmSpdInformation(unsigned char* structure, std::string* strings, int,
                                                   XmlObject& parent)
{
    constexpr std::size_t kFirstEntry = 0x06;
    constexpr std::size_t kEntrySize = 2;

    StructureWriter out(structure, strings, 200, smbdef::ServiceRequiredDimSpdInformation,
                        "Service Required DIMM SPD Information");
    const std::size_t count = out.slice(kFirstEntry).size() / kEntrySize;
    if (count == 0)
        return;
    out.decimal(smbdef::NumberOfSPDBytes, "Number of SPD Entries", count);
    for (std::size_t entry = kFirstEntry; out.covers(entry, kEntrySize); entry += kEntrySize) {
        out.decimal(smbdef::SpdByteOffset, "SPD Byte Offset", out.byte(entry));
        // This is the byte's value, but translation catalogs match on the caption.
        out.decimal(smbdef::SpdByteData, "SPD Data Offset", out.byte(entry + 1));
    }
    out.appendTo(parent);
}

void PrintType202VantorMemoryLocation(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 202, smbdef::VantorMemoryLocation, "Memory Location");
    const std::uint8_t slot = out.byte(0x06);
    out.decimal(smbdef::VantorMemoryLocationHandle, "Memory Location Handle", out.word(0x02));
    out.decimal(smbdef::VantorMemoryLocationType17Handle, "Memory Location Type 17 Handle", out.word(0x04));
    out.text(smbdef::VantorMemoryLocationPhysicalSlotDesignator, "Memory Physical Location",
             slot == 0xFF ? Translate("System Board") : std::to_string(slot));
    out.decimal(smbdef::VantorMemoryLocationPhysicalSocketDesignator, "Memory DIMM Socket Number", out.byte(0x07));
    out.appendTo(parent);
}

void PrintType206VantorMemoryHotplugExtensions(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 206, smbdef::VantorHotPlugMemoryExtensions206,
                        "Vantor Hot Plug Memory Extensions");
    out.choice(smbdef::DIMMstatus, "DIMM Status", kDimmStatuses, out.byte(0x06));
    out.appendTo(parent);
}

void PrintType208ddrDualChannelMemoryInformation(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 208, smbdef::ddrDualChannelMemory, "Dual Channel Memory Mode Enabled");
    out.decimal(smbdef::ddrDualChannelMemory, "Dual Channel Memory Mode Enabled", out.byte(0x04));
    out.appendTo(parent);
}
