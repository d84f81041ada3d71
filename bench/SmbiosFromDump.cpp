// Prints the report of a table in a file, as `dmidecode --from-dump` does. The file begins with the entry point, whose
// table address counts from there.
#include "base/FileDescriptor.h"
#include "vm/lhw/Smbios.h"

#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv)
{
    std::string dump = vex::readFile(argc == 2 ? argv[1] : "").value_or("");
    auto* const bytes = reinterpret_cast<unsigned char*>(dump.data());
    auto* const entryPoint = reinterpret_cast<_SMBIOS*>(bytes);
    if (dump.size() < sizeof(_SMBIOS) || dump.size() < std::size_t{entryPoint->tableAddress} + entryPoint->tableLength)
        return EXIT_FAILURE;

    XmlObject report("<structure name='SMBIOS'/>");
    PrintSmbiosHeader(entryPoint, report);
    PrintSmbiosTables(entryPoint, bytes + entryPoint->tableAddress, report);
    return vex::FileDescriptor(STDOUT_FILENO).writeAll(report.GetXmlString()) ? EXIT_SUCCESS : EXIT_FAILURE;
}
