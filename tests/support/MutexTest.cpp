#include "support/Mutex.h"
#include "tests/machine/TestBed.h"

#include <thread>

namespace vex::test {
namespace {

TEST(Mutex, BothWaysOfLockingExcludeEachOtherWhateverTheTimeOut)
{
    constexpr int kRounds = 20000;
    Mutex mutex;
    int count = 0;

    std::thread scoped([&] {
        for (int i = 0; i < kRounds; ++i) {
            const MutexLock lock(mutex, 0, __LINE__);
            ++count;
        }
    });
    for (int i = 0; i < kRounds; ++i) {
        mutex.Lock(0, __LINE__, __FILE__);
        ++count;
        mutex.Unlock();
    }
    scoped.join();

    EXPECT_EQ(count, 2 * kRounds);
}

} // namespace
} // namespace vex::test
