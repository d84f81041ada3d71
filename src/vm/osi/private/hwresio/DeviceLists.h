// What the viewer's sources share in walking and filling the lists of owned records.
#pragma once

#include "vm/osi/HardwareResources.h"

#include <string_view>

namespace vex::osi {

/// The first item that passes the test, or null.
template <typename Item, typename Test>
Item* findItem(const TTypeList<Item*>& list, Test test)
{
    for (unsigned i = 0; i < list.Count(); ++i) {
        if (test(*list[i]))
            return list[i];
    }
    return nullptr;
}

/// Appends a new item, which belongs to the owner of the list.
template <typename Item, typename... Arguments>
Item& appendItem(TTypeList<Item*>& list, const Arguments&... arguments)
{
    auto item = std::make_unique<Item>(arguments...);
    list.Add(item.get());
    return *item.release();
}

/// Takes an item out of the list and deletes it.
template <typename Item>
void deleteItem(TTypeList<Item*>& list, unsigned index)
{
    delete list[index];
    list.Remove(index);
}

/// Appends a device without looking for one of that name.
HrvDevice& appendDevice(TTypeList<HrvDevice*>& devices, std::string_view name);

constexpr bool isRange(HwResCode type)
{
    return type == HwResIo || type == HwResMemory;
}

constexpr HrvResource rangeResource(HwResCode type, std::uint64_t start, std::uint64_t end)
{
    return {.type = type, .firstValue = end, .secondValue = start};
}

constexpr HrvResource numberedResource(HwResCode type, unsigned number)
{
    return {.type = type, .firstValue = number};
}

constexpr std::uint64_t startOf(const HrvResource& range)
{
    return range.secondValue;
}

constexpr std::uint64_t endOf(const HrvResource& range)
{
    return range.firstValue;
}

constexpr unsigned numberOf(const HrvResource& resource)
{
    return static_cast<unsigned>(resource.firstValue);
}

} // namespace vex::osi
