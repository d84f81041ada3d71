// Binary files of plain values and Persistent objects.
//
// Integers are stored in the host's byte order; a string or vector is a 64-bit count and its items. An object is
// written once and named by its index afterwards, so graphs of pointers survive. It starts with a tag byte:
//
//   0  a null pointer
//   1  an object met before:  index (8 bytes)
//   2  an object by value:    index, version (4 bytes), body
//   3  an object by pointer:  index, class name, version, body
//
// A stream is used by one thread at a time.
#pragma once

#include "core/Persistent.h"
#include "support/Export.h"

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class XmlAttribute;
class XmlObject;

/// An entry in a stream's table: an object, which it does not own, its index, and the pointers that the reader has
/// set to that object.
class VEX_EXPORT indexed_pointer {
public:
    struct by_address {
        bool operator()(const indexed_pointer& a, const indexed_pointer& b) const
        {
            return std::less<const Persistent*>()(a.m_object, b.m_object);
        }
    };

    indexed_pointer(Persistent& object, unsigned long index);
    indexed_pointer(Persistent*& slot, unsigned long index);
    virtual ~indexed_pointer();

    Persistent* GetPointer() const { return m_object; }
    unsigned long GetIndex() const { return m_index; }
    bool operator<(const indexed_pointer& other) const { return m_index < other.m_index; }

    /// Remembers a pointer that holds this entry's object.
    void AddReference(Persistent*& slot);

    /// Moves the entry and its pointers to another object, and deletes the earlier one.
    void SetPointer(Persistent& object) const;

private:
    mutable Persistent* m_object;
    unsigned long m_index;
    std::set<Persistent**> m_slots;
};

/// What ReadAndWrite receives: an iptstream when it is to read, an optstream when it is to write.
class VEX_EXPORT ptstream {
public:
    ptstream(const ptstream&) = delete;
    ptstream& operator=(const ptstream&) = delete;
    virtual ~ptstream();

protected:
    /// Throws std::runtime_error when the file does not open.
    ptstream(const std::string& path, const char* mode);

    std::FILE* m_file;
};

/// Writes a new file, which is complete once the stream is destroyed. Failed writes are not reported.
///
/// It knows objects by their address alone: keep each alive while the stream lives, or the next object at the same
/// address is taken for it.
class VEX_EXPORT optstream : public ptstream {
public:
    explicit optstream(const std::string& path);

    void WriteString(const std::string& text);
    void WriteString(const char* text);

    template <typename T>
    void WritePrimitive(const T& value)
    {
        WriteBytes(&value, sizeof value);
    }

    optstream& operator<<(bool value);
    optstream& operator<<(unsigned char value);
    optstream& operator<<(unsigned short value);
    optstream& operator<<(unsigned int value);
    optstream& operator<<(unsigned long value);
    optstream& operator<<(const char* text);
    optstream& operator<<(const std::string& text);
    optstream& operator<<(const Persistent& object);
    optstream& operator<<(const Persistent* object);
    optstream& operator<<(const PersistentByProxy& object);
    optstream& operator<<(const PersistentByProxy* object);
    optstream& operator<<(const std::vector<std::string>& texts);
    optstream& operator<<(const std::vector<XmlAttribute>& attributes);
    optstream& operator<<(const std::vector<XmlObject>& elements);

private:
    void WriteBytes(const void* bytes, std::size_t count);
    template <typename Object>
    optstream& WriteObject(const Object* object, bool byPointer);

    std::set<indexed_pointer, indexed_pointer::by_address> m_objects;
};

/// Reads what an optstream wrote. A file that is cut short, malformed or nested too deeply throws std::runtime_error;
/// what was read until then stays the caller's.
///
/// Later items may refer to earlier ones, so the objects and pointers read into must outlive the reading.
class VEX_EXPORT iptstream : public ptstream {
public:
    explicit iptstream(const std::string& path);

    void ReadString(std::string& text);

    /// Trusts the file's length to fit the buffer and adds no terminator. Prefer the form above.
    void ReadString(char* buffer);

    template <typename T>
    void ReadPrimitive(T& value)
    {
        ReadBytes(&value, sizeof value);
    }

    iptstream& operator>>(bool& value);
    iptstream& operator>>(unsigned char& value);
    iptstream& operator>>(unsigned short& value);
    iptstream& operator>>(unsigned int& value);
    iptstream& operator>>(unsigned long& value);
    iptstream& operator>>(std::string& text);

    /// An object met before is copied. If that one was created for a pointer, `object` takes its place in every
    /// pointer that was read, and it is deleted.
    iptstream& operator>>(Persistent& object);
    /// A proxy met before is copied and stays the caller's. Pointers that are read later lead to `object`.
    iptstream& operator>>(PersistentByProxy& object);

    /// An object met for the first time is created and is the caller's, also when reading its body throws. One met
    /// before keeps its owner, which for the parent of an XmlObject that was written alone is the stream.
    iptstream& operator>>(Persistent*& slot);
    iptstream& operator>>(PersistentByProxy*& slot);

    /// These append. Nothing later in the stream can refer to the items.
    iptstream& operator>>(std::vector<std::string>& texts);
    iptstream& operator>>(std::vector<XmlAttribute>& attributes);
    iptstream& operator>>(std::vector<XmlObject>& elements);

private:
    friend class XmlObject;

    struct Entry {
        indexed_pointer pointer;
        /// Created by the stream and completely read, so a value that refers to it may take its place.
        bool replaceable = false;
    };

    void ReadBytes(void* bytes, std::size_t count);
    Entry& FindEntry(unsigned long index);
    const ClassRegistration& ReadClass();
    template <typename Object>
    Entry* ReadBody(Object& object, const indexed_pointer& pointer);
    template <typename Item>
    iptstream& ReadItems(std::vector<Item>& items);
    void ReadItem(Persistent& item);
    void SkipParentLink();

    std::map<unsigned long, Entry> m_objects;
    std::map<const Persistent*, std::unique_ptr<Persistent>> m_parents;
    std::set<unsigned long> m_copiedIntoVectors;
    int m_nesting = 0;
};
