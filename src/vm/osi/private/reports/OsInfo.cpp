#include "vm/osi/OsInfo.h"

#include "base/FileDescriptor.h"
#include "core/Translation.h"
#include "core/internal/Report.h"
#include "machine/Machine.h"
#include "vm/osi/private/text/Text.h"

#include <cstdlib>
#include <optional>

using namespace vex;

namespace {

enum TableOption : unsigned { kHeader = 1, kDropKey = 2, kPlainCaption = 4 };

/// A table of the output of a command, of a file, or of the file that a command writes.
struct TextTable {
    const char* name;
    const char* caption;
    const char* command = nullptr;
    const char* file = nullptr;
    int keyColumn = -1;
    int skip = 0;
    unsigned options = 0;
};

enum class Table {
    Modules,
    Mounts,
    FileSystemUsage,
    Fstab,
    Route,
    MemInfo,
    Swap,
    Processes,
    Chkconfig,
    BootLog,
    Crontab,
    StaticModules,
    IfConfig,
};

// In the order of Table. Stored reports are compared row by row, so the odd skips and headers have to stay.
constexpr TextTable kTables[] = {
    {"Modules", "Loaded Modules", "/sbin/lsmod", nullptr, 0, 0, kHeader | kDropKey},
    {"Mounts", "Mounted File Systems", "/bin/mount", nullptr, 2},
    {"FileSystemUsage", "File System Usage", "/bin/df -h -a -T", nullptr, 6, 0, kHeader},
    {"StaticFileSystemInfo", "File System Static Info", nullptr, "/etc/fstab", 1, 0, kDropKey},
    {"Route", "Routing Information", "/sbin/route", nullptr, 0, 1, kHeader},
    {"MemInfo", "Memory Info", nullptr, "/proc/meminfo", 0, 0, kHeader | kDropKey},
    {"SwapInfo", "Swap Info", "/sbin/swapon -s", nullptr, 0, 0, kHeader | kDropKey},
    {"ProcessInfo", "Process Info", "/bin/ps -A -o pid -o user -o args -o pcpu -o size -o time -o tty", nullptr, 0, 0,
     kHeader | kDropKey},
    {"chkconfig", "Chkconfig", "/sbin/chkconfig --list > chkconfig.info", "chkconfig.info", 0, 4,
     kDropKey | kPlainCaption},
    {"BootLog", "Boot Log", nullptr, "/var/log/boot.log"},
    {"crontab", "Crontab", "/usr/bin/crontab -l > crontab.info", "crontab.info", -1, 4, kPlainCaption},
    {"StaticModules", "Static Module Information", nullptr, "/etc/modules.conf"},
    {"IfConfig", "Configured Interfaces", "/sbin/ifconfig"},
};
static_assert(std::size(kTables) == static_cast<std::size_t>(Table::IfConfig) + 1);

constexpr Table kReportTables[] = {Table::Modules, Table::Mounts, Table::FileSystemUsage, Table::Fstab,    Table::Route,
                                   Table::MemInfo, Table::Swap,   Table::Processes,       Table::Chkconfig};

constexpr struct {
    const char* vendor;
    const char* releaseFile;
} kDistributions[] = {
    {"Red Hat", "/etc/redhat-release"},
    {"SuSE", "/etc/SuSE-release"},
    {"United Linux", "/etc/UnitedLinux-release"},
};

constexpr struct {
    std::string_view language;
    const char* locale;
} kLocales[] = {
    {"fr", "fr_FR.UTF-8"}, {"it", "it_IT.UTF-8"}, {"de", "de_DE.UTF-8"}, {"es", "es_ES.UTF-8"}, {"ja", "ja_JP.UTF-8"},
};

const char* localeOf(std::string_view languageCode)
{
    for (const auto& [language, locale] : kLocales) {
        if (language == languageCode)
            return locale;
    }
    return "en_US.UTF-8";
}

/// Sets an environment variable, and at the end of the scope gives it back its old value if it had one.
class VariableOverride {
public:
    VariableOverride(const char* name, const char* value) : m_name(name)
    {
        if (const char* previous = std::getenv(name))
            m_previous = previous;
        setenv(name, value, true);
    }

