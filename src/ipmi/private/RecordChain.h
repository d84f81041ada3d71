// The repository and the event log are both chains: the reply for a record begins with the id of the next one.
#pragma once

#include <cstdint>
#include <unordered_set>

namespace vex::ipmi {

inline constexpr std::uint16_t kFirstRecordId = 0x0000;
inline constexpr std::uint16_t kEndOfRecords = 0xFFFF;
inline constexpr std::size_t kNextIdSize = 2;

using VisitedIds = std::unordered_set<std::uint16_t>;

/// A broken chain may lead back into itself, which ends it too.
inline bool endsChain(const VisitedIds& visited, std::uint16_t nextId)
{
    return nextId == kEndOfRecords || visited.contains(nextId);
}

inline void noteVisit(VisitedIds& visited, std::uint16_t requestedId, std::uint16_t ownId)
{
    visited.insert(requestedId);
    // The first record also answers to an id of its own.
    if (requestedId == kFirstRecordId)
        visited.insert(ownId);
}

} // namespace vex::ipmi
