// Elements and attributes in object streams.
#include "core/ObjectStreams.h"
#include "core/XmlObject.h"
#include "core/private/xml/XmlLimits.h"

#include <stdexcept>

using namespace vex;

namespace {

const ClassRegistrar<XmlAttribute> XmlAttributeClassRegistrar;
const ClassRegistrar<XmlObject> XmlObjectClassRegistrar;

} // namespace

void XmlAttribute::ReadAndWrite(ptstream& stream, direction dir, unsigned int)
{
    if (dir == directionRead)
        dynamic_cast<iptstream&>(stream) >> m_name >> m_value;
    else
        dynamic_cast<optstream&>(stream) << m_name << m_value;
}

void XmlAttribute::CopyFromPointer(const Persistent* other)
{
    if (const auto* source = dynamic_cast<const XmlAttribute*>(other))
        *this = *source;
}

const char* XmlAttribute::GetRealClassName() const
{
    return "XmlAttribute";
}

Persistent* XmlAttribute::CreateCopy() const
{
    return new XmlAttribute(*this);
}

void XmlObject::ReadAndWrite(ptstream& stream, direction dir, unsigned int)
{
    if (dir == directionRead) {
        ReadFields(stream);
        return;
    }
    dynamic_cast<optstream&>(stream) << m_tag << m_content << m_parent << static_cast<unsigned int>(m_depth)
                                     << m_attributes << m_declaration << m_instructions << m_children;
}

void XmlObject::ReadFields(ptstream& stream)
{
    auto& in = dynamic_cast<iptstream&>(stream);
    Detach();
    in >> m_tag >> m_content;
    in.SkipParentLink();

    int depth = 0;
    in.ReadPrimitive(depth);
    if (depth >= kMaxXmlLevels)
        throw std::runtime_error(kNestedTooDeeply);
    SetDepth(depth);

    // The children are read aside. One of them may claim to be a copy of this element, and would double it.
    std::vector<XmlObject> children;
    in >> m_attributes >> m_declaration >> m_instructions >> children;
    for (XmlObject& child : children)
        AppendEmptyChild().TakeFrom(child);
    if (Relink() > kMaxXmlLevels)
        throw std::runtime_error(kNestedTooDeeply);
}

void XmlObject::CopyFromPointer(const Persistent* other)
{
    if (const auto* source = dynamic_cast<const XmlObject*>(other))
        *this = *source;
}

const char* XmlObject::GetRealClassName() const
{
    return "XmlObject";
}

Persistent* XmlObject::CreateCopy() const
{
    return new XmlObject(*this);
}
