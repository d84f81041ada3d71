// How the property model hands out its collections.
//
// An enumeration walks its owner's container in place, so the owner must outlive it and gain or lose no entry
// meanwhile. A handle and its copies are used by one thread at a time.
#pragma once

#include "support/Export.h"

#include <list>

/// A source of elements, shared by the handles that count their references to it.
template <typename T>
class VEX_EXPORT EnumMaster {
public:
    virtual ~EnumMaster() = default;
    virtual bool hasMoreElements() = 0;
    virtual T nextElement() = 0;
    /// Changes the reference count and answers it. At 0 the source has deleted itself.
    virtual int addReference(int change) = 0;
};

/// A handle on a source. Copies share one position: taking an element through one moves them all.
template <typename T>
class VEX_EXPORT Enumeration {
public:
    /// The source comes from `new`; the last handle deletes it.
    explicit Enumeration(EnumMaster<T>* master) : m_master(master) { m_master->addReference(1); }
    Enumeration(const Enumeration& other) : Enumeration(other.m_master) {}
    Enumeration& operator=(const Enumeration&) = delete;
    virtual ~Enumeration() { m_master->addReference(-1); }

    bool hasMoreElements() { return m_master->hasMoreElements(); }
    /// Only after hasMoreElements has answered true.
    T nextElement() { return m_master->nextElement(); }

private:
    EnumMaster<T>* m_master;
};

template <typename T>
class VEX_EXPORT BaseMaster : public EnumMaster<T> {
public:
    int addReference(int change) override
    {
        const int references = m_references += change;
        if (references == 0)
            delete this;
        return references;
    }

private:
    int m_references = 0;
};

template <typename Container, typename T>
class VEX_EXPORT ContainerEnum : public BaseMaster<T> {
public:
    explicit ContainerEnum(const Container& container) : m_position(container.begin()), m_end(container.end()) {}

    bool hasMoreElements() override { return m_position != m_end; }

protected:
    const auto& nextEntry() { return *m_position++; }

private:
    typename Container::const_iterator m_position;
    typename Container::const_iterator m_end;
};

template <typename Map>
class VEX_EXPORT ContainerMappedEnum : public ContainerEnum<Map, typename Map::mapped_type> {
public:
    using ContainerEnum<Map, typename Map::mapped_type>::ContainerEnum;

    typename Map::mapped_type nextElement() override { return this->nextEntry().second; }
};

template <typename Container>
class VEX_EXPORT SimpleContainerEnum : public ContainerEnum<Container, typename Container::value_type> {
public:
    using ContainerEnum<Container, typename Container::value_type>::ContainerEnum;

    typename Container::value_type nextElement() override { return this->nextEntry(); }
};

template <typename T>
class VEX_EXPORT NestedEnum : public BaseMaster<T> {
public:
    NestedEnum(Enumeration<T>* parts, unsigned long count) : m_remaining(parts, parts + count) {}

    bool hasMoreElements() override
    {
        while (!m_remaining.empty() && !m_remaining.front().hasMoreElements())
            m_remaining.pop_front();
        return !m_remaining.empty();
    }

    T nextElement() override
    {
        hasMoreElements();
        return m_remaining.front().nextElement();
    }

private:
    std::list<Enumeration<T>> m_remaining;
};

/// The values of a map, in the order of their keys.
template <typename Map>
Enumeration<typename Map::mapped_type> createMapValuesEnumeration(Map& map)
{
    return Enumeration<typename Map::mapped_type>(new ContainerMappedEnum<Map>(map));
}

/// The elements of a container, in its order.
template <typename Container>
Enumeration<typename Container::value_type> createSimpleEnumeration(Container& container)
{
    return Enumeration<typename Container::value_type>(new SimpleContainerEnum<Container>(container));
}

/// The elements of `count` enumerations, one after the other. The handles are copied, so the array may go.
template <typename T>
Enumeration<T> createNestedEnumeration(Enumeration<T>* parts, unsigned long count)
{
    return Enumeration<T>(new NestedEnum<T>(parts, count));
}
