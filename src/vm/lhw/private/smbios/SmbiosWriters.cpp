#include "vm/lhw/SmbiosWriters.h"

#include "base/Ascii.h"
#include "base/ByteView.h"
#include "core/Translation.h"
#include "core/internal/Report.h"
#include "vm/lhw/SmbiosVocabulary.h"
#include "vm/lhw/private/smbios/Property.h"

#include <bit>

using namespace vex;
using namespace vex::smbios;

namespace {

bool isBlank(const std::string& text)
{
    return std::ranges::all_of(text, ascii::isSpace);
}

// As with InitPropString, but without a copy of the text.
void setText(XmlObject& property, const char* attribute, const std::string& text)
{
    if (isBlank(text))
        property.SetAttribute(attribute, InitPropString(text));
    else
        property.SetAttribute(attribute, text);
}

// As with InitPropString, but without a copy of a text that is not blank.
std::string_view shown(const std::string& text, std::string& replacement)
{
    if (!isBlank(text))
        return text;
    replacement = InitPropString(text);
    return replacement;
}

} // namespace

namespace vex::smbios {

void addProperty(XmlObject& parent, const char* name, const std::string& caption, const std::string& value,
                 const std::string& raw, const std::string& description)
{
    XmlObject& property = *parent.AddObject(XmlObject());
    property.SetTag(xmldef::property);
    property.SetAttribute(xmldef::name, name);
    property.SetAttribute(xmldef::caption, caption);
    setText(property, xmldef::value, value);
    if (!description.empty())
        property.SetAttribute(xmldef::description, description);
    setText(property, smbdef::raw, raw);
}

void Property::appendTo(XmlObject& parent) const
{
    addProperty(parent, name, caption, value, raw, description);
}

void Property::appendText(std::string& text) const
{
    // The names are measured once.
    static const std::string_view kTag = xmldef::property;
    static const std::string_view kName = xmldef::name;
    static const std::string_view kCaption = xmldef::caption;
    static const std::string_view kValue = xmldef::value;
    static const std::string_view kDescription = xmldef::description;
    static const std::string_view kRaw = smbdef::raw;
    constexpr std::string_view kStart = "    <";
    constexpr std::string_view kEnd = "/>\n";

    const std::string_view ownName = name;
    std::string blankValue;
    std::string blankRaw;
    const std::string_view shownValue = shown(value, blankValue);
    const std::string_view shownRaw = shown(raw, blankRaw);

    // One call to grow the text, since one for each piece would take longer than the rest.
    const std::size_t start = text.size();
    text.resize(start + kStart.size() + kTag.size() + xmlAttributeRoom(kName, ownName) +
                xmlAttributeRoom(kCaption, caption) + xmlAttributeRoom(kValue, shownValue) +
                xmlAttributeRoom(kDescription, description) + xmlAttributeRoom(kRaw, shownRaw) + kEnd.size());
    char* out = std::copy(kStart.begin(), kStart.end(), text.data() + start);
    out = std::copy(kTag.begin(), kTag.end(), out);
    out = putXmlAttribute(out, kName, ownName);
    out = putXmlAttribute(out, kCaption, caption);
    out = putXmlAttribute(out, kValue, shownValue);
    if (!description.empty())
        out = putXmlAttribute(out, kDescription, description);
    out = putXmlAttribute(out, kRaw, shownRaw);
    out = std::copy(kEnd.begin(), kEnd.end(), out);
    text.resize(out - text.data());
}

// A report has thousands of these, and printf takes far longer for one.
std::string hexDigits(std::uint64_t value, std::size_t width)
{
    const std::size_t needed = (std::bit_width(value) + 3) / 4;
    std::string digits(std::max(width, needed), '0');
    for (auto digit = digits.rbegin(); value != 0; ++digit, value >>= 4)
        *digit = "0123456789ABCDEF"[value & 0x0F];
    return digits;
}

std::string formatHex8(std::uint8_t value)
{
    return hexDigits(value, 2) + 'h';
}

std::string formatHex16(std::uint32_t value)
{
    return hexDigits(value, 4) + 'h';
}

std::string formatHex32(std::uint32_t value)
{
    return hexDigits(value, 8) + 'h';
}

std::string formatHex64(std::uint64_t value)
{
    return hexDigits(value, 16) + 'h';
}

} // namespace vex::smbios

