// A real controller takes milliseconds for each request, so there a walk costs its round trips and nothing else.
#include "bench/Ratios.h"
#include "ipmi/IPMISelLog.h"
#include "ipmi/IpmiSensorInfo.h"
#include "tests/machine/ScriptedBmc.h"
#include "tests/machine/SimulatedMachine.h"

#include <cmath>

namespace vex::bench {
namespace {

using namespace vex::test;

constexpr int kSensors = 250;

// Every other sensor is an analog one.
ScriptedBmc& addController()
{
    auto& bmc = SimulatedMachine::current().addDevice<ScriptedBmc>("/dev/ipmi0");
    // The counter is a single byte, so kSensors must stay below 255, or the loop would never end.
    for (std::uint8_t number = 1; number <= kSensors; ++number) {
        const SensorFields fields{.number = number, .name = "Sensor " + std::to_string(number)};
        bmc.records.push_back(number % 2 ? ScriptedBmc::Record{number, 1, fullSensor(fields)}
                                         : ScriptedBmc::Record{number, 2, compactSensor(fields)});
        bmc.readings[number] = {0, 45, 0, 1};
        bmc.thresholds[number] = {0, 0x3F, 3, 2, 1, 4, 5, 6};
    }
    return bmc;
}

double requestsOverLeastNeeded()
{
    ScriptedBmc& bmc = addController();
    // NAN is shown as not measured and makes the program fail, so an incomplete walk cannot pass
    // for a cheap one.
    if (IpmiSensorInfo().GetSensorInfo().GetObjects().size() != kSensors)
        return NAN;
    // Half of the 250 records are full ones at 4 requests, half are compact ones at 3: 3 + 7 * 250
    // / 2 = 878. The product comes before the division, and kSensors must be even.
    const int leastNeeded = 3 + (4 + 3) * kSensors / 2;
    return static_cast<double>(bmc.takeRequests().size()) / leastNeeded;
}

// The worst case: no two of the first 3,000 entries are the same event.
void foldEntries(benchmark::State& state)
{
    addController();
    IPMISelLog log;
    log.GetSensorInfo();

    for (auto _ : state) {
        for (int index = 0; index < state.range(0); ++index) {
            IPMI_SEL_EVENT_RECORD entry{};
            entry.timeStamp = 1'700'000'000 + index;
            entry.sensorType = 1;
            entry.sensorNumber = 1 + index % kSensors;
            entry.directionAndType = 1;
            // Sensor numbers repeat after 250 entries, and this byte then tells them apart:
            // entries 0 and 250 both name sensor 1, but carry 0 and 1 here.
            entry.eventData1 = index / kSensors;
            delete log.ParseRecord(&entry);
        }
        state.PauseTiming();
        if (log.GetRecordCount() != state.range(0))
            state.SkipWithError("entries were lost");
        // Each round must start with an empty log, or its entries would be folded into those of
        // the round before.
        log.ClearSelLog();
        state.ResumeTiming();
    }
}
BENCHMARK(foldEntries)->Arg(300)->Arg(3000);

// With the bound 1, a single request above the 878 is already reported.
const Ratio kRatios[] = {
    {"IPMI: requests of a walk, against 3 + 4 per full + 3 per compact record", requestsOverLeastNeeded, 1},
    {"IPMI: folding 3,000 log entries, against 300", "foldEntries/3000", "foldEntries/300", 15},
};

} // namespace
} // namespace vex::bench
