#pragma once

namespace vex {

/// The byte with which an object begins in a stream.
enum class ObjectTag : unsigned char { Null = 0, Reference = 1, Value = 2, Pointer = 3 };

} // namespace vex
