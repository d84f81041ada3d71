/*
 * Turns SMBIOS structures into short texts that tests can compare. Each query goes through
 * reportOf(), which runs the decoder on a copy of the bytes; elementOf() then picks the
 * structure's element, and the other helpers flatten or search it. The version lives in globals
 * that keep their last values, so reportOf() sets them on every call.
 */
#include "tests/vm/lhw/SmbiosDecoding.h"

#include "core/Translation.h"
#include "vm/lhw/Smbios.h"

namespace vex::test {
namespace {

std::string valueAndRaw(const XmlObject& property)
{
    // A property that lacks the attribute shows "no raw" and so differs from one whose attribute
    // says "Not available".
    const std::string raw = property.GetAttributeValue("raw", "no raw");
    return property.GetAttributeValue("value") + (raw == "Not available" ? "" : " | " + raw);
}

// Walks depth first, so the rows of a nested structure follow its own line. An element without a
// tag adds no line, which is how an empty report becomes an empty string.
std::string linesOf(const XmlObject& element)
{
    std::string lines;
    if (!element.GetTag().empty())
        lines = '\n' + element.GetAttributeValue("name") + " | " + element.GetAttributeValue("caption");
    if (element.GetTag() == "property")
        lines += " | " + valueAndRaw(element);
    for (const XmlObject& child : element.GetObjects())
        lines += linesOf(child);
    return lines;
}

// Errors come before the structure's element.
XmlObject elementOf(const std::string& structure, SmbiosVersion version)
{
    const XmlObject report = reportOf(structure, version);
    return report.GetObjects().empty() ? XmlObject() : report.GetObjects().back();
}

} // namespace

XmlObject reportOf(const std::string& structure, SmbiosVersion version)
{
    SmbiosMajorVersion = version.majorNumber;
    SmbiosMinorVersion = version.minorNumber;

    std::vector<unsigned char> bytes(structure.begin(), structure.end());
    unsigned char* const end = bytes.data() + bytes.size();
    XmlObject report("<report/>");
    // The decoder must return the end of the bytes, past the strings. Comparing the difference
    // with 0 makes a failure print how far off it stopped.
    EXPECT_EQ(PrintSmbiosStruct(bytes.data(), end, report) - end, 0);
    return report;
}

std::string decoded(const std::string& structure, SmbiosVersion version)
{
    return linesOf(elementOf(structure, version));
}

std::string namesOf(const std::string& structure, SmbiosVersion version)
{
    const XmlObject element = elementOf(structure, version);
    std::string names;
    for (const XmlObject& child : element.GetObjects())
        names += (names.empty() ? "" : " ") + child.GetAttributeValue("name");
    return names;
}

std::string valueOf(const std::string& structure, const std::string& name, SmbiosVersion version)
{
    const XmlObject element = elementOf(structure, version);
    for (const XmlObject& child : element.GetObjects()) {
        if (child.GetAttributeValue("name") == name)
            return valueAndRaw(child);
    }
    return "absent";
}

void expectFields(const SmbiosStructure& structure, const std::vector<FieldCases>& fields, SmbiosVersion version)
{
    for (const FieldCases& field : fields) {
        for (const auto& [bytes, value] : field.bytesAndValues) {
            // Each case patches a fresh copy, so the bytes of one case don't reach the next.
            EXPECT_EQ(valueOf(SmbiosStructure(structure).bytes(field.offset, bytesOf(bytes)), field.name, version),
                      value)
                << field.name << " from the bytes " << bytes;
        }
    }
}

void translateWith(const std::map<std::string, std::string>& translations)
{
    std::string catalog = "<catalog>";
    // Keys and values go in unescaped, so they must not contain markup characters such as < or &.
    for (const auto& [key, value] : translations)
        catalog += "<entry><key>" + key + "</key><value>" + value + "</value></entry>";
    theMachine().writeFile("smbios.de.xml", catalog + "</catalog>");
    TranslatorInitialize("de", false);
    TranslatorAddCatalog("smbios");
}

} // namespace vex::test
