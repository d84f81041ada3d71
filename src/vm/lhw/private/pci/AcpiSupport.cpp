#include "vm/lhw/internal/AcpiSupport.h"

#include "core/Translation.h"

namespace vex {

bool reportsAcpiSupport(const XmlObject& smbiosReport)
{
    const std::string answer = smbiosReport.GetXpathValue(
        "structure[@type='0']/structure[@name='bioscharacteristics']/property[@name='acpi_support']/@value");
    return answer == "Yes" || answer == Translate("Yes");
}

} // namespace vex
