#include "vm/osi/SystemSummary.h"

#include "base/FileDescriptor.h"
#include "core/DebugOutput.h"
#include "core/RunEnvironment.h"
#include "core/Translation.h"
#include "core/internal/Report.h"
#include "machine/Machine.h"
#include "platform/PhysicalMemory.h"
#include "vm/lhw/SmbiosVocabulary.h"
#include "vm/osi/private/reports/ProcessorList.h"
#include "vm/osi/private/reports/ReleaseFiles.h"
#include "vm/osi/private/text/Text.h"

#include <climits>
#include <gnu/libc-version.h>
#include <sys/utsname.h>
#include <unistd.h>

using namespace vex;
using namespace vex::osi;

namespace {

constexpr unsigned long kPrimaryBootBlockDate = 0xFFFFFFF5;
constexpr unsigned long kRedundantBootBlockDate = 0xFFBFFFF5;
constexpr std::size_t kDateLength = 8;

constexpr std::size_t kMaxNameLength = 127;
constexpr std::size_t kMaxVersionLength = 31;

constexpr const char* kNamesFailed = "error calling utsname.\n";

// The first that is there decides, even an empty one.
constexpr struct {
    const char* path;
    Release (*parse)(std::string_view);
} kReleaseFiles[] = {
    {"/etc/redhat-release", parseReleaseLine},
    {"/etc/SuSE-release", parseNameAndVersionLines},
    {"/etc/UnitedLinux-release", parseNameAndVersionLines},
    {"/etc/issue", parseBanner},
    {"/etc/enterprise-release", parseReleaseLine},
};

Release findRelease()
{
    for (const auto& [path, parse] : kReleaseFiles) {
        if (const std::optional<std::string> text = readFile(machine::systemPath(path)))
            return parse(*text);
    }
    return {};
}

utsname kernelNames()
{
    if (utsname names{}; uname(&names) == 0)
        return names;
    dbgprintf(kNamesFailed);
    return {};
}

std::string hostName()
{
    if (char name[HOST_NAME_MAX + 1] = {}; gethostname(name, sizeof name) == 0)
        return std::string(textOf(name));
    dbgprintf(kNamesFailed);
    return {};
}

XmlObject describeOperatingSystem(const utsname& kernel)
{
    XmlObject system = makeStructure(smbdef::operatingSystem, Translate("Operating System"));
    system.AddProperty(smbdef::systemName, Translate("System Name"), kernel.sysname);
    system.AddProperty(smbdef::releaseName, Translate("Release Name"), kernel.release);
    system.AddProperty(smbdef::versionName, Translate("Version Name"), kernel.version);
    system.AddProperty(smbdef::libcVersion, Translate("GNU libc Version"), gnu_get_libc_version());
    system.AddProperty(smbdef::libcRelease, Translate("GNU libc Release Status"), gnu_get_libc_release());

    const Release release = findRelease();
    system.AddProperty(smbdef::osCommercialName, Translate("Operating System Commercial Name"),
                       release.name.value_or(Translate("Undefined")).substr(0, kMaxNameLength));
    if (!release.version.empty())
        system.AddProperty(smbdef::osVendorVersion, Translate("Operating System Vendor's Version"),
                           release.version.substr(0, kMaxVersionLength));
    return system;
}

std::string readBootBlockDate(unsigned long address)
{
    char date[kDateLength] = {};
    CopyPhysicalMemory(date, address, sizeof date);
    return std::string(textOf(date));
}

void addBootBlockDates(XmlObject& summary)
{
    const std::string primary = readBootBlockDate(kPrimaryBootBlockDate);
    const std::string redundant = readBootBlockDate(kRedundantBootBlockDate);
    dbgprintf("BootBlock1 %s\n", primary.c_str());

    summary.AddProperty(smbdef::primaryBootBlockRomDate, Translate("Primary Boot Block ROM date from memory"), primary,
                        xafTechnical);
    summary.AddProperty(smbdef::redundantBootBlockRomDate, Translate("Redundant Boot Block ROM date from memory"),
                        redundant, xafTechnical);
}

} // namespace

std::string hwxGetSystemSummary()
{
    const utsname kernel = kernelNames();

    XmlObject summary = makeStructure(smbdef::systemSummary, Translate("System Summary"));
    summary.AddProperty(smbdef::hostName, Translate("Host Name"), hostName());
    summary.AddProperty(smbdef::hostNodeName, Translate("Host Node Name"), kernel.nodename);

    // The system of a boot medium says nothing about the machine.
    if (hwxIsOnline()) {
        summary.AddObject(describeOperatingSystem(kernel));
        summary.AddProperty(smbdef::machineHardwareType, Translate("Machine Hardware Type"), kernel.machine);
    }
    addBootBlockDates(summary);
    return summary.GetXmlString();
}

int CountCPUSSeenByOS()
{
    return countPackages(systemText("/proc/cpuinfo"));
}
