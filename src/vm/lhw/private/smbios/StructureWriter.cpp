#include "vm/lhw/private/smbios/StructureWriter.h"

#include "core/Errors.h"
#include "core/internal/Report.h"
#include "vm/lhw/Smbios.h"
#include "vm/lhw/SmbiosWriters.h"
#include "vm/lhw/private/smbios/DirectText.h"

namespace vex::smbios {
namespace {

// Enough for nearly every structure.
constexpr std::size_t kUsualPropertyCount = 32;

} // namespace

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
    m_properties.reserve(kUsualPropertyCount);
}

XmlObject& StructureWriter::element()
{
    for (const Property& property : m_properties)
        property.appendTo(m_element);
    m_properties.clear();
    return m_element;
}

void StructureWriter::appendTo(XmlObject& parent)
{
    if (std::string* const text = m_element.GetObjects().empty() ? DirectText::of(parent) : nullptr)
        appendText(*text);
    else
        parent.AddObject(std::move(element()));
}

void StructureWriter::appendText(std::string& text) const
{
    appendStartTag(text, m_properties.empty());
    if (m_properties.empty())
        return;
    for (const Property& property : m_properties)
        property.appendText(text);
    text.append("  </").append(m_element.GetTag()).append(">\n");
}

void StructureWriter::appendStartTag(std::string& text, bool empty) const
{
    constexpr std::string_view kStart = "  <";
    const std::string_view end = empty ? "/>\n" : ">\n";
    const std::string& tag = m_element.GetTag();
    std::size_t room = kStart.size() + tag.size() + end.size();
    for (const XmlAttribute& attribute : m_element.GetAttributes())
        room += xmlAttributeRoom(attribute.GetName(), attribute.GetValue());

    const std::size_t start = text.size();
    text.resize(start + room);
    char* out = std::copy(kStart.begin(), kStart.end(), text.data() + start);
    out = std::copy(tag.begin(), tag.end(), out);
    for (const XmlAttribute& attribute : m_element.GetAttributes()) {
        if (!attribute.GetName().empty())
            out = putXmlAttribute(out, attribute.GetName(), attribute.GetValue());
    }
    out = std::copy(end.begin(), end.end(), out);
    text.resize(out - text.data());
}

void StructureWriter::add(const char* name, Text caption, std::string value, std::string raw, std::string description)
{
    Property& property = m_properties.emplace_back();
    property.name = name;
    property.caption = caption.str();
    property.value = std::move(value);
    property.raw = std::move(raw);
    property.description = std::move(description);
}

void StructureWriter::string(const char* name, Text caption, std::size_t offset)
{
    text(name, caption, stringAt(offset));
}

void StructureWriter::text(const char* name, Text caption, std::string value, std::string raw)
{
    add(name, caption, std::move(value), std::move(raw));
}

void StructureWriter::text(const char* name, Text caption, std::string value, unsigned long raw)
{
    add(name, caption, std::move(value), std::to_string(raw));
}

void StructureWriter::decimal(const char* name, Text caption, unsigned long value, Text description)
{
    add(name, caption, std::to_string(value), {}, description.str());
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
