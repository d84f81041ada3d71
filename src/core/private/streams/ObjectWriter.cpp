/*
 * Writes objects so that iptstream can rebuild them, shared and circular ones included. The
 * operators for objects end in WriteObject, which gives an object its index and its body at the
 * first mention and a bare reference at later ones. Strings and vectors are preceded by their
 * length. The order and width of what is written here must match what the reader takes.
 */
#include "core/ObjectStreams.h"

#include "core/XmlObject.h"
#include "core/private/streams/ObjectTag.h"

using vex::ObjectTag;

namespace {

Persistent& identityOf(const Persistent& object)
{
    return const_cast<Persistent&>(object);
}

Persistent& identityOf(const PersistentByProxy& object)
{
    // The owner stands for the proxy in the table, as the reader also enters it by its owner.
    return object.GetProxyOwner();
}

template <typename T>
optstream& writePrimitive(optstream& stream, T value)
{
    stream.WritePrimitive(value);
    return stream;
}

template <typename Item>
optstream& writeItems(optstream& stream, const std::vector<Item>& items)
{
    stream << items.size();
    for (const Item& item : items)
        stream << item;
    return stream;
}

} // namespace

optstream::optstream(const std::string& path) : ptstream(path, "wbe") {}

void optstream::WriteBytes(const void* bytes, std::size_t count)
{
    std::fwrite(bytes, 1, count, m_file);
}

void optstream::WriteString(const std::string& text)
{
    // Written with the width of size_t, while the reader takes an unsigned long; the two must
    // agree on the platform.
    WritePrimitive(text.size());
    WriteBytes(text.data(), text.size());
}

void optstream::WriteString(const char* text)
{
    WriteString(std::string(text));
}

template <typename Object>
optstream& optstream::WriteObject(const Object* object, bool byPointer)
{
    if (!object)
        return writePrimitive(*this, ObjectTag::Null);

    // Entered before the body is written, which may well refer back to the object.
    const auto [entry, isNew] = m_objects.emplace(identityOf(*object), m_objects.size());
    // A new index is the table's size before the insertion, so the indexes run 0, 1, 2 and so on.
    // For a known object that number is dropped and the stored one used.
    if (!isNew)
        return writePrimitive(*this, ObjectTag::Reference) << entry->GetIndex();

    writePrimitive(*this, byPointer ? ObjectTag::Pointer : ObjectTag::Value) << entry->GetIndex();
    // Whoever reads a pointer must make the object first and needs its class name; whoever reads a
    // value already has the object.
    if (byPointer)
        WriteString(object->GetRealClassName());
    WritePrimitive(object->Version());
    const_cast<Object*>(object)->ReadAndWrite(*this, directionWrite, 0);
    return *this;
}

optstream& optstream::operator<<(bool value)
{
    return writePrimitive<unsigned char>(*this, value ? 1 : 0);
}

optstream& optstream::operator<<(unsigned char value)
{
    return writePrimitive(*this, value);
}

optstream& optstream::operator<<(unsigned short value)
{
    return writePrimitive(*this, value);
}

optstream& optstream::operator<<(unsigned int value)
{
    return writePrimitive(*this, value);
}

optstream& optstream::operator<<(unsigned long value)
{
    return writePrimitive(*this, value);
}

optstream& optstream::operator<<(const char* text)
{
    WriteString(text);
    return *this;
}

optstream& optstream::operator<<(const std::string& text)
{
    WriteString(text);
    return *this;
}

optstream& optstream::operator<<(const Persistent& object)
{
    return WriteObject(&object, false);
}

optstream& optstream::operator<<(const Persistent* object)
{
    return WriteObject(object, true);
}

optstream& optstream::operator<<(const PersistentByProxy& object)
{
    return WriteObject(&object, false);
}

optstream& optstream::operator<<(const PersistentByProxy* object)
{
    return WriteObject(object, true);
}

optstream& optstream::operator<<(const std::vector<std::string>& texts)
{
    return writeItems(*this, texts);
}

optstream& optstream::operator<<(const std::vector<XmlAttribute>& attributes)
{
    return writeItems(*this, attributes);
}

optstream& optstream::operator<<(const std::vector<XmlObject>& elements)
{
    return writeItems(*this, elements);
}
