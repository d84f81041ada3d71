// How the device models reach the fields of a request: by literal offsets, never through the library's structs.
#pragma once

#include <cstddef>
#include <cstring>

namespace vex::test {

template <typename T>
T load(const void* structure, std::size_t offset)
{
    T value;
    std::memcpy(&value, static_cast<const char*>(structure) + offset, sizeof value);
    return value;
}

template <typename T>
void store(void* structure, std::size_t offset, T value)
{
    std::memcpy(static_cast<char*>(structure) + offset, &value, sizeof value);
}

} // namespace vex::test
