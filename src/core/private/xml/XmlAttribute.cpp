#include "core/XmlAttribute.h"

#include "core/StringParseUtility.h"
#include "core/Strings.h"

void XmlAttribute::SetValue(int value, int base)
{
    m_value = StringParseUtility::ValueToString(value, base);
}

void XmlAttribute::SetValue(double value)
{
    m_value = strprintf("%g", value);
}

bool XmlAttribute::operator==(const XmlAttribute& other) const
{
    return compare_nocase(m_name, other.m_name) == 0;
}

bool XmlAttribute::operator<(const XmlAttribute& other) const
{
    return compare_nocase(m_name, other.m_name) < 0;
}
