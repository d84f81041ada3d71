#pragma once

namespace vex {

/// Trees are read, copied, written and freed by recursion. This keeps a hostile file from exhausting the stack.
inline constexpr int kMaxXmlLevels = 512;

inline constexpr char kNestedTooDeeply[] = "Elements nested too deeply";

} // namespace vex
