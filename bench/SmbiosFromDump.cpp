// Prints the SMBIOS report of a machine whose firmware area begins with the bytes of a file. Setting up that machine
// is counted against the library.
#include "tests/machine/SimulatedMachine.h"
#include "vm/lhw/Smbios.h"

#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv)
{
    const std::string dump = vex::readFile(argc == 2 ? argv[1] : "").value_or("");
    setenv("TMPDIR", "/dev/shm", 1); // On a disk, the set-up takes longer than the report.
    vex::test::SimulatedMachine machine;
    machine.writePhysicalMemory(0xF0000, dump);

    // A report that is no longer than its table has not decoded it.
    const std::string report = hwxGetSmbiosInfo();
    return vex::FileDescriptor(STDOUT_FILENO).writeAll(report) && report.size() > dump.size() ? EXIT_SUCCESS
                                                                                              : EXIT_FAILURE;
}
