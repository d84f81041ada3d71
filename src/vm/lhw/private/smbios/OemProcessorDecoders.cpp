// OEM structures about processors: types 197, 199, 211, 215, 217 and 220.
#include "vm/lhw/SmbiosDecoders.h"

#include "vm/lhw/private/smbios/StructureWriter.h"

using namespace vex::smbios;

namespace {

constexpr Text kProcessorRoles[] = {"Application Processor", "Bootstrap Processor"};

std::string designatorText(std::uint8_t number)
{
    return number == 0xFF ? Translate("Not Used") : std::to_string(number);
}

} // namespace

void PrintType197VantorProcessorInformation(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 197, smbdef::VantorProcessorInformation, "Processor Information");
    out.hex16(smbdef::VantorProcessorInformationHandle, "Processor Information Handle", out.word(0x02));
    out.hex16(smbdef::VantorProcessorInformationType4Handle, "Processor Information Type 4 Handle", out.word(0x04));
    out.decimal(smbdef::VantorProcessorAPICId, "Processor Information APIC ID", out.byte(0x06));
    out.choice(smbdef::VantorProcessorOEMStatus, "Processor Information OEM Status", kProcessorRoles, out.byte(0x07));
    out.text(smbdef::VantorProcessorPhysicalSlotDesignator, "Processor Information Physical Slot Designator",
             designatorText(out.byte(0x08)));
    out.text(smbdef::VantorProcessorPhysicalSocketDesignator, "Processor Information Physical Socket Designator",
             designatorText(out.byte(0x09)));
    out.appendTo(parent);
}

void PrintType199CPUMicrocodePatchSupport(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    constexpr std::size_t kEntrySize = 12;

    StructureWriter out(structure, strings, 199, smbdef::CPUMicrocodePatchSupport, "CPU Microcode Patch Support");
    // A last entry counts even when it lacks two bytes.
    const std::size_t count = out.slice(2).size() / kEntrySize;
    out.decimal(smbdef::NumberOfPatches, "Number of Patches", count);
    for (std::size_t i = 0, entry = 0x04; i < count; ++i, entry += kEntrySize) {
        out.hex32(smbdef::PatchID, "Patch ID", out.dword(entry));
        out.hex32(smbdef::PatchDate, "Patch Date", out.dword(entry + 4));
        out.hex32(smbdef::PatchCPUID, "Patch CPUID", out.dword(entry + 8));
    }
    out.appendTo(parent);
}

void PrintType211ProcessorTControlInformation(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    constexpr Text kCaption = "Processor TControl Value";

    StructureWriter out(structure, strings, 211, smbdef::ProcessorTcontrolInfo211, "Processor TControl Information");
    const std::uint8_t value = out.byte(0x06);
    if (value == 0)
        out.text(smbdef::tcontrolvalue, kCaption, Translate("No Information Available"), value);
    else
        out.decimal(smbdef::tcontrolvalue, kCaption, value);
    out.appendTo(parent);
}

void PrintType215ZQXShaftReplacementInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 215, smbdef::zqShaftReplacementInfo215, "Shaft Replacement Information");
    out.decimal(smbdef::ECCWarrantyThresholdCount, "ECC Warranty Threshold for Errors in L1/L2 cache per hr.",
                out.byte(0x05));
    out.appendTo(parent);
}

void PrintType217ZQXPreocessorDiodeOffset(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    constexpr std::size_t kEntrySize = 2;

    StructureWriter out(structure, strings, 217, smbdef::ZQXProcessorDiodeOffset217, "ZQX Processor Diode");
    for (std::size_t processor = 1, entry = 0x04; out.covers(entry, kEntrySize); ++processor, entry += kEntrySize) {
        const std::uint8_t offset = out.byte(entry + 1);
        const unsigned magnitude = bits(offset, 5, 0);
        if (magnitude == 0)
            continue;
        out.decimal(smbdef::ProcessorNumDiode, "Processor Number", processor);
        out.decimal(smbdef::diodeoffset, bit(offset, 7) ? "Subtract Diode Offset Value" : "Add Diode Offset Value",
                    magnitude);
    }
    out.appendTo(parent);
}

void PrintType220SMBIOSLogicalProcessorMapping(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    constexpr std::size_t kEntrySize = 5;

    StructureWriter out(structure, strings, 220, smbdef::ZQXSMBIOSLogicalProcessorMapping220,
                        "SMBIOS Logical Processor Mapping");
    const std::size_t count = out.byte(0x04);
    out.decimal(smbdef::SMBIOS220numberoflogicalprocessors, "Number of Logical Processors", count);
    for (std::size_t i = 0, entry = 0x05; i < count && out.covers(entry, kEntrySize); ++i, entry += kEntrySize) {
        out.decimal(smbdef::SMBIOS220apicid, "APIC ID", out.byte(entry));
        out.hex16(smbdef::SMBIOS220_197handle, "Type 197 Handle", out.word(entry + 1));
        out.decimal(smbdef::SMBIOS220core, "Logical Core Number", out.byte(entry + 3));
        out.decimal(smbdef::SMBIOS220thread, "Logical Thread Number", out.byte(entry + 4));
    }
    out.appendTo(parent);
}
