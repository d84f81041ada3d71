/*
 * Rebuilds objects from a binary stream. An object begins with a tag and an index; a new one is
 * entered in m_objects under that index and then reads its own body, while a reference only looks
 * its index up. Objects are read in place, behind a new pointer or into a vector, and these cases
 * differ in who owns the object and whether its entry may later be replaced. Objects with a proxy
 * are entered by their StreamProxy owner.
 */
#include "core/ObjectStreams.h"

#include "base/ScopeExit.h"
#include "core/XmlObject.h"
#include "core/private/streams/ObjectTag.h"
#include "core/private/xml/XmlLimits.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

using namespace vex;

namespace {

// The deepest sound stream climbs from a leaf of the tallest tree to its root, and descends to another leaf's
// attribute.
constexpr int kMaxNesting = 2 * kMaxXmlLevels;

constexpr char kNotFound[] = "Indexed object not found.";

template <typename T>
T readValue(iptstream& stream)
{
    T value{};
    stream.ReadPrimitive(value);
    return value;
}

struct ObjectHeader {
    ObjectTag tag;
    unsigned long index;
};

// `firstMention` is the tag that a new object must have here. Only a pointer can be null.
ObjectHeader readHeader(iptstream& stream, ObjectTag firstMention)
{
    const auto tag = readValue<ObjectTag>(stream);
    if (tag == ObjectTag::Null && firstMention == ObjectTag::Pointer)
        return {tag, 0};
    if (tag != ObjectTag::Reference && tag != firstMention)
        throw std::runtime_error("Invalid byte value");
    return {tag, readValue<unsigned long>(stream)};
}

template <typename Object>
Object* createWith(Object* (*factory)(), const ClassRegistration& registration)
{
    // Being registered is not enough: create and createProxy are separate, and the one asked for
    // here may be null.
    if (!factory)
        throw std::runtime_error("Attempting to stream class without a factory: " + registration.className);
    return factory();
}

PersistentByProxy* proxyBehind(const indexed_pointer& entry)
{
    // The entry holds the StreamProxy and not the object behind it. The cast answers null for an
    // index that belongs to an object of another class, which a damaged stream can name.
    const auto* owner = dynamic_cast<const StreamProxy*>(entry.GetPointer());
    if (!owner)
        throw std::runtime_error("Indexed object pointer NULL");
    if (!owner->GetProxy())
        throw std::runtime_error("PersistentByProxy proxyOwner is NULL");
    return owner->GetProxy();
}

} // namespace

iptstream::iptstream(const std::string& path) : ptstream(path, "rbe") {}

void iptstream::ReadBytes(void* bytes, std::size_t count)
{
    if (std::fread(bytes, 1, count, m_file) != count)
        throw std::runtime_error("Unexpected end of object stream");
}

void iptstream::ReadString(std::string& text)
{
    // The length is only a claim, so the text grows as its bytes arrive.
    auto remaining = readValue<unsigned long>(*this);
    text.clear();
    while (remaining > 0) {
        char chunk[4096];
        // A length of 10000 is read as 4096, 4096 and 1808 bytes. A false one fails in ReadBytes
        // when the file ends.
        const std::size_t count = std::min(remaining, sizeof chunk);
        ReadBytes(chunk, count);
        text.append(chunk, count);
        remaining -= count;
    }
}

void iptstream::ReadString(char* buffer)
{
    ReadBytes(buffer, readValue<unsigned long>(*this));
}

iptstream& iptstream::operator>>(bool& value)
{
    value = readValue<unsigned char>(*this) != 0;
    return *this;
}

iptstream& iptstream::operator>>(unsigned char& value)
{
    ReadPrimitive(value);
    return *this;
}

iptstream& iptstream::operator>>(unsigned short& value)
{
    ReadPrimitive(value);
    return *this;
}

iptstream& iptstream::operator>>(unsigned int& value)
{
    ReadPrimitive(value);
    return *this;
}

iptstream& iptstream::operator>>(unsigned long& value)
{
    ReadPrimitive(value);
    return *this;
}

iptstream& iptstream::operator>>(std::string& text)
{
    ReadString(text);
    return *this;
}

iptstream::Entry& iptstream::FindEntry(unsigned long index)
{
    const auto found = m_objects.find(index);
    if (found == m_objects.end())
        throw std::runtime_error(kNotFound);
    return found->second;
}

const ClassRegistration& iptstream::ReadClass()
{
    std::string name;
    ReadString(name);
    const ClassRegistration* registration = PersistentClassRegistry::FindClassRegistration(name);
    if (!registration)
        throw std::runtime_error("Attempting to stream unregistered class: " + name);
    return *registration;
}

// Answers the object's entry, or null when an earlier object has its index.
template <typename Object>
iptstream::Entry* iptstream::ReadBody(Object& object, const indexed_pointer& pointer)
{
    // Tested before the count goes up, as ScopeExit is not yet there to take it down again.
    if (m_nesting == kMaxNesting)
        throw std::runtime_error(kNestedTooDeeply);
    if (m_nesting++ == 0)
        m_copiedIntoVectors.clear();
    const ScopeExit leave([this] { --m_nesting; });

    // Entered before the body is read, which may well refer back to the object.
    const auto [entry, isNew] = m_objects.try_emplace(pointer.GetIndex(), Entry{pointer});
    try {
        object.ReadAndWrite(*this, directionRead, readValue<unsigned int>(*this));
    } catch (...) {
        // The object may die with the exception, so its entry must go. An entry that was there
        // before belongs to an earlier object and stays.
        if (isNew)
            m_objects.erase(entry);
        throw;
    }
    return isNew ? &entry->second : nullptr;
}

