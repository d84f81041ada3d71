// Paths such as "structure[@name='cpu0']/property/@value".
#include "core/XmlObject.h"

#include "core/private/xml/XmlFilter.h"

#include <span>

using namespace vex;

namespace {

using Elements = std::vector<XmlObject*>;

// A slash between "[" and the next "]" belongs to a test.
std::vector<std::string_view> splitIntoSteps(std::string_view path)
{
    std::vector<std::string_view> steps;
    std::size_t start = 0;
    bool inTest = false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '[' || path[i] == ']') {
            inTest = path[i] == '[';
        } else if (path[i] == '/' && !inTest) {
            steps.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    steps.push_back(path.substr(start));
    return steps;
}

struct Step {
    std::string tag;
    XmlFilter test;
};

Step readStep(std::string_view text)
{
    const std::size_t open = text.find('[');
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos || close < open)
        return {std::string(text), XmlFilter("")};
    return {std::string(text.substr(0, open)), XmlFilter(text.substr(open + 1, close - open - 1))};
}

Elements candidatesOf(XmlObject& element, const std::string& tag)
{
    if (tag == ".")
        return {&element};
    if (tag == "..")
        return element.GetParent() ? Elements{element.GetParent()} : Elements{};
    return element.FindObjects(tag);
}

// At most `limit` of the elements that one step reaches and that pass the filter.
Elements takeStep(const Elements& from, Step step, XmlFilter filter, std::size_t limit)
{
    Elements reached;
    for (XmlObject* element : from) {
        for (XmlObject* candidate : candidatesOf(*element, step.tag)) {
            if (step.test.passes(*candidate) && filter.passes(*candidate))
                reached.push_back(candidate);
            if (reached.size() == limit)
                return reached;
        }
    }
    return reached;
}

Elements follow(const XmlObject& start, std::span<const std::string_view> steps, std::string_view filter,
                std::size_t limit)
{
    Elements reached{const_cast<XmlObject*>(&start)};
    if (steps.empty())
        return reached;
    for (const std::string_view step : steps.first(steps.size() - 1))
        reached = takeStep(reached, readStep(step), XmlFilter(""), SIZE_MAX);
    return takeStep(reached, readStep(steps.back()), XmlFilter(filter), limit);
}

XmlObject* followToFirst(const XmlObject& start, std::span<const std::string_view> steps, std::string_view filter)
{
    const Elements found = follow(start, steps, filter, 1);
    return found.empty() ? nullptr : found.front();
}

} // namespace

std::vector<XmlObject*> XmlObject::FindMatchingObjects(const std::string& path, const std::string& filter) const
{
    return follow(*this, splitIntoSteps(path), filter, SIZE_MAX);
}

XmlObject* XmlObject::FindFirstMatch(const std::string& path, const std::string& filter) const
{
    return followToFirst(*this, splitIntoSteps(path), filter);
}

std::string XmlObject::GetXpathValue(const std::string& path, const std::string& defaultValue) const
{
    std::vector<std::string_view> steps = splitIntoSteps(path);
    const std::string lastStep(steps.back());
    steps.pop_back();

    const XmlObject* start = followToFirst(*this, steps, "");
    if (!start)
        return defaultValue;
    if (lastStep.starts_with('@'))
        return start->GetAttributeValue(lastStep.substr(1), defaultValue);
    const XmlObject* found = start->FindFirstMatch(lastStep);
    return found ? found->GetContent() : defaultValue;
}

bool XmlObject::MatchesFilter(const std::string& filter) const
{
    return XmlFilter(filter).passes(*this);
}
