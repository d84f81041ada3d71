// What the reader and the writer share: their file and the entries of their tables.
#include "core/ObjectStreams.h"

#include <stdexcept>
#include <utility>

ptstream::ptstream(const std::string& path, const char* mode) : m_file(std::fopen(path.c_str(), mode))
{
    if (!m_file)
        throw std::runtime_error("Cannot open object stream: " + path);
}

ptstream::~ptstream()
{
    std::fclose(m_file);
}

indexed_pointer::indexed_pointer(Persistent& object, unsigned long index) : m_object(&object), m_index(index) {}

indexed_pointer::indexed_pointer(Persistent*& slot, unsigned long index)
    : m_object(slot), m_index(index), m_slots{&slot}
{}

indexed_pointer::~indexed_pointer() = default;

void indexed_pointer::AddReference(Persistent*& slot)
{
    if (slot == m_object)
        m_slots.insert(&slot);
}

void indexed_pointer::SetPointer(Persistent& object) const
{
    if (&object == m_object)
        return;
    // A pointer that has since been given another object is no longer this entry's to change.
    for (Persistent** slot : m_slots) {
        if (*slot == m_object)
            *slot = &object;
    }
    delete std::exchange(m_object, &object);
}
