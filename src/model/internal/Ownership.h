// For the containers of the model, which own their objects but hand out plain pointers.
#pragma once

#include "model/Enumeration.h"

#include <memory>

namespace vex {

/// Takes over an object. The one that it replaces is not deleted, because its creator may still hold it.
template <typename T, typename Derived>
void adopt(std::unique_ptr<T>& place, Derived* object)
{
    static_cast<void>(place.release());
    place.reset(object);
}

/// The objects that a container of pairs owns through the second of each.
template <typename Pairs>
auto enumerateOwned(const Pairs& pairs)
{
    using Pointer = typename Pairs::value_type::second_type::pointer;
    struct Source final : ContainerEnum<Pairs, Pointer> {
        using ContainerEnum<Pairs, Pointer>::ContainerEnum;
        Pointer nextElement() override { return this->nextEntry().second.get(); }
    };
    return Enumeration<Pointer>(new Source(pairs));
}

/// The object that a map owns under the key, or null.
template <typename Map>
auto findOwned(const Map& map, const typename Map::key_type& key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second.get();
}

} // namespace vex
