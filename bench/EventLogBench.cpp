/*
 * Times the rendering of the event log that a simulated health driver holds, with 150 and with
 * 1,500 records. The driver is filled once, before the clock starts.
 */
#include "bench/Ratios.h"
#include "health/EventLog.h"
#include "tests/machine/health/HealthDriver.h"

#include <stdexcept>

namespace vex::bench {
namespace {

void render(benchmark::State& state)
{
    test::HealthDriver driver;
    driver.recordsCalls = false;
    // Overheated zones of 38 bytes each: 1,500 of them nearly fill the largest log.
    const auto count = static_cast<std::uint32_t>(state.range(0));
    for (std::uint32_t number = 1; number <= count; ++number)
        driver.addRecord({number, 2, 1, "\x04\x02\x03\x01\x08\x5ARack"});
    // Records are numbered from 1, so the last one bears the count. A log cut short ends the
    // program here, where its ratio would look too good.
    if (hwxKelGetLog(false).find("kelRecord" + std::to_string(count)) == std::string::npos)
        throw std::logic_error("the log is not read to its end");

    for (auto _ : state)
        benchmark::DoNotOptimize(hwxKelGetLog(false));
}
BENCHMARK(render)->Arg(150)->Arg(1500);

const Ratio kRatio("Event log: rendering 1,500 records, against 150", "render/1500", "render/150", 15);

} // namespace
} // namespace vex::bench
