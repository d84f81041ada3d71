// The heap as the tests see it, with AddressSanitizer or without.
#pragma once

#include <cstddef>
#include <dlfcn.h>
#include <iterator>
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

/// The class registry of the library that `library` loaded stays on the heap after dlclose, for whatever the program
/// runs at its exit. Holding on to it here tells LeakSanitizer that it stays on purpose.
inline void holdClassRegistry(void* library)
{
    static void* held[8];
    static std::size_t count = 0;
    constexpr char kRegistry[] = "_ZN23PersistentClassRegistry17PersistentClassesE";
    void* const* const registry = static_cast<void**>(dlsym(library, kRegistry));
    if (registry && count < std::size(held))
        held[count++] = *registry;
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
