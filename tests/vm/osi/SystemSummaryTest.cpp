#include "vm/osi/SystemSummary.h"
#include "core/Strings.h"
#include "tests/core/Properties.h"
#include "tests/machine/TestBed.h"
#include "tests/vm/osi/RefusedCall.h"

#include <gnu/libc-version.h>
#include <sys/utsname.h>

namespace vex::test {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

struct SystemSummary : testing::Test {
    const ScopedVariable noTalos{"TALOS", nullptr};
    const ScopedVariable noCd{"ZQDIAGS_CD", nullptr};
};

TEST_F(SystemSummary, NamesTheMachineItsSystemAndItsBootBlocks)
{
    theMachine().writeFile("/etc/redhat-release", "Some Linux release 5.3 (Name)\n");
    theMachine().writePhysicalMemory(0xFFFFFFF5, "03/14/30 and more");
    theMachine().writePhysicalMemory(0xFFBFFFF5, std::string("1/2/29\0x", 8));
    utsname kernel{};
    uname(&kernel);

    std::string summary;
    EXPECT_EQ(debugOutputOf([&] { summary = hwxGetSystemSummary(); }), "BootBlock1 03/14/30\n");
    EXPECT_EQ(summary, strprintf(R"xml(<structure name="systemSummary" caption="System Summary">
  <property name="hostName" caption="Host Name" value="%s"/>
  <property name="hostNodeName" caption="Host Node Name" value="%s"/>
  <structure name="operatingSystem" caption="Operating System">
    <property name="systemName" caption="System Name" value="Linux"/>
    <property name="releaseName" caption="Release Name" value="%s"/>
    <property name="versionName" caption="Version Name" value="%s"/>
    <property name="libcVersion" caption="GNU libc Version" value="%s"/>
    <property name="libcRelease" caption="GNU libc Release Status" value="%s"/>
    <property name="osCommercialName" caption="Operating System Commercial Name" value="Some Linux release 5.3 (Name)"/>
    <property name="osVendorVersion" caption="Operating System Vendor's Version" value="5.3"/>
  </structure>
  <property name="machineHardwareType" caption="Machine Hardware Type" value="x86_64"/>
  <property name="primaryBootBlockRomDate" caption="Primary Boot Block ROM date from memory" value="03/14/30" techDetail="1"/>
  <property name="redundantBootBlockRomDate" caption="Redundant Boot Block ROM date from memory" value="1/2/29" techDetail="1"/>
</structure>
)xml",
                                 kernel.nodename, kernel.nodename, kernel.release, kernel.version,
                                 gnu_get_libc_version(), gnu_get_libc_release()));
}

TEST_F(SystemSummary, LeavesOutTheSystemOfABootMedium)
{
    for (const char* name : {"TALOS", "ZQDIAGS_CD"}) {
        const ScopedVariable medium(name, "");
        EXPECT_THAT(propertiesOf(XmlObject(hwxGetSystemSummary())),
                    ElementsAre(StartsWith("hostName="), StartsWith("hostNodeName="),
                                "primaryBootBlockRomDate=", "redundantBootBlockRomDate="));
    }
}

// The C library asks uname for the host name too.
TEST_F(SystemSummary, HasEmptyNamesWhenTheKernelGivesNone)
{
    XmlObject summary;
    const auto report = [&] { summary = XmlObject(hwxGetSystemSummary()); };
    EXPECT_THAT(debugOutputOf([&] {
                    runWith({SYS_uname, {}, EPERM}, report);
                }),
                StartsWith("error calling utsname.\nerror calling utsname.\n"));
    EXPECT_THAT(propertiesOf(summary), ElementsAre("hostName=", "hostNodeName=", "operatingSystem=",
                                                   "machineHardwareType=", testing::_, testing::_));
}

// Each file takes precedence over those written before it.
TEST_F(SystemSummary, TakesTheDistributionFromTheFirstFileThatIsThere)
{
    const std::string word(100, 'w'), digits(40, '7');
    const struct {
        const char* path;
        std::string text;
        std::string name;
        std::string version;
    } cases[] = {
        {"/etc/os-release", "NAME=Unread\n", "Undefined", "none"},
        {"/etc/enterprise-release", "E release 4 (x)\xA9\t\r\nmore\n", "E release 4 (x)", "4"},
        {"/etc/issue", "", "", "none"},
        {"/etc/issue", "\nSome Linux 12 \\n \\l\nCopyright me\n\xC3\xA9\n\n", "Some Linux 12 \\n \\l", "none"},
        {"/etc/issue", "Version 1\nVersion 2.1b\nVersion x\n", "Version 1 Version 2.1b Version x", "2.1"},
        {"/etc/issue", word + "\n" + word + "\nVersion " + digits, word + ' ' + word.substr(0, 26), digits.substr(9)},
        {"/etc/UnitedLinux-release", "U 1 \nVERSION = 1.0\n", "U 1 ", "1.0"},
        {"/etc/SuSE-release", "S\nPATCHLEVEL = 2\nVERSION = 10\n", "S", "none"},
        {"/etc/redhat-release", "R 7.1\n", "R 7.1", "none"},
        {"/etc/redhat-release", "", "Undefined", "none"},
    };
    for (const auto& [path, text, name, version] : cases) {
        theMachine().writeFile(path, text);
        const XmlObject summary(hwxGetSystemSummary());
        const XmlObject* const found = summary.FindFirstMatch("structure/property[@name='osVendorVersion']");
        EXPECT_EQ(summary.FindFirstMatch("structure")->GetProperty("osCommercialName"), name) << path;
        EXPECT_EQ(found ? found->GetAttributeValue("value") : "none", version) << path << ": " << text;
    }
}

TEST(ProcessorCount, CountsEachPackageOnce)
{
    constexpr int kNoId = -2;
    const std::pair<std::vector<int>, int> cases[] = {
        {{0, 0, 0, 0, 1, 1, 1, 1}, 2}, {{0, 9, 0, 9}, 2}, {{kNoId, kNoId, 3, 3}, 3}, {{-1, -1}, 2}};

    EXPECT_EQ(CountCPUSSeenByOS(), 0);
    for (const auto& [ids, packages] : cases) {
        std::string text;
        for (const int id : ids) {
            text += "Processor\t: 0\nmodel name\t: A processor\nflags\t\t: " + std::string(900, 'f') + "\n";
            text += id == kNoId ? "" : strprintf("physical id\t: %d\n", id);
            text += "address sizes\t: 46 bits physical\npower management:\n\n";
        }
        theMachine().writeFile("/proc/cpuinfo", text);
        EXPECT_EQ(CountCPUSSeenByOS(), packages) << testing::PrintToString(ids);
    }
}

} // namespace
} // namespace vex::test
