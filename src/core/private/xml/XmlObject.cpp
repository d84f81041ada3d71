// The element and its children.
//
// A slot in a child list keeps its parent link and depth while the elements move through it (TakeFrom). So a change
// of the list costs what is new or has moved, and only a subtree that is marked stale is walked whole.
#include "core/XmlObject.h"

#include "core/Strings.h"
#include "core/private/xml/XmlNames.h"

#include <algorithm>
#include <utility>

using namespace vex;

XmlObject::XmlObject(const std::string& text)
{
    Parse(text.c_str(), nullptr, false, false);
}

XmlObject::XmlObject(const XmlObject& other) : Persistent(other), m_declaration(other.m_declaration)
{
    CopyFrom(other);
}

XmlObject::XmlObject(XmlObject&& other) noexcept
{
    TakeFrom(other);
    m_stale = m_stale || other.m_depth != 0;
    RelinkIfStale();
}

XmlObject& XmlObject::operator=(const XmlObject& other)
{
    if (&other != this)
        *this = XmlObject(other);
    return *this;
}

XmlObject& XmlObject::operator=(XmlObject&& other) noexcept
{
    if (&other == this)
        return *this;

    // The source may be one of the descendants that are about to go.
    XmlObject source(std::move(other));
    Detach();
    m_depth = 0;
    TakeFrom(source);
    return *this;
}

XmlObject::~XmlObject() = default;

// Fills an empty element. Declarations are left behind, since the descendants must not have one.
void XmlObject::CopyFrom(const XmlObject& other)
{
    m_tag = other.m_tag;
    m_content = other.m_content;
    m_attributes = other.m_attributes;
    m_instructions = other.m_instructions;
    m_children.reserve(other.m_children.size());
    for (const XmlObject& child : other.m_children)
        AppendEmptyChild().CopyFrom(child);
}

// Takes all but the place in the tree. The descendants keep their depths.
void XmlObject::TakeFrom(XmlObject& other) noexcept
{
    m_tag = std::move(other.m_tag);
    m_content = std::move(other.m_content);
    m_attributes = std::move(other.m_attributes);
    m_declaration = std::move(other.m_declaration);
    m_instructions = std::move(other.m_instructions);
    m_children = std::move(other.m_children);
    m_stale = other.m_stale;
    for (XmlObject& child : m_children)
        child.m_parent = this;
}

XmlObject& XmlObject::AppendEmptyChild()
{
    const auto appendSlot = [this](std::vector<XmlObject>& list) -> XmlObject& {
        XmlObject& slot = list.emplace_back();
        slot.m_parent = this;
        slot.m_depth = m_depth + 1;
        return slot;
    };

    // Left to itself, the vector would grow through the move constructor, which makes a root of every child.
    if (m_children.size() == m_children.capacity()) {
        std::vector<XmlObject> grown;
        grown.reserve(std::max<std::size_t>(1, 2 * m_children.size()));
        for (XmlObject& child : m_children)
            appendSlot(grown).TakeFrom(child);
        m_children = std::move(grown);
    }
    return appendSlot(m_children);
}

// Puts the whole subtree in order and answers its number of levels.
int XmlObject::Relink() const noexcept
{
    int levelsBelow = 0;
    for (const XmlObject& child : m_children) {
        child.m_parent = const_cast<XmlObject*>(this);
        child.m_depth = m_depth + 1;
        child.m_declaration.clear();
        levelsBelow = std::max(levelsBelow, child.Relink());
    }
    m_stale = false;
    return levelsBelow + 1;
}

void XmlObject::RelinkIfStale() const noexcept
{
    if (m_stale)
        Relink();
}

void XmlObject::MarkAncestorsStale() const noexcept
{
    for (const XmlObject* ancestor = m_parent; ancestor; ancestor = ancestor->m_parent)
        ancestor->m_stale = true;
}

