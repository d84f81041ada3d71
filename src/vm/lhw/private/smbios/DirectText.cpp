#include "vm/lhw/private/smbios/DirectText.h"

#include <utility>

namespace vex::smbios {
namespace {

thread_local DirectText* innermost = nullptr;

} // namespace

DirectText::DirectText(XmlObject& element, std::string& text)
    : m_element(element), m_text(text), m_outer(std::exchange(innermost, this))
{}

DirectText::~DirectText()
{
    innermost = m_outer;
}

std::string* DirectText::of(XmlObject& element)
{
    DirectText* const target = innermost;
    if (!target || &target->m_element != &element)
        return nullptr;
    for (const XmlObject& child : element.GetObjects())
        target->m_text += child.GetXmlString();
    element.RemoveAllObjects();
    return &target->m_text;
}

} // namespace vex::smbios
