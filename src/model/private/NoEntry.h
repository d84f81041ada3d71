// What an enumeration answers for a value that none of its entries has.
#pragma once

namespace vex {

inline constexpr unsigned kNoEntryIndex = 0xFFFFFFFF;
inline constexpr const char* kNoEntryName = "ParseError";

} // namespace vex
