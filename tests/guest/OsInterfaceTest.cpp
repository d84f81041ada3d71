/*
 * Holds the library's answers about the running system against standard commands and the known
 * make-up of the emulated server, and then drives its second serial port. The report tests parse
 * the returned XML and pick single properties from it. The serial tests use the loopback inside
 * the UART, so they need no partner on the line. Changes that would outlast a test are undone
 * before it ends, while a changed host name stays in a namespace of its own.
 */
#include "tests/guest/Guest.h"

#include "base/ScopeExit.h"
#include "vm/osi/OsInfo.h"
#include "vm/osi/RegistryDevices.h"
#include "vm/osi/SerialPort.h"
#include "vm/osi/SystemSummary.h"

#include <filesystem>
#include <fstream>
#include <sched.h>
#include <unistd.h>

using namespace testing;
using namespace vex;
using namespace vex::test;

namespace {

// A command without output makes at() throw, which fails the test where an empty text might have
// matched an empty answer.
std::string lineOf(const std::string& command)
{
    return linesOf(command).at(0);
}

/// The values of one class of resource of a device in the report.
std::vector<std::string> resourcesOf(const std::string& device, const std::string& resourceClass)
{
    // Asks for a new report at each call, so a configuration written beforehand can show in it.
    const XmlObject report(hwxGetHWResourceInfo());
    std::vector<std::string> values;
    for (const XmlObject* property :
         report.FindMatchingObjects("structure[@caption='" + device + "']/property[@class='" + resourceClass + "']"))
        values.push_back(property->GetAttributeValue("value"));
    // Empty when the device is not in the report or has no resource of that class, so
    // ElementsAre() fails on both.
    return values;
}

TEST(SystemSummary, AgreesWithUnameAndTheRomEvenForTheLongestHostName)
{
    // 64 characters is the most that Linux accepts for a host name, so a buffer without room for
    // the final zero would show here.
    const std::string name(64, 'h');
    // Gives this process a host name of its own. It has to come before sethostname(), or the whole
    // machine would be renamed; the uname commands below inherit the name.
    ASSERT_EQ(unshare(CLONE_NEWUTS), 0);
    ASSERT_EQ(sethostname(name.data(), name.size()), 0);

    const XmlObject summary(hwxGetSystemSummary());
    EXPECT_EQ(summary.GetProperty("hostName"), name);
    EXPECT_EQ(summary.GetProperty("hostNodeName"), lineOf("uname -n"));
    EXPECT_EQ(summary.GetProperty("machineHardwareType"), lineOf("uname -m"));
    EXPECT_THAT(summary.GetProperty("primaryBootBlockRomDate"), MatchesRegex("[0-9]{2}/[0-9]{2}/[0-9]{2}"));

    const XmlObject& system = *summary.FindObjects("structure").at(0);
    EXPECT_EQ(system.GetProperty("systemName"), lineOf("uname -s"));
    EXPECT_EQ(system.GetProperty("releaseName"), lineOf("uname -r"));
    EXPECT_EQ(system.GetProperty("versionName"), lineOf("uname -v"));
}

TEST(SystemSummary, CountsSocketsNotCores)
{
    // Makes sure that processors and sockets differ in number, since otherwise the next check
    // could not tell them apart.
    EXPECT_EQ(lineOf("nproc"), "4");
    EXPECT_EQ(CountCPUSSeenByOS(), 2);
}

TEST(OsInfo, RunsItsCommandsThroughARealShell)
{
    const XmlObject report(hwxGetOsInfo());
    EXPECT_EQ(report.GetProperty("SystemInfo"), lineOf("uname -a"));
    EXPECT_EQ(report.GetProperty("OSVersion"), lineOf("cat /proc/version"));
    EXPECT_THAT(report.GetXpathValue("structure[@name='Mounts']/property[@name='/proc']/@value"),
                StartsWith("proc on /proc type proc"));
    EXPECT_THAT(report.GetXpathValue("structure[@name='MemInfo']/property[@name='MemFree:']/@value"),
                MatchesRegex("[0-9]+ kB"));
    // The working directory was empty at the start, so the file comes from this test's report.
    EXPECT_TRUE(std::filesystem::exists("chkconfig.info"));
}

TEST(HardwareResources, ComeFromTheTablesOfACurrentKernel)
{
    EXPECT_THAT(resourcesOf("ttyS0", "IRQ"), ElementsAre("4"));
    EXPECT_THAT(resourcesOf("cascade", "DMA"), ElementsAre("4"));
    EXPECT_THAT(resourcesOf("rtc0", "IO"), ElementsAre("0070h-0077h"));
    // Contains() allows further ranges beside this one, while ElementsAre() above wants the value
    // to be the only one.
    EXPECT_THAT(resourcesOf("PCI Bus 0000:00", "IO"), Contains("0d00h-ffffh"));
    EXPECT_THAT(resourcesOf("System RAM", "MEM"), Contains("100000000h-11fffffffh"));
}

// The kernel lists the interrupt under "ttyS0", but the ports of every UART under "serial" and inside the range of the
// bus, where they count only for a device of that very name.
TEST(HardwareResources, OfASerialPortAreJoinedByTheHardwareConfiguration)
{
    const std::filesystem::path configuration = "/etc/sysconfig/hwconf";
    std::filesystem::create_directories(configuration.parent_path());
    // Ties the description "serial" to the device ttyS0, so that interrupt 4, listed for ttyS0,
    // also shows under "serial".
    std::ofstream(configuration) << "desc: serial\ndevice: ttyS0\n";
    // The file system outlives the test, and the entry would change the resources that later tests
    // read.
    const ScopeExit remove([&] { unlink(configuration.c_str()); });

    EXPECT_THAT(resourcesOf("serial", "IRQ"), ElementsAre("4"));
    // Both UARTs are listed under the name "serial", so the port ranges of both appear, not just
    // that of ttyS0.
    EXPECT_THAT(resourcesOf("serial", "IO"), ElementsAre("02f8h-02ffh", "03f8h-03ffh"));
}

TEST(SerialPort, SendsBytesRoundTheLoopbackOfItsUart)
{
    SerialPortLinux port(1, 0x2F8);
    port.RawSetBaud(115200);
    port.EnableInternalLoopback(true);
    // Declared after the port, so it runs while the port still exists, also when an exception ends
    // the test early.
    const ScopeExit restore([&] { port.EnableInternalLoopback(false); });
    // The values have no bit set, some set and all eight set, so a lost or stuck bit shows.
    for (const unsigned char value : {0x00, 0x5A, 0xFF}) {
        port.RawWriteByte(value);
        EXPECT_EQ(port.RawReadByte(), value);
    }
}

TEST(SerialPort, SendsBytesRoundTheLoopbackThroughItsTerminal)
{
    SerialPortLinux port(1, 0x2F8);
    port.Open();
    port.SetBaud(57600);
    // stty asks the terminal itself, so the speed is confirmed from outside the library.
    EXPECT_EQ(lineOf("stty -F /dev/ttyS1 speed"), "57600");

    port.EnableInternalLoopback(true);
    port.SetWaitForTransmit(true);
    // A terminal with its usual input settings turns a carriage return into a newline, so getting
    // it back unchanged shows that bytes pass untranslated.
    port.WriteByte('\r');
    EXPECT_EQ(port.ReadByte(), '\r');
    // Undone while the port is still open, in the reverse order of the set-up.
    port.EnableInternalLoopback(false);
    port.Close();
}

} // namespace
