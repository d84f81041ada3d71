// The input is a document, a path and a filter, with zero bytes between them.
#include "core/XmlObject.h"
#include "tests/fuzz/Fuzzing.h"

#include <algorithm>
#include <sstream>

using namespace vex::test;

namespace {

// Each "a/.." multiplies the result by the number of children, as it is meant to.
constexpr int kMaxSteps = 4;

void requireLinked(const XmlObject& element)
{
    for (const XmlObject& child : element.GetObjects()) {
        require(child.GetParent() == &element && child.GetDepth() == element.GetDepth() + 1, "children are linked");
        requireLinked(child);
    }
}

} // namespace

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream input(std::string(data, data + size));
    std::string text, path, filter;
    std::getline(std::getline(std::getline(input, text, '\0'), path, '\0'), filter, '\0');

    XmlObject root;
    try {
        root.Parse(text.c_str(), nullptr, false, false);
        root.GetXmlString();
        XmlObject().Parse(text.c_str(), nullptr, false, true);

        if (std::count(path.begin(), path.end(), '/') < kMaxSteps) {
            const std::vector<XmlObject*> all = root.FindMatchingObjects(path, filter);
            require(root.FindFirstMatch(path, filter) == (all.empty() ? nullptr : all.front()), "first of all matches");
            root.GetXpathValue(path);
        }
    } catch (const std::runtime_error& error) {
        require(std::string_view(error.what()).starts_with("XML Parsing Error (line "), "only the parser throws");
    }
    requireLinked(root);
    return 0;
}
