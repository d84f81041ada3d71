// Where the firmware keeps its event log, and what it logs there: type 15.
#include "vm/lhw/SmbiosDecoders.h"

#include "vm/lhw/private/smbios/StructureWriter.h"

using namespace vex::smbios;

namespace {

constexpr Text kLogTypes[] = {
    "",
    "Single-bit ECC Memory Error",
    "Multi-bit ECC Memory Error",
    "Parity Memory Error",
    "Bus Time-out",
    "I/O Channel Check",
    "Software NMI",
    "POST Memory Resize",
    "POST Error",
    "PCI Parity Error",
    "PCI System Error",
    "CPU Failure",
    "EISA FailSafe Timer Time-out",
    "Correctable Memory Log Disabled",
    "Logging Disabled For Specific Event Type",
    "",
    "System Limit Exceeded, e.g. Voltage or Temperature",
    "Asynchronous Hardware Timer Expired",
    "System Configuration Info",
    "Hard-disk Info",
    "System Reconfigured",
    "Uncorrectable CPU-complex Error",
    "Log Area Reset/Cleared",
    "System Boot",
};

std::string logTypeText(std::uint8_t code)
{
    if (const auto text = CodeList(kLogTypes).find(code))
        return *text;
    if (code == 0xFF)
        return Translate("End of Log");
    return Translate(code < 0x80 ? "Unused Type" : "OEM Type");
}

void writeDescriptors(StructureWriter& out)
{
    const std::size_t count = out.byte(0x15);
    const std::size_t stride = out.byte(0x16);
    // Two bytes of a descriptor are read even when the firmware declares it shorter.
    const std::size_t extent = std::max<std::size_t>(stride, 2);
    for (std::size_t i = 0, entry = 0x17; i < count && out.covers(entry, extent); ++i, entry += stride) {
        out.text(smbdef::logType, "Log Type", logTypeText(out.byte(entry)), out.byte(entry));
        out.hex16(smbdef::logDataFormatType, "Log Variable Data Format Type", out.byte(entry + 1));
    }
}

} // namespace

void PrintSystemEventLog(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 15, smbdef::systemEventLog, "System Event Log");
    out.hex16(smbdef::logAreaLength, "Log Area Length", out.word(0x04));
    out.hex16(smbdef::logHdrStartOffset, "Log Header Start Offset", out.word(0x06));
    out.hex16(smbdef::logDataStartOffset, "Log Data Start Offset", out.word(0x08));
    out.hex16(smbdef::logAccessMethod, "Log Access Method", out.byte(0x0A));
    out.hex16(smbdef::logStatus, "Log Status", out.byte(0x0B));
    out.hex32(smbdef::logChangeToken, "Log Change Token", out.dword(0x0C));
    out.hex32(smbdef::logAccessMethodAddr, "Log Access Method Address", out.dword(0x10));
    out.hex16(smbdef::logHdrFormat, "Log Header Format", out.byte(0x14));
    writeDescriptors(out);
    out.appendTo(parent);
}
