/*
 * Times the decoding of SMBIOS tables in two ways: as a whole process that reads a dump, against
 * dmidecode on a like dump, and inside this process, with 600 structures against 60. The tables
 * for both are generated from one list of structure kinds. A spawned program that fails throws,
 * which ends the whole run and not just its own benchmark.
 */
#include "bench/Ratios.h"
#include "tests/machine/SimulatedMachine.h"
#include "tests/machine/SmbiosTable.h"
#include "vm/lhw/Smbios.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace vex::bench {
namespace {

using benchmark::State;
using test::SmbiosStructure;
using test::SmbiosTable;

// Each run is timed alone, so that the best one counts: a busy machine disturbs a whole process easily.
constexpr int kProcessRuns = 50;

// `length` includes the header of 4 bytes and so must be at least 4. `strings` texts follow each
// structure, and `count` copies of it go into each pass over the list.
struct Kind {
    std::uint8_t type;
    std::uint8_t length;
    int strings;
    int count;
};

// The 60 structures of a small server. Larger tables repeat them.
constexpr Kind kServer[] = {
    {0, 0x18, 3, 1},   {1, 0x1B, 6, 1},   {2, 0x0F, 5, 1},   {3, 0x15, 4, 1},   {4, 0x2A, 6, 2},   {7, 0x13, 1, 6},
    {8, 0x09, 2, 3},   {9, 0x11, 1, 6},   {11, 0x05, 1, 1},  {15, 0x19, 0, 1},  {16, 0x17, 0, 2},  {17, 0x22, 6, 12},
    {19, 0x1F, 0, 2},  {20, 0x23, 0, 2},  {26, 0x16, 1, 2},  {27, 0x0E, 0, 2},  {28, 0x16, 1, 2},  {32, 0x0B, 0, 1},
    {38, 0x12, 0, 1},  {41, 0x0B, 1, 1},  {195, 0x05, 1, 1}, {197, 0x0A, 0, 2}, {199, 0x1C, 0, 1}, {202, 0x08, 0, 4},
    {204, 0x0A, 4, 1}, {209, 0x14, 0, 1},
};

SmbiosTable tableOf(std::size_t size)
{
    SmbiosTable table;
    // The size is checked only between passes, so it is rounded up to a multiple of 60: 600 takes
    // ten passes, and 100 would give 120 structures.
    while (table.structures.size() < size) {
        for (const Kind& kind : kServer) {
            // A 1 is a valid code, count and string number nearly everywhere.
            SmbiosStructure structure(kind.type, kind.length);
            structure.bytes(4, std::string(kind.length - 4, '\1'));
            for (int i = 0; i < kind.strings; ++i)
                structure.string("Some Firmware Text");
            // The word at offset 2 is the handle. Taking the index in the table keeps it unique:
            // the second pass begins with 60.
            for (int i = 0; i < kind.count; ++i)
                table.structures.push_back(structure.word(2, static_cast<std::uint16_t>(table.structures.size())));
        }
    }
    return table;
}

void run(std::vector<const char*> arguments)
{
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    // posix_spawn does not search PATH, so the first argument must be a path.
    const int error =
        posix_spawn(&child, arguments[0], &actions, nullptr, const_cast<char**>(arguments.data()), environ);
    posix_spawn_file_actions_destroy(&actions);

    int status = 0;
    if (error != 0 || waitpid(child, &status, 0) != child || status != 0)
        throw std::runtime_error(std::string(arguments[0]) + " failed");
}

// The entry point and, 32 bytes on, the table, as they would lie at the address.
void runOnDump(State& state, std::uint32_t address, const std::vector<const char*>& arguments)
{
    const SmbiosTable table = tableOf(600);
    // The zero byte pads the 31 bytes of the entry point to 32, where the table begins.
    test::SimulatedMachine::current().writeFile("dump", table.entryPoint(address + 32) + '\0' + table.bytes());
    for (auto _ : state)
        run(arguments);
}

void process(State& state)
{
    runOnDump(state, 0xF0000, {SMBIOS_FROM_DUMP, "dump"});
}
BENCHMARK(process)->Iterations(1)->Repetitions(kProcessRuns);

void processOfDmidecode(State& state)
{
    // dmidecode takes the table's address as an offset in the file, so its dump is made for
    // address 0 and the table lies at 32.
    runOnDump(state, 0, {"/usr/sbin/dmidecode", "--from-dump", "dump"});
}
BENCHMARK(processOfDmidecode)->Iterations(1)->Repetitions(kProcessRuns);

void report(State& state)
{
    tableOf(state.range(0)).install(0x200000);
    for (auto _ : state)
        benchmark::DoNotOptimize(hwxGetSmbiosInfo());
}
BENCHMARK(report)->Arg(60)->Arg(600);

// The bound 1 asks that the process be no slower than dmidecode.
const Ratio kRatios[] = {
    {"SMBIOS: a process that prints 600 structures, against dmidecode", "process", "processOfDmidecode", 1},
    {"SMBIOS: the report of 600 structures, against 60", "report/600", "report/60", 15},
};

} // namespace
} // namespace vex::bench
