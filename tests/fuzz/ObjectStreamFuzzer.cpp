// The input is an object stream, read as a pointer, an element, a vector and another element.
#include "core/ObjectStreams.h"
#include "core/XmlObject.h"
#include "tests/fuzz/Fuzzing.h"

#include <stdexcept>

using namespace vex::test;

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzMachine().writeFile("stream", std::string(data, data + size));

    Persistent* created = nullptr;
    XmlObject first, second;
    std::vector<XmlObject> list;
    try {
        iptstream in("stream");
        in >> created >> first >> list >> second;
    } catch (const std::runtime_error&) {
    }

    first.GetXmlString();
    require(!first.GetParent() && !second.GetParent(), "an element read has no parent");
    if (created != &first && created != &second)
        delete created;
    return 0;
}
