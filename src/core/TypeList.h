#pragma once

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <utility>

/// A growable array that notices when it has been overwritten.
///
/// It owns its elements, but not what they point at. Misuse throws a `const char*`, not an exception object. A list
/// is used by one thread at a time.
template <typename T>
class TTypeList {
public:
    TTypeList() { IncreaseListSize(); }

    /// A list that was moved from is empty and can be filled again.
    TTypeList(TTypeList&& other) noexcept { *this = std::move(other); }
    TTypeList& operator=(TTypeList&& other) noexcept
    {
        m_marker = other.m_marker;
        m_capacity = std::exchange(other.m_capacity, 0);
        m_count = std::exchange(other.m_count, 0);
        m_items = std::move(other.m_items);
        return *this;
    }

    /// 0 for a damaged list.
    unsigned int Count() const { return IsIntact() ? m_count : 0; }

    /// These throw for a damaged list, and for an index that is not below the count.
    T& List(unsigned int i) { return m_items[Checked(i)]; }
    const T& List(unsigned int i) const { return m_items[Checked(i)]; }
    T& operator[](unsigned int i) { return List(i); }
    const T& operator[](unsigned int i) const { return List(i); }

    /// Appends a copy. It throws for a damaged list.
    void Add(const T& element)
    {
        RequireIntact();
        // The element may be one of ours, which growing would move.
        T copy(element);
        if (m_count == m_capacity)
            IncreaseListSize();
        m_items[m_count] = std::move(copy);
        ++m_count;
    }

    /// Closes the gap. An index that is not below the count changes nothing.
    void Remove(unsigned int i)
    {
        if (i >= Count())
            return;
        std::move(m_items.get() + i + 1, m_items.get() + m_count, m_items.get() + i);
        --m_count;
    }

    /// Keeps the array for the next elements.
    void Clear() { m_count = 0; }

    /// Adds a quarter to the capacity, unless the list is damaged. After std::bad_alloc the list is as it was.
    void IncreaseListSize()
    {
        if (!IsIntact())
            return;
        const unsigned int growth = m_capacity == 0 ? kFirstCapacity : m_capacity / 4;
        if (growth > std::numeric_limits<unsigned int>::max() - m_capacity)
            throw std::bad_alloc();

        auto items = std::make_unique<T[]>(m_capacity + growth);
        std::move(m_items.get(), m_items.get() + m_count, items.get());
        m_items = std::move(items);
        m_capacity += growth;
    }

private:
    static constexpr unsigned int kMarker = 0x7C15A3E9;
    static constexpr unsigned int kFirstCapacity = 64;

    bool IsIntact() const { return m_marker == kMarker; }

    void RequireIntact() const
    {
        if (!IsIntact())
            throw "Error: memory corruption.";
    }

    unsigned int Checked(unsigned int i) const
    {
        RequireIntact();
        if (i >= m_count)
            throw "Error: Index out of bounds.";
        return i;
    }

    unsigned int m_marker = kMarker;
    unsigned int m_capacity = 0;
    unsigned int m_count = 0;
    std::unique_ptr<T[]> m_items;
};

/// Deletes what the elements point at, and empties the list.
template <typename T>
void DeleteAllListItems(TTypeList<T*>& list)
{
    for (unsigned int i = 0; i < list.Count(); ++i)
        delete list.List(i);
    list.Clear();
}
