#pragma once

#include "core/Persistent.h"
#include "core/StringParseUtility.h"
#include "core/XmlAttribute.h"
#include "core/XmlVocabulary.h"
#include "support/Export.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vex {
class XmlParser;
class XmlWriter;
} // namespace vex

/// An XML element with its subtree. Every report is built as one and handed out as its text.
///
/// Ownership: an element holds its children by value. A pointer or iterator to a child is valid until the child list
/// of its parent changes, and one to an attribute until an attribute is added or removed. An element that is copied,
/// moved or assigned to is a root, with no parent and depth 0; a child that is assigned to is taken back when its
/// parent's child list next changes.
///
/// Names: tags and attribute names are compared without regard to the case of ASCII letters.
///
/// Threads: a tree is used by one thread at a time, also through its const members.
class VEX_EXPORT XmlObject : public Persistent {
public:
    enum InsertionMode : int { Prepend = 0, Append = 1 };

    using iterator = std::vector<XmlObject>::iterator;
    using const_iterator = std::vector<XmlObject>::const_iterator;

    XmlObject() = default;
    /// Parses the first document in the text, and throws as Parse does.
    explicit XmlObject(const std::string& text);
    XmlObject(const XmlObject& other);
    XmlObject(XmlObject&& other) noexcept;
    XmlObject& operator=(const XmlObject& other);
    XmlObject& operator=(XmlObject&& other) noexcept;
    ~XmlObject() override;

    // The element itself

    const std::string& GetTag() const { return m_tag; }
    void SetTag(const std::string& tag) { m_tag = tag; }
    std::string& GetContent() { return m_content; }
    const std::string& GetContent() const { return m_content; }
    void SetContent(const std::string& content) { m_content = content; }
    void AddContent(const std::string& text, InsertionMode mode);

    /// Empties the element. It keeps its place in its tree.
    void Clear();
    /// Whether it holds nothing, apart from attributes of the XML declaration.
    bool IsEmpty() const;

    /// These look at the tags only.
    int CompareTag(const std::string& text) const;
    bool operator==(const XmlObject& other) const;
    bool operator<(const XmlObject& other) const;

    // Attributes

    /// Replaces the value of the attribute, or appends it. The value is cut at its first byte that is not legal in XML.
    XmlAttribute& SetAttribute(const std::string& name, const char* value);
    XmlAttribute& SetAttribute(const std::string& name, const std::string& value);
    /// Sets a number in base 8, 10 or 16, or a text. A character array need not be terminated.
    template <typename T>
    XmlAttribute& SetAttribute(const std::string& name, const T& value, int base);
    /// The same as SetAttribute: there is never a second attribute of one name.
    XmlAttribute& AddAttribute(const std::string& name, const std::string& value);
    XmlAttribute& AddAttribute(const std::string& name, int value);

    XmlAttribute* FindAttribute(const std::string& name);
    const XmlAttribute* FindAttribute(const std::string& name) const;
    std::string GetAttributeValue(const std::string& name, const std::string& defaultValue = {}) const;
    /// Orders the value against the text without regard to case. A missing attribute answers -1.
    int CompareAttributeValue(const std::string& name, const std::string& text) const;

    std::vector<XmlAttribute>::iterator BeginAttributes() { return m_attributes.begin(); }
    std::vector<XmlAttribute>::iterator EndAttributes() { return m_attributes.end(); }
    const std::vector<XmlAttribute>& GetAttributes() const { return m_attributes; }

    void DeleteAttribute(const std::string& name);
    std::vector<XmlAttribute>::iterator DeleteAttribute(std::vector<XmlAttribute>::iterator position);
    void RemoveAllAttributes();

    // Attributes of the XML declaration, which only a root keeps

    XmlAttribute& SetXmlAttribute(const std::string& name, const std::string& value);
    const XmlAttribute* FindXmlAttribute(const std::string& name) const;
    std::string GetXmlAttributeValue(const std::string& name, const std::string& defaultValue = {}) const;
    void DeleteXmlAttribute(const std::string& name);

    // Children

