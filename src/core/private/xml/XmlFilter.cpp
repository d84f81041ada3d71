/*
 * Decides whether an element passes a filter text. The first call to passes settles the kind of
 * filter: a text without "=" is compared with the element's content, and any other is parsed once
 * into tests that are kept for later elements. An element must pass all of them, and each looks at
 * an attribute, at property children or at children by tag.
 */
#include "core/private/xml/XmlFilter.h"

#include "core/private/xml/XmlNames.h"

#include <algorithm>

namespace vex {
namespace {

bool takePrefix(std::string_view& text, char prefix)
{
    const bool found = text.starts_with(prefix);
    if (found)
        text.remove_prefix(1);
    return found;
}

} // namespace

XmlFilter::Test::Test(const XmlAttribute& written) : value(written.GetValue())
{
    // At most one subject mark and then one relation mark are taken, in that order. "$#speed"
    // gives Property, Contains and the name "speed", while "#$speed" would keep "$speed" as the
    // name of a child.
    std::string_view rest = written.GetName();
    if (takePrefix(rest, '@'))
        subject = Subject::Attribute;
    else if (takePrefix(rest, '$'))
        subject = Subject::Property;

    if (takePrefix(rest, '#'))
        relation = Relation::Contains;
    else if (takePrefix(rest, '!'))
        relation = Relation::Differs;
    else if (takePrefix(rest, '*'))
        relation = Relation::Exists;
    name = rest;
}

bool XmlFilter::Test::passes(const XmlObject& element) const
{
    const std::vector<XmlObject>& children = element.GetObjects();
    if (subject == Subject::Child)
        return holdsForChildren(children);

    if (subject == Subject::Property) {
        // One matching property is enough. So "$!speed='2400'" needs a speed property with another
        // value and fails when there is none.
        return std::any_of(children.begin(), children.end(), [this](const XmlObject& child) {
            return isPropertyNamed(child, name) && holdsForValue(valueByName(child.GetAttributes(), xmldef::value));
        });
    }
    // Must come before the value is read, because valueByName gives the same empty text for a
    // missing attribute as for an empty one. For that reason "@!name='cpu0'" passes on an element
    // without a name.
    if (relation == Relation::Exists)
        return element.FindAttribute(name) != nullptr;
    return holdsForValue(valueByName(element.GetAttributes(), name.c_str()));
}

bool XmlFilter::Test::holdsForValue(std::string_view actual) const
{
    switch (relation) {
    case Relation::Equals:
        return ascii::equalsIgnoringCase(actual, value);
    case Relation::Contains:
        return ascii::containsIgnoringCase(actual, value);
    case Relation::Differs:
        return !ascii::equalsIgnoringCase(actual, value);
    case Relation::Exists:
        break;
    }
    return true;
}

// Unlike a value, content is searched with regard to case, and "!" is the opposite of "#".
bool XmlFilter::Test::holdsForContent(const std::string& content) const
{
    if (relation == Relation::Contains || relation == Relation::Differs)
        return (content.find(value) != std::string::npos) == (relation == Relation::Contains);
    return holdsForValue(content);
}

bool XmlFilter::Test::holdsForChildren(const std::vector<XmlObject>& children) const
{
    bool anyTagged = false;
    for (const XmlObject& child : children) {
        if (!sameName(child.GetTag(), name.c_str()))
            continue;
        if (holdsForContent(child.GetContent()))
            return true;
        anyTagged = true;
    }
    // "!a='x'" also passes when no child has the tag a. With children a holding "x" and "y", the
    // second has already passed it above.
    return relation == Relation::Differs && !anyTagged;
}

// The tests are written like attributes, so the parser reads them.
std::vector<XmlFilter::Test> XmlFilter::readTests() const
{
    XmlObject holder;
    // Lenient names let "@" and "$" through. StoreAttribute keeps one value per name, so of
    // "@a='1' @a='2'" only the second test remains.
    holder.Parse(("<filter " + std::string(m_text) + "/>").c_str(), nullptr, true, false);
    return {holder.GetAttributes().begin(), holder.GetAttributes().end()};
}

bool XmlFilter::passes(const XmlObject& element)
{
    if (!m_tests) {
        if (m_text.find('=') == std::string_view::npos)
            return m_text.empty() || element.GetContent() == m_text;
        // If parsing throws, m_tests stays unset and the next element parses the text again.
        m_tests = readTests();
    }
    return std::all_of(m_tests->begin(), m_tests->end(), [&](const Test& test) { return test.passes(element); });
}

} // namespace vex
