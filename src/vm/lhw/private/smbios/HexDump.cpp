// Structures of a type that has no decoder.
#include "vm/lhw/SmbiosDecoders.h"

#include "vm/lhw/SmbiosWriters.h"
#include "vm/lhw/private/smbios/StructureWriter.h"

using namespace vex;
using namespace vex::smbios;

namespace {

constexpr std::size_t kBytesPerLine = 8;

// Past the formatted area the dump ends as soon as a zero lies two or three bytes back. That is often in the middle
// of the strings, and never later than their closing zeros. Stored reports have it so.
std::size_t dumpSize(const unsigned char* structure)
{
    std::size_t size = std::max<std::size_t>(structure[1], kHeaderSize);
    while (structure[size - 2] != 0 && structure[size - 3] != 0)
        ++size;
    return size;
}

std::string dumpLine(ByteView bytes)
{
    std::string line;
    for (const std::uint8_t byte : bytes)
        line += hexDigits(byte, 2) + ' ';
    for (std::size_t missing = kBytesPerLine - bytes.size(); missing > 0; --missing)
        line += "-- ";
    return line;
}

} // namespace

void GetUnrecognizedSmbTable(unsigned char* structure, std::string*, int, XmlObject& parent)
{
    const unsigned char type = structure[0];
    XmlObject element;
    PrintTableHeaderInfo(element, structure, "", "SMBSTRUCT", type);
    element.SetAttribute(xmldef::caption, formatTranslated("SMBIOS Structure Type %d", type));

    const ByteView bytes(structure, dumpSize(structure));
    const std::string description = Translate("Raw hex dump of unrecognized SMBIOS entry");
    for (unsigned offset = 0; offset < bytes.size(); offset += kBytesPerLine) {
        addProperty(element, smbdef::SmbiosStructureData,
                    formatTranslated("SMBIOS Structure Data at offset 0x%X:", offset),
                    dumpLine(bytes.slice(offset, kBytesPerLine)), {}, description);
    }
    parent.AddObject(std::move(element));
}
