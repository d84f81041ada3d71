/*
 * Runs library calls from several threads at once to check that the facade is created once and
 * that log updates do not overwrite each other. A latch releases the threads together, each
 * repeats its action, and the totals are compared after all have been joined.
 */
#include "base/ByteView.h"
#include "health/ResilientMemory.h"
#include "tests/health/HealthTest.h"

#include <latch>
#include <thread>

namespace vex::test {
namespace {

constexpr int kRounds = 40;

/// Starts all at the same moment, each on a thread of its own.
void repeatSideBySide(const std::vector<std::function<void()>>& actions)
{
    std::latch start(std::ssize(actions));
    // Declared after the latch, so the threads are destroyed, and thereby joined, while the latch
    // and the actions still exist.
    std::vector<std::jthread> threads;
    for (const auto& action : actions) {
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round)
                action();
        });
    }
}

TEST(HealthThreads, TheFirstCallersAllGetOneFacadeAndOneDecision)
{
    RUN_IN_OWN_PROCESS();
    const HealthDriver driver;
    std::atomic<HealthDriverFacade*> first = nullptr;
    const auto ask = [&] {
        HealthDriverFacade* mine = getFacade();
        // Each caller compares with the one before it, which links all 160 calls. Relaxed order is
        // enough because the pointers are only compared.
        HealthDriverFacade* earlier = first.exchange(mine, std::memory_order_relaxed);
        EXPECT_TRUE(!earlier || earlier == mine);
        EXPECT_TRUE(hwxIsHealthAvailable());
    };
    repeatSideBySide({ask, ask, ask, ask});
    EXPECT_EQ(driver.timesOpened(), 1);
}

TEST(HealthThreads, NoChangeIsLostWhileTheLogIsRead)
{
    RUN_IN_OWN_PROCESS();
    HealthDriver driver;
    driver.addRecord({1, 3, 1, bytesOf("01 02"), KEL::SeverityCaution, 0});
    driver.setFans({{}});
    // Gives the other threads time to come between a read and its write-back.
    driver.intercept = [](unsigned long, std::uint8_t*) {
        std::this_thread::yield();
        return std::nullopt;
    };

    const auto count = [] { hwxKelIncrementCount(1); };
    const auto render = [] { EXPECT_THAT(hwxKelGetLog(false), testing::HasSubstr("kelRecord1")); };
    repeatSideBySide({
        count,
        count,
        render,
        render,
        [] { hwxKelChangeSeverity(1, KEL::SeverityFailed); },
        [] { hwxKelAppend("note"); },
        [] {
            _CORRECTED_MEMORY_INFO info{};
            EXPECT_TRUE(hwxWasMemoryCorrected(&info));
        },
        [] { EXPECT_TRUE(getFacade()->updateFanSlot(0)->isPresent()); },
    });

    const ByteView record(driver.log.at(1));
    // Two threads of 40 rounds make 80. A stale write-back would lower this count or bring back
    // the severity Caution.
    EXPECT_EQ(record.dword(24), 2u * kRounds);
    EXPECT_EQ(record.byte(7), KEL::SeverityFailed);
    EXPECT_EQ(driver.log.size(), 1u + kRounds);
    EXPECT_EQ(driver.nodesLeftOpen(), 0);
}

} // namespace
} // namespace vex::test
