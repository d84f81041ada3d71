// The driver's data tables: their commands, and the size of an entry as the type of its reply.
#pragma once

#include "health/ResilientMemory.h"
#include "health/internal/ScopedHealthDevice.h"

#include <array>
#include <cstdint>
#include <optional>

namespace vex {

template <typename Reply>
struct DataTable {
    std::uint32_t command;
};

template <std::size_t Size>
using ByteTable = DataTable<std::array<std::uint8_t, Size>>;

namespace table {

inline constexpr ByteTable<5> kPowerSlotCount{151};
inline constexpr ByteTable<164> kPowerSlot{156};
inline constexpr ByteTable<3> kPowerSlotHotPlug{159};
inline constexpr ByteTable<13> kPowerSlotCommon{162};
inline constexpr ByteTable<3> kTempCount{251};
inline constexpr ByteTable<7> kTemp{254};
inline constexpr ByteTable<13> kTempCommon{256};
inline constexpr ByteTable<4> kFanSlotCount{351};
inline constexpr ByteTable<11> kFanBasic{353};
inline constexpr ByteTable<13> kFanCommon{356};
/// Entry 0 is the unit-identification light, entry 1 the basic indicator data.
inline constexpr ByteTable<5> kIndicatorState{1501};
inline constexpr ByteTable<3> kLightPresence{1503};
inline constexpr DataTable<_RESMEM_CONFIG> kMemoryConfig{1700};
inline constexpr DataTable<_RESMEM_STATUS> kMemoryStatus{1701};
inline constexpr ByteTable<152> kMemoryBoards{1702};
inline constexpr DataTable<_RESMEM_CART_STATUS> kCartridgeStatus{1705};
inline constexpr DataTable<_RESMEM_DIMM_CONFIG> kDimmConfig{1706};
inline constexpr DataTable<_RESMEM_DIMM_STATUS> kDimmStatus{1707};
inline constexpr ByteTable<6> kMemoryFeatures{1711};

} // namespace table

inline _DRIVER_REQUEST tableRequest(const _DRIVER_REQUEST::Table& body,
                                    _DRIVER_REQUEST::Class requestClass = _DRIVER_REQUEST::Class::DataTable)
{
    _DRIVER_REQUEST request{};
    request.requestClass = requestClass;
    request.data.DtRequest = body;
    return request;
}

/// Lets the driver write one entry into `reply`, and answers whether it succeeded.
template <typename Reply>
bool readTableInto(const ScopedHealthDevice& device, DataTable<Reply> table, Reply& reply, std::uint32_t index = 0,
                   std::uint32_t subIndex = 0)
{
    _DRIVER_REQUEST request = tableRequest({table.command, index, subIndex, sizeof reply, &reply});
    return device.submit(request);
}

/// One entry, or nothing when the driver refuses.
template <typename Reply>
std::optional<Reply> readTable(const ScopedHealthDevice& device, DataTable<Reply> table, std::uint32_t index = 0,
                               std::uint32_t subIndex = 0)
{
    Reply reply{};
    return readTableInto(device, table, reply, index, subIndex) ? std::optional(reply) : std::nullopt;
}

} // namespace vex
