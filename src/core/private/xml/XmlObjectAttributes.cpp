// The attributes of an element and of its XML declaration.
#include "core/XmlObject.h"

#include "core/Strings.h"
#include "core/private/xml/XmlCharacters.h"
#include "core/private/xml/XmlNames.h"

using namespace vex;

namespace {

// Room for a property's name, caption, value and one more, in one allocation.
constexpr std::size_t kUsualAttributeCount = 4;

// The name is a copy because it may belong to an attribute that is about to go.
void eraseByName(std::vector<XmlAttribute>& attributes, const std::string name)
{
    std::erase_if(attributes,
                  [&](const XmlAttribute& attribute) { return sameName(attribute.GetName(), name.c_str()); });
}

} // namespace

// Both the setters and the parser store through here, which keeps names unique without regard to
// case. Storing "Name" over an existing "name" changes the value but leaves the old spelling and
// position, so the Add methods replace as well. The reference points into the vector and may
// dangle once another attribute is added or one is deleted.
XmlAttribute& XmlObject::StoreAttribute(std::string_view name, std::string_view value)
{
    value = legalPrefix(value);
    for (XmlAttribute& attribute : m_attributes) {
        // Compares whole views, since the parser passes a slice of its text that has no zero byte
        // at its end, as findByName would need.
        if (ascii::equalsIgnoringCase(attribute.m_name, name)) {
            attribute.m_value = value;
            return attribute;
        }
    }
    if (m_attributes.empty())
        m_attributes.reserve(kUsualAttributeCount);
    return m_attributes.emplace_back(name, value);
}

// The value must not be null, because a string_view is made from it.
XmlAttribute& XmlObject::SetAttribute(const std::string& name, const char* value)
{
    return StoreAttribute(name, value);
}

XmlAttribute& XmlObject::SetAttribute(const std::string& name, const std::string& value)
{
    return StoreAttribute(name, value);
}

XmlAttribute& XmlObject::AddAttribute(const std::string& name, const std::string& value)
{
    return StoreAttribute(name, value);
}

XmlAttribute& XmlObject::AddAttribute(const std::string& name, int value)
{
    return StoreAttribute(name, std::to_string(value));
}

XmlAttribute* XmlObject::FindAttribute(const std::string& name)
{
    return findByName(m_attributes, name.c_str());
}

const XmlAttribute* XmlObject::FindAttribute(const std::string& name) const
{
    return findByName(m_attributes, name.c_str());
}

std::string XmlObject::GetAttributeValue(const std::string& name, const std::string& defaultValue) const
{
    // The default stands in only for a missing attribute; one that is present but empty gives the
    // empty text.
    const XmlAttribute* attribute = FindAttribute(name);
    return attribute ? attribute->GetValue() : defaultValue;
}

int XmlObject::CompareAttributeValue(const std::string& name, const std::string& text) const
{
    const XmlAttribute* attribute = FindAttribute(name);
    // A missing attribute gives -1, so it never counts as equal, not even to an empty text.
    return attribute ? compare_nocase(attribute->GetValue(), text) : -1;
}

void XmlObject::DeleteAttribute(const std::string& name)
{
    eraseByName(m_attributes, name);
}

std::vector<XmlAttribute>::iterator XmlObject::DeleteAttribute(std::vector<XmlAttribute>::iterator position)
{
    // Answers the position after the erased attribute, so a loop that deletes must go on from the
    // result.
    return m_attributes.erase(position);
}

void XmlObject::RemoveAllAttributes()
{
    m_attributes.clear();
}

XmlAttribute& XmlObject::SetXmlAttribute(const std::string& name, const std::string& value)
{
    // Only a root may keep a declaration. Marking the ancestors makes their next Relink clear one
    // that was set on a descendant; for a root there is nothing to mark.
    MarkAncestorsStale();
    XmlAttribute* attribute = findByName(m_declaration, name.c_str());
    if (!attribute)
        return m_declaration.emplace_back(name, value);
    attribute->m_value = value;
    return *attribute;
}

const XmlAttribute* XmlObject::FindXmlAttribute(const std::string& name) const
{
    return findByName(m_declaration, name.c_str());
}

std::string XmlObject::GetXmlAttributeValue(const std::string& name, const std::string& defaultValue) const
{
    const XmlAttribute* attribute = FindXmlAttribute(name);
    return attribute ? attribute->GetValue() : defaultValue;
}

void XmlObject::DeleteXmlAttribute(const std::string& name)
{
    // No ancestor needs marking here, since taking an entry away cannot break the rule that
    // descendants have no declaration.
    eraseByName(m_declaration, name);
}