    VariableOverride(const VariableOverride&) = delete;
    VariableOverride& operator=(const VariableOverride&) = delete;

    ~VariableOverride()
    {
        if (m_previous)
            setenv(m_name, m_previous->c_str(), true);
    }

private:
    const char* m_name;
    std::optional<std::string> m_previous;
};

void addTable(XmlObject& parent, Table which)
{
    const TextTable& table = kTables[static_cast<std::size_t>(which)];
    std::string text = table.command ? openProc(table.command) : "";
    if (table.file)
        text = osi::systemText(table.file);
    if (text.empty())
        return;

    XmlObject rows =
        makeStructure(table.name, table.options & kPlainCaption ? table.caption : Translate(table.caption));
    addMultiLineTable(rows, std::move(text), table.keyColumn, table.options & kHeader, table.skip,
                      table.options & kDropKey);
    parent.AddObject(std::move(rows));
}

} // namespace

std::string hwxGetOsInfo()
{
    const char* const locale = localeOf(GetTranslatorLanguageCode());
    const VariableOverride language("LANG", locale);
    const VariableOverride allCategories("LC_ALL", locale);

    XmlObject report = makeStructure("miscOSInfo", Translate("Miscellaneous Operating System Information"));
    addVendorDistributionInfo(report);
    addPropIfNotEmpty(report, "SystemInfo", Translate("System Information"), openProc("/bin/uname -a"));
    addPropIfNotEmpty(report, "OSVersion", Translate("OS Version"), osi::systemText("/proc/version"));
    addPropIfNotEmpty(report, "SysUptime", Translate("System Uptime"), openProc("/usr/bin/uptime"));
    for (const Table table : kReportTables)
        addTable(report, table);
    return report.GetXmlString();
}

std::string hwxGetOsPerformanceInfo()
{
    return {};
}

void addVendorDistributionInfo(XmlObject& parent)
{
    for (const auto& [vendor, releaseFile] : kDistributions) {
        std::string text = osi::systemText(releaseFile);
        if (text.empty())
            continue;

        parent.AddProperty("vendor", Translate("Vendor"), vendor);
        XmlObject rows = makeStructure("Distribution", Translate("Distribution"));
        addMultiLineTable(rows, std::move(text), 0, true, 0, false);
        parent.AddObject(std::move(rows));
        return;
    }
}

void addModules(XmlObject& parent)
{
    addTable(parent, Table::Modules);
}

void addMounts(XmlObject& parent)
{
    addTable(parent, Table::Mounts);
}

void addFileSystemUsage(XmlObject& parent)
{
    addTable(parent, Table::FileSystemUsage);
}

void addFstab(XmlObject& parent)
{
    addTable(parent, Table::Fstab);
}

void addRoute(XmlObject& parent)
{
    addTable(parent, Table::Route);
}

void addMemInfo(XmlObject& parent)
{
    addTable(parent, Table::MemInfo);
}

void addSwap(XmlObject& parent)
{
    addTable(parent, Table::Swap);
}

void addPs(XmlObject& parent)
{
    addTable(parent, Table::Processes);
}

void addChkconfigInfo(XmlObject& parent)
{
    addTable(parent, Table::Chkconfig);
}

void addBootLog(XmlObject& parent)
{
    addTable(parent, Table::BootLog);
}

void addCrontabInfo(XmlObject& parent)
{
    addTable(parent, Table::Crontab);
}

void addStaticModuleInfo(XmlObject& parent)
{
    addTable(parent, Table::StaticModules);
}

void addIfConfig(XmlObject& parent)
{
    addTable(parent, Table::IfConfig);
}

std::string openFile(std::string path)
{
    return vex::readFile(path).value_or("");
}

std::string openProc(std::string command)
{
    std::optional<machine::ProgramResult> result = machine::runProgram({"/bin/sh", "-c", std::move(command)});
    return result ? std::move(result->output) : "";
}

std::string readFile(FILE* stream)
{
    std::string bytes;
    char chunk[4096];
    while (const std::size_t count = std::fread(chunk, 1, sizeof chunk, stream))
        bytes.append(chunk, count);
    return bytes;
}
