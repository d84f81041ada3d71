// Memory arrays, their devices, errors and addresses: types 16 to 20 and 33.
#include "vm/lhw/SmbiosDecoders.h"

#include "vm/lhw/private/smbios/StructureWriter.h"

using namespace vex::smbios;

namespace {

constexpr std::uint16_t kUnknownWord = 0xFFFF;
constexpr std::uint32_t kUnknownDword = 0x8000'0000;
constexpr std::uint64_t kUnknownQword = 0x8000'0000'0000'0000;
constexpr std::uint16_t kSeeExtendedSize = 0x7FFF;

constexpr CodeText kArrayLocations[] = {
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "System Board or motherboard"},
    {0x04, "ISA add-on card"},
    {0x05, "EISA add-on card"},
    {0x06, "PCI add-on card"},
    {0x07, "MCA add-on card"},
    {0x08, "PCMCIA add-on card"},
    {0x09, "Proprietary add-on card"},
    {0x0A, "NuBus"},
    {0xA0, "PC-98/C20 add-on card"},
    {0xA1, "PC-98/C24 add-on card"},
    {0xA2, "PC-98/E add-on card"},
    {0xA3, "PC-98/Local Bus add-on card"},
};
constexpr Text kArrayUses[] = {
    "", "Other", "Unknown", "System Memory", "Video Memory", "Flash Memory", "Non-volatile RAM", "Cache Memory",
};
constexpr Text kErrorCorrections[] = {"",       "Other",          "Unknown",       "None",
                                      "Parity", "Single-bit ECC", "Multi-bit ECC", "CRC"};

constexpr CodeText kFormFactors[] = {
    {0x01, "Other"},  {0x02, "Unknown"}, {0x03, "SIMM"},         {0x04, "SIP"},
    {0x05, "Chip"},   {0x06, "DIP"},     {0x07, "ZIP"},          {0x08, "Proprietary Card"},
    {0x09, "DIMM"},   {0x0A, "TSOP"},    {0x0B, "Row of Chips"}, {0x0C, "RIMM"},
    {0x0D, "SODIMM"}, {0x0E, "SRIMM"},   {0x0F, "FB-DIMM"},
};
constexpr CodeText kMemoryTypes[] = {
    {0x01, "Other"}, {0x02, "Unknown"},  {0x03, "DRAM"},  {0x04, "EDRAM"},  {0x05, "VRAM"},   {0x06, "SRAM"},
    {0x07, "RAM"},   {0x08, "ROM"},      {0x09, "FLASH"}, {0x0A, "EEPROM"}, {0x0B, "FEPROM"}, {0x0C, "EPROM"},
    {0x0D, "CDRAM"}, {0x0E, "3DRAM"},    {0x0F, "SDRAM"}, {0x10, "SGRAM"},  {0x11, "RDRAM"},  {0x12, "DDR"},
    {0x13, "DDR2"},  {0x14, "DDR2-FBD"}, {0x18, "DDR3"},
};

constexpr CodeText kErrorTypes[] = {
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "OK"},
    {0x04, "Bad Read"},
    {0x05, "Parity Error"},
    {0x06, "Single-bit Error"},
    {0x07, "Double-bit Error"},
    {0x08, "Multi-bit Error"},
    {0x09, "Nibble Error"},
    {0x0A, "Checksum Error"},
    {0x0B, "CRC Error"},
    {0x0C, "Corrected Single-bit Error"},
    {0x0D, "Corrected Error"},
    {0x0E, "Uncorrectable Error"},
};
constexpr Text kErrorGranularities[] = {"", "Other", "Unknown", "Device Level", "Memory Partition Level"};
constexpr Text kErrorOperations[] = {"", "Other", "Unknown", "Read", "Write", "Partial Write"};

void writeCapacity(StructureWriter& out, const char* name, Text caption, std::uint32_t kilobytes)
{
    if (kilobytes == kUnknownDword)
        out.text(name, caption, Translate("Unknown"));
    else if (kilobytes < 1 << 10)
        out.text(name, caption, strprintf("%u KB", kilobytes), kilobytes);
    else if (kilobytes < 1 << 20)
        out.text(name, caption, strprintf("%u MB", kilobytes >> 10), kilobytes);
    else
        out.text(name, caption, strprintf("%u GB", kilobytes >> 20), kilobytes);
}

std::string widthText(std::uint16_t width)
{
    return unknownIf(width == kUnknownWord, std::to_string(width));
}

std::string deviceSizeText(vex::ByteView device)
{
    const std::uint16_t size = device.word(0x0C);
    if (size == 0)
        return Translate("Not Installed");
    if (size == kUnknownWord)
        return Translate("Unknown");

    const bool extended = size == kSeeExtendedSize && device.covers(0x1C, 4);
    const std::uint32_t amount = extended ? bits(device.dword(0x1C), 30, 0) : bits(size, 14, 0);
    return std::to_string(amount) + ' ' + Translate(bit(size, 15) ? "Kilobytes" : "Mbytes");
}

std::string locatorText(const std::string& locator)
{
    return unknownIf(locator.empty(), locator);
}

// All in which the two kinds of error structure differ.
struct ErrorLayout {
    std::uint8_t type;
    const char* const* name;
    Text caption;
    std::size_t addressSize;
};

constexpr ErrorLayout kErrorLayout32 = {18, &smbdef::memError32BitInfo, "32-Bit Memory Error Info", 4};
constexpr ErrorLayout kErrorLayout64 = {33, &smbdef::memError64BitInfo, "64-Bit Memory Error Info", 8};

