// The property children in which reports state their values.
#include "core/XmlObject.h"

#include "base/Printf.h"
#include "core/Strings.h"
#include "core/private/xml/XmlNames.h"

using namespace vex;

namespace {

constexpr std::size_t kMaxFormattedLength = 98;

} // namespace

void XmlObject::AppendProperty(std::string_view name, std::string_view className, std::string_view caption,
                               std::string_view value, PropertyFlags flags)
{
    // Built aside, because the texts may lie in a child that the append moves.
    XmlObject property;
    property.m_tag = xmldef::property;
    property.StoreAttribute(xmldef::name, name);
    if (!className.empty())
        property.StoreAttribute(xmldef::class_x, className);
    property.StoreAttribute(xmldef::caption, caption);
    property.StoreAttribute(xmldef::value, value);
    property.AddFlagAttrs(flags);

    AppendEmptyChild().TakeFrom(property);
    RelinkIfStale();
}

// It has no format attribute, or the templates that pass on their caller's format would warn in every client.
std::string XmlObject::FormatPropertyValue(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::string value = formatArguments(format, arguments);
#pragma GCC diagnostic pop
    va_end(arguments);

    value.resize(std::min(value.size(), kMaxFormattedLength));
    return value;
}

void XmlObject::AddFlagAttrs(PropertyFlags flags)
{
    if (flags == xafLogical)
        StoreAttribute(xmldef::logical, "1");
    else if (flags == xafTechnical)
        StoreAttribute(xmldef::techDetail, "1");
    else if (flags == xafHexData)
        StoreAttribute(xmldef::hexData, "1");
}

void XmlObject::AddProperty(const std::string& name, const std::string& caption, const std::string& value,
                            PropertyFlags flags)
{
    AppendProperty(name, {}, caption, value, flags);
}

void XmlObject::AddProperty(const std::string& name, const std::string& caption, const float& value,
                            PropertyFlags flags)
{
    AddProperty(name, caption, strprintf("%g", value), flags);
}

void XmlObject::AddProperty(const std::string& name, const std::string& caption, const int& value, PropertyFlags flags)
{
    AddProperty(name, caption, std::to_string(value), flags);
}

void XmlObject::AddProperty(const std::string& name, const std::string& caption, const unsigned char& value,
                            PropertyFlags flags)
{
    AddProperty(name, caption, std::to_string(value), flags);
}

void XmlObject::AddProperty(const std::string& name, const std::string& caption, const unsigned int& value,
                            PropertyFlags flags)
{
    AddProperty(name, caption, std::to_string(value), flags);
}

void XmlObject::AddProperty(const std::string& name, const std::string& caption, const unsigned long& value,
                            PropertyFlags flags)
{
    AddProperty(name, caption, std::to_string(value), flags);
}

void XmlObject::AddProperty(const std::string& name, const std::string& caption, const unsigned long long& value,
                            PropertyFlags flags)
{
    AddProperty(name, caption, std::to_string(value), flags);
}

std::string XmlObject::GetProperty(const std::string& name) const
{
    for (const XmlObject& child : m_children) {
        if (!isPropertyNamed(child, name))
            continue;
        if (const std::string_view value = valueByName(child.m_attributes, xmldef::value); !value.empty())
            return std::string(value);
    }
    return {};
}
