#include "core/internal/Report.h"

namespace vex {
namespace {

XmlObject makeCaptioned(const std::string& tag, const std::string& name, const std::string& caption)
{
    XmlObject element = makeElement(tag);
    element.SetAttribute(xmldef::name, name);
    element.SetAttribute(xmldef::caption, caption);
    return element;
}

} // namespace

XmlObject makeElement(const std::string& tag)
{
    XmlObject element;
    element.SetTag(tag);
    return element;
}

XmlObject makeStructure(const std::string& name, const std::string& caption)
{
    return makeCaptioned(xmldef::structure, name, caption);
}

} // namespace vex

XmlObject TextItem(const std::string& name, const std::string& caption, const std::string& description)
{
    XmlObject item = vex::makeCaptioned("TextItem", name, caption);
    item.SetAttribute(xmldef::description, description);
    return item;
}