void XmlObject::Detach() noexcept
{
    MarkAncestorsStale();
    m_parent = nullptr;
}

void XmlObject::SetDepth(int depth) const
{
    const auto setBelow = [](const auto& self, const XmlObject& element, int level) -> void {
        element.m_depth = level;
        for (const XmlObject& child : element.m_children)
            self(self, child, level + 1);
    };
    setBelow(setBelow, *this, depth);
    MarkAncestorsStale();
}

void XmlObject::ClaimChildren() const
{
    for (const XmlObject& child : m_children) {
        child.m_parent = const_cast<XmlObject*>(this);
        child.m_declaration.clear();
        child.ClaimChildren();
    }
}

void XmlObject::AddContent(const std::string& text, InsertionMode mode)
{
    if (mode == Append)
        m_content += text;
    else if (mode == Prepend)
        m_content.insert(0, text);
}

void XmlObject::Clear()
{
    XmlObject empty;
    TakeFrom(empty);
}

bool XmlObject::IsEmpty() const
{
    return m_tag.empty() && m_content.empty() && m_attributes.empty() && m_instructions.empty() && m_children.empty();
}

int XmlObject::CompareTag(const std::string& text) const
{
    return compare_nocase(m_tag, text);
}

bool XmlObject::operator==(const XmlObject& other) const
{
    return CompareTag(other.m_tag) == 0;
}

bool XmlObject::operator<(const XmlObject& other) const
{
    return CompareTag(other.m_tag) < 0;
}

XmlObject* XmlObject::AddObject(const XmlObject& child)
{
    return AddObject(XmlObject(child));
}

XmlObject* XmlObject::AddObject(XmlObject&& child)
{
    // The source may be one of the children that are about to move.
    XmlObject source(std::move(child));
    source.m_declaration.clear();

    XmlObject& stored = AppendEmptyChild();
    stored.TakeFrom(source);
    stored.Relink();
    RelinkIfStale();
    return &stored;
}

XmlObject::iterator XmlObject::AddObjectAt(iterator position, const XmlObject& child)
{
    const auto index = position - m_children.begin();
    XmlObject inserted;
    inserted.TakeFrom(*AddObject(child));

    const auto place = m_children.begin() + index;
    for (auto slot = m_children.end() - 1; slot != place; --slot)
        slot->TakeFrom(slot[-1]);
    place->TakeFrom(inserted);
    return place;
}

XmlObject* XmlObject::AddObjectList(std::vector<XmlObject>& list)
{
    // This element may be in the list itself.
    for (XmlObject& copy : std::vector<XmlObject>(list))
        AddObject(std::move(copy));
    RelinkIfStale();
    return m_children.empty() ? nullptr : &m_children.back();
}

XmlObject::iterator XmlObject::DeleteObject(iterator position)
{
    const auto index = position - m_children.begin();
    for (auto slot = position; slot + 1 != m_children.end(); ++slot)
        slot->TakeFrom(slot[1]);
    m_children.pop_back();
    RelinkIfStale();
    return m_children.begin() + index;
}

void XmlObject::RemoveObjects(const std::string& tag)
{
    // The argument may be the tag of a child that is about to go.
    const std::string unwanted = tag;

    auto slot = m_children.begin();
    for (XmlObject& child : m_children) {
        if (sameName(child.m_tag, unwanted.c_str()))
            continue;
        if (&child != &*slot)
            slot->TakeFrom(child);
        ++slot;
    }
    m_children.erase(slot, m_children.end());
    RelinkIfStale();
}

void XmlObject::RemoveAllObjects()
{
    m_children.clear();
}

std::vector<XmlObject*> XmlObject::FindObjects(const std::string& tag) const
{
    std::vector<XmlObject*> found;
    for (const XmlObject& child : m_children) {
        if (sameName(child.m_tag, tag.c_str()))
            found.push_back(const_cast<XmlObject*>(&child));
    }
    return found;
}