std::string errorAddressText(vex::ByteView error, std::size_t offset, std::size_t size)
{
    if (size == 4)
        return unknownIf(error.dword(offset) == kUnknownDword, hexDigits(error.dword(offset), 8));
    return unknownIf(error.qword(offset) == kUnknownQword, hexDigits(error.qword(offset), 16));
}

void writeAddressRange(StructureWriter& out)
{
    out.hex32(smbdef::StartAddr, "Starting Address", out.dword(0x04));
    out.hex32(smbdef::EndAddr, "Ending Address", out.dword(0x08));
}

} // namespace

void PrintMemArrayInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 16, smbdef::memArray, "Physical Memory Array");
    out.choice(smbdef::location, "Location", kArrayLocations, out.byte(0x04));
    out.choice(smbdef::use, "Use", kArrayUses, out.byte(0x05));
    out.choice(smbdef::memoryErrorCorrection, "Memory Error Correction", kErrorCorrections, out.byte(0x06));
    writeCapacity(out, smbdef::maxCapacity, "Maximum Capacity", out.dword(0x07));
    out.hex16(smbdef::memoryErrorInfoHandle, "Memory Error Information Handle", out.word(0x0B));
    out.decimal(smbdef::numberOfMemoryDevices, "Number of Memory Devices", out.word(0x0D));
    out.appendTo(parent);
}

void PrintMemInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 17, "MEMDEVICE", "Memory Device");
    out.element().SetAttribute(smbdef::arrayHandle, formatHex16(out.word(0x04)));
    out.hex16(smbdef::memoryErrorInfoHandle, "Memory Error Information Handle", out.word(0x06));
    out.text(smbdef::totalWidth, "Total Width", widthText(out.word(0x08)), out.word(0x08));
    out.text(smbdef::dataWidth, "Data Width", widthText(out.word(0x0A)), out.word(0x0A));
    out.text(smbdef::size, "Size", deviceSizeText(out), formatHex16(out.word(0x0C)));
    out.choice(smbdef::formFactor, "Form Factor", kFormFactors, out.byte(0x0E));
    out.decimal(smbdef::deviceSet, "Device Set", out.byte(0x0F));
    out.text(smbdef::deviceLocator, "Device Locator", locatorText(out.stringAt(0x10)));
    out.text(smbdef::bankLocator, "Bank Locator", locatorText(out.stringAt(0x11)));
    out.choice(smbdef::memoryType, "Memory Type", kMemoryTypes, out.byte(0x12));
    out.decimal(smbdef::typeDetail, "Type Detail", out.word(0x13));
    if (out.size() > 0x15) {
        out.text(smbdef::speed, "Speed", strprintf("%d MHz", out.word(0x15)), out.word(0x15));
        out.string(smbdef::manufacturer, "Manufacturer", 0x17);
        out.string(smbdef::serialNumber, "Serial Number", 0x18);
        out.string(smbdef::assetTagNumber, "Asset Tag Number", 0x19);
        out.string(smbdef::partNumber, "Part Number", 0x1A);
    }
    out.appendTo(parent);
}

void PrintMemErrInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    const ErrorLayout& layout = structure[0] == kErrorLayout64.type ? kErrorLayout64 : kErrorLayout32;
    const std::size_t width = layout.addressSize;

    StructureWriter out(structure, strings, layout.type, *layout.name, layout.caption);
    const std::uint32_t syndrome = out.dword(0x07);
    const std::uint32_t resolution = out.dword(0x0B + 2 * width);
    out.choice(smbdef::errorType, "Error Type", kErrorTypes, out.byte(0x04));
    out.choice(smbdef::errorGranularity, "Error Granularity", kErrorGranularities, out.byte(0x05));
    out.choice(smbdef::errorOperation, "Error Operation", kErrorOperations, out.byte(0x06));
    out.text(smbdef::vendorECCSyndrome, "Vendor ECC Syndrome", unknownIf(syndrome == 0, formatHex64(syndrome)));
    out.text(smbdef::memArrayErrAddress, "Memory Array Error Address", errorAddressText(out, 0x0B, width));
    out.text(smbdef::devErrorAddress, "Device Error Address", errorAddressText(out, 0x0B + width, width));
    out.text(smbdef::errorResolution, "Error Resolution",
             unknownIf(resolution == kUnknownDword, formatHex32(resolution)));
    out.appendTo(parent);
}

void Print19MemoryArrayMappedAddress(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 19, smbdef::MemArrayMapAddr, "Memory Array Mapped Address");
    writeAddressRange(out);
    out.hex16(smbdef::MemArrayHandle, "Memory Array Handle", out.word(0x0C));
    out.decimal(smbdef::PartitionWidth, "Partition Width", out.byte(0x0E),
                "Identifies the number of Memory Devices that form a single row of memory for the address partition "
                "defined by this structure.");
    out.appendTo(parent);
}

void Print20MemoryDeviceMappedAddress(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 20, smbdef::MemDeviceMapAddr, "Memory Device Mapped Address");
    writeAddressRange(out);
    out.hex16(smbdef::MemDeviceHandle, "Memory Device Handle", out.word(0x0C));
    out.hex16(smbdef::MemArrayHandle, "Memory Array Handle", out.word(0x0E));
    out.decimal(smbdef::PartitionRowPosition, "Partition Row Position", out.byte(0x10),
                "Identifies the position of the referenced Memory Device in a row of the address partition.");
    out.decimal(smbdef::InterleavePosition, "Interleave Position", out.byte(0x11),
                "The position of the referenced Memory Device in an interleave.");
    out.decimal(smbdef::InterleaveDataDepth, "Interleave Data Depth", out.byte(0x12),
                "The maximum number of consecutive rows from the referenced Memory Device that are accessed in a "
                "single interleaved transfer.");
    out.appendTo(parent);
}