void PrintTableHeaderInfo(XmlObject& element, unsigned char* structure, const std::string& caption,
                          const std::string& name, unsigned char type)
{
    const std::string handle = GetHStr(structure);
    const std::string typeNumber = std::to_string(type);
    element.SetTag(xmldef::structure);
    element.SetAttribute(smbdef::refnum, handle);
    element.SetAttribute(xmldef::name, name + handle);
    element.SetAttribute(xmldef::type, typeNumber);
    element.SetAttribute(xmldef::caption, caption + " - " + Translate("Type") + ' ' + typeNumber);
    AddStructHandleAsXmlAttrib(element, structure);
}

std::string GetHStr(unsigned char* structure)
{
    return hexDigits(WordAtPos(structure, 2), 4);
}

void AddStructHandleAsXmlAttrib(XmlObject& element, unsigned char* structure)
{
    element.SetAttribute(smbdef::handle, formatHex16(WordAtPos(structure, 2)));
}

unsigned short WordAtPos(unsigned char* structure, int offset)
{
    return ByteView(structure + offset, 2).word(0);
}

unsigned int DWordAtPos(unsigned char* structure, int offset)
{
    return ByteView(structure + offset, 4).dword(0);
}

unsigned long long QWordAtPos(unsigned char* structure, int offset)
{
    return ByteView(structure + offset, 8).qword(0);
}

std::string InitPropString(const std::string& text)
{
    return isBlank(text) ? Translate("Not available") : text;
}

std::string InitPropString(unsigned long number)
{
    return std::to_string(number);
}

bool IsValidString(std::string text)
{
    return !text.empty() && (ascii::isLetter(text[0]) || ascii::isDigit(text[0]));
}

template <>
void SetPropInfo(XmlObject& parent, const std::string& name, const std::string& caption, const std::string& description,
                 std::string value, std::string raw)
{
    addProperty(parent, name.c_str(), caption, value, raw, description);
}

void SetPropFromStringList(XmlObject& parent, const std::string& name, const std::string& caption, std::string* list,
                           unsigned int count, unsigned int index)
{
    SetPropInfo(parent, name, caption, index < count ? list[index] : Translate("Undetermined"), index);
}

void SetPropFromBitStringList(XmlObject& parent, const std::string& name, const std::string& caption, std::string* list,
                              unsigned int count, unsigned int index)
{
    SetPropFromStringList(parent, name, caption, list, count, index);
}

void SetPropInfoHexStr(XmlObject& parent, const std::string& name, const std::string& caption, unsigned short value)
{
    SetPropInfo(parent, name, caption, formatHex16(value));
}

void SetPropInfoHexStr(XmlObject& parent, const std::string& name, const std::string& caption, unsigned int value)
{
    SetPropInfo(parent, name, caption, formatHex32(value));
}

void SetPropInfoHexStr(XmlObject& parent, const std::string& name, const std::string& caption, unsigned long long value)
{
    SetPropInfo(parent, name, caption, formatHex64(value));
}

// The instances of SetPropInfo that programs may link against without compiling their own.

using Name = const std::string&;

#define VEX_FULL_FORM(Value, Raw) template void SetPropInfo<Value, Raw>(XmlObject&, Name, Name, Name, Value, Raw)
#define VEX_VALUE_FORM(Value) template void SetPropInfo<Value>(XmlObject&, Name, Name, Value)
#define VEX_RAW_AND_FULL_FORM(Value, Raw)                                                                              \
    template void SetPropInfo<Value, Raw>(XmlObject&, Name, Name, Value, Raw);                                         \
    VEX_FULL_FORM(Value, Raw)
#define VEX_VALUE_AND_FULL_FORM(Value)                                                                                 \
    VEX_VALUE_FORM(Value);                                                                                             \
    VEX_FULL_FORM(Value, std::string)

VEX_VALUE_FORM(std::string);
VEX_VALUE_AND_FULL_FORM(char*);
VEX_VALUE_AND_FULL_FORM(const char*);
VEX_VALUE_AND_FULL_FORM(unsigned char);
VEX_VALUE_AND_FULL_FORM(unsigned short);
VEX_VALUE_AND_FULL_FORM(int);
VEX_VALUE_AND_FULL_FORM(unsigned long);
VEX_RAW_AND_FULL_FORM(std::string, const char*);
VEX_RAW_AND_FULL_FORM(std::string, unsigned char);
VEX_RAW_AND_FULL_FORM(std::string, unsigned short);
VEX_RAW_AND_FULL_FORM(std::string, int);
VEX_RAW_AND_FULL_FORM(std::string, unsigned int);
VEX_RAW_AND_FULL_FORM(char*, char*);
VEX_RAW_AND_FULL_FORM(char*, unsigned int);
VEX_RAW_AND_FULL_FORM(char*, unsigned long);
VEX_RAW_AND_FULL_FORM(const char*, unsigned char);
VEX_FULL_FORM(unsigned char, const char*);
