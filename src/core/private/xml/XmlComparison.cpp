#include "core/XmlComparison.h"

#include "core/DebugOutput.h"
#include "core/internal/Report.h"
#include "core/private/xml/XmlNames.h"

#include <algorithm>
#include <memory_resource>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>

using namespace vex;

namespace {

// Positions in a list of children.
using Positions = std::vector<std::size_t>;

constexpr std::size_t kNoPartner = SIZE_MAX;

std::string_view nameOf(const XmlObject& element)
{
    return valueByName(element.GetAttributes(), xmldef::name);
}

// The tables of siblings hold pointers, not copies of tags and names, and take their nodes from one block of memory.
// Both keep them in the processor's cache.
struct HashOfTagAndName {
    std::size_t operator()(const XmlObject* element) const
    {
        std::size_t hash = 0;
        for (const std::string_view text : {std::string_view(element->GetTag()), nameOf(*element)}) {
            for (const char c : text)
                hash = hash * 131 + static_cast<unsigned char>(ascii::toLower(c));
        }
        return hash;
    }
};

struct SameIgnoringCase {
    bool operator()(const XmlObject* a, const XmlObject* b) const
    {
        return ascii::equalsIgnoringCase(a->GetTag(), b->GetTag()) && ascii::equalsIgnoringCase(nameOf(*a), nameOf(*b));
    }
};

struct ExactlySame {
    bool operator()(const XmlObject* a, const XmlObject* b) const
    {
        return a->GetTag() == b->GetTag() && nameOf(*a) == nameOf(*b);
    }
};

bool isMarked(const XmlObject& element)
{
    return findByName(element.GetAttributes(), xmldef::compareResult) != nullptr;
}

void mark(XmlObject& element, const char* result)
{
    element.SetAttribute(xmldef::compareResult, result);
    SetParentCompareResult(element);
}

bool areComparable(const XmlObject& first, const XmlObject& second)
{
    if (first.GetTag() != second.GetTag()) {
        dbgprintf("Different tags encountered in comparison: \"%s\" and \"%s\"\n", first.GetTag().c_str(),
                  second.GetTag().c_str());
        return false;
    }
    if (nameOf(first) != nameOf(second)) {
        dbgprintf("Different name attributes encountered in comparison: \"%s\" and \"%s\"\n",
                  first.GetAttributeValue(xmldef::name).c_str(), second.GetAttributeValue(xmldef::name).c_str());
        return false;
    }
    return true;
}

bool haveSameContentAndAttributes(const XmlObject& first, const XmlObject& second)
{
    const auto isInSecond = [&](const XmlAttribute& attribute) {
        return second.CompareAttributeValue(attribute.GetName(), attribute.GetValue()) == 0;
    };
    return first.GetContent() == second.GetContent() && first.GetAttributes().size() == second.GetAttributes().size() &&
           std::ranges::all_of(first.GetAttributes(), isInSecond);
}

void removeNamedDuplicates(XmlObject& element)
{
    // Deleting each where it stands would move all later children every time.
    std::pmr::monotonic_buffer_resource memory;
    std::pmr::unordered_set<const XmlObject*, HashOfTagAndName, ExactlySame> kept(element.GetObjects().size(), &memory);
    auto end = element.BeginObjects();
    for (XmlObject& child : std::span(element.BeginObjects(), element.EndObjects())) {
        if (&child != &*end)
            *end = std::move(child);
        if (nameOf(*end).empty() || kept.insert(&*end).second)
            ++end;
    }
    for (auto surplus = element.EndObjects() - end; surplus > 0; --surplus)
        element.DeleteObject(element.EndObjects() - 1);
}

// Brings the child at sources[i] to position i, cycle by cycle, so that no second list of children is needed.
void reorderChildren(XmlObject& element, Positions sources)
{
    if (std::ranges::is_sorted(sources))
        return;

    const std::span children(element.BeginObjects(), element.EndObjects());
    for (std::size_t start = 0; start < sources.size(); ++start) {
        if (sources[start] == start)
            continue;
        XmlObject displaced(std::move(children[start]));
        std::size_t gap = start;
        for (; sources[gap] != start; gap = std::exchange(sources[gap], gap))
            children[gap] = std::move(children[sources[gap]]);
        children[gap] = std::move(displaced);
        sources[gap] = gap;
    }

    // A child that is assigned to has become a root.
    element.ClaimChildren();
    element.SetDepth(element.GetDepth());
}

// For each child of the second element, the position of its partner in the first.
Positions findPartners(const XmlObject& first, const XmlObject& second)
{
    // The first element's children of one tag and name form a chain in their order, from which partners are taken off.
    const std::vector<XmlObject>& candidates = first.GetObjects();
    std::pmr::monotonic_buffer_resource memory;
    std::pmr::unordered_map<const XmlObject*, std::size_t, HashOfTagAndName, SameIgnoringCase> heads(candidates.size(),
                                                                                                     &memory);
    Positions next(candidates.size());
    for (std::size_t i = candidates.size(); i-- > 0;) {
        std::size_t& head = heads.try_emplace(&candidates[i], kNoPartner).first->second;
        next[i] = std::exchange(head, i);
    }

    Positions partners;
    for (const XmlObject& child : second.GetObjects()) {
        const auto head = heads.find(&child);
        const bool isLeft = head != heads.end() && head->second != kNoPartner;
        partners.push_back(isLeft ? std::exchange(head->second, next[head->second]) : kNoPartner);
    }
    return partners;
}

XmlObject& appendPlaceholder(XmlObject& parent, const XmlObject& missing)
{
    XmlObject& placeholder = *parent.AddObject(makeElement(missing.GetTag()));
    placeholder.SetAttribute(xmldef::name, std::string(nameOf(missing)));
    return placeholder;
}

// Gives both elements the same children in the same order, by placeholders. Answers whether none was needed.
bool alignChildren(XmlObject& first, XmlObject& second)
{
    Positions partners = findPartners(first, second);
    bool complete = true;

    std::vector<bool> isPaired(first.GetObjects().size());
    for (const std::size_t partner : partners) {
        if (partner != kNoPartner)
            isPaired[partner] = true;
    }
    for (std::size_t i = 0; i < isPaired.size(); ++i) {
        if (!isPaired[i]) {
            mark(appendPlaceholder(second, first.GetObjects()[i]), xmldef::removed);
            partners.push_back(i);
            complete = false;
        }
    }

    auto child = second.BeginObjects();
    for (std::size_t& partner : partners) {
        if (partner == kNoPartner) {
            partner = first.GetObjects().size();
            appendPlaceholder(first, *child);
            mark(*child, xmldef::added);
            complete = false;
        }
        ++child;
    }

    reorderChildren(first, std::move(partners));
    return complete;
}

bool compareAndMark(XmlObject& first, XmlObject& second)
{
    const bool hasChanged = !isMarked(second) && !haveSameContentAndAttributes(first, second);
    if (hasChanged)
        mark(second, xmldef::changed);
    if (first.GetObjects().empty() && second.GetObjects().empty())
        return !hasChanged;

    removeNamedDuplicates(first);
    removeNamedDuplicates(second);
    bool equal = alignChildren(first, second) && !hasChanged;
    for (auto a = first.BeginObjects(), b = second.BeginObjects(); a != first.EndObjects(); ++a, ++b) {
        if (!areComparable(*a, *b) || !compareAndMark(*a, *b))
            equal = false;
    }
    return equal;
}

bool liesInside(const XmlObject& element, const XmlObject& tree)
{
    const XmlObject* ancestor = element.GetParent();
    while (ancestor && ancestor != &tree)
        ancestor = ancestor->GetParent();
    return ancestor != nullptr;
}

} // namespace

bool CompareObjects(XmlObject& first, XmlObject& second)
{
    if (&first == &second)
        return true;
    if (!areComparable(first, second))
        return false;

    // The marks travel up the parent links, and a child that was assigned to has lost its link.
    first.ClaimChildren();
    second.ClaimChildren();

    // Rearranging the outer tree would move the inner one away under us.
    if (liesInside(first, second) || liesInside(second, first)) {
        XmlObject copy(first);
        return compareAndMark(copy, second);
    }
    return compareAndMark(first, second);
}

void SetParentCompareResult(XmlObject& element)
{
    const std::vector<XmlAttribute>& attributes = element.GetAttributes();
    const bool isAdvanced =
        valueByName(attributes, xmldef::techDetail) == "1" || valueByName(attributes, xmldef::hexData) == "1";
    const char* result = isAdvanced ? xmldef::advancedNestedChanges : xmldef::nestedChanges;

    for (XmlObject* ancestor = element.GetParent(); ancestor; ancestor = ancestor->GetParent()) {
        if (!isMarked(*ancestor))
            ancestor->SetAttribute(xmldef::compareResult, result);
    }
}