    /// Appends a child and answers the stored one.
    XmlObject* AddObject(const XmlObject& child);
    XmlObject* AddObject(XmlObject&& child);
    /// Inserts a copy before `position` and answers where it is.
    iterator AddObjectAt(iterator position, const XmlObject& child);
    /// Appends copies and answers the last child, or null when there is none.
    XmlObject* AddObjectList(std::vector<XmlObject>& list);

    /// Removes a child and answers the one that followed it.
    iterator DeleteObject(iterator position);
    void RemoveObjects(const std::string& tag);
    void RemoveAllObjects();

    iterator BeginObjects() { return m_children.begin(); }
    iterator EndObjects() { return m_children.end(); }
    const_iterator BeginObjects() const { return m_children.begin(); }
    const_iterator EndObjects() const { return m_children.end(); }
    const std::vector<XmlObject>& GetObjects() const { return m_children; }
    std::vector<XmlObject*> FindObjects(const std::string& tag) const;

    XmlObject* GetParent() const { return m_parent; }
    /// The level of indentation: 0 for a root, and one more for each level below.
    int GetDepth() const { return m_depth; }
    void SetDepth(int depth) const;
    /// Links every descendant to its parent and takes away its XML declaration.
    void ClaimChildren() const;

    // Properties: children <property name="..." caption="..." value="..."/>, the way that reports state a value

    /// Appends a property, also when there is one of that name. Numbers are decimal, a float as "%g" writes it.
    void AddProperty(const std::string& name, const std::string& caption, const std::string& value,
                     PropertyFlags flags = 0);
    void AddProperty(const std::string& name, const std::string& caption, const float& value, PropertyFlags flags = 0);
    void AddProperty(const std::string& name, const std::string& caption, const int& value, PropertyFlags flags = 0);
    void AddProperty(const std::string& name, const std::string& caption, const unsigned char& value,
                     PropertyFlags flags = 0);
    void AddProperty(const std::string& name, const std::string& caption, const unsigned int& value,
                     PropertyFlags flags = 0);
    void AddProperty(const std::string& name, const std::string& caption, const unsigned long& value,
                     PropertyFlags flags = 0);
    void AddProperty(const std::string& name, const std::string& caption, const unsigned long long& value,
                     PropertyFlags flags = 0);

    /// Appends a property whose value printf formats, cut at 98 characters. The format must suit the value's type.
    template <typename Name, typename Caption, typename Value>
    void AddPropFmt(Name name, Caption caption, const char* format, Value value, PropertyFlags flags = 0);
    /// The same with an attribute `class`, unless `className` is empty.
    template <typename Name, typename Class, typename Caption, typename Value>
    void AddClassPropFmt(Name name, Class className, Caption caption, const char* format, Value value,
                         PropertyFlags flags = 0);

    /// Marks this element with the attribute of a detail level.
    void AddFlagAttrs(PropertyFlags flags);

    /// The first value that is not empty among the properties of that name, or the empty text.
    std::string GetProperty(const std::string& name) const;

    // Queries. docs/reports.md describes paths and filters. A malformed filter throws as Parse does, as soon as
    // there is an element to test.

    std::vector<XmlObject*> FindMatchingObjects(const std::string& path, const std::string& filter = {}) const;
    XmlObject* FindFirstMatch(const std::string& path, const std::string& filter = {}) const;
    /// The content of the first element at the path or, when the last step is "@name", that attribute of it.
    std::string GetXpathValue(const std::string& path, const std::string& defaultValue = {}) const;
    bool MatchesFilter(const std::string& filter) const;

    // Text

    /// The element as XML, one line for each element. Writing a declaration moves `version` to its front for good.
    std::string GetXmlString() const;

    /// Parses the first element in the text into this one, which is not cleared first, and answers the position after
    /// it: null when no element begins, and `text` itself when that is empty.
    ///
    /// A `parent` marks the element as a nested one, for which lines go on being counted. `lenientNames` accepts any
    /// attribute name. `scanOnly` keeps neither content nor children.
    ///
    /// Malformed text, and more than 512 levels, throw std::runtime_error; the element keeps what was read until then.
    const char* Parse(const char* text, const XmlObject* parent, bool lenientNames, bool scanOnly);

