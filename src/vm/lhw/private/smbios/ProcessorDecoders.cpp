// Processors and their caches: types 4 and 7.
#include "vm/lhw/SmbiosDecoders.h"

#include "vm/lhw/private/smbios/StructureWriter.h"

#include <bit>
#include <cstring>

using namespace vex::smbios;

namespace {

constexpr std::uint16_t kNoCache = 0xFFFF;

constexpr CodeText kFamilies[] = {
    {0x02, "Unknown"},
    {0x03, verbatim("8086")},
    {0x04, verbatim("80286")},
    {0x05, verbatim("Intel386")},
    {0x06, verbatim("Intel486")},
    {0x07, verbatim("8087")},
    {0x08, verbatim("80287")},
    {0x09, verbatim("80387")},
    {0x0A, verbatim("80487")},
    {0x0B, verbatim("Pentium")},
    {0x0C, verbatim("Pentium Pro")},
    {0x0D, verbatim("Pentium II")},
    {0x0E, verbatim("Pentium/MMX")},
    {0x0F, verbatim("Celeron")},
    {0x10, verbatim("Pentium II Xeon")},
    {0x11, verbatim("Pentium III")},
    {0x12, verbatim("M1")},
    {0x13, verbatim("M2")},
    {0x1D, verbatim("AMD Athlon")},
    {0x82, verbatim("Itanium")},
    {0x83, verbatim("AMD Athlon 64")},
    {0x84, verbatim("AMD Opteron")},
    {0x85, verbatim("AMD Sempron")},
    {0x86, verbatim("AMD Turion 64 Mobile Technology")},
    {0x87, verbatim("Dual-Core AMD Opteron Processor Family")},
    {0x88, verbatim("AMD Athlon 64 X2 Dual-Core Processor Family")},
    {0xAA, verbatim("Quad-Core Intel(R) Xeon(R)")},
    {0xB0, verbatim("Pentium III Xeon")},
    {0xB1, verbatim("Pentium III SpeedStep")},
    {0xB2, verbatim("Pentium 4")},
    {0xB3, verbatim("Intel Xeon")},
    {0xB5, verbatim("Intel Xeon MP")},
    {0xB6, verbatim("AMD Athlon XP")},
    {0xB7, verbatim("AMD Athlon MP")},
    {0xB8, verbatim("Itanium 2")},
    {0xB9, verbatim("Pentium M")},
    {0xBA, verbatim("Celeron D")},
    {0xBB, verbatim("Pentium D")},
    {0xBC, verbatim("Pentium Processor Extreme Edition")},
};

// By bit number.
constexpr const char* kFixedVoltages[] = {"5 V", "3.3 V", "2.9 V"};
constexpr Text kSramTypes[] = {"Other",          "Unknown",     "Non-Burst",   "Burst",
                               "Pipeline Burst", "Synchronous", "Asynchronous"};

constexpr Text kOperationalModes[] = {"Write Through", "Write Back", "Varies with Memory Address", "Unknown"};
constexpr Text kEnableStates[] = {"Disabled", "Enabled"};
constexpr Text kCacheLocations[] = {"Internal", "External", "Other", "Unknown"};
constexpr Text kSocketStates[] = {"Not Socketed", "Socketed"};
constexpr Text kErrorCorrections[] = {"", "Other", "Unknown", "None", "Parity", "Single-bit ECC", "Double-bit ECC"};
constexpr Text kCacheTypes[] = {"", "Other", "Unknown", "Instruction", "Data", "Unified"};
constexpr Text kAssociativities[] = {
    "",
    "Other",
    "Unknown",
    "Direct Mapped",
    "2-way Set Associative",
    "4-way Set Associative",
    "Fully Associative",
    "8-way Set Associative",
    "16-way Set Associative",
};

std::string voltageText(std::uint8_t field)
{
    if (bit(field, 7)) {
        const unsigned tenths = bits(field, 6, 0);
        return strprintf("%u.%u V", tenths / 10, tenths % 10);
    }
    if (field == 0 || bits(field, 6, 3) != 0)
        return Translate("Unknown");
    return std::has_single_bit(field) ? kFixedVoltages[std::countr_zero(field)] : Translate("Configurable Voltage");
}

std::string clockText(std::uint16_t megahertz)
{
    return unknownIf(megahertz == 0, strprintf("%d MHz", megahertz));
}

void writeCacheHandle(StructureWriter& out, const char* name, Text caption, std::size_t offset)
{
    if (out.word(offset) != kNoCache)
        out.hex16(name, caption, out.word(offset));
}

unsigned cacheKilobytes(std::uint16_t field)
{
    return bits(field, 14, 0) * (bit(field, 15) ? 64 : 1);
}

// Stored reports have megabytes of 1000 KB, rounded in single precision.
std::string cacheSizeText(std::uint16_t field)
{
    auto size = static_cast<float>(cacheKilobytes(field));
    char unit = 'K';
    if (size > 1000) {
        size /= 1000;
        unit = 'M';
    }
    return strprintf("%.*f%cB", size < 2 ? 1 : 0, size, unit);
}

std::string installedSizeText(std::uint16_t field)
{
    return field == 0 ? Translate("Not Installed") : cacheSizeText(field);
}

std::string cacheSpeedText(std::uint8_t nanoseconds)
{
    return unknownIf(nanoseconds == 0, std::to_string(nanoseconds) + ' ' + Translate("nanoseconds"));
}

} // namespace

