#include "vm/lhw/private/smbios/StructureWriter.h"

#include "core/Errors.h"
#include "vm/lhw/Smbios.h"
#include "vm/lhw/SmbiosWriters.h"

namespace vex::smbios {

bool versionAtLeast(unsigned major, unsigned minor)
{
    return SmbiosMajorVersion > major || (SmbiosMajorVersion == major && SmbiosMinorVersion >= minor);
}

std::string unknownIf(bool unknown, std::string text)
{
    return unknown ? Translate("Unknown") : std::move(text);
}

std::string invalidCode(unsigned code)
{
    return strprintf("invalid (%02xh)", code);
}

void reportInvalidRecord(XmlObject& report, const std::string& detail)
{
    VexError error("Invalid SMBIOS record", detail, "");
    error.CrossReference("SMBIOS", "GetSMBIOS");
    report.AddObject(XmlObject(error.GetXml()));
}

StructureWriter::StructureWriter(unsigned char* structure, const std::string* strings, std::uint8_t type,
                                 const char* name, Text caption)
    : ByteView(formattedArea(structure)), m_strings(strings)
{
    PrintTableHeaderInfo(m_element, structure, caption.str(), name, type);
}

void StructureWriter::string(const char* name, Text caption, std::size_t offset)
{
    text(name, caption, stringAt(offset));
}

void StructureWriter::text(const char* name, Text caption, const std::string& value, const std::string& raw)
{
    addProperty(m_element, name, caption.str(), value, raw);
}

void StructureWriter::text(const char* name, Text caption, const std::string& value, unsigned long raw)
{
    text(name, caption, value, std::to_string(raw));
}

void StructureWriter::decimal(const char* name, Text caption, unsigned long value, Text description)
{
    addProperty(m_element, name, caption.str(), std::to_string(value), {}, description.str());
}

void StructureWriter::hex16(const char* name, Text caption, std::uint32_t value)
{
    text(name, caption, formatHex16(value));
}

void StructureWriter::hex32(const char* name, Text caption, std::uint32_t value)
{
    text(name, caption, formatHex32(value));
}

void StructureWriter::choice(const char* name, Text caption, CodeList list, unsigned code)
{
    text(name, caption, list.textOf(code), code);
}

void StructureWriter::flag(const char* name, Text caption, bool set, Text whenSet, Text whenClear)
{
    text(name, caption, (set ? whenSet : whenClear).str());
}

} // namespace vex::smbios
