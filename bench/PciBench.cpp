// The library lists the PCI functions once, so every summary here is built by a process of its own.
#include "bench/Ratios.h"
#include "core/Strings.h"
#include "tests/machine/PciTree.h"
#include "tests/machine/SimulatedMachine.h"
#include "tests/machine/SmbiosTable.h"
#include "vm/lhw/PciSummary.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vex::bench {
namespace {

using benchmark::State;
using namespace test;

// The action answers the exit status of its process.
void runInNewProcesses(State& state, const std::function<int()>& action)
{
    for (auto _ : state) {
        // A summary file that one process leaves behind must not reach the next.
        std::filesystem::remove("pcisummary.xml");
        const pid_t child = fork();
        // The child is a copy of this program. With _exit it leaves without running the exit
        // handlers or writing out buffered output that the parent will write as well.
        if (child == 0)
            _exit(action());
        // When fork fails, child is -1, and waitpid answers -1 too. Only the status, still at its
        // initial -1, then tells the failure.
        if (int status = -1; waitpid(child, &status, 0) != child || status != 0) {
            state.SkipWithError("the process failed");
            break;
        }
    }
}

// These two read the real machine, and change nothing on it.
void runQuietly(State& state, std::vector<const char*> arguments)
{
    // With -n, lspci looks up no names. Without these files in the working directory, the other
    // program finds none there either.
    for (const char* nameFile : {"pcivendors.txt", "allboards.xml", "pciboards.xml"})
        std::filesystem::remove(nameFile);
    arguments.push_back(nullptr);
    runInNewProcesses(state, [&] {
        const FileDescriptor nowhere = FileDescriptor::open("/dev/null", O_WRONLY);
        dup2(nowhere.get(), STDOUT_FILENO);
        dup2(nowhere.get(), STDERR_FILENO);
        // This returns only if the program could not be started. The -1 then becomes a nonzero
        // exit status, and the benchmark is skipped.
        return execvp(arguments[0], const_cast<char**>(arguments.data()));
    });
}

void inventoryProgram(State& state)
{
    runQuietly(state, {VEX_INVENTORY_PROGRAM, "pci"});
}
// The work is done in a child, whose processor time is not counted here, so real time decides how
// many rounds are run.
BENCHMARK(inventoryProgram)->UseRealTime();

void lspciProgram(State& state)
{
    runQuietly(state, {"lspci", "-n", "-vv", "-x"});
}
BENCHMARK(lspciProgram)->UseRealTime();

// 600 structures, of which 100 are slots.
void installLargeSmbiosTable()
{
    SmbiosTable table;
    for (int index = 0; index < 100; ++index) {
        table.structures.push_back(
            SmbiosStructure(9, 0x11).byte(0x05, 0x06).byte(0x07, 4).word(0x09, index).byte(0x0F, index));
        table.structures.insert(table.structures.end(), 5, SmbiosStructure(17, 0x1C).string(0x10, "DIMM"));
    }
    table.install();
}

// Only the second file names the functions, so that both are searched.
void writeLargeBoardFiles()
{
    for (const auto& [file, vendor] : {std::pair("allboards.xml", 0x1ABB), {"pciboards.xml", 0x1ABC}}) {
        std::string entries;
        // The numbers fall from 2000 to 1, so a search from the front passes at least 1,500
        // entries before it meets one of the 500 devices in use.
        for (int device = 2000; device > 0; --device)
            entries += strprintf("<dev id='%04X%04X'><name>Board %d</name></dev>\n", vendor, device, device);
        SimulatedMachine::current().writeFile(file, "<SSBoardList><PCI>" + entries + "</PCI></SSBoardList>");
    }
}

void summary(State& state)
{
    installLargeSmbiosTable();
    writeLargeBoardFiles();
    // The functions of an earlier call, perhaps with a larger count, would otherwise be listed
    // too.
    std::filesystem::remove_all(SimulatedMachine::current().pathOf("/sys/bus/pci"));
    for (std::uint16_t count = 1; count <= state.range(0); ++count)
        addPciFunction(strprintf("%02x:00.%d", count / 8, count % 8), {.vendor = 0x1ABC, .device = count});

    const std::string lastName = strprintf("\"Board %ld\"", state.range(0));
    // The comparison is true, and so the exit status 1, when the last board name is missing. The
    // parent must not ask for a summary itself, as its children would inherit the list of
    // functions.
    runInNewProcesses(state, [&] { return hwxGetPCISummary().find(lastName) == std::string::npos; });
}
BENCHMARK(summary)->Arg(50)->Arg(500)->UseRealTime();

const Ratio kRatios[] = {
    {"PCI summary of this machine, as a process, against lspci -n -vv -x", "inventoryProgram", "lspciProgram", 1},
    {"PCI summary with large tables and board files, 500 functions against 50", "summary/500", "summary/50", 15},
};

} // namespace
} // namespace vex::bench