std::string ProcessorFamily(unsigned char family)
{
    const std::string name = CodeList(kFamilies).find(family).value_or("");
    return name.empty() ? Translate("Other") + strprintf(" (%02Xh)", family) : name;
}

void PrintProcessorInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 4, smbdef::procInfo, "Processor Information");
    out.string(smbdef::socket, "Socket", 0x04);
    out.text(smbdef::family, "Family", ProcessorFamily(out.byte(0x06)));
    out.string(smbdef::manufacturer, "Manufacturer", 0x07);
    out.string(smbdef::processorVersion, "Processor Version", 0x10);
    out.text(smbdef::cpuvoltage, "Voltage", voltageText(out.byte(0x11)));
    out.text(smbdef::externalClock, "External Clock", clockText(out.word(0x12)));
    out.text(smbdef::maximumSpeed, "Maximum Speed", clockText(out.word(0x14)));
    out.text(smbdef::currentSpeed, "Current Speed", clockText(out.word(0x16)));
    out.text(smbdef::socketPopulated, "Socket Populated", bit(out.byte(0x18), 6) ? xmldef::strTrue : "false");
    out.text(smbdef::cpuidStdLv1eax, verbatim(smbdef::cpuidStdLv1eax), hexDigits(out.dword(0x08), 8));
    out.text(smbdef::cpuidStdLv1edx, verbatim(smbdef::cpuidStdLv1edx), hexDigits(out.dword(0x0C), 8));
    if (out.size() >= 0x20) {
        writeCacheHandle(out, smbdef::l1cache, "L1 Cache Handle", 0x1A);
        writeCacheHandle(out, smbdef::l2cache, "L2 Cache Handle", 0x1C);
        writeCacheHandle(out, smbdef::l3cache, "L3 Cache Handle", 0x1E);
    }
    if (out.size() > 0x22) {
        out.string(smbdef::cpuSerialNumber, "Processor Serial Number", 0x20);
        out.string(smbdef::cpuAssetTag, "Process Asset Tag", 0x21); // Catalogs match on this spelling.
        out.string(smbdef::cpuPartNumber, "Processor Part Number", 0x22);
    }
    if (out.size() > 0x23 && versionAtLeast(2, 5)) {
        out.decimal(smbdef::cpuCoreCount, "Processor Core Count", out.byte(0x23));
        out.decimal(smbdef::cpuCoreEnabled, "Processor Core Enabled", out.byte(0x24));
        out.decimal(smbdef::cpuThreadCount, "Processor Thread Count", out.byte(0x25));
        out.flag(smbdef::cpu64BitEnabled, "Processor Characteristics", bit(out.word(0x26), 2));
    }
    out.appendTo(parent);
}

char* ConvertCacheSizeToString(unsigned char low, unsigned char high, char* buffer)
{
    return std::strcpy(buffer, cacheSizeText(high << 8 | low).c_str());
}

std::string ConvertSRAMToString(unsigned char low, unsigned char)
{
    return namesOfBits(translateAll(kSramTypes), low, " ");
}

void PrintCache7Info(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 7, smbdef::cacheInfo, "Cache Information");
    const std::uint16_t configuration = out.word(0x05);
    const std::uint16_t installed = out.word(0x09);
    out.text(smbdef::cpu2cachecrossreference, "Cache Handle", hexDigits(out.word(0x02), 1));
    out.string(smbdef::socketDesignation, "Socket Designation", 0x04);
    out.choice(smbdef::opMode, "Operational Mode", kOperationalModes, bits(configuration, 9, 8));
    out.choice(smbdef::enableBit, "Enable Bit", kEnableStates, bit(configuration, 7));
    out.choice(smbdef::location, "Location", kCacheLocations, bits(configuration, 6, 5));
    out.choice(smbdef::socketed, "Socketed", kSocketStates, bit(configuration, 3));
    out.text(smbdef::cacheLevel, "Cache Level", strprintf("L%u", bits(configuration, 2, 0) + 1));
    out.text(smbdef::maxCacheSize, "Maximum Cache Size", cacheSizeText(out.word(0x07)));
    out.text(smbdef::installedCacheSize, "Installed Cache Size", installedSizeText(installed),
             cacheKilobytes(installed));
    out.text(smbdef::supportedSRAM, "Supported SRAM", ConvertSRAMToString(out.byte(0x0B), out.byte(0x0C)));
    out.text(smbdef::currentSRAM, "Current SRAM", ConvertSRAMToString(out.byte(0x0D), out.byte(0x0E)));
    if (out.size() > 0x12) {
        out.text(smbdef::cacheSpeed, "Cache Speed", cacheSpeedText(out.byte(0x0F)));
        out.choice(smbdef::errorCType, "Error Correction Type", kErrorCorrections, out.byte(0x10));
        out.choice(smbdef::sysCacheType, "System Cache Type", kCacheTypes, out.byte(0x11));
        out.choice(smbdef::cacheAssociativity, "Associativity", kAssociativities, out.byte(0x12));
    }
    out.appendTo(parent);
}
