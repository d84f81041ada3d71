// The input is two documents, one after the other.
#include "core/XmlComparison.h"
#include "tests/fuzz/Fuzzing.h"

using namespace vex::test;

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(data, data + size);
    XmlObject first, second;
    try {
        // Parse answers null when the text holds no element, and then second stays empty.
        // Otherwise it reads on right behind the first document.
        if (const char* rest = first.Parse(text.c_str(), nullptr, false, false))
            second.Parse(rest, nullptr, false, false);
    } catch (const std::runtime_error&) {
        return 0;
    }

    XmlObject original(first), copy(first);
    require(CompareObjects(original, copy), "a tree equals its copy");
    // Only equality promises something here; trees that differ may have any number of children.
    if (CompareObjects(first, second))
        require(first.GetObjects().size() == second.GetObjects().size(), "equal trees have as many children");
    return 0;
}
