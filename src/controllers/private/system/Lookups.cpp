#include "controllers/private/system/Lookups.h"

#include "base/Ascii.h"
#include "core/Strings.h"

namespace vex {

const XmlObject* findChild(const XmlObject& parent, const char* tag, const char* attribute, std::string_view value)
{
    for (const XmlObject* child : parent.FindObjects(tag)) {
        if (ascii::equalsIgnoringCase(child->GetAttributeValue(attribute), value))
            return child;
    }
    return nullptr;
}

const XmlObject* findSystem(const XmlObject& configuration, unsigned short machineId)
{
    return findChild(configuration, "SYSTEM", "key", strprintf("%x", machineId));
}

} // namespace vex
