// Every report of the library, for the tests that hold for all of them.
#pragma once

#include <vexcommon.h>

#include <map>
#include <string>

namespace vex::test {

struct Report {
    const char* name;
    std::string (*produce)();
};

inline std::string pciSummaryWithFriendlyNames()
{
    XmlObject summary(hwxGetPCISummary());
    GetOS_PCIInfo(summary);
    return summary.GetXmlString();
}

constexpr Report kReports[] = {
    {"cmos", hwxGetCMOSDump},
    {"events", [] { return hwxKelGetLog(false); }},
    {"memory", hwxGetResilientMemoryInfo},
    {"apic", hwxGetAPICInfo},
    {"asr", hwxGetASRInfo},
    {"smbios", hwxGetSmbiosInfo},
    {"pci", hwxGetPCISummary},
    {"friendly names", pciSummaryWithFriendlyNames},
    {"sensors", hwxGetIPMISummary},
    {"sel", [] { return hwxSelGetLog(true); }},
    {"filtered sel", hwxGetSelFilteredList},
    {"identity", hwxGetMachineOrProductId},
    {"default devices", [] { return hwxGetDefaultDeviceInfo(); }},
    {"devices", [] { return hwxGetUnprobedDeviceInfo(); }},
    {"scan chain", hwxGetScanChain},
    {"scan chain by PCI", hwxGetScanChainViaPciConfig},
    {"switches", hwxGetScanChainSwitchData},
    {"summary", hwxGetSystemSummary},
    {"os", hwxGetOsInfo},
    {"resources", hwxGetHWResourceInfo},
    {"usb", hwxGetUSBResourceInfo},
};

/// The texts of the reports by their names.
using Answers = std::map<std::string, std::string>;

/// A report that throws a VexError answers "error: message: detail". Other exceptions pass.
inline Answers callEveryReport()
{
    Answers answers;
    for (const auto& [name, produce] : kReports) {
        try {
            answers[name] = produce();
        } catch (const VexError& error) {
            answers[name] = "error: " + error.GetCaption() + ": " + error.MakeXmlObject().GetContent();
        }
    }
    return answers;
}

} // namespace vex::test
