/*
 * Times how the text of a process listing becomes an XML table, with 2,000 and with 20,000 rows.
 * The text is made beforehand, while each round builds and frees a table of its own.
 */
#include "bench/Ratios.h"
#include "core/Strings.h"
#include "vm/osi/OsInfo.h"

namespace vex::bench {
namespace {

void processTable(benchmark::State& state)
{
    std::string text;
    for (int row = 0; row < state.range(0); ++row)
        text += strprintf("%7d root     /usr/sbin/daemon --worker %d   0.0  18432 00:00:01 ?\n", row, row);

    for (auto _ : state) {
        XmlObject table;
        addMultiLineTable(table, text, 0, true, 0, true);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(processTable)->Arg(2000)->Arg(20000);

const Ratio kRatio("OS: a table of 20,000 rows, against 2,000", "processTable/20000", "processTable/2000", 15);

} // namespace
} // namespace vex::bench