    // Files. A file may hold several documents and is locked while it is read or written. A scrambled one needs the
    // environment variable VEX_SCRAMBLE_KEY (134 hexadecimal digits, no byte 0); without it these answer false.

    /// Replaces the file's text; a new file gets mode 0600. Answers whether all of it was written.
    bool SaveToFile(const std::string& path, bool scramble = false) const;

    /// Replaces this element by the document of that index, or by the first when `index` is negative. With `asIndex`
    /// it becomes an "xmlIndex" of the childless root of that document, or of every document.
    ///
    /// A file that is missing, empty or unreadable answers false and leaves the element unchanged. One without that
    /// document answers false too but has cleared it. A malformed document throws as Parse does.
    bool LoadFromFile(const std::string& path, bool descramble = false, bool asIndex = false, int index = -1);

    /// Cuts one document out of a file and answers whether it did. A malformed file throws and stays as it is.
    static bool RemoveFromFile(const std::string& path, int index, bool scrambled);

    /// Scramble and unscramble a text in place, and answer the number of bytes changed. Without a key they throw
    /// std::runtime_error. This hides a file from a casual look; it is no protection.
    static int encrypt(char* text);
    static int decrypt(char* text);

    // Persistent

    void ReadAndWrite(ptstream& stream, direction dir, unsigned int version) override;
    void CopyFromPointer(const Persistent* other) override;
    const char* GetRealClassName() const override;
    Persistent* CreateCopy() const override;

private:
    friend class vex::XmlParser;
    friend class vex::XmlWriter;

    void CopyFrom(const XmlObject& other);
    void TakeFrom(XmlObject& other) noexcept;
    XmlObject& AppendEmptyChild();
    int Relink() const noexcept;
    void RelinkIfStale() const noexcept;
    void MarkAncestorsStale() const noexcept;
    void Detach() noexcept;
    void ReadFields(ptstream& stream);

    XmlAttribute& StoreAttribute(std::string_view name, std::string_view value);
    void AppendProperty(std::string_view name, std::string_view className, std::string_view caption,
                        std::string_view value, PropertyFlags flags);
    static std::string FormatPropertyValue(const char* format, ...);

    std::string m_tag;
    std::string m_content;
    mutable XmlObject* m_parent = nullptr;
    mutable int m_depth = 0;
    /// A descendant may have lost its link or depth, or gained a declaration. While that is not so, a change of the
    /// child list need not walk the subtree.
    mutable bool m_stale = false;
    std::vector<XmlAttribute> m_attributes;
    mutable std::vector<XmlAttribute> m_declaration;
    std::vector<std::string> m_instructions;
    std::vector<XmlObject> m_children;
};

/// Writes what GetXmlString answers, and flushes the stream.
VEX_EXPORT std::ostream& operator<<(std::ostream& out, const XmlObject& element);

/// An element <TextItem name="..." caption="..." description="..."/>.
VEX_EXPORT XmlObject TextItem(const std::string& name, const std::string& caption, const std::string& description);

template <typename T>
XmlAttribute& XmlObject::SetAttribute(const std::string& name, const T& value, int base)
{
    if constexpr (std::is_bounded_array_v<T>) {
        static_assert(sizeof value[0] == 1, "an array is taken as a text");
        return StoreAttribute(name, std::string_view(reinterpret_cast<const char*>(value), sizeof value));
    } else {
        return StoreAttribute(name, StringParseUtility::ValueToString<const T&>(value, base));
    }
}

template <typename Name, typename Caption, typename Value>
void XmlObject::AddPropFmt(Name name, Caption caption, const char* format, Value value, PropertyFlags flags)
{
    AppendProperty(name, {}, caption, FormatPropertyValue(format, value), flags);
}

template <typename Name, typename Class, typename Caption, typename Value>
void XmlObject::AddClassPropFmt(Name name, Class className, Caption caption, const char* format, Value value,
                                PropertyFlags flags)
{
    AppendProperty(name, className, caption, FormatPropertyValue(format, value), flags);
}
