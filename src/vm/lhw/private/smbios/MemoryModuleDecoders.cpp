// Memory as SMBIOS 2.0 described it: types 5 and 6, which types 16 and 17 have replaced.
#include "vm/lhw/SmbiosDecoders.h"

#include "vm/lhw/Smbios.h"
#include "vm/lhw/private/smbios/StructureWriter.h"

#include <bit>

using namespace vex::smbios;

namespace {

constexpr Text kErrorDetections[] = {
    "", "Other", "Unknown", "None", "8-bit Parity", "32-bit ECC", "64-bit ECC", "128-bit ECC", "CRC",
};
constexpr Text kInterleaves[] = {
    "",
    "Other",
    "Unknown",
    "One Way Interleave",
    "Two Way Interleave",
    "Four Way Interleave",
    "Eight Way Interleave",
    "Sixteen Way Interleave",
};

// By bit number.
constexpr Text kErrorCorrections[] = {
    "Other", "Unknown", "None", "Single Bit Error Correcting", "Double Bit Error Correcting", "Error Scrubbing",
};
constexpr Text kErrorStatuses[] = {
    "Uncorrectable Errors Received",
    "Correctable Errors Received",
    "Obtain Errors From Event Log",
};
constexpr Text kMemoryTypes[] = {
    "Other", "Unknown", "Standard", "Fast Page Mode", "EDO", "Parity", "ECC", "SIMM", "DIMM", "Burst EDO", "SDRAM",
};
constexpr Text kMemorySpeeds[] = {"Other", "Unknown", "70ns", "60ns", "50ns"};
constexpr Text kVoltages[] = {"5V", "3.3V", "2.9V"};

// These two keep the language of their first use.

const std::vector<std::string>& MemoryTypeCaptions()
{
    static const std::vector<std::string> captions = translateAll(kMemoryTypes);
    return captions;
}

const std::vector<std::string>& MemorySpeedCaptions()
{
    static const std::vector<std::string> captions = translateAll(kMemorySpeeds);
    return captions;
}

// In these structures a field that is 0 has no property.

void writeBits(StructureWriter& out, const char* name, Text caption, std::span<const std::string> names, unsigned field)
{
    if (field != 0)
        out.text(name, caption, namesOfBits(names, field), field);
}

void writeLowestBit(StructureWriter& out, const char* name, Text caption, CodeList names, unsigned field)
{
    if (field != 0)
        out.text(name, caption, names.textOf(std::countr_zero(field)), field);
}

} // namespace

void InitMemoryTypeCaptionLists()
{
    MemoryTypeCaptions();
    MemorySpeedCaptions();
}

std::string CalcMB(unsigned char exponent)
{
    if (exponent == 0 || exponent > 30)
        return Translate("Unknown");
    return exponent < 10 ? strprintf("%dMB", 1 << exponent) : strprintf("%dGB", 1 << (exponent - 10));
}

std::string MemorySize(unsigned char sizeByte)
{
    switch (const std::uint8_t exponent = bits(sizeByte, 6, 0)) {
    case 0x7D:
        return "Not determinable";
    case 0x7E:
        return "Installed but not enabled";
    case 0x7F:
        return "Not installed";
    default:
        return std::string(bit(sizeByte, 7) ? "double" : "single") + "-bank connection, Size Value " + CalcMB(exponent);
    }
}

void PrintMemoryControllerInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    if (SmbiosMinorVersion != 0)
        return;
    InitMemoryTypeCaptionLists();

    StructureWriter out(structure, strings, 5, smbdef::memCtrlrInfo, "Memory Controller Information");
    const std::uint8_t slots = out.byte(0x0E);
    out.choice(smbdef::errDetectingMethod, "Error Detecting Method", kErrorDetections, out.byte(0x04));
    writeLowestBit(out, smbdef::errCorrectingCapability, "Error Correcting Capability", kErrorCorrections,
                   out.byte(0x05));
    out.choice(smbdef::interleaveSupport, "Interleave Support", kInterleaves, out.byte(0x06));
    out.choice(smbdef::interleaveCurrent, "Current Interleave", kInterleaves, out.byte(0x07));
    // Catalogs match on this spelling.
    out.text(smbdef::maxMemoryModuleSize, "Maximul Memory Module Size", CalcMB(out.byte(0x08)));
    writeBits(out, smbdef::supportedSpeeds, "Supported Speeds", MemorySpeedCaptions(), out.word(0x09));
    writeBits(out, smbdef::supportedMemTypes, "Supported Memory Types", MemoryTypeCaptions(), out.word(0x0B));
    writeBits(out, smbdef::memModuleVolts, "Memory Module Voltage", translateAll(kVoltages), out.byte(0x0D));
    out.hex16(smbdef::numAssociatedMemorySlots, "Number of Associated Memory Slots", slots);
    writeBits(out, smbdef::enabledErrCorrectingCapabilities, "Enabled Error Correcting Capabilities",
              translateAll(kErrorCorrections), out.byte(0x0F + 2 * slots));
    out.appendTo(parent);
}

void PrintMemoryModuleInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    if (SmbiosMinorVersion != 0)
        return;
    InitMemoryTypeCaptionLists();

    StructureWriter out(structure, strings, 6, smbdef::memModuleInfo, "Memory Module Information");
    out.string(smbdef::socketDesignation, "Socket Designation", 0x04);
    out.hex16(smbdef::bankConnections, "Bank (RAS#) Connections", out.byte(0x05));
    if (const std::uint8_t speed = out.byte(0x06))
        out.text(smbdef::currentMemSpeed, "Current Memory Speed", strprintf("%dns", speed), speed);
    writeBits(out, smbdef::currentMemType, "Current Memory Type", MemoryTypeCaptions(), out.word(0x07));
    out.text(smbdef::installedMemSize, "Installed Memory Size", MemorySize(out.byte(0x09)));
    out.text(smbdef::enabledMemSize, "Enabled Memory Size", MemorySize(out.byte(0x0A)));
    writeLowestBit(out, smbdef::errStatus, "Error Status", kErrorStatuses, out.byte(0x0B));
    out.appendTo(parent);
}
