// Prints the library's reports: all of them, or those named on the command line.
#include <vexcommon.h>

#include <algorithm>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

// A client's own document, built the way that every report is.
std::string describeThisProgram()
{
    XmlObject report;
    report.SetTag(xmldef::structure);
    report.SetAttribute(xmldef::name, "inventory");
    report.SetAttribute(xmldef::caption, "Inventory Example");
    report.AddProperty("directory", "Program Directory", GetProgramDirectory());
    return report.GetXmlString();
}

std::string describeThisMachine()
{
    return strprintf("Product name: %s\nMachine id: %04X\n", hwxGetProductName().c_str(), hwxGetMachineId());
}

struct Report {
    std::string_view name;
    std::string (*produce)();
};

constexpr Report kReports[] = {
    {"example", describeThisProgram},
    {"cmos", hwxGetCMOSDump},
    {"events", [] { return hwxKelGetLog(false); }},
    {"memory", hwxGetResilientMemoryInfo},
    {"apic", hwxGetAPICInfo},
    {"asr", hwxGetASRInfo},
    {"smbios", hwxGetSmbiosInfo},
    {"pci", hwxGetPCISummary},
    // What the management controller says
    {"sensors", hwxGetIPMISummary},
    {"sel", [] { return hwxSelGetLog(true); }},
    // Which machine this is, and how its switches stand
    {"identity", describeThisMachine},
    {"scanchain", hwxGetScanChain},
    {"switches", hwxGetScanChainSwitchData},
    // What the operating system says
    {"summary", hwxGetSystemSummary},
    {"os", hwxGetOsInfo},
    {"resources", hwxGetHWResourceInfo},
    {"usb", hwxGetUSBResourceInfo},
};

const Report* findReport(std::string_view name)
{
    const auto found = std::ranges::find(kReports, name, &Report::name);
    return found == std::end(kReports) ? nullptr : found;
}

// One report that fails must not cost the others.
void print(const Report& report)
{
    std::cout << "== " << report.name << " ==" << std::endl;
    try {
        const std::string text = report.produce();
        std::cout << (text.empty() ? "nothing to report on this machine\n" : text);
    } catch (const VexWarning& error) {
        // This catches VexError too. Neither is a std::exception.
        std::cout << "failed: " << error.GetXml();
    } catch (const std::exception& error) {
        std::cout << "failed: " << error.what() << '\n';
    }
    std::cout << std::endl;
}

int usage()
{
    std::cerr << "usage: inventory [REPORT...]\nreports:";
    for (const Report& report : kReports)
        std::cerr << ' ' << report.name;
    std::cerr << '\n';
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> names(argv + 1, argv + argc);
    if (!std::ranges::all_of(names, findReport))
        return usage();

    if (names.empty())
        std::ranges::for_each(kReports, print);
    for (const std::string_view name : names)
        print(*findReport(name));
}
