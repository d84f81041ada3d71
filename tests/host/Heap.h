// The heap as the tests see it, with AddressSanitizer or without.
#pragma once

#include <cstddef>
#include <malloc.h>

// These are null in a program without the sanitizer.
extern "C" {
[[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();
[[gnu::weak]] void __lsan_disable();
[[gnu::weak]] void __lsan_enable();
}

namespace vex::test {

/// How far two counts may differ. The C library's include the freed blocks that it keeps at hand.
inline const std::size_t kHeapSlack = __sanitizer_get_current_allocated_bytes ? 0 : 64 * 1024;

inline std::size_t heapBytesInUse()
{
    return __sanitizer_get_current_allocated_bytes ? __sanitizer_get_current_allocated_bytes() : mallinfo2().uordblks;
}

/// What the action allocates, and all that this points to in the end, is not reported as a leak.
template <typename Action>
void excuseLeaksOf(const Action& action)
{
    if (__lsan_disable)
        __lsan_disable();
    action();
    if (__lsan_enable)
        __lsan_enable();
}

} // namespace vex::test
