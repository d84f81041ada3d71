#include "vm/osi/OsInfo.h"
#include "core/Translation.h"
#include "tests/core/Properties.h"
#include "tests/machine/TestBed.h"

namespace vex::test {
namespace {

using testing::ElementsAre;
using Texts = std::vector<std::string>;

/// A shell that knows these command lines. Each fails, which must not matter.
void installShell(std::map<std::string, std::string> outputs)
{
    theMachine().installProgram("/bin/sh", [outputs](const Texts& arguments) {
        EXPECT_THAT(arguments, ElementsAre("/bin/sh", "-c", testing::_));
        const std::string& command = arguments.back();
        std::string output = outputs.contains(command) ? outputs.at(command) : "";
        if (const std::size_t arrow = command.find(" > "); arrow != std::string::npos)
            theMachine().writeFile(command.substr(arrow + 3), std::exchange(output, ""));
        return machine::ProgramResult{1, output};
    });
}

/// A line for each child: name, caption, and the value or the rows.
Texts outlineOf(const XmlObject& report)
{
    Texts outline;
    for (const XmlObject& child : report.GetObjects()) {
        std::string line = child.GetAttributeValue("name") + " (" + child.GetAttributeValue("caption") + ") " +
                           child.GetAttributeValue("value");
        for (const std::string& row : propertiesOf(child))
            line += '[' + row + ']';
        outline.push_back(line);
    }
    return outline;
}

TEST(OsInfo, ReportsEverySourceInItsOwnLayout)
{
    theMachine().writeFile("/etc/redhat-release", "");
    theMachine().writeFile("/etc/SuSE-release", "Server  10\nVERSION = 10\n");
    theMachine().writeFile("/etc/UnitedLinux-release", "not reached\n");
    theMachine().writeFile("/proc/version", "Linux version 2.6\n");
    theMachine().writeFile("/etc/fstab", "# a comment\n/dev/sda1 / ext3\n");
    theMachine().writeFile("/proc/meminfo", "MemTotal: 64 kB\nMemFree:  8 kB\n");
    installShell({
        {"/bin/uname -a", "Linux host\n"},
        {"/usr/bin/uptime", " up 3 days\n"},
        {"/sbin/lsmod", "Module Size\next3 99\n"},
        {"/bin/mount", "proc on /proc type proc\n"},
        {"/bin/df -h -a -T", "Filesystem Type\nsda ext3 9G 1G 8G 11% /\n"},
        {"/sbin/route", "Kernel table\nDestination Gateway\ndefault gw\n"},
        {"/sbin/swapon -s", "Filename Type\n/dev/sda2 partition\n"},
        {"/bin/ps -A -o pid -o user -o args -o pcpu -o size -o time -o tty", "PID USER\n  1 root\n"},
        {"/sbin/chkconfig --list > chkconfig.info", "1\n2\n3\n4\nsshd 0:off\n"},
    });

    const XmlObject report(hwxGetOsInfo());
    EXPECT_EQ(report.GetAttributeValue("name"), "miscOSInfo");
    EXPECT_EQ(report.GetAttributeValue("caption"), "Miscellaneous Operating System Information");
    EXPECT_EQ(outlineOf(report),
              (Texts{
                  "vendor (Vendor) SuSE",
                  "Distribution (Distribution) [header=Server 10][VERSION=VERSION = 10]",
                  "SystemInfo (System Information) Linux host",
                  "OSVersion (OS Version) Linux version 2.6",
                  "SysUptime (System Uptime)  up 3 days",
                  "Modules (Loaded Modules) [header=Size][ext3=99]",
                  "Mounts (Mounted File Systems) [/proc=proc on /proc type proc]",
                  "FileSystemUsage (File System Usage) [header=Filesystem Type][/=sda ext3 9G 1G 8G 11% /]",
                  "StaticFileSystemInfo (File System Static Info) [a=# comment][/=/dev/sda1 ext3]",
                  "Route (Routing Information) [header=Destination Gateway][default=default gw]",
                  "MemInfo (Memory Info) [header=64 kB][MemFree:=8 kB]",
                  "SwapInfo (Swap Info) [header=Type][/dev/sda2=partition]",
                  "ProcessInfo (Process Info) [header=USER][1=root]",
                  "chkconfig (Chkconfig) [sshd=0:off]",
              }));
    EXPECT_TRUE(theMachine().hasFile("chkconfig.info"));

    XmlObject singly;
    for (const auto add :
         {addModules, addMounts, addFileSystemUsage, addFstab, addRoute, addMemInfo, addSwap, addPs, addChkconfigInfo})
        add(singly);
    EXPECT_THAT(outlineOf(singly), testing::ElementsAreArray(outlineOf(report).data() + 5, 9));
}

TEST(OsInfo, OffersFurtherTablesWithNumberedRows)
{
    theMachine().writeFile("/var/log/boot.log", "started\ndone\n");
    theMachine().writeFile("/etc/modules.conf", "\n");
    installShell({{"/usr/bin/crontab -l > crontab.info", "1\n2\n3\n4\n@daily job\n"}, {"/sbin/ifconfig", "lo UP\n"}});

    XmlObject parent;
    for (const auto add : {addBootLog, addCrontabInfo, addStaticModuleInfo, addIfConfig})
        add(parent);
    EXPECT_THAT(outlineOf(parent),
                ElementsAre("BootLog (Boot Log) [row0=started][row1=done]", "crontab (Crontab) [row0=@daily job]",
                            "StaticModules (Static Module Information) ",
                            "IfConfig (Configured Interfaces) [row0=lo UP]"));
}

TEST(OsInfo, LeavesOutWhatIsMissing)
{
    const std::string bare =
        "<structure name=\"miscOSInfo\" caption=\"Miscellaneous Operating System Information\"/>\n";
    EXPECT_EQ(hwxGetOsInfo(), bare);

    theMachine().writeFile("chkconfig.info", "from\nan\nearlier\nreport\n");
    installShell({{"/bin/uname -a", "\r\n"}});
    EXPECT_EQ(hwxGetOsInfo(), bare);
    EXPECT_EQ(hwxGetOsPerformanceInfo(), "");
}

TEST(OsInfo, RunsItsCommandsInTheLocaleOfTheTranslator)
{
    RUN_IN_OWN_PROCESS();
    theMachine().installProgram("/bin/sh", [](const Texts&) {
        return machine::ProgramResult{0, std::getenv("LANG") + std::string(" ") + std::getenv("LC_ALL")};
    });
    const std::pair<const char*, std::string> cases[] = {
        {"fr", "fr_FR.UTF-8"}, {"it", "it_IT.UTF-8"}, {"de", "de_DE.UTF-8"},
        {"es", "es_ES.UTF-8"}, {"ja", "ja_JP.UTF-8"}, {"FR", "en_US.UTF-8"},
    };
    for (const auto& [language, locale] : cases) {
        const ScopedVariable wasSet("LANG", "C"), wasNotSet("LC_ALL", nullptr);
        TranslatorInitialize(language, false);
        EXPECT_EQ(XmlObject(hwxGetOsInfo()).GetProperty("SystemInfo"), locale + ' ' + locale);
        EXPECT_STREQ(std::getenv("LANG"), "C");
        EXPECT_STREQ(std::getenv("LC_ALL"), locale.c_str());
    }
}

TEST(OsInfo, TranslatesCaptionsButNotTheNamesOfCommands)
{
    RUN_IN_OWN_PROCESS();
    theMachine().writeFile("test.de.xml", "<catalog><entry><key>Loaded Modules</key><value>Module</value></entry>"
                                          "<entry><key>Chkconfig</key><value>Dienste</value></entry></catalog>");
    TranslatorInitialize("de", false);
    TranslatorAddCatalog("test");
    installShell({{"/sbin/lsmod", "\n"}, {"/sbin/chkconfig --list > chkconfig.info", "\n"}});
    EXPECT_THAT(outlineOf(XmlObject(hwxGetOsInfo())), ElementsAre("Modules (Module) ", "chkconfig (Chkconfig) "));
}

TEST(OsInfo, SplitsATextIntoRows)
{
    const char* const table = "\r\nName Size\n\n\talpha  10\talpha x\r\n";
    const struct {
        const char* text;
        int keyColumn;
        bool header;
        int skip;
        bool dropKey;
        Texts rows;
    } cases[] = {
        {table, 0, true, 0, true, {"header=Size", "alpha=10 x"}},
        {table, 2, false, 0, true, {"=Name Size", "alpha=alpha 10 x"}},
        {table, -1, true, -1, false, {"header=Name Size", "row1=alpha 10 alpha x"}},
        {table, -1, false, 1, false, {"row0=alpha 10 alpha x"}},
        {table, 0, true, 3, false, {}},
        {" \t\nrow1 a", -1, false, 0, true, {"row0=", "row1=a"}},
    };
    for (const auto& [text, keyColumn, header, skip, dropKey, rows] : cases) {
        XmlObject parent;
        addMultiLineTable(parent, text, keyColumn, header, skip, dropKey);
        EXPECT_EQ(propertiesOf(parent), rows);
        for (const XmlObject& row : parent.GetObjects())
            EXPECT_EQ(row.GetAttributeValue("caption"), row.GetAttributeValue("name"));
    }
}

TEST(OsInfo, KeepsInnerLineBreaksAndZeroBytes)
{
    XmlObject parent;
    addPropIfNotEmpty(parent, "name", "Caption", "a\r\nb\n\r");
    EXPECT_THAT(propertiesOf(parent), ElementsAre("name=a\r\nb"));

    const std::string bytes = std::string(5000, 'a') + '\0' + "\xFF";
    theMachine().writeFile("file", bytes);
    EXPECT_EQ(openFile("file"), bytes);
    FILE* const stream = std::fopen("file", "re");
    EXPECT_EQ(::readFile(stream), bytes);
    EXPECT_EQ(std::fclose(stream), 0);
}

} // namespace
} // namespace vex::test
