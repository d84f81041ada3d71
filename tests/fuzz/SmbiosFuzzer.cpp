// The input is a major and a minor version, and then a structure table.
#include "tests/fuzz/Fuzzing.h"
#include "vm/lhw/Smbios.h"
#include "vm/lhw/private/smbios/DirectText.h"
#include "vm/lhw/private/smbios/Dispatch.h"

using namespace vex::test;

namespace {

// Counts the properties in a whole subtree, the element itself included. The comparison gives 1 or
// 0 as the start of the sum, and nested structures add theirs by recursion.
std::size_t propertiesIn(const XmlObject& element)
{
    std::size_t count = element.GetTag() == "property";
    for (const XmlObject& child : element.GetObjects())
        count += propertiesIn(child);
    return count;
}

// The structures as the report's text holds them, most written without an element, as a child of the top element.
std::string textOf(std::vector<unsigned char>& table)
{
    std::string text;
    vex::smbios::Dispatcher dispatcher;
    unsigned char* const end = table.data() + table.size();
    for (unsigned char* structure = table.data(); structure < end;) {
        // A new top for each structure keeps the elements of one from being added to the text
        // again with the next.
        XmlObject top;
        const vex::smbios::DirectText direct(top, text);
        // The loop goes on from the pointer returned here; an empty table skips the loop and gives
        // an empty text.
        structure = dispatcher.decodeNext(structure, end, top);
        for (const XmlObject& element : top.GetObjects())
            text += element.GetXmlString();
    }
    return text;
}

} // namespace

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The entry point holds the table's length in 16 bits. A table over 65535 bytes would be cut
    // by the cast below while the vector kept its full size.
    if (size < 2 || size - 2 > UINT16_MAX)
        return 0;
    fuzzMachine();

    std::vector<unsigned char> table(data + 2, data + size);
    _SMBIOS entryPoint{};
    entryPoint.majorVersion = data[0];
    entryPoint.minorVersion = data[1];
    entryPoint.tableLength = static_cast<std::uint16_t>(table.size());
    // The largest count the field holds is no smaller than the table's greatest length in bytes,
    // so the count does not limit how much of the table is read.
    entryPoint.structureCount = UINT16_MAX;

    XmlObject report("<structure/>");
    PrintSmbiosHeader(&entryPoint, report);
    PrintSmbiosTables(&entryPoint, table.data(), report);

    // Writing and parsing again would lose or add elements if a text from the table were written
    // unescaped.
    const XmlObject parsed(report.GetXmlString());
    require(parsed.GetObjects().size() == report.GetObjects().size(), "the report parses back to the same structures");
    require(propertiesIn(parsed) == propertiesIn(report), "the report parses back to the same properties");

    XmlObject structures("<structure/>");
    // The second printing has no header, because textOf() decodes the table alone.
    PrintSmbiosTables(&entryPoint, table.data(), structures);
    const std::string tree = structures.GetXmlString();
    // An element without children is written in the short form, so a table that yields nothing has
    // to match the first text and the others the second.
    require(tree == "<structure/>\n" || tree == "<structure>\n" + textOf(table) + "</structure>\n",
            "the text written without elements is that of the tree");
    return 0;
}
