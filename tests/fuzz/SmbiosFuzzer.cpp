// The input is a major and a minor version, and then a structure table.
#include "tests/fuzz/Fuzzing.h"
#include "vm/lhw/Smbios.h"

using namespace vex::test;

namespace {

std::size_t propertiesIn(const XmlObject& element)
{
    std::size_t count = element.GetTag() == "property";
    for (const XmlObject& child : element.GetObjects())
        count += propertiesIn(child);
    return count;
}

} // namespace

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size - 2 > UINT16_MAX)
        return 0;
    fuzzMachine();

    std::vector<unsigned char> table(data + 2, data + size);
    _SMBIOS entryPoint{};
    entryPoint.majorVersion = data[0];
    entryPoint.minorVersion = data[1];
    entryPoint.tableLength = static_cast<std::uint16_t>(table.size());
    entryPoint.structureCount = UINT16_MAX;

    XmlObject report("<structure/>");
    PrintSmbiosHeader(&entryPoint, report);
    PrintSmbiosTables(&entryPoint, table.data(), report);

    const XmlObject parsed(report.GetXmlString());
    require(parsed.GetObjects().size() == report.GetObjects().size(), "the report parses back to the same structures");
    require(propertiesIn(parsed) == propertiesIn(report), "the report parses back to the same properties");
    return 0;
}