iptstream& iptstream::operator>>(Persistent& object)
{
    const ObjectHeader header = readHeader(*this, ObjectTag::Value);
    if (header.tag == ObjectTag::Value) {
        ReadBody(object, {object, header.index});
        return *this;
    }

    Entry& entry = FindEntry(header.index);
    const Persistent* earlier = entry.pointer.GetPointer();
    if (earlier == &object)
        return *this;
    // Copied first, because SetPointer below deletes the earlier object.
    object.CopyFromPointer(earlier);
    // Only an object that the stream made itself is replaceable, and only once: from here on the
    // entry names an object that somebody else holds.
    if (std::exchange(entry.replaceable, false)) {
        // SetPointer deletes the earlier object, so the stream must not do so again.
        if (auto parent = m_parents.extract(earlier))
            static_cast<void>(parent.mapped().release());
        entry.pointer.SetPointer(object);
    }
    return *this;
}

iptstream& iptstream::operator>>(Persistent*& slot)
{
    const ObjectHeader header = readHeader(*this, ObjectTag::Pointer);
    if (header.tag == ObjectTag::Null) {
        slot = nullptr;
    } else if (header.tag == ObjectTag::Reference) {
        indexed_pointer& pointer = FindEntry(header.index).pointer;
        slot = pointer.GetPointer();
        // The slot must already hold the object, or AddReference ignores it. Once recorded, it is
        // redirected if a later value read replaces the object.
        pointer.AddReference(slot);
    } else {
        const ClassRegistration& registration = ReadClass();
        // Stored in the slot before the body is read, because the entry is built from the slot and
        // remembers its address for SetPointer.
        slot = createWith(registration.create, registration);
        if (Entry* entry = ReadBody(*slot, {slot, header.index}))
            entry->replaceable = true;
    }
    return *this;
}

iptstream& iptstream::operator>>(PersistentByProxy& object)
{
    const ObjectHeader header = readHeader(*this, ObjectTag::Value);
    if (header.tag == ObjectTag::Value) {
        ReadBody(object, {object.GetProxyOwner(), header.index});
        return *this;
    }

    Entry& entry = FindEntry(header.index);
    if (const PersistentByProxy* earlier = proxyBehind(entry.pointer); earlier != &object) {
        object.CopyFromPointer(earlier);
        // Not SetPointer, which deletes: an owner is a member of its proxy.
        entry = {{object.GetProxyOwner(), header.index}};
    }
    return *this;
}

iptstream& iptstream::operator>>(PersistentByProxy*& slot)
{
    const ObjectHeader header = readHeader(*this, ObjectTag::Pointer);
    if (header.tag == ObjectTag::Null) {
        slot = nullptr;
    } else if (header.tag == ObjectTag::Reference) {
        slot = proxyBehind(FindEntry(header.index).pointer);
    } else {
        const ClassRegistration& registration = ReadClass();
        slot = createWith(registration.createProxy, registration);
        // The result is not needed: the owner is a member of the proxy, so its entry must not
        // become replaceable, or SetPointer would delete a member.
        ReadBody(*slot, {slot->GetProxyOwner(), header.index});
    }
    return *this;
}

// The link may name an object of any class, so no element ever takes it: each gets its link from whoever holds it.
void iptstream::SkipParentLink()
{
    // The link must still be read in full, because later references may name the parent or objects
    // inside it.
    const ObjectHeader header = readHeader(*this, ObjectTag::Pointer);
    if (header.tag == ObjectTag::Reference) {
        FindEntry(header.index);
    } else if (header.tag == ObjectTag::Pointer) {
        const ClassRegistration& registration = ReadClass();
        std::unique_ptr<Persistent> parent(createWith(registration.create, registration));
        // Taken before the move, which empties parent. From then on m_parents owns the object,
        // even if its body cannot be read.
        Persistent& object = *parent;
        m_parents.emplace(&object, std::move(parent));
        if (Entry* entry = ReadBody(object, {object, header.index}))
            entry->replaceable = true;
    }
}

// Reads into a temporary, of which the table must keep no trace.
void iptstream::ReadItem(Persistent& item)
{
    const ObjectHeader header = readHeader(*this, ObjectTag::Value);
    if (header.tag == ObjectTag::Value) {
        // The entry exists while the body is read, so that members can refer back to the item, and
        // goes before the item is moved into the vector.
        if (ReadBody(item, {item, header.index}))
            m_objects.erase(header.index);
        return;
    }

    // An object lies in one vector only. Copied again and again, a few bytes of file could fill the memory.
    const Persistent* earlier = FindEntry(header.index).pointer.GetPointer();
    // Within one outermost object, index 5 may be copied into a vector once; the second time
    // insert reports a duplicate.
    if (!m_copiedIntoVectors.insert(header.index).second)
        throw std::runtime_error(kNotFound);
    item.CopyFromPointer(earlier);
}

template <typename Item>
iptstream& iptstream::ReadItems(std::vector<Item>& items)
{
    // ReadBody clears the set only when an object is outermost, so a vector read on its own must
    // do it here.
    if (m_nesting == 0)
        m_copiedIntoVectors.clear();

    // The count is not used to reserve memory, since a false one would then allocate before the
    // stream runs out.
    for (auto count = readValue<unsigned long>(*this); count > 0; --count) {
        Item item;
        if constexpr (std::is_same_v<Item, std::string>)
            ReadString(item);
        else
            ReadItem(item);
        items.push_back(std::move(item));
    }
    return *this;
}

iptstream& iptstream::operator>>(std::vector<std::string>& texts)
{
    return ReadItems(texts);
}

iptstream& iptstream::operator>>(std::vector<XmlAttribute>& attributes)
{
    return ReadItems(attributes);
}

iptstream& iptstream::operator>>(std::vector<XmlObject>& elements)
{
    return ReadItems(elements);
}
